#pragma once

#include "engine/routine/Routine.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace app
{

enum class VPNType : std::int32_t
{
    Default = 0,
    VPNAdapter = 1,
};

/// Finds out whether the device's internet traffic goes through a VPN by asking two outside
/// services in turn: an IP-echo service for the public address, then a VPN-lookup service about
/// that address. Settings (engine::Config): "vpn.ip_echo_url", "vpn.lookup_base_url" and
/// "vpn.api_key". The public address and the key are never logged.
class VpnDetector
{
  public:
    using StatusHandler = std::function<void(bool isVpn, VPNType type)>;
    using HandlerId = std::uint64_t;

    static constexpr float _delaySeconds = 1.5f;
    static constexpr int _vpnAdapterValue = 53;

    /// Adding and removing handlers is safe from any thread; they are called on the main thread.
    HandlerId AddStatusChanged(StatusHandler handler);
    void RemoveStatusChanged(HandlerId id);

    /// The check, run over frames by the calling component. It raises the status once with the
    /// lookup's answer; when either service cannot be asked the failure is logged as an error and
    /// no VPN is reported; a lookup reply that cannot be read is logged and raises nothing.
    [[nodiscard]] engine::Routine Detect();

    void CheckForVPNNetworkAdapter() {}

  private:
    void Raise(bool isVpn, VPNType type);

    std::mutex _mutex;
    std::vector<std::pair<HandlerId, StatusHandler>> _handlers; // guarded by _mutex
    HandlerId _nextId = 1;                                      // guarded by _mutex
};

} // namespace app
