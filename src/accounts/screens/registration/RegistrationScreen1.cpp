/*
 * Moves page 1 between its widgets and a RegistrationForm, and shows which fields fail.
 * CheckErrors clears old errors, copies the widgets into a temporary form with FillForm, lets the
 * form judge them and passes each flag to RegistrationWidgets. The widgets are the only store of
 * what was entered, so clearing them clears the page. Widget references may be unset: reading one
 * then gives empty text or "off", and writing to it does nothing.
 */
#include "accounts/screens/registration/RegistrationScreen1.h"

#include "app/localization/LocalizationManager.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace accounts
{

namespace
{

// A missing toggle counts as off, so a group with no live toggle fails its rule in CheckErrors.
bool IsOn(const engine::Ref<engine::Toggle>& toggle) { return toggle.Get() != nullptr && toggle->IsOn(); }

std::string TextOf(const FormField& field) { return field.input.Get() != nullptr ? field.input->GetText() : ""; }

void Clear(const FormField& field)
{
    if (engine::InputField* input = field.input.Get())
        input->SetText("");
}

void SetOff(const engine::Ref<engine::Toggle>& toggle)
{
    if (engine::Toggle* live = toggle.Get())
        live->SetIsOn(false);
}

// Serves input fields, toggles, dropdowns and buttons alike, since it needs nothing but
// SetInteractable.
template <typename T> void SetUsable(const engine::Ref<T>& control, bool active)
{
    if (T* live = control.Get())
        live->SetInteractable(active);
}

} // namespace

void RegistrationScreen1::Awake()
{
    // The options are localisation keys; what shows is their text in the current language.
    if (engine::Dropdown* dropdown = WhereFindUs.Get())
    {
        // Each key is overwritten by its translation, so this must run once per set of options; a
        // second pass would look up text that is already translated.
        for (auto& option : dropdown->options)
            option.text = app::LocalizationManager::GetLocalizedString(option.text);
        dropdown->RefreshShownValue();
    }
}

bool RegistrationScreen1::CheckErrors()
{
    // Also removes an error set from outside through SetEmailError, which therefore lasts only
    // until the next check.
    DisableErrors();
    RegistrationForm form;
    FillForm(form);
    const RegistrationForm::PersonalErrors errors = form.CheckPersonal();
    RegistrationWidgets::SetErrorMode(FirstName, errors.firstName);
    RegistrationWidgets::SetErrorMode(LastName, errors.lastName);
    RegistrationWidgets::SetErrorMode(Email, errors.email);
    // Gender and handedness are groups without a caption of their own, hence the empty list; only
    // the error object is switched.
    RegistrationWidgets::SetErrorMode(_genderError.Get(), {}, errors.gender);
    RegistrationWidgets::SetErrorMode(_handsError.Get(), {}, errors.hands);
    return errors.Any();
}

void RegistrationScreen1::DisableErrors()
{
    for (const FormField* field : {&FirstName, &LastName, &Telephone, &Email})
        RegistrationWidgets::SetErrorMode(*field, false);
    RegistrationWidgets::SetErrorMode(_genderError.Get(), {}, false);
    RegistrationWidgets::SetErrorMode(_handsError.Get(), {}, false);
}

void RegistrationScreen1::ClearScreen()
{
    DisableErrors();
    ClearInput();
}

void RegistrationScreen1::ClearInput()
{
    for (const FormField* field : {&FirstName, &LastName, &Telephone, &Email})
        Clear(*field);
    for (const auto* toggle : {&Male, &Female, &LeftHandToggle, &RightHandToggle})
        SetOff(*toggle);
    // Set without notifying, so change listeners do not run for a reset; ResetDropdown then
    // redraws the caption for option 0.
    if (engine::Dropdown* dropdown = WhereFindUs.Get())
        dropdown->SetValueWithoutNotify(0);
    ResetDropdown();
}

// Changes only whether the controls respond; their values and error marks stay as they are.
void RegistrationScreen1::SetActiveUIElements(bool active)
{
    for (const FormField* field : {&FirstName, &LastName, &Telephone, &Email})
        SetUsable(field->input, active);
    for (const auto* toggle : {&Male, &Female, &LeftHandToggle, &RightHandToggle})
        SetUsable(*toggle, active);
    SetUsable(WhereFindUs, active);
    SetUsable(_continueButton, active);
}

void RegistrationScreen1::SetEmailError(bool on) { RegistrationWidgets::SetErrorMode(Email, on); }

void RegistrationScreen1::UseDifferentEmail()
{
    Clear(Email);
    if (engine::InputField* input = Email.input.Get())
    {
        // Without an event system the selection step is skipped, but the field is still activated
        // for typing.
        if (engine::EventSystem* events = engine::EventSystem::Existing())
            events->SetSelectedGameObject(&input->Owner());
        input->ActivateInputField();
    }
}

void RegistrationScreen1::ResetDropdown()
{
    if (engine::Dropdown* dropdown = WhereFindUs.Get())
        dropdown->RefreshShownValue();
}

// Writes only page 1's members, so one form can be passed through the pages in turn without losing
// what another page put in.
void RegistrationScreen1::FillForm(RegistrationForm& form) const
{
    form.firstName = TextOf(FirstName);
    form.lastName = TextOf(LastName);
    form.telephone = TextOf(Telephone);
    form.email = TextOf(Email);
    const engine::Dropdown* dropdown = WhereFindUs.Get();
    // The visible caption is taken, so the value is in the language shown. Without a dropdown or
    // caption it is empty, which GenerateParameters leaves out just like the no-choice text.
    form.whereFoundCaption =
        dropdown != nullptr && dropdown->captionText.Get() != nullptr ? dropdown->captionText->text : "";
    // The first option means no choice in every language, whatever its translation reads.
    if (dropdown != nullptr && dropdown->Value() == 0)
        form.whereFoundCaption = std::string(RegistrationForm::WhereFindUsNoChoice);
    form.male = IsOn(Male);
    form.female = IsOn(Female);
    form.leftHand = IsOn(LeftHandToggle);
    form.rightHand = IsOn(RightHandToggle);
}

// Points a cloned page at the cloned widgets. A reference added to the class needs a line here as
// well, or the clone would go on using the widget of the page it was copied from.
void RegistrationScreen1::RemapReferences(const engine::CloneMap& map)
{
    for (FormField* field : {&FirstName, &LastName, &Telephone, &Email})
    {
        field->input = map.Remap(field->input);
        field->caption = map.Remap(field->caption);
        field->errorFrame = map.Remap(field->errorFrame);
    }
    WhereFindUs = map.Remap(WhereFindUs);
    for (auto* toggle : {&Male, &Female, &LeftHandToggle, &RightHandToggle})
        *toggle = map.Remap(*toggle);
    _genderError = map.Remap(_genderError);
    _handsError = map.Remap(_handsError);
    _continueButton = map.Remap(_continueButton);
}

} // namespace accounts
