#pragma once

#include "engine/scene/Component.h"
#include "games/practice/FairwaysSettings.h"
#include "games/practice/PracticeAreaFieldType.h"

#include <array>
#include <functional>
#include <string_view>

namespace engine
{
class Button;
class SceneObject;
class Slider;
class Toggle;
} // namespace engine

namespace games
{
class IPracticeAreaController;
}

namespace games::practice
{

/// The target-fairways panel of the practice-area settings screen: difficulty tabs with three
/// fairways each (bent one way, straight, bent the other way) and, for a bent one, the distance of
/// the bend.
class FairwaysSettingsView : public engine::Cloneable<FairwaysSettingsView>
{
  public:
    static constexpr std::string_view kSelectedFieldKey = "FairwaysSelectedFieldSettings";
    static constexpr std::string_view kFieldComplexityKey = "FairwaysFieldComplexitySettings";
    static constexpr std::string_view kDistanceKey = "FairwaysDistanceSettings";
    /// The bend slider's value each time the panel is shown.
    static constexpr float kDefaultDistance = 200.0f;

    /// Set in the scene; not owned. Field toggles are indexed by the field's index, three per tab.
    engine::SceneObject* _settingsContent = nullptr;
    engine::SceneObject* _performanceContent = nullptr;
    engine::SceneObject* _dialogPanel = nullptr;
    engine::Button* _applyButton = nullptr;
    engine::Button* _backButton = nullptr;
    engine::Button* _dialogYesButton = nullptr;
    engine::Button* _dialogNoButton = nullptr;
    engine::Toggle* _performanceToggle = nullptr;
    engine::Toggle* _settingsToggle = nullptr;
    std::array<engine::Toggle*, 3> _complexityToggles{};
    std::array<engine::SceneObject*, 3> _fieldGroups{};
    std::array<engine::Toggle*, kFieldCount> _fieldToggles{};
    /// The bend slider; its parent object is what shows and hides.
    engine::Slider* _distanceSlider = nullptr;

    /// The practice-area screen's hooks, as on the target-greens panel.
    std::function<void()> BackAction;
    std::function<void()> SaveUiValues;
    std::function<void()> RestoreUiValues;
    std::function<void(engine::SceneObject& performanceContent)> FillPerformance;

    void Setup(IPracticeAreaController* controller);
    void Show();
    void Hide();
    void EnableDialogPanel(bool value);
    /// Throws std::runtime_error when a stored name cannot be read (the easy tab is on then).
    void LoadLastUsedField();
    /// The slider shows exactly for a bent fairway.
    void UpdateDistanceSliderVisiblity();
    void Apply();
    /// Stores the choice like `Apply` and answers it without applying it.
    [[nodiscard]] FairwaysSettings GetSettings();
    void BackClicked();
    void SettingsClicked();
    void PerformanceClicked();

    void SelectField(PracticeAreaFieldType field);
    [[nodiscard]] engine::Button* ApplyButton() const { return _applyButton; }
    [[nodiscard]] engine::Button* DialogYesButton() const { return _dialogYesButton; }

    /// Builds the panel's controls under `root` and returns its component (hidden).
    static FairwaysSettingsView* Build(engine::SceneObject& root);

  private:
    [[nodiscard]] PracticeAreaFieldType SelectedField() const;
    [[nodiscard]] FairwaysSettings StoreAndRead();

    IPracticeAreaController* _controller = nullptr;
    bool _wired = false;
};

} // namespace games::practice
