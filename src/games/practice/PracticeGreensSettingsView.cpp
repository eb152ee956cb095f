#include "games/practice/PracticeGreensSettingsView.h"

#include "accounts/LoginManager.h"
#include "app/localization/LocalizationManager.h"
#include "app/log/AppLog.h"
#include "app/settings/UnitsConverter.h"
#include "app/widgets/ShellWidgets.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "games/practice/IPracticeAreaController.h"
#include "games/practice/PracticeAreaPanelParts.h"

#include <algorithm>
#include <stdexcept>

namespace games::practice
{

namespace
{

namespace widgets = app::ShellWidgets;

float SliderValue(const engine::Slider* slider, float fallback)
{
    return slider != nullptr ? slider->Value() : fallback;
}

void SetSlider(engine::Slider* slider, float value)
{
    if (slider != nullptr)
        slider->SetValue(value);
}

void SetActive(engine::SceneObject* object, bool active)
{
    if (object != nullptr)
        object->SetActive(active);
}

std::string GreenLabel(PracticeAreaFieldType field) { return "GREEN " + std::to_string(ToIndex(field) + 1); }

} // namespace

PracticeGreensSettingsView* PracticeGreensSettingsView::Build(engine::SceneObject& root)
{
    const panel::CommonControls common = panel::BuildCommon(root, "TARGET GREENS", GreenLabel);
    auto* view = root.AddComponent<PracticeGreensSettingsView>();
    view->_settingsContent = common.settingsContent;
    view->_performanceContent = common.performanceContent;
    view->_dialogPanel = common.dialogPanel;
    view->_applyButton = common.applyButton;
    view->_backButton = common.backButton;
    view->_dialogYesButton = common.dialogYesButton;
    view->_dialogNoButton = common.dialogNoButton;
    view->_performanceToggle = common.performanceToggle;
    view->_settingsToggle = common.settingsToggle;
    view->_complexityToggles = common.complexityToggles;
    view->_fieldGroups = common.fieldGroups;
    view->_fieldToggles = common.fieldToggles;

    engine::SceneObject& content = *common.settingsContent;
    view->_sliderContent = &engine::DefaultControls::CreateRect("SliderContent", &content)->Owner();
    widgets::Stretch(*view->_sliderContent);
    view->_distanceSlider = panel::BuildDistanceSlider(*view->_sliderContent, "DistanceSlider", MinYardageValue,
                                                       MaxYardageValue, kDefaultDistance, -240.0f);
    view->_randomizerContent = &engine::DefaultControls::CreateRect("RandomizerContent", &content)->Owner();
    widgets::Stretch(*view->_randomizerContent);
    view->_minDistanceSelector = panel::BuildDistanceSlider(*view->_randomizerContent, "MinDistance", MinYardageValue,
                                                            MaxYardageValue, DefaultMinDistance, -240.0f);
    view->_maxDistanceSelector = panel::BuildDistanceSlider(*view->_randomizerContent, "MaxDistance", MinYardageValue,
                                                            MaxYardageValue, DefaultMaxDistance, -280.0f);
    engine::Button& switchMode = widgets::FlatButton("SwitchModeButton", content, "", {300.0f, 36.0f}, false);
    widgets::Place(switchMode.Owner(), {0.0f, 1.0f}, {40.0f, -330.0f}, {300.0f, 36.0f});
    view->_switchModeButton = &switchMode;
    view->_switchModeLabel = switchMode.Owner().GetComponentInChildren<engine::Text>(true);
    view->ShowModeContent();
    root.SetActive(false);
    return view;
}

void PracticeGreensSettingsView::Setup(IPracticeAreaController* controller)
{
    _controller = controller;
    if (_wired)
        return;
    _wired = true;
    if (_switchModeButton != nullptr)
        _switchModeButton->onClick.AddListener([this] { OnSwitchModeButtonClick(); });
    if (_applyButton != nullptr)
        _applyButton->onClick.AddListener([this] { Apply(); });
    if (_backButton != nullptr)
        _backButton->onClick.AddListener([this] { BackClicked(); });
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
    for (std::size_t tab = 0; tab < _complexityToggles.size(); ++tab)
        if (engine::Toggle* toggle = _complexityToggles[tab])
            toggle->onValueChanged.AddListener([this, tab](bool on) { SetActive(_fieldGroups[tab], on); });
    UpdateModeLabel();
    if (_minDistanceSelector != nullptr)
    {
        _minDistanceSelector->minValue = MinYardageValue;
        _minDistanceSelector->maxValue = MaxYardageValue;
        _minDistanceSelector->SetValueWithoutNotify(DefaultMinDistance);
    }
    if (_maxDistanceSelector != nullptr)
    {
        _maxDistanceSelector->minValue = MinYardageValue;
        _maxDistanceSelector->maxValue = MaxYardageValue;
        _maxDistanceSelector->SetValueWithoutNotify(DefaultMaxDistance);
    }
}

void PracticeGreensSettingsView::Show()
{
    Owner().SetActive(true);
    if (_settingsToggle != nullptr)
        _settingsToggle->SetIsOn(true);
    SetActive(_settingsContent, true);
    try
    {
        LoadLastUsedField();
    }
    catch (const std::runtime_error& error)
    {
        // A damaged stored choice leaves the easy tab on; the panel stays usable.
        app::AppLog::LogException(error);
    }
}

void PracticeGreensSettingsView::Hide()
{
    Owner().SetActive(false);
    SetActive(_settingsContent, false);
    SetActive(_performanceContent, false);
}

void PracticeGreensSettingsView::EnableDialogPanel(bool value) { SetActive(_dialogPanel, value); }

void PracticeGreensSettingsView::LoadLastUsedField()
{
    const engine::KeyValueStore& store = engine::KeyValueStore::Instance();
    const std::string fieldName = store.GetString(kSelectedFieldKey, "Easy1");
    const std::string complexityName = store.GetString(kFieldComplexityKey, "Easy");
    const std::optional<PracticeAreaFieldType> field = ParseFieldName(fieldName);
    const std::optional<FieldComplexity> complexity = ParseComplexityName(complexityName);
    if (!field || !complexity)
    {
        panel::Select(_complexityToggles, _fieldToggles, FieldComplexity::Easy, PracticeAreaFieldType::Easy1);
        throw std::runtime_error("The stored target-greens field cannot be read: \"" + fieldName + "\", \"" +
                                 complexityName + "\"");
    }
    panel::Select(_complexityToggles, _fieldToggles, *complexity, *field);
    SetSlider(_distanceSlider, store.GetFloat(kLastUsedDistanceKey, kDefaultDistance));
    SetSlider(_minDistanceSelector, store.GetFloat(kLastUsedMinDistanceKey, DefaultMinDistance));
    SetSlider(_maxDistanceSelector, store.GetFloat(kLastUsedMaxDistanceKey, DefaultMaxDistance));
}

void PracticeGreensSettingsView::OnSwitchModeButtonClick()
{
    _isRandomizerActive = !_isRandomizerActive;
    ShowModeContent();
    UpdateModeLabel();
}

void PracticeGreensSettingsView::ShowModeContent()
{
    SetActive(_sliderContent, !_isRandomizerActive);
    SetActive(_randomizerContent, _isRandomizerActive);
}

void PracticeGreensSettingsView::UpdateModeLabel()
{
    if (_switchModeLabel != nullptr)
        _switchModeLabel->text = app::LocalizationManager::GetLocalizedString(
            _isRandomizerActive ? kSwitchToStandardKey : kSwitchToRandomizerKey);
}

FieldComplexity PracticeGreensSettingsView::SelectedComplexity() const
{
    return panel::SelectedComplexity(_complexityToggles);
}

PracticeAreaFieldType PracticeGreensSettingsView::SelectedField() const
{
    return panel::SelectedField(_complexityToggles, _fieldToggles);
}

void PracticeGreensSettingsView::SelectField(PracticeAreaFieldType field)
{
    if (!IsKnownField(field))
        return;
    panel::Select(_complexityToggles, _fieldToggles,
                  static_cast<FieldComplexity>(ToIndex(field) / kFieldsPerComplexity), field);
}

PracticeGreenSettings PracticeGreensSettingsView::ReadSettings() const
{
    const float slider = SliderValue(_distanceSlider, kDefaultDistance);
    const float b = _isRandomizerActive ? SliderValue(_minDistanceSelector, DefaultMinDistance) : slider;
    const float c = _isRandomizerActive ? SliderValue(_maxDistanceSelector, DefaultMaxDistance) : slider;
    // Crossed selectors still make a range.
    float minimum = std::min(b, c);
    float maximum = std::max(b, c);
    if (app::UnitsConverter::Instance().IsMetricsEnabled())
    {
        minimum = app::UnitsConverter::ConvertToYards(minimum);
        maximum = app::UnitsConverter::ConvertToYards(maximum);
    }
    return {SelectedField(), minimum, maximum, _isRandomizerActive};
}

void PracticeGreensSettingsView::Apply()
{
    const PracticeGreenSettings settings = ReadSettings();
    engine::KeyValueStore& store = engine::KeyValueStore::Instance();
    store.SetFloat(kLastUsedDistanceKey, SliderValue(_distanceSlider, kDefaultDistance));
    store.SetFloat(kLastUsedMinDistanceKey, SliderValue(_minDistanceSelector, DefaultMinDistance));
    store.SetFloat(kLastUsedMaxDistanceKey, SliderValue(_maxDistanceSelector, DefaultMaxDistance));
    store.SetString(kFieldComplexityKey, ComplexityName(SelectedComplexity()));
    store.SetString(kSelectedFieldKey, FieldName(settings.FieldType));
    store.Save();
    if (_controller != nullptr)
        _controller->ApplyPracticeGreensSettings(settings);
    if (SaveUiValues)
        SaveUiValues();
}

void PracticeGreensSettingsView::BackClicked()
{
    if (BackAction)
        BackAction();
    if (RestoreUiValues)
        RestoreUiValues();
}

void PracticeGreensSettingsView::SettingsClicked()
{
    SetActive(_settingsContent, true);
    SetActive(_performanceContent, false);
}

void PracticeGreensSettingsView::PerformanceClicked()
{
    if (!accounts::LoginManager::IsUserLoggedIn())
        return;
    if (_performanceContent != nullptr && FillPerformance)
        FillPerformance(*_performanceContent);
    SetActive(_performanceContent, true);
    SetActive(_settingsContent, false);
}

} // namespace games::practice
