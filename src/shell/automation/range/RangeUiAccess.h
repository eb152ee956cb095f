#pragma once

namespace hud
{
class GameUIHolder;
}

namespace app::automation
{

/// The running range's interface holder; a ScriptError when no range is running.
[[nodiscard]] hud::GameUIHolder& RunningRangeUi();

} // namespace app::automation
