#pragma once

#include "data/DatabaseManager.h"
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "simulation/game/models/GameTypeModel.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace device
{
class IMorvaneSW;
}

namespace games
{
class GameImprovementController;
class GameImprovementModel;
class IGameImprovementMode;
class PracticeGameType;
} // namespace games

namespace hud
{
class GameUIHolder;
}

namespace games::challenges
{
class ChallengesGameController;
}

namespace simulation
{

class ActivityContoller;
class BallController;
class BallService;
class CBallFlightManager;
class CSimulationManager;
class ClubController;
class ClubService;
class DelayedJobsController;
class FlightsModel;
class GameController;
class GameModel;
class GameTypeModel;
class GolfFieldService;
class GrassModel;
class IClubModel;
class PinView;
class SetupController;
class ShotController;
class TeeController;
class TracerManager;
class TurnController;
class WatchController;
class WeatherManager;
struct ActivityModel;
struct BallModel;
struct ChallengeGameModel;
struct PracticeGameModel;
struct TeeModel;
struct TimerModel;

/// The range's game loop, one step per fixed step of the engine: it builds the chosen mode,
/// arms or disarms the launch monitor, waits for the mode's options, runs the setup and then
/// cycles through the per-shot sub-states, calling the per-shot controllers in each. It raises
/// the game events the displays listen to and shuts the range down back to the main menu.
class CGameManager : public engine::Cloneable<CGameManager>
{
  public:
    enum class GAMESTATE : std::int32_t
    {
        INITIALIZE = 0,
        OPTIONS = 1,
        SETUP = 2,
        RUNNING = 3,
        SHUTDOWN = 4,
    };

    enum class GAME_SUBSTATE : std::int32_t
    {
        PREP_TEE = 0,
        MOVE_TEE = 1,
        TAKE_SHOT = 2,
        WATCH_SHOT = 3,
        POST_SHOT = 4,
        SET_NEXT_TURN = 5,
        GAME_OVER = 6,
    };

    static constexpr const char* kMainMenuScene = "MainNew";
    static constexpr const char* kGameScene = "RidadazAzedeZeravi";
    static constexpr float kMainMenuLoadingSeconds = 3.0f;
    static constexpr float kPracticeWatchBallSeconds = 4.0f;

    /// The range objects the loop works with, in the order the composition root hands them over.
    /// None is owned.
    struct Collaborators
    {
        FlightsModel* flightDataStorage = nullptr;
        IClubModel* clubModel = nullptr;
        CSimulationManager* simulationManager = nullptr;
        GameTypeModel* gameTypeModel = nullptr;
        games::GameImprovementModel* gameImprovementModel = nullptr;
        ClubService* clubService = nullptr;
        BallService* ballService = nullptr;
        GameModel* gameModel = nullptr;
        BallModel* ballModel = nullptr;
        BallController* ballController = nullptr;
        GameController* gameController = nullptr;
        ActivityContoller* activityController = nullptr;
        ActivityModel* activityModel = nullptr;
        CBallFlightManager* flightManager = nullptr;
        GrassModel* grassModel = nullptr;
        WeatherManager* weatherManager = nullptr;
        TimerModel* timerModel = nullptr;
        WatchController* watchController = nullptr;
        TeeModel* teeModel = nullptr;
        ChallengeGameModel* challengeGameModel = nullptr;
        GolfFieldService* golfFieldService = nullptr;
        DelayedJobsController* delayedJobsController = nullptr;
        TurnController* turnController = nullptr;
        PracticeGameModel* practiceGameModel = nullptr;
        ShotController* shotController = nullptr;
        TracerManager* tracerManager = nullptr;
        TeeController* teeController = nullptr;
        SetupController* setupController = nullptr;
        hud::GameUIHolder* gameUiHolder = nullptr;
        PinView* pinView = nullptr;
        ClubController* clubController = nullptr;
    };

    CGameManager();
    CGameManager(const CGameManager& other);
    ~CGameManager() override;

    /// Keeps the collaborators and starts at INITIALIZE / PREP_TEE.
    void Init(const Collaborators& collaborators);

