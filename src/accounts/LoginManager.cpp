#include "accounts/LoginManager.h"

#include "accounts/FriendManager.h"
#include "accounts/IUserUpdateTarget.h"
#include "accounts/LoginProcess.h"
#include "app/core/SoftwareVersion.h"
#include "app/localization/LocalizationManager.h"
#include "app/log/AppLog.h"
#include "app/log/CrashReportWrapper.h"
#include "app/network/NetworkInternetVerification.h"
#include "app/settings/TemporarySettings.h"
#include "app/threading/Scheduler.h"
#include "data/ApplicationDataManager.h"
#include "data/DatabaseManager.h"
#include "data/SynchronizationManager.h"
#include "data/User.h"
#include "data/web/HashValueManager.h"
#include "data/web/ServerRequest.h"
#include "data/web/WebService.h"
#include "data/web/WebServiceResponse.h"
#include "engine/format/Format.h"
#include "engine/storage/KeyValueStore.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <map>
#include <mutex>

namespace accounts
{

namespace
{

// The database for rows; the account service is reached once the web API client exists.
class DefaultUserUpdateTarget final : public IUserUpdateTarget
{
  public:
    void InsertOrUpdate(const data::User& user) override
    {
        if (!data::DatabaseManager::InsertOrUpdate(user))
            app::AppLog::LogError("User " + user.NickName + " could not be written to the database");
    }

    void SendUpdate(const data::User& user, std::string_view sessionToken) override
    {
        // The row as it is now; later changes go with their own update.
        data::AccountApi::UpdateUser(std::make_shared<data::User>(user), "update", sessionToken);
    }
};

// Nicknames are keyed ignoring letter case, as the database looks them up.
struct NoCaseLess
{
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const
    {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                            [](unsigned char x, unsigned char y)
                                            { return std::tolower(x) < std::tolower(y); });
    }
};

bool SameNoCase(std::string_view a, std::string_view b) { return !NoCaseLess()(a, b) && !NoCaseLess()(b, a); }

struct LoginState
{
    std::shared_ptr<data::User> masterUser;
    std::shared_ptr<data::User> currentUser;
    std::map<std::string, std::string, NoCaseLess> tokens;
    IUserUpdateTarget* target = nullptr;

    // The completed processes of the master and its sub users, and the attempts under way.
    std::map<std::string, std::shared_ptr<ILoginProcess>, NoCaseLess> processes;
    std::map<std::string, bool, NoCaseLess> autoSwitch;
    std::vector<std::shared_ptr<ILoginProcess>> running;
    std::shared_ptr<ILoginProcess> currentProcess;
    ILoginProcess* parkedProcess = nullptr;
    std::string lastAuthUserName;
    bool changingPasswordWithEsn = false;
    bool autoLogInWasFailed = false;
    bool isWaitLastActiveUser = false;
    bool rememberedUserChecked = true;
    std::vector<std::string> customerEsns;
    LoginManager::FriendSynchronization friendSync;
    LoginManager::EquipmentSynchronization equipmentSync;
};

LoginState& State()
{
    static LoginState state;
    return state;
}

std::atomic<bool> g_isUserLoggedIn{false};
std::atomic<bool> gLoggingIn = false;
std::atomic<bool> g_isInternetAvailable{false};
std::atomic<bool> g_isUserSkippedLogIn{false};

IUserUpdateTarget& Target()
{
    static DefaultUserUpdateTarget defaultTarget;
    IUserUpdateTarget* target = State().target;
    return target != nullptr ? *target : defaultTarget;
}

// A new installation does not sign in automatically, even when the store still names a master:
// once the database is open, before any login of this process.
void ClearRememberedUserOnce()
{
    auto& state = State();
    if (state.rememberedUserChecked || !data::DatabaseManager::IsReady())
        return;
    state.rememberedUserChecked = true;
    if (!data::DatabaseManager::IsRememberedUserCleared())
    {
        engine::KeyValueStore::Instance().SetString(LoginManager::sES2_REMEMBER_ME, "");
        (void)engine::KeyValueStore::Instance().Save();
        data::DatabaseManager::SetRememberedClearedTrue();
    }
}

} // namespace

