#pragma once

#include "data/web/MVSWServerUrlMode.h"
#include "data/web/ServerRequest.h"
#include "data/web/WebGetOperation.h"
#include "data/web/WebServiceResponse.h"
#include "engine/scene/Component.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform
{
class HttpTransfer;
struct HttpResponse;
} // namespace platform

namespace data
{

/// The single gateway to the account service's web API.
///
/// Any thread queues requests (`CallWebService`); the component, on the main thread, sends them
/// as multipart form posts (GETs when there is nothing to post), decodes each answer's envelope
/// and calls the request's callback once, on the main thread or, with the parallel flag, on a
/// worker of its own. Requests go in two lanes, each one at a time in queue order: the
/// synchronisation of sessions, activities, shots and scores, and everything else (sign-in,
/// account, equipment, version), so that a slow synchronisation never holds a sign-in. Within a
/// lane the next request starts only after the callback has returned (or its worker has
/// started). Nothing blocks: the frame loop notices a finished transfer.
///
/// Settings (engine::Config): "web.host_beta", "web.host_qa", "web.host_production" (the base
/// address is the host followed by "/api4"), "web.dev_key", "web.shop_url",
/// "web.privacy_policy_url", "web.request_timeout_seconds" (120), "web.ca_file" (an extra bundle
/// of trusted authorities) and "web.show_addresses_in_log" (debug builds: true).
///
/// The first component to wake becomes the instance, moves to the top of the hierarchy and is
/// kept across scene loads; a later one destroys its own object.
class WebService : public engine::Cloneable<WebService>
{
  public:
    using Callback = std::function<void(const WebServiceResponse&)>;
    /// Form fields in insertion order; an absent value is left out of the form (and logged).
    using PostFields = std::vector<std::pair<std::string, std::optional<std::string>>>;
    /// Binary parts by name; absent bytes are left out (and logged).
    using PostData = std::vector<std::pair<std::string, std::optional<std::vector<std::uint8_t>>>>;
    using TextMap = std::vector<std::pair<std::string, std::string>>;

    struct QueuedRequest
    {
        ServerService Service{};
        ServerRequest Request{};
        bool IsMorvaneCall = false;
        WebService::PostFields PostFields;
        std::optional<WebService::PostData> PostData;
        WebService::Callback Callback;
        bool CallbackInParallelThread = false;
    };

    static constexpr int QueuesCount = 2;
    static constexpr std::string_view MorvaneBaseUrl = "/morvane";
    static constexpr std::string_view ForgotPasswordBaseURL = "/forgot-password";
    static constexpr double kDefaultTimeoutSeconds = 120.0;

    /// The developer key every request front sends as the field "dev". Never log it.
    [[nodiscard]] static std::string DevKey();
    /// The web shop's base address.
    [[nodiscard]] static std::string BaseUrl();
    [[nodiscard]] static std::string PrivacyPolicyURL();

    /// Queues one request and returns at once; `callback` runs later, exactly once. Any thread.
    /// Throws `app::ArgumentNullException` ("callback") when the callback is missing, and
    /// `std::logic_error` when no component exists; nothing is queued then.
    static void CallWebService(ServerRequest request, const PostFields& postFields, Callback callback,
                               bool callbackInParallelThread = false, std::optional<PostData> postData = std::nullopt);

    /// Drops the queued requests. One already on the wire completes and its callback runs.
    static void Reset();

    /// The instance's server mode; production when no component exists.
    [[nodiscard]] static MVSWServerUrlMode ServerUrl();

    /// Starts a GET of the base address + "/" + `request` + the query of `filter` (names and values
    /// escaped) with these headers and time-out. Main thread.
    [[nodiscard]] static std::shared_ptr<WebGetOperation>
    Get(std::string_view request, const std::optional<TextMap>& filter, const TextMap& headers, int timeoutSeconds);

    /// The live component, or null.
    [[nodiscard]] static WebService* Instance();

    /// The base address of a mode: its configured host followed by "/api4". Throws
    /// `NotSupportedException` ("Server URL mode {0} is not supported") outside the three modes.
    [[nodiscard]] static std::string GetBaseUrl(MVSWServerUrlMode mode);
    /// The address of a request in a mode (see the request table).
    [[nodiscard]] static std::string GetServerRequestUrl(ServerRequest request, MVSWServerUrlMode mode);

    [[nodiscard]] static bool ShowAddressesInLog();

    /// The environment a new component sends to.
    static constexpr MVSWServerUrlMode kDefaultServerUrlMode = MVSWServerUrlMode::MVSW_SERVER_URL_QA;
    /// The environment requests go to: the live component's, or the one a component will hold
    /// when none exists yet (what the log header names).
    [[nodiscard]] static MVSWServerUrlMode RequestServerUrl();

    /// The environment requests go to; a new component holds `kDefaultServerUrlMode`.
    MVSWServerUrlMode serverUrlMode = kDefaultServerUrlMode;

    WebService();
    /// A copy carries the settings only; it becomes the instance only when none exists.
    WebService(const WebService& other);
    ~WebService() override;

    /// Number of requests waiting (not counting the one on the wire).
    [[nodiscard]] static std::size_t QueuedCount();
    [[nodiscard]] bool IsRequestInFlight() const { return _inFlight[0] != nullptr || _inFlight[1] != nullptr; }

    /// The lane of a request: 1 for the synchronisation's (the session service), 0 for the rest.
    [[nodiscard]] static std::size_t LaneOf(ServerRequest request);

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    struct InFlight;

    [[nodiscard]] static int GetShortestQueueIndex() { return 0; }
    void CreateQueues();
    void ProcessRequest(QueuedRequest request, std::size_t lane);
    void FinishRequest(std::size_t lane);
    void AnswerStep(const std::optional<std::string>& text, std::size_t lane);
    void ReleaseInstance();

    std::array<std::unique_ptr<InFlight>, QueuesCount> _inFlight;
    bool _isInstance = false;
};

} // namespace data
