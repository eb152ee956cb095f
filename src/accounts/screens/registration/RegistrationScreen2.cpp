/*
 * Fills the country and state dropdowns from two JSON tables and adapts the page to the chosen
 * country. ReadConfigs loads the tables, puts the tap-to-select text in front of the names and
 * runs the change handlers, which cache the chosen names. FillForm and CheckErrors work from these
 * cached names, not from the dropdowns, so every silent change of a dropdown must be followed by
 * its handler. The tap-to-select text is both the first option and the mark of "nothing chosen" in
 * the checks.
 */
#include "accounts/screens/registration/RegistrationScreen2.h"

#include "app/localization/LocalizationManager.h"
#include "app/log/AppLog.h"
#include "engine/core/EngineLog.h"
#include "engine/resources/Resources.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace accounts
{

namespace
{

std::string TextOf(const FormField& field) { return field.input.Get() != nullptr ? field.input->GetText() : ""; }

std::string OptionText(const engine::Dropdown* dropdown, int index)
{
    // An index outside the options, or no dropdown, gives empty text instead of an out-of-range
    // access.
    if (dropdown == nullptr || index < 0 || index >= static_cast<int>(dropdown->options.size()))
        return {};
    // A name that ends in a carriage return would not equal the country constants: "United
    // States\r" has to become "United States" before ControlsFor compares it.
    return RegistrationForm::WithoutCarriageReturns(dropdown->options[static_cast<std::size_t>(index)].text);
}

template <typename T> void SetUsable(const engine::Ref<T>& control, bool active)
{
    if (T* live = control.Get())
        live->SetInteractable(active);
}

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown)
{
    if (engine::SceneObject* live = object.Get())
        live->SetActive(shown);
}

CodeTable ReadTable(std::string_view resource, std::string_view name)
{
    const std::optional<std::string> text = engine::Resources::ReadText(resource);
    std::optional<CodeTable> table = text ? RegistrationForm::ParseCodeTable(*text) : std::nullopt;
    // An unreadable resource and text that is not a JSON object end here alike, with the same
    // message. An empty object is a valid table and logs nothing.
    if (!table)
    {
        app::AppLog::LogError("Error. Config " + std::string(name) + " was not found!");
        return {};
    }
    return *table;
}

} // namespace

void RegistrationScreen2::Start() { ReadConfigs(); }

// Can be called again, for example after a language change: it translates the first option anew
// and puts both dropdowns back on it.
void RegistrationScreen2::ReadConfigs()
{
    _configsRead = true;
    ReadCountryCodes();
    ReadStateCodes();
    // Must come before FillDropdown, which uses this text as the first option.
    _currentTapToSelectText = app::LocalizationManager::GetLocalizedString(TapSelectKey);
    if (engine::Dropdown* country = Country.Get())
    {
        FillDropdown(country, CountryCodes);
        CountryValueChange(country->Value());
    }
    if (engine::Dropdown* state = State.Get())
    {
        FillDropdown(state, StateCodes);
        state->SetValueWithoutNotify(0);
        // The state value becomes the tap-to-select text even while no country is chosen;
        // CheckAddress looks at it only for the United States.
        StateValueChange(0);
    }
}

// Replaces the table alone; the dropdown keeps its old options until ReadConfigs fills it again.
void RegistrationScreen2::ReadCountryCodes() { CountryCodes = ReadTable(CountryCodesResource, "CountryCodes"); }

void RegistrationScreen2::ReadStateCodes() { StateCodes = ReadTable(StateCodesResource, "StateCodes"); }

// Table entry i becomes option i + 1, because option 0 is the tap-to-select text. The dropdown
// must not be null, and the caller has to run the change handler afterwards, as the value is set
// without notifying.
void RegistrationScreen2::FillDropdown(engine::Dropdown* dropdown, const CodeTable& table)
{
    dropdown->ClearOptions();
    std::vector<std::string> options{_currentTapToSelectText};
    for (const auto& [name, code] : table)
        options.push_back(name);
    dropdown->AddOptions(options);
    dropdown->SetValueWithoutNotify(0);
    dropdown->RefreshShownValue();
}

void RegistrationScreen2::CountryValueChange(int index)
{
    // Stored first, since ApplyCountryControls decides from this member and takes no argument.
    _currentCountryValue = OptionText(Country.Get(), index);
    engine::EngineLog::Info(_currentCountryValue);
    ApplyCountryControls();
}

// Shows, hides and empties the state and zip controls to suit the cached country. Going from the
// United States to the United Kingdom hides the state and clears its cached name but keeps the
// typed zip; going on to France hides and empties the zip too.
void RegistrationScreen2::ApplyCountryControls()
{
    const RegistrationForm::AddressControls controls = RegistrationForm::ControlsFor(_currentCountryValue);
    SetShown(_stateLabel, controls.stateShown);
    if (engine::Text* label = _stateTextLabel.Get())
    {
        label->Owner().SetActive(controls.stateShown);
        if (controls.stateShown)
            label->text = OptionText(State.Get(), State.Get() != nullptr ? State->Value() : 0);
    }
    if (engine::Dropdown* state = State.Get())
    {
        state->Owner().SetActive(controls.stateShown);
        state->SetInteractable(controls.stateShown);
    }
    // Only the cached name is cleared. The hidden dropdown keeps its value, so returning to the
    // United States brings the earlier state back through StateValueChange.
    if (!controls.stateShown)
        _currentStateValue.clear();
    else
        StateValueChange(State.Get() != nullptr ? State->Value() : 0);
    SetShown(_zipLabel, controls.zipShown);
    if (engine::InputField* zip = Zip.input.Get())
    {
        zip->Owner().SetActive(controls.zipShown);
        zip->SetInteractable(controls.zipShown);
    }
    // A hidden zip must not keep its text, because GenerateParameters sends any zip that is not
    // empty, whatever the country.
    if (!controls.zipShown)
        if (engine::InputField* zip = Zip.input.Get())
            zip->SetText("");
}

