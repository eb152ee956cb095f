/*
 * Drives a running improvement game from a script and checks its state, failing a command by
 * throwing ScriptError. Actions and checks reach the game through Hub(), which looks the
 * controller up anew at each call, and through Model(), which goes by way of Hub(), so no
 * reference is kept between commands. An action calls the controller directly and then prints
 * where the game stands. Holds() is the shared vocabulary of states: one command tests it once,
 * another polls it while frames run. The listing of stored activities reads the database alone and
 * needs no running game.
 */
#include "shell/automation/ImprovementCommands.h"

#include "data/DatabaseManager.h"
#include "data/db/DbRow.h"
#include "games/improvement/GameImprovementModel.h"
#include "games/improvement/hub/GameImprovementController.h"
#include "shell/AppHost.h"
#include "shell/automation/ScriptCommand.h"
#include "shell/automation/ScriptDriver.h"
#include "shell/automation/ScriptError.h"
#include "shell/automation/ScriptText.h"
#include "simulation/game/CGameManager.h"
#include "simulation/game/CSimulationManager.h"
#include "simulation/game/Controllers.h"

#include <iostream>
#include <limits>
#include <string>

namespace app::automation
{

namespace
{

// Either pointer can be null when no such game runs, and both cases end in the same ScriptError.
// Callers therefore get a reference or leave by exception, and need no null test of their own.
games::GameImprovementController& Hub()
{
    simulation::CGameManager* manager = simulation::Controllers::CGameManager();
    games::GameImprovementController* hub = manager != nullptr ? manager->GameImprovement() : nullptr;
    if (hub == nullptr)
        throw ScriptError("no improvement game is running; start one with 'range bag-mapping'");
    return *hub;
}

// Fails as Hub() does when no game runs. Beyond that it relies on the hub's gameImprovementModel
// being set.
games::GameImprovementModel& Model() { return *Hub().Refs().gameImprovementModel; }

int Number(const std::string& word, const char* what)
{
    // The largest int is passed as the limit so that the narrowing cast below keeps the value.
    const auto value = ScriptText::ParseCount(word, std::numeric_limits<int>::max());
    if (!value)
        throw ScriptError(std::string("needs ") + what + ", got " + ScriptText::Quote(word));
    return static_cast<int>(*value);
}

// CurrentPoint counts from zero and gets one added, while CurrentShot is printed as it stands:
// CurrentPoint 2 with CurrentShot 1 gives "point 3 shot 1". ExpectPoint() applies the same offset,
// so its arguments and its messages agree.
std::string Where(const games::GameImprovementModel& model)
{
    return "point " + std::to_string(model.CurrentPoint + 1) + " shot " + std::to_string(model.CurrentShot);
}

void ExpectPoint(const ScriptCommand& command)
{
    if (command.words.size() != 2)
        throw ScriptError("needs 'POINT SHOT' (both 1-based)");
    // Both words are parsed before the model is fetched, so a malformed number is reported even
    // when no game is running.
    const int point = Number(command.words[0], "a point number");
    const int shot = Number(command.words[1], "a shot number");
    const games::GameImprovementModel& model = Model();
    if (model.CurrentPoint + 1 != point || model.CurrentShot != shot)
        throw ScriptError("expected point " + std::to_string(point) + " shot " + std::to_string(shot) + ", the game is at " +
                          Where(model));
}

/// The state words the hub can be checked against, each with whether it holds now.
bool Holds(const std::string& word)
{
    // Fetched before the word is looked at, so without a game even an unknown word reports the
    // missing game.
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
    // The words form opposite pairs, of which one or the other holds. An unknown word throws
    // instead of returning false, so a misspelt state is reported as such and not taken for one
    // that does not hold yet.
    throw ScriptError(ScriptText::Quote(word) +
                      " is no state; states are ready, waiting, locked, free, completed, running, popup-pending, "
                      "no-popup-pending");
}

void ExpectState(const ScriptCommand& command)
{
    if (command.words.empty())
        throw ScriptError("needs one or more states, e.g. 'ready free'");
    // Stops at the first state that does not hold, and the message names that one alone. No frame
    // runs between the tests, so 'ready free' asks for both at the same moment.
    for (const std::string& word : command.words)
        if (!Holds(word))
            throw ScriptError("the game is not " + word + " (" + Where(Model()) + ")");
}

void Act(const ScriptCommand& command)
{
    // Anything but exactly one word becomes an empty action, which matches no branch and ends in
    // the error below. That message quotes the whole argument, so 'next next' appears as typed.
    const std::string action = command.words.size() == 1 ? command.words[0] : std::string();
    games::GameImprovementController& hub = Hub();
    if (action == "next")
        hub.NextPoint();
    else if (action == "redo-shot")
        hub.RedoShot();
    else if (action == "replay")
        hub.OnReplayShotButtonClick();
    else if (action == "delete")
        hub.OnDeleteShotButtonClick();
    else if (action == "exit-popup")
        hub.RequestExitGame();
    else
        throw ScriptError("needs next, redo-shot, replay, delete or exit-popup, got " +
                          ScriptText::Quote(command.argument));
    // The model is looked up again, so the line shows the position right after the call. No frames
    // run here; what the game does over later frames has to be awaited with wait-improvement.
    std::cout << "improvement " << action << ": " << Where(Model()) << std::endl;
}

// One row of the query in PrintStoredActivities(). A groupId of 0 stands for a null column, and
// shots leaves out the shots flagged as deleted.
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
    // The coalesce calls replace nulls so that the row getters meet plain values. The shot count
    // uses IS NOT 1 because an ordinary <> comparison with null is not true in SQL, and shots
    // whose isDeleted is null would drop out of the count.
    const auto rows = data::DatabaseManager::TryExecuteQuery<StoredActivity>(
        "SELECT a.id AS id, a.typeId AS typeId, a.subTypeId AS subTypeId, coalesce(a.groupId, 0) AS groupId, "
        "coalesce(a.isDeleted, 0) AS deleted, coalesce(a.additionalData, '') AS additionalData, "
        "(SELECT count(*) FROM Shot s WHERE s.activityId = a.id AND s.isDeleted IS NOT 1) AS shots "
        "FROM Activity a WHERE a.typeId = ? ORDER BY a.id;",
        {std::int64_t{103}},
        [](const data::DbRow& row)
        {
            StoredActivity activity;
            // The getters find columns by the aliases in the SELECT, so an alias and its getter
            // have to be renamed together.
            activity.id = row.GetInt64("id");
            activity.typeId = row.GetInt64("typeId");
            activity.subTypeId = row.GetInt64("subTypeId");
            activity.groupId = row.GetInt64("groupId");
            activity.deleted = row.GetInt64("deleted") != 0;
            activity.shots = row.GetInt64("shots");
            activity.additionalData = row.GetText("additionalData").value_or("");
            return activity;
        });
    // A failed query fails the script, while a query without matching rows prints nothing and
    // succeeds.
    if (!rows.Ok)
        throw ScriptError("the stored activities cannot be read: " + rows.Error);
    for (const StoredActivity& activity : rows.Rows)
        std::cout << "stored activity " << activity.id << " type " << activity.typeId << "/" << activity.subTypeId
                  << " parent " << activity.groupId << (activity.deleted ? " deleted" : " kept") << " shots "
                  << activity.shots << " data " << activity.additionalData << std::endl;
}

} // namespace

