#pragma once

#include "app/screens/UIScreen.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <string>

namespace data
{
class User;
}

namespace engine
{
class Button;
class InputField;
class SceneObject;
class Text;
} // namespace engine

namespace accounts
{

class EditUserDialogView;

/// Renames the active user from the user list's edit dialog: the new name must follow the
/// profile-name rule and differ from the present one, and the account's password confirms it.
class EditProfileNameView : public app::UIScreen
{
  public:
    static constexpr const char* NotAllowedOfflineText = "MAccounts_NotAllowedOffline";

    engine::Ref<engine::Button> _saveChangesButton;
    engine::Ref<engine::InputField> _currentNameField;
    engine::Ref<engine::InputField> _newNameField;
    engine::Ref<engine::InputField> _passwordField;
    engine::Ref<engine::Text> _errorText;
    engine::Ref<engine::SceneObject> _waitPanel;

    void Init(data::User* user, EditUserDialogView* dialog);
    void Show() override;
    void Hide() override;
    void ResetView();
    void ProfileInputFieldsChanged(const std::string& text);
    void SaveChanges();
    void LoginManager_OnUpdateNickName();
    void LoginManager_OnErrorUpdateNickName(const std::string& text);

    /// Builds the editor, hidden, under `parent` (a screen of the navigator there).
    static EditProfileNameView& Build(engine::SceneObject& parent);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    [[nodiscard]] bool CanSave(const std::string& name, const std::string& password) const;
    void ShowWait(bool show);

    data::User* _user = nullptr;
    engine::Ref<EditUserDialogView> _userDialogView;
    engine::SubscriptionId _renameDone = 0;
    engine::SubscriptionId _renameRefused = 0;
};

} // namespace accounts
