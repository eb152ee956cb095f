/*
 * Keeps one process-wide record behind static functions. Init fills it when a range is set up, the
 * accessors hand out its raw pointers, and ForgetRange and Reset clear it. Only the data manager
 * is owned here; the other three pointers stay the caller's.
 */
#include "simulation/game/Controllers.h"

#include "data/ApplicationDataManager.h"

#include <memory>

namespace simulation
{

namespace
{

struct ControllersState
{
    std::unique_ptr<data::ApplicationDataManager> applicationDataManager;
    simulation::CGameManager* cGameManager = nullptr;
    simulation::GameTypeModel* gameTypeModel = nullptr;
    hud::GameUIHolder* gameUiHolder = nullptr;
};

ControllersState& State()
{
    static ControllersState state;
    return state;
}

} // namespace

void Controllers::Init(simulation::CGameManager* cGameManager, simulation::GameTypeModel* gameTypeModel,
                       ClubService* clubService, hud::GameUIHolder* gameUiHolder)
{
    ControllersState& state = State();
    // An existing data manager is re-initialised in place, so pointers already taken from
    // ApplicationDataManager() stay valid from one range to the next.
    if (state.applicationDataManager)
        state.applicationDataManager->Init(cGameManager, clubService);
    else
        state.applicationDataManager = std::make_unique<data::ApplicationDataManager>(cGameManager, clubService);
    state.cGameManager = cGameManager;
    state.gameTypeModel = gameTypeModel;
    state.gameUiHolder = gameUiHolder;
}

void Controllers::ForgetRange(const simulation::CGameManager* cGameManager)
{
    ControllersState& state = State();
    // When a newer range has already called Init, the late teardown of the old one stops here and
    // leaves the new references alone.
    if (cGameManager == nullptr || state.cGameManager != cGameManager)
        return;
    state.cGameManager = nullptr;
    state.gameTypeModel = nullptr;
    state.gameUiHolder = nullptr;
    // The data manager outlives the range, so it is handed null in place of the range's objects.
    if (state.applicationDataManager)
        state.applicationDataManager->Init(nullptr, nullptr);
}

data::ApplicationDataManager* Controllers::ApplicationDataManager() { return State().applicationDataManager.get(); }

simulation::CGameManager* Controllers::CGameManager() { return State().cGameManager; }

simulation::GameTypeModel* Controllers::GameTypeModel() { return State().gameTypeModel; }

hud::GameUIHolder* Controllers::GameUIHolder() { return State().gameUiHolder; }

void Controllers::Reset() { State() = ControllersState{}; }

} // namespace simulation
