/*
 * Runs a rename dialog from ShowForUser until EndEditProfileName. Build makes the widgets and
 * hands them to the component, Awake wires them, and ShowForUser stores the user, the password and
 * the end action before it opens the dialog. Saving subscribes to two LoginManager events and
 * sends the rename; success ends the dialog, while a refusal leaves it open with the error shown.
 * Ending drops the subscriptions, the password and the user, hides the dialog and then runs the
 * end action once.
 */
#include "accounts/screens/profiles/CreateProfileNameView.h"

#include "accounts/LoginManager.h"
#include "accounts/screens/profiles/ProfileNameRule.h"
#include "accounts/screens/users/AccountFormWidgets.h"
#include "accounts/screens/users/ScreenUsers.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "data/User.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace accounts
{

namespace
{

namespace ui = app::ShellWidgets;
namespace form = AccountFormWidgets;

} // namespace

CreateProfileNameView& CreateProfileNameView::Build(engine::SceneObject& parent)
{
    engine::Image& scrim = ui::Panel("CreateProfileNameView", parent, {0.0f, 0.0f, 0.0f, 0.55f});
    ui::Stretch(scrim.Owner());
    // Built switched off, so the component wakes once its references are set.
    scrim.Owner().SetActive(false);
    auto* view = scrim.Owner().AddComponent<CreateProfileNameView>();
    engine::Image& card = form::Card(scrim.Owner(), "Card", {620.0f, 380.0f});
    form::Title(card.Owner(), "MAccounts_ChooseProfileName");
    engine::Button& close = ui::FlatButton("CloseButton", card.Owner(), "X", {48.0f, 48.0f}, false);
    ui::Place(close.Owner(), {1.0f, 1.0f}, {-20.0f, -18.0f}, {48.0f, 48.0f});
    view->_closeButton = &close;

    engine::Text& intro =
        ui::LocalizedLabel("Intro", card.Owner(), "MAccounts_ProfileNameIntro", 18, ui::TextSecondary());
    ui::Place(intro.Owner(), {0.0f, 1.0f}, {32.0f, -72.0f}, {556.0f, 30.0f});
    view->_profileNameField = &form::Field(card.Owner(), "ProfileNameInput", "MAccounts_ProfileNamePlaceholder",
                                           {32.0f, -112.0f}, {556.0f, 52.0f});
    engine::Text& tip =
        ui::LocalizedLabel("ErrorTip", card.Owner(), "MAccounts_ProfileNameTip", 16, ui::TextSecondary());
    ui::Place(tip.Owner(), {0.0f, 1.0f}, {32.0f, -170.0f}, {556.0f, 26.0f});
    view->_errorTip = &tip;
    view->_errorText = &form::ErrorText(card.Owner(), {32.0f, -200.0f}, 556.0f);

    engine::Button& cancel =
        ui::LocalizedButton("CancelButton", card.Owner(), "MAccounts_Later", {200.0f, 52.0f}, false);
    ui::Place(cancel.Owner(), {0.0f, 0.0f}, {32.0f, 28.0f}, {200.0f, 52.0f});
    view->_cancelButton = &cancel;
    engine::Button& save = ui::LocalizedButton("SaveButton", card.Owner(), "MAccounts_Save", {200.0f, 52.0f}, true);
    ui::Place(save.Owner(), {1.0f, 0.0f}, {-32.0f, 28.0f}, {200.0f, 52.0f});
    view->_saveButton = &save;
    view->_waitPanel = &form::WaitPanel(card.Owner());
    scrim.Owner().SetActive(false);
    return *view;
}

void CreateProfileNameView::Awake()
{
    if (engine::Button* save = _saveButton.Get())
        form::Wire(*save, this, &CreateProfileNameView::OnSaveButtonClick);
    // Close and cancel share one handler, which also runs after a successful rename, so the end
    // action gets no hint whether the name was changed.
    for (const auto& button : {_closeButton, _cancelButton})
        if (engine::Button* live = button.Get())
            form::Wire(*live, this, &CreateProfileNameView::EndEditProfileName);
    if (engine::InputField* field = _profileNameField.Get())
    {
        field->onValueChanged.AddListener(
            [ref = engine::Ref<CreateProfileNameView>(this)](const std::string& text)
            {
                if (CreateProfileNameView* live = ref.Get())
                    live->OnChangedInputField(text);
            });
        // The colours the field was built with are the normal state; the error set is derived from
        // them here, once, and swapped in after a refusal.
        _normalColors = field->colors;
        _errorInputColors = form::ErrorColors(_normalColors);
    }
    if (engine::Text* tip = _errorTip.Get())
        _normalErrorTipColor = tip->color;
    // Evaluates the text already in the field, which the listener has not seen. It has to follow
    // the saving of the tip colour, because a matching text writes _normalErrorTipColor back to
    // the tip.
    if (engine::InputField* field = _profileNameField.Get())
        OnChangedInputField(field->GetText());
}

void CreateProfileNameView::OnDestroy()
{
    Unsubscribe();
    ForgetPassword();
}

void CreateProfileNameView::ShowForUser(data::User* user, std::string_view userName, std::string_view password,
                                        std::function<void()> onEndCreate)
{
    // Stored before the check, because a rejected call also runs it. With the userName "anna",
    // which has no '@', EndEditProfileName calls the new action before this method returns and the
    // dialog is not opened.
    _onEndCreate = std::move(onEndCreate);
    if (user == nullptr || userName.empty() || password.empty() || userName.find('@') == std::string_view::npos)
    {
        EndEditProfileName();
        return;
    }
    if (engine::Text* error = _errorText.Get())
        error->text.clear();
    _user = user;
    // Wiping comes before the assignment, which could otherwise release the old buffer with the
    // previous password still in it.
    ForgetPassword();
    _password = std::string(password);
    engine::InputField* field = _profileNameField.Get();
    if (field != nullptr)
        field->SetText(user->NickName);
    if (engine::Button* save = _saveButton.Get())
        save->SetInteractable(user->NickName.size() > ProfileNameRule::MinimalCharactersCount - 1);
    // On the first showing this runs Awake, which reads the field's colours; _normalColors holds
    // nothing useful before that, so the colours are restored only afterwards.
    Owner().SetActive(true);
    if (field != nullptr)
    {
        field->colors = _normalColors;
        form::Focus(*field);
    }
}

void CreateProfileNameView::OnChangedInputField(const std::string& text)
{
    // The tip reports only a failed expression. A name that matches but is too short after
    // trimming keeps the normal tip colour while save is disabled.
    const bool matches = ProfileNameRule::MatchesExpression(text);
    if (engine::Text* tip = _errorTip.Get())
        tip->color = matches ? _normalErrorTipColor : _errorTipColor;
    if (engine::Button* save = _saveButton.Get())
        save->SetInteractable(matches && ProfileNameRule::Trim(text).size() >= ProfileNameRule::MinimalCharactersCount);
}

void CreateProfileNameView::OnSaveButtonClick()
{
    if (engine::Text* error = _errorText.Get())
        error->text.clear();
    engine::InputField* field = _profileNameField.Get();
    if (field != nullptr)
        field->colors = _normalColors;
    if (_user == nullptr || field == nullptr || field->GetText() == _user->NickName || _password.empty())
    {
        // Nothing to rename (or the password was spent on a refused attempt): the dialog ends as
        // after a rename, and the name can still be changed from the user list.
        EndEditProfileName();
        return;
    }
    // Only a name the rule allows ever leaves, whatever pressed save.
    if (!ProfileNameRule::IsValid(field->GetText()))
        return;
    std::shared_ptr<data::User> user = ScreenUsers::SharedUser(_user);
    if (user == nullptr)
    {
        // The user is no longer signed in here: there is nobody to rename.
        EndEditProfileName();
        return;
    }
    ShowWait(true);
    // Listening starts before the request, so an answer raised during the call is not missed.
    Subscribe();
    const std::string newName = field->GetText();
    LoginManager::UpdateNickName(std::move(user), newName, _password);
    // One password serves one attempt. After a refusal, a second press of save finds it empty and
    // ends the dialog without sending anything.
    ForgetPassword();
}

void CreateProfileNameView::LoginManager_OnUpdateNickName()
{
    ShowWait(false);
    EndEditProfileName();
}

void CreateProfileNameView::LoginManager_OnErrorUpdateNickName(const std::string& text)
{
    // Only the subscriptions go here: the user and the end action stay, so closing the dialog
    // after a refusal still runs the action.
    Unsubscribe();
    ShowWait(false);
    if (engine::InputField* field = _profileNameField.Get())
    {
        field->colors = _errorInputColors;
        form::Focus(*field);
    }
    if (engine::Text* error = _errorText.Get())
        error->text = text;
}

void CreateProfileNameView::EndEditProfileName()
{
    Unsubscribe();
    ForgetPassword();
    _user = nullptr;
    Owner().SetActive(false);
    // Taken first: the action may open this dialog again.
    const auto onEnd = std::exchange(_onEndCreate, {});
    if (onEnd)
        onEnd();
}

void CreateProfileNameView::Subscribe()
{
    // Without this a second call would overwrite the ids and leave the earlier listeners
    // registered with no way to remove them.
    Unsubscribe();
    _renameDone = LoginManager::OnUpdateNickName.Subscribe(
        [ref = engine::Ref<CreateProfileNameView>(this)]
        {
            if (CreateProfileNameView* live = ref.Get())
                live->LoginManager_OnUpdateNickName();
        });
    _renameRefused = LoginManager::OnErrorUpdateNickName.Subscribe(
        [ref = engine::Ref<CreateProfileNameView>(this)](const std::string& text)
        {
            if (CreateProfileNameView* live = ref.Get())
                live->LoginManager_OnErrorUpdateNickName(text);
        });
}

void CreateProfileNameView::Unsubscribe()
{
    // An id of 0 means not subscribed. Resetting both ids makes a repeated call do nothing, which
    // matters because ending, refusal, destruction and Subscribe all come through here.
    if (_renameDone != 0)
        LoginManager::OnUpdateNickName.Unsubscribe(_renameDone);
    if (_renameRefused != 0)
        LoginManager::OnErrorUpdateNickName.Unsubscribe(_renameRefused);
    _renameDone = 0;
    _renameRefused = 0;
}

void CreateProfileNameView::ForgetPassword()
{
    // Overwritten before it is released, so the freed buffer keeps no copy.
    std::fill(_password.begin(), _password.end(), '\0');
    _password.clear();
}

void CreateProfileNameView::ShowWait(const bool show)
{
    if (engine::SceneObject* wait = _waitPanel.Get())
        wait->SetActive(show);
}

} // namespace accounts
