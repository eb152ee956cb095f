/*
 * Takes a waiting login through the steps it needs before it can finish: agreeing to the policy
 * and then choosing a new password, or else a page that sends the user to the website. An event
 * from `LoginManager` opens the screen, `Show` picks the first page, and each server answer either
 * moves on or shows an error and gives the button back. Three validity flags, kept by the field
 * handlers, decide when the password can be submitted. A completed step hands the new password to
 * `LoginManager`; the website route cancels the login.
 */
#include "accounts/screens/login/NewPolicyAndPasswordView.h"

#include "accounts/LoginManager.h"
#include "accounts/LoginProcess.h"
#include "accounts/screens/login/LoginWidgets.h"
#include "accounts/screens/login/PasswordRules.h"
#include "app/core/ExtensionsMethods.h"
#include "app/localization/LocalizationManager.h"
#include "app/log/AppLog.h"
#include "app/network/SystemBrowser.h"
#include "app/screens/ScreenController.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "data/web/HashValueManager.h"
#include "data/web/ServerRequest.h"
#include "data/web/WebService.h"
#include "data/web/WebServiceResponse.h"
#include "engine/config/Config.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <type_traits>

namespace accounts
{

namespace
{

namespace ui = app::ShellWidgets;

// The order has to match the `held` array in `OnPasswordValueChanged`: the text built from entry i
// is the one coloured by `held[i]`.
constexpr const char* kRuleKeys[4] = {"NewPolicy_RuleCapital", "NewPolicy_RuleDigit", "NewPolicy_RuleSymbol",
                                      "NewPolicy_RuleLength"};

// An empty string counts as blank too, because the search then finds nothing and returns `npos`.
bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos; }

// Lets a set of widgets be switched on and off together. The group fills its parent, so positions
// inside it count from the same edges as in the card.
engine::SceneObject& Group(engine::SceneObject& parent, const std::string& name)
{
    return ui::Stretch(engine::DefaultControls::CreateRect(name, &parent)->Owner()).Owner();
}

// Positions count from the top left corner, so `y` is negative: -84 starts the text 84 units below
// the top edge.
engine::Text& BodyText(engine::SceneObject& parent, const std::string& name, std::string_view key, float y,
                       float height = 56.0f)
{
    engine::Text& label = ui::LocalizedLabel(name, parent, key, 18, ui::TextSecondary());
    ui::Place(label.Owner(), {0.0f, 1.0f}, {32.0f, y}, {536.0f, height});
    return label;
}

engine::Text& ErrorText(engine::SceneObject& parent, const std::string& name, float y)
{
    engine::Text& label = ui::Label(name, parent, "", 17, ui::Warning());
    label.fontStyle = engine::FontStyle::Bold;
    ui::Place(label.Owner(), {0.0f, 1.0f}, {32.0f, y}, {536.0f, 30.0f});
    return label;
}

/// A field with its error frame drawn behind it, slightly larger.
engine::InputField& FieldWithFrame(engine::SceneObject& parent, const std::string& name, std::string_view hintKey,
                                   float y, engine::InputField::ContentType type, engine::SceneObject** frame)
{
    // A null `frame` builds a field without an error state, as for the read-only name. The panel
    // is created before the field because later siblings are drawn on top.
    if (frame != nullptr)
    {
        engine::Image& errorFrame = ui::Panel(name + "Error", parent, PasswordRules::ErrorFillColor);
        // The frame is shifted by 4 units and is 8 larger each way. For y = -152 it sits at (28,
        // -148) with 544 x 60, around a field at (32, -152) with 536 x 52, which leaves a border
        // of 4 units.
        ui::Place(errorFrame.Owner(), {0.0f, 1.0f}, {28.0f, y + 4.0f}, {544.0f, 60.0f});
        errorFrame.raycastTarget = false;
        errorFrame.Owner().SetActive(false);
        *frame = &errorFrame.Owner();
    }
    engine::InputField& field = LoginWidgets::TextInput(parent, name, hintKey, {536.0f, 52.0f}, type);
    ui::Place(field.Owner(), {0.0f, 1.0f}, {32.0f, y}, {536.0f, 52.0f});
    return field;
}

// Anchored at the bottom left, unlike the texts and fields, so a positive `y` goes up from the
// lower edge.
engine::Button& PlacedButton(engine::SceneObject& parent, const std::string& name, std::string_view labelKey,
                             engine::Vector2 position, engine::Vector2 size, bool primary)
{
    engine::Button& button = ui::LocalizedButton(name, parent, labelKey, size, primary);
    ui::Place(button.Owner(), {0.0f, 0.0f}, position, size);
    return button;
}

// Adds the handler and stores the call that undoes it, so `RemoveListeners` need not know the
// events' argument types. `type_identity_t` keeps the handler out of template deduction, which
// lets a caller pass a plain lambda. The undo call holds the event by reference, so it has to run
// while the widget still exists.
template <typename... Args>
void AddListener(std::vector<std::function<void()>>& removers, engine::UiEvent<Args...>& event,
                 std::type_identity_t<std::function<void(Args...)>> handler)
{
    const auto id = event.AddListener(std::move(handler));
    removers.push_back([&event, id] { event.RemoveListener(id); });
}

} // namespace

