#pragma once

#include "games/practice/area/PracticeAreaFieldType.h"

#include <array>
#include <string>
#include <string_view>

namespace engine
{
class Button;
class SceneObject;
class Slider;
class Toggle;
} // namespace engine

namespace games::practice
{

/// What the two settings panels of the practice area share: reading their difficulty tabs and
/// field toggles, and building their common controls.
namespace panel
{

/// The first tab on of easy and medium, else hard.
[[nodiscard]] FieldComplexity SelectedComplexity(const std::array<engine::Toggle*, 3>& tabs);
/// Within the first tab on: its first or second toggle, else its third; Easy1 when no tab is on.
[[nodiscard]] PracticeAreaFieldType SelectedField(const std::array<engine::Toggle*, 3>& tabs,
                                                  const std::array<engine::Toggle*, kFieldCount>& fields);
/// Switches the field's tab and the field's toggle on.
void Select(const std::array<engine::Toggle*, 3>& tabs, const std::array<engine::Toggle*, kFieldCount>& fields,
            FieldComplexity complexity, PracticeAreaFieldType field);
[[nodiscard]] bool IsOn(const engine::Toggle* toggle);
/// Shows or hides `object` when there is one.
void SetActive(engine::SceneObject* object, bool active);

/// The controls both panels carry, built under a panel root.
struct CommonControls
{
    engine::SceneObject* settingsContent = nullptr;
    engine::SceneObject* performanceContent = nullptr;
    engine::SceneObject* dialogPanel = nullptr;
    engine::Button* applyButton = nullptr;
    engine::Button* backButton = nullptr;
    engine::Button* dialogYesButton = nullptr;
    engine::Button* dialogNoButton = nullptr;
    engine::Toggle* performanceToggle = nullptr;
    engine::Toggle* settingsToggle = nullptr;
    std::array<engine::Toggle*, 3> complexityToggles{};
    std::array<engine::SceneObject*, 3> fieldGroups{};
    std::array<engine::Toggle*, kFieldCount> fieldToggles{};
};

/// Header (the key `headerKey`), settings and performance tabs, difficulty tabs with three field
/// toggles each (labelled by the key `fieldLabelKey` gives), apply, back and a confirmation dialog.
[[nodiscard]] CommonControls BuildCommon(engine::SceneObject& root, std::string_view headerKey,
                                         std::string_view (*fieldLabelKey)(PracticeAreaFieldType));
/// A distance slider from `min` to `max` in whole units, `y` below the panel's top, with its
/// caption (the key `captionKey`, a format given the distance unit) and the value it is at.
[[nodiscard]] engine::Slider* BuildDistanceSlider(engine::SceneObject& parent, const std::string& name,
                                                  std::string_view captionKey, float min, float max, float value,
                                                  float y);

} // namespace panel

} // namespace games::practice
