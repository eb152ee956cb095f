#pragma once

#include <functional>
#include <string>

namespace accounts
{

/// Starts an account registration: on the member portal in the system browser when asked to and
/// online, otherwise with the in-app registration.
class AccountRegisterHandler
{
  public:
    /// The network state of the internet check: 1 online, otherwise -1.
    using NetworkState = std::function<int()>;

    explicit AccountRegisterHandler(std::function<void()> registerInApp, NetworkState networkState = {});

    /// Runs the in-app registration.
    void Execute();
    /// Opens `RegisterUrl()` when online and `goToWebsite` is set, otherwise runs the in-app registration.
    void Execute(bool goToWebsite);

    /// The portal's registration page for the connected unit: "/sign-up" without a unit, else
    /// "/register?" followed by the unit's serial number, on the Japanese portal for a serial
    /// ending in "JP" (any case).
    [[nodiscard]] static std::string RegisterUrl();
    /// The same for a given serial number (empty: no unit).
    [[nodiscard]] static std::string RegisterUrlFor(const std::string& serialNumber);

  private:
    std::function<void()> _registerInApp;
    NetworkState _inetVerifier;
};

} // namespace accounts
