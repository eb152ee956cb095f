#pragma once

#include "data/web/AccountApi.h"
#include "engine/core/Event.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace data
{
class Friend;
class User;
struct AuthenticateCallbackError;
} // namespace data

namespace accounts
{

/// The master account's friends (sub users): the list the screens show, its reconciliation with
/// the account service at the master's login, and adding and removing friends. Each friend is a
/// stored `User` linked to the master by a stored `Friend` row; a removed friend keeps its row
/// with the deleted flag set, and adding it again clears the flag on the same row.
///
/// Everything runs on the main thread.
class FriendManager
{
  public:
    using FinishCallback = std::function<void()>;
    using ErrorCallback = std::function<void(const std::string&)>;
    using UsersCallback = std::function<void(std::vector<std::shared_ptr<data::User>>)>;

    FriendManager() = delete;

    /// The master's friends in display order; the sub user active last comes first when the list
    /// is built from the database.
    [[nodiscard]] static std::vector<std::shared_ptr<data::User>>& FriendList();

    /// Raised with the friend added.
    static engine::Event<data::User*>& OnAddFriend();
    /// Raised with the reason an add failed.
    static engine::Event<std::string>& OnErrorAddFriend();
    /// Raised when a user's colour changed (main thread).
    static engine::Event<>& OnUserChangedColor();
    /// Raises `OnUserChangedColor` when it has listeners.
    static void UserChangedColor();

    /// Empties the friend list and the online list (logout).
    static void ResetFriendManager();
    /// Rebuilds the list from the database and, online, reconciles it with the service's friends.
    /// `onFinishSynchronization` (when given) is called exactly once at the end, whatever happened.
    static void StartFriendSynchronization(FinishCallback onFinishSynchronization);
    /// Removes a friend on the service and then here; `onFinish` after success, `onError` with a
    /// text on failure (nothing changes locally then).
    static void DeleteFriend(const std::shared_ptr<data::User>& user, FinishCallback onFinish, ErrorCallback onError);

    /// Makes an existing account a friend by signing it in quietly; the outcome arrives as
    /// `OnAddFriend` or `OnErrorAddFriend`.
    static void AddFriend(std::string_view username, std::string_view password, bool rememberUser);
    /// Creates a new account (the registration fields) and makes it a friend; outcome as for
    /// `AddFriend`.
    static void CreateFriendAccount(const data::AccountApi::Parameters& parameters);

    /// The quiet login of a user to be added as friend completed: link it to the master, tell the
    /// service, then list it and raise `OnAddFriend` (or `OnErrorAddFriend` when the service refused).
    static void LoginManager_OnQuietUserReady(const std::shared_ptr<data::User>& user);
    /// The quiet login or account creation of a user to be added failed: raises `OnErrorAddFriend`
    /// with the error's message, or with its code's name when the message is empty.
    static void LoginManager_OnQuietUserNotReady(const data::AuthenticateCallbackError& error);

    /// The account service's friends of the master, as stored users (loaded or new).
    static void GetFriendsOnline(UsersCallback onFinish, ErrorCallback onError);
    /// Links the friend to the master on the service.
    static void AddFriendOnline(const data::User& user, FinishCallback onFinish, ErrorCallback onError);
    /// Unlinks the friend from the master on the service.
    static void RemoveFriendOnline(const data::User& user, FinishCallback onFinish, ErrorCallback onError);

  private:
    static void AttachLoginHandlers();
    static void DetachLoginHandlers();
    static void BuildFriendListOffline();
    static void CompareFriendsLists();
    static void CheckFreeIds();
    static void SetFriendDeleted(const std::shared_ptr<data::User>& user);
    static std::shared_ptr<data::Friend> FriendRowOf(const data::User& user);
};

} // namespace accounts
