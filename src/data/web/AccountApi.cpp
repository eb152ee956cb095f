/*
 * Builds the form fields for four account requests, hands them to the web client and turns each
 * answer into either a finish callback or an error text. Creation, password reset and nickname
 * change are one request with one answer. The profile upload is instead a loop: an answer that
 * contradicts the action sent is scheduled again on a temporary scene object with the other
 * action, until the service accepts it, gives another answer or the tries run out. The loop keeps
 * no shared state; the user, token and try number travel from step to step as arguments.
 */
#include "data/web/AccountApi.h"

#include "app/core/SoftwareVersion.h"
#include "app/localization/LocalizationManager.h"
#include "app/log/AppLog.h"
#include "app/threading/RoutineHost.h"
#include "data/User.h"
#include "data/mapper/DataEntryJson.h"
#include "data/web/HashValueManager.h"
#include "data/web/WebService.h"
#include "data/web/WebServiceResponse.h"
#include "engine/core/Engine.h"
#include "engine/routine/Waits.h"
#include "engine/scene/SceneObject.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>

namespace data
{

namespace
{

constexpr int kNameTakenCode = 1136;
// An answer with this code ends the profile upload loop, since a repetition would carry the same
// session token.
constexpr int kInvalidSessionCode = 3001;

/// Runs a callback on the main thread (at once when there is no engine to hand it to).
void OnMainThread(std::function<void()> work)
{
    // Passed without a move because the next line still has to run the work when it is not
    // accepted.
    if (!engine::Engine::Post(work))
        work();
}

/// Queues the request; a client that cannot take it reports through `onError` like a failed
/// request, so callers see one path for every failure.
void Send(ServerRequest request, const WebService::PostFields& fields, WebService::Callback callback,
          const AccountApi::ErrorCallback& onError)
{
    // Only logic errors become an error callback here; other exception types pass through to the
    // caller.
    try
    {
        WebService::CallWebService(request, fields, std::move(callback));
    }
    catch (const std::logic_error& error)
    {
        app::AppLog::LogError(std::string("The account request could not be queued: ") + error.what());
        // The text is copied into the closure because the exception object is gone once this
        // handler ends, while the posted work may run later.
        if (onError)
            OnMainThread([onError, message = std::string(error.what())] { onError(message); });
    }
}

// An absent message becomes an empty text, which AnswerUpdateUser takes as nothing left to do.
std::string MessageOf(const WebServiceResponse& response) { return response.Message().value_or(std::string()); }

// Returns a reference into the caller's map, so it must be copied before being kept for a later
// callback. A value that is present but empty is accepted.
const std::string& Required(const AccountApi::Parameters& parameters, std::string_view name)
{
    const auto found = parameters.find(name);
    if (found == parameters.end())
        throw MissingParameterException("The parameter '" + std::string(name) + "' is required");
    return found->second;
}

// Declared ahead because the upload functions form a cycle: send, answer, schedule, retry, then
// send again.
void SendUpdateUser(std::shared_ptr<User> user, std::string action, std::string token, int attempt);

// The strings and the user are taken by value so that the coroutine owns them across the wait;
// references could dangle by the time it resumes.
engine::Routine RetryUpdateUser(engine::SceneObject* host, float delaySeconds, std::shared_ptr<User> user,
                                std::string action, std::string token, int attempt)
{
    co_await engine::WaitForSecondsRealtime(delaySeconds);
    SendUpdateUser(std::move(user), std::move(action), std::move(token), attempt);
    // The host carries this routine, so it is destroyed only after the request has been sent.
    engine::Destroy(host);
}

void ScheduleUpdateUser(std::shared_ptr<User> user, std::string_view action, std::string token, int attempt)
{
    // Needs attempt to be 2 or more, as a smaller number would give a negative shift. Try 2 shifts
    // by 0 and waits 2 seconds, try 3 waits 4, try 4 waits 8 and try 5 waits 16, so a full run
    // waits 30 seconds in all.
    const float delay = AccountApi::UpdateUserFirstRetryDelaySeconds * static_cast<float>(1 << (attempt - 2));
    app::AppLog::Log("UpdateUser: user " + user->NickName + " is sent again with the action \"" +
                     std::string(action) + "\" (try " + std::to_string(attempt) + " of " +
                     std::to_string(AccountApi::MaxUpdateUserTries) + ")");
    engine::SceneObject* host = engine::SceneObject::Create("AccountApi.UpdateUserRetry");
    // Keeps the pending repetition alive when another scene is loaded during the wait.
    engine::DontDestroyOnLoad(host);
    host->AddComponent<app::RoutineHost>()->StartRoutine(
        RetryUpdateUser(host, delay, std::move(user), std::string(action), std::move(token), attempt));
}

void AnswerUpdateUser(const std::shared_ptr<User>& user, const std::string& token, int attempt,
                      const WebServiceResponse& response)
{
    const std::string message = MessageOf(response);
    if (response.Code() == kInvalidSessionCode || message.empty())
        return;
    std::string_view next;
    // The next action follows from the wording of the answer, matched with case, and not from the
    // action that was sent. Any other message ends the loop without a retry.
    if (message.find("already exist") != std::string::npos)
        next = User::ActionUpdate;
    else if (message.find("does not exist") != std::string::npos)
        next = User::ActionAdd;
    else
        return;
    // attempt counts the sends already made: an answer to try 4 still schedules try 5, while an
    // answer to try 5 stops here.
    if (attempt >= AccountApi::MaxUpdateUserTries)
    {
        app::AppLog::LogError("UpdateUser: user " + user->NickName + " was not updated: the account service still " +
                              "answers \"" + message + "\" after " + std::to_string(attempt) + " tries");
        return;
    }
    ScheduleUpdateUser(user, next, token, attempt + 1);
}

void SendUpdateUser(std::shared_ptr<User> user, std::string action, std::string token, int attempt)
{
    // Changes the caller's shared record, and must come before the serialisation below. The record
    // is serialised anew on each try, so edits made during a wait are sent too.
    user->Action = action;
    nlohmann::ordered_json outer = nlohmann::ordered_json::object();
    outer["data"] = DataEntryJson::SerializeToJson(*user);
    const WebService::PostFields fields = {{"session", token},
                                           {"dev", WebService::DevKey()},
                                           {"data", outer.dump()},
                                           {"status", std::to_string(user->Status)}};
    // The closure shares ownership of the user until the answer arrives. The error callback is
    // empty, so a request that cannot be queued is only logged and not repeated.
    Send(ServerRequest::UpdateUser, fields,
         [user, token, attempt](const WebServiceResponse& response)
         { AnswerUpdateUser(user, token, attempt, response); },
         {});
}

} // namespace

void AccountApi::CreateAccount(const Parameters& parameters,
                               std::function<void(const CreateAccountResponse&)> onFinish, ErrorCallback onError)
{
    // Every required value first, so a caller error sends nothing.
    const std::string& password = Required(parameters, "password");
    const std::string& username = Required(parameters, "username");
    WebService::PostFields fields = {{"username", username},
                                     {"hashed_pw", HashValueManager::CreateHashValue(password)},
                                     {"email", Required(parameters, "email")},
                                     {"gender", Required(parameters, "gender")},
                                     {"firstname", Required(parameters, "firstname")},
                                     {"lastname", Required(parameters, "lastname")},
                                     {"dev", WebService::DevKey()},
                                     {"dexterity", Required(parameters, "dexterity")},
                                     {"nickname", Required(parameters, "nickname")}};
    // An absent optional value is left out of the request entirely.
    for (const char* optional : {"country", "phone_number", "lead_source"})
    {
        if (const auto found = parameters.find(optional); found != parameters.end())
            fields.emplace_back(optional, found->second);
    }
    constexpr std::array kShipping = {"shipping_address1", "shipping_address2", "shipping_city", "shipping_state",
                                      "shipping_postal_code"};
    // Shipping fields go out all together or not at all. With only "shipping_city" given, all five
    // are sent and the other four hold a single space.
    const bool anyShipping =
        std::any_of(kShipping.begin(), kShipping.end(), [&](const char* name) { return parameters.contains(name); });
    if (anyShipping)
    {
        for (const char* name : kShipping)
        {
            const auto found = parameters.find(name);
            fields.emplace_back(name, found != parameters.end() ? found->second : std::string(" "));
        }
    }
    // onError is copied into the closure, not moved, because the same call also passes it to Send
    // for a failed queueing.
    Send(
        ServerRequest::CreateAccount, fields,
        [username, onFinish = std::move(onFinish), onError](const WebServiceResponse& response)
        {
            if (!response.Success())
            {
                if (onError)
                    onError(MessageOf(response));
                return;
            }
            const nlohmann::json data = response.Data();
            const auto guid = data.is_object() ? data.find("session-guid") : data.end();
            // A success without a usable session counts as a failure. The order of the tests
            // matters: the end check covers both a non-object answer and a missing key, and the
            // text is read only once it is known to be a string.
            if (guid == data.end() || !guid->is_string() || guid->get_ref<const std::string&>().empty())
            {
                app::AppLog::LogError(std::string(AccountNotCreatedMessage) + " (the answer carried no session)");
                if (onError)
                    onError(std::string(AccountNotCreatedMessage));
                return;
            }
            if (onFinish)
                onFinish(CreateAccountResponse{username, guid->get<std::string>()});
        },
        onError);
}

void AccountApi::ResetPassword(std::string_view username, DoneCallback onFinish, ErrorCallback onError)
{
    Send(
        ServerRequest::ResetPassword, {{"username", std::string(username)}, {"dev", WebService::DevKey()}},
        [onFinish = std::move(onFinish), onError](const WebServiceResponse& response)
        {
            if (response.Success())
            {
                if (onFinish)
                    onFinish();
            }
            else if (onError)
                onError(MessageOf(response));
        },
        onError);
}

void AccountApi::UpdateUser(std::shared_ptr<User> user, std::string_view action, std::string_view token)
{
    // A null user is ignored without a log entry or a request.
    if (!user)
        return;
    SendUpdateUser(std::move(user), std::string(action), std::string(token), 1);
}

void AccountApi::UpdateNickName(std::string_view newNickName, std::string_view token, std::string_view hashedPassword,
                                DoneCallback onFinish, ErrorCallback onError)
{
    const WebService::PostFields fields = {{"session", std::string(token)},
                                           {"dev", WebService::DevKey()},
                                           {"new_nickname", std::string(newNickName)},
                                           {"platform", std::string(PlatformName)},
                                           {"v", app::SoftwareVersion::ShortVersion()},
                                           {"hashedpw", std::string(hashedPassword)}};
    Send(
        ServerRequest::UpdateNickname, fields,
        [onFinish = std::move(onFinish), onError](const WebServiceResponse& response)
        {
            if (response.Success())
            {
                if (onFinish)
                    onFinish();
                return;
            }
            // Leaves before the message is chosen, so no localised text is looked up when nobody
            // would receive it.
            if (!onError)
                return;
            onError(response.Code() == kNameTakenCode
                        ? app::LocalizationManager::GetLocalizedString("MAccounts_NameAlreadyTaken")
                        : MessageOf(response));
        },
        onError);
}

} // namespace data
