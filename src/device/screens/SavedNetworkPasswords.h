#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace device
{

/// Protection of the passwords of saved Wi-Fi networks. The key is the setting
/// "device.saved_networks_key"; without one, a random key made once per installation and kept in
/// "SavedNetworks.key" (owner-only) in the data folder. Neither key nor passwords are ever logged.
class SavedNetworkPasswords
{
  public:
    SavedNetworkPasswords() = delete;

    static constexpr const char* kKeySetting = "device.saved_networks_key";
    static constexpr const char* kKeyFileName = "SavedNetworks.key";

    /// The protected form of a password; nothing when no key can be had (the password is then
    /// not stored at all).
    [[nodiscard]] static std::optional<std::string> Protect(std::string_view password);
    /// The password of a protected form; empty when it cannot be read with the key.
    [[nodiscard]] static std::string Unprotect(std::string_view stored);
};

} // namespace device