bool LoginManager::IsUserLoggedIn() { return g_isUserLoggedIn.load(); }

data::User* LoginManager::CurrentUserData() { return State().currentUser.get(); }

data::User* LoginManager::MasterUser() { return State().masterUser.get(); }

bool LoginManager::IsInternetAvailable() { return g_isInternetAvailable.load(); }

void LoginManager::CheckInternetConnection()
{
    const auto verified = app::NetworkInternetVerification::instance().VerifyInternetAvailability();
    const bool online = verified == app::NetworkInternetVerification::NET_STATES::VERIFIED_ONLINE;
    if (online != g_isInternetAvailable.load())
    {
        app::AppLog::Log(std::string("*** LoginManager: check internet connection - available = ") +
                         (online ? "True" : "False") + " ***");
        g_isInternetAvailable.store(online);
        if (!online && IsUserLoggedIn())
            app::AppLog::Log("*** LoginManager: switched to offline mode ***");
    }
    // The automatic login of the remembered master, online or offline from the database.
    ClearRememberedUserOnce();
    auto& state = State();
    // The stored users are needed first; the next check tries again.
    if (IsLoggingIn() || state.autoLogInWasFailed || IsUserLoggedIn() || !data::DatabaseManager::IsReady())
        return;
    const std::string remembered = engine::KeyValueStore::Instance().GetString(sES2_REMEMBER_ME);
    if (remembered.empty())
    {
        state.autoLogInWasFailed = true;
        return;
    }
    AuthenticateUserUsingSession(remembered, true);
}

std::string LoginManager::GetUserToken(std::string_view nickName)
{
    const auto& processes = State().processes;
    if (const auto found = processes.find(nickName); found != processes.end() && !found->second->Session().empty())
        return found->second->Session();
    const auto& tokens = State().tokens;
    const auto found = tokens.find(nickName);
    return found == tokens.end() ? std::string() : found->second;
}

app::TemporarySettings& LoginManager::TemporarySettings()
{
    static app::TemporarySettings settings;
    return settings;
}

void LoginManager::UpdateUser() { UpdateUser(CurrentUserData()); }

void LoginManager::UpdateUser(data::User* user)
{
    if (user == nullptr)
        return;
    Target().InsertOrUpdate(*user);
    if (!IsInternetAvailable())
        return;
    const std::string token = GetUserToken(user->NickName);
    if (!token.empty())
        Target().SendUpdate(*user, token);
}

void LoginManager::SetMasterUser(std::shared_ptr<data::User> user) { State().masterUser = std::move(user); }

void LoginManager::SetCurrentUser(std::shared_ptr<data::User> user)
{
    // Another current user: the synchronisation starts afresh with the new user and token.
    if (user != State().currentUser)
        data::SynchronizationManager::Reset();
    State().currentUser = std::move(user);
}

void LoginManager::SetUserLoggedIn(bool loggedIn) { g_isUserLoggedIn.store(loggedIn); }

void LoginManager::SetInternetAvailable(bool available) { g_isInternetAvailable.store(available); }

void LoginManager::SetUserToken(std::string_view nickName, std::string token)
{
    auto& tokens = State().tokens;
    if (token.empty())
    {
        if (const auto found = tokens.find(nickName); found != tokens.end())
            tokens.erase(found);
        return;
    }
    tokens.insert_or_assign(std::string(nickName), std::move(token));
}

void LoginManager::ClearLoginState()
{
    g_isUserLoggedIn.store(false);
    gLoggingIn.store(false);
    g_isUserSkippedLogIn.store(false);
    data::SynchronizationManager::Reset();
    auto& state = State();
    state.masterUser.reset();
    state.currentUser.reset();
    state.tokens.clear();
    state.processes.clear();
    state.autoSwitch.clear();
    state.running.clear();
    state.currentProcess.reset();
    state.parkedProcess = nullptr;
    state.lastAuthUserName.clear();
    state.changingPasswordWithEsn = false;
    state.autoLogInWasFailed = false;
    state.isWaitLastActiveUser = false;
    state.customerEsns.clear();
}

