/*
 * Checks what the club data screen, the bottom tiles, the heat map and the help popup show while a
 * script runs. Register ties each command name to a small handler that fetches the live view
 * through RunningRangeUi, turns its state into text or counts and compares that with the script's
 * words. A mismatch or a missing view ends in a ScriptError, and a handler that simply returns has
 * passed. The handlers read the views without changing them or running frames, so the script must
 * have brought the screen to the wanted state beforehand.
 */
#include "shell/automation/range/ClubDataCommands.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "hud/BottomNumDetailPanel.h"
#include "hud/ClubPopUpManager.h"
#include "hud/GameUIHolder.h"
#include "hud/clubdata/ClubDataGraphView.h"
#include "hud/clubdata/ClubDataView.h"
#include "hud/clubdata/UiPolyline.h"
#include "hud/tiles/BallHeatMapScript.h"
#include "hud/tiles/HeatMapPanelScript.h"
#include "hud/tiles/HelpPopupPanel.h"
#include "hud/tiles/NumericDisplaySmallControl.h"
#include "hud/tiles/NumericDisplayWideControl.h"
#include "hud/tiles/TileRules.h"
#include "shell/automation/driver/ScriptCommand.h"
#include "shell/automation/driver/ScriptDriver.h"
#include "shell/automation/driver/ScriptError.h"
#include "shell/automation/driver/ScriptText.h"
#include "shell/automation/range/RangeUiAccess.h"
#include "simulation/clubs/Club.h"

#include <array>
#include <string>

