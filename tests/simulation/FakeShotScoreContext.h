#pragma once

#include "simulation/clubs/ShotScoreContext.h"

#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace simulation::test
{

/// Stands in for the login, the activity, the units, the two displays and the store query.
/// The store query is only recorded; a test answers it with `Answer`/`Fail`, from a thread of its own.
class FakeShotScoreContext : public ShotScoreContext
{
  public:
    struct Tiles
    {
        hud::NumericDisplayControl::DisplayType type;
        std::int32_t remaining;
    };

    struct Query
    {
        std::int32_t userId = 0;
        std::string clubTypeId;
        std::string activityId;
        data::DatabaseManager::ShotsCallback callback;
        data::DatabaseManager::ErrorCallback onError;
    };

    bool loggedIn = false;
    std::int32_t userId = 0;
    std::optional<data::Activity> activity;
    bool metric = false;
    std::vector<Tiles> tiles;
    std::vector<float> targets;
    std::vector<Query> queries;

    [[nodiscard]] bool IsUserLoggedIn() const override { return loggedIn; }
    [[nodiscard]] std::int32_t CurrentUserId() const override { return userId; }
    [[nodiscard]] std::optional<data::Activity> CurrentActivity() const override { return activity; }
    [[nodiscard]] float GetDistance(float yards) const override { return metric ? yards * 0.9144f : yards; }

    void SetSmallControlData(hud::NumericDisplayControl::DisplayType type, std::int32_t remaining) override
    {
        tiles.push_back({type, remaining});
    }
    void SetTargetDistanceData(float targetValue) override { targets.push_back(targetValue); }

    void GetShotsCalculateShotScoreAsync(std::int32_t user, const std::string& clubTypeId,
                                         const std::string& activityId, data::DatabaseManager::ShotsCallback callback,
                                         data::DatabaseManager::ErrorCallback onError) override
    {
        queries.push_back({user, clubTypeId, activityId, std::move(callback), std::move(onError)});
    }

    [[nodiscard]] bool ShowsRemaining(std::int32_t remaining) const
    {
        return !tiles.empty() && tiles.back().type == hud::NumericDisplayControl::DisplayType::ShotRemaining &&
               tiles.back().remaining == remaining;
    }
    [[nodiscard]] bool ShowsScore() const
    {
        return !tiles.empty() && tiles.back().type == hud::NumericDisplayControl::DisplayType::ShotScore;
    }
    [[nodiscard]] float LastTarget() const { return targets.empty() ? -1.0f : targets.back(); }
};

} // namespace simulation::test
