/*
 * Lets the player pick a target fairway and, for a bent one, set how far away the bend lies. Build
 * lays the shared controls under the given object and adds the bend slider; FieldChoiceChanged and
 * the toggle listeners from WireOwnControls then keep the slider's visibility in step with the
 * chosen field. Apply and GetSettings both go through StoreAndRead, so merely asking for the
 * settings also writes the current choice to the key-value store.
 */
#include "games/practice/settings/FairwaysSettingsView.h"

#include "app/settings/UnitsConverter.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "games/practice/area/IPracticeAreaController.h"
#include "games/practice/settings/PracticeAreaPanelParts.h"
#include "games/practice/settings/PracticeGreensSettingsView.h"

namespace games::practice
{

namespace
{

namespace widgets = app::ShellWidgets;

std::string_view FairwayLabel(PracticeAreaFieldType field)
{
    const float angle = FairwaysSettings::GetAngle(field);
    return angle < 0.0f ? "Practice_BendLeft" : angle > 0.0f ? "Practice_BendRight" : "Practice_Straight";
}

} // namespace

FairwaysSettingsView* FairwaysSettingsView::Build(engine::SceneObject& root)
{
    const panel::CommonControls common = panel::BuildCommon(root, "Practice_PracticeFairways", FairwayLabel);
    auto* view = root.AddComponent<FairwaysSettingsView>();
    view->TakeCommonControls(common);
    // The slider, its caption and its value label share this stretched parent, so
    // UpdateDistanceSliderVisiblity can show or hide all three by switching one object.
    engine::SceneObject& sliderParent =
        engine::DefaultControls::CreateRect("BendDistance", common.settingsContent)->Owner();
    widgets::Stretch(sliderParent);
    view->_distanceSlider =
        panel::BuildDistanceSlider(sliderParent, "DistanceSlider", "Practice_BendDistance",
                                   PracticeGreensSettingsView::MinYardageValue,
                                   PracticeGreensSettingsView::MaxYardageValue, kDefaultDistance, -300.0f);
    root.SetActive(false);
    return view;
}

// The listeners ignore the toggle's new value and look at the whole choice again, since one toggle
// going off says nothing about which field replaced it.
void FairwaysSettingsView::WireOwnControls()
{
    // The bent fairways are the first and third of each tab.
    for (int index = 0; index < kFieldCount; ++index)
        if (FairwaysSettings::HasBend(FromIndexToPracticeAreaField(index)))
            if (engine::Toggle* toggle = _fieldToggles[static_cast<std::size_t>(index)])
                toggle->onValueChanged.AddListener([this](bool) { UpdateDistanceSliderVisiblity(); });
}

void FairwaysSettingsView::LoadLastUsedField()
{
    if (_distanceSlider != nullptr)
        _distanceSlider->SetValue(kDefaultDistance);
    SelectStoredField(kSelectedFieldKey, kFieldComplexityKey, "target-fairways");
}

void FairwaysSettingsView::UpdateDistanceSliderVisiblity()
{
    if (_distanceSlider == nullptr)
        return;
    engine::SceneObject* parent = _distanceSlider->Owner().Parent();
    bool anyTab = false;
    for (const engine::Toggle* tab : _complexityToggles)
        anyTab = anyTab || panel::IsOn(tab);
    // The tab test comes first because SelectedField answers some field even when nothing is
    // chosen; without it a fallback field with a bend would bring up the slider.
    panel::SetActive(parent != nullptr ? parent : &_distanceSlider->Owner(),
                     anyTab && FairwaysSettings::HasBend(SelectedField()));
}

FairwaysSettings FairwaysSettingsView::StoreAndRead()
{
    // The slider's figure is in the unit on display and is stored unchanged; just the returned
    // distance is in yards. With metric units on, 200 is stored as 200 but returned as its
    // equivalent in yards.
    const float slider = _distanceSlider != nullptr ? _distanceSlider->Value() : kDefaultDistance;
    engine::KeyValueStore& store = engine::KeyValueStore::Instance();
    store.SetFloat(kDistanceKey, slider);
    StoreSelectedField(kSelectedFieldKey, kFieldComplexityKey);
    store.Save();
    // A straight fairway still carries the slider's value as its distance.
    const float yards =
        app::UnitsConverter::Instance().IsMetricsEnabled() ? app::UnitsConverter::ConvertToYards(slider) : slider;
    return {SelectedField(), yards};
}

FairwaysSettings FairwaysSettingsView::GetSettings() { return StoreAndRead(); }

// The choice is stored before the controller is looked at, so it is kept even when no controller
// is set. The optional SaveUiValues callback runs last.
void FairwaysSettingsView::Apply()
{
    const FairwaysSettings settings = StoreAndRead();
    if (_controller != nullptr)
        _controller->ApplyFairwaysSettings(settings);
    if (SaveUiValues)
        SaveUiValues();
}

} // namespace games::practice
