#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>

namespace platform
{
class HttpTransfer;
}

namespace app
{

/// Checks now and then that the internet can really be reached, not just a network: it fetches a
/// configured page and looks for a known text in it, so that a captive portal (which answers with
/// a login page of its own) counts as a mismatch rather than as online.
///
/// Settings (engine::Config): "internet.verify_url" (the page), "internet.verify_expected_text"
/// (the text it must contain; empty: any success status counts) and
/// "internet.verify_period_seconds" (time between checks in real time, 30 by default).
class ReachabilityVerifier : public engine::Component
{
  public:
    enum class Status : std::int32_t
    {
        Offline = 0,
        PendingVerification = 1,
        Error = 2,
        Mismatch = 3,
        NetVerified = 4,
    };

    ReachabilityVerifier();
    ~ReachabilityVerifier() override;

    [[nodiscard]] Status GetStatus() const { return _status; }
    /// Raised on the main thread whenever the status changes.
    engine::Event<Status> StatusChanged;

    /// Drops a check in progress and starts a fresh one (the status becomes pending).
    void ForceReverification();
    /// Checks started so far (diagnostics and tests).
    [[nodiscard]] int VerificationCount() const { return _verificationCount; }

  protected:
    void Awake() override;
    void Update() override;

  private:
    void StartVerification();
    void SetStatus(Status status);

    Status _status = Status::PendingVerification;
    std::unique_ptr<platform::HttpTransfer> _transfer;
    double _nextCheckAtSeconds = 0.0;
    int _verificationCount = 0;
};

} // namespace app
