#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/SceneObject.h"
#include "games/improvement/setup/ImprovementSetupFrame.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace app
{
class UIScreen;
}

namespace engine
{
class Dropdown;
class RectTransform;
class Slider;
class Text;
} // namespace engine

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

constexpr engine::Vector2 kListSize{170.0f, 40.0f};
constexpr engine::Vector2 kSlotSize{240.0f, 40.0f};

/// The screen's frame: the top bar (back, title, preset bar), the slots' area at the left, the
/// lists' column at the right and the reset and apply buttons at the bottom right.
constexpr float kMargin = 32.0f;
constexpr float kContentTop = 104.0f;
constexpr float kListColumnX = 880.0f;
constexpr float kListRowHeight = 62.0f;
constexpr float kSlotRowHeight = 74.0f;

/// Places a rectangle by its top-left corner, `x` right of and `y` down from its parent's top left.
engine::RectTransform& At(engine::SceneObject& object, float x, float y, engine::Vector2 size);
/// A caption that takes no clicks, at (x, y): the key's text, or its format filled with `number`,
/// in `fontSize` (set before the key, so the localised text keeps it as its own size).
engine::Text& Caption(engine::SceneObject& parent, const std::string& name, std::string_view key, float x, float y,
                      engine::Vector2 size, std::optional<int> number = std::nullopt, int fontSize = 18);
/// A list named `name` in row `row` of the lists' column, its caption at its left.
engine::Dropdown* ListRow(engine::SceneObject& screen, const std::string& name, std::string_view key, int row);
/// A switch of 0 and 1 (see `BinarySlider`) in row `row` of the lists' column, with its caption
/// and the texts of its two ends.
engine::Slider& SwitchRow(engine::SceneObject& screen, const std::string& name, std::string_view key,
                          std::string_view zeroKey, std::string_view oneKey, int row);
/// The captions of the rows named `rows` (lists and switches above) share one size: the column
/// reads as one list in every language.
void GroupRowCaptions(engine::SceneObject& screen, std::initializer_list<std::string_view> rows);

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

/// Places a slot by its top-left corner (x, y) in its group, its caption just above it: the key's
/// format filled with `number`.
void PlaceSlot(engine::SceneObject& slot, std::string_view key, int number, float x, float y,
               engine::Vector2 size = kSlotSize);

/// A slider of 0 and 1 in whole steps, at 1 (right-handed, total).
engine::Slider& BinarySlider(const std::string& name, engine::SceneObject& parent);

/// The screen's group "name" under `parent`, stretched over it, with its opaque background.
engine::SceneObject& ScreenGroup(const std::string& name, engine::SceneObject& parent);
/// The screen's back button at the top left, closing it through the navigator, and its title
/// beside it.
void AddBackButtonAndTitle(app::UIScreen& screen, std::string_view titleKey);

/// A setup screen of type `View`: its group named `name` with the background, the view, the
/// back button and the title. The mode then adds its slots and lists, and `FinishSetupScreen`
/// the rest.
template <typename View>
View& AddSetupScreen(engine::SceneObject& parent, const std::string& name, std::string_view titleKey)
{
    engine::SceneObject& object = ScreenGroup(name, parent);
    View* view = object.AddComponent<View>();
    AddBackButtonAndTitle(*view, titleKey);
    return *view;
}

/// What a mode adds to its screen's savers after those of the lists and sliders: its slots'.
using SlotSaversBuilder = std::function<void(engine::SceneObject& savers)>;

/// The rest every setup screen has, after the mode's slots, lists and sliders: the reset and apply
/// buttons, the preset bar ("Presets"; `withRandomizer` for its randomizer), and the value savers:
/// one per list of the frame, then one per slider of `sliders`, then the mode's slot savers. The
/// popup and the `lists` the screen opens (club and swing lists) are drawn above it. The screen is
/// left hidden.
void FinishSetupScreen(ImprovementSetupFrame& view, ConfirmPopup& popup, bool withRandomizer,
                       std::initializer_list<engine::Slider*> sliders, const SlotSaversBuilder& addSlotSavers,
                       std::initializer_list<app::UIScreen*> lists);

/// A saver of type `Saver` for `control`, under `savers`.
template <typename Saver, typename Control> void AddSaver(engine::SceneObject& savers, Control* control)
{
    engine::SceneObject* object = engine::SceneObject::Create("Saver", &savers);
    object->AddComponent<Saver>()->_uiComponent = control;
}

} // namespace setup
} // namespace games
