/*
 * Runs the range from script commands: it opens a mode from the main menu, waits for loop states
 * and scenes, works the shot browser and the pause menu, and checks counts. Actions press the real
 * buttons, and waits run frames through the host until a condition holds or the time is up, which
 * ends in a ScriptError. Beside the commands a process-wide listener records the completed-shot
 * broadcasts of the current range, and expect-completed reads that record. Register starts the
 * listener before it adds the commands, so it has to run before the first shot for the counts to
 * be whole.
 */
#include "shell/automation/range/RangeCommands.h"

#include "app/core/Messenger.h"
#include "app/log/AppLog.h"
#include "device/host/DeviceStartup.h"
#include "device/service/RudurezuDovoridOredoru.h"
#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "games/practice/free/CGameSelectManager.h"
#include "hud/GameUIHolder.h"
#include "hud/NumericDisplays.h"
#include "hud/PauseMenu.h"
#include "shell/AppHost.h"
#include "engine/ui/Button.h"
#include "shell/automation/driver/InterfaceProbe.h"
#include "shell/automation/driver/Pointer.h"
#include "shell/automation/driver/ScriptDriver.h"
#include "shell/automation/driver/ScriptError.h"
#include "shell/automation/driver/ScriptText.h"
#include "shell/automation/range/RangeUiAccess.h"
#include "shell/menu/LoadLvls.h"
#include "shell/menu/MainMenuScene.h"
#include "simulation/flight/CBallFlightManager.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/game/CGameManager.h"
#include "simulation/game/Controllers.h"
#include "simulation/game/GameSceneCompositionRoot.h"
#include "simulation/game/models/FlightsModel.h"
#include "simulation/range/RangeScene.h"

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace app::automation
{

namespace
{

using FlightPtr = std::shared_ptr<simulation::TFlightData>;

/// What the driver saw of the shots completed in the current range, however it was opened (the
/// `range` command, the main menu's buttons, a challenge or an improvement game).
struct CompletedShots
{
    /// The range the counts belong to; a new range starts them again.
    engine::Ref<simulation::GameSceneCompositionRoot> range;
    // Goes up with every broadcast, also for a null record or one that was seen before.
    int broadcasts = 0;
    // The addresses serve only to recognise a record that comes again; nothing is read through
    // them.
    std::set<const simulation::TFlightData*> records;
    // Set by a null record or by one already in the set. It stays set until another range starts
    // the counts again.
    bool repeated = false;
    // Set when a record seen for the first time lacks part of its data. Like the flag above it is
    // not cleared by later good shots.
    bool incomplete = false;
};

// Holds the one store of the process. Both the listener and the check reach it through here, so
// both see the same counts and the same reset.
CompletedShots& CompletedIn(simulation::GameSceneCompositionRoot* range)
{
    static CompletedShots completed;
    // The reset happens on the first call that finds another range, not at the moment the range
    // opens. A broadcast or a check can be that call.
    if (completed.range.Get() != range)
    {
        completed = CompletedShots{};
        // Has to follow the reset, which clears the remembered range too. Without it the next call
        // would find a difference again and wipe the counts once more.
        completed.range = engine::Ref<simulation::GameSceneCompositionRoot>(range);
    }
    return completed;
}

/// The counts of the range running now (none counted when no range runs).
CompletedShots& Completed()
{
    return CompletedIn(engine::SceneObject::FindObjectOfType<simulation::GameSceneCompositionRoot>());
}

// Register may be called more than once, but a second listener would count each shot twice and
// mark it as repeated, so the flag lets only the first call through.
void ListenToCompletedShots()
{
    static bool listening = false;
    if (listening)
        return;
    listening = true;
    // Added once for the process and never removed: the bus lives as long as the process.
    Messenger<FlightPtr>::AddListener(MESSAGE_EVENTS::SHOT_COMPLETE,
                                      [](FlightPtr record)
                                      {
                                          // Looked up when the broadcast arrives and not when the
                                          // listener is added, so the shot goes to the range that
                                          // is running at that time.
                                          CompletedShots& completed = Completed();
                                          ++completed.broadcasts;
                                          // The null test comes first, so get() is not inserted
                                          // for a missing record. Records A, B, A give three
                                          // broadcasts, two entries and the repeated flag. A
                                          // repeated record is not examined for missing data
                                          // again.
                                          if (!record || !completed.records.insert(record.get()).second)
                                              completed.repeated = true;
                                          else if (record->carry <= 0.0f || record->weatherDataJson.empty() ||
                                                   record->trajectory.empty() || record->ESN.empty())
                                              completed.incomplete = true;
                                      });
}

// Accepts exactly one word. `what` completes the error text, so callers pass a phrase such as "a
// number of shots".
int ParseCount(const ScriptCommand& command, const char* what)
{
    // The largest int is the upper limit of the parse, which keeps the cast at the end from losing
    // anything.
    const auto value = command.words.size() == 1
                           ? ScriptText::ParseCount(command.words[0], std::numeric_limits<int>::max())
                           : std::nullopt;
    if (!value)
        throw ScriptError(std::string("needs ") + what + ", got " + ScriptText::Quote(command.argument));
    return static_cast<int>(*value);
}

// The first word is the name waited for, so the limit is the second. Leaving it out gives the
// shared default, while a bad one is an error and does not fall back to it.
double ParseWaitSeconds(const ScriptCommand& command)
{
    if (command.words.size() < 2)
        return RangeCommands::kDefaultWaitSeconds;
    const auto seconds = ScriptText::ParseSeconds(command.words[1]);
    if (!seconds)
        throw ScriptError(ScriptText::Quote(command.words[1]) + " is not a number of seconds from 0 to 86400 (a day)");
    return *seconds;
}

// Serves the loop's state and the arm count, and turns a missing manager into an error that tells
// how to start a range.
simulation::CGameManager& GameManager()
{
    simulation::CGameManager* manager = simulation::Controllers::CGameManager();
    if (manager == nullptr)
        throw ScriptError("no range is running; start one with 'range practice'");
    return *manager;
}

// Searches the live scene on each call and keeps no pointer, because the range may close or be
// replaced between two commands.
simulation::GameSceneCompositionRoot& Root()
{
    auto* root = engine::SceneObject::FindObjectOfType<simulation::GameSceneCompositionRoot>();
    if (root == nullptr)
        throw ScriptError("no range is running; start one with 'range practice'");
    return *root;
}

// The sub-state counts only while the main state is RUNNING, so a value left in it otherwise
// cannot satisfy a wait. With RUNNING and TAKE_SHOT, both names match. Without a range
// GameManager() throws, so that is an error and not a plain no.
bool IsLoopIn(const std::string& name)
{
    const simulation::CGameManager& manager = GameManager();
    return simulation::CGameManager::ToString(manager.gameState()) == name ||
           (manager.gameState() == simulation::CGameManager::GAMESTATE::RUNNING &&
            simulation::CGameManager::ToString(manager.gameSubState()) == name);
}

// Shows both parts for error texts, including a sub-state that IsLoopIn would ignore because the
// loop is not RUNNING.
std::string LoopText()
{
    const simulation::CGameManager& manager = GameManager();
    return std::string(simulation::CGameManager::ToString(manager.gameState())) + "/" +
           std::string(simulation::CGameManager::ToString(manager.gameSubState()));
}

// Asks the engine anew on each call, which is what lets the waits below use it as their condition.
std::string ActiveScene() { return engine::Engine::Instance().Scenes().ActiveScene().Name(); }

/// A mode of the range and the main menu's button that starts it.
struct RangeMode
{
    // Compared with the selected game after the range has opened, to prove that the button started
    // this mode.
    simulation::GAME_RULES_TYPE type;
    const char* button; // its path on the main menu
};

// The one table behind the range command, its help text and its error text, so a new mode needs
// only an entry here. The paths must match the main menu's object tree, since the buttons are
// found by them.
const std::map<std::string, RangeMode, std::less<>>& Modes()
{
    static const std::map<std::string, RangeMode, std::less<>> modes = {
        {"practice", {simulation::GAME_RULES_TYPE::Practice, "MainMenuCanvas/Modes/PracticeCard/PracticeButton"}},
        {"long-drive", {simulation::GAME_RULES_TYPE::LongDrive, "MainMenuCanvas/Modes/ChallengesCard/LongDriveButton"}},
        {"closest-to-pin",
         {simulation::GAME_RULES_TYPE::ClosestToPin, "MainMenuCanvas/Modes/ChallengesCard/ClosestToPinButton"}},
        {"target-practice",
         {simulation::GAME_RULES_TYPE::Bullseye, "MainMenuCanvas/Modes/ChallengesCard/TargetPracticeButton"}},
        {"bag-mapping",
         {simulation::GAME_RULES_TYPE::BagMapping, "MainMenuCanvas/Modes/ImprovementCard/BagMappingButton"}},
        {"skills-assessment",
         {simulation::GAME_RULES_TYPE::SkillsAssessment,
          "MainMenuCanvas/Modes/ImprovementCard/SkillsAssessmentButton"}},
        {"wedge-matrix",
         {simulation::GAME_RULES_TYPE::WedgeMatrix, "MainMenuCanvas/Modes/ImprovementCard/WedgeMatrixButton"}},
    };
    return modes;
}

/// The mode words in the order the modes are numbered.
std::string ModeNames()
{
    // The map runs through the words alphabetically. Putting the type first in each pair makes the
    // sort go by the mode's enum value, and the word would only break a tie.
    std::vector<std::pair<simulation::GAME_RULES_TYPE, std::string>> modes;
    for (const auto& [word, mode] : Modes())
        modes.emplace_back(mode.type, word);
    std::sort(modes.begin(), modes.end());
    std::string names;
    // The separator is added only once something stands before it, so the list neither starts nor
    // ends with a comma.
    for (const auto& [mode, word] : modes)
        names += (names.empty() ? "" : ", ") + word;
    return names;
}

/// Starts the range as a golfer does: once the launch monitor is connected, a press on the main
/// menu's button of the mode, refused as `click` refuses (the login form over the menu, say).
void StartRange(AppHost& host, const ScriptCommand& command)
{
    // The whole argument is the mode word, so an unknown mode fails at once, before any frames are
    // run.
    const auto mode = Modes().find(command.argument);
    if (mode == Modes().end())
        throw ScriptError("unknown range mode " + ScriptText::Quote(command.argument) +
                          "; known modes: " + ModeNames());
    // The three waits of this function have the full default limit each, so a slow start can take
    // up to three times as long before it fails.
    if (!host.RunFramesUntil(RangeCommands::kDefaultWaitSeconds,
                             [] { return ActiveScene() == LoadLvls::MainMenuLevelName; }))
        throw ScriptError("the main menu is not shown (the active scene is " + ActiveScene() +
                          "); its buttons start the range");
    // Without a connected unit the menu's buttons only warn; a person waits for the link first.
    device::RudurezuDovoridOredoru& service = device::DeviceStartup::Start();
    // Frames have to run while the link comes up, so the connection is polled through the host and
    // not read once.
    if (!host.RunFramesUntil(RangeCommands::kDefaultWaitSeconds, [&] { return service.IsConnected(); }))
        throw ScriptError("no launch monitor connected");
    // Looked up only after both waits, when the main menu is the active scene and its objects can
    // be found.
    engine::SceneObject* button = InterfaceProbe::FindByPath(mode->second.button);
    if (button == nullptr)
        throw ScriptError(std::string("the main menu has no button ") + ScriptText::Quote(mode->second.button));
    Pointer::Press(*button, "the main menu's " + command.argument + " button");
    if (!host.RunFramesUntil(RangeCommands::kDefaultWaitSeconds,
                             [] { return ActiveScene() == simulation::RangeScene::kName; }))
        throw ScriptError("the range did not open");
    // The modes share one scene, so the scene's name alone does not show which of them was
    // started.
    if (games::CGameSelectManager::GameSelected != mode->second.type)
        throw ScriptError("the range opened in another mode than " + command.argument);
    AppLog::Log("Range started in mode " + command.argument);
}

/// Steps the HUD's shot browser to shot `number` with its "<" and ">" buttons, then presses the
/// browser's button `button` (named `what`).
void PressBrowserButton(int number, const char* name, const char* what)
{
    // A missing holder and a missing display both end as a null pointer here and share the error
    // below.
    hud::GameUIHolder* holder = simulation::Controllers::GameUIHolder();
    hud::NumericDisplays* displays = holder != nullptr ? holder->NumericDisplaysView() : nullptr;
    if (displays == nullptr)
        throw ScriptError("the range shows no numeric displays");
    // A press runs the interface's own handlers, which may take the displays away. The reference
    // is asked again after each press, where a plain pointer could be left dangling.
    const engine::Ref<hud::NumericDisplays> live(displays);
    // Each round moves by one press: from shot 5 to shot 3 the "<" button is pressed twice.
    while (live.Get() != nullptr && live->SelectedShot() != number)
    {
        // With 0 selected the first step is always "<", whatever number is wanted. Otherwise the
        // direction follows from which number is larger.
        const bool back = live->SelectedShot() > number || live->SelectedShot() == 0;
        engine::Button* step = (back ? live->_prevShotButton : live->_nextShotButton).Get();
        // Read before the press so that the test below can tell whether the press moved the
        // selection.
        const int before = live->SelectedShot();
        if (step == nullptr)
            throw ScriptError("the HUD's shot browser has no " + std::string(back ? "<" : ">") + " button");
        Pointer::Press(step->Owner(), std::string("the shot browser's ") + (back ? "<" : ">") + " button");
        // A button without effect, at the end of the list for instance, would otherwise keep this
        // loop running for ever.
        if (live.Get() != nullptr && live->SelectedShot() == before)
            throw ScriptError("the shot browser stays on shot " + std::to_string(before));
    }
    // The browser's own buttons stand beside its steps.
    engine::Button* prev = live.Get() != nullptr ? live->_prevShotButton.Get() : nullptr;
    engine::SceneObject* browser = prev != nullptr ? prev->Owner().Parent() : nullptr;
    // The button is found by its object name beside the step buttons, so `name` must match the
    // scene, while `what` is only the word for messages.
    engine::SceneObject* pressed = browser != nullptr ? browser->FindChild(name) : nullptr;
    if (pressed == nullptr)
        throw ScriptError(std::string("the HUD's shot browser has no ") + what + " button");
    Pointer::Press(*pressed, std::string("the shot browser's ") + what + " button");
}

// Shot numbers start at 1 and the list at 0, so shot 3 is flights[2]. The result is a shared
// pointer, which keeps the record alive for the caller even if it leaves the list.
FlightPtr ShotAt(const ScriptCommand& command)
{
    const int number = ParseCount(command, "a shot number (1 or more)");
    // The session's own list: while a replay runs the model's getters answer the replayed record
    // for any number.
    const auto& flights = Root().Flights()->RecentFlights();
    // In an empty session this refuses every number, and the error tells how many shots there are.
    if (number < 1 || number > static_cast<int>(flights.size()))
        throw ScriptError("there is no shot " + std::to_string(number) + " (the session holds " +
                          std::to_string(flights.size()) + ")");
    return flights[static_cast<std::size_t>(number - 1)];
}

// The expected number comes first. Swapped arguments would still compare correctly but turn the
// error text round.
void ExpectCount(const char* what, int expected, int actual)
{
    if (expected != actual)
        throw ScriptError(std::string("expected ") + std::to_string(expected) + " " + what + ", found " +
                          std::to_string(actual));
}

} // namespace

void RangeCommands::Register(ScriptDriver& driver)
{
    // Done at registration and not by expect-completed, because a listener added only at the check
    // would have missed the shots before it.
    ListenToCompletedShots();
    // The mode list in the help text is built from the table, so it cannot drift from what the
    // command accepts.
    driver.Register({"range", "MODE", "press the main menu's button of a mode (" + ModeNames() + ") and wait until the range is shown; fails as click does when the button is covered (the login form: press Continue as guest first)"},
                    [&driver](const ScriptCommand& command) { StartRange(driver.Host(), command); });
    driver.Register({"wait-state", "NAME [SECONDS]",
                     "run frames until the loop's state or sub-state is NAME (30 s at most unless given)"},
                    [&driver](const ScriptCommand& command)
                    {
                        // Checked before the first word is read, since words[0] must not be
                        // touched on an empty list.
                        if (command.words.empty())
                            throw ScriptError("needs a state name, e.g. TAKE_SHOT");
                        const std::string& name = command.words[0];
                        const double seconds = ParseWaitSeconds(command);
                        // The condition is tested between frames. On a timeout the error names the
                        // state the loop is really in.
                        if (!driver.Host().RunFramesUntil(seconds, [&] { return IsLoopIn(name); }))
                            throw ScriptError("the loop did not reach " + ScriptText::Quote(name) + "; it is in " +
                                              LoopText());
                    });
    driver.Register({"expect-state", "NAME", "fail unless the loop's state or sub-state is NAME now"},
                    [](const ScriptCommand& command)
                    {
                        // Runs no frames: the loop must be in the state already. The whole
                        // argument is taken as the name.
                        if (!IsLoopIn(command.argument))
                            throw ScriptError("expected " + ScriptText::Quote(command.argument) + ", the loop is in " +
                                              LoopText());
                    });
    driver.Register({"expect-shots", "N", "fail unless the session holds N shot records"},
                    [](const ScriptCommand& command) {
                        // Counts the records the session holds now, whereas expect-completed
                        // counts broadcasts, a number that does not go down within a range.
                        ExpectCount("shots", ParseCount(command, "a number of shots"), Root().Flights()->ShotsCount());
                    });
    driver.Register({"expect-completed", "N", "fail unless N completed shots were broadcast in this range"},
                    [](const ScriptCommand& command)
                    {
                        const CompletedShots& completed = Completed();
                        // The flags are tested before the number, so a shot that was sent twice is
                        // reported as such and not as a wrong count.
                        if (completed.repeated)
                            throw ScriptError("a shot was broadcast as completed more than once");
                        if (completed.incomplete)
                            throw ScriptError("a shot was broadcast without carry, path, weather or serial number");
                        ExpectCount("completed shots", ParseCount(command, "a number of shots"), completed.broadcasts);
                    });
    driver.Register({"expect-arms", "N", "fail unless the loop armed the launch monitor N times in this range"},
                    [](const ScriptCommand& command)
                    { ExpectCount("armings", ParseCount(command, "a number of armings"), GameManager().ArmCount()); });
    driver.Register({"replay", "N",
                     "step the HUD's shot browser to shot N (1-based) and press its Replay button; it flies at the "
                     "next take-shot step"},
                    [](const ScriptCommand& command)
                    {
                        (void)ShotAt(command);
                        // The ShotAt call above is made only for its errors: a number outside the
                        // session stops the command before the browser is stepped.
                        PressBrowserButton(ParseCount(command, "a shot number"), "ReplayShot", "Replay");
                    });
    driver.Register({"delete", "N",
                     "step the HUD's shot browser to shot N (1-based) and press its Delete button; refused while "
                     "that shot is still in flight"},
                    [](const ScriptCommand& command)
                    {
                        // Fetched first because the record itself tells whether the shot may be
                        // deleted yet, and that has to be known before any button is pressed.
                        const FlightPtr record = ShotAt(command);
                        // The range offers deletion only once the ball has come to rest; the
                        // simulation follows the newest record until then and would wait for ever
                        // for a deleted one.
                        if (!record->IsFlightDataComplete)
                            throw ScriptError("shot " + command.words[0] +
                                              " is still in flight; delete it once it has come to rest "
                                              "(wait-state TAKE_SHOT)");
                        PressBrowserButton(ParseCount(command, "a shot number"), "DeleteShot", "Delete");
                    });
    driver.Register({"exit-range", "", "leave the range as a golfer does: the HUD's pause button, then Exit"},
                    [&driver](const ScriptCommand&)
                    {
                        hud::GameUIHolder* holder = simulation::Controllers::GameUIHolder();
                        // Asked before the pause menu is opened, so a script without a range gets
                        // the plain message and no presses are tried.
                        if (holder == nullptr || holder->PauseMenu_.Get() == nullptr)
                            throw ScriptError("no range is running; start one with 'range practice'");
                        engine::Button* exit = OpenPauseMenuByPresses(driver.Host())._exitButton.Get();
                        if (exit == nullptr)
                            throw ScriptError("the pause menu has no Exit button");
                        // The command ends with the press and does not wait for the range to
                        // close; follow it with wait-scene before using the main menu.
                        Pointer::Press(exit->Owner(), "the pause menu's Exit button");
                    });
    driver.Register(
        {"wait-scene", "NAME [SECONDS]", "run frames until NAME is the active scene (30 s at most unless given)"},
        [&driver](const ScriptCommand& command)
        {
            if (command.words.empty())
                throw ScriptError("needs a scene name");
            const std::string& name = command.words[0];
            const double seconds = ParseWaitSeconds(command);
            // Depends on the scene name alone and needs no running range, so it also works after
            // the range has been left, where wait-state would throw.
            if (!driver.Host().RunFramesUntil(seconds, [&] { return ActiveScene() == name; }))
                throw ScriptError("the scene " + ScriptText::Quote(name) + " did not open; the active scene is " +
                                  ActiveScene());
        });
    // The count belongs to the process and not to a range, so a script has to include the menu's
    // first build in N.
    driver.Register(
        {"expect-menu-loads", "N", "fail unless the main menu was built N times in this process"},
        [](const ScriptCommand& command)
        { ExpectCount("main-menu loads", ParseCount(command, "a number of loads"), MainMenuScene::TimesBuilt()); });
}

} // namespace app::automation
