/*
 * Gives scripts control over a running improvement game and the Bag Mapping screens, and checks on
 * their state. The commands find the hub, its model or the wanted screen afresh on each call, then
 * press a button as a person does, compare a state, or print texts; a missing game or screen ends
 * in a ScriptError. The next-point popup can belong to one of three modes, so the shared popup
 * commands ask the Wedge Matrix and Skills Assessment commands first and fall back to Bag Mapping.
 * One command reads the stored activities straight from the database and needs no running game.
 */
#include "shell/automation/improvement/ImprovementCommands.h"

#include "data/DatabaseManager.h"
#include "data/db/DbRow.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "games/improvement/GameImprovementModel.h"
#include "games/improvement/bagmapping/BagMappingNextPointPopupView.h"
#include "games/improvement/bagmapping/BagMappingResultsView.h"
#include "games/improvement/bagmapping/BagMappingSetupView.h"
#include "games/improvement/common/PointInfoView.h"
#include "games/improvement/hub/GameImprovementController.h"
#include "hud/GameUIHolder.h"
#include "hud/views/ClubSelectionDropdown.h"
#include "shell/AppHost.h"
#include "shell/automation/driver/Pointer.h"
#include "shell/automation/driver/ScriptCommand.h"
#include "shell/automation/driver/ScriptDriver.h"
#include "shell/automation/driver/ScriptError.h"
#include "shell/automation/driver/ScriptText.h"
#include "shell/automation/improvement/ImprovementScreens.h"
#include "shell/automation/improvement/ScreenButtons.h"
#include "shell/automation/improvement/SetupClubSlots.h"
#include "shell/automation/improvement/SkillsAssessmentCommands.h"
#include "shell/automation/improvement/WedgeMatrixCommands.h"
#include "shell/automation/range/RangeUiAccess.h"
#include "simulation/clubs/Club.h"
#include "simulation/game/CSimulationManager.h"

#include <array>
#include <cstdint>
#include <iostream>
#include <string>

