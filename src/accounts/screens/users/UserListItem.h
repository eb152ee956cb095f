#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <string>

namespace data
{
class User;
}

namespace engine
{
class Button;
class SceneObject;
class Text;
} // namespace engine

namespace accounts
{

class ProfileImageView;
class UserListView;

/// One row of the user list: profile picture, upper-case nickname, master and active markers, and
/// the edit button that opens the edit dialog under the row.
class UserListItem : public engine::Component
{
  public:
    engine::Ref<engine::Button> _editButton;
    engine::Ref<ProfileImageView> _profileImage;
    engine::Ref<engine::Text> _userNameText;
    engine::Ref<engine::SceneObject> _masterAccount;
    engine::Ref<engine::SceneObject> _activeUser;
    engine::Ref<engine::SceneObject> _beginEditObject;
    engine::Ref<engine::SceneObject> _endEditObject;

    void Init(data::User* user, UserListView* list);
    void BeginEdit(bool editing);
    void SetAsActive(bool active);
    void UpdateColor();
    void OnCurrentUserChanged();
    void OnEditClick();
    [[nodiscard]] data::User* User() const { return _user; }

    /// The row's object name for a nickname ('/' would split a script's path).
    [[nodiscard]] static std::string RowName(const std::string& nickName);
    /// A row, inactive, under `parent`.
    static UserListItem& Build(engine::SceneObject& parent, const std::string& name);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void ShowNickName();

    data::User* _user = nullptr;
    engine::Ref<UserListView> _friendListView;
    engine::SubscriptionId _currentUserChanged = 0;
    engine::SubscriptionId _nickNameUpdated = 0;
    engine::SubscriptionId _colorChanged = 0;
    engine::SubscriptionId _beginEdit = 0;
};

} // namespace accounts