// The usage texts here are separate from the comparisons in Act() and Holds() and from their error
// messages, so a new action or state has to be added in each of these places.
void ImprovementCommands::Register(ScriptDriver& driver)
{
    driver.Register({"improvement", "next|redo-shot|replay|delete|exit-popup",
                     "run a step of the improvement game as its popup, panel or pause menu would"},
                    [](const ScriptCommand& command) { Act(command); });
    driver.Register({"expect-improvement-point", "POINT SHOT",
                     "fail unless the improvement game is at POINT (1-based) and shot SHOT"},
                    [](const ScriptCommand& command) { ExpectPoint(command); });
    driver.Register({"expect-improvement", "STATE...",
                     "fail unless each state holds: ready|waiting, locked|free, completed|running, "
                     "popup-pending|no-popup-pending"},
                    [](const ScriptCommand& command) { ExpectState(command); });
    driver.Register({"print-stored-improvements", "",
                     "print every stored improvement activity: id, type, parent, kept or deleted, shots, data"},
                    [](const ScriptCommand&) { PrintStoredActivities(); });
    // The handler refers to the driver it is registered with, so that driver must stay at its
    // address for as long as the command can run.
    driver.Register({"wait-improvement", "STATE [SECONDS]",
                     "run frames until the improvement state holds (30 s at most unless given)"},
                    [&driver](const ScriptCommand& command)
                    {
                        if (command.words.empty() || command.words.size() > 2)
                            throw ScriptError("needs 'STATE [SECONDS]'");
                        double seconds = 30.0;
                        if (command.words.size() == 2)
                        {
                            // Leaving the word out keeps the 30 seconds, but a word that does not
                            // parse is an error and does not fall back to them.
                            const auto parsed = ScriptText::ParseSeconds(command.words[1]);
                            if (!parsed)
                                throw ScriptError(ScriptText::Quote(command.words[1]) + " is not a number of seconds");
                            seconds = *parsed;
                        }
                        const std::string& state = command.words[0];
                        // Holds() looks the game up at each test, so if the game closes during the
                        // wait the predicate throws Hub()'s error instead of returning false until
                        // the time is up.
                        if (!driver.Host().RunFramesUntil(seconds, [&] { return Holds(state); }))
                            throw ScriptError("the game did not become " + state + " (" + Where(Model()) + ")");
                    });
}

} // namespace app::automation
