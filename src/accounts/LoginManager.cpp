#include "accounts/LoginManager.h"

#include "accounts/IUserUpdateTarget.h"
#include "app/log/AppLog.h"
#include "app/network/NetworkInternetVerification.h"
#include "app/settings/TemporarySettings.h"
#include "data/DatabaseManager.h"
#include "data/SynchronizationManager.h"
#include "data/User.h"

#include <atomic>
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

    void SendUpdate(const data::User& user, std::string_view /*sessionToken*/) override
    {
        app::AppLog::LogWarning("User " + user.NickName + " not sent: the account service is not reachable");
    }
};

struct LoginState
{
    std::shared_ptr<data::User> masterUser;
    std::shared_ptr<data::User> currentUser;
    std::map<std::string, std::string, std::less<>> tokens;
    IUserUpdateTarget* target = nullptr;
};

LoginState& State()
{
    static LoginState state;
    return state;
}

std::atomic<bool> g_isUserLoggedIn{false};
std::atomic<bool> g_isInternetAvailable{false};

IUserUpdateTarget& Target()
{
    static DefaultUserUpdateTarget defaultTarget;
    IUserUpdateTarget* target = State().target;
    return target != nullptr ? *target : defaultTarget;
}

} // namespace

bool LoginManager::IsUserLoggedIn() { return g_isUserLoggedIn.load(); }

data::User* LoginManager::CurrentUserData() { return State().currentUser.get(); }

data::User* LoginManager::MasterUser() { return State().masterUser.get(); }

bool LoginManager::IsInternetAvailable() { return g_isInternetAvailable.load(); }

void LoginManager::CheckInternetConnection()
{
    const auto state = app::NetworkInternetVerification::instance().VerifyInternetAvailability();
    g_isInternetAvailable.store(state == app::NetworkInternetVerification::NET_STATES::VERIFIED_ONLINE);
}

std::string LoginManager::GetUserToken(std::string_view nickName)
{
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
    data::SynchronizationManager::Reset();
    State().masterUser.reset();
    State().currentUser.reset();
    State().tokens.clear();
}

void LoginManager::SetUserUpdateTarget(IUserUpdateTarget* target) { State().target = target; }

namespace
{
std::atomic<bool> gLoggingIn = false;
}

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
    return user != nullptr ? std::optional<std::string>(user->NickName) : std::nullopt;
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

} // namespace accounts