void LoginManager::SetUserUpdateTarget(IUserUpdateTarget* target) { State().target = target; }

bool LoginManager::IsLoggingIn() { return gLoggingIn.load(); }

void LoginManager::SetLoggingIn(bool loggingIn) { gLoggingIn.store(loggingIn); }

namespace
{
std::atomic<bool> gWebRequestFailed = false;
std::mutex gFailedMessageMutex;
std::string gFailedMessage; // guarded by gFailedMessageMutex
} // namespace

std::optional<std::string> LoginManager::Username()
{
    const data::User* user = CurrentUserData();
    if (user == nullptr)
        return std::nullopt;
    std::string name = user->UserName();
    return name.empty() ? user->NickName : name;
}

std::optional<std::string> LoginManager::TokenPennatel()
{
    const data::User* user = CurrentUserData();
    if (user == nullptr)
        return std::nullopt;
    const std::string token = GetUserToken(user->NickName);
    return token.empty() ? std::nullopt : std::optional<std::string>(token);
}

bool LoginManager::IsWebRequestFailed() { return gWebRequestFailed.load(); }

void LoginManager::SetIsWebRequestFailed(bool failed) { gWebRequestFailed.store(failed); }

std::string LoginManager::FailedWebRequestMessage()
{
    const std::lock_guard lock(gFailedMessageMutex);
    return gFailedMessage;
}

void LoginManager::SetFailedWebRequestMessage(std::string_view message)
{
    const std::lock_guard lock(gFailedMessageMutex);
    gFailedMessage = message;
}

// --- Login processes -------------------------------------------------------------------------

