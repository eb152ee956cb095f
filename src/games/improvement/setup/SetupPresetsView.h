#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

namespace engine
{
class Button;
class Dropdown;
class InputField;
class SceneObject;
class Slider;
} // namespace engine

namespace games
{

class ConfirmPopup;

/// The preset bar of the improvement modes' setup screens: a dropdown of the official presets
/// (localised), the randomizer entry where offered, then the user's presets; saving the current
/// setup under a name, and deleting the user's own presets after a confirmation.
///
/// The bar holds names only; the host screen keeps the presets and answers through the callbacks.
/// Official presets are passed to the callbacks by their keys, user presets by their names.
class SetupPresetsView : public engine::Cloneable<SetupPresetsView>
{
  public:
    static constexpr std::string_view DeleteConfirmationTemplate = "GameImprovement_DeleteConfirmation";
    static constexpr std::string_view RandomizerOptionKey = "GameImprovement_Randomizer";
    static constexpr int MinYardageValue = 10;
    static constexpr int MaxYardageValue = 350;

    engine::Ref<engine::SceneObject> _mainContent;
    engine::Ref<engine::SceneObject> _editContent;
    /// Optional panels shown for an ordinary preset and for the randomizer entry.
    engine::Ref<engine::SceneObject> _mainButtonsPanel;
    engine::Ref<engine::SceneObject> _randomizerButtonsPanel;
    engine::Ref<engine::Dropdown> _presetDropdown;
    engine::Ref<engine::Button> _savePresetButton;
    engine::Ref<engine::Button> _deletePresetButton;
    engine::Ref<engine::Button> _cancelButton;
    engine::Ref<engine::Button> _saveButton;
    /// Only where the randomizer is offered.
    engine::Ref<engine::Button> _generateButton;
    engine::Ref<engine::InputField> _presetNameInput;
    engine::Ref<engine::Slider> _minDistance;
    engine::Ref<engine::Slider> _maxDistance;
    engine::Ref<ConfirmPopup> _confirmPopup;

    // Set by the host screen.
    std::function<void(const std::string& key)> OnPresetSelected;
    /// False when the preset was not stored (the bar then adds no entry and stays in the name field).
    std::function<bool(const std::string& name)> OnPresetAdded;
    /// False when the preset was not stored (the bar stays in the name field).
    std::function<bool(const std::string& name)> OnPresetChanged;
    std::function<void(const std::string& name)> OnPresetDeleted;
    std::function<void(int minimum, int maximum)> OnGenerate;
    std::function<bool(const std::string& key)> CanDeleteCheck;
    std::function<bool(const std::string& key)> CanUseNameCheck;

    [[nodiscard]] bool IsInited() const { return _isInited; }

    /// Fills the bar once: the official keys (shown localised), the randomizer entry when enabled,
    /// then the user's preset names as they are. Entry 0 is selected.
    void Init(std::span<const std::string> officialPresetKeys, std::span<const std::string> userPresetNames,
              bool enableRandomizer);
    /// Selects entry 0, running its selection handling even when it is selected already.
    void SetDefaultOption();
    /// Selects the first entry showing the name localised; false (selection kept) when none does.
    bool SetPreset(std::string_view name);
    /// Main content shown, entry 0 selected, the confirmation closed.
    void ResetView();
    /// Main content shown; the dropdown, save-preset and delete-preset buttons work only unblocked.
    void BlockView(bool block);

    /// The entry texts in dropdown order.
    [[nodiscard]] std::vector<std::string> OptionTexts() const;
    [[nodiscard]] std::string SelectedText() const;
    /// The key of a shown text: an official preset's key, else the text itself.
    [[nodiscard]] std::string KeyOf(const std::string& text) const;

    // The controls' handlers, also called by the layout's buttons.
    void OnSavePresetButton();
    void OnSaveButton();
    void OnCancelButton();
    void OnDeletePresetButton();
    void OnGenerateButton();
    void OnNameChanged(const std::string& text);

  protected:
    void Start() override;
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    void HandleSelection(int index);
    void ShowMain(bool main);
    void Select(int index);
    [[nodiscard]] std::string LocalizedRandomizer() const;

    std::map<std::string, std::string, std::less<>> _localizedOptsMap;
    bool _isInited = false;
    bool _randomizer = false;
};

} // namespace games
