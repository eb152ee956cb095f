/*
 * Builds the range's heads-up display in code and hands back pointers to its parts.
 * `RangeHud::Build` makes the canvas and calls one builder per area; the builders create scene
 * objects under it, add components and fill their fields, sharing `Tile` and `Button` for the
 * repeated pieces. Some results go into the returned `RangeHud`, others straight into the caller's
 * `displays`, `panelFade` and `replayDelete`. The order of calls matters twice: later children of
 * the canvas are drawn over earlier ones, and the bottom view controls use what
 * `ClubDataHud::Build` returned.
 */
#include "hud/views/RangeHud.h"

#include "app/core/ExtensionsMethods.h"
#include "app/screens/ScreenController.h"
#include "app/screens/ShowHideSlideAnimationController.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "app/settings/UnitsLabelConverter.h"
#include "device/screens/UIConnectionStatusDevice.h"
#include "device/screens/UIConnectionStatusDot.h"
#include "device/screens/UIConnectionStatusPill.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hud/BottomNumDetailPanel.h"
#include "hud/NumericDisplays.h"
#include "hud/PanelFade.h"
#include "hud/PauseMenu.h"
#include "hud/ReplayDeleteView.h"
#include "hud/numeric/LineGraphManager.h"
#include "hud/numeric/NumericData.h"
#include "hud/numeric/NumericDisplayStatic.h"
#include "hud/settings/GameSettingsLayout.h"
#include "hud/tiles/GraphCurve.h"
#include "hud/tiles/HeatMapPanelScript.h"
#include "hud/tiles/HelpPopupPanel.h"
#include "hud/views/ClubSelectionButton.h"
#include "hud/views/ClubSelectionPopup.h"
#include "hud/views/GameExitPanelView.h"
#include "hud/views/PreAndPostShotPillView.h"

#include <string>
#include <type_traits>
#include <utility>