namespace
{

using Type = data::AuthenticateCallback::CallbackType;

engine::KeyValueStore& Store() { return engine::KeyValueStore::Instance(); }

void SetKey(std::string_view key, std::string_view value)
{
    Store().SetString(key, value);
    (void)Store().Save();
}

std::string Key(std::string_view prefix, std::string_view suffix) { return std::string(prefix) + std::string(suffix); }

bool IsMasterProcess(const ILoginProcess* process) { return process != nullptr && process->IsMaster(); }

// The local row id of a signed-in user: what a crash report may name instead of personal data.
int AccountIdOf(const data::User* user) { return user != nullptr ? user->Id : 0; }

// Moves the running attempt out of the list (it stays alive while the caller holds it).
std::shared_ptr<ILoginProcess> TakeRunning(const ILoginProcess* process)
{
    auto& running = State().running;
    const auto found = std::find_if(running.begin(), running.end(),
                                    [process](const auto& entry) { return entry.get() == process; });
    if (found == running.end())
        return nullptr;
    std::shared_ptr<ILoginProcess> kept = *found;
    running.erase(found);
    return kept;
}

std::shared_ptr<ILoginProcess> FindRunning(const ILoginProcess* process)
{
    for (const auto& entry : State().running)
        if (entry.get() == process)
            return entry;
    return nullptr;
}

void FireLogInSuccessEvent()
{
    // The shots practised from now on go into a new stored session of the signed-in user; it
    // exists before anyone hears of the login, so a game opened by the event finds it.
    data::ApplicationDataManager::StartSession();
    LoginManager::OnUserLogInComplete.Invoke();
    if (const data::User* user = LoginManager::CurrentUserData())
        app::LocalizationManager::SetLanguage(user->Settings().Localization, false);
}

void FireLogInFailedEvent(data::AuthErrorCode code, const std::string& message)
{
    LoginManager::OnUserLogInFail.Invoke(code, message);
    if (code != data::AuthErrorCode::ResetPasswordError)
        LoginManager::DisableAutoLogin();
}

void CheckWaitLastActiveUser()
{
    auto& state = State();
    if (!state.isWaitLastActiveUser)
        return;
    state.isWaitLastActiveUser = false;
    FireLogInSuccessEvent();
}

// After the friend synchronisation: remembered friends sign in quietly with their sessions.
void QuietLoginMasterFriends()
{
    std::vector<std::string> names;
    if (State().masterUser != nullptr)
        for (const auto& friendUser : FriendManager::FriendList())
            if (friendUser != nullptr && !friendUser->NickName.empty() &&
                LoginManager::IsUserRemembered(friendUser->NickName))
                names.push_back(friendUser->NickName);
    if (names.empty())
    {
        FireLogInSuccessEvent();
        return;
    }
    State().isWaitLastActiveUser = true;
    for (const std::string& name : names)
        LoginManager::AuthenticateUserUsingSession(name, true);
}

void StartEquipmentSync()
{
    if (State().equipmentSync.start)
        State().equipmentSync.start();
}

void OnPennatelAuthCallback(const data::AuthenticateCallback& report)
{
    ILoginProcess* process = report.UserLoginProcess;
    auto& state = State();
    switch (report.AuthType)
    {
    case Type::Fail:
    {
        const data::AuthenticateCallbackError error =
            report.AuthenticateCallbackError.value_or(data::AuthenticateCallbackError(data::AuthErrorCode::UnknownError, ""));
        if (IsMasterProcess(process) || (process == nullptr && state.masterUser == nullptr))
            FireLogInFailedEvent(error.ErrorCode, error.ErrorMessage);
        else
        {
            LoginManager::OnQuietUserNotReady.Invoke(error);
            CheckWaitLastActiveUser();
        }
        return;
    }
    case Type::StartAuth:
        if (IsMasterProcess(process))
            LoginManager::OnStartAuthProcess.Invoke(process->AuthNickName());
        return;
    case Type::Complete:
        if (state.masterUser == nullptr && !IsMasterProcess(process))
            return;
        if (IsMasterProcess(process))
        {
            if (state.friendSync)
                state.friendSync([] { QuietLoginMasterFriends(); });
            else
                QuietLoginMasterFriends();
            StartEquipmentSync();
            app::AppLog::Log("User login MasterAccount : ");
            app::CrashReportWrapper::AddLoginBreadcrumb(true, AccountIdOf(process->User().get()));
        }
        else
        {
            const std::string nickName = process->AuthNickName();
            if (nickName == LoginManager::GetLastActiveUser())
                (void)LoginManager::ActivateUser(nickName, false);
            LoginManager::OnQuietUserReady.Invoke(process->User().get());
            CheckWaitLastActiveUser();
            app::AppLog::Log("User login SubAccount : ");
            app::CrashReportWrapper::AddLoginBreadcrumb(false, AccountIdOf(process->User().get()));
        }
        return;
    }
}

// The master signs in first; every later sign-in is a sub user's.
bool NeedsMasterProcess() { return State().processes.empty() && State().masterUser == nullptr; }

void StartProcess(std::string_view name, std::optional<std::string_view> password, bool remember)
{
    ClearRememberedUserOnce();
    auto& state = State();
    std::shared_ptr<UserLoginProcess> process;
    if (NeedsMasterProcess())
        process = std::make_shared<MasterLoginProcess>();
    else
        process = std::make_shared<UserLoginProcess>();
    state.running.push_back(process);
    gLoggingIn.store(true);
    // The flag is cleared on every path, also when the start itself throws.
    try
    {
        if (password)
            process->StartLoginProcess(name, *password, false, remember, &LoginManager::OnAuthCallback);
        else
            process->StartLoginProcessUsingSession(name, remember, &LoginManager::OnAuthCallback);
    }
    catch (const std::exception& error)
    {
        app::AppLog::LogError(std::string("The login could not be started: ") + error.what());
        LoginManager::OnAuthCallback(data::AuthenticateCallback(
            Type::Fail, process.get(), data::AuthenticateCallbackError(data::AuthErrorCode::UnknownError, error.what())));
    }
}

} // namespace

