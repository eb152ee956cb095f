/*
 * Signs the user in from a form that slides in and out, with a loading panel while the login runs.
 * Build makes the objects, Init connects the remaining buttons and subscribes to the LoginManager
 * events, and Submit hands the trimmed credentials to LoginManager. The outcome comes back through
 * those events: a failure brings the form back, a completion leaves the screen and runs the
 * optional profile steps. Either outcome ends the subscriptions and empties _password; Submit
 * subscribes again. _listening keeps the subscriptions from doubling.
 */
#include "accounts/screens/login/LoginScreenView.h"

#include "accounts/LoginManager.h"
#include "accounts/bag/EquipmentSyncManager.h"
#include "accounts/screens/login/LoginWidgets.h"
#include "app/core/ExtensionsMethods.h"
#include "app/log/AppLog.h"
#include "app/network/SystemBrowser.h"
#include "app/screens/ScreenController.h"
#include "app/screens/ShowHideSlideAnimationController.h"
#include "app/screens/TabSelector.h"
#include "app/settings/AppConfig.h"
#include "app/widgets/animation/TextWriterTween.h"
#include "app/widgets/input/HypertextButton.h"
#include "app/widgets/input/InputFieldFocusModifier.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "data/ApplicationDataManager.h"
#include "data/SynchronizationManager.h"
#include "data/web/WebService.h"
#include "device/service/IMorvaneSW.h"
#include "device/service/RudurezuDovoridOredoru.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "simulation/game/Controllers.h"

#include <utility>

namespace accounts
{

namespace
{

namespace ui = app::ShellWidgets;

// Blanks inside the text stay. A text of blanks alone becomes empty, which Submit then treats as
// missing.
std::string Trimmed(std::string_view text)
{
    constexpr std::string_view kBlanks = " \t\r\n\f\v";
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(kBlanks) - first + 1));
}

// The listener keeps a Ref and a member pointer, so a click that arrives after the view is gone
// does nothing.
void Bind(engine::Button& button, LoginScreenView& view, void (LoginScreenView::*method)())
{
    button.onClick.AddListener(
        [view = engine::Ref<LoginScreenView>(&view), method]
        {
            if (LoginScreenView* live = view.Get())
                (live->*method)();
        });
}

// The button is made with an empty caption, which LocalizeCaption then fills from the key. The
// child named "Text" is restyled only if it is found.
engine::Button& LinkButton(engine::SceneObject& parent, const std::string& name, std::string_view labelKey,
                           engine::Vector2 position, engine::Vector2 size)
{
    engine::Button& button = ui::FlatButton(name, parent, "", size, false);
    ui::Place(button.Owner(), {0.0f, 1.0f}, position, size);
    if (engine::SceneObject* caption = button.Owner().FindChild("Text"))
    {
        auto* text = caption->GetComponent<engine::Text>();
        text->fontSize = 17;
        text->fontStyle = engine::FontStyle::Normal;
    }
    ui::LocalizeCaption(button.Owner(), labelKey);
    return button;
}

