/*
 * Builds and runs a settings panel with two modes, a single distance slider or a minimum and
 * maximum pair, and turns the chosen mode's sliders into a distance range in yards. Build creates
 * the controls, while WireOwnControls hooks up the mode button and puts the pair on its defaults.
 * LoadLastUsedField and Apply mirror each other over the same storage keys, which hold plain
 * slider values. One mode flag decides which container shows, what the button says and which
 * sliders ReadSettings takes.
 */
#include "games/practice/settings/PracticeGreensSettingsView.h"

#include "app/localization/LocalizationManager.h"
#include "app/settings/UnitsConverter.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "games/practice/area/IPracticeAreaController.h"
#include "games/practice/area/PracticeAreaController.h"
#include "games/practice/settings/PracticeAreaPanelParts.h"

#include <algorithm>

namespace games::practice
{

namespace
{

namespace widgets = app::ShellWidgets;

// A missing slider counts as standing at `fallback`, so ReadSettings and Apply need no null checks
// of their own.
float SliderValue(const engine::Slider* slider, float fallback)
{
    return slider != nullptr ? slider->Value() : fallback;
}

// Leaves a missing slider alone. It goes through SetValue, whereas WireOwnControls sets its
// defaults with SetValueWithoutNotify.
void SetSlider(engine::Slider* slider, float value)
{
    if (slider != nullptr)
        slider->SetValue(value);
}

std::string_view GreenLabel(PracticeAreaFieldType field) { return PracticeAreaController::GetFieldNameKey(field); }

} // namespace

PracticeGreensSettingsView* PracticeGreensSettingsView::Build(engine::SceneObject& root)
{
    // The shared controls come first because the mode containers below are parented to the
    // settings content they supply.
    const panel::CommonControls common = panel::BuildCommon(root, "Practice_PracticeGreens", GreenLabel);
    auto* view = root.AddComponent<PracticeGreensSettingsView>();
    view->TakeCommonControls(common);

    engine::SceneObject& content = *common.settingsContent;
    // Each mode has its own container stretched over the same content area. Only one shows at a
    // time, which is why the standard slider and the minimum slider can both sit at -300.
    view->_sliderContent = &engine::DefaultControls::CreateRect("SliderContent", &content)->Owner();
    widgets::Stretch(*view->_sliderContent);
    view->_distanceSlider = panel::BuildDistanceSlider(*view->_sliderContent, "DistanceSlider", "Practice_TargetDistance", MinYardageValue,
                                                       MaxYardageValue, kDefaultDistance, -300.0f);
    view->_randomizerContent = &engine::DefaultControls::CreateRect("RandomizerContent", &content)->Owner();
    widgets::Stretch(*view->_randomizerContent);
    view->_minDistanceSelector = panel::BuildDistanceSlider(*view->_randomizerContent, "MinDistance", "Practice_MinDistance",
                                                            MinYardageValue,
                                                            MaxYardageValue, DefaultMinDistance, -300.0f);
    view->_maxDistanceSelector = panel::BuildDistanceSlider(*view->_randomizerContent, "MaxDistance", "Practice_MaxDistance",
                                                            MinYardageValue,
                                                            MaxYardageValue, DefaultMaxDistance, -350.0f);
    // Parented to the content itself and not to a mode container, so the button stays visible in
    // both modes. Its caption is empty until UpdateModeLabel fills it.
    engine::Button& switchMode = widgets::FlatButton("SwitchModeButton", content, "", {320.0f, 44.0f}, false);
    widgets::Place(switchMode.Owner(), {0.0f, 1.0f}, {60.0f, -410.0f}, {320.0f, 44.0f});
    view->_switchModeButton = &switchMode;
    view->_switchModeLabel = switchMode.Owner().GetComponentInChildren<engine::Text>(true);
    // Applies the flag's start value, false, so the standard slider shows and the pair is hidden
    // before the root is ever activated.
    view->ShowModeContent();
    root.SetActive(false);
    return view;
}

void PracticeGreensSettingsView::WireOwnControls()
{
    // The listener captures `this`, so the view must live as long as the button can still fire it.
    if (_switchModeButton != nullptr)
        _switchModeButton->onClick.AddListener([this] { OnSwitchModeButtonClick(); });
    UpdateModeLabel();
    if (_minDistanceSelector != nullptr)
    {
        // The limits go in before the value, so the default of 60 is set on a slider that already
        // runs from 10 to 350.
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

// Restores the field and all three distances, whichever mode was applied last; a key never stored
// gives 150, 60 or 220. The mode itself is not restored.
void PracticeGreensSettingsView::LoadLastUsedField()
{
    SelectStoredField(kSelectedFieldKey, kFieldComplexityKey, "target-greens");
    const engine::KeyValueStore& store = engine::KeyValueStore::Instance();
    SetSlider(_distanceSlider, store.GetFloat(kLastUsedDistanceKey, kDefaultDistance));
    SetSlider(_minDistanceSelector, store.GetFloat(kLastUsedMinDistanceKey, DefaultMinDistance));
    SetSlider(_maxDistanceSelector, store.GetFloat(kLastUsedMaxDistanceKey, DefaultMaxDistance));
}

// Flips the flag before refreshing, since both refresh methods read it. The slider values are
// untouched, so switching back finds them as they were.
void PracticeGreensSettingsView::OnSwitchModeButtonClick()
{
    _isRandomizerActive = !_isRandomizerActive;
    ShowModeContent();
    UpdateModeLabel();
}

void PracticeGreensSettingsView::ShowModeContent()
{
    // The two calls take opposite values of one flag, so the containers can't both be asked to
    // show.
    panel::SetActive(_sliderContent, !_isRandomizerActive);
    panel::SetActive(_randomizerContent, _isRandomizerActive);
}

// The caption names the mode a press leads to, not the current one: with the randomizer on it
// offers the standard mode.
void PracticeGreensSettingsView::UpdateModeLabel()
{
    if (_switchModeLabel != nullptr)
        _switchModeLabel->text = app::LocalizationManager::GetLocalizedString(
            _isRandomizerActive ? kSwitchToStandardKey : kSwitchToRandomizerKey);
}

PracticeGreenSettings PracticeGreensSettingsView::ReadSettings() const
{
    // In standard mode both ends take the single slider, so 150 gives the range 150 to 150. In
    // randomizer mode a minimum of 200 and a maximum of 120 come out as 120 to 200.
    const float slider = SliderValue(_distanceSlider, kDefaultDistance);
    const float b = _isRandomizerActive ? SliderValue(_minDistanceSelector, DefaultMinDistance) : slider;
    const float c = _isRandomizerActive ? SliderValue(_maxDistanceSelector, DefaultMaxDistance) : slider;
    // Crossed selectors still make a range.
    float minimum = std::min(b, c);
    float maximum = std::max(b, c);
    // With metric units on, the sliders are taken to show metric distances, but the settings carry
    // yards in either case.
    if (app::UnitsConverter::Instance().IsMetricsEnabled())
    {
        minimum = app::UnitsConverter::ConvertToYards(minimum);
        maximum = app::UnitsConverter::ConvertToYards(maximum);
    }
    return {SelectedField(), minimum, maximum, _isRandomizerActive};
}

void PracticeGreensSettingsView::Apply()
{
    // Read once up front, so the controller gets the choice as it stood when Apply began.
    const PracticeGreenSettings settings = ReadSettings();
    engine::KeyValueStore& store = engine::KeyValueStore::Instance();
    // All three distances are stored in either mode, as raw slider values and not as the converted
    // yards in `settings`, because LoadLastUsedField puts them straight back on the sliders.
    store.SetFloat(kLastUsedDistanceKey, SliderValue(_distanceSlider, kDefaultDistance));
    store.SetFloat(kLastUsedMinDistanceKey, SliderValue(_minDistanceSelector, DefaultMinDistance));
    store.SetFloat(kLastUsedMaxDistanceKey, SliderValue(_maxDistanceSelector, DefaultMaxDistance));
    StoreSelectedField(kSelectedFieldKey, kFieldComplexityKey);
    store.Save();
    // The controller and the SaveUiValues hook are both optional; the choice is stored even when
    // neither is set.
    if (_controller != nullptr)
        _controller->ApplyPracticeGreensSettings(settings);
    if (SaveUiValues)
        SaveUiValues();
}

} // namespace games::practice
