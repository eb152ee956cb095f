#pragma once

#include "data/ChallengeRecords.h"
#include "simulation/game/models/GameModel.h"
#include "simulation/game/models/GameTypeModel.h"

#include <cstdint>
#include <memory>
#include <string>

namespace data
{
class Activity;
}

namespace simulation
{
class ActivityContoller;
class TFlightData;
struct ActivityModel;
} // namespace simulation

namespace games::challenges
{

/// How a stored challenge was played.
enum class GameModeFlags : std::int32_t
{
    Regular = 0,
    Event = 1,
    MPChallenge = 2,
};

/// What the setup chose that a challenge's activity keeps.
struct ChallengeActivitySetup
{
    simulation::GAME_TYPE playersType = simulation::GAME_TYPE::SINGLE_PLAYER;
    data::ChallengeScoringModes scoringMode = data::ChallengeScoringModes::TopScore;
    float yardsToPin = 0.0f;
    std::string eventName;
};

/// How a challenge is kept: its activity's setup fields, the score of each shot (in the shot row
/// of a logged-in user, else in the in-memory guest list) and what becomes of the activity when a
/// new challenge starts. Main thread only.
class ChallengeStorage
{
  public:
    [[nodiscard]] static GameModeFlags GameModeFlagFor(simulation::GAME_TYPE playersType);
    /// {"ScoringMode": name, "GameModeFlag": number} with every double quote stored as a backslash
    /// and the quote.
    [[nodiscard]] static std::string AdditionalDataText(data::ChallengeScoringModes mode, GameModeFlags flag);
    /// Writes the setup into a new challenge activity (the distance in whole yards) and saves it.
    static void ApplySetup(data::Activity& activity, const ChallengeActivitySetup& setup);

    /// Keeps one shot's score. `storedScore` is in the stored unit (long drive: yards). Without a
    /// logged-in user or a current activity it joins the guest list with the distance and rules;
    /// otherwise it goes into the shot row of the newest flight, written at once. Without a newest
    /// flight nothing is stored.
    static void UpdateChallengeScore(float storedScore, float distanceToPinYards, simulation::GAME_RULES_TYPE rules,
                                     const simulation::TFlightData* newestFlight, bool hasActivity);
    /// Names the player of a multi-player or event shot in the newest flight and, for a logged-in
    /// user, in its shot row (with the e-mail when one was given).
    static void TagShotWithPlayer(const simulation::PLAYER& player, simulation::TFlightData* newestFlight,
                                  bool hasActivity);

    /// The current challenge is left for a new one. A challenge played to its end is finished and
    /// kept (it belongs in the history); only an unfinished one is discarded with its shots.
    /// Returns true when the activity was kept.
    static bool LeaveForNewChallenge(bool challengeFinished, simulation::ActivityModel& activityModel,
                                     simulation::ActivityContoller& activityController);
};

} // namespace games::challenges
