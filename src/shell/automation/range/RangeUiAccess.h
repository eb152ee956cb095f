#pragma once

#include <memory>
#include <string_view>

namespace hud
{
class GameUIHolder;
class PauseMenu;
}

namespace simulation
{
class TFlightData;
}

namespace app
{
class AppHost;
}

namespace engine
{
class SceneObject;
}

namespace app::automation
{

/// The running range's interface holder; a ScriptError when no range is running.
[[nodiscard]] hud::GameUIHolder& RunningRangeUi();

/// The running range's newest shot record; a ScriptError when no shot was played.
[[nodiscard]] std::shared_ptr<simulation::TFlightData> RunningRangeNewestShot();

/// The running range's pause menu, brought up as a person does (the HUD's pause button) unless it
/// is shown, and come to rest. Refused where a press would not reach.
hud::PauseMenu& OpenPauseMenuByPresses(AppHost& host);

/// Opens the running range's exit panel as a person does: the HUD's pause button, then the pause
/// menu's exit button; runs frames until the panel is shown. Refused where a press would not reach.
void OpenExitPanelByPresses(AppHost& host);

/// Presses `control` (named `what`), which asks for the exit panel, and runs frames until it shows.
void PressForExitPanel(AppHost& host, engine::SceneObject& control, std::string_view what);

/// Presses the exit panel's `action` button ("new", "repeat" or "exit"), waiting a moment for the
/// panel to come in; refused when it is not shown or the button cannot be pressed.
void PressExitPanelButton(AppHost& host, std::string_view action);

} // namespace app::automation
