#pragma once

#include "accounts/screens/registration/RegistrationForm.h"
#include "accounts/screens/registration/RegistrationWidgets.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <string>
#include <string_view>

namespace engine
{
class Button;
class Dropdown;
class Text;
} // namespace engine

namespace accounts
{

/// Page 2 of the registration: the postal address. The country and state dropdowns come from the
/// "Configs/CountryCodes" and "Configs/StateCodes" tables; the state is asked (and, with the zip,
/// required) only for the United States, the zip also offered for the United Kingdom.
class RegistrationScreen2 : public engine::Cloneable<RegistrationScreen2>
{
  public:
    static constexpr std::string_view CountryCodesResource = "Configs/CountryCodes";
    static constexpr std::string_view StateCodesResource = "Configs/StateCodes";
    static constexpr std::string_view TapSelectKey = "CreateAccount_TapSelect";

    FormField Address1;
    FormField Address2;
    FormField City;
    FormField Zip;
    engine::Ref<engine::Dropdown> Country;
    engine::Ref<engine::Dropdown> State;
    engine::Ref<engine::Text> _countryCaption;
    engine::Ref<engine::Text> _stateCaption;
    engine::Ref<engine::SceneObject> _countryError;
    engine::Ref<engine::SceneObject> _stateError;
    /// The state's caption label, the label that repeats the chosen state, and the zip's label.
    engine::Ref<engine::SceneObject> _stateLabel;
    engine::Ref<engine::Text> _stateTextLabel;
    engine::Ref<engine::SceneObject> _zipLabel;
    engine::Ref<engine::Button> _continueButton;
    engine::Ref<engine::Button> _backButton;

    CodeTable CountryCodes;
    CodeTable StateCodes;

    [[nodiscard]] const std::string& CountryValue() const { return _currentCountryValue; }
    [[nodiscard]] const std::string& StateValue() const { return _currentStateValue; }
    [[nodiscard]] const std::string& TapToSelectText() const { return _currentTapToSelectText; }

    void CountryValueChange(int index);
    void StateValueChange(int index);
    /// Reads both tables and fills the dropdowns (a missing table leaves its dropdown with only the
    /// tap-to-select option).
    void ReadConfigs();
    void ReadCountryCodes();
    void ReadStateCodes();
    bool CheckErrors();
    void DisableErrors();
    void ClearScreen();
    void ClearInput();
    void SetActiveUIElements(bool active);
    void ResetDropdown();
    void FillForm(RegistrationForm& form) const;

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void Start() override;

  private:
    void FillDropdown(engine::Dropdown* dropdown, const CodeTable& table);
    void ApplyCountryControls();

    std::string _currentCountryValue;
    std::string _currentStateValue;
    std::string _currentTapToSelectText;
    bool _configsRead = false;
};

} // namespace accounts
