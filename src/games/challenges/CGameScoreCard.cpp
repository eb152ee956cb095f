#include "games/challenges/CGameScoreCard.h"

#include "app/localization/LocalizationManager.h"
#include "app/settings/UnitsConverter.h"
#include "engine/format/Culture.h"
#include "engine/format/Format.h"

#include <algorithm>
#include <cmath>

namespace games::challenges
{

namespace
{

constexpr float kSameLevel = 0.0001f;

std::string TodayText() { return engine::FormatInvariant("{0:MM/dd/yyyy}", engine::DateTime::Now()); }

CLeaderboardEntry FreshEntry(const simulation::PLAYER& player)
{
    CLeaderboardEntry entry;
    entry.playerName = player.Name();
    entry.playerIndex = player.Index();
    return entry;
}

void SortEntries(std::vector<CLeaderboardEntry>& entries, SORT_DIRECTION direction)
{
    // Stable both ways: entries of one level keep their sheet order, so ties rank the earlier
    // player first in either direction.
    if (direction == SORT_DIRECTION::DESCENDING)
    {
        std::stable_sort(entries.begin(), entries.end(), DescendingBefore);
    }
    else
    {
        std::stable_sort(entries.begin(), entries.end(), AscendingBefore);
    }
}

/// Moves the first remaining player of the entry's identity to the ranking.
void MovePlayerOf(const CLeaderboardEntry& entry, std::vector<simulation::PLAYER>& remaining,
                  std::vector<simulation::PLAYER>& ranked)
{
    const auto it = std::find_if(remaining.begin(), remaining.end(), [&entry](const simulation::PLAYER& player)
                                 { return player.Index() == entry.playerIndex; });
    if (it == remaining.end())
    {
        return;
    }
    ranked.push_back(*it);
    remaining.erase(it);
}

} // namespace

bool IsSameScoreLevel(float a, float b) { return std::fabs(a - b) < kSameLevel; }

bool DescendingBefore(const CLeaderboardEntry& a, const CLeaderboardEntry& b)
{
    return !IsSameScoreLevel(a.score, b.score) && a.score > b.score;
}

bool AscendingBefore(const CLeaderboardEntry& a, const CLeaderboardEntry& b)
{
    if (IsSameScoreLevel(a.score, b.score) || a.score < 0.0f)
    {
        return false;
    }
    return a.score < b.score || b.score < 0.0f;
}

void CGameScoreCard::SetUp(int rounds, const std::vector<simulation::PLAYER>& players, POINTS_TYPE type,
                           float distanceToPin)
{
    DistanceToPin = distanceToPin;
    _roundsToPlay = std::max(rounds, 0);
    _originPlayerList = players;
    pointsType = type;
    ResetLeaderboard();
}

void CGameScoreCard::ResetLeaderboard()
{
    _rankedPlayers = _originPlayerList;
    _playerScores.clear();
    _playerScores.reserve(_rankedPlayers.size() * static_cast<std::size_t>(_roundsToPlay));
    for (const simulation::PLAYER& player : _rankedPlayers)
    {
        _playerScores.insert(_playerScores.end(), static_cast<std::size_t>(_roundsToPlay), FreshEntry(player));
    }
    _sortedPlayerScores.reset();
    CurrentDate = engine::DateTime::Now();
}

void CGameScoreCard::AddNewPlayer(const simulation::PLAYER& player)
{
    _rankedPlayers.push_back(player);
    _playerScores.insert(_playerScores.end(), static_cast<std::size_t>(_roundsToPlay), FreshEntry(player));
}

void CGameScoreCard::AddTrackSheetScore(int round, int playerIndex, float score)
{
    if (round < 0 || round >= _roundsToPlay || playerIndex < 0)
    {
        return;
    }
    const std::size_t position =
        static_cast<std::size_t>(round) + static_cast<std::size_t>(playerIndex) * static_cast<std::size_t>(_roundsToPlay);
    if (position >= _playerScores.size())
    {
        return;
    }
    _playerScores[position].score = score;
    _playerScores[position].dateTime = TodayText();
}

std::vector<const CLeaderboardEntry*> CGameScoreCard::EntriesOf(int playerIdx) const
{
    std::vector<const CLeaderboardEntry*> entries;
    if (playerIdx < 0)
    {
        return entries;
    }
    const std::size_t first = static_cast<std::size_t>(playerIdx) * static_cast<std::size_t>(_roundsToPlay);
    for (std::size_t i = first; i < first + static_cast<std::size_t>(_roundsToPlay) && i < _playerScores.size(); ++i)
    {
        entries.push_back(&_playerScores[i]);
    }
    return entries;
}

std::vector<float> CGameScoreCard::GetTrackSheetScores(int playerIdx) const
{
    std::vector<float> scores;
    for (const CLeaderboardEntry* entry : EntriesOf(playerIdx))
    {
        if (entry->score >= 0.0f)
        {
            scores.push_back(entry->score);
        }
    }
    return scores;
}

float CGameScoreCard::GetHighestScoreByPlayer(int playerIdx, data::ChallengeScoringModes scoringMode) const
{
    const std::vector<float> scores = GetTrackSheetScores(playerIdx);
    if (scoringMode == data::ChallengeScoringModes::Cumulative || pointsType == POINTS_TYPE::POINTS)
    {
        if (scores.empty())
        {
            return -1.0f;
        }
        float sum = 0.0f;
        for (const float score : scores)
        {
            sum += score;
        }
        return sum;
    }
    // Top score: out-of-bounds shots (0) and missing shots give 0, never -1.
    std::optional<float> best;
    for (const float score : scores)
    {
        if (score <= 0.0f)
        {
            continue;
        }
        if (!best || (_sortDirection == SORT_DIRECTION::DESCENDING ? score > *best : score < *best))
        {
            best = score;
        }
    }
    return best.value_or(0.0f);
}

int CGameScoreCard::GetPlayerValidScoresAmount(int playerIdx) const
{
    return static_cast<int>(GetTrackSheetScores(playerIdx).size());
}

void CGameScoreCard::CreateFinalResultsByScore(bool isDescending, POINTS_TYPE type,
                                               data::ChallengeScoringModes scoringMode)
{
    _sortDirection = isDescending ? SORT_DIRECTION::DESCENDING : SORT_DIRECTION::ASCENDING;
    std::vector<CLeaderboardEntry> sorted = _playerScores;
    SortEntries(sorted, _sortDirection);

    std::vector<simulation::PLAYER> remaining = _rankedPlayers;
    std::vector<simulation::PLAYER> ranked;
    if (type == POINTS_TYPE::POINTS || scoringMode == data::ChallengeScoringModes::Cumulative)
    {
        std::vector<CLeaderboardEntry> totals;
        totals.reserve(remaining.size());
        for (const simulation::PLAYER& player : remaining)
        {
            CLeaderboardEntry total = FreshEntry(player);
            bool any = false;
            float sum = 0.0f;
            for (const CLeaderboardEntry& entry : sorted)
            {
                if (entry.playerIndex == player.Index() && entry.score >= 0.0f)
                {
                    sum += entry.score;
                    any = true;
                }
            }
            total.score = any ? sum : -1.0f;
            totals.push_back(std::move(total));
        }
        SortEntries(totals, _sortDirection);
        for (const CLeaderboardEntry& total : totals)
        {
            MovePlayerOf(total, remaining, ranked);
        }
    }
    for (const CLeaderboardEntry& entry : sorted)
    {
        MovePlayerOf(entry, remaining, ranked);
    }
    _rankedPlayers = std::move(ranked);
    _sortedPlayerScores = std::move(sorted);
}

const CLeaderboardEntry* CGameScoreCard::RankedEntryAt(int place) const
{
    if (place <= 0 || !_sortedPlayerScores || static_cast<std::size_t>(place) > _sortedPlayerScores->size())
    {
        return nullptr;
    }
    return &(*_sortedPlayerScores)[static_cast<std::size_t>(place) - 1];
}

std::string CGameScoreCard::GetPlayerNameByWinningRank(int place) const
{
    if (place == 0)
    {
        return "value of 0 OutOfBounds";
    }
    if (!_sortedPlayerScores || _sortedPlayerScores->empty())
    {
        return {};
    }
    // The place is checked against the ranked players too: a player without entries is dropped
    // from the ranking, so the players can be fewer than the entries.
    if (place < 0 || static_cast<std::size_t>(place) > _sortedPlayerScores->size() ||
        static_cast<std::size_t>(place) > _rankedPlayers.size())
    {
        return "OutOfBounds";
    }
    return _rankedPlayers[static_cast<std::size_t>(place) - 1].Name();
}

std::optional<std::string> CGameScoreCard::GetPlayerNameAtLeaderboardPlace(int place) const
{
    if (place == 0)
    {
        return "value of 0 OutOfBounds";
    }
    if (!_sortedPlayerScores || _sortedPlayerScores->empty())
    {
        return std::nullopt;
    }
    const CLeaderboardEntry* entry = RankedEntryAt(place);
    return entry != nullptr ? entry->playerName : std::string("OutOfBounds");
}

float CGameScoreCard::GetPlayerScoreAtLeaderboardPlace(int place) const
{
    const CLeaderboardEntry* entry = RankedEntryAt(place);
    return entry != nullptr ? entry->score : -1.0f;
}

std::string CGameScoreCard::GetDateAtLeaderboardPlace(int place) const
{
    const CLeaderboardEntry* entry = RankedEntryAt(place);
    return entry != nullptr ? entry->dateTime : std::string(CLeaderboardEntry::kInvalidEntry);
}

std::string CGameScoreCard::GetFormattedScore(float score, POINTS_TYPE type)
{
    const engine::FormatOptions toEven{&engine::Culture::Current(), engine::MidpointRounding::ToEven};
    switch (type)
    {
    case POINTS_TYPE::INCHES:
    {
        if (app::UnitsConverter::Instance().IsMetricsEnabled())
        {
            return engine::Format(toEven, "{0:F2}{1}", app::UnitsConverter::ConvertToMeters(score),
                                  app::LocalizationManager::GetLocalizedString(app::UnitsConverter::MetersAbbrKey));
        }
        const int inches = static_cast<int>(score * 36.0f);
        return std::to_string(inches / 12) + "'" + std::to_string(inches % 12) + "\"";
    }
    case POINTS_TYPE::POINTS:
        return engine::Format("{0}", score);
    case POINTS_TYPE::YARDS:
        return engine::Format(toEven, "{0:F0}", score);
    case POINTS_TYPE::STROKES:
        break;
    }
    return {};
}

std::string CGameScoreCard::GetFormattedScoreWithUnits(float score, POINTS_TYPE type)
{
    switch (type)
    {
    case POINTS_TYPE::YARDS:
        return GetFormattedScore(score, type) + " " + app::UnitsConverter::CurrentDistanceUnitsShort();
    case POINTS_TYPE::POINTS:
        return GetFormattedScore(score, type) + " " + app::LocalizationManager::GetLocalizedString("ChallengesMisc_Pts");
    case POINTS_TYPE::INCHES:
        return GetFormattedScore(score, type);
    case POINTS_TYPE::STROKES:
        break;
    }
    return {};
}

} // namespace games::challenges
