#pragma once

#include "app/log/AppLog.h"
#include "engine/format/DateTime.h"
#include "engine/format/Format.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

/// The rules the improvement modes' games apply to their points (clubs or targets) and to the
/// shots a point holds.
namespace games
{

/// Applies a setup to a game's points. A game without points takes the list as it is. A running
/// game keeps its points, their shots and progress, and `copySetup(point, setup)` copies into
/// each point what the setup may change, position by position. A list shorter than the game's
/// points is refused: nothing changes, and `refusalFormat` is logged with the list's size as {0}
/// and the game's as {1} (the setup cannot change the number of points mid-game).
template <typename Point, typename Setups, typename CopySetup>
bool UpdatePointsSetup(std::vector<Point>& points, Setups&& setups, CopySetup copySetup, std::string_view refusalFormat)
{
    if (points.empty())
    {
        points = std::forward<Setups>(setups);
        return true;
    }
    if (setups.size() < points.size())
    {
        app::AppLog::LogError(engine::FormatInvariant(refusalFormat, setups.size(), points.size()));
        return false;
    }
    for (std::size_t i = 0; i < points.size(); ++i)
        copySetup(points[i], setups[i]);
    return true;
}

/// Empties every point and starts the game again now.
template <typename Point> void ResetPoints(std::vector<Point>& points, engine::DateTime& gameStartTime)
{
    for (Point& point : points)
        point.Reset();
    gameStartTime = engine::DateTime::Now();
}

/// Appends `shot` unless it is null or held already; whether it was appended.
template <typename Ptr> bool AddShotOnce(std::vector<Ptr>& shots, Ptr shot)
{
    if (!shot || std::find(shots.begin(), shots.end(), shot) != shots.end())
        return false;
    shots.push_back(std::move(shot));
    return true;
}

/// Removes the held record `shot` points to; whether one was held.
template <typename Ptr, typename Shot> bool RemoveHeldShot(std::vector<Ptr>& shots, const Shot* shot)
{
    const auto held = std::find_if(shots.begin(), shots.end(), [shot](const Ptr& each) { return each.get() == shot; });
    if (held == shots.end())
        return false;
    shots.erase(held);
    return true;
}

} // namespace games
