#pragma once

#include "app/network/ReachabilityVerifier.h"

#include <string_view>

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
    /// The state handed to the device library when it opens: 1 verified online, otherwise -1 (a
    /// pending, failed or mismatched check counts as offline, as for `GetNetworkState`). Main thread.
    [[nodiscard]] int GetLibraryNetworkState() const;
    /// The state as it is logged: the library's name of a verified state, or what is unknown and
    /// why ("UNKNOWN (not checked yet)"). Main thread.
    [[nodiscard]] std::string_view GetNetworkStateName() const;
    [[nodiscard]] static std::string_view StateName(ReachabilityVerifier::Status status);
    [[nodiscard]] static int LibraryState(ReachabilityVerifier::Status status);
};

} // namespace app
