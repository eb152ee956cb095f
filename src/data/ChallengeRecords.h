#pragma once

#include "engine/format/DateTime.h"
#include "simulation/game/models/GameModel.h"
#include "simulation/game/models/GameTypeModel.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace data
{

/// How a challenge counts its shots: the best shot, or the sum of all of them.
enum class ChallengeScoringModes : std::int32_t
{
    TopScore = 0,
    Cumulative = 1,
};

/// The mode of that name; none for any other text.
[[nodiscard]] std::optional<ChallengeScoringModes> ParseChallengeScoringMode(std::string_view name);

/// One entry of a challenge leaderboard: the best score of one stored challenge (or of a guest's
/// challenge kept in memory).
struct ChallengeTopScore
{
    float Score = 0.0f;
    /// The challenge's start, "yyyy-MM-dd HH:mm:ss".
    std::string Date;
    float DistanceToPin = 0.0f;
    simulation::GAME_RULES_TYPE GameRulesType = simulation::GAME_RULES_TYPE::None;

    /// Whether the entry's rules belong to the challenge sub type: 101 closest to pin, 102 long
    /// drive, 103 target practice; false for any other sub type.
    [[nodiscard]] bool IsEqualGameRuleType(std::int32_t challengeSubType) const;
};

/// One line of the top-score list of a leaderboard.
struct ScoreListObject
{
    std::int32_t esnActivityId = 0;
    engine::DateTime date;
    float highScore = 0.0f;
    float distanceToPin = 0.0f;
    bool scoreRecorded = false;
};

/// The scores of one stored single-player challenge, in shot order.
struct ChallengeHistoryData
{
    std::vector<float> AllShotScores;
    float DistanceToPin = 0.0f;
    std::string ChallengeStartTime;
    ChallengeScoringModes ScoringMode = ChallengeScoringModes::TopScore;

    /// The challenge's result for its sub type (101 closest to pin, 102 long drive, 103 target
    /// practice). Target practice always counts cumulatively and sets `ScoringMode` so. Cumulative:
    /// the sum of the scores of 0 or more. Top score: the largest score for a long drive, the
    /// smallest for closest to pin, 0 for any other sub type and for an empty list.
    [[nodiscard]] float GetBestScore(std::int32_t challengeType);
};

/// The scores of one stored event or multi-player challenge, per event player.
struct ChallengeHistoryEventData
{
    float DistanceToPin = 0.0f;
    std::string ChallengeStartTime;
    ChallengeScoringModes ScoringMode = ChallengeScoringModes::TopScore;
    std::string EventName;
    /// Player name to the player and that player's scores in shot order.
    std::map<std::string, std::pair<simulation::PLAYER, std::vector<float>>> PlayersData;
};

} // namespace data
