/*
 * Drives and checks the range's numeric displays, panel fade and exit panel from a script. Most
 * checks read a number from the script with Count, take the live figure from the view and pass
 * both to Expect, which throws when they differ; a command that returns has passed. The exit panel
 * works in two steps: exit-panel installs actions that count their own runs, and
 * expect-exit-actions later compares those counts. Pressing the buttons in between is left to
 * other commands.
 */
#include "shell/automation/range/HudCommands.h"

#include "devicelib/EmulatorControl.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "hud/GameUIHolder.h"
#include "hud/NumericDisplays.h"
#include "hud/PanelFade.h"
#include "hud/numeric/NumericData.h"
#include "hud/views/GameExitPanelView.h"
#include "shell/automation/driver/InterfaceProbe.h"
#include "shell/automation/driver/ScriptCommand.h"
#include "shell/automation/driver/ScriptDriver.h"
#include "shell/automation/driver/ScriptError.h"
#include "shell/automation/driver/ScriptText.h"
#include "shell/automation/range/RangeUiAccess.h"

#include <map>
#include <string>

namespace app::automation
{

namespace
{

// Throws when the displays are missing, so callers get a reference and a check for shot 0 cannot
// pass merely because nothing is shown.
hud::NumericDisplays& Displays()
{
    hud::NumericDisplays* displays = RunningRangeUi().NumericDisplaysView();
    if (displays == nullptr)
        throw ScriptError("the range shows no numeric displays");
    return *displays;
}

// Reads the command's only argument as a count of at most 1000000, which fits an int without loss.
// The second parameter completes the message after "needs", so callers pass a phrase such as "a
// shot number".
int Count(const ScriptCommand& command, const char* what)
{
    if (command.words.size() != 1)
        throw ScriptError(std::string("needs ") + what);
    const auto value = ScriptText::ParseCount(command.words[0], 1000000);
    if (!value)
        throw ScriptError(std::string("needs ") + what + ", not " + ScriptText::Quote(command.words[0]));
    return static_cast<int>(*value);
}

// Compares for equality, not for a minimum: 3 fade-ins do not satisfy an expected 2. Keep the
// argument order, as the message names the first number as the expected one.
void Expect(const char* what, int expected, int actual)
{
    if (expected != actual)
        throw ScriptError(std::string(what) + ": expected " + std::to_string(expected) + ", found " +
                          std::to_string(actual));
}

/// How often each action of the exit panel ran since the range started.
std::map<std::string, int>& ExitActions()
{
    // Created on the first call and kept until the process ends, so the counts add up when the
    // panel is opened again. It is shared by the actions installed by exit-panel and the check
    // that reads them.
    static std::map<std::string, int> actions;
    return actions;
}

void ExpectTile(const ScriptCommand& command)
{
    if (command.words.size() < 2)
        throw ScriptError("needs a tile's path and the text it shows");
    const std::string& path = command.words[0];
    // The words after the path are joined again with single spaces, so "PATH 152 mph" expects the
    // tile to show "152 mph". The path itself must be one word.
    std::string expected = command.words[1];
    for (std::size_t i = 2; i < command.words.size(); ++i)
        expected += " " + command.words[i];
    engine::SceneObject* object = InterfaceProbe::FindByPath(path);
    // A path that leads nowhere and an object without a numeric tile are reported alike. The
    // component must sit on the object itself, as its children are not searched here.
    const hud::NumericData* tile = object != nullptr ? object->GetComponent<hud::NumericData>() : nullptr;
    if (tile == nullptr)
        throw ScriptError("no numeric tile at " + ScriptText::Quote(path));
    const engine::Text* value = tile->dataAmount.Get();
    // A tile without its text object is treated as showing nothing, which appears in the message
    // as an empty quoted text.
    const std::string shown = value != nullptr ? value->text : std::string();
    if (shown != expected)
        throw ScriptError("the tile " + ScriptText::Quote(path) + " shows " + ScriptText::Quote(shown) + ", not " +
                          ScriptText::Quote(expected));
}

} // namespace

void HudCommands::Register(ScriptDriver& driver)
{
    driver.Register({"unit-type", "first|newer", "the emulated unit reports the first or the newer edition"},
                    [](const ScriptCommand& command)
                    {
                        if (command.words.size() != 1 || (command.words[0] != "first" && command.words[0] != "newer"))
                            throw ScriptError("needs 'first' or 'newer'");
                        // The word was checked above, so whatever is not "first" is "newer" here.
                        const auto type =
                            command.words[0] == "first" ? devicelib::MVSW_QUAR_UNIT : devicelib::MVSW_MVPE_UNIT;
                        if (!devicelib::EmulatorControl::SetUnitType(type))
                            throw ScriptError("the emulated unit could not change its type");
                    });
    driver.Register({"expect-tile", "PATH TEXT", "fail unless the numeric tile at PATH shows TEXT"},
                    [](const ScriptCommand& command) { ExpectTile(command); });
    driver.Register({"expect-selected", "N", "fail unless the numeric displays select shot N (0: none)"},
                    [](const ScriptCommand& command)
                    { Expect("selected shot", Count(command, "a shot number"), Displays().SelectedShot()); });
    driver.Register(
        {"expect-removed", "N", "fail unless N deletions were reported to the game"}, [](const ScriptCommand& command)
        { Expect("reported deletions", Count(command, "a number of deletions"), Displays().RemovedShotsReported()); });
    driver.Register({"expect-fade-ins", "N", "fail unless the numeric panels faded in N times"},
                    [](const ScriptCommand& command)
                    {
                        // Without a fade object the count is taken as 0, so expecting 0 passes and
                        // any higher number fails.
                        hud::PanelFade* fade = RunningRangeUi().PanelFade_.Get();
                        Expect("fade-ins", Count(command, "a number of fade-ins"),
                               fade != nullptr ? fade->FadeInsCompleted() : 0);
                    });
    driver.Register({"exit-panel", "", "open the end-of-game panel with counting new-game, repeat and exit actions"},
                    [](const ScriptCommand&)
                    {
                        hud::GameExitPanelView* panel = RunningRangeUi().GameExitPanel.Get();
                        if (panel == nullptr)
                            throw ScriptError("the range has no exit panel");
                        // The actions capture nothing and reach the counters through ExitActions,
                        // so they stay valid after this command has returned. They only count:
                        // pressing a button starts no new game and leaves no range by itself.
                        panel->ShowInit(
                            "Menu_NewChallenge", "Menu_RepeatChallenge", "Menu_Exit", [] { ++ExitActions()["new"]; },
                            [] { ++ExitActions()["repeat"]; }, [] { ++ExitActions()["exit"]; });
                        panel->SetButtonsState(true, true, true);
                    });
    driver.Register({"expect-exit-actions", "NEW REPEAT EXIT", "fail unless the exit panel's actions ran that often"},
                    [](const ScriptCommand& command)
                    {
                        // Checked here because Count accepts exactly one word and would report a
                        // wrong total less clearly.
                        if (command.words.size() != 3)
                            throw ScriptError("needs three counts");
                        const char* names[] = {"new", "repeat", "exit"};
                        for (int i = 0; i < 3; ++i)
                        {
                            // Count looks at a command with a single word, so each number gets its
                            // own copy of the command. For "1 0 2" the three rounds check new
                            // against 1, repeat against 0 and exit against 2, and the first
                            // difference ends the command.
                            ScriptCommand one = command;
                            one.words = {command.words[static_cast<std::size_t>(i)]};
                            // Looking up an action that has not run yet adds it with 0, so
                            // expecting 0 works even before the panel was opened. The temporary
                            // name string lives until the call to Expect ends, which keeps its
                            // c_str pointer valid.
                            Expect((std::string(names[i]) + " actions").c_str(), Count(one, "a count"),
                                   ExitActions()[names[i]]);
                        }
                    });
}

} // namespace app::automation