namespace hud
{

namespace
{

namespace ui = app::ShellWidgets;

// One size serves the bottom card and the static panels. The places of the shot browser, the
// graphs and the buttons beside them are computed from it, so a change here moves them all
// together.
constexpr engine::Vector2 kTileSize{196.0f, 92.0f};
const engine::Color kCardColor{0.06f, 0.07f, 0.09f, 0.85f};

/// A tile: a caption above a large number with a sign arrow beside it.
NumericData* Tile(engine::SceneObject& parent, const std::string& name, engine::Vector2 anchor,
                  engine::Vector2 position, int valueSize = 34, bool hasSign = false)
{
    // The name is more than a label: exactly `BallSpeed` and `ClubSpeed` get the unit converter
    // below, so renaming either tile would drop the speed unit from its caption.
    engine::SceneObject* object = &engine::DefaultControls::CreateRect(name, &parent)->Owner();
    ui::Place(*object, anchor, position, kTileSize);
    auto* tile = object->AddComponent<NumericData>();
    engine::Text& title = ui::Label("Title", *object, "", 14, ui::TextSecondary());
    title.alignment = engine::TextAnchor::MiddleCenter;
    title.supportRichText = true;
    ui::ShrinkToFit(title);
    // The speed tiles' captions end in the speed unit, which follows the profile's setting.
    if (name == "BallSpeed" || name == "ClubSpeed")
        app::UnitsLabelConverter::Attach(title, "MPH");
    // The parts stack without overlap in the tile's height of 92: the sign bar takes 6 to 10 from
    // the bottom, the value 10 to 60 and the title 62 to 84.
    ui::Place(title.Owner(), {0.5f, 1.0f}, {0.0f, -8.0f}, {kTileSize.x - 8.0f, 22.0f});
    engine::Text& value = ui::Label("Value", *object, "0", valueSize, ui::TextPrimary());
    value.fontStyle = engine::FontStyle::Bold;
    value.alignment = engine::TextAnchor::MiddleCenter;
    ui::Place(value.Owner(), {0.5f, 0.0f}, {0.0f, 10.0f}, {kTileSize.x - 40.0f, 50.0f});
    tile->titleText = &title;
    tile->dataAmount = &value;
    if (hasSign)
    {
        // A bar left of the value for negative values, right of it for positive ones.
        engine::Image& arrow = ui::Panel("Arrow", *object, engine::Color(0.55f, 0.77f, 0.0f, 0.0f));
        // Starts centred and with alpha 0, so no bar shows at first. A tile built without a sign
        // leaves `arrowSprite` at its default.
        ui::Place(arrow.Owner(), {0.5f, 0.0f}, {0.0f, 6.0f}, {60.0f, 4.0f});
        tile->arrowSprite = &arrow;
    }
    return tile;
}

// Callers often pass an empty label and localize it afterwards, so the caption is made to shrink
// for text whose length is not known here. The scene object owns the button; callers may keep its
// address only as long as that object lives.
engine::Button& Button(engine::SceneObject& parent, const std::string& name, const std::string& label,
                       engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size, bool primary = false)
{
    engine::Button& button = ui::FlatButton(name, parent, label, size, primary);
    ui::Place(button.Owner(), anchor, position, size);
    ui::ShrinkCaptionToFit(button);
    return button;
}

// Stacks three panels up from the bottom edge: the tile card, the shot browser and the line
// graphs. The results are written into the three objects passed in.
void BuildDisplayPanel(engine::SceneObject& canvas, NumericDisplays& displays, PanelFade& panelFade,
                       ReplayDeleteView& replayDelete)
{
    engine::Image& card = ui::Panel("NumericCard", canvas, kCardColor);
    // Six columns need 6 * 196 + 28 = 1204: the last one starts at 998 and ends at 1194, 10 short
    // of the edge. The height of 2 * 92 + 16 = 200 leaves 8 below and above the two rows.
    ui::Place(card.Owner(), {0.5f, 0.0f}, {0.0f, 16.0f}, {6 * kTileSize.x + 28.0f, 2 * kTileSize.y + 16.0f});
    // Challenges show their own two readouts in place of this card; it is the newer edition's
    // overview beside its detail view.
    displays.practicePanels.emplace_back(&card.Owner());
    displays.overviewNumericPanel = &card.Owner();
    // The group sits on the card itself, so a fade reaches the tiles inside it but not the shot
    // browser or the graphs, which are the card's siblings.
    auto* group = card.Owner().AddComponent<engine::CanvasGroup>();
    panelFade._canvasGroup.emplace_back(group);
    engine::SceneObject& c = card.Owner();
    // Rows count upwards from the card's bottom-left corner, so row 1 is the upper one: `at(0, 1)`
    // gives (8, 100) and `at(1, 0)` gives (206, 8).
    const auto at = [](int column, int row) -> engine::Vector2 {
        return {8.0f + static_cast<float>(column) * (kTileSize.x + 2.0f), 8.0f + static_cast<float>(row) * kTileSize.y};
    };
    const engine::Vector2 corner{0.0f, 0.0f};
    displays.practiceTotalYds = Tile(c, "TotalDistance", corner, at(0, 1), 40);
    displays.secondaryDistanceDisplay = Tile(c, "Carry", corner, at(1, 1), 40);
    displays.ballSpeed = Tile(c, "BallSpeed", corner, at(2, 1));
    displays.launchAngle = Tile(c, "LaunchAngle", corner, at(3, 1));
    // Back spin and total spin share this cell, as side spin and spin axis share the next one.
    // Just one tile of each pair may be active at a time, or their numbers overlap.
    displays.backSpin = Tile(c, "BackSpin", corner, at(4, 1));
    displays.totalSpin = Tile(c, "TotalSpin", corner, at(4, 1));
    displays.sideSpin = Tile(c, "SideSpin", corner, at(5, 1), 34, true);
    displays.spinAxis = Tile(c, "SpinAxis", corner, at(5, 1), 34, true);
    displays.clubSpeed = Tile(c, "ClubSpeed", corner, at(0, 0));
    displays.sideAngle = Tile(c, "SideAngle", corner, at(1, 0), 34, true);
    displays.practiceOffline = Tile(c, "Offline", corner, at(2, 0), 34, true);
    displays._shotHeight = Tile(c, "Height", corner, at(3, 0));
    displays._shotDescentAngle = Tile(c, "Descent", corner, at(4, 0));
    displays.avgTotal = Tile(c, "AvgTotal", corner, at(5, 0));
    displays.avgCarry = Tile(c, "AvgCarry", corner, at(5, 0));
    // Second names for existing tiles, not new ones: a change made through `mainDistanceDisplay`
    // shows in `practiceTotalYds` as well.
    displays.mainDistanceDisplay = displays.practiceTotalYds;
    displays.offline = displays.practiceOffline;
    // Spin shows as back and side spin until the setting asks for spin axis and total spin.
    displays.totalSpin->Owner().SetActive(false);
    displays.spinAxis->Owner().SetActive(false);
    // These two keep an empty title and get a separate caption label in the same spot. Text
    // written to their `titleText` later would be drawn across that caption.
    for (NumericData* tile : {displays._shotHeight.Get(), displays._shotDescentAngle.Get()})
        tile->titleText->text = "";
    // The two untitled tiles get their captions from the layout.
    engine::Text& heightCaption = ui::Label("Caption", displays._shotHeight->Owner(), "", 14, ui::TextSecondary());
    app::ExtensionsMethods::SetLocalizedText(heightCaption, "Practice_MaxHeight");
    heightCaption.alignment = engine::TextAnchor::MiddleCenter;
    ui::Place(heightCaption.Owner(), {0.5f, 1.0f}, {0.0f, -8.0f}, {kTileSize.x - 8.0f, 22.0f});
    engine::Text& descentCaption =
        ui::Label("Caption", displays._shotDescentAngle->Owner(), "", 14, ui::TextSecondary());
    app::ExtensionsMethods::SetLocalizedText(descentCaption, "Practice_Descent");
    descentCaption.alignment = engine::TextAnchor::MiddleCenter;
    ui::Place(descentCaption.Owner(), {0.5f, 1.0f}, {0.0f, -8.0f}, {kTileSize.x - 8.0f, 22.0f});

    // Shot browser above the card's right end.
    engine::Image& browser = ui::Panel("ShotBrowser", canvas, kCardColor);
    // Starts 228 above the bottom edge, 12 clear of the card, whose top is at 16 + 200 = 216.
    ui::Place(browser.Owner(), {1.0f, 0.0f}, {-24.0f, 2 * kTileSize.y + 44.0f}, {420.0f, 52.0f});
    engine::SceneObject& b = browser.Owner();
    // Measured from the left, this button ends at 50, the number runs from 54 to 154 and the next
    // button from 160 to 204. Replay and delete hang on the right edge and start at 214 and 318 of
    // the 420.
    displays._prevShotButton = &Button(b, "PrevShot", "<", {0.0f, 0.5f}, {6.0f, 0.0f}, {44.0f, 40.0f});
    engine::Text& number = ui::Label("ShotNumber", b, "0      0", 20, ui::TextPrimary());
    number.alignment = engine::TextAnchor::MiddleCenter;
    ui::Place(number.Owner(), {0.0f, 0.5f}, {54.0f, 0.0f}, {100.0f, 40.0f});
    displays._shotNumber = &number;
    displays._nextShotButton = &Button(b, "NextShot", ">", {0.0f, 0.5f}, {160.0f, 0.0f}, {44.0f, 40.0f});
    engine::Button& replay = Button(b, "ReplayShot", "", {1.0f, 0.5f}, {-110.0f, 0.0f}, {96.0f, 40.0f});
    ui::LocalizeCaption(replay, "PauseMenu_Replay");
    engine::Button& remove = Button(b, "DeleteShot", "", {1.0f, 0.5f}, {-6.0f, 0.0f}, {96.0f, 40.0f});
    ui::LocalizeCaption(remove, "PauseMenu_Delete");
    // `replayDelete` and `displays` hold the same delete button, so a listener or state set
    // through one also affects the other.
    replayDelete._replayShotButton = &replay;
    replayDelete._deleteShotButton = &remove;
    displays._deleteShotButton = &remove;

    // The session's line graphs: a front view above the shot browser.
    engine::Image& graphArea = ui::Panel("LineGraphs", canvas, kCardColor);
    // The browser ends at 228 + 52 = 280 and this panel starts at 288, with the same width and
    // right margin.
    ui::Place(graphArea.Owner(), {1.0f, 0.0f}, {-24.0f, 2 * kTileSize.y + 104.0f}, {420.0f, 110.0f});
    auto* area = graphArea.Owner().GetComponent<engine::RectTransform>();
    auto* manager = graphArea.Owner().AddComponent<LineGraphManager>();
    engine::SceneObject* graphObject =
        &engine::DefaultControls::CreateRect("GraphTemplate", &graphArea.Owner())->Owner();
    ui::Stretch(*graphObject, 6.0f);
    auto* curve = graphObject->AddComponent<GraphCurve>();
    // The curve covers nearly the whole panel, and without this it would take the pointer hits
    // there.
    curve->raycastTarget = false;
    // The curve gets the outer panel's rectangle, not its own, which is inset by 6 on each side.
    curve->_graphTransform = area;
    engine::Image& dot = ui::Panel("EndDot", *graphObject, engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
    ui::Place(dot.Owner(), {0.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.5f});
    curve->_endDot = &dot.Owner();
    // The object itself stays hidden; the manager reaches the curve through `lineGraph`.
    graphObject->SetActive(false);
    manager->lineGraph = curve;
    displays.lineGraphManager = manager;
}

/// The wind card: the text on the left and, right of it, an arrow drawn pointing up at rotation 0
/// (the weather turns it by the wind's direction, so that it shows where the wind blows).
WindIndicator BuildWindIndicator(engine::SceneObject& parent, const std::string& name, engine::Vector2 anchor,
                                 engine::Vector2 position)
{
    // The text runs from 12 to 162 of the 220 and the arrow's box from 170 to 210, so the two stay
    // 8 apart.
    constexpr engine::Vector2 kSize{220.0f, 56.0f};
    engine::Image& card = ui::Panel(name, parent, kCardColor);
    ui::Place(card.Owner(), anchor, position, kSize);
    card.raycastTarget = false;
    // Carries plain pointers. The objects belong to the scene under `parent`, so the indicator is
    // usable only while they live.
    WindIndicator wind;
    wind.root = &card.Owner();
    engine::Text& label = ui::Label("WindText", card.Owner(), "", 18, ui::TextPrimary());
    label.alignment = engine::TextAnchor::MiddleLeft;
    ui::Place(label.Owner(), {0.0f, 0.5f}, {12.0f, 0.0f}, {150.0f, 40.0f});
    wind.label = &label;
    engine::SceneObject* arrow = &engine::DefaultControls::CreateRect("WindArrow", &card.Owner())->Owner();
    // Turned about its centre.
    ui::Place(*arrow, {1.0f, 0.5f}, {-30.0f, 0.0f}, {40.0f, 40.0f}).pivot = {0.5f, 0.5f};
    engine::Image& shaft = ui::Panel("Shaft", *arrow, ui::Accent());
    // Shaft and barbs are children of the arrow and turn with it as one shape. The shaft's lower
    // end is the farthest point, about 19 from the centre, so the drawing stays inside its box of
    // 40 at any angle and never reaches the text.
    ui::Place(shaft.Owner(), {0.5f, 0.5f}, {0.0f, -4.0f}, {5.0f, 30.0f});
    // Side 1 sits 5 right of the centre and leans 40 degrees towards it; side -1 mirrors this.
    // Each barb's upper end moves inwards by 8 * sin(40), about 5, so the two meet above the shaft
    // and form the head.
    for (const float side : {-1.0f, 1.0f})
    {
        engine::Image& barb = ui::Panel("Head", *arrow, ui::Accent());
        ui::Place(barb.Owner(), {0.5f, 0.5f}, {side * 5.0f, 9.0f}, {5.0f, 16.0f});
        barb.Owner().GetTransform().SetLocalEulerAngles({0.0f, 0.0f, side * 40.0f});
    }
    wind.arrow = arrow;
    return wind;
}

/// A full-screen static panel with a grid of large tiles.
template <typename Panel> Panel* BuildStaticPanel(engine::SceneObject& canvas, const std::string& name, bool newer)
{
    engine::SceneObject* object = &engine::DefaultControls::CreateRect(name, &canvas)->Owner();
    ui::Stretch(*object);
    auto* panel = object->AddComponent<Panel>();
    panel->NameOfScreen = name;
    engine::Image& background = ui::Panel("Background", *object, engine::Color(0.03f, 0.04f, 0.05f, 0.94f));
    ui::Stretch(background.Owner());
    // The tiles, title and buttons hang under the background instead of the panel object, because
    // the background is what the slide animation at the end moves.
    panel->_bgObj = &background.Owner();
    engine::SceneObject& bg = background.Owner();
    int index = 0;
    // Each call takes the next cell, five to a row, so the order of the calls is the order on
    // screen. The seventh call has index 6, thus column 1 and row 1: x = 40 + 236 = 276 and y =
    // -110 - 116 = -226.
    const auto next = [&](const std::string& tileName)
    {
        const int column = index % 5;
        const int row = index / 5;
        ++index;
        return Tile(bg, tileName, {0.0f, 1.0f},
                    {40.0f + static_cast<float>(column) * (kTileSize.x + 40.0f),
                     -110.0f - static_cast<float>(row) * (kTileSize.y + 24.0f)},
                    38);
    };
    panel->mainDistanceDisplay = next("TotalDistance");
    panel->secondaryDistanceDisplay = next("Carry");
    panel->ballSpeed = next("BallSpeed");
    panel->clubSpeed = next("ClubSpeed");
    panel->launchAngle = next("LaunchAngle");
    panel->backSpin = next("BackSpin");
    panel->sideSpin = next("SideSpin");
    panel->sideAngle = next("SideAngle");
    panel->offline = next("Offline");
    panel->avgTotal = next("AvgTotal");
    // Placed by hand on the cell of `AvgTotal`, which had index 9: (984, -226). Because it does
    // not go through `next`, the index stays at 10 and the following tile opens the third row.
    panel->avgCarry =
        Tile(bg, "AvgCarry", {0.0f, 1.0f}, {40.0f + 4.0f * (kTileSize.x + 40.0f), -110.0f - (kTileSize.y + 24.0f)}, 38);
    // These two have no cell in the grid. They are parked far to the left and inactive, so that
    // the fields still point at real tiles.
    panel->totalSpin = Tile(bg, "TotalSpin", {0.0f, 1.0f}, {-1000.0f, 0.0f});
    panel->spinAxis = Tile(bg, "SpinAxis", {0.0f, 1.0f}, {-1000.0f, 0.0f});
    panel->totalSpin->Owner().SetActive(false);
    panel->spinAxis->Owner().SetActive(false);
    // This has to be `if constexpr`: the branch is dropped for the other panel type, which would
    // otherwise need the same members to compile. The seven tiles take indices 10 to 16, which
    // fills the third row and two cells of the fourth.
    if constexpr (std::is_same_v<Panel, NumericDisplayStaticDARudi>)
    {
        panel->maxHeight = next("MaxHeight");
        panel->descent = next("Descent");
        panel->shotScore = next("ShotScore");
        panel->smashFactor = next("SmashFactor");
        panel->clubPath = next("ClubPath");
        panel->faceToPath = next("FaceToPath");
        panel->faceToTarget = next("FaceToTarget");
        // The club face seen from above: the face and the path arrow turn by the club angles.
        engine::Image& face = ui::Panel("ClubFace1", bg, engine::Color(0.8f, 0.8f, 0.85f, 1.0f));
        // The face spans 200 to 320 from the right edge and the path arrow 257 to 263, so both are
        // centred on 260. Moving one means moving the other.
        ui::Place(face.Owner(), {1.0f, 1.0f}, {-200.0f, -560.0f}, {120.0f, 10.0f});
        engine::Image& path = ui::Panel("ClubPathArrow", bg, engine::Color(0.55f, 0.77f, 0.0f, 1.0f));
        ui::Place(path.Owner(), {1.0f, 1.0f}, {-257.0f, -600.0f}, {6.0f, 90.0f});
        panel->ClubFace1 = &face.Owner();
        panel->ClubPathArrow = &path.Owner();
    }
    (void)newer;
    engine::Text& title = ui::Label("Title", bg, "", 28, ui::TextPrimary());
    // Right of the club button at the top left.
    ui::Place(title.Owner(), {0.0f, 1.0f}, {248.0f, -30.0f}, {560.0f, 44.0f});
    app::ExtensionsMethods::SetLocalizedText(title, "PauseMenu_Numeric");
    engine::Button& remove = Button(bg, "DeleteShot", "", {0.0f, 0.0f}, {40.0f, 40.0f}, {160.0f, 52.0f});
    ui::LocalizeCaption(remove, "PauseMenu_Delete");
    panel->deleteShotButton = &remove;
    engine::Button& close = Button(bg, "Close", "X", {1.0f, 1.0f}, {-24.0f, -24.0f}, {56.0f, 56.0f});
    panel->AddBackButton(&close.Owner());
    // The background fills the screen, so it has to travel the full reference width to leave it.
    panel->_showHideSlideAnimationController = app::ShowHideSlideAnimationController::AddTo(
        *object, *background.Owner().GetComponent<engine::RectTransform>(), {ui::kReferenceWidth, 0.0f});
    object->SetActive(false);
    return panel;
}

PauseMenu* BuildPauseMenu(engine::SceneObject& canvas)
{
    engine::SceneObject* object = &engine::DefaultControls::CreateRect("PauseMenuPanelNew", &canvas)->Owner();
    ui::Stretch(*object);
    auto* menu = object->AddComponent<PauseMenu>();
    engine::Image& dim = ui::Panel("Dim", *object, engine::Color(0.0f, 0.0f, 0.0f, 0.55f));
    ui::Stretch(dim.Owner());
    engine::Image& sheet = ui::Panel("Sheet", *object, ui::Surface());
    // The sheet hugs the right edge, while the dim layer created before it covers the whole screen
    // beneath.
    ui::Place(sheet.Owner(), {1.0f, 0.5f}, {0.0f, 0.0f}, {380.0f, 720.0f});
    engine::SceneObject& s = sheet.Owner();
    engine::Text& title = ui::Label("Title", s, "", 32, ui::TextPrimary());
    app::ExtensionsMethods::SetLocalizedText(title, "PauseMenu_Title");
    title.fontStyle = engine::FontStyle::Bold;
    ui::Place(title.Owner(), {0.5f, 1.0f}, {0.0f, -40.0f}, {320.0f, 48.0f});
    // Buttons are 64 high and step by 84, which leaves 20 between them. The six run from -120 down
    // to -604, so 116 of the sheet's 720 remain at its foot for the battery and the link state.
    float y = -120.0f;
    // `y` is captured by reference and moves down with each call, so the calls below must stand in
    // the order the menu shows.
    const auto next = [&](const std::string& name, std::string_view key, bool primary = false) -> engine::Button&
    {
        engine::Button& button = Button(s, name, "", {0.5f, 1.0f}, {0.0f, y}, {320.0f, 64.0f}, primary);
        ui::LocalizeCaption(button, key);
        y -= 84.0f;
        return button;
    };
    engine::Button& resume = next("ResumeButton", "PauseMenu_Resume", true);
    menu->_settingsButton = &next("SettingsButton", "PauseMenu_Settings");
    menu->_historyButton = &next("HistoryButton", "PauseMenu_History");
    menu->_numericButton = &next("NumericButton", "PauseMenu_Numeric");
    menu->_shotOptimizerButton = &next("ShotOptimizerButton", "PauseMenu_ShotOptimizer");
    menu->_exitButton = &next("ExitButton", "Menu_Exit");
    // Resume has no field in the menu; like the static panels' close button, it works by being
    // registered as a back button.
    menu->AddBackButton(&resume.Owner());
    // The bottom-right corner: free on the sheet and on the numbers and club data screens, over which
    // the indicator is drawn on top.
    engine::SceneObject* battery = &engine::DefaultControls::CreateRect("BatteryRoot", &s)->Owner();
    ui::Place(*battery, {1.0f, 0.0f}, {-8.0f, 8.0f}, {120.0f, 32.0f});
    menu->batteryUiRoot = battery;
    // The link's state beside the battery indicator.
    auto& deviceIcon = device::UIConnectionStatusDevice::Build(s, "DeviceIcon");
    // The icon fills 24 to 64 above the bottom, and the pill and the dot share the row from 72 to
    // 104, just below the last menu button. The pill ends at 190 from the left and the dot starts
    // at 200.
    ui::Place(deviceIcon.Owner(), {0.0f, 0.0f}, {20.0f, 24.0f}, {40.0f, 40.0f});
    auto& pill = device::UIConnectionStatusPill::Build(s, "DeviceStatus", false);
    ui::Place(pill.Owner(), {0.0f, 0.0f}, {20.0f, 72.0f}, {170.0f, 32.0f});
    auto& dot = device::UIConnectionStatusDot::Build(s, "StatusDot");
    ui::Place(dot.Owner(), {0.0f, 0.0f}, {200.0f, 72.0f}, {170.0f, 32.0f});
    auto& sheetRect = *s.GetComponent<engine::RectTransform>();
    // The slide distance is the sheet's own width, read from its rectangle, so it follows a change
    // of the 380 set above. The dim layer is not part of the slide.
    menu->_showHideSlideAnimationController =
        app::ShowHideSlideAnimationController::AddTo(*object, sheetRect, {sheetRect.sizeDelta.x, 0.0f});
    object->SetActive(false);
    return menu;
}

GameExitPanelView* BuildExitPanel(engine::SceneObject& canvas)
{
    engine::SceneObject* object = &engine::DefaultControls::CreateRect("GameExitPanel", &canvas)->Owner();
    ui::Stretch(*object);
    auto* panel = object->AddComponent<GameExitPanelView>();
    // Created before the sheet and so beneath it: a click on the sheet stays there, while one
    // beside it lands on this full-screen button.
    engine::Image& outside = ui::Panel("Outside", *object, engine::Color(0.0f, 0.0f, 0.0f, 0.5f));
    ui::Stretch(outside.Owner());
    panel->_outsideCloseButton = outside.Owner().AddComponent<engine::Button>();
    engine::Image& sheet = ui::Panel("Sheet", *object, ui::Surface());
    ui::Place(sheet.Owner(), {0.5f, 0.5f}, {0.0f, 0.0f}, {420.0f, 340.0f});
    float y = -40.0f;
    // Pairs each field of the view with an object name so that one loop can build the three
    // buttons. Their captions start empty; the view receives the label together with the button
    // and can set the text later.
    const std::pair<ButtonWithLocalizedText*, const char*> buttons[] = {{&panel->_newGameButton, "NewGameButton"},
                                                                        {&panel->_repeatGameButton, "RepeatButton"},
                                                                        {&panel->_exitButton, "ExitButton"}};
    // The rows start at -40, -124 and -208, so the last one ends at -272 on a sheet 340 high.
    for (const auto& [target, name] : buttons)
    {
        engine::Button& button = Button(sheet.Owner(), name, "", {0.5f, 1.0f}, {0.0f, y}, {340.0f, 64.0f});
        y -= 84.0f;
        target->button = &button;
        target->caption = button.Owner().GetComponentInChildren<engine::Text>(true);
    }
    panel->_closeButton = &Button(sheet.Owner(), "Close", "X", {1.0f, 1.0f}, {-8.0f, -8.0f}, {40.0f, 40.0f});
    object->SetActive(false);
    return panel;
}

/// The challenge pill at the top centre: one group per result form, all hidden until a challenge
/// shows one.
PreAndPostShotPillView* BuildPill(engine::SceneObject& parent)
{
    engine::Image& border = ui::Panel("PrePostPill", parent, engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    ui::Place(border.Owner(), {0.5f, 1.0f}, {0.0f, -84.0f}, {240.0f, 56.0f});
    engine::SceneObject& object = border.Owner();
    engine::Image& background = ui::Panel("Background", object, engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    // The inset of 3 lets the outer image show around the background as a border.
    ui::Stretch(background.Owner(), 3.0f);
    // The pill goes inactive before its view is added, and `Display` activates it later. Both
    // images have alpha 0 here, so their colours have to come from the view.
    object.SetActive(false);
    auto* pill = object.AddComponent<PreAndPostShotPillView>();
    pill->_bgImage = &background;
    pill->_borderImage = &border;
    const std::pair<PillGroup*, const char*> groups[] = {{&pill->_distanceToPinGroup, "DistanceToPin"},
                                                         {&pill->_hitDistanceGroup, "HitDistance"},
                                                         {&pill->_distanceToPinFeetGroup, "DistanceToPinFeet"},
                                                         {&pill->_disqualifiedGroup, "Disqualified"}};
    // The four groups are stretched over the same area, so two active at once would print one
    // distance across the other.
    for (const auto& [group, name] : groups)
    {
        engine::SceneObject* groupObject = &engine::DefaultControls::CreateRect(name, &object)->Owner();
        ui::Stretch(*groupObject);
        engine::Text& distance = ui::Label("Distance", *groupObject, "", 28, ui::TextPrimary());
        distance.fontStyle = engine::FontStyle::Bold;
        distance.alignment = engine::TextAnchor::MiddleCenter;
        ui::Stretch(distance.Owner());
        group->GroupObject = groupObject;
        group->Distance = &distance;
        groupObject->SetActive(false);
    }
    return pill;
}

/// The newer edition's switch to the detail view and the spin toggle beside the shot browser,
/// and the blocker over the detail view while no club is chosen.
void BuildBottomViewControls(engine::SceneObject& hudObject, NumericDisplays& displays, ClubDataHud& clubData)
{
    // In the shot browser's row, left of it: clear of the card below and the heat map on the left.
    const float row = 2 * kTileSize.y + 44.0f;
    // The browser's left edge is 24 + 420 = 444 from the right, so this button begins 10 beyond
    // it, and the spin toggle 10 beyond this one: 454 + 170 + 10 = 634. Adding 4 to the row
    // centres a height of 44 in the browser's 52.
    engine::Button& detail = Button(hudObject, "DetailViewButton", "", {1.0f, 0.0f}, {-454.0f, row + 4.0f}, {170.0f, 44.0f});
    ui::LocalizeCaption(detail, "UserSettings_DetailView");
    displays.detailViewButton = &detail;
    engine::Button& spin = Button(hudObject, "SpinAxisToggleButton", "", {1.0f, 0.0f}, {-634.0f, row + 4.0f}, {170.0f, 44.0f});
    ui::LocalizeCaption(spin, "Practice_SpinAxis");
    displays._spinAxisToggleButton = &spin;
    // Like the card's tiles it switches, the toggle is not part of the challenges' HUD.
    displays.practicePanels.emplace_back(&displays._spinAxisToggleButton->Owner());
    displays.detailNumericPanel = clubData.bottomPanel;
    // The handler holds a `Ref` and asks it for the live object on each call, so an edition change
    // after the display panel is gone does nothing instead of following a stale pointer.
    if (clubData.editionViews != nullptr)
        clubData.editionViews->OnEditionChanged = [panel = engine::Ref<NumericDisplays>(&displays)]
        {
            if (NumericDisplays* live = panel.Get())
                live->RestoreBottomView();
        };
    if (clubData.heatMapPanel != nullptr)
        displays.heatMapPanel = &clubData.heatMapPanel->Owner();
    // The rest needs the bottom panel to build on. Without one, `detailPanelBlocker` keeps its
    // earlier value, and steps that do not depend on the panel belong above this check.
    if (clubData.bottomPanel == nullptr)
        return;
    // As a child of the detail panel the blocker hides and moves with it; being added last, it
    // covers what the panel holds by now.
    engine::Image& blocker =
        ui::Panel("DetailPanelBlocker", clubData.bottomPanel->Owner(), engine::Color(0.0f, 0.0f, 0.0f, 0.7f));
    ui::Stretch(blocker.Owner());
    engine::Text& text = ui::Label("Text", blocker.Owner(), "", 22, ui::TextPrimary());
    app::ExtensionsMethods::SetLocalizedText(text, "ClubData_SelectClub");
    text.alignment = engine::TextAnchor::MiddleCenter;
    ui::Stretch(text.Owner());
    blocker.Owner().SetActive(false);
    displays.detailPanelBlocker = &blocker.Owner();
}

} // namespace

RangeHud RangeHud::Build(NumericDisplays& displays, PanelFade& panelFade, ReplayDeleteView& replayDelete)
{
    RangeHud hud;
    engine::SceneObject& canvas = ui::CreateCanvas("RangeHudCanvas", 10);
    hud.canvas = &canvas;

    // The canvas's first child here, so the screens created after it are drawn over the HUD.
    engine::SceneObject* hudObject = &engine::DefaultControls::CreateRect("HUDView", &canvas)->Owner();
    ui::Stretch(*hudObject);
    hud.hudView = hudObject->AddComponent<HUDView>();
    engine::Button& pause = Button(*hudObject, "PauseButton", "II", {0.0f, 1.0f}, {24.0f, -24.0f}, {64.0f, 64.0f});
    hud.hudView->_pauseButton = &pause;
    BuildDisplayPanel(*hudObject, displays, panelFade, replayDelete);
    hud.prePostPill = BuildPill(*hudObject);
    hud.windView = hudObject->AddComponent<WindView>();
    hud.wind = BuildWindIndicator(*hudObject, "WindUI", {1.0f, 1.0f}, {-24.0f, -24.0f});

    // Screens pushed from the pause menu keep it open behind them, so they come after it.
    hud.pauseMenu = BuildPauseMenu(canvas);
    hud.numericDisplayStatic = BuildStaticPanel<NumericDisplayStatic>(canvas, "NumericDisplayStatic", false);
    hud.numericDisplayStaticDARudi =
        BuildStaticPanel<NumericDisplayStaticDARudi>(canvas, "NumericDisplayStaticDARudi", true);
    // Hangs on the panel's background and so slides and hides with it. The card starts 100 from
    // the right edge, 20 clear of the close button, which spans 24 to 80.
    hud.windNumeric =
        BuildWindIndicator(*hud.numericDisplayStatic->_bgObj.Get(), "WindNumeric", {1.0f, 1.0f}, {-100.0f, -24.0f});
    hud.windNumericDARudi = BuildWindIndicator(*hud.numericDisplayStaticDARudi->_bgObj.Get(), "WindNumeric",
                                               {1.0f, 1.0f}, {-100.0f, -24.0f});
    hud.gameExitPanel = BuildExitPanel(canvas);
    const GameSettingsLayout settings = GameSettingsLayout::Build(canvas);
    hud.gameSettings = settings.settings;
    hud.cameraOffsetView = settings.cameraOffsetView;
    // Takes the backgrounds of both static panels, so those have to be built before it.
    hud.clubPicker = ClubPickerLayout::Build(canvas, *hudObject, hud.numericDisplayStatic->_bgObj.Get(),
                                             hud.numericDisplayStaticDARudi->_bgObj.Get());
    hud.clubData = ClubDataHud::Build(canvas, *hudObject);
    // Has to follow `ClubDataHud::Build`, because it links the panels created there to `displays`.
    BuildBottomViewControls(*hudObject, displays, hud.clubData);
    // The club picker opens above the club data screens too; the tiles' help popup stays on top.
    const auto last = [&canvas] { return static_cast<int>(canvas.ChildCount()) - 1; };
    // The order of the two moves decides which is on top. With 12 children, the picker first goes
    // to index 11; then the help popup takes 11 and pushes the picker down to 10.
    hud.clubPicker.popup->Owner().SetSiblingIndex(last());
    hud.clubData.helpPopup->Owner().SetSiblingIndex(last());
    // Each static panel's club button opens the club picker (wired by the range's UI controller).
    if (hud.clubPicker.numericButton != nullptr)
        hud.numericDisplayStatic->_button = hud.clubPicker.numericButton->Owner().GetComponent<engine::Button>();
    // When the picker has no button for a panel, that panel's `_button` is left as it was.
    if (hud.clubPicker.numericButtonDARudi != nullptr)
        hud.numericDisplayStaticDARudi->_button =
            hud.clubPicker.numericButtonDARudi->Owner().GetComponent<engine::Button>();
    displays.siblingNumericDisplay = hud.numericDisplayStatic;
    displays.siblingNumericDisplayDARudi = hud.numericDisplayStaticDARudi;
    // Added after the builders above have put their screens under the canvas.
    canvas.AddComponent<app::ScreenController>();
    return hud;
}

} // namespace hud
