#include "accounts/FriendManager.h"

#include "accounts/LoginManager.h"
#include "app/log/AppLog.h"
#include "app/network/NetworkUtilities.h"
#include "app/threading/ThreadingUtilities.h"
#include "data/DatabaseManager.h"
#include "data/Friend.h"
#include "data/User.h"
#include "data/mapper/TableAccess.h"
#include "data/web/AuthenticateCallback.h"
#include "data/web/ServerRequest.h"
#include "data/web/WebService.h"
#include "data/web/WebServiceResponse.h"
#include "engine/core/Engine.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <future>

namespace accounts
{
namespace
{

using data::DataEntry;
using data::Friend;
using data::ServerRequest;
using data::TableAccess;
using data::User;
using data::WebService;
using UserList = std::vector<std::shared_ptr<User>>;

UserList& OnlineFriendList()
{
    static UserList list;
    return list;
}

bool Contains(const UserList& list, const std::shared_ptr<User>& user)
{
    return std::find(list.begin(), list.end(), user) != list.end();
}

std::string MasterToken()
{
    const User* master = LoginManager::MasterUser();
    return master ? LoginManager::GetUserToken(master->NickName) : std::string();
}

// The handlers of the quiet login that adds a friend, while one is attached.
struct LoginHandlers
{
    engine::SubscriptionId ready = 0;
    engine::SubscriptionId notReady = 0;
};

LoginHandlers& Handlers()
{
    static LoginHandlers handlers;
    return handlers;
}

std::string ErrorText(const data::WebServiceResponse& response)
{
    return "ERROR: " + response.Message().value_or(std::string());
}

void Store(DataEntry& entry)
{
    if (!TableAccess::InsertOrUpdate(entry).Ok)
        app::AppLog::LogError("FriendManager: a row could not be stored");
}

} // namespace

UserList& FriendManager::FriendList()
{
    static UserList list;
    return list;
}

engine::Event<User*>& FriendManager::OnAddFriend()
{
    static engine::Event<User*> event;
    return event;
}

engine::Event<std::string>& FriendManager::OnErrorAddFriend()
{
    static engine::Event<std::string> event;
    return event;
}

engine::Event<>& FriendManager::OnUserChangedColor()
{
    static engine::Event<> event;
    return event;
}

void FriendManager::UserChangedColor()
{
    if (!OnUserChangedColor().Empty())
        OnUserChangedColor().Invoke();
}

void FriendManager::ResetFriendManager()
{
    FriendList().clear();
    OnlineFriendList().clear();
}

void FriendManager::BuildFriendListOffline()
{
    const User* master = LoginManager::MasterUser();
    if (master == nullptr)
        return;
    const std::string lastActive = LoginManager::GetLastActiveUser();
    UserList& list = FriendList();
    for (const std::shared_ptr<Friend>& row : data::DatabaseManager::GetFriendList(master->Id))
    {
        if (!row || row->IsDeleted || !row->User)
            continue;
        if (!lastActive.empty() && row->User->NickName == lastActive)
            list.insert(list.begin(), row->User);
        else
            list.push_back(row->User);
    }
}

void FriendManager::StartFriendSynchronization(FinishCallback onFinishSynchronization)
{
    auto finish = std::make_shared<FinishCallback>(std::move(onFinishSynchronization));
    const auto done = [finish]
    {
        if (*finish)
            (*finish)();
    };
    try
    {
        BuildFriendListOffline();
    }
    catch (const std::exception& exception)
    {
        app::AppLog::LogException(exception);
    }

    // The internet check waits on a worker; the rest resumes on the main thread.
    const auto resume = [done](bool online)
    {
        if (!online)
        {
            done();
            return;
        }
        GetFriendsOnline(
            [done](UserList users)
            {
                try
                {
                    UserList& online = OnlineFriendList();
                    online.insert(online.end(), users.begin(), users.end());
                    CompareFriendsLists();
                    CheckFreeIds();
                }
                catch (const std::exception& exception)
                {
                    app::AppLog::LogException(exception);
                }
                done();
            },
            [done](const std::string& message)
            {
                app::AppLog::LogError(message);
                done();
            });
    };
    app::ThreadingUtilities::Run(
        [resume]
        {
            bool online = false;
            try
            {
                online = app::NetworkUtilities::IsInternetAvailableAsync().get();
            }
            catch (...)
            {
                online = false;
            }
            std::function<void()> work = [resume, online] { resume(online); };
            if (!engine::Engine::Post(work))
                work();
        },
        nullptr,
        [done](std::exception_ptr)
        {
            std::function<void()> work = done;
            if (!engine::Engine::Post(work))
                work();
        });
}

void FriendManager::GetFriendsOnline(UsersCallback onFinish, ErrorCallback onError)
{
    const std::string token = MasterToken();
    if (token.empty())
    {
        if (onError)
            onError("no session token available");
        return;
    }
    WebService::CallWebService(
        ServerRequest::GetUserFriends, {{"session", token}, {"dev", WebService::DevKey()}},
        [onFinish, onError](const data::WebServiceResponse& response)
        {
            if (!response.Success())
            {
                if (onError)
                    onError(ErrorText(response));
                return;
            }
            UserList result;
            try
            {
                const nlohmann::json answer = response.Data();
                const auto friends = answer.is_object() ? answer.find("friends") : answer.end();
                if (answer.is_object() && friends != answer.end() && friends->is_array())
                {
                    // New users take ids by the identity map's free-id rule: never one a user that
                    // lives only in memory holds.
                    std::int32_t counter = DataEntry::GetAvailableId<User>();
                    for (const nlohmann::json& element : *friends)
                    {
                        if (!element.is_object())
                            continue;
                        const auto keys = element.find("partner-keys");
                        if (keys == element.end() || !keys->is_object())
                            continue;
                        const auto idMember = keys->find("morvane-id");
                        if (idMember == keys->end() || !idMember->is_string() || idMember->get<std::string>().empty())
                            continue;
                        const std::string morvaneId = idMember->get<std::string>();
                        std::int32_t id = 0;
                        if (const auto login = data::DatabaseManager::GetUserLoginDataByMorvaneId(morvaneId))
                            id = login->Id;
                        else
                        {
                            id = TableAccess::FirstFreeId<User>(counter);
                            counter = id + 1;
                        }
                        std::shared_ptr<User> user = DataEntry::GetInstance<User>(id);
                        user->MorvaneId = morvaneId;
                        const auto text = [&](const char* name) -> std::optional<std::string>
                        {
                            const auto member = element.find(name);
                            if (member == element.end() || !member->is_string())
                                return std::nullopt;
                            return member->get<std::string>();
                        };
                        if (auto value = text("email"))
                            user->SetEmail(*value);
                        if (auto value = text("username"))
                            user->SetUserName(*value);
                        if (auto value = text("firstName"))
                            user->SetFirstName(*value);
                        if (auto value = text("lastName"))
                            user->SetLastName(*value);
                        if (auto value = text("nickname"))
                            user->NickName = *value;
                        result.push_back(user);
                    }
                }
            }
            catch (const std::exception& exception)
            {
                // A user row that cannot be read fails the fetch rather than half-listing it.
                if (onError)
                    onError(std::string("ERROR: ") + exception.what());
                return;
            }
            if (onFinish)
                onFinish(std::move(result));
        });
}

void FriendManager::CompareFriendsLists()
{
    const std::shared_ptr<User> master =
        LoginManager::MasterUser() ? std::static_pointer_cast<User>(LoginManager::MasterUser()->shared_from_this())
                                   : nullptr;
    if (!master)
        return;
    UserList& list = FriendList();
    const UserList& online = OnlineFriendList();
    for (const std::shared_ptr<User>& user : online)
    {
        if (Contains(list, user))
            continue;
        std::shared_ptr<Friend> row = data::DatabaseManager::GetFriend(master->Id, user->Id);
        if (!row)
            row = DataEntry::Create<Friend>(DataEntry::GetAvailableId<Friend>());
        row->MasterUser = master;
        row->User = user;
        row->IsDeleted = false;
        Store(*user);
        Store(*row);
        list.push_back(user);
    }
    for (std::size_t i = list.size(); i-- > 0;)
    {
        if (Contains(online, list[i]))
            continue;
        const std::shared_ptr<User> gone = list[i];
        SetFriendDeleted(gone);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void FriendManager::CheckFreeIds()
{
    User* master = LoginManager::MasterUser();
    if (master == nullptr)
        return;
    std::vector<std::string> used;
    for (const std::shared_ptr<User>& user : FriendList())
        used.push_back(user->MorvaneId);
    used.push_back(master->MorvaneId);
    master->Settings().CheckFreeColors(used);
}

std::shared_ptr<Friend> FriendManager::FriendRowOf(const User& user)
{
    const User* master = LoginManager::MasterUser();
    return master ? data::DatabaseManager::GetFriend(master->Id, user.Id) : nullptr;
}

void FriendManager::SetFriendDeleted(const std::shared_ptr<User>& user)
{
    User* master = LoginManager::MasterUser();
    if (master == nullptr || !user)
        return;
    master->Settings().ClearUserColor(user->MorvaneId);
    // A listed friend without a link row gets one, marked deleted, so the removal settles.
    std::shared_ptr<Friend> row = FriendRowOf(*user);
    if (!row)
    {
        row = DataEntry::Create<Friend>(DataEntry::GetAvailableId<Friend>());
        row->MasterUser = std::static_pointer_cast<User>(master->shared_from_this());
        row->User = user;
    }
    row->IsDeleted = true;
    Store(*row);
}

void FriendManager::DeleteFriend(const std::shared_ptr<User>& user, FinishCallback onFinish, ErrorCallback onError)
{
    if (!user)
    {
        if (onError)
            onError("ERROR: no user");
        return;
    }
    RemoveFriendOnline(
        *user,
        [user, onFinish]
        {
            SetFriendDeleted(user);
            UserList& list = FriendList();
            list.erase(std::remove(list.begin(), list.end(), user), list.end());
            if (onFinish)
                onFinish();
        },
        std::move(onError));
}

void FriendManager::DetachLoginHandlers()
{
    LoginHandlers& handlers = Handlers();
    if (handlers.ready != 0)
        (void)LoginManager::OnQuietUserReady.Unsubscribe(handlers.ready);
    if (handlers.notReady != 0)
        (void)LoginManager::OnQuietUserNotReady.Unsubscribe(handlers.notReady);
    handlers = {};
}

void FriendManager::AttachLoginHandlers()
{
    // Each handler is attached once, however often an add is started.
    DetachLoginHandlers();
    LoginHandlers& handlers = Handlers();
    handlers.ready = LoginManager::OnQuietUserReady.Subscribe(
        [](User* user)
        {
            if (user == nullptr)
                return;
            DetachLoginHandlers();
            LoginManager_OnQuietUserReady(std::static_pointer_cast<User>(user->shared_from_this()));
        });
    handlers.notReady = LoginManager::OnQuietUserNotReady.Subscribe(
        [](const data::AuthenticateCallbackError& error) { LoginManager_OnQuietUserNotReady(error); });
}

void FriendManager::AddFriend(std::string_view username, std::string_view password, bool rememberUser)
{
    // Without a master the sign-in would make this user the master, not a friend.
    if (LoginManager::MasterUser() == nullptr)
    {
        OnErrorAddFriend().Invoke("No master account is logged in.");
        return;
    }
    AttachLoginHandlers();
    LoginManager::AuthenticateUser(username, password, rememberUser);
}

void FriendManager::CreateFriendAccount(const data::AccountApi::Parameters& parameters)
{
    if (LoginManager::MasterUser() == nullptr)
    {
        OnErrorAddFriend().Invoke("No master account is logged in.");
        return;
    }
    AttachLoginHandlers();
    LoginManager::CreateAccount(parameters);
}

void FriendManager::LoginManager_OnQuietUserReady(const std::shared_ptr<User>& user)
{
    User* masterUser = LoginManager::MasterUser();
    if (!user || masterUser == nullptr)
        return;
    const std::shared_ptr<User> master = std::static_pointer_cast<User>(masterUser->shared_from_this());
    std::shared_ptr<Friend> row = FriendRowOf(*user);
    if (!row)
    {
        row = DataEntry::Create<Friend>(DataEntry::GetAvailableId<Friend>());
        row->MasterUser = master;
    }
    row->IsDeleted = false;
    row->User = user;
    AddFriendOnline(
        *user,
        [row, user]
        {
            Store(*row);
            UserList& list = FriendList();
            if (!Contains(list, user))
                list.push_back(user);
            OnAddFriend().Invoke(user.get());
        },
        [](const std::string& message) { OnErrorAddFriend().Invoke(message); });
}

void FriendManager::LoginManager_OnQuietUserNotReady(const data::AuthenticateCallbackError& error)
{
    OnErrorAddFriend().Invoke(error.ErrorMessage.empty() ? std::string(data::AuthErrorCodeName(error.ErrorCode)) : error.ErrorMessage);
}

void FriendManager::AddFriendOnline(const User& user, FinishCallback onFinish, ErrorCallback onError)
{
    WebService::CallWebService(ServerRequest::AddFriend,
                               {{"friendsessionid", LoginManager::GetUserToken(user.NickName)},
                                {"session", MasterToken()},
                                {"dev", WebService::DevKey()}},
                               [onFinish, onError](const data::WebServiceResponse& response)
                               {
                                   if (response.Success())
                                   {
                                       if (onFinish)
                                           onFinish();
                                   }
                                   else if (onError)
                                       onError(ErrorText(response));
                               });
}

void FriendManager::RemoveFriendOnline(const User& user, FinishCallback onFinish, ErrorCallback onError)
{
    WebService::CallWebService(
        ServerRequest::RemoveFriend,
        {{"morvane-id", user.MorvaneId}, {"session", MasterToken()}, {"dev", WebService::DevKey()}},
        [onFinish, onError](const data::WebServiceResponse& response)
        {
            if (response.Success())
            {
                if (onFinish)
                    onFinish();
            }
            else if (onError)
                onError(ErrorText(response));
        });
}

} // namespace accounts