// Creates all the widgets first, then stores them in the view, and only then subscribes and
// clears, because `ClearInput` works through the stored references. The groups and the root are
// switched off last, so nothing is visible until `Show`.
NewPolicyAndPasswordView& NewPolicyAndPasswordView::Build(engine::SceneObject& parent)
{
    engine::Image& root = LoginWidgets::ScreenRoot(parent, "NewPolicyAndPasswordView");
    auto* view = root.Owner().AddComponent<NewPolicyAndPasswordView>();
    engine::Image& holder = LoginWidgets::Card(root.Owner(), "MainHolder", {600.0f, 640.0f});
    engine::SceneObject& card = holder.Owner();

    engine::SceneObject& policy = Group(card, "PrivacyPolicyItems");
    LoginWidgets::Heading(policy, "NewPolicy_Header", -28.0f);
    BodyText(policy, "Text", "NewPolicy_Text", -84.0f, 60.0f);
    engine::Button& read =
        PlacedButton(policy, "PrivacyPolicyButton", "NewPolicy_ReadPolicy", {32.0f, 420.0f}, {300.0f, 52.0f}, false);
    engine::Toggle& agree = LoginWidgets::CheckBox(policy, "AgreeToggle", "NewPolicy_Agree", {536.0f, 36.0f});
    ui::Place(agree.Owner(), {0.0f, 1.0f}, {32.0f, -290.0f}, {536.0f, 36.0f});
    engine::Text& policyError = ErrorText(policy, "PolicyErrorText", -340.0f);
    engine::Button& next =
        PlacedButton(policy, "PrivacyNextButton", "NewPolicy_Next", {32.0f, 32.0f}, {536.0f, 60.0f}, true);

    engine::SceneObject& credentials = Group(card, "CredentialsItems");
    LoginWidgets::Heading(credentials, "NewPolicy_ChoosePassword", -28.0f);
    engine::InputField& name = FieldWithFrame(credentials, "ProfileNameInput", "NewPolicy_UserName", -84.0f,
                                              engine::InputField::ContentType::Standard, nullptr);
    // The name belongs to the login in progress; it is displayed here, and only the password can
    // be changed.
    name.readOnly = true;
    engine::SceneObject* passwordFrame = nullptr;
    engine::InputField& password = FieldWithFrame(credentials, "PasswordInput", "NewPolicy_NewPassword", -152.0f,
                                                  engine::InputField::ContentType::Password, &passwordFrame);
    engine::SceneObject* retypeFrame = nullptr;
    engine::InputField& retype = FieldWithFrame(credentials, "RetypePasswordInput", "NewPolicy_RetypePassword", -220.0f,
                                                engine::InputField::ContentType::Password, &retypeFrame);
    engine::SceneObject& check = Group(credentials, "PasswordCheckBlock");
    for (std::size_t i = 0; i < 4; ++i)
    {
        engine::Text& rule = ui::LocalizedLabel("Rule" + std::to_string(i + 1), check, kRuleKeys[i], 17,
                                                 PasswordRules::ErrorPasswordRuleColor);
        // Two columns and two rows: i = 0 and 1 land at x 32 and 304 with y -288, i = 2 and 3 at
        // the same x values with y -318.
        ui::Place(rule.Owner(), {0.0f, 1.0f}, {32.0f + 272.0f * static_cast<float>(i % 2),
                                               -288.0f - 30.0f * static_cast<float>(i / 2)},
                  {264.0f, 28.0f});
        view->_ruleTexts[i] = &rule;
    }
    // The rule list stays hidden until the password field is edited.
    check.SetActive(false);
    engine::Text& credentialsError = ErrorText(credentials, "CredentialsErrorText", -360.0f);
    engine::Button& submit = PlacedButton(credentials, "SubmitCredentialsButton", "NewPolicy_ChangePassword",
                                          {32.0f, 32.0f}, {536.0f, 60.0f}, true);

    engine::SceneObject& web = Group(card, "NoESNItems");
    LoginWidgets::Heading(web, "NewPolicy_UpdateHeader", -28.0f);
    BodyText(web, "Text", "NewPolicy_UpdateText", -84.0f, 84.0f);
    engine::Button& help = PlacedButton(web, "HelpButton", "NewPolicy_Help", {32.0f, 32.0f}, {200.0f, 60.0f}, false);
    engine::Button& update =
        PlacedButton(web, "UpdatePasswordButton", "NewPolicy_UpdatePassword", {248.0f, 32.0f}, {320.0f, 60.0f}, true);

    view->_mainHolder = &card;
    view->_privacyPolicyItems = &policy;
    view->_credentialsItems = &credentials;
    view->_noESNItems = &web;
    view->_agreeToggle = &agree;
    view->_privacyPolicyButton = &read;
    view->_privacyNextButton = &next;
    view->_policyErrorText = &policyError;
    view->_profileNameInputField = &name;
    view->_passwordInputField = &password;
    view->_passwordError = passwordFrame;
    view->_retypePasswordInputField = &retype;
    view->_passwordRetypeError = retypeFrame;
    view->_submitCredentialsButton = &submit;
    view->_passwordCheckBlock = &check;
    view->_credentialsErrorText = &credentialsError;
    view->_helpButton = &help;
    view->_updatePasswordButton = &update;
    // Subscribed here and not in `Show`, because the event is what opens the screen: the view has
    // to listen while it is still hidden.
    view->ListenForPolicyStep();
    view->ClearInput();
    for (engine::SceneObject* group : {&policy, &credentials, &web, &card})
        group->SetActive(false);
    root.Owner().SetActive(false);
    return *view;
}

