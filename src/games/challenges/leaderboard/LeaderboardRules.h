#pragma once

#include "data/ChallengeRecords.h"
#include "data/DatabaseManager.h"
#include "engine/format/DateTime.h"
#include "simulation/game/models/GameTypeModel.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace games::challenges::leaderboard
{

/// A stored challenge within this many seconds of the game's start is taken for the game itself.
inline constexpr double kSameGameSeconds = 10.0;

/// The stored sub type of a challenge: closest to pin 101, long drive 102, target practice 103.
[[nodiscard]] std::int32_t ChallengeSubType(simulation::GAME_RULES_TYPE rules);
/// How the best-eight list adds up a stored challenge: the sum in cumulative games, else the
/// best shot (the longest drive, the closest shot) or the points' sum.
[[nodiscard]] data::DatabaseManager::QueryAggregateFunc TopEightAggregate(simulation::GAME_RULES_TYPE rules,
                                                                          data::ChallengeScoringModes mode);
/// Closest to the pin ranks lower first; every other challenge higher first.
[[nodiscard]] bool IsDescending(simulation::GAME_RULES_TYPE rules);

/// Whether a stored best score is this game's result: the same score within four decimal places
/// and a date less than ten seconds from the game's.
[[nodiscard]] bool IsThisGamesEntry(float entryScore, const engine::DateTime& entryDate, float bestScore,
                                    const engine::DateTime& gameDate);

/// The date of a best-eight row: month, day and year as plain numbers joined by "/".
[[nodiscard]] std::string TopEightDateText(const engine::DateTime& date);

/// The marker letters of a walk-up player: the first letters of the first two blank-separated
/// parts, or for a single part its first and last letter. Blanks in a row count as one.
[[nodiscard]] std::string MakeShortName(std::string_view name);

/// Whether a walk-up player of that name may start: the name passes the Latin-name check and no
/// ranked player has exactly that name.
[[nodiscard]] bool IsEventNameStartable(std::string_view name, std::span<const std::string> rankedNames);

/// One row of the multi-player end board.
struct EndBoardRow
{
    /// The rank number shown (ties show the tie mark instead).
    int rank = 0;
    bool tiedWithLeader = false;
    /// No score: the row is cleared.
    bool cleared = false;
};

/// The multi-player end board: rows in ranking order for `scores` (the ranked players' results,
/// below 0 for none). A row level with the leader's score (exactly) takes the tie mark; when the
/// second row is level, the leader's row takes it too and the game is a draw.
struct EndBoard
{
    std::vector<EndBoardRow> rows;
    bool isDraw = false;
};
[[nodiscard]] EndBoard MakeEndBoard(std::span<const float> rankedScores, int rowCount);

} // namespace games::challenges::leaderboard
