#pragma once

#include "app/screens/UIScreen.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

#include <vector>

namespace data
{
class User;
}

namespace engine
{
class Button;
class SceneObject;
class Text;
class Toggle;
} // namespace engine

namespace accounts
{

class EnterPasswordView;
class ProfileItemView;
class UserListView;

/// Switches the active user among the master account and its sub users with one tap; a sub user
/// that may not switch without a password gets the password prompt.
class ProfileSelectionView : public app::UIScreen
{
  public:
    static constexpr std::size_t ProfileMaxItems = 8;
    static constexpr const char* ShowProfileSelectionScreen = "ShowProfileSelectionScreen";
    static constexpr float WaitTime = 0.2f;

    engine::Ref<ProfileItemView> _profileItemTemplate;
    engine::Ref<EnterPasswordView> _enterPasswordView;
    engine::Ref<engine::Toggle> _showThisScreenToggle;
    engine::Ref<engine::SceneObject> _background;
    engine::Ref<engine::SceneObject> _blurEffect;
    engine::Ref<engine::SceneObject> _blockPanel;
    engine::Ref<engine::Button> _addUserButton;
    engine::Ref<UserListView> _userListView;
    engine::Ref<engine::Text> _notLoggedInErrorText;

    /// Whether the screen is shown after a login (stored as 1 or 0; missing reads as 1).
    [[nodiscard]] static bool IsSelected();
    static void SetIsSelected(bool selected);

    void Show() override;
    void Hide() override;
    void UpdateView();
    void ClearPreviousView();
    void AddUserProfile(data::User* user);
    void OnProfileClick(ProfileItemView* item);
    void OnAddUserClick();
    void OnShowThisScreenPressed(bool on);
    engine::Routine WaitAndClose();

    [[nodiscard]] const std::vector<engine::Ref<ProfileItemView>>& Profiles() const { return _currentProfiles; }

    /// Builds the screen, hidden, under `parent` (a screen of the navigator there).
    static ProfileSelectionView& Build(engine::SceneObject& parent, UserListView* userList,
                                       EnterPasswordView* enterPassword);

  protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void Relayout();

    std::vector<engine::Ref<ProfileItemView>> _currentProfiles;
    engine::SubscriptionId _loggedOut = 0;
};

} // namespace accounts