// Copies the widget references only. The event subscription and the stored undo calls stay with
// `other`; a copy that ran them would detach the listeners of the original.
NewPolicyAndPasswordView::NewPolicyAndPasswordView(const NewPolicyAndPasswordView& other)
    : Cloneable(other), _mainHolder(other._mainHolder), _privacyPolicyItems(other._privacyPolicyItems),
      _credentialsItems(other._credentialsItems), _noESNItems(other._noESNItems), _agreeToggle(other._agreeToggle),
      _privacyPolicyButton(other._privacyPolicyButton), _privacyNextButton(other._privacyNextButton),
      _policyErrorText(other._policyErrorText), _profileNameInputField(other._profileNameInputField),
      _passwordInputField(other._passwordInputField), _passwordError(other._passwordError),
      _retypePasswordInputField(other._retypePasswordInputField), _passwordRetypeError(other._passwordRetypeError),
      _submitCredentialsButton(other._submitCredentialsButton), _passwordCheckBlock(other._passwordCheckBlock),
      _ruleTexts(other._ruleTexts), _credentialsErrorText(other._credentialsErrorText),
      _helpButton(other._helpButton), _updatePasswordButton(other._updatePasswordButton)
{
}

NewPolicyAndPasswordView::~NewPolicyAndPasswordView()
{
    // Covers a view that goes away without `OnDestroy`. After `OnDestroy` the id is 0 and nothing
    // is left to unsubscribe.
    if (_policyStepListener != 0)
        LoginManager::OnPolicyStepRequested.Unsubscribe(_policyStepListener);
}

