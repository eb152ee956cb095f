#include "shell/automation/range/RangeUiAccess.h"

#include "shell/automation/driver/ScriptError.h"
#include "simulation/game/Controllers.h"

namespace app::automation
{

hud::GameUIHolder& RunningRangeUi()
{
    hud::GameUIHolder* holder = simulation::Controllers::GameUIHolder();
    if (holder == nullptr)
        throw ScriptError("no range is running; start one with 'range practice'");
    return *holder;
}

} // namespace app::automation
