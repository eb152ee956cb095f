#pragma once

#include "engine/format/DateTime.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/game/models/GameTypeModel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace data
{

/// The in-memory summary of one stored main activity as the history screens list it: which
/// activity, what kind, when, which clubs and, once loaded, its shots. Not stored itself.
class HistoryActivityData
{
  public:
    explicit HistoryActivityData(std::int32_t mainActivityId) : MainActivityId(mainActivityId) {}

    void SetTime(const engine::DateTime& startTime, const engine::DateTime& endTime)
    {
        StartTime = startTime;
        EndTime = endTime;
    }
    void SetActivityType(simulation::GAME_RULES_TYPE activityType) { ActivityType = activityType; }
    /// A name already present is ignored.
    void AddClub(const std::string& name);
    /// The club names in the order they were first added.
    [[nodiscard]] std::vector<std::string> ClubsUsed() const { return _clubsUsed; }
    /// End minus start in seconds, in single precision, rounded half to even.
    [[nodiscard]] std::int32_t DurationInSeconds() const;
    /// "Activity { ID: 7, Start: ..., End: ..., Clubs: 7 Iron, Driver }".
    [[nodiscard]] std::string ToString() const;

    std::int32_t MainActivityId = 0;
    simulation::GAME_RULES_TYPE ActivityType = simulation::GAME_RULES_TYPE::None;
    engine::DateTime StartTime;
    engine::DateTime EndTime;
    /// Empty until a history screen loads the activity's shots.
    std::shared_ptr<std::vector<simulation::TFlightData>> ShotsData;

  private:
    std::vector<std::string> _clubsUsed;
};

} // namespace data