void NewPolicyAndPasswordView::OnDestroy()
{
    RemoveListeners();
    if (_policyStepListener != 0)
        LoginManager::OnPolicyStepRequested.Unsubscribe(_policyStepListener);
    // Zero marks the subscription as gone, which keeps the destructor from unsubscribing the same
    // id again.
    _policyStepListener = 0;
}

// The handler captures a `Ref` instead of `this`, so an event raised after the view has gone finds
// null and returns.
void NewPolicyAndPasswordView::ListenForPolicyStep()
{
    _policyStepListener = LoginManager::OnPolicyStepRequested.Subscribe(
        [self = engine::Ref<NewPolicyAndPasswordView>(this)]
        {
            if (self.Get() == nullptr)
                return;
            // Pushed onto the other screens, so that `Back` can close it once the password is
            // changed or the user leaves for the website.
            if (app::ScreenController* screens = app::ScreenController::Instance())
                screens->ShowScreen<NewPolicyAndPasswordView>(false, app::ShowScreenMode::Push);
        });
}

std::string NewPolicyAndPasswordView::PrivacyURL() { return data::WebService::PrivacyPolicyURL(); }

std::string NewPolicyAndPasswordView::HelpURL()
{
    return engine::Config::Instance().GetOr("account.help_url", "");
}

std::string NewPolicyAndPasswordView::UpdatePasswordURL() { return data::WebService::BaseUrl() + "/updatepassword"; }

// The login's state selects the page: either the policy or the website page comes on, never both.
// The credentials page stays off until the server has accepted the agreement. The name is filled
// in on each showing, since `Hide` clears it.
void NewPolicyAndPasswordView::Show()
{
    UIScreen::Show();
    AddListeners();
    const bool policyStep = LoginManager::IsUserChangingPasswordWithESN();
    ShowPrivacy(policyStep);
    ShowCredentials(false);
    ShowNoESN(!policyStep);
    if (engine::SceneObject* holder = _mainHolder.Get())
        holder->SetActive(true);
    SetFixedName();
}

// Puts the screen back to its starting state, so the next `Show` begins at a first page and no
// typed password stays in the fields.
void NewPolicyAndPasswordView::Hide()
{
    if (engine::SceneObject* holder = _mainHolder.Get())
        holder->SetActive(false);
    ShowPrivacy(false);
    ShowCredentials(false);
    ShowNoESN(false);
    RemoveListeners();
    ClearInput();
    UIScreen::Hide();
}

