/*
 * Carries a sign-in through a chain of asynchronous steps, from a local lookup and a connection
 * test to a session and the user's data. Online, a password is exchanged for a session, while a
 * stored session goes straight to the user request; offline, the local row and the password
 * verifier decide. The steps share the nickname, the session and the offline candidate through
 * members, and results reach the caller through Report. The verifier has to be made before
 * Complete is reported, because that report wipes the typed password. The master variant changes
 * how the user is remembered and then fetches the ESNs.
 */
#include "accounts/LoginProcess.h"

#include "accounts/LoginManager.h"
#include "accounts/PasswordVerifier.h"
#include "app/localization/LocalizationManager.h"
#include "app/log/AppLog.h"
#include "app/network/NetworkUtilities.h"
#include "app/network/SoftwareVersionUpdateController.h"
#include "data/ApplicationDataManager.h"
#include "data/DatabaseManager.h"
#include "data/User.h"
#include "data/UserLoginData.h"
#include "data/mapper/CurrentDevice.h"
#include "data/web/HashValueManager.h"
#include "data/web/WebService.h"
#include "data/web/WebServiceResponse.h"
#include "device/service/RudurezuDovoridOredoru.h"
#include "engine/storage/KeyValueStore.h"
#include "shell/startup/AppInitializeManager.h"
#include "simulation/game/Controllers.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace accounts
{

namespace
{

using Type = data::AuthenticateCallback::CallbackType;
using data::AuthErrorCode;

std::string Localized(std::string_view key) { return app::LocalizationManager::GetLocalizedString(key); }

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// Accepts a flag as a boolean, a number or text: true, 1, "1" and "true" count as set. A missing
// key, null or other text, including "True", counts as not set.
bool IsTrue(const nlohmann::json& data, const char* key)
{
    const auto found = data.find(key);
    if (found == data.end())
        return false;
    if (found->is_boolean())
        return found->get<bool>();
    if (found->is_number())
        return found->get<double>() != 0.0;
    if (found->is_string())
        return found->get<std::string>() == "true" || found->get<std::string>() == "1";
    return false;
}

// Strings are returned without the quotes that dump() would add; the number 42 becomes "42", and
// null becomes an empty text that callers treat as absent.
std::string TextOf(const nlohmann::json& value)
{
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_null())
        return {};
    return value.dump();
}

// The offline password check of a user row, kept in the key-value store under the row id and
// protected with the user's own key.
std::string VerifierKey(const data::User& user) { return "PasswordVerifier" + std::to_string(user.Id); }

// The caller treats an empty result as no verifier being kept for this user.
std::string StoredVerifier(const data::User& user)
{
    return user.UnprotectText(engine::KeyValueStore::Instance().GetString(VerifierKey(user)));
}

} // namespace

// The shared cell holds the address of this object. Callbacks keep a weak reference to the cell
// and look through it before they touch the process.
UserLoginProcess::UserLoginProcess() : _alive(std::make_shared<UserLoginProcess*>(this)) {}

// The cell is nulled as well as released: a callback that has already locked it keeps it alive,
// and would otherwise read the address of a destroyed object.
UserLoginProcess::~UserLoginProcess()
{
    *_alive = nullptr;
    // Covers a process destroyed in the middle of an attempt, before Report could drop the
    // password.
    ForgetPlainPassword();
}

void UserLoginProcess::Report(Type type, std::optional<data::AuthenticateCallbackError> error)
{
    // Every type except StartAuth ends the attempt. The password goes before the handler runs, so
    // a handler that starts a new attempt on this process does not lose the newly typed one.
    if (type != Type::StartAuth)
        ForgetPlainPassword();
    // The handler gets a plain pointer to this process. It must not destroy the process on
    // Complete, since the callers go on to RememberUser afterwards.
    if (_actionCallback)
        _actionCallback(data::AuthenticateCallback(type, this, std::move(error)));
}

void UserLoginProcess::Fail(AuthErrorCode code, std::string message)
{
    Report(Type::Fail, data::AuthenticateCallbackError(code, std::move(message)));
}

