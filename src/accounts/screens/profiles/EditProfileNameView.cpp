/*
 * Lets a user replace a profile name after typing the account password. Init has to supply the
 * user before Show, since the current name and the check for a changed name come from _user. Each
 * edit recomputes the save button and the error text; SaveChanges repeats the check, opens the
 * wait panel and sends the request, and one of two LoginManager events then closes the editor or
 * shows the refusal. Those events are listened to from Awake until OnDestroy, not per request.
 */
#include "accounts/screens/profiles/EditProfileNameView.h"

#include "accounts/LoginManager.h"
#include "accounts/screens/profiles/ProfileNameRule.h"
#include "accounts/screens/users/AccountFormWidgets.h"
#include "accounts/screens/users/EditUserDialogView.h"
#include "accounts/screens/users/ScreenUsers.h"
#include "app/localization/LocalizationManager.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "data/User.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace accounts
{

namespace
{

namespace ui = app::ShellWidgets;
namespace form = AccountFormWidgets;

[[nodiscard]] bool IsBlank(const std::string& text) { return ProfileNameRule::Trim(text).empty(); }

} // namespace

EditProfileNameView& EditProfileNameView::Build(engine::SceneObject& parent)
{
    engine::Image& scrim = ui::Panel("EditProfileNameView", parent, {0.0f, 0.0f, 0.0f, 0.55f});
    ui::Stretch(scrim.Owner());
    // Built switched off, so the component wakes once its references are set.
    scrim.Owner().SetActive(false);
    auto* view = scrim.Owner().AddComponent<EditProfileNameView>();
    engine::Image& card = form::Card(scrim.Owner(), "Card", {620.0f, 470.0f});
    form::Title(card.Owner(), "MAccounts_ChangeProfileName");
    engine::Button& close = ui::FlatButton("CloseButton", card.Owner(), "X", {48.0f, 48.0f}, false);
    ui::Place(close.Owner(), {1.0f, 1.0f}, {-20.0f, -18.0f}, {48.0f, 48.0f});
    view->AddBackButton(&close.Owner());

    engine::InputField& current =
        form::Field(card.Owner(), "CurrentNameInput", "MAccounts_CurrentName", {32.0f, -80.0f}, {556.0f, 52.0f});
    current.readOnly = true;
    current.SetInteractable(false);
    view->_currentNameField = &current;
    view->_newNameField =
        &form::Field(card.Owner(), "NewNameInput", "MAccounts_NewProfileName", {32.0f, -148.0f}, {556.0f, 52.0f});
    view->_passwordField =
        &form::Field(card.Owner(), "PasswordInput", "MAccounts_Password", {32.0f, -216.0f}, {556.0f, 52.0f}, true);
    view->_errorText = &form::ErrorText(card.Owner(), {32.0f, -276.0f}, 556.0f);
    engine::Button& save =
        ui::LocalizedButton("SaveButton", card.Owner(), "MAccounts_SaveChanges", {260.0f, 52.0f}, true);
    ui::Place(save.Owner(), {0.5f, 0.0f}, {0.0f, 28.0f}, {260.0f, 52.0f});
    view->_saveChangesButton = &save;
    view->_waitPanel = &form::WaitPanel(card.Owner());
    scrim.Owner().SetActive(false);
    return *view;
}

void EditProfileNameView::Awake()
{
    if (engine::Button* save = _saveChangesButton.Get())
        form::Wire(*save, this, &EditProfileNameView::SaveChanges);
    // Both fields share one handler because save depends on both; it reads them afresh and ignores
    // the text passed in.
    for (const auto& field : {_newNameField, _passwordField})
        if (engine::InputField* live = field.Get())
            live->onValueChanged.AddListener(
                [ref = engine::Ref<EditProfileNameView>(this)](const std::string& text)
                {
                    if (EditProfileNameView* view = ref.Get())
                        view->ProfileInputFieldsChanged(text);
                });
    _renameDone = LoginManager::OnUpdateNickName.Subscribe(
        [ref = engine::Ref<EditProfileNameView>(this)]
        {
            if (EditProfileNameView* live = ref.Get())
                live->LoginManager_OnUpdateNickName();
        });
    _renameRefused = LoginManager::OnErrorUpdateNickName.Subscribe(
        [ref = engine::Ref<EditProfileNameView>(this)](const std::string& text)
        {
            if (EditProfileNameView* live = ref.Get())
                live->LoginManager_OnErrorUpdateNickName(text);
        });
}

void EditProfileNameView::OnDestroy()
{
    LoginManager::OnUpdateNickName.Unsubscribe(_renameDone);
    LoginManager::OnErrorUpdateNickName.Unsubscribe(_renameRefused);
}

// The user is kept as a plain pointer and is not owned, so it must outlive its use here. The
// dialog is held by a Ref and may disappear; Hide checks for that.
void EditProfileNameView::Init(data::User* user, EditUserDialogView* dialog)
{
    _user = user;
    _userDialogView = dialog;
}

void EditProfileNameView::Show()
{
    app::UIScreen::Show();
    Owner().SetActive(true);
    if (engine::Text* error = _errorText.Get())
        error->text.clear();
    ResetView();
    if (engine::InputField* field = _newNameField.Get())
        form::Focus(*field);
}

void EditProfileNameView::Hide()
{
    // Allows the user dialog to hide again; this class only ever sets the flag to true.
    if (EditUserDialogView* dialog = _userDialogView.Get())
        dialog->canHideScreen = true;
    // Hiding may come while a request is running; without this the panel would still be switched
    // on at the next Show.
    ShowWait(false);
    app::UIScreen::Hide();
    Owner().SetActive(false);
}

void EditProfileNameView::ResetView()
{
    if (engine::Text* error = _errorText.Get())
        error->text.clear();
    // Cleared without notifying, because the change handler would otherwise judge the empty name
    // and could put a rule message into the error text just emptied.
    for (const auto& field : {_newNameField, _passwordField})
        if (engine::InputField* live = field.Get())
            live->SetTextWithoutNotify("");
    if (engine::InputField* current = _currentNameField.Get())
        current->SetTextWithoutNotify(_user != nullptr ? _user->NickName : std::string());
    // The silent clearing above does not recompute the button, so it is switched off by hand until
    // the next edit.
    if (engine::Button* save = _saveChangesButton.Get())
        save->SetInteractable(false);
}

void EditProfileNameView::ProfileInputFieldsChanged(const std::string&)
{
    const engine::InputField* nameField = _newNameField.Get();
    const engine::InputField* passwordField = _passwordField.Get();
    if (nameField == nullptr || passwordField == nullptr)
        return;
    const std::string& name = nameField->GetText();
    if (engine::Button* save = _saveChangesButton.Get())
        save->SetInteractable(CanSave(name, passwordField->GetText()));
    if (engine::Text* error = _errorText.Get())
    {
        // The key depends on the name alone: a blank password or an unchanged name disables save
        // without a message of its own. An empty key clears the text, including a refusal left
        // from the last attempt.
        const std::string_view key = ProfileNameRule::ErrorKey(name);
        error->text = key.empty() ? std::string() : app::LocalizationManager::GetLocalizedString(key);
    }
}

// The comparison and the length use the trimmed name, the expression the text as typed. If the
// present name is "Anna", typing " Anna " trims to the same four characters and is refused. A
// missing user counts as different here; SaveChanges turns that case away itself.
bool EditProfileNameView::CanSave(const std::string& name, const std::string& password) const
{
    const std::string_view trimmed = ProfileNameRule::Trim(name);
    const bool differs = _user == nullptr || trimmed != _user->NickName;
    return ProfileNameRule::MatchesExpression(name) && !IsBlank(password) && differs &&
           trimmed.size() >= ProfileNameRule::MinimalCharactersCount;
}

void EditProfileNameView::SaveChanges()
{
    engine::Text* error = _errorText.Get();
    // Checked before the input, so being offline is reported even when save would be refused for
    // another reason, and the wait panel stays closed.
    if (!LoginManager::IsInternetAvailable())
    {
        if (error != nullptr)
            error->text = app::LocalizationManager::GetLocalizedString(NotAllowedOfflineText);
        return;
    }
    const engine::InputField* nameField = _newNameField.Get();
    const engine::InputField* passwordField = _passwordField.Get();
    // Only a name the rule allows ever leaves, whatever pressed save.
    if (_user == nullptr || nameField == nullptr || passwordField == nullptr ||
        !CanSave(nameField->GetText(), passwordField->GetText()))
        return;
    // The panel opens before the request, because the event handlers close it; opened afterwards,
    // it would stay up if the answer came during the call.
    ShowWait(true);
    if (error != nullptr)
        error->text.clear();
    const std::string newName = nameField->GetText();
    LoginManager::UpdateNickName(ScreenUsers::SharedUser(_user), newName, passwordField->GetText());
}

void EditProfileNameView::LoginManager_OnUpdateNickName()
{
    if (engine::Text* error = _errorText.Get())
        error->text.clear();
    ShowWait(false);
    // Switched off directly: the navigator still holds the editor as its current screen, and the
    // next back action completes the close.
    Owner().SetActive(false);
}

void EditProfileNameView::LoginManager_OnErrorUpdateNickName(const std::string& text)
{
    // A refusal keeps the typed name and password, so the user can correct one and save again.
    if (engine::Text* error = _errorText.Get())
        error->text = text;
    if (engine::InputField* field = _newNameField.Get())
        form::Focus(*field);
    ShowWait(false);
}

void EditProfileNameView::ShowWait(const bool show)
{
    if (engine::SceneObject* wait = _waitPanel.Get())
        wait->SetActive(show);
}

} // namespace accounts
