#include "data/web/WebService.h"

#include "accounts/LoginManager.h"
#include "app/core/ArgumentNullException.h"
#include "app/core/Guid.h"
#include "app/log/AppLog.h"
#include "app/network/NetworkInternetVerification.h"
#include "app/threading/ThreadingUtilities.h"
#include "data/web/WebServiceEnvelope.h"
#include "data/web/WebServiceLogText.h"
#include "data/web/WebServiceRequestTypesExtentions.h"
#include "engine/config/Config.h"
#include "engine/core/MainThread.h"
#include "engine/scene/SceneObject.h"
#include "platform/http/HttpClient.h"
#include "platform/http/HttpTransfer.h"

#include <algorithm>
#include <charconv>
#include <mutex>
#include <stdexcept>

namespace data
{

namespace
{

using Extensions = WebServiceRequestTypesExtentions;

/// The instance and the queue are shared with every thread that queues requests.
std::mutex queueMutex;
WebService* liveInstance = nullptr;             // guarded by queueMutex
std::deque<WebService::QueuedRequest> requests; // guarded by queueMutex

double ConfiguredTimeoutSeconds()
{
    const std::string text = engine::Config::Instance().GetOr("web.request_timeout_seconds", "");
    double seconds = WebService::kDefaultTimeoutSeconds;
    if (!text.empty())
    {
        const auto [last, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
        if (error != std::errc() || seconds <= 0.0)
            seconds = WebService::kDefaultTimeoutSeconds;
    }
    return seconds;
}

std::string ReasonPhrase(long status)
{
    switch (status)
    {
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 408:
        return "Request Timeout";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    case 504:
        return "Gateway Timeout";
    default:
        return "Error";
    }
}

} // namespace

struct WebService::InFlight
{
    QueuedRequest request;
    std::string id;
    std::string shownAddress;
    std::unique_ptr<platform::HttpTransfer> transfer;
};

WebService::WebService() = default;

WebService::WebService(const WebService& other) : Cloneable(other), serverUrlMode(other.serverUrlMode) {}

WebService::~WebService() { ReleaseInstance(); }

std::string WebService::DevKey() { return engine::Config::Instance().GetOr("web.dev_key", ""); }

std::string WebService::BaseUrl() { return engine::Config::Instance().GetOr("web.shop_url", ""); }

std::string WebService::PrivacyPolicyURL() { return engine::Config::Instance().GetOr("web.privacy_policy_url", ""); }

bool WebService::ShowAddressesInLog()
{
#ifdef NDEBUG
    constexpr std::string_view kDefault = "false";
#else
    constexpr std::string_view kDefault = "true";
#endif
    return engine::Config::Instance().GetOr("web.show_addresses_in_log", kDefault) == "true";
}

WebService* WebService::Instance()
{
    const std::lock_guard lock(queueMutex);
    return liveInstance;
}

MVSWServerUrlMode WebService::ServerUrl()
{
    const std::lock_guard lock(queueMutex);
    return liveInstance != nullptr ? liveInstance->serverUrlMode : MVSWServerUrlMode::MVSW_SERVER_URL_PRODUCTION;
}

MVSWServerUrlMode WebService::RequestServerUrl()
{
    const std::lock_guard lock(queueMutex);
    return liveInstance != nullptr ? liveInstance->serverUrlMode : kDefaultServerUrlMode;
}

std::size_t WebService::QueuedCount()
{
    const std::lock_guard lock(queueMutex);
    return requests.size();
}

std::string WebService::GetBaseUrl(MVSWServerUrlMode mode)
{
    std::string_view key;
    switch (mode)
    {
    case MVSWServerUrlMode::MVSW_SERVER_URL_BETA_TESTING:
        key = "web.host_beta";
        break;
    case MVSWServerUrlMode::MVSW_SERVER_URL_QA:
        key = "web.host_qa";
        break;
    case MVSWServerUrlMode::MVSW_SERVER_URL_PRODUCTION:
        key = "web.host_production";
        break;
    default:
        throw NotSupportedException("Server URL mode " + std::to_string(static_cast<int>(mode)) + " is not supported");
    }
    return engine::Config::Instance().GetOr(key, "") + "/api4";
}

std::string WebService::GetServerRequestUrl(ServerRequest request, MVSWServerUrlMode mode)
{
    std::string address = GetBaseUrl(mode);
    if (Extensions::IsMorvaneCall(request))
        address += MorvaneBaseUrl;
    address += "/";
    const ServerService service = Extensions::GetService(request);
    if (service != ServerService::General)
        address.append(Extensions::GetUrlPart(service)).append("/");
    address.append(Extensions::GetUrlPart(request)).append(".php");
    return address;
}

void WebService::CallWebService(ServerRequest request, const PostFields& postFields, Callback callback,
                                bool callbackInParallelThread, std::optional<PostData> postData)
{
    if (!callback)
        throw app::ArgumentNullException("callback");
    QueuedRequest queued;
    queued.Service = Extensions::GetService(request);
    queued.Request = request;
    queued.IsMorvaneCall = Extensions::IsMorvaneCall(request);
    queued.PostFields = postFields;
    queued.PostData = std::move(postData);
    queued.Callback = std::move(callback);
    queued.CallbackInParallelThread = callbackInParallelThread;

    const std::lock_guard lock(queueMutex);
    if (liveInstance == nullptr)
        throw std::logic_error("WebService::CallWebService: no WebService component exists; add one to a "
                               "scene object before sending requests");
    requests.push_back(std::move(queued));
}

void WebService::Reset()
{
    const std::lock_guard lock(queueMutex);
    requests.clear();
}

std::shared_ptr<WebGetOperation> WebService::Get(std::string_view request, const std::optional<TextMap>& filter,
                                                 const TextMap& headers, int timeoutSeconds)
{
    std::string query;
    if (filter)
    {
        for (const auto& [name, value] : *filter)
        {
            query += query.empty() ? "?" : "&";
            query += platform::HttpClient::EscapeQueryValue(name) + "=" + platform::HttpClient::EscapeQueryValue(value);
        }
    }
    platform::HttpRequest get;
    get.method = platform::HttpMethod::Get;
    get.url = platform::HttpClient::EscapeUri(GetBaseUrl(ServerUrl()) + "/" + std::string(request)) + query;
    get.headers = headers;
    get.timeoutSeconds = timeoutSeconds;
    get.caFile = engine::Config::Instance().GetOr("web.ca_file", "");
    return std::make_shared<WebGetOperation>(platform::HttpTransfer::Start(std::move(get)));
}

void WebService::Awake()
{
    {
        const std::lock_guard lock(queueMutex);
        if (liveInstance != nullptr && liveInstance != this)
        {
            // A second component brought by a newly loaded scene: the first one stays.
            engine::Destroy(&Owner());
            return;
        }
        liveInstance = this;
        _isInstance = true;
    }
    Owner().SetParent(nullptr);
    engine::DontDestroyOnLoad(&Owner());
    CreateQueues();
}

void WebService::CreateQueues()
{
    for (auto& flight : _inFlight)
        flight.reset();
}

std::size_t WebService::LaneOf(ServerRequest request)
{
    return Extensions::GetService(request) == ServerService::Session ? 1 : 0;
}

void WebService::OnDestroy() { ReleaseInstance(); }

void WebService::ReleaseInstance()
{
    const std::lock_guard lock(queueMutex);
    if (!_isInstance)
        return;
    _isInstance = false;
    if (liveInstance == this)
    {
        liveInstance = nullptr;
        requests.clear();
    }
}

void WebService::Update()
{
    // Only the instance sends: a component that lost to an earlier one (and is about to go)
    // must not take a request it could never answer.
    if (!_isInstance)
        return;
    for (std::size_t lane = 0; lane < _inFlight.size(); ++lane)
    {
        if (_inFlight[lane])
        {
            if (_inFlight[lane]->transfer->IsDone())
                FinishRequest(lane);
            continue;
        }
        std::optional<QueuedRequest> next;
        {
            const std::lock_guard lock(queueMutex);
            const auto found = std::find_if(requests.begin(), requests.end(), [lane](const QueuedRequest& queued)
                                            { return LaneOf(queued.Request) == lane; });
            if (found == requests.end())
                continue;
            next = std::move(*found);
            requests.erase(found);
        }
        ProcessRequest(std::move(*next), lane);
    }
}

void WebService::ProcessRequest(QueuedRequest request, std::size_t lane)
{
    auto flight = std::make_unique<InFlight>();
    flight->id = app::Guid::NewGuidText();
    const std::string address = GetServerRequestUrl(request.Request, serverUrlMode);
    flight->shownAddress = WebServiceLogText::ShowURL(address, ShowAddressesInLog());

    std::string line = "=== CallWebService. Service: " + std::string(Extensions::Name(request.Service)) +
                       ". Request: " + std::string(Extensions::Name(request.Request)) + ". ID: " + flight->id +
                       "\nURL " + flight->shownAddress + "\nGET: " + flight->shownAddress;
    // Pushed rows make long requests: the log keeps their beginning.
    if (!request.PostFields.empty())
        line += "?" + WebServiceLogText::CapForLog(WebServiceLogText::QueryForRequestLine(request.PostFields)) +
                "\nData:\n" + WebServiceLogText::CapForLog(WebServiceLogText::FieldsForRequestLine(request.PostFields));
    app::AppLog::Log(line);

    platform::HttpRequest http;
    http.url = platform::HttpClient::EscapeUri(address);
    for (const auto& [name, value] : request.PostFields)
    {
        if (!value)
        {
            app::AppLog::LogError("Post field value for key '" + name + "' is null. URL: " + flight->shownAddress +
                                  "\nFields:\n" + WebServiceLogText::GetFieldsString(request.PostFields));
            continue;
        }
        // A form part needs a body: the empty text goes out as one blank.
        http.form.push_back({name, value->empty() ? std::string(" ") : *value, false});
    }
    if (request.PostData)
    {
        for (const auto& [name, bytes] : *request.PostData)
        {
            if (!bytes)
            {
                app::AppLog::LogError("Post field value for key '" + name + "' is null. URL: " + flight->shownAddress +
                                      "\nFields:\n" + WebServiceLogText::GetFieldsString(request.PostFields));
                continue;
            }
            http.form.push_back({name, std::string(bytes->begin(), bytes->end()), true});
        }
    }
    // The body is sent as it is, uncompressed, and so carries no Content-Encoding header.
    http.method = http.form.empty() ? platform::HttpMethod::Get : platform::HttpMethod::Post;
    http.timeoutSeconds = ConfiguredTimeoutSeconds();
    http.caFile = engine::Config::Instance().GetOr("web.ca_file", "");

    flight->request = std::move(request);
    flight->transfer = platform::HttpTransfer::Start(std::move(http));
    _inFlight[lane] = std::move(flight);
}

void WebService::FinishRequest(std::size_t lane)
{
    const platform::HttpResponse& response = _inFlight[lane]->transfer->Response();
    if (!response.transferOk)
    {
        app::AppLog::LogError(response.errorText);
        const std::string errorText = response.errorText;
        AnswerStep("Network Error: " + errorText + ", code: " + std::to_string(response.statusCode), lane);
        accounts::LoginManager::SetIsWebRequestFailed(true);
        accounts::LoginManager::SetFailedWebRequestMessage(errorText);
        return;
    }
    if (response.statusCode >= 400)
    {
        const std::string error =
            "HTTP/1.1 " + std::to_string(response.statusCode) + " " + ReasonPhrase(response.statusCode);
        AnswerStep("HTTP Error: " + error + ", code: " + std::to_string(response.statusCode), lane);
        return;
    }
    accounts::LoginManager::SetIsWebRequestFailed(false);
    AnswerStep(response.body, lane);
}

void WebService::AnswerStep(const std::optional<std::string>& text, std::size_t lane)
{
    // The slot is emptied however the callback ends, so one failing caller cannot stop the queue.
    std::unique_ptr<InFlight> flight = std::move(_inFlight[lane]);
    const QueuedRequest& request = flight->request;
    const bool parallel = request.CallbackInParallelThread;

    std::string shownText = WebServiceLogText::RedactAnswer(text.value_or(""));
    if (!ShowAddressesInLog())
        shownText = WebServiceLogText::TryRemoveURL(shownText);
    shownText = WebServiceLogText::CapForLog(shownText);
    app::AppLog::Log("=== CallWebService Response. Service: " + std::string(Extensions::Name(request.Service)) +
                     ". Request: " + std::string(Extensions::Name(request.Request)) + ". ID: " + flight->id + "\nURL " +
                     flight->shownAddress + "\nData:\n" + shownText);

    if (!text || text->empty())
    {
        app::AppLog::Log("response is empty, resetting network verification");
        app::NetworkInternetVerification::instance().Reset();
    }

    WebServiceEnvelope envelope = WebServiceEnvelope::ParseStatus(text);
    auto respond = [queued = std::move(flight->request), text, envelope = std::move(envelope)]
    {
        const WebServiceResponse response(queued.Service, queued.Request, text, envelope.status, envelope.message,
                                          envelope.codeText, envelope.dataIsNotNull);
        queued.Callback(response);
    };
    if (parallel)
    {
        app::ThreadingUtilities::Run(std::move(respond), {},
                                     [](std::exception_ptr error)
                                     {
                                         try
                                         {
                                             std::rethrow_exception(error);
                                         }
                                         catch (const std::exception& exception)
                                         {
                                             app::AppLog::LogException(exception);
                                         }
                                         catch (...)
                                         {
                                             app::AppLog::LogError("A web request callback failed");
                                         }
                                     });
        return;
    }
    try
    {
        respond();
    }
    catch (const std::exception& exception)
    {
        app::AppLog::LogException(exception);
    }
    catch (...)
    {
        app::AppLog::LogError("A web request callback failed");
    }
}

} // namespace data