void NewPolicyAndPasswordView::AddListeners()
{
    // Showing the screen again without a `Hide` in between would otherwise attach a second set,
    // and one click would run its handler twice.
    RemoveListeners();
    const engine::Ref<NewPolicyAndPasswordView> self(this);
    // `call` and `text` turn a member function into an event handler that first checks that the
    // view still exists. One table of widgets and methods can then serve all the buttons, and
    // another all the fields.
    auto call = [self](void (NewPolicyAndPasswordView::*method)())
    {
        return std::function<void()>(
            [self, method]
            {
                if (NewPolicyAndPasswordView* live = self.Get())
                    (live->*method)();
            });
    };
    auto text = [self](void (NewPolicyAndPasswordView::*method)(const std::string&))
    {
        return std::function<void(const std::string&)>(
            [self, method](const std::string& value)
            {
                if (NewPolicyAndPasswordView* live = self.Get())
                    (live->*method)(value);
            });
    };
    if (engine::Toggle* agree = _agreeToggle.Get())
        AddListener<bool>(_removeListeners, agree->onValueChanged,
                          [self](bool on)
                          {
                              if (NewPolicyAndPasswordView* live = self.Get())
                                  live->OnAgreeToggleChangeValue(on);
                          });
    const std::pair<engine::Button*, void (NewPolicyAndPasswordView::*)()> buttons[] = {
        {_privacyPolicyButton.Get(), &NewPolicyAndPasswordView::OpenPrivacyPolicy},
        {_privacyNextButton.Get(), &NewPolicyAndPasswordView::OnPrivacyNextButtonClick},
        {_submitCredentialsButton.Get(), &NewPolicyAndPasswordView::OnSubmitCredentialsButtonClick},
        {_helpButton.Get(), &NewPolicyAndPasswordView::OnHelpButtonClick},
        {_updatePasswordButton.Get(), &NewPolicyAndPasswordView::OnUpdatePasswordButtonClick},
    };
    // A widget that is not set is passed over, so the remaining ones still get their handlers.
    for (const auto& [button, method] : buttons)
        if (button != nullptr)
            AddListener<>(_removeListeners, button->onClick, call(method));
    const std::pair<engine::InputField*, void (NewPolicyAndPasswordView::*)(const std::string&)> fields[] = {
        {_profileNameInputField.Get(), &NewPolicyAndPasswordView::OnProfileNameValueChanged},
        {_passwordInputField.Get(), &NewPolicyAndPasswordView::OnPasswordValueChanged},
        {_retypePasswordInputField.Get(), &NewPolicyAndPasswordView::OnPasswordRetypeValueChanged},
    };
    for (const auto& [field, method] : fields)
        if (field != nullptr)
            AddListener<const std::string&>(_removeListeners, field->onValueChanged, text(method));
}

// Runs the undo calls and then forgets them, so a repeated call, such as `Hide` followed by
// `OnDestroy`, finds an empty list.
void NewPolicyAndPasswordView::RemoveListeners()
{
    for (const auto& remove : _removeListeners)
        remove();
    _removeListeners.clear();
}

void NewPolicyAndPasswordView::ShowPrivacy(bool on)
{
    if (engine::SceneObject* items = _privacyPolicyItems.Get())
        items->SetActive(on);
}

void NewPolicyAndPasswordView::ShowCredentials(bool on)
{
    if (engine::SceneObject* items = _credentialsItems.Get())
        items->SetActive(on);
}

void NewPolicyAndPasswordView::ShowNoESN(bool on)
{
    if (engine::SceneObject* items = _noESNItems.Get())
        items->SetActive(on);
}

// Written without raising the change event, so `_profileNameValid` stays false at this point. It
// becomes true when a password handler calls `CheckName`, which is why those handlers go there
// before the button is enabled for the first time.
void NewPolicyAndPasswordView::SetFixedName()
{
    if (engine::InputField* name = _profileNameInputField.Get())
    {
        name->SetTextWithoutNotify(LoginManager::LastAuthUserName());
        name->readOnly = true;
    }
}

// The user can go on only while the box is ticked; unticking it disables the button again.
void NewPolicyAndPasswordView::OnAgreeToggleChangeValue(bool on)
{
    if (engine::Button* next = _privacyNextButton.Get())
        next->SetInteractable(on);
}

void NewPolicyAndPasswordView::OpenPrivacyPolicy() { app::SystemBrowser::OpenUrl(PrivacyURL()); }