/// A text link: underlined in the highlight colour while the pointer is over it.
engine::Button& HyperLink(engine::SceneObject& parent, const std::string& name, std::string_view labelKey,
                          engine::Vector2 position, engine::Vector2 size)
{
    engine::SceneObject& object = engine::DefaultControls::CreateRect(name, &parent)->Owner();
    ui::Place(object, {0.0f, 1.0f}, position, size);
    engine::Image& hitArea = ui::Panel("HitArea", object, engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    ui::Stretch(hitArea.Owner());
    engine::Text& caption = ui::LocalizedLabel("Text", object, labelKey, 17, ui::TextPrimary());
    caption.alignment = engine::TextAnchor::MiddleCenter;
    // Neither the caption nor the line takes the pointer, which leaves the invisible hit area,
    // stretched over the whole link, as the part that reacts.
    caption.raycastTarget = false;
    ui::Stretch(caption.Owner());
    engine::Image& line = ui::Panel("HyperLine", object, engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    // The line is 40 units shorter than the link: 180 for the 220 wide password link.
    ui::Place(line.Owner(), {0.5f, 0.0f}, {0.0f, 6.0f}, {size.x - 40.0f, 2.0f});
    line.raycastTarget = false;
    auto* link = object.AddComponent<app::HypertextButton>();
    link->targetGraphic = &hitArea;
    link->colors.normalColor = engine::Color(1.0f, 1.0f, 1.0f, 0.0f);
    link->colors.highlightedColor = ui::Accent();
    link->colors.pressedColor = ui::AccentDark();
    link->_hyperLine = &line;
    return *link;
}

// The placeholder is looked up by the child name "Placeholder", so renaming that child would leave
// the modifier without one.
app::InputFieldFocusModifier& FocusModifier(engine::InputField& input)
{
    auto* modifier = input.Owner().AddComponent<app::InputFieldFocusModifier>();
    modifier->_input = &input;
    modifier->_placeholder = input.Owner().FindChild("Placeholder");
    return *modifier;
}

} // namespace

LoginScreenView& LoginScreenView::Build(engine::SceneObject& parent)
{
    // The screen itself takes no clicks: while the form is out (a guest, or a login running behind
    // the loading panel) the menu under it stays usable.
    engine::SceneObject& root = ui::Stretch(engine::DefaultControls::CreateRect("LoginScreenView", &parent)->Owner()).Owner();
    auto* view = root.AddComponent<LoginScreenView>();

    // The form and the loading panel are siblings under the root, so the form can slide out while
    // the panel stays in view.
    engine::Image& form = LoginWidgets::ScreenRoot(root, "Form");
    engine::Image& card = LoginWidgets::Card(form.Owner(), "Card", {560.0f, 600.0f});
    engine::SceneObject& cardObject = card.Owner();
    LoginWidgets::Heading(cardObject, "Login_Header", -28.0f);
    engine::Text& intro = ui::LocalizedLabel("Intro", cardObject, "Login_Intro", 18, ui::TextSecondary());
    ui::Place(intro.Owner(), {0.0f, 1.0f}, {32.0f, -74.0f}, {496.0f, 28.0f});

    engine::InputField& name =
        LoginWidgets::TextInput(cardObject, "UserNameInput", "Login_UserNameOrEmail", {496.0f, 56.0f});
    ui::Place(name.Owner(), {0.0f, 1.0f}, {32.0f, -116.0f}, {496.0f, 56.0f});
    engine::InputField& password = LoginWidgets::TextInput(cardObject, "PasswordInput", "Login_Password",
                                                           {496.0f, 56.0f}, engine::InputField::ContentType::Password);
    ui::Place(password.Owner(), {0.0f, 1.0f}, {32.0f, -184.0f}, {496.0f, 56.0f});
    // The toggle and the password link share one row within the 496 wide column: 32 to 252 for the
    // toggle, 308 to 528 for the link.
    engine::Toggle& remember =
        LoginWidgets::CheckBox(cardObject, "RememberMeToggle", "Login_RememberMe", {220.0f, 36.0f});
    ui::Place(remember.Owner(), {0.0f, 1.0f}, {32.0f, -254.0f}, {220.0f, 36.0f});
    engine::Button& forgot =
        HyperLink(cardObject, "ForgotPasswordButton", "Login_ForgotPassword", {308.0f, -252.0f}, {220.0f, 40.0f});

    // Starts empty and hidden; AuthenticationError sets its text and decides whether it is seen.
    engine::Text& feedback = ui::Label("FeedbackText", cardObject, "", 18, ui::Warning());
    feedback.fontStyle = engine::FontStyle::Bold;
    ui::Place(feedback.Owner(), {0.0f, 1.0f}, {32.0f, -302.0f}, {496.0f, 52.0f});
    feedback.Owner().SetActive(false);

    engine::Button& submit = ui::LocalizedButton("SubmitButton", cardObject, "Login_LogIn", {496.0f, 60.0f}, true);
    ui::Place(submit.Owner(), {0.0f, 1.0f}, {32.0f, -364.0f}, {496.0f, 60.0f});
    engine::Button& create =
        LinkButton(cardObject, "CreateAccountButton", "Login_CreateAccount", {32.0f, -444.0f}, {240.0f, 48.0f});
    engine::Button& guest =
        LinkButton(cardObject, "ContinueAsGuestButton", "Login_ContinueAsGuest", {288.0f, -444.0f}, {240.0f, 48.0f});
    engine::Button& hintButton =
        LinkButton(cardObject, "AccountHintButton", "Login_WhichAccount", {32.0f, -516.0f}, {240.0f, 48.0f});

    // Starts hidden. Its button in the card switches it on and off, its own button closes it, and
    // Submit and Hide close it too.
    engine::Image& hint = ui::Panel("AccountHint", cardObject, ui::SurfaceRaised());
    ui::Place(hint.Owner(), {0.5f, 0.0f}, {0.0f, 24.0f}, {512.0f, 200.0f});
    engine::Text& hintText = ui::LocalizedLabel("Text", hint.Owner(), "Login_AccountHint", 17, ui::TextPrimary());
    ui::Place(hintText.Owner(), {0.0f, 1.0f}, {20.0f, -16.0f}, {472.0f, 120.0f});
    engine::Button& hintClose =
        ui::LocalizedButton("CloseButton", hint.Owner(), "Login_Close", {140.0f, 44.0f}, false);
    ui::Place(hintClose.Owner(), {1.0f, 0.0f}, {-16.0f, 14.0f}, {140.0f, 44.0f});
    hint.Owner().SetActive(false);

    engine::Image& loading = LoginWidgets::ScreenRoot(root, "LoadingPanel");
    engine::Text& loadingText = ui::LocalizedLabel("Text", loading.Owner(), "Login_SigningIn", 28, ui::TextPrimary());
    loadingText.alignment = engine::TextAnchor::MiddleCenter;
    ui::Place(loadingText.Owner(), {0.5f, 0.5f}, {0.0f, 0.0f}, {600.0f, 60.0f});
    // Running dots while the sign-in waits for the service.
    loadingText.Owner().AddComponent<app::TextWriterTween>();
    loading.Owner().SetActive(false);

    view->_userNameInput = &name;
    view->_passwordInput = &password;
    view->_userNameFocus = &FocusModifier(name);
    view->_passwordFocus = &FocusModifier(password);
    view->_rememberMeToggle = &remember;
    view->_feedbackText = &feedback;
    view->_loadingPanel = &loading.Owner();
    view->_accountHintObject = &hint.Owner();
    view->_accountHintButton = &hintButton;
    view->_accountHintCloseButton = &hintClose;
    view->_submitButton = &submit;
    view->_forgotPasswordButton = &forgot;
    view->_createAccountButton = &create;
    view->_continueAsGuestButton = &guest;
    // The form comes in from the right and leaves to the right.
    view->_slideAnimation = app::ShowHideSlideAnimationController::AddTo(
        root, *form.Owner().GetComponent<engine::RectTransform>(), {ui::kReferenceWidth + 200.0f, 0.0f});
    // The form object is made inactive at the end of Build, so the slide controller is given it as
    // an object to activate.
    view->_slideAnimation->_objectsToActivate.push_back(&form.Owner());
    // Only these two buttons and the password's Enter key are connected here. The hint, guest and
    // create-account buttons get their listeners in Init, so the view is not complete until that
    // has run.
    Bind(submit, *view, &LoginScreenView::Submit);
    Bind(forgot, *view, &LoginScreenView::ForgotPassword);
    password.onSubmit.AddListener(
        [view = engine::Ref<LoginScreenView>(view)](const std::string& text)
        {
            if (LoginScreenView* live = view.Get())
                live->OnPasswordSubmitted(text);
        });
    form.Owner().SetActive(false);
    root.SetActive(false);
    return *view;
}

// Copies the steps and the widget references only. The register handler, the subscriptions with
// _listening, and the typed credentials stay out, so a copy neither ends subscriptions that belong
// to the source nor carries a password along. It needs its own Init.
LoginScreenView::LoginScreenView(const LoginScreenView& other)
    : Cloneable(other), profileNameStep(other.profileNameStep), profileSelectionStep(other.profileSelectionStep),
      registrationStart(other.registrationStart), _userNameInput(other._userNameInput),
      _passwordInput(other._passwordInput), _userNameFocus(other._userNameFocus), _passwordFocus(other._passwordFocus),
      _rememberMeToggle(other._rememberMeToggle), _feedbackText(other._feedbackText),
      _loadingPanel(other._loadingPanel), _accountHintObject(other._accountHintObject),
      _accountHintButton(other._accountHintButton), _accountHintCloseButton(other._accountHintCloseButton),
      _submitButton(other._submitButton), _forgotPasswordButton(other._forgotPasswordButton),
      _createAccountButton(other._createAccountButton), _continueAsGuestButton(other._continueAsGuestButton),
      _slideAnimation(other._slideAnimation)
{
}

// The events belong to LoginManager and are not tied to this object's life. OnDestroy may have
// ended the subscriptions before; the check of _listening makes the second call harmless.
LoginScreenView::~LoginScreenView() { StopListening(); }

// Meant to run once per view. Only Listen guards itself against a repeat: the click listeners
// would be added a second time, and the hint button would then open and close the hint in one
// click.
void LoginScreenView::Init()
{
    // The handler's in-app way leads back to CreateAccount, through a Ref because the handler
    // stores the callback.
    _accountRegisterHandler = std::make_unique<AccountRegisterHandler>(
        [self = engine::Ref<LoginScreenView>(this)]
        {
            if (LoginScreenView* live = self.Get())
                live->CreateAccount();
        });
    // The normal colour has to be read before AuthenticationError below, which paints the inputs
    // with it. A view whose input has no image keeps the initial value.
    if (engine::InputField* name = _userNameInput.Get())
        if (auto* image = name->Owner().GetComponent<engine::Image>())
            _inputsNormalColor = image->color;
    Listen();
    app::TabSelector::SetIsEnabled(true);
    const engine::Ref<LoginScreenView> self(this);
    if (engine::Button* hint = _accountHintButton.Get())
        hint->onClick.AddListener(
            [self]
            {
                // The object's own active flag serves as the state of the hint, so no separate
                // field can get out of step with it.
                if (LoginScreenView* live = self.Get(); live != nullptr && live->_accountHintObject)
                    live->ShowMasterAccountHint(!live->_accountHintObject->ActiveSelf());
            });
    if (engine::Button* close = _accountHintCloseButton.Get())
        close->onClick.AddListener(
            [self]
            {
                if (LoginScreenView* live = self.Get())
                    live->ShowMasterAccountHint(false);
            });
    if (engine::Button* guest = _continueAsGuestButton.Get())
        guest->onClick.AddListener(
            []
            {
                if (app::ScreenController* screens = app::ScreenController::Instance())
                    screens->ForceHideAll();
            });
    if (engine::Button* create = _createAccountButton.Get())
        create->onClick.AddListener(
            [self]
            {
                // With true the handler opens the portal when online; offline it comes back to
                // CreateAccount.
                if (LoginScreenView* live = self.Get(); live != nullptr && live->_accountRegisterHandler)
                    live->_accountRegisterHandler->Execute(true);
            });
    AuthenticationError(false, "");
    // The toggle starts from the stored choice; a failed login and a logout turn it off later.
    UpdateRememberMeToggle(LoginManager::RememberUser());
}

// Can be called at any time: while the subscriptions are in place it returns at once, so an event
// is not handled twice. The three ids are kept for StopListening, and the callbacks check the view
// through a Ref.
void LoginScreenView::Listen()
{
    if (_listening)
        return;
    _listening = true;
    const engine::Ref<LoginScreenView> self(this);
    _startListener = LoginManager::OnStartAuthProcess.Subscribe(
        [self](std::string nickName)
        {
            if (LoginScreenView* live = self.Get())
                live->OnStartAuthProcess(nickName);
        });
    _completeListener = LoginManager::OnUserLogInComplete.Subscribe(
        [self]
        {
            if (LoginScreenView* live = self.Get())
                live->OnUserLogInComplete();
        });
    _failListener = LoginManager::OnUserLogInFail.Subscribe(
        [self](data::AuthErrorCode code, std::string message)
        {
            if (LoginScreenView* live = self.Get())
                live->OnUserLogInFail(code, message);
        });
}

void LoginScreenView::StopListening()
{
    // The ids mean something only while _listening is set, so without it nothing is unsubscribed.
    if (!_listening)
        return;
    _listening = false;
    LoginManager::OnStartAuthProcess.Unsubscribe(_startListener);
    LoginManager::OnUserLogInComplete.Unsubscribe(_completeListener);
    LoginManager::OnUserLogInFail.Unsubscribe(_failListener);
}

void LoginScreenView::OnDestroy() { StopListening(); }

void LoginScreenView::OnPasswordSubmitted(const std::string& text)
{
    engine::InputField* password = _passwordInput.Get();
    if (text.empty())
    {
        // Enter on an empty password changes nothing: the field keeps the focus.
        if (password != nullptr)
            password->ActivateInputField();
        return;
    }
    // Submit reads the input field itself; the text passed in serves only for the empty check
    // above. The selection is dropped afterwards, so the password field does not keep the
    // keyboard.
    Submit();
    if (engine::EventSystem* events = engine::EventSystem::Existing())
        events->SetSelectedGameObject(nullptr);
}

// Checks in a fixed order: network first, then blank fields, and only then the request. Each
// refusal shows its own message and returns before the form slides out.
void LoginScreenView::Submit()
{
    AuthenticationError(false, "");
    // Tested before the fields are read and emptied, so a try without a network leaves the typed
    // password in place.
    if (!LoginManager::IsInternetAvailable())
    {
        app::AppLog::Log("Tried to log in without internet access");
        AuthenticationError(true, NoNetwork);
        return;
    }
    // An earlier failure or completion ended the subscriptions; without this call the outcome of a
    // second try would go unnoticed.
    Listen();
    _userName = Trimmed(_userNameInput ? _userNameInput->GetText() : std::string());
    _password = Trimmed(_passwordInput ? _passwordInput->GetText() : std::string());
    // The field is emptied once its text is copied, even if the check below refuses the login. No
    // listener is told, as this is not typing.
    if (engine::InputField* password = _passwordInput.Get())
        password->SetTextWithoutNotify("");
    // The emptied password shows its placeholder again.
    for (const auto& focus : {_userNameFocus, _passwordFocus})
        if (app::InputFieldFocusModifier* live = focus.Get())
            live->OnDeselect();
    ShowMasterAccountHint(false);
    // The test works on trimmed text, so a name of three spaces counts as blank.
    if (_userName.empty() || _password.empty())
    {
        app::AppLog::Log("Login::UICALL_SubmitCredentials, User name or Password in login form empty");
        AuthenticationError(true, BlankData);
        return;
    }
    app::AppLog::Log("Send login request");
    // The form leaves and the panel appears before the request is made. An outcome reported during
    // the call can then undo both; in the other order this would hide the form again.
    ShowHideAnimation(false, kSlideSeconds);
    if (engine::SceneObject* loading = _loadingPanel.Get())
        loading->SetActive(true);
    // A missing toggle counts as not remembered.
    const bool remember = _rememberMeToggle && _rememberMeToggle->IsOn();
    // The password stays only until the login ends: the profile-name step after it needs it.
    LoginManager::AuthenticateUser(_userName, _password, remember);
}

// Also serves a login that did not begin in Submit, which is why it moves the form and shows the
// panel itself. After Submit the form is already on its way out. The first event handled uses a
// duration of zero, so the form is gone at once; later ones slide.
void LoginScreenView::OnStartAuthProcess(const std::string& nickName)
{
    ShowHideAnimation(false, _justLaunched ? 0.0f : kSlideSeconds);
    _justLaunched = false;
    if (engine::SceneObject* loading = _loadingPanel.Get())
        loading->SetActive(true);
    if (engine::InputField* name = _userNameInput.Get())
        name->SetTextWithoutNotify(nickName);
}

// The message text is not used: the code alone selects what is shown. The password is dropped
// first, so it must be typed again.
void LoginScreenView::OnUserLogInFail(data::AuthErrorCode code, const std::string&)
{
    _password.clear();
    ShowHideAnimation(true, kSlideSeconds);
    if (engine::SceneObject* loading = _loadingPanel.Get())
        loading->SetActive(false);
    // Two codes have a text of their own. With any other code the form comes back without an error
    // text or error colour, as Submit cleared the earlier ones.
    if (code == data::AuthErrorCode::AuthError)
        AuthenticationError(true, CredentialsFailed);
    else if (code == data::AuthErrorCode::UserNotInDBError)
        AuthenticationError(true, UserNotInDB);
    UpdateRememberMeToggle(false);
    // From here until the next Submit, login events no longer reach this view.
    StopListening();
}

// Leaves the screen first, then runs the steps that follow a login: the profile name, then the
// profile selection.
void LoginScreenView::OnUserLogInComplete()
{
    if (app::ScreenController* screens = app::ScreenController::Instance())
        screens->Back();
    StopListening();
    // Takes the password out and empties the member in one step, so after this only the local copy
    // is left to hand on.
    const std::string password = std::exchange(_password, std::string());
    // Captures a copy of the selection step instead of the view, so it can still run if the view
    // is gone when the name step ends.
    auto afterName = [selection = profileSelectionStep]
    {
        if (selection)
            selection();
    };
    // The name step gets the selection as its continuation and decides when to call it. Without a
    // name step the selection follows directly.
    if (profileNameStep)
        profileNameStep(_userName, password, afterName);
    else
        afterName();
}

// Ends the login subscriptions before the registration starts. The callback may come much later,
// so it checks the view again, and it stores the new name and password in the members that a typed
// login uses.
void LoginScreenView::CreateAccount()
{
    StopListening();
    if (!registrationStart)
        return;
    registrationStart(
        [self = engine::Ref<LoginScreenView>(this)](std::string name, std::string password)
        {
            if (LoginScreenView* live = self.Get())
            {
                live->_userName = std::move(name);
                live->_password = std::move(password);
            }
        });
}

void LoginScreenView::Show()
{
    UIScreen::Show();
    // With a user signed in, or the login skipped, the form is not slid in. Hide sets the skipped
    // mark, so a view that was hidden once keeps its form out until LogOut takes the mark back.
    if (LoginManager::MasterUser() != nullptr || LoginManager::IsUserSkippedLogIn())
    {
        MoveBlurInsideScreen(false);
        return;
    }
    if (engine::SceneObject* loading = _loadingPanel.Get())
        loading->SetActive(false);
    ShowHideAnimation(true, kSlideSeconds);
}

// Marks the login as skipped however the screen came to be hidden, whether by a guest or after a
// login. The error, the loading panel, the form and the hint are put away before the base class
// hides the screen.
void LoginScreenView::Hide()
{
    LoginManager::SetIsUserSkippedLogIn(true);
    AuthenticationError(false, "");
    if (engine::SceneObject* loading = _loadingPanel.Get())
        loading->SetActive(false);
    if (_slideAnimation && _slideAnimation->IsShown())
        ShowHideAnimation(false, kSlideSeconds);
    // A connected unit is given the player's handedness as the screen closes; without a unit, a
    // connection or a data manager this step is skipped.
    if (device::IMorvaneSW* box = device::RudurezuDovoridOredoru::Instance(); box != nullptr && box->IsConnected())
        if (const data::ApplicationDataManager* manager = simulation::Controllers::ApplicationDataManager())
            box->SetHandedness(manager->GetPlayerHandednessIsLefty());
    ShowMasterAccountHint(false);
    UIScreen::Hide();
}

// The serial selects the portal, as it does for registration; without a unit an empty serial is
// passed.
void LoginScreenView::ForgotPassword()
{
    const device::IMorvaneSW* box = device::RudurezuDovoridOredoru::Instance();
    const std::string serial = box != nullptr ? box->BoxSerialNumber() : std::string();
    app::SystemBrowser::OpenUrl(app::AppConfig::Instance().VerandelURLFor(serial) + "/forgot-password");
}

void LoginScreenView::ShowMasterAccountHint(bool show)
{
    if (engine::SceneObject* hint = _accountHintObject.Get())
        hint->SetActive(show);
}

// Set without notifying, so a change made by the code is not taken for a choice of the user.
void LoginScreenView::UpdateRememberMeToggle(bool on)
{
    if (engine::Toggle* toggle = _rememberMeToggle.Get())
        toggle->SetIsOnWithoutNotify(on);
}

// Callers may ask for a state that already holds: after a blank field in Submit,
// AuthenticationError asks for a form that never left, and nothing moves.
void LoginScreenView::ShowHideAnimation(bool show, float duration)
{
    // A form already in (or already out) stays where it is rather than sliding in again from outside.
    if (app::ShowHideSlideAnimationController* slide = _slideAnimation.Get(); slide != nullptr && slide->IsShown() != show)
        slide->SlideFromRightShow(show, duration);
}

// Returns the view to its signed-out state and resets the services used by the account. The
// password field is not touched here, since Submit empties it when it reads it.
void LoginScreenView::LogOut()
{
    if (engine::InputField* name = _userNameInput.Get())
        name->SetTextWithoutNotify("");
    if (app::InputFieldFocusModifier* focus = _userNameFocus.Get())
        focus->ResetInputField();
    // Hide has set this mark; left in place, it would make the next Show keep the form out.
    LoginManager::SetIsUserSkippedLogIn(false);
    ShowHideAnimation(true, kSlideSeconds);
    if (engine::SceneObject* loading = _loadingPanel.Get())
        loading->SetActive(false);
    LoginManager::LogOut();
    data::SynchronizationManager::Reset();
    EquipmentSyncManager::Reset();
    data::WebService::Reset();
    UpdateRememberMeToggle(false);
}

// With an error it also brings the form back and removes the loading panel, since the user has to
// act on the message. Without one it only restores the colour and clears the text, moving nothing,
// so Init and Hide can call it too.
void LoginScreenView::AuthenticationError(bool error, std::string_view key)
{
    if (error)
    {
        ShowHideAnimation(true, kSlideSeconds);
        if (engine::SceneObject* loading = _loadingPanel.Get())
            loading->SetActive(false);
    }
    SetInputsColor(error ? kErrorInputColor : _inputsNormalColor);
    if (engine::Text* feedback = _feedbackText.Get())
    {
        // An empty key stands for no text, so the label is cleared directly and no localized text
        // is set for it.
        if (key.empty())
            feedback->text.clear();
        else
            app::ExtensionsMethods::SetLocalizedText(*feedback, key);
        feedback->Owner().SetActive(error);
    }
}

// Colours both inputs alike, as the error does not tell which of them was wrong. A missing field,
// or one without an image, is passed over.
void LoginScreenView::SetInputsColor(engine::Color color)
{
    for (engine::InputField* field : {_userNameInput.Get(), _passwordInput.Get()})
        if (field != nullptr)
            if (auto* image = field->Owner().GetComponent<engine::Image>())
                image->color = color;
}

} // namespace accounts
