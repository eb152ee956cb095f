#pragma once

#include "engine/math/Vector3.h"

namespace simulation
{
class TFlightData;
}

namespace games
{

/// What the improvement hub asks of the one mode object of the running game (Skills Assessment,
/// Bag Mapping or Wedge Matrix). The hub owns the steps the three share; every mode-specific step
/// comes here. Ball positions are scene coordinates in metres.
class IGameImprovementMode
{
  public:
    virtual ~IGameImprovementMode() = default;

    /// A new game starts: prepare the panels and store the main activity's data.
    virtual void StartGameplay() = 0;
    /// The ball was launched: lock the point in the setup screen, hide replay and delete.
    virtual void ShotStarted() = 0;
    /// Once per flight at simulation completion: build the shot's result, then call the hub's
    /// `ShowBallHitResult` (also during a replay, where that call changes nothing).
    virtual void ShotDone(const engine::Vector3& ballPosition) = 0;
    /// The flight has been watched: add it to the current point (not for a replay), update the
    /// stored shot row and panels, open the results once the game is completed.
    virtual void AddShotToCurrentTarget(const engine::Vector3& ballPosition) = 0;
    /// Delete the current point's worst flights until the kept number remains.
    virtual void CleanupPrevPoint() = 0;
    /// Close / open the point's stored sub-activity (signed-in users only).
    virtual void FinishSubActivity() = 0;
    virtual void StartSubActivity() = 0;
    /// Show point number and count, shot number and count.
    virtual void UpdateTargetInfoPanel() = 0;
    /// Place the new point's target (Skills Assessment); nothing by default.
    virtual void SetupNextPoint() {}
    /// Refresh the HUD summary (Skills Assessment, Wedge Matrix); nothing by default.
    virtual void UpdateHUDPanel() {}
    /// Open the setup screen for a new game.
    virtual void ShowSettings() = 0;
    /// Show the next-point popup: proceed, redo point, return to the previous shot.
    virtual void ShowNextTargetPopup() = 0;
    /// A flight was deleted: remove its shot from the current point and set `CurrentShot` to the
    /// remaining count + 1.
    virtual void OnFlightWasDeleted(simulation::TFlightData& flight) = 0;
    /// Close or reset the mode's screens; `RepeatGame` prepares the setup screen with the current
    /// setup.
    virtual void ExitGame() = 0;
    /// The range blocks its in-game buttons while a ball flies; the mode's HUD settings button too.
    virtual void BlockSettingsButton(bool /*block*/) {}
    virtual void NewGame() = 0;
    virtual void RepeatGame() = 0;
};

} // namespace games
