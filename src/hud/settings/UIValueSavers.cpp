/*
 * Each saver copies the current value of one control into _savedValue and later writes it back, so
 * SaveValue has to run before ReturnValue for the restore to mean anything. They differ in how the
 * value goes back: some set it directly, others go through the control's own selection method. A
 * saver without a live control does nothing and keeps its earlier snapshot.
 */
#include "hud/settings/UIValueSavers.h"

#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "hud/views/ClubSelectionDropdown.h"
#include "hud/views/DistanceSelectionDropdown.h"
#include "hud/views/DistanceSlider.h"
#include "hud/views/SwingSelectionDropdown.h"

namespace hud
{

void SliderValueSaver::SaveValue()
{
    if (const engine::Slider* slider = _uiComponent.Get())
        _savedValue = slider->Value();
}

void SliderValueSaver::ReturnValue()
{
    if (engine::Slider* slider = _uiComponent.Get())
        slider->SetValueWithoutNotify(_savedValue);
}

void ToggleValueSaver::SaveValue()
{
    if (const engine::Toggle* toggle = _uiComponent.Get())
        _savedValue = toggle->IsOn();
}

void ToggleValueSaver::ReturnValue()
{
    if (engine::Toggle* toggle = _uiComponent.Get())
        toggle->SetIsOn(_savedValue);
}

void DropdownValueSaver::SaveValue()
{
    // Only the index is kept, so the option list must have the same order at restore time for it
    // to pick the same entry.
    if (const engine::Dropdown* dropdown = _uiComponent.Get())
        _savedValue = dropdown->Value();
}

void DropdownValueSaver::ReturnValue()
{
    if (engine::Dropdown* dropdown = _uiComponent.Get())
        dropdown->SetValueWithoutNotify(_savedValue);
}

void ClubSelectionDropdownValueSaver::SaveValue()
{
    if (const ClubSelectionDropdown* picker = _uiComponent.Get())
        _savedValue = picker->ClubInfo();
}

void ClubSelectionDropdownValueSaver::ReturnValue()
{
    if (ClubSelectionDropdown* picker = _uiComponent.Get())
        picker->OnClubSelected(_savedValue);
}

void DistanceSelectionDropdownValueSaver::SaveValue()
{
    if (const DistanceSelectionDropdown* picker = _uiComponent.Get())
        _savedValue = picker->Value();
}

void DistanceSelectionDropdownValueSaver::ReturnValue()
{
    if (DistanceSelectionDropdown* picker = _uiComponent.Get())
        picker->SetValue(_savedValue);
}

void DistanceSliderValueSaver::SaveValue()
{
    const DistanceSlider* slider = _uiComponent.Get();
    // Before the slider is set up nothing is read, so an earlier snapshot and its flag stay as
    // they were.
    if (slider == nullptr || !slider->Init())
        return;
    _savedValue = static_cast<float>(slider->CurrentDistance());
    // Set only after a real read; without it ReturnValue would push a value that was never saved
    // into the slider.
    saverInit = true;
}

void DistanceSliderValueSaver::ReturnValue()
{
    DistanceSlider* slider = _uiComponent.Get();
    if (slider == nullptr || !slider->Init() || !saverInit)
        return;
    slider->AssignDistanceSliderValue(_savedValue);
}

void SwingSelectionDropdownValueSaver::SaveValue()
{
    if (const SwingSelectionDropdown* picker = _uiComponent.Get())
        _savedValue = picker->SwingType();
}

void SwingSelectionDropdownValueSaver::ReturnValue()
{
    SwingSelectionDropdown* picker = _uiComponent.Get();
    // An empty optional means no swing type was saved, and the picker then keeps its current
    // choice.
    if (picker != nullptr && _savedValue)
        picker->OnSwingSelected(*_savedValue);
}

} // namespace hud
