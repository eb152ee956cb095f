/*
 * Lets an automation script work the shot history screen as a golfer does, then check what the
 * screen shows and what the database holds. Register gives the driver one lambda per command; the
 * table commands start from the screen shown at that moment, turn the script's words into a block,
 * row or column, and press a control or compare texts. Nothing is remembered between commands, so
 * the history has to be open before its table can be used. Failures leave as ScriptError. The
 * include commands return only once the table has no pending writes, so a stored-flag check that
 * follows reads the finished result.
 */
#include "shell/automation/history/ShotHistoryCommands.h"

#include "accounts/LoginManager.h"
#include "app/core/DeviceTypeUtility.h"
#include "app/screens/ScreenController.h"
#include "data/Activity.h"
#include "data/DatabaseManager.h"
#include "data/HistoryActivityData.h"
#include "data/SessionAndActivityManager.h"
#include "data/User.h"
#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "history/groups/SessionDataSort.h"
#include "history/shots/ShotHistoryClubView.h"
#include "history/shots/ShotHistoryHeaderView.h"
#include "history/shots/ShotHistoryRowView.h"
#include "history/shots/ShotHistoryTableView.h"
#include "history/shots/ShotHistoryView.h"
#include "history/shots/ShotHistoryViewDARudi.h"
#include "shell/AppHost.h"
#include "hud/PauseMenu.h"
#include "shell/automation/driver/Pointer.h"
#include "shell/automation/driver/ScriptCommand.h"
#include "shell/automation/driver/ScriptDriver.h"
#include "shell/automation/driver/ScriptError.h"
#include "shell/automation/driver/ScriptText.h"
#include "shell/automation/range/RangeUiAccess.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/range/RangeScene.h"

