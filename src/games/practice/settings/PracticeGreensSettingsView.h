#pragma once

#include "engine/scene/Component.h"
#include "games/practice/area/PracticeAreaFieldType.h"
#include "games/practice/greens/PracticeGreenSettings.h"
#include "games/practice/settings/PracticeAreaSettingsPanel.h"

#include <string_view>

namespace engine
{
class Button;
class SceneObject;
class Slider;
class Text;
} // namespace engine

namespace games::practice
{

/// The target-greens panel of the practice-area settings screen: difficulty tabs with three
/// greens each, a distance slider (standard mode) or a minimum and maximum distance (randomizer
/// mode), apply and back. The last applied choice is remembered under the keys below.
class PracticeGreensSettingsView : public engine::Cloneable<PracticeGreensSettingsView, PracticeAreaSettingsPanel>
{
  public:
    static constexpr std::string_view kSelectedFieldKey = "TargetGreensSelectedFieldSettings";
    static constexpr std::string_view kFieldComplexityKey = "TargetGreensFieldComplexitySettings";
    static constexpr std::string_view kLastUsedDistanceKey = "TargetGreensLastUsedDistanceSettings";
    static constexpr std::string_view kLastUsedMinDistanceKey = "TargetGreensLastUsedMinDistanceSettings";
    static constexpr std::string_view kLastUsedMaxDistanceKey = "TargetGreensLastUsedMaxDistanceSettings";
    static constexpr std::string_view kSwitchToStandardKey = "PracticeGreens_SwitchToStandard";
    static constexpr std::string_view kSwitchToRandomizerKey = "PracticeGreens_SwitchToRandomizer";

    static constexpr float MinYardageValue = 10.0f;
    static constexpr float MaxYardageValue = 350.0f;
    static constexpr float DefaultMinDistance = 60.0f;
    static constexpr float DefaultMaxDistance = 220.0f;
    static constexpr float kDefaultDistance = 150.0f;

    /// `_distanceSlider` is the standard mode's slider.
    engine::SceneObject* _sliderContent = nullptr;
    engine::SceneObject* _randomizerContent = nullptr;
    engine::Button* _switchModeButton = nullptr;
    engine::Text* _switchModeLabel = nullptr;
    engine::Slider* _minDistanceSelector = nullptr;
    engine::Slider* _maxDistanceSelector = nullptr;
    /// The randomizer flag's start value; not stored.
    bool _isRandomizerActive = false;

    /// Also selects the stored distances.
    void LoadLastUsedField() override;
    void OnSwitchModeButtonClick();
    void Apply() override;

    /// The choice on the panel as it would be applied (yards), without storing it.
    [[nodiscard]] PracticeGreenSettings ReadSettings() const;
    [[nodiscard]] bool IsRandomizerActive() const { return _isRandomizerActive; }

    /// Builds the panel's controls under `root` and returns its component (hidden).
    static PracticeGreensSettingsView* Build(engine::SceneObject& root);

  protected:
    void WireOwnControls() override;

  private:
    void UpdateModeLabel();
    void ShowModeContent();
};

} // namespace games::practice
