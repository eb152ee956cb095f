#pragma once

#include "data/ChallengeRecords.h"
#include "engine/format/DateTime.h"
#include "simulation/game/models/GameModel.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace games::challenges
{

/// The unit of a card's scores.
enum class POINTS_TYPE : std::int32_t
{
    /// Long drive: a distance in the display unit.
    YARDS = 0,
    /// Target practice: points.
    POINTS = 1,
    /// Closest to the pin: a distance in yards, shown as feet and inches.
    INCHES = 2,
    /// Not used by any challenge; formats as empty text.
    STROKES = 3,
};

enum class SORT_DIRECTION : std::int32_t
{
    /// Lower is better (closest to the pin).
    ASCENDING = 0,
    /// Higher is better (long drive, target practice).
    DESCENDING = 1,
};

/// One shot slot of one player.
struct CLeaderboardEntry
{
    static constexpr std::string_view kInvalidEntry = "InvalidEntry";

    /// "InvalidEntry" until a score is written, then the local date of writing, "MM/dd/yyyy".
    std::string dateTime{kInvalidEntry};
    std::string playerName = "NoName";
    /// The owning player's `PLAYER::Index`: players are told apart by it, not by name, since two
    /// players may share a name.
    int playerIndex = -1;
    /// Below 0: no score.
    float score = -1.0f;
};

/// Scores equal within four decimal places are the same level.
[[nodiscard]] bool IsSameScoreLevel(float a, float b);
/// Strict order of a descending ranking: the higher score first.
[[nodiscard]] bool DescendingBefore(const CLeaderboardEntry& a, const CLeaderboardEntry& b);
/// Strict order of an ascending ranking: the lower score first, entries without score last.
[[nodiscard]] bool AscendingBefore(const CLeaderboardEntry& a, const CLeaderboardEntry& b);

/// The score sheet of one challenge game: one entry per player and round, the ranking of entries
/// and players, and the texts in which scores are shown. Stores nothing itself. Main thread only.
///
/// The entries are player-major: player index p (0-based) and round r (0-based) is at position
/// r + p * rounds; player index i is the i-th player to join.
class CGameScoreCard
{
  public:
    static constexpr std::string_view kDateFormat = "MM/dd/yyyy";

    /// Starts a game: stores the settings and a copy of the players, then empties the sheet.
    void SetUp(int rounds, const std::vector<simulation::PLAYER>& players, POINTS_TYPE type, float distanceToPin);
    /// Empties the sheet for a new game with the setup players (event players added later go).
    void ResetLeaderboard();
    /// Appends an event player with empty entries for every round.
    void AddNewPlayer(const simulation::PLAYER& player);
    /// Writes one score (both indices 0-based); a card without entries or a slot outside the sheet
    /// ignores the call.
    void AddTrackSheetScore(int round, int playerIndex, float score);

    /// The player's scores so far in round order (slots without score skipped).
    [[nodiscard]] std::vector<float> GetTrackSheetScores(int playerIdx) const;
    /// Cumulative mode or points: the sum of the scores (-1 without any). Top score: the best score
    /// above 0 by the last ranking's direction, else 0.
    [[nodiscard]] float GetHighestScoreByPlayer(int playerIdx, data::ChallengeScoringModes scoringMode) const;
    /// How many of the player's slots hold a score.
    [[nodiscard]] int GetPlayerValidScoresAmount(int playerIdx) const;

    /// Ranks the entries (stable, so equal scores keep their sheet order) and the players: by their
    /// totals in cumulative and points games, by their best entry otherwise.
    void CreateFinalResultsByScore(bool isDescending, POINTS_TYPE type, data::ChallengeScoringModes scoringMode);

    [[nodiscard]] const std::vector<simulation::PLAYER>& RankedPlayers() const { return _rankedPlayers; }
    [[nodiscard]] const std::vector<CLeaderboardEntry>& PlayerScores() const { return _playerScores; }
    [[nodiscard]] const std::optional<std::vector<CLeaderboardEntry>>& SortedPlayerScores() const
    {
        return _sortedPlayerScores;
    }
    [[nodiscard]] SORT_DIRECTION SortDirection() const { return _sortDirection; }
    [[nodiscard]] int RoundsToPlay() const { return _roundsToPlay; }

    /// Place queries, place counted from 1 in the ranked entries.
    [[nodiscard]] std::string GetPlayerNameByWinningRank(int place) const;
    [[nodiscard]] std::optional<std::string> GetPlayerNameAtLeaderboardPlace(int place) const;
    [[nodiscard]] float GetPlayerScoreAtLeaderboardPlace(int place) const;
    [[nodiscard]] std::string GetDateAtLeaderboardPlace(int place) const;

    /// The score alone: feet and inches (or metres with metric distances) for `INCHES`, whole
    /// numbers for `YARDS` (rounded half to even), the number for `POINTS`, empty otherwise.
    [[nodiscard]] static std::string GetFormattedScore(float score, POINTS_TYPE type);
    /// The score with the short distance unit (`YARDS`) or the points word (`POINTS`).
    [[nodiscard]] static std::string GetFormattedScoreWithUnits(float score, POINTS_TYPE type);

    POINTS_TYPE pointsType = POINTS_TYPE::YARDS;
    /// Yards; 0 for long drive.
    float DistanceToPin = 0.0f;
    /// The last reset (the start of the game).
    engine::DateTime CurrentDate;

  private:
    [[nodiscard]] const CLeaderboardEntry* RankedEntryAt(int place) const;
    /// The player's block of entries (empty for an index outside the sheet).
    [[nodiscard]] std::vector<const CLeaderboardEntry*> EntriesOf(int playerIdx) const;

    std::vector<CLeaderboardEntry> _playerScores;
    std::optional<std::vector<CLeaderboardEntry>> _sortedPlayerScores;
    SORT_DIRECTION _sortDirection = SORT_DIRECTION::ASCENDING;
    int _roundsToPlay = 0;
    std::vector<simulation::PLAYER> _originPlayerList;
    std::vector<simulation::PLAYER> _rankedPlayers;
};

} // namespace games::challenges
