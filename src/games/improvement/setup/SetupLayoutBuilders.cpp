/*
 * Builds the controls of an improvement mode's setup screen in code and stores pointers to them in
 * the view components that run them. The club panel and the confirmation popup are made apart from
 * the screen and start hidden. Slots need the panel when they are created, and the preset bar
 * needs the popup. A mode first adds its own slots, lists and switches, then calls
 * FinishSetupScreen, which adds the bottom buttons, the preset bar and the value savers, and fixes
 * the drawing order. Nearly all positions go through At, which measures from the parent's top
 * left.
 */
#include "games/improvement/setup/SetupLayoutBuilders.h"

#include "app/core/ExtensionsMethods.h"
#include "app/localization/LocalizationGroup.h"
#include "app/localization/LocalizedText.h"
#include "app/screens/UIScreen.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "games/improvement/setup/ConfirmPopup.h"
#include "games/improvement/setup/SetupPresetsView.h"
#include "hud/settings/UISaversContainer.h"
#include "hud/settings/UIValueSavers.h"
#include "hud/views/ClubSelectionDropdown.h"
#include "hud/views/ClubSelectionPanel.h"
#include "hud/views/ClubSelectionToggle.h"
#include "simulation/clubs/Club.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

namespace games::setup
{

namespace
{

namespace ui = app::ShellWidgets;

// The panel gets this many bag tiles up front, whatever the bag holds. At seven tiles per row they
// fill two rows.
constexpr int kUserClubButtons = 14;
constexpr engine::Vector2 kButtonSize{150.0f, 44.0f};
constexpr engine::Vector2 kTileSize{150.0f, 36.0f};
// The steps are tile size plus gap: 158 leaves 8 between tiles 150 wide, and 42 leaves 6 between
// tiles 36 high. Seven tiles end at 32 + 6 * 158 + 150 = 1130, inside the 1280 wide frame. A
// change to the tile size needs the steps changed with it.
constexpr float kTileStepX = 158.0f;
constexpr float kTileStepY = 42.0f;
constexpr int kTilesPerRow = 7;

/// A flat button with a localised caption, placed by its top-left corner.
engine::Button* CaptionedButton(engine::SceneObject& parent, const std::string& name, std::string_view key, float x,
                                float y, engine::Vector2 size, bool primary)
{
    // The button is made without text because the caption comes from the localisation key, set on
    // the text component just below.
    engine::Button& button = ui::FlatButton(name, parent, "", size, primary);
    if (auto* text = button.Owner().GetComponentInChildren<engine::Text>(true))
        app::ExtensionsMethods::SetLocalizedText(*text, key);
    At(button.Owner(), x, y, size);
    return &button;
}

/// A button placed at the bottom right, `fromRight` pixels from the right edge.
engine::Button* BottomButton(engine::SceneObject& parent, const std::string& name, std::string_view key,
                             float fromRight, bool primary)
{
    engine::Button* button = CaptionedButton(parent, name, key, 0.0f, 0.0f, {160.0f, 48.0f}, primary);
    // This replaces the top-left placement that CaptionedButton has just made. Offsets are now
    // taken from the bottom right corner, so moving left is negative x, and the button stands 32 -
    // 8 = 24 above the bottom edge.
    ui::Place(button->Owner(), {1.0f, 0.0f}, {-fromRight, kMargin - 8.0f}, {160.0f, 48.0f});
    return button;
}

// A plain button with the toggle component on it. The component's button and text are assigned by
// hand here, and the tile still has to be placed by the caller.
hud::ClubSelectionToggle& ClubToggle(engine::SceneObject& parent, const std::string& name)
{
    engine::Button* button = engine::DefaultControls::CreateButton(name, &parent, "", kTileSize);
    auto* toggle = button->Owner().AddComponent<hud::ClubSelectionToggle>();
    toggle->_toggle = button;
    toggle->_clubName = button->Owner().GetComponentInChildren<engine::Text>(true);
    return *toggle;
}

/// Where the club list puts its next tile: rows of seven, each kind of club on rows of its own.
struct TileFlow
{
    int row = 0;
    int column = 0;

