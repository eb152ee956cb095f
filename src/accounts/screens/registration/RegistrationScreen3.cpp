/*
 * Checks the profile name, password and retyped password as they are typed, and turns the Continue
 * button on or off to match. OnEnable attaches the listeners and OnDisable removes them. In
 * between, each text handler clears old errors, updates its validity flag and, where another field
 * still blocks Continue, calls RecheckPasswords or RecheckName to show which one. The three flags
 * outlive disabling, so a page that is shown again restores its button from them. The terms toggle
 * has no part in this: CheckErrors judges it when the registration view asks.
 */
#include "accounts/screens/registration/RegistrationScreen3.h"

#include "accounts/screens/login/PasswordRules.h"
#include "app/localization/LocalizationManager.h"
#include "app/network/SystemBrowser.h"
#include "app/screens/PrivacyPolicyPanel.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace accounts
{

namespace
{

template <typename T> void SetUsable(const engine::Ref<T>& control, bool active)
{
    // An unset or destroyed control is skipped, so callers need no null checks of their own.
    if (T* live = control.Get())
        live->SetInteractable(active);
}

/// Listens to `event` of a live control; returns the action that stops listening.
template <typename Control, typename Event, typename Handler>
std::function<void()> Listen(Control* control, Event Control::*event, Handler handler)
{
    // A missing control gives an empty function, which Unsubscribe has to test before calling,
    // since calling an empty std::function throws.
    if (control == nullptr)
        return {};
    const auto id = (control->*event).AddListener(std::move(handler));
    // The action holds a Ref instead of the raw pointer, so a control destroyed before the page
    // stops listening is passed over.
    return [ref = engine::Ref<Control>(control), event, id]
    {
        if (Control* live = ref.Get())
            (void)(live->*event).RemoveListener(id);
    };
}

} // namespace

std::string RegistrationScreen3::TextOf(const FormField& field) const
{
    // A field without an input reads as empty text, the same as a field nobody has filled in.
    return field.input.Get() != nullptr ? field.input->GetText() : "";
}

void RegistrationScreen3::OnEnable()
{
    // Typing is heard only while the page is enabled. The flags keep their values in between, so
    // going back to page 2 and returning with a valid form finds Continue usable again.
    Subscribe();
    SetContinue(_profileNameValid && _passwordValid && _passwordRetypeValid);
}

void RegistrationScreen3::OnDisable() { Unsubscribe(); }

void RegistrationScreen3::Subscribe()
{
    // Drops earlier listeners first, so a repeated call cannot make a handler run twice for one
    // edit.
    Unsubscribe();
    const engine::Ref<RegistrationScreen3> self(this);
    // Wraps a member function as a text listener. The wrapper looks the page up through its Ref on
    // each call, so an event that arrives after the page is gone does nothing.
    const auto onText = [self](void (RegistrationScreen3::*handler)(const std::string&))
    {
        return [self, handler](const std::string& text)
        {
            if (RegistrationScreen3* live = self.Get())
                (live->*handler)(text);
        };
    };
    _listeners.push_back(Listen(ProfileNameInput.input.Get(), &engine::InputField::onValueChanged,
                                onText(&RegistrationScreen3::OnProfileNameValueChanged)));
    _listeners.push_back(Listen(RegistrationPassword.input.Get(), &engine::InputField::onValueChanged,
                                onText(&RegistrationScreen3::OnPasswordValueChanged)));
    _listeners.push_back(Listen(RegistrationPasswordRetype.input.Get(), &engine::InputField::onValueChanged,
                                onText(&RegistrationScreen3::OnPasswordRetypeValueChanged)));
    _listeners.push_back(Listen(TOS.Get(), &engine::Toggle::onValueChanged,
                                [self](bool on)
                                {
                                    if (RegistrationScreen3* live = self.Get())
                                        live->OnTOSValueChanged(on);
                                }));
    _listeners.push_back(Listen(_privacyPolicyButton.Get(), &engine::Button::onClick,
                                [self]
                                {
                                    if (RegistrationScreen3* live = self.Get())
                                        live->OpenPrivacyPolicy();
                                }));
    _listeners.push_back(Listen(_termsButton.Get(), &engine::Button::onClick,
                                [self]
                                {
                                    if (RegistrationScreen3* live = self.Get())
                                        live->OpenPrivacyPolicy();
                                }));
    _listeners.push_back(Listen(_readTermsButton.Get(), &engine::Button::onClick,
                                [self]
                                {
                                    RegistrationScreen3* live = self.Get();
                                    if (live != nullptr && live->OnTermsRequested)
                                        live->OnTermsRequested();
                                }));
}

void RegistrationScreen3::Unsubscribe()
{
    for (const auto& stop : _listeners)
        if (stop)
            stop();
    _listeners.clear();
}

// Judges the name alone first. An invalid name ends the check with its message; a valid one
// enables Continue if both password flags are set, and otherwise points to the password that holds
// it back.
void RegistrationScreen3::OnProfileNameValueChanged(const std::string& text)
{
    ShowCheckBlock(false);
    SetProfileNameErrorMode(false);
    // The result is empty for an acceptable name; otherwise it holds the localization key of the
    // message.
    if (const auto error = RegistrationForm::ProfileNameError(text))
    {
        SetErrorText(app::LocalizationManager::GetLocalizedString(*error));
        _profileNameValid = false;
        SetContinue(false);
        return;
    }
    SetErrorText("");
    _profileNameValid = true;
    if (_passwordValid && _passwordRetypeValid)
    {
        SetContinue(true);
        return;
    }
    SetContinue(false);
    // Password errors are raised from here only once both password fields have text. With a valid
    // name and an empty retype field, Continue is simply off and no error appears.
    if (!TextOf(RegistrationPassword).empty() && !TextOf(RegistrationPasswordRetype).empty())
        RecheckPasswords();
}

void RegistrationScreen3::OnPasswordValueChanged(const std::string& text)
{
    ShowCheckBlock(true);
    // Both password frames are cleared, because an edit here can also change whether the retyped
    // text matches.
    SetPasswordErrorMode(false);
    SetPasswordRetypeErrorMode(false);
    SetErrorText("");
    const PasswordRules::Results results = PasswordRules::Check(text).Held();
    bool allHold = true;
    // The loop does not stop at the first broken rule, because each rule text needs its colour.
    // The index ties a result to its text, so the results must keep the order of _ruleTexts and
    // not outnumber its four entries.
    for (std::size_t i = 0; i < results.size(); ++i)
    {
        if (engine::Text* rule = _ruleTexts[i].Get())
            rule->color = PasswordRules::RuleColor(results[i]);
        allHold = allHold && results[i];
    }
    if (!allHold)
    {
        // The retype flag keeps its old value here. Continue stays off through _passwordValid, and
        // the flag is worked out again the next time every rule holds.
        _passwordValid = false;
        SetContinue(false);
        return;
    }
    _passwordValid = true;
    // The match is checked from this side too: someone may fill in the retype field first and then
    // correct the password, which raises no event on the retype field.
    const std::string retyped = TextOf(RegistrationPasswordRetype);
    if (retyped == text)
    {
        _passwordRetypeValid = true;
        if (_profileNameValid)
            SetContinue(true);
        else
            RecheckName();
        return;
    }
    _passwordRetypeValid = false;
    SetContinue(false);
    // An empty retype field is not reported as a mismatch, since the user may not have reached it
    // yet.
    if (!retyped.empty())
        RecheckPasswords();
}

// Compares with the password as it stands now. A mismatch shows only the message while typing; the
// field's frame is left to RecheckPasswords.
void RegistrationScreen3::OnPasswordRetypeValueChanged(const std::string& text)
{
    ShowCheckBlock(false);
    SetPasswordRetypeErrorMode(false);
    if (text != TextOf(RegistrationPassword))
    {
        SetErrorText(app::LocalizationManager::GetLocalizedString(RegistrationForm::PasswordsMismatch));
        SetContinue(false);
        _passwordRetypeValid = false;
        return;
    }
    SetErrorText("");
    _passwordRetypeValid = true;
    if (_passwordValid && _profileNameValid)
    {
        SetContinue(true);
        return;
    }
    SetContinue(false);
    // The texts match but something else blocks Continue. A password that breaks a rule is
    // reported first, which brings back the check block hidden above; otherwise the name must be
    // the cause.
    if (!_passwordValid)
        RecheckPasswords();
    else
        RecheckName();
}

void RegistrationScreen3::RecheckPasswords()
{
    // Broken rules come before a mismatch, so only one of the two problems is shown at a time.
    // This branch uses the coloured rules in place of an error text.
    if (!_passwordValid)
    {
        // The failing rules are coloured in the check block.
        const PasswordRules::Results results = PasswordRules::Check(TextOf(RegistrationPassword)).Held();
        for (std::size_t i = 0; i < results.size(); ++i)
            if (engine::Text* rule = _ruleTexts[i].Get())
                rule->color = PasswordRules::RuleColor(results[i]);
        ShowCheckBlock(true);
        SetPasswordErrorMode(true);
        return;
    }
    if (TextOf(RegistrationPasswordRetype) != TextOf(RegistrationPassword))
    {
        SetErrorText(app::LocalizationManager::GetLocalizedString(RegistrationForm::PasswordsMismatch));
        SetPasswordRetypeErrorMode(true);
    }
}

void RegistrationScreen3::RecheckName()
{
    // Both callers arrive with _profileNameValid false, so the frame is switched on without a
    // condition and only the message depends on the new check.
    if (const auto error = RegistrationForm::ProfileNameError(TextOf(ProfileNameInput)))
        SetErrorText(app::LocalizationManager::GetLocalizedString(*error));
    SetProfileNameErrorMode(true);
}

void RegistrationScreen3::OnTOSValueChanged(bool) { SetTOSErrorMode(false); }

void RegistrationScreen3::OpenPrivacyPolicy()
{
    (void)app::SystemBrowser::OpenConfiguredUrl(app::PrivacyPolicyPanel::kPrivacyPolicyUrlKey);
}

void RegistrationScreen3::SetTOSErrorMode(bool on) { RegistrationWidgets::SetErrorMode(_tosError.Get(), {}, on); }

void RegistrationScreen3::SetProfileNameErrorMode(bool on) { RegistrationWidgets::SetErrorMode(ProfileNameInput, on); }

void RegistrationScreen3::SetPasswordErrorMode(bool on) { RegistrationWidgets::SetErrorMode(RegistrationPassword, on); }

void RegistrationScreen3::SetPasswordRetypeErrorMode(bool on)
{
    RegistrationWidgets::SetErrorMode(RegistrationPasswordRetype, on);
}

// The registration view sends a taken name, a failed name check and a failed account creation
// through here. The validity flags are untouched, so the same entries can be submitted again.
void RegistrationScreen3::SetEmailError(const std::string& message)
{
    SetProfileNameErrorMode(true);
    SetErrorText(message);
}

// Looks only at the terms, because Continue already depends on the other three fields. A missing
// toggle counts as not accepted. Earlier errors are cleared first, so a terms error stands alone.
bool RegistrationScreen3::CheckErrors()
{
    DisableErrors();
    const bool accepted = TOS.Get() != nullptr && TOS->IsOn();
    if (!accepted)
        SetTOSErrorMode(true);
    return !accepted;
}

void RegistrationScreen3::DisableErrors()
{
    SetProfileNameErrorMode(false);
    SetPasswordErrorMode(false);
    SetPasswordRetypeErrorMode(false);
    SetTOSErrorMode(false);
    ShowCheckBlock(false);
    SetErrorText("");
}

void RegistrationScreen3::ClearScreen()
{
    DisableErrors();
    ClearInput();
}

void RegistrationScreen3::ClearInput()
{
    // Quietly: emptying the fields is no typing to check.
    for (const FormField* field : {&ProfileNameInput, &RegistrationPassword, &RegistrationPasswordRetype})
        if (engine::InputField* input = field->input.Get())
            input->SetTextWithoutNotify("");
    if (engine::Toggle* toggle = TOS.Get())
        toggle->SetIsOnWithoutNotify(false);
    // The quiet setters skip the handlers that normally maintain these flags, so they are reset by
    // hand; otherwise Continue could stay usable over empty fields.
    _profileNameValid = false;
    _passwordValid = false;
    _passwordRetypeValid = false;
    SetContinue(false);
}

// Locks the page during a request and unlocks it afterwards.
void RegistrationScreen3::SetActiveUIElements(bool active)
{
    for (const FormField* field : {&ProfileNameInput, &RegistrationPassword, &RegistrationPasswordRetype})
        SetUsable(field->input, active);
    SetUsable(TOS, active);
    SetUsable(_privacyPolicyButton, active);
    SetUsable(_termsButton, active);
    SetUsable(_readTermsButton, active);
    SetUsable(_backButton, active);
    // Unlocking does not force Continue on: with active true but a retyped password that does not
    // match, it stays off.
    SetContinue(active && _profileNameValid && _passwordValid && _passwordRetypeValid);
}

// Writes only this page's two values and leaves the rest of the form alone, so one form can be
// passed through all three pages in turn.
void RegistrationScreen3::FillForm(RegistrationForm& form) const
{
    form.profileName = TextOf(ProfileNameInput);
    form.password = TextOf(RegistrationPassword);
}

void RegistrationScreen3::FocusProfileName()
{
    engine::InputField* input = ProfileNameInput.input.Get();
    if (input == nullptr)
        return;
    // The event system may not exist, in which case the field is still activated but not selected.
    if (engine::EventSystem* events = engine::EventSystem::Existing())
        events->SetSelectedGameObject(&input->Owner());
    input->ActivateInputField();
}

void RegistrationScreen3::SetErrorText(const std::string& text)
{
    if (engine::Text* error = _errorText.Get())
    {
        error->text = text;
        // Empty text hides the whole object, so SetErrorText("") is how an error is removed.
        error->Owner().SetActive(!text.empty());
    }
}

void RegistrationScreen3::SetContinue(bool usable) { SetUsable(_continueButton, usable); }

void RegistrationScreen3::ShowCheckBlock(bool shown)
{
    if (engine::SceneObject* block = _passwordCheckBlock.Get())
        block->SetActive(shown);
}

void RegistrationScreen3::RemapReferences(const engine::CloneMap& map)
{
    for (FormField* field : {&ProfileNameInput, &RegistrationPassword, &RegistrationPasswordRetype})
    {
        field->input = map.Remap(field->input);
        field->caption = map.Remap(field->caption);
        field->errorFrame = map.Remap(field->errorFrame);
    }
    TOS = map.Remap(TOS);
    _tosError = map.Remap(_tosError);
    _errorText = map.Remap(_errorText);
    _privacyPolicyButton = map.Remap(_privacyPolicyButton);
    _termsButton = map.Remap(_termsButton);
    _readTermsButton = map.Remap(_readTermsButton);
    _continueButton = map.Remap(_continueButton);
    _backButton = map.Remap(_backButton);
    _passwordCheckBlock = map.Remap(_passwordCheckBlock);
    for (auto& rule : _ruleTexts)
        rule = map.Remap(rule);
    // Copied stop actions would still refer to the source page's controls and listener ids, and
    // running them would silence that page. They are dropped without being called, and OnEnable
    // builds new ones.
    _listeners.clear();
}

} // namespace accounts
