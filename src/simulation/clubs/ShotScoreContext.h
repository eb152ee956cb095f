#pragma once

#include "data/Activity.h"
#include "data/DatabaseManager.h"
#include "hud/NumericDisplayControl.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace simulation
{

class TFlightData;

/// What the shot score needs of the rest of the application: the login, the current activity,
/// the distance unit, the two range displays, the store query and the main thread. Each member
/// calls the application's own service; tests derive from it to stand in for them.
class ShotScoreContext
{
  public:
    virtual ~ShotScoreContext() = default;

    /// The process's context, calling the application's services.
    [[nodiscard]] static ShotScoreContext& Application();

    [[nodiscard]] virtual bool IsUserLoggedIn() const;
    /// Id of the logged-in user; 0 without one.
    [[nodiscard]] virtual std::int32_t CurrentUserId() const;
    [[nodiscard]] virtual std::optional<data::Activity> CurrentActivity() const;
    /// Yards in the user's distance unit.
    [[nodiscard]] virtual float GetDistance(float yards) const;
    /// The total of a shot for the shot score: carry and roll, each converted to the user's unit
    /// and rounded to a whole number (halves to even), added.
    [[nodiscard]] double TotalOfShot(const TFlightData& flightData) const;

    /// The bottom panel's small tiles; nothing without a panel.
    virtual void SetSmallControlData(hud::NumericDisplayControl::DisplayType displayType, std::int32_t shotRemaining);
    /// The target panel; nothing without a panel.
    virtual void SetTargetDistanceData(float targetValue);

    /// Starts the store query for a club's counted shots; it runs on a worker thread and both
    /// callbacks are delivered on the main thread.
    virtual void GetShotsCalculateShotScoreAsync(std::int32_t userId, const std::string& clubTypeId,
                                                 const std::string& currentActivityId,
                                                 data::DatabaseManager::ShotsCallback callback,
                                                 data::DatabaseManager::ErrorCallback onError);
    /// Hands work to the main thread's queue; false when there is no frame loop to run it.
    virtual bool PostToMainThread(std::function<void()> work);
};

} // namespace simulation
