#pragma once

#include "engine/core/Event.h"
#include "engine/math/Vector3.h"

#include <memory>

namespace hud
{
class GameUIHolder;
}

namespace simulation
{
class ActivityContoller;
class BallController;
class CBallFlightManager;
class CSimulationManager;
class ClubController;
class DelayedJobsController;
class FlightsModel;
class GameController;
class GameModel;
class GameTypeModel;
class PinView;
class TFlightData;
class TeeController;
class TracerManager;
class WatchController;
class WeatherManager;
struct ActivityModel;
struct BallModel;
struct TimerModel;
} // namespace simulation

namespace games
{

class GameImprovementModel;
class IGameImprovementMode;

/// The hub through which the range's game loop runs the improvement modes (Skills Assessment,
/// Bag Mapping, Wedge Matrix). It owns the steps the three share: shot locking, point and shot
/// counting, the delayed next-point popup, the activities and new / repeat / exit; every
/// mode-specific step goes to the one mode object given to `Init`. Main thread only.
class GameImprovementController
{
  public:
    /// The range objects the hub and its mode work with. None is owned; `pinView`, `gameUiHolder`
    /// and `tracerManager` may be null.
    struct References
    {
        simulation::BallModel* ballModel = nullptr;
        simulation::BallController* ballController = nullptr;
        simulation::GameController* gameController = nullptr;
        simulation::ActivityModel* activityModel = nullptr;
        simulation::ActivityContoller* activityController = nullptr;
        simulation::CBallFlightManager* ballFlightManager = nullptr;
        simulation::WeatherManager* weatherManager = nullptr;
        simulation::TimerModel* timerModel = nullptr;
        simulation::WatchController* watchController = nullptr;
        simulation::DelayedJobsController* delayedJobsController = nullptr;
        simulation::GameModel* gameModel = nullptr;
        GameImprovementModel* gameImprovementModel = nullptr;
        simulation::CSimulationManager* simulationManager = nullptr;
        simulation::FlightsModel* flightsModel = nullptr;
        simulation::TracerManager* tracerManager = nullptr;
        simulation::TeeController* teeController = nullptr;
        hud::GameUIHolder* gameUiHolder = nullptr;
        simulation::PinView* pinView = nullptr;
        simulation::GameTypeModel* gameTypeModel = nullptr;
        simulation::ClubController* clubController = nullptr;
    };

    static constexpr float kWatchBallSeconds = 3.0f;

    /// Installs the hub's watch step, hides the wind display, registers with the game and tee
    /// controllers, sets the watch-ball time and prepares the HUD for the modes.
    GameImprovementController(const References& references, float timeWatchBall);
    ~GameImprovementController();
    GameImprovementController(const GameImprovementController&) = delete;
    GameImprovementController& operator=(const GameImprovementController&) = delete;

    /// Hands over the mode of the current game type (not owned; null for none).
    void Init(IGameImprovementMode* mode);
    [[nodiscard]] IGameImprovementMode* Mode() const { return _mode; }
    [[nodiscard]] const References& Refs() const { return _r; }

    /// Raised after the user deleted the most recent shot from the point panel.
    engine::Event<> OnDeleteShot;

    // ---- Calls from the game loop ----
    /// Ends a replay, puts a new ball on the tee and fades the data panels in; always true.
    [[nodiscard]] bool PrepareTee();
    /// True once the ball is launched; tells the mode that the shot started.
    [[nodiscard]] bool TakeShot();
    /// One frame of watching: the mode scores the shot at simulation completion and adds it when
    /// the flight has been watched. True when watching has ended.
    [[nodiscard]] bool WatchShot();
    /// The pause menu's exit: opens the exit popup.
    void RequestExitGame();

    // ---- Calls from the modes and their screens ----
    /// Starts a game: flights cleared, main activity opened (signed-in users), point -1, shot 1,
    /// then the mode's start and the first point.
    void StartGameplay();
    /// Counts the shot just scored; after a point's last shot locks shots and either completes the
    /// game or queues the next-point popup. Nothing during a replay.
    void ShowBallHitResult();
    /// Keeps the best shots of the point just played, closes its sub-activity and opens the next.
    void NextPoint();
    /// After the mode emptied the current point: its flights go and the point starts again.
    void RedoPoint();
    /// Takes back the most recent shot so it can be hit again.
    void RedoShot();
    void OnReplayShotButtonClick();
    void OnDeleteShotButtonClick();
    /// Fills and shows the exit panel: new game, repeat, exit.
    void ShowExitPopup();
    /// The queued next-point job's callback.
    void ShowNextTargetPopup();
    void OnFlightWasDeleted(simulation::TFlightData& flight);

    void ExitGame();
    void NewGame();
    void RepeatGame();

    /// Closes the game: a completed one keeps its activities, an abandoned one has its shots saved
    /// and its activities marked deleted. A next-point popup still queued is cancelled.
    void FinishGame();

    /// Whether a next-point popup job is queued and not yet run or cancelled.
    [[nodiscard]] bool IsNextPointPopupPending() const;

  private:
    [[nodiscard]] bool IsModeActive() const;
    [[nodiscard]] engine::Vector3 CurrentBallPosition() const;
    void NavigateBack();
    void Unsubscribe();

    References _r;
    IGameImprovementMode* _mode = nullptr;
    engine::SubscriptionId _flightDeletedHandle = 0;
    /// Bumped by `FinishGame`: a queued popup job of an earlier game sees a different value and
    /// does nothing.
    std::shared_ptr<int> _popupGeneration = std::make_shared<int>(0);
    bool _popupPending = false;
};

} // namespace games