void RegistrationScreen2::StateValueChange(int index)
{
    _currentStateValue = OptionText(State.Get(), index);
    if (engine::Text* label = _stateTextLabel.Get())
        label->text = _currentStateValue;
}

bool RegistrationScreen2::CheckErrors()
{
    DisableErrors();
    RegistrationForm form;
    FillForm(form);
    // With the United States chosen and the state still on option 0, the cached state equals this
    // text and is marked as an error.
    const RegistrationForm::AddressErrors errors = form.CheckAddress(_currentTapToSelectText);
    RegistrationWidgets::SetErrorMode(Address1, errors.address);
    RegistrationWidgets::SetErrorMode(City, errors.city);
    // The country and state are not FormFields, so their error object and caption are passed
    // separately.
    RegistrationWidgets::SetErrorMode(_countryError.Get(), {_countryCaption.Get()}, errors.country);
    RegistrationWidgets::SetErrorMode(Zip, errors.zip);
    RegistrationWidgets::SetErrorMode(_stateError.Get(), {_stateCaption.Get()}, errors.state);
    return errors.Any();
}

void RegistrationScreen2::DisableErrors()
{
    for (const FormField* field : {&Address1, &Address2, &City, &Zip})
        RegistrationWidgets::SetErrorMode(*field, false);
    RegistrationWidgets::SetErrorMode(_countryError.Get(), {_countryCaption.Get()}, false);
    RegistrationWidgets::SetErrorMode(_stateError.Get(), {_stateCaption.Get()}, false);
}

void RegistrationScreen2::ClearScreen()
{
    DisableErrors();
    ClearInput();
}

void RegistrationScreen2::ClearInput()
{
    for (const FormField* field : {&Address1, &Address2, &City, &Zip})
        if (engine::InputField* input = field->input.Get())
            input->SetText("");
    // Both values are reset silently, so the cached names still hold the old choice until the
    // handlers below run.
    for (engine::Dropdown* dropdown : {Country.Get(), State.Get()})
        if (dropdown != nullptr)
            dropdown->SetValueWithoutNotify(0);
    // Before ReadConfigs has run, the handlers would cache whatever options the dropdowns held
    // before they were filled.
    if (_configsRead)
    {
        CountryValueChange(0);
        StateValueChange(0);
    }
    ResetDropdown();
}

void RegistrationScreen2::SetActiveUIElements(bool active)
{
    for (const FormField* field : {&Address1, &Address2, &City, &Zip})
        SetUsable(field->input, active);
    SetUsable(Country, active);
    // Unlocking the page must not enable the state dropdown for a country without states, so the
    // country rule from ApplyCountryControls is applied again.
    SetUsable(State, active && RegistrationForm::ControlsFor(_currentCountryValue).stateShown);
    SetUsable(_continueButton, active);
    SetUsable(_backButton, active);
}

void RegistrationScreen2::ResetDropdown()
{
    for (engine::Dropdown* dropdown : {Country.Get(), State.Get()})
        if (dropdown != nullptr)
            dropdown->RefreshShownValue();
}

void RegistrationScreen2::FillForm(RegistrationForm& form) const
{
    form.address1 = TextOf(Address1);
    form.address2 = TextOf(Address2);
    form.city = TextOf(City);
    form.zip = TextOf(Zip);
    // Names, not codes, are stored here; GenerateParameters looks up the codes.
    form.country = _currentCountryValue;
    form.state = _currentStateValue;
}

// Covers the widget references only. The tables and cached names are plain values that need no
// remapping, while any new reference has to be added here for clones to use their own widgets.
void RegistrationScreen2::RemapReferences(const engine::CloneMap& map)
{
    for (FormField* field : {&Address1, &Address2, &City, &Zip})
    {
        field->input = map.Remap(field->input);
        field->caption = map.Remap(field->caption);
        field->errorFrame = map.Remap(field->errorFrame);
    }
    Country = map.Remap(Country);
    State = map.Remap(State);
    _countryCaption = map.Remap(_countryCaption);
    _stateCaption = map.Remap(_stateCaption);
    _countryError = map.Remap(_countryError);
    _stateError = map.Remap(_stateError);
    _stateLabel = map.Remap(_stateLabel);
    _stateTextLabel = map.Remap(_stateTextLabel);
    _zipLabel = map.Remap(_zipLabel);
    _continueButton = map.Remap(_continueButton);
    _backButton = map.Remap(_backButton);
}

} // namespace accounts
