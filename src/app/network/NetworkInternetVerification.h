#pragma once

#include "app/network/ReachabilityVerifier.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <cstdint>

namespace app
{

/// The verified internet state of the application: a single instance, made at first use, that
/// keeps a reachability verifier on the hidden object "InternetVerificationObject" (kept across
/// scene loads) and reports its state and changes. Main thread.
class NetworkInternetVerification
{
  public:
    enum class NET_STATES : std::int32_t
    {
        WAITING = 0,
        VERIFIED_ONLINE = 1,
        VERIFIED_OFFLINE = 2,
        NETWORKS_UNAVAILABLE = 3,
    };

    static constexpr const char* kObjectName = "InternetVerificationObject";

    [[nodiscard]] static NetworkInternetVerification& instance();

    /// The state from the verifier's current status: verified gives VERIFIED_ONLINE, offline
    /// VERIFIED_OFFLINE, anything else (pending, error, mismatch) WAITING.
    NET_STATES VerifyInternetAvailability();
    /// Makes the reachability check verify again; logs "*** RESET IVR ***".
    void Reset();
    /// Raised with the mapped state whenever the verifier's status changes.
    engine::Event<NET_STATES> OnStateChanged;

    /// True when a network interface other than loopback is up; otherwise the blocking page check.
    [[nodiscard]] bool NetworksPresent();

    /// The verifier, made on first use (again when an engine was replaced); null without engine.
    [[nodiscard]] ReachabilityVerifier* Verifier();

    [[nodiscard]] static NET_STATES Map(ReachabilityVerifier::Status status);

  private:
    NetworkInternetVerification() = default;

    engine::Ref<ReachabilityVerifier> _verifier;
};

} // namespace app