namespace app::automation
{

namespace
{

// Looked up on each call, since the game may end or be replaced while frames run; do not keep the
// reference across frames.
games::GameImprovementController& Hub()
{
    games::GameImprovementController* hub = RunningImprovementHub();
    if (hub == nullptr)
        throw ScriptError("no improvement game is running; start one with 'range bag-mapping'");
    return *hub;
}

// Goes through Hub(), so without a running game the caller gets that error and no model is
// touched.
games::GameImprovementModel& Model() { return *Hub().Refs().gameImprovementModel; }

// CurrentPoint counts from 0 and is raised by one for people, while CurrentShot is printed as it
// stands: CurrentPoint 2 with CurrentShot 1 reads "point 3 shot 1". ExpectPoint compares by the
// same rule, so its input and this text agree.
std::string Where(const games::GameImprovementModel& model)
{
    return "point " + std::to_string(model.CurrentPoint + 1) + " shot " + std::to_string(model.CurrentShot);
}

void ExpectPoint(const ScriptCommand& command)
{
    if (command.words.size() != 2)
        throw ScriptError("needs 'POINT SHOT' (both 1-based)");
    const int point = WholeNumber(command.words[0], "a point number");
    const int shot = WholeNumber(command.words[1], "a shot number");
    const games::GameImprovementModel& model = Model();
    if (model.CurrentPoint + 1 != point || model.CurrentShot != shot)
        throw ScriptError("expected point " + std::to_string(point) + " shot " + std::to_string(shot) +
                          ", the game is at " + Where(model));
}

/// The state words the hub can be checked against, each with whether it holds now.
bool Holds(const std::string& word)
{
    // Each state has an opposite word, so a script can demand either side. The model is fetched
    // before the word is looked at, so without a game even a misspelt word reports the missing
    // game. A new state needs its branch here, a place in the error text below and one in the
    // command's help text.
    const games::GameImprovementModel& model = Model();
    const bool locked = Hub().Refs().simulationManager->IsLocked;
    if (word == "ready")
        return model.IsReadyForShot;
    if (word == "waiting")
        return !model.IsReadyForShot;
    if (word == "locked")
        return locked;
    if (word == "free")
        return !locked;
    if (word == "completed")
        return model.IsGameCompleted;
    if (word == "running")
        return !model.IsGameCompleted;
    if (word == "popup-pending")
        return Hub().IsNextPointPopupPending();
    if (word == "no-popup-pending")
        return !Hub().IsNextPointPopupPending();
    throw ScriptError(ScriptText::Quote(word) +
                      " is no state; states are ready, waiting, locked, free, completed, running, popup-pending, "
                      "no-popup-pending");
}

void ExpectState(const ScriptCommand& command)
{
    if (command.words.empty())
        throw ScriptError("needs one or more states, e.g. 'ready free'");
    // All the words must hold at the same moment, as no frame runs between them; the first that
    // does not is named in the error. "ready free" thus asks for a model ready for a shot and a
    // simulation that is not locked.
    for (const std::string& word : command.words)
        if (!Holds(word))
            throw ScriptError("the game is not " + word + " (" + Where(Model()) + ")");
}

// Declared ahead because Act needs it, while its definition stands further down with the other Bag
// Mapping screens.
games::BagMappingNextPointPopupView& Popup();

// The replay or delete button of the shown point panel, pressed as a person does.
void PressShotButton(bool replay)
{
    // The first panel active in the hierarchy is used and the search ends there, so at most one
    // button is pressed.
    for (games::PointInfoView* info : engine::SceneObject::FindObjectsOfType<games::PointInfoView>())
        if (info->Owner().ActiveInHierarchy())
        {
            PressShownButton(replay ? info->_replayButton.Get() : info->_deleteButton.Get(),
                             replay ? "the point panel's replay button" : "the point panel's delete button");
            return;
        }
    throw ScriptError("no point panel is shown");
}

// Carries out one action word and prints where the game then stands. The bare Hub() call serves
// only to throw when no game is running, before anything is pressed.
void Act(AppHost& host, const ScriptCommand& command)
{
    // Any number of words other than one leaves the action empty; it then matches no branch and
    // ends in the error that quotes the whole argument.
    const std::string action = command.words.size() == 1 ? command.words[0] : std::string();
    (void)Hub();
    // The helpers of the other two modes return whether they did the press, and each next one is
    // tried only if the last did not. Popup() comes last because it throws when its own popup is
    // not shown.
    if (action == "next")
    {
        // The shown next-point popup's proceed button, whichever game shows it.
        if (!WedgeMatrixCommands::PressPopupProceed() && !SkillsAssessmentCommands::PressPopupProceed())
            PressShownButton(Popup()._proceedButton.Get(), "the proceed button");
    }
    else if (action == "replay" || action == "delete")
        PressShotButton(action == "replay");
    else if (action == "exit-popup")
        OpenExitPanelByPresses(host);
    else if (action == "new" || action == "repeat" || action == "exit")
        PressExitPanelButton(host, action);
    else
        throw ScriptError("needs next, replay, delete, exit-popup, new, repeat or exit, got " +
                          ScriptText::Quote(command.argument));
    std::cout << "improvement " << action << ": " << Where(Model()) << std::endl;
}

// One result row of the query below. A groupId of 0 stands for an activity without a parent, as
// the query turns NULL into 0.
struct StoredActivity
{
    std::int64_t id = 0;
    std::int64_t typeId = 0;
    std::int64_t subTypeId = 0;
    std::int64_t groupId = 0;
    bool deleted = false;
    std::int64_t shots = 0;
    std::string additionalData;
};

// One line per stored improvement activity (type 103), main activities and sub-activities alike,
// so a run can check what a game left in the database.
void PrintStoredActivities()
{
    // IS NOT 1 also keeps shots whose flag is NULL, which a plain <> 1 would drop: of three shots
    // flagged 0, NULL and 1, two are counted. Deleted activities stay in the list and are marked
    // when printed. Ordering by id keeps the output the same from run to run for the same data.
    const auto rows = data::DatabaseManager::TryExecuteQuery<StoredActivity>(
        "SELECT a.id AS id, a.typeId AS typeId, a.subTypeId AS subTypeId, coalesce(a.groupId, 0) AS groupId, "
        "coalesce(a.isDeleted, 0) AS deleted, coalesce(a.additionalData, '') AS additionalData, "
        "(SELECT count(*) FROM Shot s WHERE s.activityId = a.id AND s.isDeleted IS NOT 1) AS shots "
        "FROM Activity a WHERE a.typeId = ? ORDER BY a.id;",
        {std::int64_t{103}},
        [](const data::DbRow& row)
        {
            // The names asked for are the aliases in the SELECT, so renaming one means changing
            // both places.
            StoredActivity activity;
            activity.id = row.GetInt64("id");
            activity.typeId = row.GetInt64("typeId");
            activity.subTypeId = row.GetInt64("subTypeId");
            activity.groupId = row.GetInt64("groupId");
            activity.deleted = row.GetInt64("deleted") != 0;
            activity.shots = row.GetInt64("shots");
            activity.additionalData = row.GetText("additionalData").value_or("");
            return activity;
        });
    if (!rows.Ok)
        throw ScriptError("the stored activities cannot be read: " + rows.Error);
    // The free-form data closes the line, so blanks in it cannot shift the fields before it.
    for (const StoredActivity& activity : rows.Rows)
        std::cout << "stored activity " << activity.id << " type " << activity.typeId << "/" << activity.subTypeId
                  << " parent " << activity.groupId << (activity.deleted ? " deleted" : " kept") << " shots "
                  << activity.shots << " data " << activity.additionalData << std::endl;
}

// ---- Bag Mapping screens ----

games::BagMappingSetupView& SetupView()
{
    return RequireScreen(FindActiveScreen<games::BagMappingSetupView>(), "the Bag Mapping setup screen is not open");
}

// A slot's club as its club panel picks it; names may hold blanks ("7 IRON").
void PickClub(const ScriptCommand& command)
{
    // A lower limit and not an exact count, because a club name may be several words: "3 7 IRON"
    // is slot 3 and the club named from word index 1 on.
    if (command.words.size() < 2)
        throw ScriptError("needs 'SLOT CLUB' (slot 1 to 13, a club name such as DRIVER or 7 IRON)");
    const int slot = WholeNumber(command.words[0], "a slot number");
    // Must come before the array access: slots count from 1 and the array from 0, so slot 3 is
    // element 2 and slot 0 would fall outside.
    if (slot < 1 || slot > games::BagMappingSetupView::kClubSlotCount)
        throw ScriptError("slots are 1 to " + std::to_string(games::BagMappingSetupView::kClubSlotCount));
    const simulation::ClubInfo club = NamedClub(command, 1);
    PickSlotClub(SetupView()._clubSlots[static_cast<std::size_t>(slot - 1)].Get(), slot, club);
}

using games::BagMappingNextPointPopupView;
using games::BagMappingResultsView;

// Ties each script word to the member holding its button, so a new button needs only a row here
// and a larger array size, plus the word in the command's help text. The size is written out: too
// many rows do not compile, while too few leave an empty entry.
constexpr std::array<ScreenControl<BagMappingNextPointPopupView>, 3> kPopupControls{{
    {.word = "proceed", .button = &BagMappingNextPointPopupView::_proceedButton, .what = "the proceed button"},
    {.word = "redo-club", .button = &BagMappingNextPointPopupView::_redoPrevPointButton, .what = "the redo button"},
    {.word = "previous-shot",
     .button = &BagMappingNextPointPopupView::_returnToPrevShotButton,
     .what = "the previous-shot button"},
}};

// The carry and total rows name a toggle instead of a button and give no `what` text; the others
// follow the popup table's pattern.
constexpr std::array<ScreenControl<BagMappingResultsView>, 6> kResultsControls{{
    {.word = "next", .button = &BagMappingResultsView::_nextPageButton, .what = "the next-page button"},
    {.word = "prev", .button = &BagMappingResultsView::_prevPageButton, .what = "the previous-page button"},
    {.word = "carry", .toggle = &BagMappingResultsView::_carryToggle},
    {.word = "total", .toggle = &BagMappingResultsView::_totalToggle},
    {.word = "close", .button = &BagMappingResultsView::_closeButton, .what = "the close button"},
    {.word = "export", .button = &BagMappingResultsView::_exportButton, .what = "the export button"},
}};

BagMappingNextPointPopupView& Popup()
{
    return RequireScreen(FindShownScreen<BagMappingNextPointPopupView>(), "the next-club popup is not shown");
}

// Uses a wider search than Popup() does, so the two lookups are not interchangeable.
BagMappingResultsView& Results()
{
    return RequireScreen(FindShownScreenAmongAll<BagMappingResultsView>(), "the Bag Mapping results are not shown");
}

// The shown popup of another mode checks itself; the Bag Mapping popup is the one left.
void ExpectCountdown(const ScriptCommand& command)
{
    if (command.words.size() != 1)
        throw ScriptError("needs the seconds left, e.g. 10");
    // The seconds are put behind a colon just as typed: 10 becomes ":10", and 5 becomes ":5" with
    // no zero added.
    const std::string expected = ":" + command.words[0];
    // Asked before Popup(), which would throw while another mode's popup is the one on screen. A
    // true result means that mode has done the check, so nothing is left to do.
    if (SkillsAssessmentCommands::ExpectPopupCountdown(expected) || WedgeMatrixCommands::ExpectPopupCountdown(expected))
        return;
    const BagMappingNextPointPopupView& popup = Popup();
    // Hands over the running state along with the label, so the check covers more than the text
    // alone. The line printed below is reached only if the check did not throw.
    CheckCountdown(popup.IsCountdownRunning(), popup._timerLabel, expected);
    std::cout << "popup " << TextOf(popup._clubHeader) << " | " << TextOf(popup._clubNameLabel) << " | "
              << TextOf(popup._timerLabel) << std::endl;
}

void PrintResults()
{
    const BagMappingResultsView& results = Results();
    PrintResultsPage("bm-results", results.CurrentPage(), results.PageCount(), {}, results.Owner());
}

} // namespace

// As with the other command sets, lambdas that need the host capture the driver by reference, so
// it must outlive them; the rest look up their screen when called.
void ImprovementCommands::Register(ScriptDriver& driver)
{
    driver.Register({"improvement", "next|replay|delete|exit-popup|new|repeat|exit",
                     "press the shown next-point popup's proceed, the HUD's replay or delete, the pause menu's exit "
                     "or an exit panel button"},
                    [&driver](const ScriptCommand& command) { Act(driver.Host(), command); });
    driver.Register({"expect-improvement-point", "POINT SHOT",
                     "fail unless the improvement game is at POINT (1-based) and shot SHOT"},
                    [](const ScriptCommand& command) { ExpectPoint(command); });
    driver.Register({"expect-improvement", "STATE...",
                     "fail unless each state holds: ready|waiting, locked|free, completed|running, "
                     "popup-pending|no-popup-pending"},
                    [](const ScriptCommand& command) { ExpectState(command); });
    driver.Register({"bm-club", "SLOT CLUB", "pick CLUB (e.g. 7 IRON) for the Bag Mapping setup's club slot SLOT"},
                    [](const ScriptCommand& command) { PickClub(command); });
    // The screen is looked up first, so a closed setup and an unusable button give different
    // errors.
    driver.Register({"bm-apply", "", "press the Bag Mapping setup's Apply button (refused while it is disabled)"},
                    [](const ScriptCommand&) { PressShownButton(SetupView()._applyButton.Get(), "the Apply button"); });
    driver.Register({"expect-popup-countdown", "SECONDS",
                     "fail unless the next-club popup is shown with its countdown at :SECONDS"},
                    [](const ScriptCommand& command) { ExpectCountdown(command); });
    driver.Register({"bm-popup", "proceed|redo-club|previous-shot", "press a button of the next-club popup"},
                    [](const ScriptCommand& command) { RunScreenControl(Popup(), command, kPopupControls); });
    driver.Register({"bm-results", "next|prev|carry|total|close|export",
                     "turn the Bag Mapping results' page, switch carry or total, close them or export the report"},
                    [](const ScriptCommand& command) { RunScreenControl(Results(), command, kResultsControls); });
    driver.Register({"print-bm-results", "", "print the shown Bag Mapping results page: number and texts"},
                    [](const ScriptCommand&) { PrintResults(); });
    driver.Register({"print-stored-improvements", "",
                     "print every stored improvement activity: id, type, parent, kept or deleted, shots, data"},
                    [](const ScriptCommand&) { PrintStoredActivities(); });
    // Results() is evaluated before the wait begins, so the command fails at once when the results
    // are not shown.
    driver.Register({"wait-bm-export", "[SECONDS]",
                     "run frames until the Bag Mapping results' export has ended (60 s at most unless given)"},
                    [&driver](const ScriptCommand& command)
                    { WaitForExportEnd(driver, command, Results(), "Bag Mapping"); });
    driver.Register({"wait-improvement", "STATE [SECONDS]",
                     "run frames until the improvement state holds (30 s at most unless given)"},
                    [&driver](const ScriptCommand& command)
                    {
                        if (command.words.empty() || command.words.size() > 2)
                            throw ScriptError("needs 'STATE [SECONDS]'");
                        // Used when no second word is given; a second word that cannot be parsed
                        // is an error and does not fall back to this value.
                        double seconds = 30.0;
                        if (command.words.size() == 2)
                        {
                            const auto parsed = ScriptText::ParseSeconds(command.words[1]);
                            if (!parsed)
                                throw ScriptError(ScriptText::Quote(command.words[1]) + " is not a number of seconds");
                            seconds = *parsed;
                        }
                        const std::string& state = command.words[0];
                        // Holds looks up the game each time it is asked. An unknown state word
                        // therefore throws on the first test and does not use up the whole wait,
                        // and a game that ends in the meantime is reported as not running.
                        if (!driver.Host().RunFramesUntil(seconds, [&] { return Holds(state); }))
                            throw ScriptError("the game did not become " + state + " (" + Where(Model()) + ")");
                    });
}

} // namespace app::automation
