/*
 * Reaches the running range's pause menu, exit panel and newest shot for script commands, and
 * presses its controls through Pointer. The range is looked up anew on each call, so nothing is
 * held here between commands. The way to the exit panel runs from the HUD's pause button to the
 * pause menu and its exit button, with frames run in between so that each step can take effect.
 * Failures are raised as ScriptError.
 */
#include "shell/automation/range/RangeUiAccess.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "hud/GameUIHolder.h"
#include "hud/PauseMenu.h"
#include "hud/views/GameExitPanelView.h"
#include "shell/AppHost.h"
#include "shell/automation/driver/Pointer.h"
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
    // A missing scene root, a missing flights model and an empty history all come out as null and
    // give the same message.
    auto flight = root != nullptr && root->Flights() != nullptr ? root->Flights()->GetMostRecentFlight() : nullptr;
    if (flight == nullptr)
        throw ScriptError("no shot was played in this range");
    return flight;
}

namespace
{

/// How long the pause menu and the exit panel take at most to come in.
constexpr double kPanelSeconds = 3.0;

// Serves as a condition for RunFramesUntil. It reads the holder directly instead of through
// RunningRangeUi, so with no range running it answers false where that would throw.
bool ExitPanelShown()
{
    const hud::GameUIHolder* holder = simulation::Controllers::GameUIHolder();
    const hud::GameExitPanelView* panel = holder != nullptr ? holder->GameExitPanel.Get() : nullptr;
    return panel != nullptr && panel->IsActive() && !panel->IsHidden();
}

// Tests only that the button exists, not that it is visible.
engine::SceneObject& Shown(engine::Button* button, std::string_view what)
{
    if (button == nullptr)
        throw ScriptError("the range has no " + std::string(what));
    return button->Owner();
}

} // namespace

hud::PauseMenu& OpenPauseMenuByPresses(AppHost& host)
{
    hud::GameUIHolder& ui = RunningRangeUi();
    hud::HUDView* hudView = ui.HUDView_.Get();
    hud::PauseMenu* pauseMenu = ui.PauseMenu_.Get();
    if (hudView == nullptr || pauseMenu == nullptr)
        throw ScriptError("the range has no pause menu");
    if (!pauseMenu->Owner().ActiveInHierarchy() || pauseMenu->IsHidden())
    {
        Pointer::Press(Shown(hudView->_pauseButton.Get(), "pause button"), "the HUD's pause button");
        // A person's next press comes frames later, once the menu has started and slid in.
        host.RunFrames(1);
        // The exit button stands in for the whole menu: once it has stopped moving, the slide is
        // over. Without this button the wait is skipped.
        if (engine::Button* exit = pauseMenu->_exitButton.Get())
            (void)Pointer::WaitForRest(exit->Owner());
    }
    return *pauseMenu;
}

void OpenExitPanelByPresses(AppHost& host)
{
    if (ExitPanelShown())
        return;
    hud::PauseMenu& pauseMenu = OpenPauseMenuByPresses(host);
    PressForExitPanel(host, Shown(pauseMenu._exitButton.Get(), "pause menu exit button"),
                      "the pause menu's exit button");
}

void PressForExitPanel(AppHost& host, engine::SceneObject& control, std::string_view what)
{
    Pointer::Press(control, what);
    if (!host.RunFramesUntil(kPanelSeconds, ExitPanelShown))
        throw ScriptError(std::string(what) + " opened no exit panel");
}

void PressExitPanelButton(AppHost& host, std::string_view action)
{
    (void)host.RunFramesUntil(kPanelSeconds, ExitPanelShown);
    // Passing this check also proves that the holder and the panel exist, which the dereference
    // below relies on.
    if (!ExitPanelShown())
        throw ScriptError("the exit panel is not shown; open it first");
    hud::GameExitPanelView& panel = *RunningRangeUi().GameExitPanel.Get();
    // The last branch takes each word other than "new" and "repeat", so callers have to limit the
    // action themselves.
    const hud::ButtonWithLocalizedText& button = action == "new"      ? panel._newGameButton
                                                 : action == "repeat" ? panel._repeatGameButton
                                                                      : panel._exitButton;
    engine::Button* live = button.button.Get();
    if (live == nullptr || !live->Owner().ActiveInHierarchy())
        throw ScriptError("the exit panel shows no " + std::string(action) + " button");
    Pointer::Press(live->Owner(), "the exit panel's " + std::string(action) + " button");
}

} // namespace app::automation
