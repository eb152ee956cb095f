#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/SceneObject.h"

#include <string>

namespace hud
{
class ClubSelectionDropdown;
class ClubSelectionPanel;
} // namespace hud

namespace games
{

class ConfirmPopup;
class SetupPresetsView;

/// Builders the improvement modes' setup screens share when built in code. Positions are in the
/// 1280 x 720 reference frame; names are the paths that tests and scripts click.
namespace setup
{

constexpr engine::Vector2 kListSize{120.0f, 30.0f};
constexpr engine::Vector2 kSlotSize{180.0f, 30.0f};

/// A full-frame rectangle used to group controls.
engine::SceneObject& Group(const std::string& name, engine::SceneObject& parent);

/// The club list the slots share: the undefined club, the catalogue and the bag; hidden.
hud::ClubSelectionPanel& BuildClubPanel(engine::SceneObject& parent, const std::string& name = "ClubSelectionPanel");

/// The hidden delete confirmation the preset bar opens.
ConfirmPopup& BuildConfirmPopup(engine::SceneObject& parent, const std::string& name = "DeleteConfirmPopup");

/// The preset bar named "Presets"; `withRandomizer` adds the randomizer's distance range and
/// generate button, hidden until the randomizer entry is chosen.
SetupPresetsView& BuildPresetsBar(engine::SceneObject& parent, ConfirmPopup& popup, bool withRandomizer = false);

/// A slot button that opens `clubPanel` and shows the chosen club.
hud::ClubSelectionDropdown& ClubSlot(engine::SceneObject& parent, const std::string& name,
                                     hud::ClubSelectionPanel& clubPanel);

/// A saver of type `Saver` for `control`, under `savers`.
template <typename Saver, typename Control> void AddSaver(engine::SceneObject& savers, Control* control)
{
    engine::SceneObject* object = engine::SceneObject::Create("Saver", &savers);
    object->AddComponent<Saver>()->_uiComponent = control;
}

} // namespace setup
} // namespace games
