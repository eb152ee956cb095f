#pragma once

#include "engine/format/DateTime.h"

#include <cstdint>
#include <string>
#include <vector>

namespace games::challenges
{

/// One row of an event ranking as the leaderboard shows it.
struct EventLeaderboardItem
{
    std::string Rank;
    std::string PlayerName;
    /// The formatted score.
    std::string PinDistance;
};

/// What the event report is made of.
struct EventLeaderboardData
{
    /// The event name, the challenge name and the localised word for challenge.
    std::string Activity;
    std::int32_t ActivityId = 0;
    /// The title of the score column.
    std::string PointsName;
    engine::DateTime DateTime;
    int PlayersCount = 0;
    std::vector<EventLeaderboardItem> EventItems;
};

} // namespace games::challenges
