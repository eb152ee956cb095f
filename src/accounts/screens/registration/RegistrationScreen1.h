#pragma once

#include "accounts/screens/registration/RegistrationForm.h"
#include "accounts/screens/registration/RegistrationWidgets.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine
{
class Button;
class Dropdown;
class Toggle;
} // namespace engine

namespace accounts
{

/// Page 1 of the registration: names, telephone, e-mail, where the person heard of us, gender
/// and handedness.
class RegistrationScreen1 : public engine::Cloneable<RegistrationScreen1>
{
  public:
    FormField FirstName;
    FormField LastName;
    FormField Telephone;
    FormField Email;
    engine::Ref<engine::Dropdown> WhereFindUs;
    engine::Ref<engine::Toggle> Male;
    engine::Ref<engine::Toggle> Female;
    engine::Ref<engine::Toggle> LeftHandToggle;
    engine::Ref<engine::Toggle> RightHandToggle;
    engine::Ref<engine::SceneObject> _genderError;
    engine::Ref<engine::SceneObject> _handsError;
    engine::Ref<engine::Button> _continueButton;

    /// Clears every error, then puts each field or group that fails its rule in error; true when
    /// one did.
    bool CheckErrors();
    void DisableErrors();
    /// Errors cleared and every input emptied.
    void ClearScreen();
    void ClearInput();
    void SetActiveUIElements(bool active);
    void SetEmailError(bool on);
    /// Empties the e-mail field and focuses it (after a taken address).
    void UseDifferentEmail();
    /// Shows the dropdown's chosen option again.
    void ResetDropdown();
    /// Page 1's part of the form.
    void FillForm(RegistrationForm& form) const;

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void Awake() override;
};

} // namespace accounts
