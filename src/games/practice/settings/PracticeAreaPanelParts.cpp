/*
 * Builds the controls that practice-area panels have in common and translates between their
 * toggles and a field choice. BuildCommon creates the objects and hands back pointers to them in a
 * CommonControls; it wires no listeners, so the panel that asked for them must do that. Select
 * puts a stored choice into the toggles, while SelectedComplexity and SelectedField read it back.
 * The toggle arrays follow the difficulty and field indexes, which is what lets these functions
 * work without searching by name.
 */
#include "games/practice/settings/PracticeAreaPanelParts.h"

#include "app/core/ExtensionsMethods.h"
#include "app/localization/LocalizationGroup.h"
#include "app/localization/LocalizedText.h"
#include "app/settings/UnitsConverter.h"
#include "app/settings/UnitsConverterView.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/format/Format.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

#include <initializer_list>
#include <vector>

namespace games::practice::panel
{

namespace
{

namespace widgets = app::ShellWidgets;

// Both arrays are indexed by difficulty and must keep the same order. The names go into object
// names such as "TabEASY" and "FieldsEASY"; the keys supply the captions the player reads.
constexpr std::array<std::string_view, 3> kTabNames{"EASY", "MEDIUM", "HARD"};
constexpr std::array<std::string_view, 3> kTabKeys{"Practice_Easy", "Practice_Medium", "Practice_Hard"};
constexpr engine::Vector2 kTabSize{200.0f, 40.0f};
constexpr engine::Vector2 kFieldSize{260.0f, 40.0f};
constexpr float kLeft = 60.0f;

// Looks for the text on the object or below it and does nothing when there is none.
void Localize(engine::SceneObject& object, std::string_view key)
{
    if (auto* text = object.GetComponentInChildren<engine::Text>(true))
        app::ExtensionsMethods::SetLocalizedText(*text, key);
}

// Creates a toggle that is off, with its top-left corner as the anchor, and joins it to the group
// if one is given. The caption starts empty because its words come from the localisation key.
engine::Toggle* PlaceToggle(engine::SceneObject& parent, const std::string& name, std::string_view key,
                            engine::Vector2 position, engine::Vector2 size, engine::ToggleGroup* group)
{
    engine::Toggle* toggle = engine::DefaultControls::CreateToggle(name, &parent, "", size);
    // Nothing is chosen until the panel loads the last used choice.
    toggle->SetIsOnWithoutNotify(false);
    widgets::Place(toggle->Owner(), {0.0f, 1.0f}, position, size);
    // The box stands level with its caption.
    if (engine::SceneObject* box = toggle->Owner().FindChild("Background"))
        if (auto* rect = box->GetComponent<engine::RectTransform>())
        {
            rect->anchorMin = rect->anchorMax = {0.0f, 0.5f};
            rect->anchoredPosition = {10.0f, 0.0f};
        }
    if (engine::SceneObject* label = toggle->Owner().FindChild("Label"))
    {
        // The size first: the localised text keeps the size it finds as the caption's own.
        if (auto* text = label->GetComponent<engine::Text>())
        {
            text->fontSize = 18;
            text->color = widgets::TextPrimary();
        }
        Localize(*label, key);
    }
    if (group != nullptr)
        toggle->SetGroup(group);
    return toggle;
}

/// The localised captions of a row of toggles.
std::vector<app::LocalizedText*> Captions(std::initializer_list<engine::Toggle*> toggles)
{
    std::vector<app::LocalizedText*> captions;
    for (engine::Toggle* toggle : toggles)
        if (toggle != nullptr)
            if (engine::SceneObject* label = toggle->Owner().FindChild("Label"))
                captions.push_back(label->GetComponent<app::LocalizedText>());
    return captions;
}

// The anchor names the corner of the parent that the button keeps to, so offsets must point
// inward: at the right edge x is negative, at the left edge positive.
engine::Button* PlaceButton(engine::SceneObject& parent, const std::string& name, std::string_view key,
                            engine::Vector2 anchor, engine::Vector2 position, bool primary)
{
    engine::Button& button = widgets::FlatButton(name, parent, "", {160.0f, 48.0f}, primary);
    Localize(button.Owner(), key);
    widgets::Place(button.Owner(), anchor, position, {160.0f, 48.0f});
    return &button;
}

} // namespace

// A missing toggle counts as off, so the functions below can be used on arrays that are only
// partly filled.
bool IsOn(const engine::Toggle* toggle) { return toggle != nullptr && toggle->IsOn(); }

void SetActive(engine::SceneObject* object, bool active)
{
    if (object != nullptr)
        object->SetActive(active);
}

// Hard is also the answer when no tab is on. A caller that must tell the two cases apart has to
// test the tabs itself.
FieldComplexity SelectedComplexity(const std::array<engine::Toggle*, 3>& tabs)
{
    if (IsOn(tabs[0]))
        return FieldComplexity::Easy;
    if (IsOn(tabs[1]))
        return FieldComplexity::Medium;
    return FieldComplexity::Hard;
}

PracticeAreaFieldType SelectedField(const std::array<engine::Toggle*, 3>& tabs,
                                    const std::array<engine::Toggle*, kFieldCount>& fields)
{
    // The first tab that is on decides, and fields of the other tabs are ignored even if their
    // toggles are on.
    for (int tab = 0; tab < 3; ++tab)
    {
        if (!IsOn(tabs[static_cast<std::size_t>(tab)]))
            continue;
        const auto complexity = static_cast<FieldComplexity>(tab);
        // Only the first two fields are tested; the third is the answer otherwise, even if none is
        // on. With the Medium tab on and no field chosen the result is therefore Medium's third
        // field.
        for (int position = 0; position < 2; ++position)
            if (IsOn(fields[static_cast<std::size_t>(ToIndex(FieldOf(complexity, position)))]))
                return FieldOf(complexity, position);
        return FieldOf(complexity, 2);
    }
    // With no tab on the answer is Easy1, whereas SelectedComplexity says Hard in that case, so
    // the two results do not belong together then.
    return PracticeAreaFieldType::Easy1;
}

void Select(const std::array<engine::Toggle*, 3>& tabs, const std::array<engine::Toggle*, kFieldCount>& fields,
            FieldComplexity complexity, PracticeAreaFieldType field)
{
    // The difficulty is used as an array index without a check, so it must be one of the three
    // values.
    if (engine::Toggle* tab = tabs[static_cast<std::size_t>(complexity)])
        tab->SetIsOn(true);
    // An unknown field leaves the tab chosen and the field toggles as they were.
    if (!IsKnownField(field))
        return;
    // The tab's other fields go off too: a toggle group only keeps toggles that are shown apart.
    for (int position = 0; position < kFieldsPerComplexity; ++position)
    {
        // The field should belong to the given difficulty. One from another tab matches none of
        // these, so all of this tab's fields would go off.
        const PracticeAreaFieldType other = FieldOf(complexity, position);
        if (other == field)
            continue;
        if (engine::Toggle* toggle = fields[static_cast<std::size_t>(ToIndex(other))])
            toggle->SetIsOnWithoutNotify(false);
    }
    // The chosen toggle goes on last and with notification, so its listeners find the other fields
    // already off. Those were cleared silently to keep listeners from seeing a state with nothing
    // chosen.
    if (engine::Toggle* toggle = fields[static_cast<std::size_t>(ToIndex(field))])
        toggle->SetIsOn(true);
}

CommonControls BuildCommon(engine::SceneObject& root, std::string_view headerKey,
                           std::string_view (*fieldLabelKey)(PracticeAreaFieldType))
{
    CommonControls controls;
    widgets::Stretch(root);
    widgets::Panel("Background", root, widgets::Background());
    engine::Text& header = widgets::Label("Header", root, "", 28, widgets::TextPrimary());
    header.alignment = engine::TextAnchor::MiddleCenter;
    app::ExtensionsMethods::SetLocalizedText(header, headerKey);
    widgets::Place(header.Owner(), {0.5f, 1.0f}, {0.0f, -24.0f}, {600.0f, 48.0f});

    // Each choice has a group of its own: this one for settings or performance, one for the
    // difficulty tabs and one for each tab's fields. Sharing a group would make a choice in one
    // row clear the choice in another.
    auto* tabGroup = root.AddComponent<engine::ToggleGroup>();
    controls.settingsToggle =
        PlaceToggle(root, "SettingsToggle", "PauseMenu_Settings", {kLeft, -96.0f}, kTabSize, tabGroup);
    controls.performanceToggle = PlaceToggle(root, "PerformanceToggle", "SkillsAssessment_Performance",
                                             {kLeft + 220.0f, -96.0f}, kTabSize, tabGroup);
    // Each row of tabs reads as one: its captions share one size.
    app::LocalizationGroup::Gather(root, Captions({controls.settingsToggle, controls.performanceToggle}));

    controls.settingsContent = &engine::DefaultControls::CreateRect("SettingsContent", &root)->Owner();
    widgets::Stretch(*controls.settingsContent);
    controls.performanceContent = &engine::DefaultControls::CreateRect("PerformanceContent", &root)->Owner();
    widgets::Stretch(*controls.performanceContent);
    // Settings is the page visible at first; showing the performance page is left to the owner of
    // the controls.
    controls.performanceContent->SetActive(false);

    engine::SceneObject& content = *controls.settingsContent;
    auto* complexityGroup =
        engine::SceneObject::Create("ComplexityTabs", &content)->AddComponent<engine::ToggleGroup>();
    for (int tab = 0; tab < 3; ++tab)
    {
        const auto index = static_cast<std::size_t>(tab);
        const std::string name(kTabNames[index]);
        // The tabs start at x 60, 280 and 500; each is 200 wide, which leaves a gap of 20.
        controls.complexityToggles[index] =
            PlaceToggle(content, "Tab" + name, kTabKeys[index],
                        {kLeft + 220.0f * static_cast<float>(tab), -164.0f}, kTabSize, complexityGroup);
        engine::SceneObject& group = engine::DefaultControls::CreateRect("Fields" + name, &content)->Owner();
        widgets::Stretch(group);
        auto* fieldGroup = group.AddComponent<engine::ToggleGroup>();
        for (int position = 0; position < kFieldsPerComplexity; ++position)
        {
            const PracticeAreaFieldType field = FieldOf(static_cast<FieldComplexity>(tab), position);
            // The toggle is stored at its field's own index, where Select and SelectedField look
            // it up. The fields of a row start at x 60, 340 and 620, and a width of 260 leaves 20
            // between them.
            controls.fieldToggles[static_cast<std::size_t>(ToIndex(field))] =
                PlaceToggle(group, "Field" + std::string(FieldName(field)), fieldLabelKey(field),
                            {kLeft + 280.0f * static_cast<float>(position), -224.0f}, kFieldSize, fieldGroup);
        }
        // All three groups of fields occupy the same place, so they start hidden and just the
        // chosen tab's group should be shown.
        group.SetActive(false);
        controls.fieldGroups[index] = &group;
    }
    app::LocalizationGroup::Gather(content, Captions({controls.complexityToggles[0], controls.complexityToggles[1],
                                                      controls.complexityToggles[2]}));

    controls.applyButton = PlaceButton(root, "ApplyButton", "Menu_Apply", {1.0f, 0.0f}, {-32.0f, 24.0f}, true);
    controls.backButton = PlaceButton(root, "BackButton", "Menu_Back", {0.0f, 0.0f}, {32.0f, 24.0f}, false);

    controls.dialogPanel = &widgets::Panel("DialogPanel", root, widgets::SurfaceRaised()).Owner();
    widgets::Place(*controls.dialogPanel, {0.5f, 0.5f}, {0.0f, 0.0f}, {420.0f, 200.0f});
    // The yes and no buttons are children of the dialog, so they keep to its corners and appear
    // and vanish with it.
    controls.dialogYesButton =
        PlaceButton(*controls.dialogPanel, "YesButton", "SoftwareVersion_ButtonYes", {1.0f, 0.0f}, {-20.0f, 20.0f},
                    true);
    controls.dialogNoButton = PlaceButton(*controls.dialogPanel, "NoButton", "SoftwareVersion_ButtonNo", {0.0f, 0.0f},
                                          {20.0f, 20.0f}, false);
    controls.dialogPanel->SetActive(false);
    return controls;
}

// Lays out one row at height y: the caption from x 60 to 320, the slider from 330 to 850 and the
// value from 870. The min, max and value arguments are plain figures in whatever unit the caller
// means; nothing is converted here.
engine::Slider* BuildDistanceSlider(engine::SceneObject& parent, const std::string& name, std::string_view captionKey,
                                    float min, float max, float value, float y)
{
    constexpr engine::Vector2 kSliderSize{520.0f, 28.0f};
    engine::Text& caption = widgets::Label(name + "Caption", parent, "", 18, widgets::TextSecondary());
    caption.alignment = engine::TextAnchor::MiddleLeft;
    // The caption names the distance unit ("Target distance (YD)") and follows a change of units.
    widgets::AddConfigured<app::UnitsConverterView>(
        caption.Owner(), [&](app::UnitsConverterView& view)
        { view._templateList.push_back({std::string(captionKey), {engine::Ref<engine::Text>(&caption)}}); });
    widgets::Place(caption.Owner(), {0.0f, 1.0f}, {kLeft, y}, {260.0f, 28.0f});
    engine::Slider* slider = engine::DefaultControls::CreateSlider(name, &parent, kSliderSize);
    widgets::Place(slider->Owner(), {0.0f, 1.0f}, {kLeft + 270.0f, y}, kSliderSize);
    // The limits come before the value, so that the starting value is set against the final range
    // and not the slider's initial one.
    slider->minValue = min;
    slider->maxValue = max;
    slider->wholeNumbers = true;
    slider->SetValueWithoutNotify(value);
    engine::Text& shown = widgets::Label(name + "Value", parent, "", 22, widgets::TextPrimary());
    shown.alignment = engine::TextAnchor::MiddleLeft;
    widgets::Place(shown.Owner(), {0.0f, 1.0f}, {kLeft + 810.0f, y}, {100.0f, 28.0f});
    // Holds a Ref to the label because the slider keeps this function as a listener; once the
    // label is gone it does nothing.
    const auto show = [text = engine::Ref<engine::Text>(&shown)](float now)
    {
        if (engine::Text* live = text.Get())
            live->text = engine::Format("{0:F0}", now);
    };
    // Setting the value without notification calls no listener, so the label is filled once by
    // hand; it would otherwise stay empty until the slider first moves.
    show(value);
    slider->onValueChanged.AddListener(show);
    return slider;
}

} // namespace games::practice::panel