void UserLoginProcess::ForgetPlainPassword()
{
    // clear() only resets the length, so the characters are overwritten first.
    std::fill(_plainPassword.begin(), _plainPassword.end(), '\0');
    _plainPassword.clear();
    _hasPlainPassword = false;
}

// Starts an attempt with a password, either typed or already hashed. The name and password are
// copied because the work continues after this call returns.
void UserLoginProcess::StartLoginProcess(std::string_view name, std::string_view password, bool isHashed,
                                         bool remember, AuthHandler handler)
{
    _actionCallback = std::move(handler);
    _authNickName = std::string(name);
    _rememberUser = remember;
    // A password that arrives hashed cannot be compared with the verifier, so such an attempt is
    // refused when offline and leaves the kept verifier unchanged when online.
    _hasPlainPassword = !isHashed;
    if (!isHashed)
        _plainPassword = std::string(password);
    // A value that is already hashed is passed on as it is; hashing it again would give the
    // service a different value.
    std::string hashed = isHashed ? std::string(password) : data::HashValueManager::CreateHashValue(password);
    TryToLogIn(data::HashValueManager::CreateHashValue(data::CurrentDevice::GetEsn() + _authNickName),
               std::move(hashed));
}

void UserLoginProcess::StartLoginProcessUsingSession(std::string_view name, bool remember, AuthHandler handler)
{
    _actionCallback = std::move(handler);
    _authNickName = std::string(name);
    _rememberUser = remember;
    // A password left from an unfinished attempt would otherwise be stored as the verifier of the
    // user who signs in here.
    ForgetPlainPassword();
    // The missing password tells the later steps that nothing was typed and that the stored
    // session has to serve.
    TryToLogIn(data::HashValueManager::CreateHashValue(data::CurrentDevice::GetEsn() + _authNickName), std::nullopt);
}

// Enters the chain at its last request, with a session the caller already has. It reports no
// StartAuth and skips the local lookup and the connection test. The user is always remembered on
// this path.
void UserLoginProcess::BuildUserOnline(std::string_view sessionToken, std::string_view name, AuthHandler handler)
{
    _actionCallback = std::move(handler);
    _rememberUser = true;
    _session = std::string(sessionToken);
    _authNickName = std::string(name);
    AskForUserInfo();
}

// Resumes an attempt halted by the policy step. The handler, nickname and remember choice are
// those of the start; the connection test is not repeated. The new password replaces the old one
// here too, so that the verifier made later matches it.
void UserLoginProcess::ContinueAuthProcess(std::string_view newPassword)
{
    _plainPassword = std::string(newPassword);
    _hasPlainPassword = true;
    SignInOnline(data::HashValueManager::CreateHashValue(data::CurrentDevice::GetEsn() + _authNickName),
                 data::HashValueManager::CreateHashValue(newPassword));
}

// The handler receives a cancellation as a Fail with UnknownError and an empty message.
void UserLoginProcess::CancelAuthProcess() { Fail(AuthErrorCode::UnknownError, ""); }

void UserLoginProcess::TryToLogIn(std::string hashedEsn, std::optional<std::string> hashedPassword)
{
    Report(Type::StartAuth);

    // The offline candidate: a local row of this nickname (any letter case) with a stored session,
    // or, for a typed password, with the password check of its last online sign-in (kept also
    // when that sign-in was not remembered).
    _foundOffline = false;
    // A process can be started again, so the previous attempt's candidate must not carry over.
    _offlineSession.clear();
    if (const auto loginData = data::DatabaseManager::GetUserLoginDataByNickName(_authNickName))
    {
        std::shared_ptr<data::User> user = data::DataEntry::GetInstance<data::User>(loginData->Id);
        const bool candidate = !loginData->SessionToken.empty() ||
                               (user != nullptr && _hasPlainPassword && !StoredVerifier(*user).empty());
        // Only a row with a stored session can get here without a user, as the verifier test needs
        // one. The attempt then ends before the connection is even tested.
        if (candidate && user == nullptr)
        {
            Fail(AuthErrorCode::UserNotInDBError, Localized("CreateAccount_UserNotFoundInDB"));
            return;
        }
        if (candidate)
        {
            // The spelling just entered replaces the one in the row.
            user->NickName = _authNickName;
            _user = std::move(user);
            // Stays empty for a candidate accepted by its verifier alone; SignInOffline then
            // insists on a password.
            _offlineSession = loginData->SessionToken;
            _foundOffline = true;
        }
    }

    std::weak_ptr<UserLoginProcess*> alive = _alive;
    // Both hashes are captured by value, because the answer arrives after this method's parameters
    // are gone.
    auto resume = [alive, hashedEsn, hashedPassword](bool online)
    {
        const auto self = alive.lock();
        if (self && *self != nullptr)
            (*self)->ContinueAfterInternetTest(online, hashedEsn, hashedPassword);
    };
    // The wait for the connection test blocks, so it is handed to the asynchronous runner. A test
    // that throws counts as being offline.
    data::DatabaseManager::RunQueryAsync<bool>([] { return app::NetworkUtilities::IsInternetAvailableAsync().get(); },
                                               resume, [resume](std::exception_ptr) { resume(false); });
}