    // Wraps just before a tile is placed, not after a row fills up. Seven tiles leave column at 7
    // and row at 0, and only an eighth moves on to row 1, column 0. A NewRow call right after a
    // full row therefore advances by one row and leaves no blank one.
    void Place(engine::SceneObject& tile)
    {
        if (column == kTilesPerRow)
            NewRow();
        At(tile, kMargin + kTileStepX * static_cast<float>(column), kContentTop + kTileStepY * static_cast<float>(row),
           kTileSize);
        ++column;
    }
    // Does nothing at the start of a row, so repeated calls, or a kind of club with no entries,
    // leave no empty row behind.
    void NewRow()
    {
        if (column == 0)
            return;
        ++row;
        column = 0;
    }
};

/// One tile per catalogue club, named "Club_" and the club's id ("/" read as "-"), the order the
/// panel binds them in.
void AddToggles(engine::SceneObject& panel, std::span<const simulation::ClubInfo> clubs,
                std::vector<engine::Ref<hud::ClubSelectionToggle>>& list, TileFlow& flow)
{
    // Breaks the row left by the previous kind. The undefined club stands alone in row 0, so woods
    // begin in row 1 at y = 104 + 42 = 146. Nine woods would take rows 1 and 2, and hybrids would
    // then start in row 3.
    flow.NewRow();
    for (const simulation::ClubInfo& club : clubs)
    {
        // Works on a copy, so only the object's name changes and the catalogue keeps its id.
        // Object names serve as click paths, where a slash inside a name would be ambiguous.
        std::string id = club.ClubId;
        std::replace(id.begin(), id.end(), '/', '-');
        hud::ClubSelectionToggle& toggle = ClubToggle(panel, "Club_" + id);
        flow.Place(toggle.Owner());
        list.emplace_back(&toggle);
    }
}

} // namespace

// Because a group covers its parent completely, a position inside nested groups means the same as
// in the outermost one. The preset bar relies on this to lay out controls from different groups
// with one set of coordinates.
engine::SceneObject& Group(const std::string& name, engine::SceneObject& parent)
{
    engine::SceneObject& object = engine::DefaultControls::CreateRect(name, &parent)->Owner();
    ui::Stretch(object);
    return object;
}

// Anchored positions grow upwards while callers count downwards, hence the sign change: (32, 104)
// becomes an offset of (32, -104) from the top left corner.
engine::RectTransform& At(engine::SceneObject& object, float x, float y, engine::Vector2 size)
{
    return ui::Place(object, {0.0f, 1.0f}, {x, -y}, size);
}

engine::Text& Caption(engine::SceneObject& parent, const std::string& name, std::string_view key, float x, float y,
                      engine::Vector2 size, std::optional<int> number, int fontSize)
{
    engine::Text& text = ui::Label(name, parent, "", fontSize, ui::TextSecondary());
    text.alignment = engine::TextAnchor::MiddleLeft;
    // The presence of a number decides, not its value, so 0 is still put through the format.
    if (number)
        app::ExtensionsMethods::SetLocalizedTextFormat(text, key, {*number});
    else
        app::ExtensionsMethods::SetLocalizedText(text, key);
    At(text.Owner(), x, y, size);
    return text;
}

// Row 0 starts at y = 104 and row 2 at 104 + 2 * 62 = 228. The caption takes 190 of the 200 before
// the list, leaving a gap of 10. Its name, the row's name plus "Caption", is what GroupRowCaptions
// searches for.
engine::Dropdown* ListRow(engine::SceneObject& screen, const std::string& name, std::string_view key, int row)
{
    const float y = kContentTop + kListRowHeight * static_cast<float>(row);
    Caption(screen, name + "Caption", key, kListColumnX, y, {190.0f, kListSize.y});
    engine::Dropdown* list = engine::DefaultControls::CreateDropdown(name, &screen, kListSize);
    At(list->Owner(), kListColumnX + 200.0f, y, kListSize);
    return list;
}

// The switch fills about the width of a list: the zero text covers 0 to 56 from x, the slider 58
// to 114 and the one text 116 to 172. The slider is 24 high in a row of 40, so 8 is added to y to
// centre it.
engine::Slider& SwitchRow(engine::SceneObject& screen, const std::string& name, std::string_view key,
                          std::string_view zeroKey, std::string_view oneKey, int row)
{
    const float y = kContentTop + kListRowHeight * static_cast<float>(row);
    const float x = kListColumnX + 200.0f;
    Caption(screen, name + "Caption", key, kListColumnX, y, {190.0f, kListSize.y});
    Caption(screen, name + "ZeroCaption", zeroKey, x, y, {56.0f, kListSize.y}, std::nullopt, 15);
    engine::Text& one =
        Caption(screen, name + "OneCaption", oneKey, x + 116.0f, y, {56.0f, kListSize.y}, std::nullopt, 15);
    // Caption aligns to the left; the text for 1 is turned to the right so that it ends at the
    // outer edge of the row.
    one.alignment = engine::TextAnchor::MiddleRight;
    engine::Slider& slider = BinarySlider(name, screen);
    At(slider.Owner(), x + 58.0f, y + 8.0f, {56.0f, 24.0f});
    return slider;
}

// Call this after the rows are built, since captions are looked up by name and a row without one
// is skipped. The small end texts of a switch have other names and stay out of the shared size.
void GroupRowCaptions(engine::SceneObject& screen, std::initializer_list<std::string_view> rows)
{
    std::vector<app::LocalizedText*> captions;
    for (const std::string_view row : rows)
        if (engine::SceneObject* caption = screen.FindChild(std::string(row) + "Caption"))
            captions.push_back(caption->GetComponent<app::LocalizedText>());
    app::LocalizationGroup::Gather(screen, captions);
}

hud::ClubSelectionPanel& BuildClubPanel(engine::SceneObject& parent, const std::string& name)
{
    engine::SceneObject& object = ScreenGroup(name, parent);
    // Hidden before the tiles are added: they wire their buttons when they first wake.
    object.SetActive(false);
    auto* panel = object.AddComponent<hud::ClubSelectionPanel>();
    // Each mode's slots open their own list: the navigator finds it by this name.
    panel->NameOfScreen = name;
    AddBackButtonAndTitle(*panel, "ClubSelection_SelectClub");
    TileFlow flow;
    // The undefined club goes first and has a field of its own, outside the lists of club kinds.
    panel->_undefinedClubButton = &ClubToggle(object, "UndefinedClub");
    flow.Place(panel->_undefinedClubButton->Owner());
    AddToggles(object, simulation::Club::WoodInfos(), panel->_woodButtons, flow);
    AddToggles(object, simulation::Club::HybridInfos(), panel->_hybridButtons, flow);
    AddToggles(object, simulation::Club::IronInfos(), panel->_ironButtons, flow);
    AddToggles(object, simulation::Club::WedgeInfos(), panel->_wedgeButtons, flow);
    // The bag starts on a fresh row even when the wedges leave their last row partly filled. Its
    // tiles are named UserClub0 to UserClub13 and are kept in that order.
    flow.NewRow();
    for (int i = 0; i < kUserClubButtons; ++i)
    {
        hud::ClubSelectionToggle& toggle = ClubToggle(object, "UserClub" + std::to_string(i));
        flow.Place(toggle.Owner());
        panel->_userClubButtons.emplace_back(&toggle);
    }
    return *panel;
}

ConfirmPopup& BuildConfirmPopup(engine::SceneObject& parent, const std::string& name)
{
    engine::SceneObject& object = Group(name, parent);
    auto* popup = object.AddComponent<ConfirmPopup>();
    popup->NameOfScreen = name;
    // The shade is created first and the card next, so both lie behind the question and the
    // buttons added after them.
    ui::Panel("Shade", object, engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
    // The card at the centre; its question and answers lie on it.
    ui::Place(ui::Panel("Card", object, ui::SurfaceRaised()).Owner(), {0.5f, 0.5f}, {0.0f, 0.0f}, {520.0f, 220.0f});
    engine::Text& info = ui::Label("InfoLabel", object, "", 22, ui::TextPrimary());
    info.alignment = engine::TextAnchor::MiddleCenter;
    ui::Place(info.Owner(), {0.5f, 0.5f}, {0.0f, 40.0f}, {460.0f, 90.0f});
    popup->_infoLabel = &info;
    popup->_confirmButton = CaptionedButton(object, "ConfirmButton", "Menu_Ok", 0.0f, 0.0f, kButtonSize, true);
    // CaptionedButton placed the button at the top left, so it is placed again from the centre.
    // With centres at 95 and -95 and a width of 150, the two answers are 40 apart.
    ui::Place(popup->_confirmButton->Owner(), {0.5f, 0.5f}, {95.0f, -60.0f}, kButtonSize);
    engine::Button* cancel = CaptionedButton(object, "CancelButton", "Menu_Cancel", 0.0f, 0.0f, kButtonSize, false);
    ui::Place(cancel->Owner(), {0.5f, 0.5f}, {-95.0f, -60.0f}, kButtonSize);
    // Both answers close the popup through the navigator.
    popup->AddBackButton(&popup->_confirmButton->Owner());
    // The cancel button is not stored in the popup, as closing is all that is wired to it here.
    popup->AddBackButton(&cancel->Owner());
    object.SetActive(false);
    return *popup;
}

// Builds two groups over the same spot: the dropdown with its buttons, and the name field with
// cancel and save. Only one may be visible at a time, and the bar starts with the first. Without
// the randomizer, its panel, sliders and generate button are not assigned, so code using them must
// allow for that.
SetupPresetsView& BuildPresetsBar(engine::SceneObject& parent, ConfirmPopup& popup, bool withRandomizer)
{
    // The bar stands in the top bar, right of the back button and the title.
    constexpr float kX = 470.0f;
    constexpr float kY = 24.0f;
    constexpr engine::Vector2 kFieldSize{260.0f, 44.0f};
    // The buttons start at 470 + 260 + 12 = 742. The save and delete buttons, the randomizer's
    // controls and the edit buttons all begin there, which is why their groups must take turns.
    const float buttons = kX + kFieldSize.x + 12.0f;
    engine::SceneObject& object = Group("Presets", parent);
    auto* bar = object.AddComponent<SetupPresetsView>();
    engine::SceneObject& main = Group("MainContent", object);
    engine::SceneObject& edit = Group("EditContent", object);
    bar->_mainContent = &main;
    bar->_editContent = &edit;
    bar->_presetDropdown = engine::DefaultControls::CreateDropdown("PresetDropdown", &main, kFieldSize);
    At(bar->_presetDropdown->Owner(), kX, kY, kFieldSize);
    engine::SceneObject& mainButtons = Group("MainButtons", main);
    bar->_mainButtonsPanel = &mainButtons;
    bar->_savePresetButton =
        CaptionedButton(mainButtons, "SavePresetButton", "GameImprovement_SaveAs", buttons, kY, kButtonSize, false);
    bar->_deletePresetButton = CaptionedButton(mainButtons, "DeletePresetButton", "PauseMenu_Delete",
                                               buttons + kButtonSize.x + 10.0f, kY, kButtonSize, false);
    if (withRandomizer)
    {
        engine::SceneObject& random = Group("RandomButtons", main);
        bar->_randomizerButtonsPanel = &random;
        // Makes one captioned slider in the randomizer group. With the offsets used below, the
        // first slider covers 742 to 882, the second 894 to 1034, and the generate button starts
        // at 1046.
        const auto distance = [&](const std::string& sliderName, std::string_view key, float x) -> engine::Slider*
        {
            Caption(random, sliderName + "Caption", key, x, kY - 6.0f, {140.0f, 22.0f}, std::nullopt, 14);
            engine::Slider* slider = engine::DefaultControls::CreateSlider(sliderName, &random, {140.0f, 20.0f});
            // Whole distances, as the generator takes them.
            slider->wholeNumbers = true;
            At(slider->Owner(), x, kY + 20.0f, {140.0f, 20.0f});
            return slider;
        };
        bar->_minDistance = distance("MinDistance", "GameImprovement_MinDistance", buttons);
        bar->_maxDistance = distance("MaxDistance", "GameImprovement_MaxDistance", buttons + 152.0f);
        bar->_generateButton = CaptionedButton(random, "GenerateButton", "GameImprovement_Generate",
                                               buttons + 304.0f, kY, kButtonSize, true);
        random.SetActive(false);
    }
    bar->_presetNameInput = engine::DefaultControls::CreateInputField("NameInput", &edit, "", kFieldSize);
    At(bar->_presetNameInput->Owner(), kX, kY, kFieldSize);
    // The placeholder is not necessarily a text, so it is cast first; one of another type gets no
    // localised hint.
    if (auto* placeholder = dynamic_cast<engine::Text*>(bar->_presetNameInput->placeholder.Get()))
        app::ExtensionsMethods::SetLocalizedText(*placeholder, "GameImprovement_PresetName");
    bar->_cancelButton = CaptionedButton(edit, "CancelButton", "Menu_Cancel", buttons, kY, kButtonSize, false);
    bar->_saveButton =
        CaptionedButton(edit, "SaveButton", "GameImprovement_Save", buttons + kButtonSize.x + 10.0f, kY, kButtonSize,
                        true);
    bar->_confirmPopup = &popup;
    edit.SetActive(false);
    return *bar;
}

// Creates the slot without position or caption, which PlaceSlot adds later. The panel is shared:
// several slots can be given the same one, and it has to be built before them.
hud::ClubSelectionDropdown& ClubSlot(engine::SceneObject& parent, const std::string& name,
                                     hud::ClubSelectionPanel& clubPanel)
{
    engine::Button* button = engine::DefaultControls::CreateButton(name, &parent, "", kSlotSize);
    auto* slot = button->Owner().AddComponent<hud::ClubSelectionDropdown>();
    slot->_button = button;
    slot->_bgImage = button->Owner().GetComponent<engine::Image>();
    slot->_clubName = button->Owner().GetComponentInChildren<engine::Text>(true);
    slot->_selectionPanel = &clubPanel;
    // A slot with a club is drawn at full strength, and one without at half opacity, for
    // background and text alike.
    slot->_clubSelectedBGColor = engine::Color::White();
    slot->_clubUnselectedBGColor = engine::Color(1.0f, 1.0f, 1.0f, 0.5f);
    slot->_clubSelectedTextColor = engine::Color::Black();
    slot->_clubUnselectedTextColor = engine::Color(0.0f, 0.0f, 0.0f, 0.5f);
    return *slot;
}

// Here (x, y) is where the caption starts. It is 24 high and the slot follows 26 below, so with
// the default height of 40 the pair ends at y + 66, which leaves 8 in a slot row of 74. The
// caption goes into the slot's parent; a slot without one is only moved.
void PlaceSlot(engine::SceneObject& slot, std::string_view key, int number, float x, float y, engine::Vector2 size)
{
    if (engine::SceneObject* group = slot.Parent())
        Caption(*group, slot.Name() + "Caption", key, x, y, {size.x, 24.0f}, number);
    At(slot, x, y + 26.0f, size);
}

engine::Slider& BinarySlider(const std::string& name, engine::SceneObject& parent)
{
    engine::Slider* slider = engine::DefaultControls::CreateSlider(name, &parent);
    slider->minValue = 0.0f;
    slider->maxValue = 1.0f;
    slider->wholeNumbers = true;
    // Set last, when the range and whole steps are in place, and without notifying listeners,
    // since this is a starting value and not a user's choice.
    slider->SetValueWithoutNotify(1.0f);
    return *slider;
}

engine::SceneObject& ScreenGroup(const std::string& name, engine::SceneObject& parent)
{
    engine::SceneObject& object = Group(name, parent);
    // The background has to be the first child, so that everything added to the screen later is
    // drawn over it.
    ui::Panel("Background", object, ui::Background());
    return object;
}

void AddBackButtonAndTitle(app::UIScreen& screen, std::string_view titleKey)
{
    engine::SceneObject& object = screen.Owner();
    screen.AddBackButton(
        &CaptionedButton(object, "BackButton", "Menu_Back", kMargin, 24.0f, {120.0f, 44.0f}, false)
             ->Owner());
    engine::Text& title = ui::Label("Title", object, "", 26, ui::TextPrimary());
    title.fontStyle = engine::FontStyle::Bold;
    title.alignment = engine::TextAnchor::MiddleLeft;
    app::ExtensionsMethods::SetLocalizedText(title, titleKey);
    // The title begins 16 after the back button, at 168, and ends at 458, just short of the preset
    // bar at 470. A wider title would run into the bar.
    At(title.Owner(), kMargin + 136.0f, 24.0f, {290.0f, 44.0f});
}

void FinishSetupScreen(ImprovementSetupFrame& view, ConfirmPopup& popup, bool withRandomizer,
                       std::initializer_list<engine::Slider*> sliders, const SlotSaversBuilder& addSlotSavers,
                       std::initializer_list<app::UIScreen*> lists)
{
    engine::SceneObject& object = view.Owner();
    // The frame refers to the view's own fields, so assigning through it fills in the view even
    // though the frame itself is const.
    const SetupFrame frame = view.Controls();
    // Apply takes 32 to 192 from the right edge and reset starts at 204, so there are 12 between
    // them.
    frame.reset = BottomButton(object, "ResetButton", "UserSettings_Reset", kMargin + 172.0f, false);
    frame.apply = BottomButton(object, "ApplyButton", "Menu_Apply", kMargin, true);
    frame.presetBar = &BuildPresetsBar(object, popup, withRandomizer);

    engine::SceneObject* savers = engine::SceneObject::Create("Savers", &object);
    auto* container = savers->AddComponent<hud::UISaversContainer>();
    // The lists are read here, so the mode must have created and assigned them before this call.
    for (const auto* list : frame.lists)
        AddSaver<hud::DropdownValueSaver>(*savers, list->Get());
    for (engine::Slider* slider : sliders)
        AddSaver<hud::SliderValueSaver>(*savers, slider);
    // A mode with no slots may pass an empty function; calling one would throw.
    if (addSlotSavers)
        addSlotSavers(*savers);
    // The container gathers its savers once all of them exist. A saver added after this call would
    // not be among those gathered.
    container->GetAllSavers();
    frame.savers = container;

    // Siblings are drawn in order: what the screen opens comes after it.
    for (app::UIScreen* list : lists)
        list->Owner().SetAsLastSibling();
    // Moved after the lists, so the popup ends up above them too. This orders siblings only, so
    // the popup and the lists need the same parent as the screen.
    popup.Owner().SetAsLastSibling();
    object.SetActive(false);
}

} // namespace games::setup
