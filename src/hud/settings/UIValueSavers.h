#pragma once

#include "app/settings/BaseUIValueSaver.h"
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
class SliderValueSaver : public engine::Cloneable<SliderValueSaver, app::BaseUIValueSaver<engine::Slider, float>>
{
  public:
    void SaveValue() override;
    void ReturnValue() override;
};

/// Puts the toggle back through its change event.
class ToggleValueSaver : public engine::Cloneable<ToggleValueSaver, app::BaseUIValueSaver<engine::Toggle, bool>>
{
  public:
    void SaveValue() override;
    void ReturnValue() override;
};

/// Puts the dropdown's index back silently.
class DropdownValueSaver : public engine::Cloneable<DropdownValueSaver, app::BaseUIValueSaver<engine::Dropdown, int>>
{
  public:
    void SaveValue() override;
    void ReturnValue() override;
};

/// Puts the club back through the picker's choice handler.
class ClubSelectionDropdownValueSaver
    : public engine::Cloneable<ClubSelectionDropdownValueSaver,
                               app::BaseUIValueSaver<ClubSelectionDropdown, simulation::ClubInfo>>
{
  public:
    void SaveValue() override;
    void ReturnValue() override;
};

class DistanceSelectionDropdownValueSaver
    : public engine::Cloneable<DistanceSelectionDropdownValueSaver,
                               app::BaseUIValueSaver<DistanceSelectionDropdown, float>>
{
  public:
    void SaveValue() override;
    void ReturnValue() override;
};

/// Works only once the slider is set up, and restores only a snapshot taken then.
class DistanceSliderValueSaver
    : public engine::Cloneable<DistanceSliderValueSaver, app::BaseUIValueSaver<DistanceSlider, float>>
{
  public:
    bool saverInit = false;
    void SaveValue() override;
    void ReturnValue() override;
};

/// Restores only a swing length that was saved.
class SwingSelectionDropdownValueSaver
    : public engine::Cloneable<SwingSelectionDropdownValueSaver,
                               app::BaseUIValueSaver<SwingSelectionDropdown, std::optional<SwingTypes>>>
{
  public:
    void SaveValue() override;
    void ReturnValue() override;
};

} // namespace hud
