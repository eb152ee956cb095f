#include "games/practice/settings/PracticeAreaPanelParts.h"

#include "app/widgets/layout/ShellWidgets.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace games::practice::panel
{

namespace
{

namespace widgets = app::ShellWidgets;

constexpr std::array<std::string_view, 3> kTabLabels{"EASY", "MEDIUM", "HARD"};

engine::Toggle* PlaceToggle(engine::SceneObject& parent, const std::string& name, const std::string& label,
                            engine::Vector2 position, engine::ToggleGroup* group)
{
    engine::Toggle* toggle = engine::DefaultControls::CreateToggle(name, &parent, label, {150.0f, 28.0f});
    // Nothing is chosen until the panel loads the last used choice.
    toggle->SetIsOnWithoutNotify(false);
    widgets::Place(toggle->Owner(), {0.0f, 1.0f}, position, {150.0f, 28.0f});
    if (group != nullptr)
        toggle->SetGroup(group);
    return toggle;
}

engine::Button* PlaceButton(engine::SceneObject& parent, const std::string& name, const std::string& label,
                            engine::Vector2 anchor, engine::Vector2 position, bool primary)
{
    engine::Button& button = widgets::FlatButton(name, parent, label, {150.0f, 40.0f}, primary);
    widgets::Place(button.Owner(), anchor, position, {150.0f, 40.0f});
    return &button;
}

} // namespace

bool IsOn(const engine::Toggle* toggle) { return toggle != nullptr && toggle->IsOn(); }

void SetActive(engine::SceneObject* object, bool active)
{
    if (object != nullptr)
        object->SetActive(active);
}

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
    for (int tab = 0; tab < 3; ++tab)
    {
        if (!IsOn(tabs[static_cast<std::size_t>(tab)]))
            continue;
        const auto complexity = static_cast<FieldComplexity>(tab);
        for (int position = 0; position < 2; ++position)
            if (IsOn(fields[static_cast<std::size_t>(ToIndex(FieldOf(complexity, position)))]))
                return FieldOf(complexity, position);
        return FieldOf(complexity, 2);
    }
    return PracticeAreaFieldType::Easy1;
}

void Select(const std::array<engine::Toggle*, 3>& tabs, const std::array<engine::Toggle*, kFieldCount>& fields,
            FieldComplexity complexity, PracticeAreaFieldType field)
{
    if (engine::Toggle* tab = tabs[static_cast<std::size_t>(complexity)])
        tab->SetIsOn(true);
    if (!IsKnownField(field))
        return;
    // The tab's other fields go off too: a toggle group only keeps toggles that are shown apart.
    for (int position = 0; position < kFieldsPerComplexity; ++position)
    {
        const PracticeAreaFieldType other = FieldOf(complexity, position);
        if (other == field)
            continue;
        if (engine::Toggle* toggle = fields[static_cast<std::size_t>(ToIndex(other))])
            toggle->SetIsOnWithoutNotify(false);
    }
    if (engine::Toggle* toggle = fields[static_cast<std::size_t>(ToIndex(field))])
        toggle->SetIsOn(true);
}

CommonControls BuildCommon(engine::SceneObject& root, std::string_view header,
                           std::string (*fieldLabel)(PracticeAreaFieldType))
{
    CommonControls controls;
    widgets::Stretch(root);
    widgets::Panel("Background", root, widgets::Surface());
    widgets::Place(widgets::Label("Header", root, std::string(header), 28, widgets::TextPrimary()).Owner(),
                   {0.5f, 1.0f}, {0.0f, -30.0f}, {600.0f, 40.0f});

    auto* tabGroup = root.AddComponent<engine::ToggleGroup>();
    controls.settingsToggle = PlaceToggle(root, "SettingsToggle", "SETTINGS", {40.0f, -80.0f}, tabGroup);
    controls.performanceToggle = PlaceToggle(root, "PerformanceToggle", "PERFORMANCE", {200.0f, -80.0f}, tabGroup);

    controls.settingsContent = &engine::DefaultControls::CreateRect("SettingsContent", &root)->Owner();
    widgets::Stretch(*controls.settingsContent);
    controls.performanceContent = &engine::DefaultControls::CreateRect("PerformanceContent", &root)->Owner();
    widgets::Stretch(*controls.performanceContent);
    controls.performanceContent->SetActive(false);

    engine::SceneObject& content = *controls.settingsContent;
    auto* complexityGroup =
        engine::SceneObject::Create("ComplexityTabs", &content)->AddComponent<engine::ToggleGroup>();
    for (int tab = 0; tab < 3; ++tab)
    {
        const auto index = static_cast<std::size_t>(tab);
        const std::string label(kTabLabels[index]);
        controls.complexityToggles[index] = PlaceToggle(
            content, "Tab" + label, label, {40.0f + 160.0f * static_cast<float>(tab), -130.0f}, complexityGroup);
        engine::SceneObject& group = engine::DefaultControls::CreateRect("Fields" + label, &content)->Owner();
        widgets::Stretch(group);
        auto* fieldGroup = group.AddComponent<engine::ToggleGroup>();
        for (int position = 0; position < kFieldsPerComplexity; ++position)
        {
            const PracticeAreaFieldType field = FieldOf(static_cast<FieldComplexity>(tab), position);
            controls.fieldToggles[static_cast<std::size_t>(ToIndex(field))] =
                PlaceToggle(group, "Field" + std::string(FieldName(field)), fieldLabel(field),
                            {40.0f + 160.0f * static_cast<float>(position), -175.0f}, fieldGroup);
        }
        group.SetActive(false);
        controls.fieldGroups[index] = &group;
    }

    controls.applyButton = PlaceButton(root, "ApplyButton", "APPLY", {1.0f, 0.0f}, {-30.0f, 30.0f}, true);
    controls.backButton = PlaceButton(root, "BackButton", "BACK", {0.0f, 0.0f}, {30.0f, 30.0f}, false);

    controls.dialogPanel = &widgets::Panel("DialogPanel", root, widgets::SurfaceRaised()).Owner();
    widgets::Place(*controls.dialogPanel, {0.5f, 0.5f}, {0.0f, 0.0f}, {420.0f, 200.0f});
    controls.dialogYesButton =
        PlaceButton(*controls.dialogPanel, "YesButton", "YES", {1.0f, 0.0f}, {-20.0f, 20.0f}, true);
    controls.dialogNoButton = PlaceButton(*controls.dialogPanel, "NoButton", "NO", {0.0f, 0.0f}, {20.0f, 20.0f}, false);
    controls.dialogPanel->SetActive(false);
    return controls;
}

engine::Slider* BuildDistanceSlider(engine::SceneObject& parent, const std::string& name, float min, float max,
                                    float value, float y)
{
    engine::Slider* slider = engine::DefaultControls::CreateSlider(name, &parent, {400.0f, 24.0f});
    widgets::Place(slider->Owner(), {0.0f, 1.0f}, {40.0f, y}, {400.0f, 24.0f});
    slider->minValue = min;
    slider->maxValue = max;
    slider->wholeNumbers = true;
    slider->SetValueWithoutNotify(value);
    return slider;
}

} // namespace games::practice::panel