namespace
{

// Session of the login that waits for this screen, sent with both requests so the server can tell
// which login they belong to. Without a login in progress it is an empty string.
std::string ParkedSession()
{
    const ILoginProcess* process = LoginManager::InProgressLoginProcess();
    return process != nullptr ? process->Session() : std::string();
}

} // namespace

// The button is disabled before the request goes out, so a second click cannot send the agreement
// twice while the answer is pending. The answer may arrive after the view has gone, hence the
// `Ref` in the callback.
void NewPolicyAndPasswordView::OnPrivacyNextButtonClick()
{
    if (engine::Button* next = _privacyNextButton.Get())
        next->SetInteractable(false);
    data::WebService::CallWebService(
        data::ServerRequest::AgreePrivacyPolicy,
        {{"session", ParkedSession()}, {"readTermOfUse", "true"}, {"dev", data::WebService::DevKey()}},
        [self = engine::Ref<NewPolicyAndPasswordView>(this)](const data::WebServiceResponse& response)
        {
            if (NewPolicyAndPasswordView* live = self.Get())
                live->HandlePrivacyResponse(response);
        });
}

// Success swaps the policy page for the credentials page and leaves the button disabled, as its
// page is done. On failure the page stays, shows the server's message and enables the button for
// another try.
void NewPolicyAndPasswordView::HandlePrivacyResponse(const data::WebServiceResponse& response)
{
    if (response.Success())
    {
        app::AppLog::Log("Accept new terms of use was successful.");
        ShowPrivacy(false);
        ShowCredentials(true);
        return;
    }
    if (engine::Text* error = _policyErrorText.Get())
        error->text = response.Message().value_or("");
    if (engine::Button* next = _privacyNextButton.Get())
        next->SetInteractable(true);
}

void NewPolicyAndPasswordView::SetSubmitEnabled(bool enabled)
{
    if (engine::Button* submit = _submitCredentialsButton.Get())
        submit->SetInteractable(enabled);
}

// The same label also shows the mismatch message, which is set by key. That localization is reset
// before plain text is written into it.
void NewPolicyAndPasswordView::SetErrorText(std::string_view text)
{
    if (engine::Text* error = _credentialsErrorText.Get())
    {
        app::ExtensionsMethods::ResetLocalization(*error);
        error->text = std::string(text);
    }
}

// The three `Check` methods run a field's change handler again on the text it holds now. The
// handlers use them to have another field judged without the user editing it. A field that is not
// set counts as empty text.
void NewPolicyAndPasswordView::CheckName(bool)
{
    OnProfileNameValueChanged(_profileNameInputField ? _profileNameInputField->GetText() : std::string());
}

void NewPolicyAndPasswordView::CheckPassword(bool showError)
{
    OnPasswordValueChanged(_passwordInputField ? _passwordInputField->GetText() : std::string());
    // This has to follow the handler, which hides the frames itself; set earlier, the frame would
    // be switched off again at once.
    if (engine::SceneObject* frame = _passwordError.Get())
        frame->SetActive(showError && !_passwordValid);
}

void NewPolicyAndPasswordView::CheckRetype(bool showError)
{
    OnPasswordRetypeValueChanged(_retypePasswordInputField ? _retypePasswordInputField->GetText() : std::string());
    if (engine::SceneObject* frame = _passwordRetypeError.Get())
        frame->SetActive(showError && !_passwordRetypeValid);
}

