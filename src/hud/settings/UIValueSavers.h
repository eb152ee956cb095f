#pragma once

#include "hud/settings/BaseUIValueSaver.h"
#include "hud/views/SwingTypes.h"
#include "simulation/clubs/ClubInfo.h"

#include <optional>

namespace engine
{
class Dropdown;
class Slider;
class Toggle;
} // namespace engine

namespace hud
{

class ClubSelectionDropdown;
class DistanceSelectionDropdown;
class DistanceSlider;
class SwingSelectionDropdown;

/// Puts the slider back silently.
class SliderValueSaver : public TypedUIValueSaver<SliderValueSaver, engine::Slider, float>
{
  public:
    void SaveValue() override;
    void ReturnValue() override;
};

/// Puts the toggle back through its change event.
class ToggleValueSaver : public TypedUIValueSaver<ToggleValueSaver, engine::Toggle, bool>
{
  public:
    void SaveValue() override;
    void ReturnValue() override;
};

/// Puts the dropdown's index back silently.
class DropdownValueSaver : public TypedUIValueSaver<DropdownValueSaver, engine::Dropdown, int>
{
  public:
    void SaveValue() override;
    void ReturnValue() override;
};

/// Puts the club back through the picker's choice handler.
class ClubSelectionDropdownValueSaver
    : public TypedUIValueSaver<ClubSelectionDropdownValueSaver, ClubSelectionDropdown, simulation::ClubInfo>
{
  public:
    void SaveValue() override;
    void ReturnValue() override;
};

class DistanceSelectionDropdownValueSaver
    : public TypedUIValueSaver<DistanceSelectionDropdownValueSaver, DistanceSelectionDropdown, float>
{
  public:
    void SaveValue() override;
    void ReturnValue() override;
};

/// Works only once the slider is set up, and restores only a snapshot taken then.
class DistanceSliderValueSaver : public TypedUIValueSaver<DistanceSliderValueSaver, DistanceSlider, float>
{
  public:
    bool saverInit = false;
    void SaveValue() override;
    void ReturnValue() override;
};

/// Restores only a swing length that was saved.
class SwingSelectionDropdownValueSaver
    : public TypedUIValueSaver<SwingSelectionDropdownValueSaver, SwingSelectionDropdown, std::optional<SwingTypes>>
{
  public:
    void SaveValue() override;
    void ReturnValue() override;
};

} // namespace hud
