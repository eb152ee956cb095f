#pragma once

namespace app
{

/// How `ScreenController::ShowScreen` treats the current screen and the history.
enum class ShowScreenMode
{
    Push = 0,         ///< the current screen goes on the history
    HUD = 1,          ///< the screen is only looked up: not shown, never current
    ClearHistory = 2, ///< the history is emptied first
};

} // namespace app
