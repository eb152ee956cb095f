#include "shell/automation/range/RangeUiAccess.h"

#include "engine/scene/SceneObject.h"
#include "shell/automation/driver/ScriptError.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/game/Controllers.h"
#include "simulation/game/GameSceneCompositionRoot.h"
#include "simulation/game/models/FlightsModel.h"

namespace app::automation
{

hud::GameUIHolder& RunningRangeUi()
{
    hud::GameUIHolder* holder = simulation::Controllers::GameUIHolder();
    if (holder == nullptr)
        throw ScriptError("no range is running; start one with 'range practice'");
    return *holder;
}

std::shared_ptr<simulation::TFlightData> RunningRangeNewestShot()
{
    const auto* root = engine::SceneObject::FindObjectOfType<simulation::GameSceneCompositionRoot>();
    auto flight = root != nullptr && root->Flights() != nullptr ? root->Flights()->GetMostRecentFlight() : nullptr;
    if (flight == nullptr)
        throw ScriptError("no shot was played in this range");
    return flight;
}

} // namespace app::automation
