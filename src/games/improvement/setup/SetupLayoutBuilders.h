#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/SceneObject.h"
#include "games/improvement/setup/ImprovementSetupFrame.h"

#include <functional>
#include <initializer_list>
#include <string>

namespace app
{
class UIScreen;
}

namespace engine
{
class Slider;
}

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

/// A slider of 0 and 1 in whole steps, at 1 (right-handed, total).
engine::Slider& BinarySlider(const std::string& name, engine::SceneObject& parent);

/// The screen's group "name" under `parent` with its background.
engine::SceneObject& ScreenGroup(const std::string& name, engine::SceneObject& parent);
/// The screen's back button, closing it through the navigator.
void AddBackButton(app::UIScreen& screen);

/// A setup screen of type `View`: its group named `name` with the background, the view and the
/// back button. The mode then adds its slots and lists, and `FinishSetupScreen` the rest.
template <typename View> View& AddSetupScreen(engine::SceneObject& parent, const std::string& name)
{
    engine::SceneObject& object = ScreenGroup(name, parent);
    View* view = object.AddComponent<View>();
    AddBackButton(*view);
    return *view;
}

/// What a mode adds to its screen's savers after those of the lists and sliders: its slots'.
using SlotSaversBuilder = std::function<void(engine::SceneObject& savers)>;

/// The rest every setup screen has, after the mode's slots, lists and sliders: the reset and apply
/// buttons, the preset bar ("Presets"; `withRandomizer` for its randomizer), and the value savers:
/// one per list of the frame, then one per slider of `sliders`, then the mode's slot savers. The
/// screen is left hidden.
void FinishSetupScreen(ImprovementSetupFrame& view, ConfirmPopup& popup, bool withRandomizer,
                       std::initializer_list<engine::Slider*> sliders, const SlotSaversBuilder& addSlotSavers);

/// A saver of type `Saver` for `control`, under `savers`.
template <typename Saver, typename Control> void AddSaver(engine::SceneObject& savers, Control* control)
{
    engine::SceneObject* object = engine::SceneObject::Create("Saver", &savers);
    object->AddComponent<Saver>()->_uiComponent = control;
}

} // namespace setup
} // namespace games
