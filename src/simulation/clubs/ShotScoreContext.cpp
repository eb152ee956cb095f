/*
 * Answers the shot score's questions about the player and passes its results to the displays by
 * forwarding each call to a service of the application. Nothing is cached here, so a login, an
 * activity change or another distance unit shows in the next call. The one piece of arithmetic is
 * the total of a shot, which goes through the virtual unit conversion and so follows whatever a
 * derived class returns.
 */
#include "simulation/clubs/ShotScoreContext.h"

#include "accounts/LoginManager.h"
#include "app/settings/UnitsConverter.h"
#include "data/SessionAndActivityManager.h"
#include "data/User.h"
#include "engine/core/Engine.h"
#include "engine/math/Rounding.h"
#include "hud/BottomNumDetailPanel.h"
#include "hud/TargetPanelScript.h"
#include "simulation/flight/TFlightData.h"

#include <utility>

namespace simulation
{

ShotScoreContext& ShotScoreContext::Application()
{
    static ShotScoreContext context;
    return context;
}

bool ShotScoreContext::IsUserLoggedIn() const { return accounts::LoginManager::IsUserLoggedIn(); }

std::int32_t ShotScoreContext::CurrentUserId() const
{
    const data::User* user = accounts::LoginManager::CurrentUserData();
    return user != nullptr ? user->Id : 0;
}

// Returns a copy, so a caller can keep it, for instance inside a pending callback, while the
// manager moves on to another activity.
std::optional<data::Activity> ShotScoreContext::CurrentActivity() const
{
    const std::shared_ptr<data::Activity> activity = data::SessionAndActivityManager::Instance().GetCurrentActivity();
    return activity != nullptr ? std::optional<data::Activity>(*activity) : std::nullopt;
}

float ShotScoreContext::GetDistance(float yards) const { return app::UnitsConverter::Instance().GetDistance(yards); }

double ShotScoreContext::TotalOfShot(const TFlightData& flightData) const
{
    // Rounding each part before adding can differ from rounding the sum: 150.5 and 10.5 become 150
    // and 10, a total of 160, not 161.
    const double carry = engine::rounding::RoundHalfEven(static_cast<double>(GetDistance(flightData.carry)));
    const double roll = engine::rounding::RoundHalfEven(static_cast<double>(GetDistance(flightData.roll)));
    return carry + roll;
}

void ShotScoreContext::SetSmallControlData(hud::NumericDisplayControl::DisplayType displayType,
                                           std::int32_t shotRemaining)
{
    // The panel is looked up on each call because it may not exist; the value is then dropped, not
    // kept for a later panel.
    if (hud::BottomNumDetailPanel* panel = hud::BottomNumDetailPanel::Instance())
        panel->SetSmallControlData(displayType, shotRemaining);
}

void ShotScoreContext::SetTargetDistanceData(float targetValue)
{
    if (hud::TargetPanelScript* panel = hud::TargetPanelScript::Instance())
        panel->SetTargetDistanceData(targetValue);
}

void ShotScoreContext::GetShotsCalculateShotScoreAsync(std::int32_t userId, const std::string& clubTypeId,
                                                       const std::string& currentActivityId,
                                                       data::DatabaseManager::ShotsCallback callback,
                                                       data::DatabaseManager::ErrorCallback onError)
{
    data::DatabaseManager::GetShotsCalculateShotScoreAsync(userId, clubTypeId, currentActivityId, std::move(callback),
                                                           std::move(onError));
}

bool ShotScoreContext::PostToMainThread(std::function<void()> work) { return engine::Engine::Post(std::move(work)); }

} // namespace simulation
