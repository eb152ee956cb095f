#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/Selectable.h"

#include <functional>
#include <string>
#include <string_view>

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

/// Asks for a profile name after an account was entered by its e-mail address (at a login or when
/// a sub user is added), and renames the user through the login manager.
///
/// The dialog listens to the login manager's rename events only while its own rename is under
/// way, so a later rename elsewhere never ends it again; and it keeps the password typed at the
/// login only until the rename is sent.
class CreateProfileNameView : public engine::Component
{
  public:
    engine::Ref<engine::Button> _saveButton;
    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::Button> _cancelButton;
    engine::Ref<engine::InputField> _profileNameField;
    engine::Ref<engine::Text> _errorText;
    engine::Ref<engine::Text> _errorTip;
    engine::Ref<engine::SceneObject> _waitPanel;
    engine::Color _errorTipColor = engine::Color::FromBytes(240, 110, 90);

    /// Opens the dialog for `user`; ends at once (running `onEndCreate`) when the name or the
    /// password is missing or the name is no e-mail address.
    void ShowForUser(data::User* user, std::string_view userName, std::string_view password,
                     std::function<void()> onEndCreate);
    void OnChangedInputField(const std::string& text);
    void OnSaveButtonClick();
    void EndEditProfileName();
    void LoginManager_OnUpdateNickName();
    void LoginManager_OnErrorUpdateNickName(const std::string& text);

    [[nodiscard]] bool HasKeptPassword() const { return !_password.empty(); }
    [[nodiscard]] bool IsListening() const { return _renameDone != 0; }

    /// Builds the dialog, hidden, over the whole of `parent`.
    static CreateProfileNameView& Build(engine::SceneObject& parent);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void Subscribe();
    void Unsubscribe();
    void ForgetPassword();
    void ShowWait(bool show);

    data::User* _user = nullptr;
    std::string _password;
    std::function<void()> _onEndCreate;
    engine::ColorBlock _normalColors;
    engine::ColorBlock _errorInputColors;
    engine::Color _normalErrorTipColor;
    engine::SubscriptionId _renameDone = 0;
    engine::SubscriptionId _renameRefused = 0;
};

} // namespace accounts