// Judges the name, which only has to be non-blank, and then the form as a whole. With both
// password flags set the button is enabled; otherwise the field at fault is checked again so that
// its error shows.
void NewPolicyAndPasswordView::OnProfileNameValueChanged(const std::string& text)
{
    if (engine::SceneObject* check = _passwordCheckBlock.Get())
        check->SetActive(false);
    if (IsBlank(text))
    {
        _profileNameValid = false;
        SetSubmitEnabled(false);
        return;
    }
    // Set before the other checks run: they read this flag and would call `CheckName` again if it
    // were still false.
    _profileNameValid = true;
    if (_passwordValid && _passwordRetypeValid)
    {
        SetSubmitEnabled(true);
        return;
    }
    const bool passwordEmpty = !_passwordInputField || _passwordInputField->GetText().empty();
    const bool retypeEmpty = !_retypePasswordInputField || _retypePasswordInputField->GetText().empty();
    // An empty field is one the user has not filled in yet, so no error is raised for it.
    if (passwordEmpty || retypeEmpty)
        return;
    // A valid password means that the retyped one is the problem; otherwise the password itself is
    // checked and framed.
    if (_passwordValid)
        CheckRetype(true);
    else
        CheckPassword(true);
}

// Colours the rule list as the user types, then decides on the button. The retyped password is
// compared again here, because editing the first field can make or break the match without the
// second being touched.
void NewPolicyAndPasswordView::OnPasswordValueChanged(const std::string& text)
{
    if (engine::SceneObject* check = _passwordCheckBlock.Get())
        check->SetActive(true);
    // Errors from the previous text are cleared first; the checks below bring back those that
    // still apply.
    for (const auto& frame : {_passwordError, _passwordRetypeError})
        if (engine::SceneObject* live = frame.Get())
            live->SetActive(false);
    SetErrorText("");
    const PasswordRules rules = PasswordRules::Check(text);
    const bool held[4] = {rules.firstRule, rules.secondRule, rules.thirdRule, rules.forthRule};
    for (std::size_t i = 0; i < 4; ++i)
        if (engine::Text* rule = _ruleTexts[i].Get())
            rule->color = held[i] ? PasswordRules::CorrectPasswordRuleColor : PasswordRules::ErrorPasswordRuleColor;
    // A broken rule ends the check here. `_passwordRetypeValid` keeps its old value, which has no
    // effect on the button while `_passwordValid` is false, and it is worked out again as soon as
    // the rules hold.
    if (!rules.AllHold())
    {
        _passwordValid = false;
        SetSubmitEnabled(false);
        return;
    }
    _passwordValid = true;
    const std::string retype = _retypePasswordInputField ? _retypePasswordInputField->GetText() : std::string();
    if (retype == text)
    {
        _passwordRetypeValid = true;
        // The name may not have been judged yet. `CheckName` then does so and, with both password
        // flags already set, enables the button for a non-blank name.
        if (_profileNameValid)
            SetSubmitEnabled(true);
        else
            CheckName(true);
        return;
    }
    _passwordRetypeValid = false;
    // If both fields matched and the password then gains a character, the retyped text no longer
    // equals it: `CheckRetype` shows the mismatch text and the frame and disables the button. An
    // empty retype field raises no error. The call ends in the mismatch branch, so it does not
    // come back here.
    if (!retype.empty())
        CheckRetype(true);
}

// Compares the second password with the first one. Typing here directly brings up only the
// mismatch text; the red frame is added when the check comes through `CheckRetype`.
void NewPolicyAndPasswordView::OnPasswordRetypeValueChanged(const std::string& text)
{
    if (engine::SceneObject* check = _passwordCheckBlock.Get())
        check->SetActive(false);
    if (engine::SceneObject* frame = _passwordRetypeError.Get())
        frame->SetActive(false);
    const std::string password = _passwordInputField ? _passwordInputField->GetText() : std::string();
    if (text != password)
    {
        if (engine::Text* error = _credentialsErrorText.Get())
            app::ExtensionsMethods::SetLocalizedText(*error, PasswordsMismatch);
        SetSubmitEnabled(false);
        _passwordRetypeValid = false;
        return;
    }
    SetErrorText("");
    _passwordRetypeValid = true;
    // The button needs all three flags. With only the name open, `CheckName` settles it. With an
    // invalid password, `CheckPassword` shows the rule list and the frame, even though the two
    // texts match.
    if (_passwordValid && _profileNameValid)
        SetSubmitEnabled(true);
    else if (_passwordValid)
        CheckName(true);
    else
        CheckPassword(true);
}

