/*
 * Runs the behaviour shared by the practice target panels: wiring buttons and toggles, switching
 * between settings and performance content, and moving the chosen field between the toggles and
 * the key-value store. TakeCommonControls supplies the control pointers, Setup attaches the
 * listeners, and Show loads the stored choice before letting dependent controls follow it. The
 * toggles themselves hold the current choice; no separate copy is kept here. Leaving the panel and
 * filling the performance list go through std::function hooks, which may be empty.
 */
#include "games/practice/settings/PracticeAreaSettingsPanel.h"

#include "accounts/LoginManager.h"
#include "app/log/AppLog.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "games/practice/settings/PracticeAreaPanelParts.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace games::practice
{

// Has to come before the first Setup, which skips controls that are still null and does not wire a
// second time. Only pointers are copied, and the distance slider is not among them.
void PracticeAreaSettingsPanel::TakeCommonControls(const panel::CommonControls& common)
{
    _settingsContent = common.settingsContent;
    _performanceContent = common.performanceContent;
    _dialogPanel = common.dialogPanel;
    _applyButton = common.applyButton;
    _backButton = common.backButton;
    _dialogYesButton = common.dialogYesButton;
    _dialogNoButton = common.dialogNoButton;
    _performanceToggle = common.performanceToggle;
    _settingsToggle = common.settingsToggle;
    _complexityToggles = common.complexityToggles;
    _fieldGroups = common.fieldGroups;
    _fieldToggles = common.fieldToggles;
}

void PracticeAreaSettingsPanel::Setup(IPracticeAreaController* controller)
{
    _controller = controller;
    // A repeated call only swaps the coordinator; adding the listeners again would make one click
    // apply or go back twice.
    if (_wired)
        return;
    _wired = true;
    if (_applyButton != nullptr)
        _applyButton->onClick.AddListener([this] { Apply(); });
    if (_backButton != nullptr)
        _backButton->onClick.AddListener([this] { BackClicked(); });
    // Here yes and no both just close the dialog; any further meaning of yes comes from listeners
    // added through DialogYesButton.
    for (engine::Button* button : {_dialogYesButton, _dialogNoButton})
        if (button != nullptr)
            button->onClick.AddListener([this] { EnableDialogPanel(false); });
    if (_performanceToggle != nullptr)
        _performanceToggle->onValueChanged.AddListener(
            [this](bool on)
            {
                if (on)
                    PerformanceClicked();
            });
    if (_settingsToggle != nullptr)
        _settingsToggle->onValueChanged.AddListener(
            [this](bool on)
            {
                if (on)
                    SettingsClicked();
            });
    // The listener acts on off as well as on: the tab going off hides its field group, the one
    // coming on shows its own.
    for (std::size_t tab = 0; tab < _complexityToggles.size(); ++tab)
        if (engine::Toggle* toggle = _complexityToggles[tab])
            toggle->onValueChanged.AddListener(
                [this, tab](bool on)
                {
                    panel::SetActive(_fieldGroups[tab], on);
                    FieldChoiceChanged();
                });
    WireOwnControls();
}

void PracticeAreaSettingsPanel::Show()
{
    Owner().SetActive(true);
    if (_settingsToggle != nullptr)
        _settingsToggle->SetIsOn(true);
    // Hide switches both contents off, so the settings content is shown directly instead of
    // relying on the toggle's listener, which acts only on a change event.
    panel::SetActive(_settingsContent, true);
    try
    {
        LoadLastUsedField();
    }
    catch (const std::runtime_error& error)
    {
        // A damaged stored choice leaves the easy tab on; the panel stays usable.
        app::AppLog::LogException(error);
    }
    // Also runs after a failed load, so dependent controls follow the fallback choice too.
    FieldChoiceChanged();
}

void PracticeAreaSettingsPanel::Hide()
{
    Owner().SetActive(false);
    panel::SetActive(_settingsContent, false);
    panel::SetActive(_performanceContent, false);
}

void PracticeAreaSettingsPanel::EnableDialogPanel(bool value) { panel::SetActive(_dialogPanel, value); }

void PracticeAreaSettingsPanel::SelectStoredField(std::string_view fieldKey, std::string_view complexityKey,
                                                  std::string_view what)
{
    const engine::KeyValueStore& store = engine::KeyValueStore::Instance();
    const std::string fieldName = store.GetString(fieldKey, "Easy1");
    const std::string complexityName = store.GetString(complexityKey, "Easy");
    const std::optional<PracticeAreaFieldType> field = ParseFieldName(fieldName);
    const std::optional<FieldComplexity> complexity = ParseComplexityName(complexityName);
    // One unreadable name rejects the pair: "Easy1" with an unknown tab name falls back as a
    // whole. The fallback is selected before the throw, so the caller finds the toggles already
    // set.
    if (!field || !complexity)
    {
        panel::Select(_complexityToggles, _fieldToggles, FieldComplexity::Easy, PracticeAreaFieldType::Easy1);
        throw std::runtime_error("The stored " + std::string(what) + " field cannot be read: \"" + fieldName +
                                 "\", \"" + complexityName + "\"");
    }
    panel::Select(_complexityToggles, _fieldToggles, *complexity, *field);
}

void PracticeAreaSettingsPanel::StoreSelectedField(std::string_view fieldKey, std::string_view complexityKey) const
{
    engine::KeyValueStore& store = engine::KeyValueStore::Instance();
    store.SetString(complexityKey, ComplexityName(SelectedComplexity()));
    store.SetString(fieldKey, FieldName(SelectedField()));
}

FieldComplexity PracticeAreaSettingsPanel::SelectedComplexity() const
{
    return panel::SelectedComplexity(_complexityToggles);
}

PracticeAreaFieldType PracticeAreaSettingsPanel::SelectedField() const
{
    return panel::SelectedField(_complexityToggles, _fieldToggles);
}

void PracticeAreaSettingsPanel::SelectField(PracticeAreaFieldType field)
{
    if (!IsKnownField(field))
        return;
    // The tab follows from the field's index: with three fields per tab, index 4 gives 4 / 3 = 1,
    // the second tab.
    panel::Select(_complexityToggles, _fieldToggles,
                  static_cast<FieldComplexity>(ToIndex(field) / kFieldsPerComplexity), field);
    FieldChoiceChanged();
}

void PracticeAreaSettingsPanel::BackClicked()
{
    // The settings screen's back action already restores the values; the second restore repeats
    // the same snapshot, which restoring does not use up.
    if (BackAction)
        BackAction();
    if (RestoreUiValues)
        RestoreUiValues();
}

void PracticeAreaSettingsPanel::SettingsClicked()
{
    panel::SetActive(_settingsContent, true);
    panel::SetActive(_performanceContent, false);
}

void PracticeAreaSettingsPanel::PerformanceClicked()
{
    // Without a logged-in user the contents stay as they are, so the settings remain visible.
    if (!accounts::LoginManager::IsUserLoggedIn())
        return;
    // The rows are refreshed on each opening, before the content is shown.
    if (_performanceContent != nullptr && FillPerformance)
        FillPerformance(*_performanceContent);
    panel::SetActive(_performanceContent, true);
    panel::SetActive(_settingsContent, false);
}

} // namespace games::practice
