#pragma once

#include "engine/scene/Component.h"
#include "games/practice/PracticeAreaFieldType.h"
#include "games/practice/PracticeGreenSettings.h"

#include <array>
#include <functional>
#include <string_view>

namespace engine
{
class Button;
class SceneObject;
class Slider;
class Text;
class Toggle;
} // namespace engine

namespace games
{
class IPracticeAreaController;
}

namespace games::practice
{

/// The target-greens panel of the practice-area settings screen: difficulty tabs with three
/// greens each, a distance slider (standard mode) or a minimum and maximum distance (randomizer
/// mode), apply and back. The last applied choice is remembered under the keys below.
class PracticeGreensSettingsView : public engine::Cloneable<PracticeGreensSettingsView>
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

    /// Set in the scene; not owned. Field toggles are indexed by the field's index, three per tab.
    engine::SceneObject* _settingsContent = nullptr;
    engine::SceneObject* _performanceContent = nullptr;
    engine::SceneObject* _sliderContent = nullptr;
    engine::SceneObject* _randomizerContent = nullptr;
    engine::SceneObject* _dialogPanel = nullptr;
    engine::Button* _switchModeButton = nullptr;
    engine::Text* _switchModeLabel = nullptr;
    engine::Button* _applyButton = nullptr;
    engine::Button* _backButton = nullptr;
    engine::Button* _dialogYesButton = nullptr;
    engine::Button* _dialogNoButton = nullptr;
    engine::Toggle* _performanceToggle = nullptr;
    engine::Toggle* _settingsToggle = nullptr;
    std::array<engine::Toggle*, 3> _complexityToggles{};
    std::array<engine::SceneObject*, 3> _fieldGroups{};
    std::array<engine::Toggle*, kFieldCount> _fieldToggles{};
    engine::Slider* _distanceSlider = nullptr;
    engine::Slider* _minDistanceSelector = nullptr;
    engine::Slider* _maxDistanceSelector = nullptr;
    /// The randomizer flag's start value; not stored.
    bool _isRandomizerActive = false;

    /// The practice-area screen's hooks: its back action (turns the practice area off), saving and
    /// restoring its UI values, and filling the performance content with this practice's rows.
    std::function<void()> BackAction;
    std::function<void()> SaveUiValues;
    std::function<void()> RestoreUiValues;
    std::function<void(engine::SceneObject& performanceContent)> FillPerformance;

    /// Keeps the coordinator and wires the panel's buttons, toggles and selectors.
    void Setup(IPracticeAreaController* controller);
    void Show();
    void Hide();
    void EnableDialogPanel(bool value);
    /// Selects the stored field and tab and the stored distances. Throws std::runtime_error when a
    /// stored name cannot be read (the easy tab is on then).
    void LoadLastUsedField();
    void OnSwitchModeButtonClick();
    /// Stores the choice and hands it to the coordinator.
    void Apply();
    void BackClicked();
    void SettingsClicked();
    void PerformanceClicked();

    /// The choice on the panel as it would be applied (yards), without storing it.
    [[nodiscard]] PracticeGreenSettings ReadSettings() const;
    [[nodiscard]] bool IsRandomizerActive() const { return _isRandomizerActive; }
    /// Switches the field's tab and toggle on (scripts and tests).
    void SelectField(PracticeAreaFieldType field);
    [[nodiscard]] engine::Button* ApplyButton() const { return _applyButton; }
    [[nodiscard]] engine::Button* DialogYesButton() const { return _dialogYesButton; }

    /// Builds the panel's controls under `root` and returns its component (hidden).
    static PracticeGreensSettingsView* Build(engine::SceneObject& root);

  private:
    [[nodiscard]] FieldComplexity SelectedComplexity() const;
    [[nodiscard]] PracticeAreaFieldType SelectedField() const;
    void UpdateModeLabel();
    void ShowModeContent();

    IPracticeAreaController* _controller = nullptr;
    bool _wired = false;
};

} // namespace games::practice