    [[nodiscard]] GAMESTATE gameState() const { return _gameState; }
    [[nodiscard]] GAME_SUBSTATE gameSubState() const { return _gameSubState; }
    [[nodiscard]] bool shutdownComplete() const { return _shutdownComplete; }
    [[nodiscard]] bool replayShotRequested() const { return _replayShotRequested; }

    engine::Event<> OnShotStarted;
    engine::Event<> OnShotEnded;
    engine::Event<> OnNewSession;

    /// Resets the game and raises `OnNewSession`.
    void NewSession();
    /// The game controller's reset; then the next step runs the post-shot step.
    void ResetGame();
    /// The next take-shot step replays the numeric displays' selected shot.
    void RequestShotReplay() { _replayShotRequested = true; }
    /// The zero-based index of the player on turn.
    [[nodiscard]] int GetCurrentPlayer() const;
    /// Sets the sub-state without the log line.
    void ChangeGameSubState(GAME_SUBSTATE state) { _gameSubState = state; }
    void ReloadGameScene();
    void BlockUIDuringShot(bool block);
    /// The aggregate of a challenge's top-score queries: long drive MAX, closest to pin MIN,
    /// target practice SUM. Throws `std::invalid_argument` for any other type.
    [[nodiscard]] static data::DatabaseManager::QueryAggregateFunc
    ConvertGameTypeToQueryAggregateFunc(GAME_RULES_TYPE type);

    /// One step of the loop (what every fixed step runs).
    void Step();

    /// Back to waiting for the mode's options (a new challenge's setup screen), with the
    /// launch monitor disarmed.
    void ReturnToOptions();
    /// The challenge's session controller, once built.
    [[nodiscard]] games::challenges::ChallengesGameController* Challenge() const { return _challenge.get(); }
    /// The mode object of free practice, once built.
    [[nodiscard]] games::PracticeGameType* PracticeGame() const { return _practiceGameType.get(); }
    /// The improvement hub and its mode, once built (Skills Assessment, Bag Mapping, Wedge Matrix).
    [[nodiscard]] games::GameImprovementController* GameImprovement() const { return _gameImprovementController.get(); }
    [[nodiscard]] games::IGameImprovementMode* ImprovementMode() const { return _improvementMode.get(); }
    /// Drops the mode objects (before the range's models go).
    void ReleaseGameModes();
    /// How often the loop armed the launch monitor in this range.
    [[nodiscard]] int ArmCount() const { return _armCount; }

    [[nodiscard]] static std::string_view ToString(GAMESTATE state);
    [[nodiscard]] static std::string_view ToString(GAME_SUBSTATE state);

  protected:
    void FixedUpdate() override { Step(); }
    void OnDestroy() override;

  private:
    void SetGameState(GAMESTATE state);
    void SetGameSubState(GAME_SUBSTATE state);
    void ProcessInitializeState();
    void InitializeGameMode();
    void ProcessOptionsState();
    void ProcessSetupState();
    void ProcessRunningState();
    void ProcessShutdownState();
    void ArmBox();
    void OnDeviceConnected();
    engine::Routine ApplyHandednessAfterConnection();
    void UnsubscribeConnected();

    Collaborators _c;
    GAMESTATE _gameState = GAMESTATE::INITIALIZE;
    GAME_SUBSTATE _gameSubState = GAME_SUBSTATE::PREP_TEE;
    bool _replayShotRequested = false;
    bool _shutdownComplete = false;
    bool _initializeDone = false;
    int _armCount = 0;
    std::unique_ptr<games::PracticeGameType> _practiceGameType;
    std::unique_ptr<games::challenges::ChallengesGameController> _challenge;
    void BuildImprovementMode(GAME_RULES_TYPE type);
    std::unique_ptr<games::GameImprovementController> _gameImprovementController;
    /// Destroyed before the hub it talks to.
    std::unique_ptr<games::IGameImprovementMode> _improvementMode;
    device::IMorvaneSW* _connectedService = nullptr;
    engine::SubscriptionId _connectedHandle = 0;
};

} // namespace simulation