namespace app::automation
{

namespace
{

// Turns the pointer that may be null into a reference, so ExpectColors and ExpectGraphs can use
// the view without a check of their own. The view is looked up again on each call because the
// edition's screen belongs to the range running at that moment.
hud::ClubDataView& EditionView()
{
    hud::ClubDataView* view = RunningRangeUi().EditionClubDataView();
    if (view == nullptr)
        throw ScriptError("the range has no club data screen for this edition");
    return *view;
}

// Gives the word a script uses for a colour. The switch has no default, so a compiler can warn
// when RangeColor gains a value. Grey leaves the switch and shares the last return with values
// outside the enumeration.
std::string ColorName(hud::RangeColor color)
{
    switch (color)
    {
    case hud::RangeColor::Green:
        return "green";
    case hud::RangeColor::Yellow:
        return "yellow";
    case hud::RangeColor::Red:
        return "red";
    case hud::RangeColor::Grey:
        break;
    }
    return "grey";
}

// Reads a text through its reference, giving an empty string when the object is gone. In
// ExpectBottomTile a missing text therefore shows up as a mismatch with the texts found, not as a
// crash.
std::string Shown(const engine::Ref<engine::Text>& text)
{
    const engine::Text* live = text.Get();
    return live != nullptr ? live->text : std::string();
}

// Searches the kinds by the name TileRules gives them, so scripts and tiles share one set of
// names. The match is exact, including case, and an unknown name throws instead of falling back to
// some kind. The loop covers the values 0 to 15, so a kind numbered above 15 is not found until
// the bound is raised.
hud::NumericDisplayControl::DisplayType KindByName(const std::string& name)
{
    for (int i = 0; i <= 15; ++i)
    {
        const auto kind = static_cast<hud::NumericDisplayControl::DisplayType>(i);
        if (hud::TileRules::KindName(kind) == name)
            return kind;
    }
    throw ScriptError("no tile kind " + ScriptText::Quote(name));
}

void ExpectColors(const ScriptCommand& command)
{
    if (command.words.size() != 3)
        throw ScriptError("needs the colours of launch angle, back spin and descent angle");
    const hud::ClubDataView& view = EditionView();
    // The order here is the order of the script's words: launch angle, back spin, descent angle.
    // With "green red grey" the second word is held against the back spin colour.
    const std::array shown{ColorName(view.LaunchAngleColor()), ColorName(view.BackSpinColor()),
                           ColorName(view.DescentAngleColor())};
    // The first difference fails the command, but the message lists all three colours so that one
    // run shows the whole state.
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (shown[i] != command.words[i])
            throw ScriptError("range colours are " + shown[0] + " " + shown[1] + " " + shown[2] + ", not " +
                              command.argument);
}

void ExpectGraphs()
{
    const hud::ClubDataView& view = EditionView();
    const hud::ClubDataGraphView* graphs = view._graphView.Get();
    if (graphs == nullptr)
        throw ScriptError("the club data screen has no graphs");
    const hud::UiPolyline* side = graphs->_leftGraph.Get();
    const hud::UiPolyline* top = graphs->_rightGraph.Get();
    // A graph that is gone counts as having no points, so it fails below with a count of 0 in the
    // message.
    const std::size_t sidePoints = side != nullptr ? side->Points().size() : 0;
    const std::size_t topPoints = top != nullptr ? top->Points().size() : 0;
    // A line needs at least two points, so a graph with one point counts as not drawn. Both views
    // must pass: 40 side points and 1 top point still fail.
    if (sidePoints < 2 || topPoints < 2)
        throw ScriptError("the graphs draw " + std::to_string(sidePoints) + " side and " + std::to_string(topPoints) +
                          " top points");
    if (graphs->SideStep() <= 0 || graphs->TopStep() <= 0)
        throw ScriptError("the graphs have no axis steps");
}

void ExpectBottomTile(const ScriptCommand& command)
{
    if (command.words.size() != 4)
        throw ScriptError("needs a tile kind, its value, its average and its deviation");
    hud::BottomNumDetailPanel* panel = RunningRangeUi().BottomNumDetailPanel_.Get();
    if (panel == nullptr)
        throw ScriptError("the range has no bottom tile panel");
    // Resolved before the tiles are searched, so a misspelt kind is reported as such and not as a
    // tile missing from the panel.
    const auto kind = KindByName(command.words[0]);
    for (const auto& tile : panel->SmallTiles())
    {
        // Tiles whose object is gone are passed over like tiles of another kind. The first live
        // tile of the kind decides the outcome, and later ones are not looked at.
        const hud::NumericDisplaySmallControl* live = tile.Get();
        if (live == nullptr || live->displayType != kind)
            continue;
        // Both sides are joined in the order value, average, deviation with single spaces. Texts
        // of "3.2", "3.0" and "0.4" give "3.2 3.0 0.4", which the words after the kind must equal
        // exactly, as text and not as numbers: "3.20" would fail.
        const std::string found =
            Shown(live->valueText) + " " + Shown(live->avgValueText) + " " + Shown(live->errorValueText);
        const std::string expected = command.words[1] + " " + command.words[2] + " " + command.words[3];
        if (found != expected)
            throw ScriptError("the " + command.words[0] + " tile shows " + ScriptText::Quote(found) + ", not " +
                              ScriptText::Quote(expected));
        return;
    }
    throw ScriptError("the bottom panel has no small " + command.words[0] + " tile");
}

void ExpectHeatMap(const ScriptCommand& command)
{
    if (command.words.size() != 2)
        throw ScriptError("needs the number of points on the map and the next slot");
    hud::HeatMapPanelScript* panel = RunningRangeUi().HeatMapPanel.Get();
    const hud::BallHeatMapScript* map = panel != nullptr ? panel->BallHeatMap() : nullptr;
    if (map == nullptr)
        throw ScriptError("the range has no heat map");
    // The hits lie in one flat array with three numbers to a slot, so slot 4 starts at index 12. A
    // slot counts as empty only when its first two numbers are both exactly -10; the third is not
    // looked at.
    const auto& hits = map->Ring().Hits();
    int placed = 0;
    for (std::size_t i = 0; i < hud::HeatMapRing::kPoints; ++i)
        if (hits[i * 3] != -10.0f || hits[i * 3 + 1] != -10.0f)
            ++placed;
    // The script's words are compared as text too, so "2 2" matches two placed points with a hit
    // count of 2, while "02 2" does not.
    const std::string found = std::to_string(placed) + " " + std::to_string(map->HitCount());
    if (found != command.words[0] + " " + command.words[1])
        throw ScriptError("the heat map holds " + found + ", not " + command.argument);
}

} // namespace

void ClubDataCommands::Register(ScriptDriver& driver)
{
    driver.Register({"expect-club-colors", "LA BS DA",
                     "fail unless the club data screen colours launch angle, back spin and descent angle so "
                     "(green, yellow, red or grey)"},
                    [](const ScriptCommand& command) { ExpectColors(command); });
    driver.Register({"expect-club-graphs", "", "fail unless the club data screen draws both trajectory views"},
                    [](const ScriptCommand&) { ExpectGraphs(); });
    driver.Register({"expect-bottom-tile", "KIND VALUE AVERAGE DEVIATION",
                     "fail unless the bottom panel's small KIND tile (\"SideAngle\") shows these three texts"},
                    [](const ScriptCommand& command) { ExpectBottomTile(command); });
    driver.Register({"expect-heat-map", "POINTS NEXT",
                     "fail unless the heat map holds POINTS placed points and writes slot NEXT next"},
                    [](const ScriptCommand& command) { ExpectHeatMap(command); });
    driver.Register({"expect-help-video", "NAME", "fail unless the help popup is open and plays the video NAME"},
                    [](const ScriptCommand& command)
                    {
                        const hud::BottomNumDetailPanel* panel = RunningRangeUi().BottomNumDetailPanel_.Get();
                        // A missing panel and a missing popup both end as a null popup, which is
                        // reported in the same way as a closed one. The video is compared only
                        // once the popup is known to be open.
                        const hud::HelpPopupPanel* help = panel != nullptr ? panel->helpPopupPanel.Get() : nullptr;
                        if (help == nullptr || !help->IsOpen())
                            throw ScriptError("the help popup is not open");
                        if (help->VideoUrl() != command.argument)
                            throw ScriptError("the help popup plays " + ScriptText::Quote(help->VideoUrl()));
                    });
}

} // namespace app::automation
