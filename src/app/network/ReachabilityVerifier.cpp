/*
 * Runs one HTTP check at a time, driven by the component's Update. StartVerification begins a
 * transfer, Update polls it and turns the finished answer into a status, and the next check is due
 * one period after that. _transfer tells the two phases apart: set while a check runs, null while
 * waiting for _nextCheckAtSeconds. During a periodic check the last status stays in place;
 * ForceReverification is what returns it to pending.
 */
#include "app/network/ReachabilityVerifier.h"

#include "engine/config/Config.h"
#include "engine/core/Time.h"
#include "platform/http/HttpClient.h"
#include "platform/http/HttpTransfer.h"

#include <charconv>

namespace app
{

namespace
{

constexpr double kDefaultPeriodSeconds = 30.0;
constexpr double kCheckTimeoutSeconds = 10.0;

double PeriodSeconds()
{
    const std::string text = engine::Config::Instance().GetOr("internet.verify_period_seconds", "");
    double seconds = kDefaultPeriodSeconds;
    if (!text.empty())
    {
        const auto [last, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
        // Unparsable, zero or negative text falls back to 30; parsing stops at the first character
        // that does not fit, so "15s" gives 15.
        if (error != std::errc() || seconds <= 0.0)
            seconds = kDefaultPeriodSeconds;
    }
    return seconds;
}

} // namespace

// Defined here, where HttpTransfer is complete, because the header only forward-declares it and
// unique_ptr needs the full type to delete it.
ReachabilityVerifier::ReachabilityVerifier() = default;
ReachabilityVerifier::~ReachabilityVerifier() = default;

void ReachabilityVerifier::Awake() { StartVerification(); }

void ReachabilityVerifier::ForceReverification()
{
    _transfer.reset();
    SetStatus(Status::PendingVerification);
    StartVerification();
}

void ReachabilityVerifier::StartVerification()
{
    ++_verificationCount;
    const engine::Config& config = engine::Config::Instance();
    const std::string address = config.GetOr("internet.verify_url", "");
    if (address.empty())
    {
        SetStatus(Status::Error);
        _nextCheckAtSeconds = engine::Time::RealtimeSinceStartupSeconds() + PeriodSeconds();
        return;
    }
    platform::HttpRequest request;
    request.url = platform::HttpClient::EscapeUri(address);
    request.timeoutSeconds = kCheckTimeoutSeconds;
    request.caFile = config.GetOr("web.ca_file", "");
    _transfer = platform::HttpTransfer::Start(std::move(request));
}

void ReachabilityVerifier::Update()
{
    if (!_transfer)
    {
        if (engine::Time::RealtimeSinceStartupSeconds() >= _nextCheckAtSeconds)
            StartVerification();
        return;
    }
    if (!_transfer->IsDone())
        return;
    const platform::HttpResponse& response = _transfer->Response();
    const std::string expected = engine::Config::Instance().GetOr("internet.verify_expected_text", "");
    Status status = Status::Error;
    if (!response.transferOk)
        status = Status::Offline;
    else if (response.IsSuccessStatus())
        status = response.body.find(expected) != std::string::npos ? Status::NetVerified : Status::Mismatch;
    // The transfer is dropped and the next time set before SetStatus, so a listener that calls
    // ForceReverification keeps the check it started; response refers into the transfer and must
    // not be read after this.
    _transfer.reset();
    _nextCheckAtSeconds = engine::Time::RealtimeSinceStartupSeconds() + PeriodSeconds();
    SetStatus(status);
}

void ReachabilityVerifier::SetStatus(Status status)
{
    if (status == _status)
        return;
    _status = status;
    StatusChanged.Invoke(status);
}

} // namespace app