void UserLoginProcess::ContinueAfterInternetTest(bool online, const std::string& hashedEsn,
                                                 const std::optional<std::string>& hashedPassword)
{
    app::AppLog::Log(std::string("Internet is available: ") + TrueFalse(online));
    app::AppLog::Log(std::string("Is Web Request Failed: ") + TrueFalse(LoginManager::IsWebRequestFailed()));
    if (online)
    {
        // The version check is asked again until it once succeeded.
        if (!app::SoftwareVersionUpdateController::GetAppVersionSuccess())
            app::AppInitializeManager::GetAppVersion();
        SignInOnline(hashedEsn, hashedPassword);
        return;
    }
    app::AppLog::Log(std::string("Is Web Request Failed: ") + TrueFalse(LoginManager::IsWebRequestFailed()));
    app::AppLog::Log("Message: " + LoginManager::FailedWebRequestMessage());
    // Only the presence of a password is passed on: the offline check compares the typed text with
    // the verifier and has no use for the hash.
    SignInOffline(hashedPassword.has_value());
}

void UserLoginProcess::SignInOnline(const std::string& hashedEsn, const std::optional<std::string>& hashedPassword)
{
    app::AppLog::Log("Logging In (online)");
    // A stored session spares the password request, and the user's data is asked for directly. A
    // given password takes precedence over the stored session.
    if (!hashedPassword && _foundOffline && !_offlineSession.empty())
    {
        _session = _offlineSession;
        AskForUserInfo();
        return;
    }
    // With neither a password nor a stored session there is nothing to send.
    if (!hashedPassword)
    {
        Fail(AuthErrorCode::AuthError, Localized("CreateAccount_UsernameOrPasswordInvalid"));
        return;
    }
    std::weak_ptr<UserLoginProcess*> alive = _alive;
    data::WebService::CallWebService(data::ServerRequest::GetSessionGuid,
                                     {{"username", _authNickName},
                                      {"hashedpw", *hashedPassword},
                                      {"hashedEsn", hashedEsn},
                                      {"dev", data::WebService::DevKey()}},
                                     [alive](const data::WebServiceResponse& response)
                                     {
                                         const auto self = alive.lock();
                                         if (self && *self != nullptr)
                                             (*self)->HandleAuthResponse(response);
                                     });
}

void UserLoginProcess::SignInOffline(bool withPassword)
{
    app::AppLog::Log("Logging In (offline)");
    // Without a typed password the candidate must have a stored session. One found through its
    // verifier alone does not qualify.
    if (!_foundOffline || (!withPassword && _offlineSession.empty()))
    {
        Fail(AuthErrorCode::UserNotInDBError, Localized("CreateAccount_UserNotFoundInDB"));
        return;
    }
    // A typed password must match the verifier kept from the last online sign-in; the stored
    // session alone is enough only for the automatic login, where nothing is typed.
    if (withPassword &&
        (!_hasPlainPassword || !PasswordVerifier::Matches(_plainPassword, StoredVerifier(*_user))))
    {
        // Dropped so that User() does not return the candidate after a refused password.
        _user.reset();
        Fail(AuthErrorCode::AuthError, Localized("CreateAccount_UsernameOrPasswordInvalid"));
        return;
    }
    // May be empty when the last online sign-in was not remembered.
    _session = _offlineSession;
    // Set before the report, so that a handler asking IsSuccess() already sees true.
    _isSuccess = true;
    Report(Type::Complete);
    RememberUser();
}