void LoginManager::OnAuthCallback(const data::AuthenticateCallback& report)
{
    auto& state = State();
    ILoginProcess* process = report.UserLoginProcess;
    std::shared_ptr<ILoginProcess> kept;
    if (report.AuthType == Type::Fail)
    {
        gLoggingIn.store(false);
        const auto& error = report.AuthenticateCallbackError;
        app::AppLog::LogError("Pennatel API Error: " +
                              std::to_string(error ? static_cast<int>(error->ErrorCode) : 0) + " " +
                              (error ? error->ErrorMessage : std::string()));
        if (state.parkedProcess == process)
            state.parkedProcess = nullptr;
        kept = TakeRunning(process);
        if (kept != nullptr && state.currentProcess == kept)
            state.currentProcess.reset();
    }
    else if (report.AuthType == Type::Complete)
    {
        gLoggingIn.store(false);
        if (state.parkedProcess == process)
            state.parkedProcess = nullptr;
        kept = TakeRunning(process);
        if (kept != nullptr && IsMasterProcess(process))
        {
            g_isUserLoggedIn.store(true);
            state.masterUser = process->User();
            state.currentProcess = kept;
            SetCurrentUser(process->User());
        }
        // A nickname already recorded keeps its first process.
        if (kept != nullptr && state.masterUser != nullptr && !state.processes.contains(process->AuthNickName()))
            state.processes.emplace(process->AuthNickName(), kept);
    }
    OnPennatelAuthCallback(report);
}

void LoginManager::Initialize()
{
    auto& state = State();
    state.autoLogInWasFailed = false;
    state.isWaitLastActiveUser = false;
    SetIsWebRequestFailed(false);
    SetFailedWebRequestMessage("");
    state.rememberedUserChecked = false;
    const int index = app::Scheduler::AddDelegate([] { CheckInternetConnection(); }, InternetCheckInterval);
    app::Scheduler::SetSchedulerIndexToImmediate(index);
    (void)TemporarySettings();
}

void LoginManager::AuthenticateUser(std::string_view name, std::string_view password, bool remember)
{
    auto& state = State();
    state.lastAuthUserName = std::string(name);
    const auto found = state.processes.find(name);
    if (found != state.processes.end() && found->second->IsSuccess())
    {
        OnQuietUserNotReady.Invoke(
            data::AuthenticateCallbackError(data::AuthErrorCode::GetUserInfoError, std::string(name) + " already authenticated"));
        return;
    }
    app::AppLog::Log(std::string("User login process started. Contains key: ") +
                     (found != state.processes.end() ? "True" : "False"));
    if (found != state.processes.end())
        return;
    StartProcess(name, password, remember);
}

void LoginManager::AuthenticateSubUser(std::string_view nickName, std::string_view password)
{
    AuthenticateUser(nickName, password, false);
}

void LoginManager::AuthenticateUserUsingSession(std::string_view nickName, bool remember, bool /*offline*/)
{
    StartProcess(nickName, std::nullopt, remember);
}

bool LoginManager::ActivateUser(std::string_view nickName, bool checkAutoSwitch)
{
    auto& state = State();
    state.lastAuthUserName = std::string(nickName);
    const bool allowed = state.autoSwitch.try_emplace(std::string(nickName), false).first->second;
    const bool isMaster = state.masterUser != nullptr && SameNoCase(nickName, state.masterUser->NickName);
    if (checkAutoSwitch && !allowed && !isMaster)
    {
        if (state.processes.erase(std::string(nickName)) > 0)
            app::AppLog::Log("User " + std::string(nickName) + " was deleted");
        state.autoSwitch.erase(std::string(nickName));
        return false;
    }
    const auto found = state.processes.find(nickName);
    if (found == state.processes.end() || !found->second->IsSuccess())
        return false;
    state.currentProcess = found->second;
    SetCurrentUser(found->second->User());
    const std::string masterName = state.masterUser != nullptr ? state.masterUser->NickName : std::string();
    SetKey(Key(_lastActiveUserPref, masterName), found->second->AuthNickName());
    OnCurrentUserChanged.Invoke();
    if (state.equipmentSync.reset)
        state.equipmentSync.reset();
    StartEquipmentSync();
    return true;
}

