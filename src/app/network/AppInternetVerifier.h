#pragma once

namespace app
{

/// The internet verifier handed to the device service: the verified state as the device
/// library's network-state code.
class AppInternetVerifier
{
  public:
    static constexpr int MVSW_NETWORK_VERIFIED_OFFLINE = -1;
    static constexpr int MVSW_NETWORK_UNAVAILABLE = 0;
    static constexpr int MVSW_NETWORK_VERIFIED_ONLINE = 1;

    /// 1 when the internet is verified online, otherwise -1 (a pending verification counts as
    /// offline). Main thread.
    [[nodiscard]] int GetNetworkState() const;
};

} // namespace app