// Sorts the answer to the password request into three outcomes: failure, the policy step, or a
// session with which the user's data is requested.
void UserLoginProcess::HandleAuthResponse(const data::WebServiceResponse& response)
{
    const nlohmann::json payload = response.Data();
    // Both fields must be present before either is considered; a reply with just one of them is
    // handled as an ordinary answer.
    const bool hasPolicyFields =
        payload.is_object() && payload.contains("force-change-password") && payload.contains("read-term-of-use");
    auto failAuth = [this, &response]
    {
        const std::string message = response.Message().value_or("");
        app::AppLog::LogError("Failed to login user online, message: " + message);
        Fail(AuthErrorCode::AuthError, message);
    };
    if (!response.Success())
    {
        // In a refused reply only the forced password change opens the policy step. A set
        // "read-term-of-use" alone still fails.
        if (hasPolicyFields && IsTrue(payload, "force-change-password"))
            GoToPolicyStep(false);
        else
            failAuth();
        return;
    }
    if (!payload.is_object() || payload.empty())
    {
        failAuth();
        app::AppLog::LogException(std::runtime_error("Error HandleAuthResponse data is null"));
        return;
    }
    // A missing or null value becomes an empty text and is caught by the next test.
    _session = payload.contains("session-guid") ? TextOf(payload["session-guid"]) : std::string();
    if (_session.empty())
    {
        app::AppLog::LogError("ERROR: Unknown error - Account was not created");
        Fail(AuthErrorCode::AuthError, Localized("CreateAccount_AccountNotCreated"));
        return;
    }
    // The session is already held at this point, but the user's data is not requested until the
    // policy step has been dealt with.
    if (hasPolicyFields && (IsTrue(payload, "force-change-password") || IsTrue(payload, "read-term-of-use")))
    {
        GoToPolicyStep(true);
        return;
    }
    app::AppLog::Log("Auth was success.");
    AskForUserInfo();
}

// The argument is false after a refused reply and true after an accepted one that brought a
// session. Nothing is reported here, so the typed password is still held.
void UserLoginProcess::GoToPolicyStep(bool changingPasswordWithEsn)
{
    // The process stays current and the attempt open until the policy screen continues or cancels.
    LoginManager::SaveInProgressLoginProcess(this);
    // Set before the event, so that its listeners can read the process and this flag.
    LoginManager::SetIsUserChangingPasswordWithESN(changingPasswordWithEsn);
    LoginManager::OnPolicyStepRequested.Invoke();
}

// _session must be set first, whether it came from the service, the local row or the caller of
// BuildUserOnline.
void UserLoginProcess::AskForUserInfo()
{
    std::weak_ptr<UserLoginProcess*> alive = _alive;
    data::WebService::CallWebService(data::ServerRequest::GetUserInfo,
                                     {{"session", _session}, {"dev", data::WebService::DevKey()}},
                                     [alive](const data::WebServiceResponse& response)
                                     {
                                         const auto self = alive.lock();
                                         if (self && *self != nullptr)
                                             (*self)->ResponseGetUserInfo(response);
                                     });
}

