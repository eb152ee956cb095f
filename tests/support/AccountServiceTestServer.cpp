/*
 * Runs an HTTP or HTTPS server on its own thread, records each GET and POST it receives and
 * answers from memory. A request is recorded first and then answered by a prepared failure, by a
 * handler the test installed, or by the built-in endpoints, in that order. One mutex guards the
 * requests, the accounts and the settings, because the test and the server's threads both use
 * them. The server is listening when the constructor returns, and the destructor wakes any held
 * request before it joins the thread.
 */
#include "support/AccountServiceTestServer.h"

#include "support/HttpLib.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace test
{

namespace
{

std::string Lower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

constexpr std::string_view kApi = "/api4";

/// Requests whose data is a list rather than an object.
bool AnswersWithArray(std::string_view path)
{
    return path.ends_with("/get_friends.php") || path.ends_with("/list_bags.php") ||
           path.ends_with("/get_customer_esns.php") || path.ends_with("/get_sessions_list.php");
}

} // namespace

// The first part with the name wins. Parts exist only for multipart form requests, so nothing is
// found in any other body.
std::optional<std::string> AccountServiceTestServer::RecordedRequest::Field(std::string_view name) const
{
    for (const Part& part : parts)
        if (part.name == name)
            return part.value;
    return std::nullopt;
}

// Names were put in lower case when the request was recorded, so the lookup ignores case.
std::optional<std::string> AccountServiceTestServer::RecordedRequest::Header(std::string_view name) const
{
    const auto found = headers.find(Lower(name));
    return found != headers.end() ? std::optional(found->second) : std::nullopt;
}

std::optional<std::string> AccountServiceTestServer::RecordedRequest::QueryValue(std::string_view name) const
{
    const auto found = query.find(std::string(name));
    return found != query.end() ? std::optional(found->second) : std::nullopt;
}

// Names come in the order sent, and one sent twice is listed twice.
std::vector<std::string> AccountServiceTestServer::RecordedRequest::FieldNames() const
{
    std::vector<std::string> names;
    for (const Part& part : parts)
        names.push_back(part.name);
    return names;
}

AccountServiceTestServer::AccountServiceTestServer() : _server(std::make_unique<httplib::Server>()) { Start(); }

AccountServiceTestServer::AccountServiceTestServer(const std::filesystem::path& certificate,
                                                   const std::filesystem::path& key)
    : _server(std::make_unique<httplib::SSLServer>(certificate.c_str(), key.c_str())), _tls(true)
{
    // Checked before Start(), so a bad certificate throws while there is no thread yet to join.
    if (!_server->is_valid())
        throw std::runtime_error("The test server could not load its certificate");
    Start();
}

// The flag is set under the mutex so that a request about to wait for it cannot miss the wake-up.
// Without the flag and the notification, a held request would keep its thread busy for up to 30
// seconds and the shutdown would wait for it.
AccountServiceTestServer::~AccountServiceTestServer()
{
    {
        const std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _release.notify_all();
    _server->stop();
    if (_thread.joinable())
        _thread.join();
}

// The routes are installed before the thread begins to listen, so no request can arrive without
// one. The system picks a free port, which lets several servers run side by side.
void AccountServiceTestServer::Start()
{
    Install();
    _port = _server->bind_to_any_port("127.0.0.1");
    if (_port <= 0)
        throw std::runtime_error("The test server could not bind to 127.0.0.1");
    _thread = std::thread([this] { _server->listen_after_bind(); });
    // Stopping a server that has not started listening yet would not stop it.
    while (!_server->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

std::string AccountServiceTestServer::Host() const
{
    return std::string(_tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(_port);
}

// Both routes match every path, as the choice by path is made later in Answer(). The shared
// function takes a partly filled record, because a POST has its body read first.
void AccountServiceTestServer::Install()
{
    auto record = [this](const httplib::Request& request, httplib::Response& response, RecordedRequest recorded)
    {
        recorded.method = request.method;
        recorded.path = request.path;
        recorded.target = request.target;
        for (const auto& [name, value] : request.params)
            recorded.query.emplace(name, value);
        for (const auto& [name, value] : request.headers)
            recorded.headers.emplace(Lower(name), value);
        // Counted before the answer is worked out, so requests held back by a time-out count as
        // running together. The loop raises the maximum only if it is still lower: with 3 running
        // and 2 seen, another thread storing 4 makes the exchange fail, reloads 4 and ends the
        // loop.
        const int now = ++_concurrent;
        int seen = _maxConcurrent.load();
        while (now > seen && !_maxConcurrent.compare_exchange_weak(seen, now))
        {
        }
        {
            // Recording comes before answering, so a test can wait for a request whose reply is
            // still being held back.
            const std::lock_guard lock(_mutex);
            _requests.push_back(recorded);
        }
        _arrived.notify_all();
        const Reply reply = Answer(recorded);
        --_concurrent;
        response.status = reply.status;
        response.set_content(reply.body, reply.contentType.c_str());
    };

    _server->Get(".*", [record](const httplib::Request& request, httplib::Response& response)
                 { record(request, response, {}); });
    _server->Post(
        ".*",
        [record](const httplib::Request& request, httplib::Response& response, const httplib::ContentReader& reader)
        {
            RecordedRequest recorded;
            if (request.is_multipart_form_data())
            {
                // The first callback opens a part and the second may run several times for it, so
                // the content is appended to the last part. The flag notes whether the part came
                // with a file name.
                reader(
                    [&recorded](const httplib::MultipartFormData& header)
                    {
                        recorded.parts.push_back({header.name, {}, !header.filename.empty()});
                        return true;
                    },
                    [&recorded](const char* data, std::size_t length)
                    {
                        recorded.parts.back().value.append(data, length);
                        return true;
                    });
            }
            else
            {
                // Any other body is kept as raw text and yields no fields.
                reader(
                    [&recorded](const char* data, std::size_t length)
                    {
                        recorded.body.append(data, length);
                        return true;
                    });
            }
            record(request, response, std::move(recorded));
        });
}

// An empty key turns the developer key check off.
void AccountServiceTestServer::SetDevKey(std::string key)
{
    const std::lock_guard lock(_mutex);
    _devKey = std::move(key);
}

// The path must match exactly. A second handler for the same path replaces the first, and a
// handler goes before the built-in endpoints.
void AccountServiceTestServer::On(const std::string& path, Handler handler)
{
    const std::lock_guard lock(_mutex);
    _handlers[path] = std::move(handler);
}

// The failure stays in force until it is changed or stopped. An empty path makes every request
// fail, and the code is used only for Failure::ErrorCode.
void AccountServiceTestServer::Fail(Failure failure, std::string path, std::string code)
{
    const std::lock_guard lock(_mutex);
    _failure = failure;
    _failurePath = std::move(path);
    _failureCode = std::move(code);
}

void AccountServiceTestServer::StopFailing() { Fail(Failure::None); }

std::vector<AccountServiceTestServer::RecordedRequest> AccountServiceTestServer::Requests() const
{
    const std::lock_guard lock(_mutex);
    return _requests;
}

// Requests() hands over a copy that lives as long as the loop, so moving entries out of it leaves
// the record untouched.
std::vector<AccountServiceTestServer::RecordedRequest> AccountServiceTestServer::RequestsTo(std::string_view path) const
{
    std::vector<RecordedRequest> matching;
    for (RecordedRequest& request : Requests())
        if (request.path == path)
            matching.push_back(std::move(request));
    return matching;
}

std::size_t AccountServiceTestServer::RequestCount() const
{
    const std::lock_guard lock(_mutex);
    return _requests.size();
}

// `count` is the total since the server started, not the number still to come. The result is false
// if the limit passes first.
bool AccountServiceTestServer::WaitForRequests(std::size_t count, std::chrono::milliseconds limit) const
{
    std::unique_lock lock(_mutex);
    return _arrived.wait_for(lock, limit, [&] { return _requests.size() >= count; });
}

// An account without a token gets one, so that it can sign in. std::move is only a cast here: the
// name is read as the key before the assignment empties the account. An account with the same name
// is replaced.
void AccountServiceTestServer::AddAccount(Account account)
{
    const std::lock_guard lock(_mutex);
    if (account.token.empty())
        account.token = "token-" + std::to_string(++_tokenCounter) + "-" + account.username;
    _accounts[account.username] = std::move(account);
}

std::optional<AccountServiceTestServer::Account> AccountServiceTestServer::FindAccount(std::string_view username) const
{
    const std::lock_guard lock(_mutex);
    const auto found = _accounts.find(username);
    return found != _accounts.end() ? std::optional(found->second) : std::nullopt;
}

void AccountServiceTestServer::SetLatestVersion(std::string version, int required)
{
    const std::lock_guard lock(_mutex);
    _latestVersion = std::move(version);
    _latestRequired = required;
}

std::string AccountServiceTestServer::Envelope(std::string_view status, std::string_view code, std::string_view message,
                                               const nlohmann::json& data)
{
    nlohmann::json envelope = {{"status", status}, {"code", code}, {"message", message}, {"data", data}};
    return envelope.dump();
}

AccountServiceTestServer::Reply AccountServiceTestServer::Success(const nlohmann::json& data)
{
    return {200, Envelope("success", "0", "OK", data)};
}

// The HTTP status stays 200, so a client can tell a refusal only from the body.
AccountServiceTestServer::Reply AccountServiceTestServer::Error(std::string_view code, std::string_view message)
{
    return {200, Envelope("error", code, message, nlohmann::json::object())};
}

// Only the choice is made under the lock. The handler is copied and called after it is released,
// so it may use the server's own methods, and a slow one does not hold up other requests.
AccountServiceTestServer::Reply AccountServiceTestServer::Answer(const RecordedRequest& request)
{
    Handler handler;
    Failure failure = Failure::None;
    std::string code;
    {
        const std::lock_guard lock(_mutex);
        if (_failure != Failure::None && (_failurePath.empty() || _failurePath == request.path))
        {
            failure = _failure;
            code = _failureCode;
        }
        else if (const auto found = _handlers.find(request.path); found != _handlers.end())
            handler = found->second;
    }
    if (failure != Failure::None)
        return AnswerFailure(failure, code);
    if (handler)
        return handler(request);
    return AnswerTable(request);
}

AccountServiceTestServer::Reply AccountServiceTestServer::AnswerFailure(Failure failure, const std::string& code)
{
    switch (failure)
    {
    case Failure::Http500:
        return {500, Envelope("error", "500", "Internal error", nlohmann::json::object())};
    case Failure::TimeOut:
    {
        std::unique_lock lock(_mutex);
        // Waiting gives up the mutex, so other requests are answered meanwhile. The wait ends
        // after 30 seconds or as soon as the destructor sets the flag, and the condition guards
        // against waking for no reason.
        _release.wait_for(lock, std::chrono::seconds(30), [this] { return _stopping; });
        return {200, Envelope("success", "0", "too late", nlohmann::json::object())};
    }
    case Failure::EmptyBody:
        return {200, ""};
    case Failure::NonJson:
        return {200, "<html>Service unavailable</html>", "text/html"};
    case Failure::ErrorCode:
        return Error(code, "Failure " + code);
    case Failure::None:
        break;
    }
    return Success();
}

// The checks run from general to particular: path, developer key, then the endpoints. The lock
// taken here also covers the account and sync methods, which take none themselves.
AccountServiceTestServer::Reply AccountServiceTestServer::AnswerTable(const RecordedRequest& request)
{
    const std::string_view path = request.path;
    if (!path.starts_with(kApi) || !path.ends_with(".php"))
        return {404, "Not found", "text/plain"};
    auto field = [&request](std::string_view name) { return request.Field(name).value_or(""); };

    const std::lock_guard lock(_mutex);
    // A request without the "dev" field compares as empty text and is refused like one with a
    // wrong key.
    if (!_devKey.empty() && field("dev") != _devKey)
        return Error("1001", "Invalid developer key");

    if (std::optional<Reply> reply = AnswerAccountEndpoints(request))
        return *reply;

    if (path.ends_with("/authorization/get_session_guid.php"))
    {
        // An unknown name and a wrong password get the same answer. Signing in returns the stored
        // token and makes no new one, so earlier sessions remain valid.
        const auto found = _accounts.find(field("username"));
        if (found == _accounts.end() || found->second.hashedPassword != field("hashedpw"))
            return Error("1004", "Invalid username or password");
        return Success({{"session-guid", found->second.token}});
    }
    if (path.ends_with("/authorization/check_user_exists.php"))
    {
        const bool exists = _accounts.contains(field("username"));
        return Success({{"exists", exists}, {"doesUserExist", exists}});
    }
    if (path.ends_with("/authorization/check_email_exists.php"))
    {
        const std::string email = field("email");
        const bool exists = std::any_of(_accounts.begin(), _accounts.end(),
                                        [&](const auto& entry) { return entry.second.email == email; });
        return Success({{"exists", exists}});
    }
    if (path.ends_with("/account/get_user_info.php"))
    {
        const Account* account = AccountByToken(field("session"));
        if (account == nullptr)
            return Error("3002", "Invalid session");
        // The profile is copied first and the account's own values are written over it, so a user
        // name, e-mail or nickname inside an uploaded profile never shows.
        nlohmann::json user = account->user;
        user["username"] = account->username;
        user["email"] = account->email;
        user["nickname"] = account->nickname;
        return Success(user);
    }
    if (std::optional<Reply> reply = AnswerSyncEndpoints(request))
        return *reply;
    if (path.ends_with("/morvane/get_app_version.php"))
        return Success({{"Software", {{"Latest", {{"Version", _latestVersion}, {"Required", _latestRequired}}}}}});
    // Other .php paths under the prefix succeed with empty data instead of a 404. The list
    // requests need an array, as their clients expect a list even when it is empty.
    if (AnswersWithArray(path))
        return Success(nlohmann::json::array());
    return Success();
}

} // namespace test