void LoginManager::RememberUserForAutoSwitch(std::string_view nickName, bool allowed)
{
    State().autoSwitch.insert_or_assign(std::string(nickName), allowed);
}

bool LoginManager::IsUserRememberedForAutoSwitch(std::string_view nickName)
{
    const auto& autoSwitch = State().autoSwitch;
    const auto found = autoSwitch.find(nickName);
    return found != autoSwitch.end() && found->second;
}

void LoginManager::LogOut()
{
    auto& state = State();
    g_isUserLoggedIn.store(false);
    state.currentProcess.reset();
    state.parkedProcess = nullptr;
    if (state.masterUser != nullptr)
    {
        // Every signed-out user loses its stored session, not only the master.
        std::vector<std::shared_ptr<data::User>> users{state.masterUser};
        for (const auto& [name, process] : state.processes)
            if (process->User() != nullptr && process->User() != state.masterUser)
                users.push_back(process->User());
        for (const auto& user : users)
        {
            user->SetSessionToken("");
            if (!data::DatabaseManager::InsertOrUpdate(*user))
                app::AppLog::LogError("User " + user->NickName + " could not be written to the database");
        }
        state.masterUser.reset();
        state.processes.clear();
    }
    state.tokens.clear();
    state.isWaitLastActiveUser = false;
    // Nobody is current: the shot synchronisation starts afresh and sends nothing without a user.
    SetCurrentUser(nullptr);
    if (state.equipmentSync.reset)
        state.equipmentSync.reset();
    FriendManager::ResetFriendManager();
    DisableAutoLogin();
    OnUserLoggedOut.Invoke();
}

bool LoginManager::RememberUser() { return !Store().GetString(sES2_REMEMBER_ME).empty(); }

bool LoginManager::IsUserRemembered(std::string_view nickName)
{
    return !Store().GetString(Key(sES2_REMEMBER_ME, nickName)).empty();
}

void LoginManager::EnableAutoLogin(std::string_view keySuffix, std::string_view nickName)
{
    SetKey(Key(sES2_REMEMBER_ME, keySuffix), nickName);
}

void LoginManager::DisableAutoLogin() { SetKey(sES2_REMEMBER_ME, ""); }

void LoginManager::DisableAutoLoginForUser(std::string_view nickName) { SetKey(Key(sES2_REMEMBER_ME, nickName), ""); }

std::string LoginManager::GetLastActiveUser()
{
    const data::User* master = MasterUser();
    return Store().GetString(Key(_lastActiveUserPref, master != nullptr ? master->NickName : std::string()));
}

void LoginManager::SaveInProgressLoginProcess(ILoginProcess* process)
{
    auto& state = State();
    state.parkedProcess = process;
    if (std::shared_ptr<ILoginProcess> running = FindRunning(process))
        state.currentProcess = running;
}

void LoginManager::ContinueAuthUserAfterAgreeingToNewPolicy(std::string_view password)
{
    if (ILoginProcess* process = State().parkedProcess)
        process->ContinueAuthProcess(password);
}

void LoginManager::CancelAuthProcess()
{
    if (ILoginProcess* process = State().parkedProcess)
        process->CancelAuthProcess();
}

ILoginProcess* LoginManager::InProgressLoginProcess() { return State().parkedProcess; }

bool LoginManager::IsUserChangingPasswordWithESN() { return State().changingPasswordWithEsn; }

void LoginManager::SetIsUserChangingPasswordWithESN(bool value) { State().changingPasswordWithEsn = value; }

std::string LoginManager::LastAuthUserName() { return State().lastAuthUserName; }

bool LoginManager::IsUserSkippedLogIn() { return g_isUserSkippedLogIn.load(); }

void LoginManager::SetIsUserSkippedLogIn(bool skipped) { g_isUserSkippedLogIn.store(skipped); }

std::optional<std::string> LoginManager::TokenVerandel()
{
    const auto& process = State().currentProcess;
    if (process == nullptr || process->Token().empty())
        return std::nullopt;
    return process->Token();
}

std::vector<std::string> LoginManager::CustomerEsns() { return State().customerEsns; }