// Turns the service's answer into the signed-in user, merging it with the local row, then stores
// the user and completes the attempt.
void UserLoginProcess::ResponseGetUserInfo(const data::WebServiceResponse& response)
{
    if (!response.Success())
    {
        const std::string message = "ERROR: " + response.Message().value_or("");
        app::AppLog::LogError(message);
        // No answer of the service at all (a network or HTTP failure, nothing readable) while
        // signing in with the stored session: the user goes on offline from the database, as
        // without internet, and stays remembered. A refusal by the service still fails.
        if (!response.Status().has_value() && _foundOffline && !_offlineSession.empty() &&
            _session == _offlineSession)
        {
            // The session comparison keeps out a password sign-in that was given a different
            // session; that one ends in Fail. No password is checked here, hence the false.
            app::AppLog::Log("The account service did not answer; signing in from the stored session");
            SignInOffline(false);
            return;
        }
        Fail(AuthErrorCode::GetUserInfoError, message);
        return;
    }
    std::shared_ptr<data::User> user;
    std::string accountId;
    try
    {
        // A mutable copy, because the settings text is replaced in place below. Anything but an
        // object becomes an empty one, so the lookups simply find nothing.
        nlohmann::json payload = response.Data();
        if (!payload.is_object())
            payload = nlohmann::json::object();
        std::int32_t customerId = 0;
        if (const auto found = payload.find("customerid"); found != payload.end())
        {
            // The id may be a number or text: 42 and "42" both give 42. Text that does not begin
            // with a number makes stol throw, and the whole answer is then rejected below.
            const std::string text = TextOf(*found);
            if (!text.empty())
                customerId = static_cast<std::int32_t>(std::stol(text));
        }
        if (const auto keys = payload.find("partner-keys"); keys != payload.end() && keys->is_object())
            if (const auto id = keys->find("morvane-id"); id != keys->end())
                accountId = TextOf(*id);
        if (const auto settings = payload.find("morvane_app_settings");
            settings != payload.end() && settings->is_string() && !settings->get<std::string>().empty())
            *settings = data::User::UnescapeSettingsText(settings->get<std::string>());

        // The local row is sought by account id, then by nickname, then by customer id, and the
        // first match wins. A customer id of 0 means none was sent and is not looked up.
        std::optional<data::UserLoginData> row;
        if (!accountId.empty())
            row = data::DatabaseManager::GetUserLoginDataByMorvaneId(accountId);
        if (!row)
            row = data::DatabaseManager::GetUserLoginDataByNickName(_authNickName);
        if (!row && customerId > 0)
            row = data::DatabaseManager::GetUserLoginDataByCustomerId(customerId);
        // An id of 0 stands for a user with no local row yet.
        const std::int32_t id = row ? row->Id : 0;
        const std::string storedDexterity = row ? data::DatabaseManager::GetUserDexterity(row->Id) : std::string();

        user = data::User::DeserializeUserFromData(payload, id);
        if (user != nullptr)
        {
            // The migration needs the customer id before the user's own is cleared.
            data::DatabaseManager::CheckMigration_1_8_7_IsDone(customerId, accountId);
            user->MorvaneId = accountId;
            user->CustomerId = 0;
            if (user->Status == 0)
                user->SetUserStatus(static_cast<std::int32_t>(data::User::UserStatus::Guest));
            // The locally stored value wins over the service's, and right-handed is the default
            // when both are empty. IsLefty is derived afterwards, so it follows the final choice.
            if (!storedDexterity.empty())
                user->Dexterity = storedDexterity;
            if (user->Dexterity.empty())
                user->Dexterity = std::string(data::User::SPlayerIsRighty);
            user->Settings().IsLefty = user->Dexterity == data::User::SPlayerIsLefty;
            if (const auto token = payload.find("token"); token != payload.end())
                _token = TextOf(*token);
        }
    }
    catch (const std::exception& error)
    {
        app::AppLog::LogError(std::string("Error during parsing User from server: ") + error.what());
        // The exception may come after the user was built, for example from the migration. The
        // reset keeps a half-prepared user from being accepted.
        user.reset();
    }
    if (user == nullptr)
    {
        app::AppLog::LogError("Error during parsing User from server.");
        Fail(AuthErrorCode::GetUserInfoError, "Error during parsing User from server.");
        return;
    }
    _user = user;
    // The nickname from the service replaces the one entered.
    _authNickName = user->NickName;
    _isSuccess = true;
    // A failed write is only logged; the sign-in still completes.
    if (!data::DatabaseManager::InsertOrUpdate(*user))
        app::AppLog::LogError("User " + user->NickName + " could not be written to the database");
    // Has to come before the Complete report, which wipes the typed password.
    KeepPasswordVerifier();
    Report(Type::Complete);
    RememberUser();
    GetUserESNs();
}

