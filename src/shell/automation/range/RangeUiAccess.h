#pragma once

#include <memory>

namespace hud
{
class GameUIHolder;
}

namespace simulation
{
class TFlightData;
}

namespace app::automation
{

/// The running range's interface holder; a ScriptError when no range is running.
[[nodiscard]] hud::GameUIHolder& RunningRangeUi();

/// The running range's newest shot record; a ScriptError when no shot was played.
[[nodiscard]] std::shared_ptr<simulation::TFlightData> RunningRangeNewestShot();

} // namespace app::automation
