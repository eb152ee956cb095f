/*
 * Works out the VPN state with two web requests in a row and hands the answer to the registered
 * handlers. Detect is a routine: it waits, fetches the public address, builds the lookup URL from
 * it, waits again and passes the parsed flag to Raise. Both requests come from StartGet and are
 * polled until done, so frames keep running meanwhile. A handler has to be added before Raise runs
 * to hear that result.
 */
#include "app/network/VpnDetector.h"

#include "app/log/AppLog.h"
#include "engine/config/Config.h"
#include "engine/io/JsonText.h"
#include "engine/routine/Waits.h"
#include "platform/http/HttpClient.h"
#include "platform/http/HttpTransfer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <memory>

namespace app
{

namespace
{

constexpr double kRequestTimeoutSeconds = 10.0;

void Log(std::string_view message) { AppLog::Log("[VPN Detector] " + std::string(message)); }

void LogFailure(std::string_view error)
{
    AppLog::LogError("[VPN Detector] Error. The VPN check failed, the VPN state is unknown: " + std::string(error));
}

std::unique_ptr<platform::HttpTransfer> StartGet(std::string url)
{
    platform::HttpRequest request;
    request.url = std::move(url);
    request.timeoutSeconds = kRequestTimeoutSeconds;
    request.caFile = engine::Config::Instance().GetOr("web.ca_file", "");
    return platform::HttpTransfer::Start(std::move(request));
}

// The name is only for the log; Detect takes its branch from IsSuccessStatus.
std::string_view ResultName(const platform::HttpResponse& response)
{
    if (!response.transferOk)
        return "ConnectionError";
    if (response.statusCode >= 400)
        return "ProtocolError";
    return "Success";
}

std::string ErrorText(const platform::HttpResponse& response)
{
    if (!response.transferOk)
        return response.errorText;
    return "HTTP/1.1 " + std::to_string(response.statusCode);
}

// Cuts white space at both ends, so " ab \n" becomes "ab". The reverse search's base() points just
// past the last character to keep; text of white space alone ends up empty.
std::string Trim(std::string text)
{
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
    text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
    return text;
}

// Accepts the flag as a JSON boolean or as a string in any letter case: true and "True" both give
// true. Other values, such as 1 or null, give false.
bool ReadFlag(const nlohmann::json& value)
{
    std::string text = value.is_string() ? value.get<std::string>() : value.dump();
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text == "true";
}

} // namespace

VpnDetector::HandlerId VpnDetector::AddStatusChanged(StatusHandler handler)
{
    const std::lock_guard lock(_mutex);
    const HandlerId id = _nextId++;
    _handlers.emplace_back(id, std::move(handler));
    return id;
}

void VpnDetector::RemoveStatusChanged(HandlerId id)
{
    const std::lock_guard lock(_mutex);
    std::erase_if(_handlers, [id](const auto& entry) { return entry.first == id; });
}

// Calls a copy of the list with the mutex released, so a handler may add or remove handlers
// without a deadlock. A handler removed during the calls can therefore still be called this once.
void VpnDetector::Raise(bool isVpn, VPNType type)
{
    std::vector<std::pair<HandlerId, StatusHandler>> handlers;
    {
        const std::lock_guard lock(_mutex);
        handlers = _handlers;
    }
    for (const auto& [id, handler] : handlers)
        if (handler)
            handler(isVpn, type);
}

engine::Routine VpnDetector::Detect()
{
    co_await engine::WaitForSeconds(_delaySeconds);

    const engine::Config& config = engine::Config::Instance();
    Log("Getting ip...");
    std::unique_ptr<platform::HttpTransfer> ipRequest =
        StartGet(platform::HttpClient::EscapeUri(config.GetOr("vpn.ip_echo_url", "")));
    // The lambda may hold a reference because ipRequest lives in the routine's frame, which
    // outlasts the wait. The response read below belongs to the transfer, so ipRequest must stay
    // alive while it is used.
    co_await engine::WaitUntil([&ipRequest] { return ipRequest->IsDone(); });
    const platform::HttpResponse& ipResponse = ipRequest->Response();
    if (!ipResponse.IsSuccessStatus())
    {
        // A check that could not ask reports no VPN, so its listeners always hear an answer.
        LogFailure(ErrorText(ipResponse));
        Raise(false, VPNType::Default);
        co_return;
    }
    const std::string ip = Trim(ipResponse.body);
    // The public address identifies the user: it is not written to the log.
    Log("IP: received");
    Log("Detecting VPN...");
    // The finished URL contains both the public address and the key, so it must not be logged.
    const std::string lookupUrl = platform::HttpClient::EscapeUri(config.GetOr("vpn.lookup_base_url", "") + "/api/") +
                                  platform::HttpClient::EscapeQueryValue(ip) +
                                  "?key=" + platform::HttpClient::EscapeQueryValue(config.GetOr("vpn.api_key", ""));
    std::unique_ptr<platform::HttpTransfer> lookupRequest = StartGet(lookupUrl);
    co_await engine::WaitUntil([&lookupRequest] { return lookupRequest->IsDone(); });
    const platform::HttpResponse& lookup = lookupRequest->Response();
    Log("Request result: " + std::string(ResultName(lookup)));
    if (!lookup.IsSuccessStatus())
    {
        LogFailure(ErrorText(lookup));
        Raise(false, VPNType::Default);
        co_return;
    }
    std::string reason;
    const nlohmann::json reply = engine::ParseJsonText(lookup.body, reason).value_or(nlohmann::json());
    // An unparsable body has become a null value and fails the first test. The order matters:
    // operator[] on a const object needs an existing key, so contains comes first.
    if (!reply.is_object() || !reply.contains("security") || !reply["security"].is_object() ||
        !reply["security"].contains("vpn"))
    {
        LogFailure("the lookup reply has no \"security\" object with \"vpn\"");
        co_return;
    }
    Raise(ReadFlag(reply["security"]["vpn"]), VPNType::Default);
}

} // namespace app
