#pragma once

#include "engine/scene/Component.h"
#include "games/practice/area/PracticeAreaFieldType.h"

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

namespace panel
{
struct CommonControls;
}

/// What the target-greens and target-fairways panels share: their controls, the practice-area
/// screen's hooks, the wiring of apply, back, dialog and tabs, showing and hiding, and reading and
/// storing the chosen field. A panel adds its own controls through the virtual steps.
class PracticeAreaSettingsPanel : public engine::Component
{
  public:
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
    engine::Slider* _distanceSlider = nullptr;

    /// The practice-area screen's hooks: its back action (turns the practice area off), saving and
    /// restoring its UI values, and filling the performance content with this practice's rows.
    std::function<void()> BackAction;
    std::function<void()> SaveUiValues;
    std::function<void()> RestoreUiValues;
    std::function<void(engine::SceneObject& performanceContent)> FillPerformance;

    /// Keeps the coordinator and wires the panel's buttons, toggles and selectors (once).
    void Setup(IPracticeAreaController* controller);
    void Show();
    void Hide();
    void EnableDialogPanel(bool value);
    /// Selects the stored field and tab (and the panel's stored values). Throws std::runtime_error
    /// when a stored name cannot be read (the easy tab is on then).
    virtual void LoadLastUsedField() = 0;
    /// Stores the choice and hands it to the coordinator.
    virtual void Apply() = 0;
    void BackClicked();
    void SettingsClicked();
    void PerformanceClicked();

    /// Switches the field's tab and toggle on (scripts and tests).
    void SelectField(PracticeAreaFieldType field);
    [[nodiscard]] engine::Button* ApplyButton() const { return _applyButton; }
    [[nodiscard]] engine::Button* DialogYesButton() const { return _dialogYesButton; }

  protected:
    /// Wires what only this panel has; called once, after the shared wiring.
    virtual void WireOwnControls() {}
    /// Called when a tab or field changes and after showing, for controls that follow the choice.
    virtual void FieldChoiceChanged() {}

    void TakeCommonControls(const panel::CommonControls& common);
    [[nodiscard]] FieldComplexity SelectedComplexity() const;
    [[nodiscard]] PracticeAreaFieldType SelectedField() const;
    /// Selects the field and tab stored under the keys; on an unreadable name selects Easy1 and
    /// throws, naming `what` in the message.
    void SelectStoredField(std::string_view fieldKey, std::string_view complexityKey, std::string_view what);
    /// Stores the selected tab and field under the keys (the caller saves the store).
    void StoreSelectedField(std::string_view fieldKey, std::string_view complexityKey) const;

    IPracticeAreaController* _controller = nullptr;

  private:
    bool _wired = false;
};

} // namespace games::practice
