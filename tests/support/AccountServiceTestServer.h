#pragma once

#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <deque>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib
{
class Server;
}

namespace test
{

/// An in-process stand-in of the account service, on 127.0.0.1 with a port chosen by the
/// system. It answers the request table under "/api4" with the service's envelope (codes as
/// strings, "data" an object or an array), keeps accounts, records every request and can be
/// switched to fail. Further routes (the translation GET, outside services) are added with `On`.
///
/// Point the client at it with `engine::Config::Set("web.host_qa", server.Host())`.
class AccountServiceTestServer
{
  public:
    struct Part
    {
        std::string name;
        std::string value;
        bool isFile = false;
    };

    struct RecordedRequest
    {
        std::string method;
        std::string path;
        std::string target; // path and query as sent
        std::multimap<std::string, std::string> query;
        std::multimap<std::string, std::string> headers; // names in lower case
        std::vector<Part> parts;                         // multipart parts, in the order sent
        std::string body;                                // the body of other requests

        [[nodiscard]] std::optional<std::string> Field(std::string_view name) const;
        [[nodiscard]] std::optional<std::string> Header(std::string_view name) const;
        [[nodiscard]] std::optional<std::string> QueryValue(std::string_view name) const;
        [[nodiscard]] std::vector<std::string> FieldNames() const;
    };

    struct Reply
    {
        int status = 200;
        std::string body;
        std::string contentType = "application/json";
    };

    using Handler = std::function<Reply(const RecordedRequest&)>;

    enum class Failure
    {
        None,
        Http500,
        TimeOut, // holds the request until the client gives up (or the server stops)
        EmptyBody,
        NonJson,
        ErrorCode, // envelope with status "error" and the code given to Fail
    };

    struct Account
    {
        std::string username;
        std::string hashedPassword;
        std::string email;
        std::string nickname;
        std::string token;
        nlohmann::json user = nlohmann::json::object();
    };

    /// Plain HTTP.
    AccountServiceTestServer();
    /// HTTPS with this certificate and key (see `TestCertificateAuthority`).
    AccountServiceTestServer(const std::filesystem::path& certificate, const std::filesystem::path& key);
    ~AccountServiceTestServer();
    AccountServiceTestServer(const AccountServiceTestServer&) = delete;
    AccountServiceTestServer& operator=(const AccountServiceTestServer&) = delete;

    [[nodiscard]] int Port() const { return _port; }
    /// "http://127.0.0.1:<port>" (or https); the client adds "/api4".
    [[nodiscard]] std::string Host() const;

    /// The developer key requests must carry as "dev"; a wrong one gets code "1001".
    void SetDevKey(std::string key);

    /// Serves this path (for example "/api4/morvane/get_app_version.php") with a handler of
    /// its own, replacing the table's answer.
    void On(const std::string& path, Handler handler);

    /// Makes requests fail: every one (path empty) or those of one path. `code` is used by ErrorCode.
    void Fail(Failure failure, std::string path = {}, std::string code = "500");
    /// Back to normal answers.
    void StopFailing();

    [[nodiscard]] std::vector<RecordedRequest> Requests() const;
    [[nodiscard]] std::vector<RecordedRequest> RequestsTo(std::string_view path) const;
    [[nodiscard]] std::size_t RequestCount() const;
    /// Waits (in real time, up to the limit) until this many requests have arrived.
    bool WaitForRequests(std::size_t count, std::chrono::milliseconds limit = std::chrono::seconds(10)) const;

    /// Requests currently being answered (one at a time is what the client promises).
    [[nodiscard]] int MaxConcurrentRequests() const { return _maxConcurrent.load(); }

    void AddAccount(Account account);
    [[nodiscard]] std::optional<Account> FindAccount(std::string_view username) const;

    /// The bags "list_bags" answers for the account (a list of bag objects as the service sends
    /// them); "update_bag" stores into the same list.
    void SetBags(std::string_view username, nlohmann::json bags);
    [[nodiscard]] nlohmann::json Bags(std::string_view username) const;
    /// "update_user" answers with this code and message the next `times` requests (-1: always)
    /// before it answers as the service does.
    void AnswerUpdateUserWith(std::string code, std::string message, int times = -1);
    /// The service has no profile for the account: "update" gets "User does not exist" until an
    /// "add" arrives.
    void RemoveProfile(std::string_view username);

    /// The version that "get_app_version" announces, and whether it is required.
    void SetLatestVersion(std::string version, int required);

    /// Answers in the service's envelope.
    [[nodiscard]] static std::string Envelope(std::string_view status, std::string_view code, std::string_view message,
                                              const nlohmann::json& data);
    [[nodiscard]] static Reply Success(const nlohmann::json& data = nlohmann::json::object());
    [[nodiscard]] static Reply Error(std::string_view code, std::string_view message);

  private:
    /// The state of the account and equipment endpoints, per account name.
    struct AccountEndpointState
    {
        std::map<std::string, nlohmann::json, std::less<>> bags;
        std::set<std::string, std::less<>> withoutProfile;
        std::string updateUserCode;
        std::string updateUserMessage;
        int updateUserTimes = 0;
        int nextBagId = 500;
        int nextClubId = 9000;
    };

    void Start();
    void Install();
    Reply Answer(const RecordedRequest& request);
    Reply AnswerTable(const RecordedRequest& request);
    Reply AnswerFailure(Failure failure, const std::string& code);
    /// Account creation, password reset, nickname, profile upload and the bag requests; nothing
    /// for other paths. Called with the lock held.
    std::optional<Reply> AnswerAccountEndpoints(const RecordedRequest& request);
    Account* AccountByToken(const std::string& token);

    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    int _port = 0;
    bool _tls = false;

    mutable std::mutex _mutex;
    mutable std::condition_variable _arrived;
    std::condition_variable _release;
    bool _stopping = false;
    std::vector<RecordedRequest> _requests;
    std::map<std::string, Handler, std::less<>> _handlers;
    std::map<std::string, Account, std::less<>> _accounts;
    std::string _devKey;
    Failure _failure = Failure::None;
    std::string _failurePath;
    std::string _failureCode;
    std::string _latestVersion = "1.0.0";
    int _latestRequired = 0;
    AccountEndpointState _accountEndpoints;
    int _tokenCounter = 0;
    std::atomic<int> _concurrent{0};
    std::atomic<int> _maxConcurrent{0};
};

} // namespace test