void UserLoginProcess::KeepPasswordVerifier()
{
    // After a sign-in by session or by hashed password there is no typed text, and a verifier kept
    // earlier stays as it is.
    if (!_hasPlainPassword || _user == nullptr)
        return;
    try
    {
        auto& store = engine::KeyValueStore::Instance();
        // The key carries the row id, so a user with id 7 is kept under "PasswordVerifier7".
        store.SetString(VerifierKey(*_user), _user->ProtectText(PasswordVerifier::Create(_plainPassword)));
        (void)store.Save();
    }
    catch (const std::exception& error)
    {
        // Failing to keep the verifier does not undo the online sign-in.
        app::AppLog::LogError(std::string("The offline password check could not be kept: ") + error.what());
    }
}

void UserLoginProcess::RememberUser()
{
    if (_user == nullptr)
        return;
    if (_rememberUser)
    {
        _user->SetSessionToken(_session);
        LoginManager::EnableAutoLogin(_user->NickName, _user->NickName);
    }
    else
    {
        // The verifier is left in place, so the user can still sign in offline by typing the
        // password, though not by session.
        _user->SetSessionToken("");
        LoginManager::DisableAutoLoginForUser(_user->NickName);
    }
    if (!data::DatabaseManager::InsertOrUpdate(*_user))
        app::AppLog::LogError("User " + _user->NickName + " could not be written to the database");
}

void MasterLoginProcess::RememberUser()
{
    const std::shared_ptr<data::User> user = User();
    if (user == nullptr)
        return;
    if (_rememberUser)
    {
        user->SetSessionToken(Session());
        // The master passes an empty first argument where a sub user passes the nickname, and
        // switches automatic login off below without naming a user.
        LoginManager::EnableAutoLogin("", user->NickName);
    }
    else
    {
        user->SetSessionToken("");
        LoginManager::DisableAutoLogin();
    }
    // Written at once, so that the remembered session survives a quit before the serial numbers
    // arrive.
    if (!data::DatabaseManager::InsertOrUpdate(*user))
        app::AppLog::LogError("User " + user->NickName + " could not be written to the database");
}

void MasterLoginProcess::GetUserESNs()
{
    // The reply handler holds the user weakly and does not use the process, so either may be gone
    // when the answer arrives.
    std::weak_ptr<data::User> weakUser = User();
    data::WebService::CallWebService(
        data::ServerRequest::GetCustomerEsns, {{"dev", data::WebService::DevKey()}, {"session", Session()}},
        [weakUser](const data::WebServiceResponse& response)
        {
            // The sign-in is already complete: a failure here is logged and changes nothing else.
            if (!response.Success())
            {
                app::AppLog::LogError("ERROR: " + response.Message().value_or(""));
                return;
            }
            std::vector<std::string> esns;
            const nlohmann::json payload = response.Data();
            // Expects an array of rows under "data" and then "DATA". With another shape the list
            // stays empty and is still passed on below.
            if (payload.is_object() && payload.contains("data") && payload["data"].is_object() &&
                payload["data"].contains("DATA") && payload["data"]["DATA"].is_array())
                for (const nlohmann::json& row : payload["data"]["DATA"])
                    if (row.is_array() && row.size() > 1)
                    {
                        // The ESN is the second column; rows with fewer columns were skipped
                        // above.
                        std::string esn = TextOf(row[1]);
                        // Quotes around the text are stripped: for "AB12" with its quotes, first
                        // is 1 and last is 4, so four characters are taken from position 1. A text
                        // of nothing but quotes adds an empty entry.
                        const auto first = esn.find_first_not_of('"');
                        const auto last = esn.find_last_not_of('"');
                        esns.push_back(first == std::string::npos ? std::string()
                                                                  : esn.substr(first, last - first + 1));
                    }
            LoginManager::SetCustomerEsns(esns);
            if (data::ApplicationDataManager* manager = simulation::Controllers::ApplicationDataManager())
                manager->SetPreviousUsedESNList(esns);
            if (device::IMorvaneSW* service = device::RudurezuDovoridOredoru::Instance())
                for (const std::string& esn : esns)
                    service->AddEsnToCache(esn);
            // The lists above are updated even if the user has gone; only this step needs the
            // user.
            if (const auto user = weakUser.lock())
                LoginManager::UpdateUser(user.get());
        });
}

} // namespace accounts