void LoginManager::SetCustomerEsns(std::vector<std::string> esns) { State().customerEsns = std::move(esns); }

void LoginManager::SetFriendSynchronization(FriendSynchronization start) { State().friendSync = std::move(start); }

void LoginManager::SetEquipmentSynchronization(EquipmentSynchronization sync)
{
    State().equipmentSync = std::move(sync);
}

// --- Account operations ----------------------------------------------------------------------

namespace
{

/// The refusal shown while offline, in the player's language.
std::string InternetNotAvailable()
{
    return app::LocalizationManager::GetLocalizedString("MAccounts_InternetNotAvailable");
}

/// The refusal shown for a user without a session, in the player's language.
std::string NotLoggedIn(const std::string& nickName)
{
    const std::string format = app::LocalizationManager::GetLocalizedString("MAccounts_NotLoggedIn");
    const engine::FormatArg args[] = {nickName};
    return engine::TryFormatWith(engine::FormatOptions{&app::LocalizationManager::CurrentCultureInfo()}, format, args)
        .value_or(nickName + " is not logged in. Try to log in first.");
}

bool IsBlank(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// The process of an old nickname is kept under the new one, which may switch without a password.
void UpdateUserNickName(std::string_view oldNickName, std::string_view newNickName)
{
    auto& state = State();
    if (const auto found = state.processes.find(oldNickName); found != state.processes.end())
    {
        std::shared_ptr<ILoginProcess> process = found->second;
        state.processes.erase(found);
        state.processes.insert_or_assign(std::string(newNickName), std::move(process));
        state.autoSwitch.erase(std::string(oldNickName));
        state.autoSwitch.insert_or_assign(std::string(newNickName), true);
    }
    if (const auto token = state.tokens.find(oldNickName); token != state.tokens.end())
    {
        std::string value = std::move(token->second);
        state.tokens.erase(token);
        state.tokens.insert_or_assign(std::string(newNickName), std::move(value));
    }
}

void OnUpdatedNickName(const std::shared_ptr<data::User>& user, const std::string& newNickName,
                       const std::string& oldNickName)
{
    auto& state = State();
    UpdateUserNickName(oldNickName, newNickName);
    const bool isMaster = user == state.masterUser;
    if (isMaster && LoginManager::RememberUser())
        LoginManager::EnableAutoLogin("", newNickName);
    else if (!isMaster && LoginManager::IsUserRemembered(oldNickName))
        LoginManager::EnableAutoLogin(newNickName, newNickName);
    user->NickName = newNickName;
    if (user == state.currentUser)
    {
        const std::string masterName = state.masterUser != nullptr ? state.masterUser->NickName : std::string();
        SetKey(Key(LoginManager::_lastActiveUserPref, masterName), newNickName);
    }
    LoginManager::UpdateUser(user.get());
    LoginManager::OnUpdateNickName.Invoke();
}

} // namespace

void LoginManager::DeleteUser(const data::User& user)
{
    auto& state = State();
    if (const auto found = state.processes.find(user.NickName); found != state.processes.end())
    {
        state.processes.erase(found);
        app::AppLog::Log("User " + user.NickName + " was deleted");
    }
    state.autoSwitch.erase(user.NickName);
    state.tokens.erase(user.NickName);
    DisableAutoLoginForUser(user.NickName);
}

void LoginManager::UpdateNickName(std::shared_ptr<data::User> user, std::string_view newNickName,
                                  std::string_view password)
{
    if (user == nullptr)
        return;
    const std::string session = GetUserToken(user->NickName);
    if (IsBlank(session))
    {
        OnErrorUpdateNickName.Invoke(NotLoggedIn(user->NickName));
        return;
    }
    if (!IsInternetAvailable())
    {
        OnErrorUpdateNickName.Invoke(InternetNotAvailable());
        return;
    }
    const std::string oldNickName = user->NickName;
    data::AccountApi::UpdateNickName(
        newNickName, session, data::HashValueManager::CreateHashValue(password),
        [user, newName = std::string(newNickName), oldNickName] { OnUpdatedNickName(user, newName, oldNickName); },
        [](const std::string& message) { OnErrorUpdateNickName.Invoke(message); });
}

void LoginManager::CreateAccount(const data::AccountApi::Parameters& parameters)
{
    // A failure reaches the listeners as a failed sign-in without a process: the master's
    // while nobody is signed in, a sub user's (which keeps the remembered master) otherwise.
    const auto fail = [](data::AuthErrorCode code, const std::string& message)
    {
        OnPennatelAuthCallback(
            data::AuthenticateCallback(Type::Fail, nullptr, data::AuthenticateCallbackError(code, message)));
    };
    if (!IsInternetAvailable())
    {
        fail(data::AuthErrorCode::UnknownError, InternetNotAvailable());
        return;
    }
    try
    {
        data::AccountApi::CreateAccount(
            parameters,
            [](const data::AccountApi::CreateAccountResponse& response)
            {
                auto& state = State();
                std::shared_ptr<UserLoginProcess> process;
                if (NeedsMasterProcess())
                    process = std::make_shared<MasterLoginProcess>();
                else
                    process = std::make_shared<UserLoginProcess>();
                state.running.push_back(process);
                process->BuildUserOnline(response.Token, response.Username, &LoginManager::OnAuthCallback);
            },
            [fail](const std::string& message) { fail(data::AuthErrorCode::AuthError, message); });
    }
    catch (const data::MissingParameterException& error)
    {
        app::AppLog::LogError(std::string("The account could not be created: ") + error.what());
        fail(data::AuthErrorCode::AuthError, error.what());
    }
}

namespace
{

// Asks whether a name is taken: the answer's data holds a bool under `answerField`.
void CheckUniqueness(data::ServerRequest request, const char* field, std::string_view value, const char* answerField,
                     std::function<void(bool)> onFinish, std::function<void(const std::string&)> onError)
{
    if (!LoginManager::IsInternetAvailable())
    {
        if (onError)
            onError("You don't have internet access");
        return;
    }
    data::WebService::CallWebService(
        request,
        {{field, std::string(value)},
         {"platform", std::string(data::AccountApi::PlatformName)},
         {"v", app::SoftwareVersion::ShortVersion()},
         {"dev", data::WebService::DevKey()}},
        [answerField, onFinish = std::move(onFinish), onError = std::move(onError)](const data::WebServiceResponse& response)
        {
            const nlohmann::json payload = response.Data();
            if (response.Success() && payload.is_object() && payload.contains(answerField) &&
                payload[answerField].is_boolean())
            {
                if (onFinish)
                    onFinish(!payload[answerField].get<bool>());
            }
            else if (onError)
                onError(response.Message().value_or(std::string()));
        });
}

} // namespace

void LoginManager::CheckEmailUniqueness(std::string_view email, std::function<void(bool)> onFinish,
                                        std::function<void(const std::string&)> onError)
{
    CheckUniqueness(data::ServerRequest::CheckEmailExists, "email", email, "exists", std::move(onFinish),
                    std::move(onError));
}

void LoginManager::CheckUserUniqueness(std::string_view userName, std::function<void(bool)> onFinish,
                                       std::function<void(const std::string&)> onError)
{
    CheckUniqueness(data::ServerRequest::CheckUserExists, "username", userName, "doesUserExist", std::move(onFinish),
                    std::move(onError));
}

void LoginManager::ResetPassword(std::string_view userName, std::function<void()> onFinish,
                                 ResetPasswordError onError)
{
    if (!IsInternetAvailable())
    {
        if (onError)
            onError(data::AuthErrorCode::UnknownError, InternetNotAvailable());
        return;
    }
    data::AccountApi::ResetPassword(userName, std::move(onFinish),
                                    [onError = std::move(onError)](const std::string& message)
                                    {
                                        app::AppLog::LogError("ResetPassword was failed. Reason: " + message);
                                        if (onError)
                                            onError(data::AuthErrorCode::ResetPasswordError, message);
                                    });
}

} // namespace accounts