#include <cstdint>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace app::automation
{

namespace
{

using history::ShotHistoryClubView;
using history::ShotHistoryRowView;
using history::ShotHistoryScreen;
using history::ShotHistoryTableView;

// Longest wait in seconds, shared by the storing of include flags and by the opening and closing
// of the screen. Running out of it fails the command, so a script cannot hang here.
constexpr double kWriteSeconds = 10.0;

// Asked when a command runs, not at registration, because the active scene can change while the
// driver lives.
bool InRange() { return engine::Engine::Instance().Scenes().ActiveScene().Name() == simulation::RangeScene::kName; }

/// The shot history screen of this scene that is shown now.
ShotHistoryScreen& Shown()
{
    // Both tests must pass: being active in the hierarchy does not by itself count as shown. The
    // first match wins. The search runs again on each call, so a caller should fetch the screen
    // anew instead of keeping the reference from one command to the next.
    for (ShotHistoryScreen* screen : engine::SceneObject::FindObjectsOfType<ShotHistoryScreen>(true))
        if (screen->Owner().ActiveInHierarchy() && !screen->IsHidden())
            return *screen;
    throw ScriptError("no shot history is shown; open one with 'open-shot-history'");
}

// Fails with its own message when a screen is shown but has no table, so a script can tell that
// case from the error Shown() raises when nothing is open.
ShotHistoryTableView& Table()
{
    ShotHistoryTableView* table = Shown().tableView.Get();
    if (table == nullptr)
        throw ScriptError("the shot history has no table");
    return *table;
}

// Turns one script word into a number or fails with `what` in the message. The cast to int loses
// nothing as long as `max` stays within int, so a caller passing its own limit must keep to that
// range.
int Number(const std::string& text, const char* what, long long max = 1000000)
{
    const auto value = ScriptText::ParseCount(text, max);
    if (!value)
        throw ScriptError(std::string("needs ") + what + ", got " + ScriptText::Quote(text));
    return static_cast<int>(*value);
}

// Only these two exact lower-case words pass; "On" or "1" ends the command with an error and is
// not taken as off.
bool OnOff(const std::string& text)
{
    if (text == "on")
        return true;
    if (text == "off")
        return false;
    throw ScriptError("needs on or off, got " + ScriptText::Quote(text));
}

/// Table row `row` (from 1, across the shown blocks): its block and its number in the block.
std::pair<ShotHistoryClubView*, int> RowAt(int row)
{
    // `first` is the table row number at which the current block starts. With shown blocks of 3
    // and 5 rows, row 5 is not below 1 + 3, so `first` becomes 4; then 5 is below 4 + 5, and the
    // answer is the second block with number 5 - 4 + 1 = 2.
    int first = 1;
    for (ShotHistoryClubView* block : Table().ClubItems())
    {
        // A hidden block uses up no row numbers. A block that is shown but collapsed still does,
        // since only IsShown is asked here.
        if (!block->IsShown())
            continue;
        const int count = static_cast<int>(block->ShotRows().size());
        if (row < first + count)
            return {block, row - first + 1};
        first += count;
    }
    // After the loop `first` is one past the last row, so `first - 1` is the total: with blocks of
    // 3 and 5 rows it stands at 9 and the message says 8.
    throw ScriptError("the table has no row " + std::to_string(row) + " (it shows " + std::to_string(first - 1) +
                      ")");
}

// Numbers the blocks from 1 and counts just the shown ones: with the second of three blocks
// hidden, block 2 is the third item of ClubItems(). The range check comes before the subtraction,
// so the index cannot leave the vector.
ShotHistoryClubView& Block(int block)
{
    std::vector<ShotHistoryClubView*> shown;
    for (ShotHistoryClubView* item : Table().ClubItems())
        if (item->IsShown())
            shown.push_back(item);
    if (block < 1 || block > static_cast<int>(shown.size()))
        throw ScriptError("the table has no block " + std::to_string(block) + " (it shows " +
                          std::to_string(shown.size()) + ")");
    return *shown[static_cast<std::size_t>(block - 1)];
}

/// The row named by "ROW WORD" (a shot row, numbered across the table) or "avg BLOCK WORD" (a block's
/// average row), and its WORD.
std::pair<ShotHistoryRowView*, std::string> RowAndWord(const ScriptCommand& command, const std::string& words)
{
    // The number of words decides the form: three words starting with "avg" name an average row,
    // two words a shot row. "avg 2 on" gives the average row of block 2 and "on"; "5 on" gives
    // table row 5 and "on". The last word goes back unchecked, so judging it is the caller's job.
    if (command.words.size() == 3 && command.words[0] == "avg")
        return {Block(Number(command.words[1], "a block number")).AverageRow(), command.words[2]};
    if (command.words.size() == 2)
    {
        const auto [block, num] = RowAt(Number(command.words[0], "a row number"));
        return {block->ShotRows()[static_cast<std::size_t>(num - 1)], command.words[1]};
    }
    throw ScriptError("needs ROW " + words + " or avg BLOCK " + words);
}

// An unknown name fails the command at once, so a misspelt column is not mistaken for a cell with
// the wrong value.
history::ShotHistoryColumn Column(const std::string& name)
{
    const auto column = history::ShotHistoryColumnByName(name);
    if (!column)
        throw ScriptError(ScriptText::Quote(name) + " is no column; columns are ball-speed, carry, total, ... (" +
                          std::string(history::kShotHistoryColumnNames.front()) + " to shot-score)");
    return *column;
}

// Compares plain text and does not parse numbers, so the script must write a value just as it is
// formed here: with seven rows, "07" fails against "7".
void Expect(const std::string& what, const std::string& expected, const std::string& actual)
{
    if (expected != actual)
        throw ScriptError("expected " + what + " " + ScriptText::Quote(expected) + ", found " +
                          ScriptText::Quote(actual));
}

// Runs frames until the table reports no pending writes. With nothing pending the condition
// already holds, so it may also be called when no switch was pressed.
void WaitForWrites(ScriptDriver& driver)
{
    ShotHistoryTableView& table = Table();
    if (!driver.Host().RunFramesUntil(kWriteSeconds, [&table] { return table.PendingWrites() == 0; }))
        throw ScriptError("the include-in-shot-score flags were not stored in time");
}

bool IsShownNow(const ShotHistoryScreen& screen) { return screen.Owner().ActiveInHierarchy() && !screen.IsHidden(); }

/// Runs frames until `screen` is shown (or hidden, with `shown` false), then lets one frame draw it.
void WaitUntilShown(ScriptDriver& driver, ShotHistoryScreen& screen, bool shown)
{
    // Frames run while waiting and the screen may be destroyed in them, so it is watched through a
    // Ref and not through the plain reference.
    const engine::Ref<ShotHistoryScreen> live(&screen);
    // A screen that no longer exists counts as hidden: waiting for it to close then succeeds,
    // while waiting for it to open goes on until the time limit.
    const auto settled = [&live, shown]
    { return live.Get() == nullptr ? !shown : IsShownNow(*live.Get()) == shown; };
    if (!driver.Host().RunFramesAndWaitUntil(kWriteSeconds, settled))
        throw ScriptError(shown ? "the shot history did not open" : "the shot history did not close");
    driver.Host().RunFrames(1);
}

void OpenInRange(ScriptDriver& driver)
{
    // As a golfer opens it: the pause menu's Shot History button.
    const char* name = app::DeviceTypeUtility::IsOriginalMorvane() ? "ShotHistoryView" : "ShotHistoryViewDARudi";
    // The screen is looked up before any press, so a range without it fails with the pause menu
    // still untouched. Screens are told apart by NameOfScreen, as both editions share one base
    // type; if several carry the name, the last one found is used.
    ShotHistoryScreen* screen = nullptr;
    for (ShotHistoryScreen* candidate : engine::SceneObject::FindObjectsOfType<ShotHistoryScreen>(true))
        if (candidate->NameOfScreen == name)
            screen = candidate;
    if (screen == nullptr)
        throw ScriptError(std::string("the range has no screen ") + name);
    // Opening the pause menu must come first, since it hands back the menu object that holds the
    // history button.
    engine::Button* button = OpenPauseMenuByPresses(driver.Host())._historyButton.Get();
    if (button == nullptr)
        throw ScriptError("the pause menu has no Shot History button");
    Pointer::Press(button->Owner(), "the pause menu's Shot History button");
    WaitUntilShown(driver, *screen, true);
}

// In the main menu: the signed-in user's newest practice session, or the stored activity given.
void OpenStored(ScriptDriver& driver, const ScriptCommand& command)
{
    // Both conditions are needed: the id of this user selects the sessions below, and the pointer
    // is read without a further check.
    const data::User* user = accounts::LoginManager::CurrentUserData();
    if (!accounts::LoginManager::IsUserLoggedIn() || user == nullptr)
        throw ScriptError("nobody is signed in; a stored shot history needs a user");
    // Gathers the sessions of three kinds into one list, practices first, then challenges, then
    // game improvements. The order within each kind is the one the database call returns.
    std::vector<data::HistoryActivityData> sessions;
    for (const auto type : {data::DatabaseManager::QueryType::Practices, data::DatabaseManager::QueryType::Challenges,
                            data::DatabaseManager::QueryType::GameImprovements})
        for (auto& item : data::DatabaseManager::GetHistoryActivityDataByUser(user->MorvaneId, type))
            sessions.push_back(std::move(item));
    if (sessions.empty())
        throw ScriptError("the user has no stored sessions");
    // Points into `sessions`, so it is set only after the list is complete; another push_back
    // could move the elements and leave it dangling.
    data::HistoryActivityData* chosen = nullptr;
    if (command.words.empty())
    {
        // Takes the first practice in the list, so "newest" rests on the query returning the
        // newest one first. The null test keeps later practices from replacing it.
        for (auto& item : sessions)
            if (item.ActivityType == simulation::GAME_RULES_TYPE::Practice && chosen == nullptr)
                chosen = &item;
        // Without a practice the first session of the list stands in, which is a challenge if
        // there is one and otherwise a game improvement.
        if (chosen == nullptr)
            chosen = &sessions.front();
    }
    else
    {
        // Activity ids are made from the clock and use the whole positive range of their column.
        const int id = Number(command.words[0], "an activity id", std::numeric_limits<std::int32_t>::max());
        // Only the signed-in user's own sessions are searched, so an id stored for somebody else
        // ends in the error below.
        for (auto& item : sessions)
            if (item.MainActivityId == id)
                chosen = &item;
        if (chosen == nullptr)
            throw ScriptError("the user has no stored session " + command.words[0]);
    }
    // The shots are loaded for the chosen session alone, and before ShowHistory receives it, so
    // that the screen finds them in place.
    chosen->ShotsData = std::make_shared<std::vector<simulation::TFlightData>>(
        data::DatabaseManager::GetHistoryShotsAsFlightData(chosen->MainActivityId));
    app::ScreenController* controller = app::ScreenController::Instance();
    auto* screen = controller != nullptr ? controller->ShowScreen<history::ShotHistoryViewDARudi>(
                                               false, app::ShowScreenMode::Push, "ShotHistoryViewDARudi")
                                         : nullptr;
    if (screen == nullptr)
        throw ScriptError("the main menu has no shot history screen");
    // ShowScreen only brings the screen up; this call gives it the session. Waiting afterwards
    // means the header printed below is read once the screen is shown and one frame has been
    // drawn.
    screen->ShowHistory(chosen);
    WaitUntilShown(driver, *screen, true);
    std::cout << "shot history of activity " << chosen->MainActivityId << ": " << screen->HeaderText() << std::endl;
}

// The scene decides the way, not the words: in the range an activity id is not looked at, as the
// running session is the one that opens.
void Open(ScriptDriver& driver, const ScriptCommand& command)
{
    if (InRange())
        OpenInRange(driver);
    else
        OpenStored(driver, command);
}

/// The stored include flag of a row of `table` (a table name of ours, never script text) and whether
/// the row waits for the synchronisation.
std::string StoredIncludeOf(const char* table, std::int64_t id)
{
    // The member order must match the braces in the row reader below, which fill them by position
    // from v, r, d and s.
    struct Row
    {
        std::int64_t include;
        std::int64_t ready;
        std::int64_t dirty;
        std::int64_t synced;
    };
    // A table name cannot be bound as a parameter, so it is joined into the text, while the id
    // goes in through the placeholder. The short aliases are the names the row reader asks for;
    // change both together.
    const auto rows = data::DatabaseManager::TryExecuteQuery<Row>(
        std::string("SELECT includedShotScore AS v, isReadyToBeSynchronized AS r, isDirty AS d, isSynchronized AS s "
                    "FROM ") +
            table + " WHERE id = ?;",
        {id},
        [](const data::DbRow& row)
        { return Row{row.GetInt64("v"), row.GetInt64("r"), row.GetInt64("d"), row.GetInt64("s")}; });
    if (!rows.Ok)
        throw ScriptError(std::string("the ") + table + " row cannot be read: " + rows.Error);
    // A missing row is an answer and not an error, so the comparing command reports it as the
    // value found.
    if (rows.Rows.empty())
        return "missing";
    const Row& row = rows.Rows.front();
    // A row waits when it is ready and either changed or not yet sent. Include 1, ready 1, dirty
    // 0, synced 0 gives "on waiting"; with synced 1 it gives "on synced". A row that is not ready
    // reads as "synced" too, whatever its other two flags say.
    const bool waiting = row.ready == 1 && (row.dirty == 1 || row.synced == 0);
    return std::string(row.include != 0 ? "on" : "off") + (waiting ? " waiting" : " synced");
}

/// The stored include flag of a shot.
std::string StoredInclude(std::int32_t shotId) { return StoredIncludeOf("Shot", shotId); }

/// The stored include flag of the shown session's activity (the running one in the range).
std::string StoredActivityInclude()
{
    // Taken from the session manager and not from the shown table, so this check works without an
    // open history screen.
    std::shared_ptr<data::Activity> activity = data::SessionAndActivityManager::Instance().GetCurrentActivity();
    if (activity == nullptr)
        throw ScriptError("there is no current activity");
    return StoredIncludeOf("Activity", activity->Id);
}

// Lambdas that run frames capture the driver by reference, so it must outlive the commands it
// stores. The others capture nothing and find the screen when they are called.
void Register(ScriptDriver& driver)
{
    driver.Register({"open-shot-history", "[ACTIVITY_ID]",
                     "open the shot history: in the range the running session's with the pause menu's Shot History button, in the main "
                     "menu the signed-in user's newest practice session or the stored activity given"},
                    [&driver](const ScriptCommand& command) { Open(driver, command); });
    driver.Register({"shot-history-close", "", "press the shot history's back button"},
                    [&driver](const ScriptCommand&)
                    {
                        ShotHistoryScreen& screen = Shown();
                        // Several buttons below the screen may bear this name; the first one in
                        // search order is kept.
                        engine::SceneObject* back = nullptr;
                        for (engine::Button* button : screen.Owner().GetComponentsInChildren<engine::Button>(false))
                            if (button->Owner().Name() == "BackButton" && back == nullptr)
                                back = &button->Owner();
                        if (back == nullptr)
                            throw ScriptError("the shot history shows no back button");
                        Pointer::Press(*back, "the shot history's back button");
                        // Returns only when the screen is hidden or gone, so the next command does
                        // not meet a history that is still closing.
                        WaitUntilShown(driver, screen, false);
                    });
    driver.Register({"expect-shot-history", "TEXT", "fail unless the shot history's header reads TEXT"},
                    [](const ScriptCommand& command) { Expect("shot history header", command.argument, Shown().HeaderText()); });
    driver.Register({"expect-new-session-button", "shown|hidden",
                     "fail unless the shot history's new-session button is shown (a practice in the range) or hidden"},
                    [](const ScriptCommand& command)
                    {
                        Expect("new-session button", command.argument,
                               Shown().IsNewSessionButtonShown() ? "shown" : "hidden");
                    });
    driver.Register({"shot-history-tab", "table|graph", "press the table or the graph tab"},
                    [](const ScriptCommand& command)
                    {
                        if (command.argument != "table" && command.argument != "graph")
                            throw ScriptError("needs table or graph");
                        const bool table = command.argument == "table";
                        engine::Toggle* tab = (table ? Shown()._tableTabToggle : Shown()._graphTabToggle).Get();
                        if (tab == nullptr)
                            throw ScriptError("the history screen has no " + command.argument + " tab");
                        // A tab that is already on is not pressed, so repeating the command
                        // changes nothing. The check below runs in either case and asks the screen
                        // itself, not the toggle, which tab it shows.
                        if (!tab->IsOn())
                            Pointer::Press(tab->Owner(), "the " + command.argument + " tab");
                        if (Shown().IsTableTabShown() != table)
                            throw ScriptError("the history screen did not switch to its " + command.argument +
                                              " tab");
                    });
    driver.Register({"expect-shot-table-rows", "N", "fail unless the table shows N shot rows"},
                    [](const ScriptCommand& command)
                    {
                        // Rows in a collapsed block are left out here, although RowAt still
                        // numbers them. With one open block of 3 rows and a collapsed one of 5,
                        // the count is 3, yet row 5 still resolves to the second block.
                        int shown = 0;
                        for (ShotHistoryClubView* block : Table().ClubItems())
                            if (block->IsShown() && !block->IsCollapsed())
                                shown += static_cast<int>(block->ShotRows().size());
                        Expect("table rows", command.argument, std::to_string(shown));
                    });
    driver.Register({"expect-shot-blocks", "N", "fail unless the table shows N club blocks"},
                    [](const ScriptCommand& command)
                    {
                        // Collapsed blocks count, since their header belongs to the table; only
                        // hidden ones are left out.
                        int shown = 0;
                        for (ShotHistoryClubView* block : Table().ClubItems())
                            shown += block->IsShown() ? 1 : 0;
                        Expect("club blocks", command.argument, std::to_string(shown));
                    });
    driver.Register({"expect-shot-average", "COLUMN VALUE [BLOCK]",
                     "fail unless the average row of block BLOCK (1 unless given) shows VALUE in COLUMN"},
                    [](const ScriptCommand& command)
                    {
                        if (command.words.size() < 2)
                            throw ScriptError("needs COLUMN VALUE [BLOCK]");
                        const int block = command.words.size() > 2 ? Number(command.words[2], "a block number") : 1;
                        ShotHistoryRowView* avg = Block(block).AverageRow();
                        // A block without an average row is compared as empty text, so the
                        // mismatch is reported by Expect like any other wrong value.
                        const std::string actual = avg != nullptr ? avg->CellText(Column(command.words[0])) : "";
                        Expect("average " + command.words[0], command.words[1], actual);
                    });
    driver.Register({"expect-shot-cell", "ROW COLUMN VALUE", "fail unless table row ROW shows VALUE in COLUMN"},
                    [](const ScriptCommand& command)
                    {
                        if (command.words.size() != 3)
                            throw ScriptError("needs ROW COLUMN VALUE");
                        const auto [block, num] = RowAt(Number(command.words[0], "a row number"));
                        const std::string actual =
                            block->ShotRows()[static_cast<std::size_t>(num - 1)]->CellText(Column(command.words[1]));
                        Expect("row " + command.words[0] + " " + command.words[1], command.words[2], actual);
                    });
    driver.Register({"expect-shot-dispersion", "BLOCK TEXT", "fail unless block BLOCK's header shows TEXT as dispersion"},
                    [](const ScriptCommand& command)
                    {
                        // Splits the raw argument at the first blank only, because the dispersion
                        // text may hold blanks itself: "2 12 x 8" means block 2 and the text "12 x
                        // 8".
                        const auto space = command.argument.find(' ');
                        if (space == std::string::npos)
                            throw ScriptError("needs BLOCK TEXT");
                        ShotHistoryClubView& block = Block(Number(command.argument.substr(0, space), "a block number"));
                        Expect("dispersion", command.argument.substr(space + 1),
                               block.Header() != nullptr ? block.Header()->DispersionLabel() : "");
                    });
    driver.Register({"shot-history-select", "ROW|avg BLOCK on|off",
                     "press table row ROW (or block BLOCK's average row) until it is selected or not"},
                    [](const ScriptCommand& command)
                    {
                        const auto [row, state] = RowAndWord(command, "on|off");
                        engine::Toggle* toggle = row->_rowSelectionToggle.Get();
                        if (toggle == nullptr)
                            throw ScriptError("that row cannot be selected");
                        // The switch is pressed only when its state differs from the wanted one; a
                        // press on a switch already right would turn it the wrong way.
                        if (toggle->IsOn() != OnOff(state))
                            Pointer::Press(toggle->Owner(), "the row's selection switch");
                    });
    driver.Register({"shot-history-delete", "ROW", "press the delete button of table row ROW (range only)"},
                    [&driver](const ScriptCommand& command)
                    {
                        // Resolved from the table as it is now. A script deleting several rows
                        // must count again after each deletion, since later rows may have moved
                        // up.
                        const auto [block, num] = RowAt(Number(command.argument, "a row number"));
                        engine::Button* button = block->DeleteButton(num);
                        if (button == nullptr)
                            throw ScriptError("row " + command.argument + " has no delete button (range only)");
                        Pointer::Press(button->Owner(), "the delete button of row " + command.argument);
                        // Lets two frames pass so that the press can take effect before the next
                        // command reads the table.
                        driver.Host().RunFrames(2);
                    });
    driver.Register({"shot-history-include", "ROW on|off",
                     "switch table row ROW's include-in-shot-score switch (range, newer edition) and wait for the "
                     "stored flag"},
                    [&driver](const ScriptCommand& command)
                    {
                        if (command.words.size() != 2)
                            throw ScriptError("needs ROW on|off");
                        const auto [block, num] = RowAt(Number(command.words[0], "a row number"));
                        engine::Toggle* include = block->IncludeSwitch(num);
                        if (include == nullptr)
                            throw ScriptError("row " + command.words[0] + " has no include switch");
                        // A switch that is present but disabled gets its own error, as a press on
                        // it would change nothing and the wait would still succeed.
                        if (!include->IsInteractable())
                            throw ScriptError("row " + command.words[0] + "'s include switch cannot be used now");
                        if (include->IsOn() != OnOff(command.words[1]))
                            Pointer::Press(include->Owner(), "row " + command.words[0] + "'s include switch");
                        // Waits even when no press was needed, so writes left over from an earlier
                        // switch are stored as well before the command returns.
                        WaitForWrites(driver);
                    });
    driver.Register({"shot-history-include-all", "on|off",
                     "slide the master include-in-shot-score switch and wait for the stored flag"},
                    [&driver](const ScriptCommand& command)
                    {
                        ShotHistoryTableView& table = Table();
                        if (!table.IsIncludeSwitchShown())
                            throw ScriptError("the master include switch is not shown (guest or first edition)");
                        // The master switch is a slider, so it is dragged to an end position, 1
                        // for on and 0 for off, whatever its present state.
                        Pointer::Slide(table._removeIncludeShotScoreToggle->Owner(), OnOff(command.argument) ? 1.0f : 0.0f,
                                       "the master include switch");
                        WaitForWrites(driver);
                    });
    driver.Register({"expect-shot-score-shown", "ROW|avg BLOCK yes|no",
                     "fail unless the shot-score cell of table row ROW (or block BLOCK's average row) is shown or not"},
                    [](const ScriptCommand& command)
                    {
                        const auto [row, expected] = RowAndWord(command, "yes|no");
                        // The expected word is not checked beforehand: anything other than yes or
                        // no matches neither text and simply fails the comparison.
                        Expect("shot-score cell", expected, row->IsShotScoreShown() ? "yes" : "no");
                    });
    driver.Register({"expect-stored-include", "ROW on|off",
                     "fail unless table row ROW's stored shot row holds that include flag and waits for the "
                     "synchronisation"},
                    [](const ScriptCommand& command)
                    {
                        if (command.words.size() != 2)
                            throw ScriptError("needs ROW on|off");
                        const auto [block, num] = RowAt(Number(command.words[0], "a row number"));
                        const ShotHistoryRowView* row = block->ShotRows()[static_cast<std::size_t>(num - 1)];
                        // The script gives only on or off and " waiting" is added here: "3 on"
                        // expects "on waiting", so a row holding the right flag but already
                        // synchronised fails as "on synced". The shot id links the shown row to
                        // its stored one.
                        Expect("stored shot", command.words[1] + " waiting", StoredInclude(row->FlightData->esnShotId));
                    });
    driver.Register({"expect-stored-activity-include", "on|off",
                     "fail unless the running activity's stored row holds that include flag and waits for the "
                     "synchronisation"},
                    [](const ScriptCommand& command)
                    { Expect("stored activity", command.argument + " waiting", StoredActivityInclude()); });
    driver.Register({"shot-history-extended", "on|off", "show or hide the table's extended columns"},
                    [](const ScriptCommand& command) { Table().SetExtendedColumns(OnOff(command.argument)); });
    driver.Register({"shot-history-scroll", "HORIZONTAL VERTICAL", "scroll the table (0..1 each)"},
                    [](const ScriptCommand& command)
                    {
                        if (command.words.size() != 2)
                            throw ScriptError("needs HORIZONTAL VERTICAL");
                        const auto h = ScriptText::ParseFloat(command.words[0]);
                        const auto v = ScriptText::ParseFloat(command.words[1]);
                        // Tests whether a number was parsed, not its value, so 0 is accepted as a
                        // scroll position.
                        if (!h || !v)
                            throw ScriptError("needs two numbers from 0 to 1");
                        Table().ScrollTo(*h, *v);
                    });
    driver.Register({"shot-history-rows", "", "print the table's rows, one a line: block, number, carry, total"},
                    [](const ScriptCommand&)
                    {
                        // Counts shown blocks only, as Block() does, so a printed block number can
                        // be used as BLOCK in other commands. The second number is the row's own
                        // ShotNumber and need not equal the ROW those commands take, which runs on
                        // across blocks.
                        int blockNumber = 0;
                        for (ShotHistoryClubView* block : Table().ClubItems())
                        {
                            if (!block->IsShown())
                                continue;
                            ++blockNumber;
                            for (ShotHistoryRowView* row : block->ShotRows())
                                std::cout << "shot-row " << blockNumber << " " << row->ShotNumber << " "
                                          << row->CellText(history::ShotHistoryColumn::Carry) << " "
                                          << row->TotalDistance() << std::endl;
                        }
                    });
}

} // namespace

// The qualified name is needed: a plain Register here would find this member function first and
// call itself without end.
void ShotHistoryCommands::Register(ScriptDriver& driver) { app::automation::Register(driver); }

} // namespace app::automation
