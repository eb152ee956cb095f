/*
 * Turns the choices and results of a challenge into stored data. The setup goes into the activity
 * row when a challenge is created; after a shot, the score and the player's name go into that
 * shot's row, which is looked up in memory by the flight's shot id. The functions keep no state of
 * their own, and a failed save is logged but not reported to the caller, so the objects in memory
 * keep the new values.
 */
#include "games/challenges/ChallengeStorage.h"

#include "accounts/LoginManager.h"
#include "app/log/AppLog.h"
#include "data/Activity.h"
#include "data/DatabaseManager.h"
#include "data/SessionAndActivityManager.h"
#include "data/Shot.h"
#include "data/mapper/DataEntry.h"
#include "data/mapper/TableAccess.h"
#include "engine/format/Format.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/game/controllers/ActivityContoller.h"
#include "simulation/game/models/ActivityModel.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace games::challenges
{

namespace
{

std::string_view ScoringModeName(data::ChallengeScoringModes mode)
{
    return mode == data::ChallengeScoringModes::Cumulative ? "Cumulative" : "TopScore";
}

/// The shot row of a flight, when it is already known in memory (rows are made when the shot
/// arrives; a score never creates one).
std::shared_ptr<data::Shot> ShotOf(const simulation::TFlightData& flight)
{
    return data::DataEntry::FindInstance<data::Shot>(flight.esnShotId);
}

void WriteShot(data::Shot& shot)
{
    shot.IsDirty = true;
    if (!data::TableAccess::InsertOrUpdate(shot).Ok)
    {
        app::AppLog::LogError(engine::Format("The challenge shot {0} could not be saved", shot.Id));
    }
}

} // namespace

GameModeFlags ChallengeStorage::GameModeFlagFor(simulation::GAME_TYPE playersType)
{
    switch (playersType)
    {
    case simulation::GAME_TYPE::EVENT:
        return GameModeFlags::Event;
    case simulation::GAME_TYPE::MULTI_PLAYER:
        return GameModeFlags::MPChallenge;
    case simulation::GAME_TYPE::SINGLE_PLAYER:
        break;
    }
    // Reached by single player and by a value outside the named ones, so an unknown type is stored
    // as a regular game.
    return GameModeFlags::Regular;
}

std::string ChallengeStorage::AdditionalDataText(data::ChallengeScoringModes mode, GameModeFlags flag)
{
    nlohmann::ordered_json json;
    json["ScoringMode"] = ScoringModeName(mode);
    json["GameModeFlag"] = static_cast<std::int32_t>(flag);
    // The quotes are escaped after the dump, so top score in a multi-player game gives
    // {\"ScoringMode\":\"TopScore\",\"GameModeFlag\":2} with the backslashes as part of the text.
    // The ordered JSON type keeps the keys in the order they are added here.
    return engine::ReplaceAll(json.dump(), "\"", "\\\"");
}

void ChallengeStorage::ApplySetup(data::Activity& activity, const ChallengeActivitySetup& setup)
{
    const GameModeFlags flag = GameModeFlagFor(setup.playersType);
    // With the default rounding mode halves go to the even number: 150.5 becomes 150 and 151.5
    // becomes 152.
    activity.DistanceToTarget = std::nearbyint(setup.yardsToPin);
    activity.GameModeFlag = static_cast<std::int32_t>(flag);
    if (flag == GameModeFlags::Event)
    {
        activity.EventName = setup.eventName;
    }
    activity.AdditionalData = AdditionalDataText(setup.scoringMode, flag);
    activity.IsDirty = true;
    if (!data::TableAccess::InsertOrUpdate(activity).Ok)
    {
        app::AppLog::LogError("The challenge activity could not be saved");
    }
}

void ChallengeStorage::UpdateChallengeScore(float storedScore, float distanceToPinYards,
                                            simulation::GAME_RULES_TYPE rules,
                                            const simulation::TFlightData* newestFlight, bool hasActivity)
{
    // This test comes before the one for a flight, so a guest's score is kept even when there is
    // no newest flight.
    if (!hasActivity || !accounts::LoginManager::IsUserLoggedIn())
    {
        data::DatabaseManager::AddGuestChallengeShot(storedScore, distanceToPinYards, rules);
        return;
    }
    if (newestFlight == nullptr)
    {
        return;
    }
    const std::shared_ptr<data::Shot> shot = ShotOf(*newestFlight);
    if (!shot)
    {
        app::AppLog::LogError(engine::Format("No shot row for the challenge shot {0}", newestFlight->esnShotId));
        return;
    }
    shot->Score = storedScore;
    WriteShot(*shot);
}

void ChallengeStorage::TagShotWithPlayer(const simulation::PLAYER& player, simulation::TFlightData* newestFlight,
                                         bool hasActivity)
{
    if (newestFlight == nullptr)
    {
        return;
    }
    // The flight is named before the login check, so a guest's shot carries the player's name in
    // memory too.
    newestFlight->eventPlayer = player.Name();
    if (!hasActivity || !accounts::LoginManager::IsUserLoggedIn())
    {
        return;
    }
    const std::shared_ptr<data::Shot> shot = ShotOf(*newestFlight);
    if (!shot)
    {
        return;
    }
    shot->EventPlayer = player.Name();
    // An empty address leaves the e-mail already in the row as it is.
    if (!player.EventEmail().empty())
    {
        shot->EventPlayerEmail = player.EventEmail();
    }
    WriteShot(*shot);
}

// False covers two cases: there was no activity to leave, or an unfinished one was discarded.
bool ChallengeStorage::LeaveForNewChallenge(bool challengeFinished, simulation::ActivityModel& activityModel,
                                            simulation::ActivityContoller& activityController)
{
    if (activityModel.Activity == nullptr)
    {
        return false;
    }
    if (challengeFinished)
    {
        activityController.FinishActivity();
        return true;
    }
    data::SessionAndActivityManager::Instance().CloseAndDeleteCurrentActivities();
    // Drops the model's pointer to the activity just deleted, so a second call ends at the null
    // check above.
    activityModel.Activity.reset();
    return false;
}

} // namespace games::challenges