// Works like the policy request: the button is off until the answer comes, and the callback checks
// that the view still exists. The password goes out as the result of `CreateHashValue`, not as
// typed.
void NewPolicyAndPasswordView::OnSubmitCredentialsButtonClick()
{
    SetSubmitEnabled(false);
    const std::string password = _passwordInputField ? _passwordInputField->GetText() : std::string();
    data::WebService::CallWebService(
        data::ServerRequest::ChangePassword,
        {{"session", ParkedSession()},
         {"dev", data::WebService::DevKey()},
         {"hashPassword", data::HashValueManager::CreateHashValue(password)}},
        [self = engine::Ref<NewPolicyAndPasswordView>(this)](const data::WebServiceResponse& response)
        {
            if (NewPolicyAndPasswordView* live = self.Get())
                live->HandleSubmitCredentialsResponse(response);
        });
}

void NewPolicyAndPasswordView::HandleSubmitCredentialsResponse(const data::WebServiceResponse& response)
{
    // A missing status counts as a failure, the same as one other than `success`. The form stays
    // open with its fields filled, so the user can try again.
    if (response.Status().value_or("") != "success")
    {
        if (engine::Text* error = _credentialsErrorText.Get())
        {
            app::ExtensionsMethods::ResetLocalization(*error);
            error->text = response.Message().value_or("");
        }
        SetSubmitEnabled(true);
        return;
    }
    app::AppLog::Log("Change password success");
    // Closing the screen empties the fields: the new password is taken first.
    const std::string password = _passwordInputField ? _passwordInputField->GetText() : std::string();
    // Without a screen controller there is nothing to close, but the login still continues below.
    if (app::ScreenController* screens = app::ScreenController::Instance())
        screens->Back();
    // Resumes the waiting login with the password as typed, since the old one no longer applies.
    LoginManager::ContinueAuthUserAfterAgreeingToNewPolicy(password);
}

void NewPolicyAndPasswordView::OnHelpButtonClick() { app::SystemBrowser::OpenUrl(HelpURL()); }

// The password is changed on the website instead, so the waiting login is given up: the screen
// closes and the process is cancelled. The user signs in again afterwards.
void NewPolicyAndPasswordView::OnUpdatePasswordButtonClick()
{
    app::SystemBrowser::OpenUrl(UpdatePasswordURL());
    if (app::ScreenController* screens = app::ScreenController::Instance())
        screens->Back();
    LoginManager::CancelAuthProcess();
}

// Resets widgets and flags together. The texts and the toggle change without raising events, as
// the password handler would otherwise show the rule list and judge an empty form; for the same
// reason the buttons and flags are set by hand here.
void NewPolicyAndPasswordView::ClearInput()
{
    for (const auto& field : {_profileNameInputField, _passwordInputField, _retypePasswordInputField})
        if (engine::InputField* live = field.Get())
            live->SetTextWithoutNotify("");
    if (engine::Toggle* agree = _agreeToggle.Get())
        agree->SetIsOnWithoutNotify(false);
    if (engine::Button* next = _privacyNextButton.Get())
        next->SetInteractable(false);
    SetSubmitEnabled(false);
    _profileNameValid = false;
    _passwordValid = false;
    _passwordRetypeValid = false;
    // `_credentialsErrorText` and `_policyErrorText` stay active and are only emptied, while the
    // frames and the rule list are switched off.
    for (const auto& hidden : {_passwordError, _passwordRetypeError, _passwordCheckBlock})
        if (engine::SceneObject* live = hidden.Get())
            live->SetActive(false);
    SetErrorText("");
    if (engine::Text* error = _policyErrorText.Get())
        error->text.clear();
}

} // namespace accounts
