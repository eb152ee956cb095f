#pragma once

#include "app/screens/UIScreen.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

#include <utility>
#include <vector>

namespace data
{
class User;
}

namespace engine
{
class Button;
class RectTransform;
class ScrollRect;
class SceneObject;
} // namespace engine

namespace accounts
{

class AddUserDialogView;
class DeleteUserView;
class EditUserDialogView;
class UserListItem;

/// The master account and its sub users, one row each, with the dialogs to add a sub user, edit a
/// user (colour, name, delete, log out) and confirm a deletion. It keeps no data of its own: rows
/// are rebuilt from the login manager and the friend list on every show.
class UserListView : public app::UIScreen
{
  public:
    static constexpr std::size_t MaximumUsersInList = 8;
    static constexpr float kRowWidth = 560.0f;
    static constexpr float kRowHeight = 76.0f;
    static constexpr float kRowGap = 8.0f;

    engine::Ref<engine::Button> _addNewUserButton;
    engine::Ref<engine::SceneObject> _itemsParent;
    engine::Ref<EditUserDialogView> _editUserDialogView;
    engine::Ref<AddUserDialogView> _addUserDialogView;
    engine::Ref<DeleteUserView> _deleteUserView;
    engine::Ref<engine::ScrollRect> _scrollRect;

    /// The row whose edit dialog opens, or null when editing ends.
    engine::Event<UserListItem*> OnBeginEditUser;

    void Show() override;
    void Hide() override;
    void AddUser(app::UIScreen* caller);
    void OnAddNewUserButtonClick(app::UIScreen* caller);
    void OnEditUser(UserListItem* item);
    void DeleteUser(data::User* user, EditUserDialogView* dialog, UserListItem* item);
    void OnAnswerDeleteUser(data::User* user, EditUserDialogView* dialog, bool answer);
    void LogOutUser(data::User* user);
    void CreateUserItem(data::User* user);
    void UpdateView();
    void UpdateAddUserButtonState();
    void Reset();

    [[nodiscard]] std::size_t RowCount() const { return _userItems.size(); }
    [[nodiscard]] UserListItem* RowOf(const data::User* user) const;
    [[nodiscard]] bool CalledFromAddUser() const { return _calledFromAddUser; }

    /// Builds the list and its dialogs, hidden, under `parent` (a screen of the navigator there).
    static UserListView& Build(engine::SceneObject& parent);

  protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void FriendManager_OnAddFriend(data::User* user);
    void Relayout();
    engine::Routine ScrollToBottomAfter(float seconds);

    std::vector<std::pair<data::User*, engine::Ref<UserListItem>>> _userItems;
    engine::Ref<app::UIScreen> _caller;
    bool _calledFromAddUser = false;
    bool _resetting = false;
    engine::SubscriptionId _createRowOnAdd = 0;
    engine::SubscriptionId _backOnAdd = 0;
    engine::SubscriptionId _loggedOut = 0;
};

} // namespace accounts
