/*
 * Runs a range game as a two-level state machine. Each Step call handles one main state:
 * initialization builds the selected mode, options waits for the start, setup prepares the game,
 * running plays it and shutdown loads the main menu. While running, a substate leads each turn
 * from the tee through the shot to the next turn, moving on when a controller reports that its
 * part is done. The shared game model carries the requests to start, end, replay or quit the game.
 * Init must supply the collaborators before the first Step.
 */
#include "simulation/game/CGameManager.h"

#include "app/log/AppLog.h"
#include "app/log/CrashReportWrapper.h"
#include "app/overlays/AsyncSceneLoadingView.h"
#include "device/devtools/ShotsRecorderService.h"
#include "device/service/IMorvaneSW.h"
#include "engine/core/Engine.h"
#include "engine/format/Format.h"
#include "engine/routine/Waits.h"
#include "engine/scene/SceneManager.h"
#include "games/challenges/range/ChallengeGameTypes.h"
#include "games/challenges/range/ChallengesGameController.h"
#include "games/improvement/hub/GameImprovementController.h"
#include "games/improvement/hub/GameImprovementModes.h"
#include "games/improvement/hub/IGameImprovementMode.h"
#include "games/practice/free/CGameSelectManager.h"
#include "games/practice/free/PracticeGameType.h"
#include "hud/GameSettings.h"
#include "hud/GameUIHolder.h"
#include "hud/NumericDisplays.h"
#include "hud/PauseMenu.h"
#include "simulation/game/CSimulationManager.h"
#include "simulation/game/RangeDevice.h"
#include "simulation/game/controllers/GameController.h"
#include "simulation/game/controllers/SetupController.h"
#include "simulation/game/controllers/ShotController.h"
#include "simulation/game/controllers/TeeController.h"
#include "simulation/game/controllers/TurnController.h"
#include "simulation/game/controllers/WatchController.h"
#include "simulation/game/models/FlightsModel.h"
#include "simulation/game/models/GameModel.h"
#include "simulation/game/models/GameTypeModel.h"

#include <array>
#include <stdexcept>
#include <string>

namespace simulation
{

namespace
{

// Both tables are indexed by the numeric value of the state, so their order must follow the enums.
constexpr std::array<std::string_view, 5> kStateNames = {"INITIALIZE", "OPTIONS", "SETUP", "RUNNING", "SHUTDOWN"};
constexpr std::array<std::string_view, 7> kSubStateNames = {"PREP_TEE",  "MOVE_TEE",      "TAKE_SHOT", "WATCH_SHOT",
                                                            "POST_SHOT", "SET_NEXT_TURN", "GAME_OVER"};

} // namespace

CGameManager::CGameManager() = default;

// Only the base is copied. The clone gets no collaborators, modes or device subscription from the
// source and needs its own Init.
CGameManager::CGameManager(const CGameManager& other) : Cloneable(other) {}

CGameManager::~CGameManager() = default;

// A value beyond the table gives "Unknown" rather than a read outside it; a negative one becomes a
// huge index and ends up there too.
std::string_view CGameManager::ToString(GAMESTATE state)
{
    const auto index = static_cast<std::size_t>(state);
    return index < kStateNames.size() ? kStateNames[index] : "Unknown";
}

std::string_view CGameManager::ToString(GAME_SUBSTATE state)
{
    const auto index = static_cast<std::size_t>(state);
    return index < kSubStateNames.size() ? kSubStateNames[index] : "Unknown";
}

void CGameManager::SetGameState(GAMESTATE state)
{
    _gameState = state;
    app::AppLog::Log(std::string("GameState ").append(ToString(state)));
}

void CGameManager::SetGameSubState(GAME_SUBSTATE state)
{
    _gameSubState = state;
    app::AppLog::Log(std::string("GameSubState ").append(ToString(state)));
}

void CGameManager::Init(const Collaborators& collaborators)
{
    _c = collaborators;
    _shutdownComplete = false;
    SetGameState(GAMESTATE::INITIALIZE);
    SetGameSubState(GAME_SUBSTATE::PREP_TEE);
}

// The subscription goes first, because its callback captures this object.
void CGameManager::OnDestroy()
{
    UnsubscribeConnected();
    ReleaseGameModes();
}

void CGameManager::ReleaseGameModes()
{
    _practiceGameType.reset();
    _challenge.reset();
    // Released before the controller below, which the mode was built on.
    _improvementMode.reset();
    _gameImprovementController.reset();
}

// Takes a game back to its options without rebuilding the mode. The next Step then waits until the
// model reports a start or a shutdown.
void CGameManager::ReturnToOptions()
{
    if (device::IMorvaneSW* service = RangeDevice::Service())
        service->DisarmBox();
    // A game left at its end never passed the next turn's scene reset: its last ball would still
    // count as launched and the new game's first swing be taken for it.
    if (_c.simulationManager != nullptr)
        _c.simulationManager->ResetScene();
    SetGameState(GAMESTATE::OPTIONS);
    SetGameSubState(GAME_SUBSTATE::PREP_TEE);
}

void CGameManager::UnsubscribeConnected()
{
    // The handle belongs to the service that issued it, so the remembered service is used instead
    // of asking for the current one. Clearing both afterwards makes a second call harmless, as
    // when shutdown is followed by destruction.
    if (_connectedService != nullptr && _connectedHandle != 0)
        _connectedService->RemoveOnConnected(_connectedHandle);
    _connectedService = nullptr;
    _connectedHandle = 0;
}

// One main state is handled per call, so a change made by a handler takes effect at the next Step.
void CGameManager::Step()
{
    switch (_gameState)
    {
    case GAMESTATE::INITIALIZE:
        ProcessInitializeState();
        break;
    case GAMESTATE::OPTIONS:
        ProcessOptionsState();
        break;
    case GAMESTATE::SETUP:
        ProcessSetupState();
        break;
    case GAMESTATE::RUNNING:
        ProcessRunningState();
        break;
    case GAMESTATE::SHUTDOWN:
        ProcessShutdownState();
        break;
    }
}

void CGameManager::ProcessInitializeState()
{
    if (_initializeDone)
        return;
    // Set before the work, so initialization is tried once even if it fails. A range that stays in
    // this state returns above on later steps.
    _initializeDone = true;
    bool modeFailed = false;
    try
    {
        InitializeGameMode();
    }
    catch (const std::exception& exception)
    {
        // A mode that cannot be built ends the range instead of leaving the player on an empty one.
        app::AppLog::LogException(exception);
        modeFailed = true;
        // The options and setup states look at this flag and move on to shutdown.
        if (_c.gameModel != nullptr)
            _c.gameModel->IsShutDown = true;
    }
    // With neither a settings view nor a device service, the range is told to shut down.
    if (hud::GameSettings* settings = _c.gameUiHolder != nullptr ? _c.gameUiHolder->GameSettingsView() : nullptr)
        settings->Initialize();
    else if (_c.gameModel != nullptr && RangeDevice::Service() == nullptr)
        _c.gameModel->IsShutDown = true;

    const GAME_RULES_TYPE type =
        _c.gameTypeModel != nullptr ? _c.gameTypeModel->CurrentGameType() : GAME_RULES_TYPE::None;
    const auto value = static_cast<int>(type);
    // Types numbered 2 to 7 wait in the options state with the box disarmed, while practice goes
    // straight to setup.
    if (value >= 2 && value <= 7)
    {
        if (device::IMorvaneSW* service = RangeDevice::Service())
            service->DisarmBox();
        SetGameState(GAMESTATE::OPTIONS);
    }
    else if (type == GAME_RULES_TYPE::Practice)
    {
        SetGameState(GAMESTATE::SETUP);
    }
    else if (modeFailed)
    {
        // A type outside the known ones has no options or setup step that would see the shutdown.
        SetGameState(GAMESTATE::SHUTDOWN);
    }
    // Without a mode the range has nothing to play: it stays here.
    if (device::IMorvaneSW* service = RangeDevice::Service())
    {
        _connectedService = service;
        // The handle is kept because the callback must be removed before this object goes away.
        _connectedHandle = service->AddOnConnected([this] { OnDeviceConnected(); });
    }
}

void CGameManager::InitializeGameMode()
{
    if (_c.gameTypeModel == nullptr)
        return;
    // A selection made beforehand replaces the type held by the model, and only then are the
    // breadcrumb and the recording session started. None keeps the model's type.
    const GAME_RULES_TYPE selected = games::CGameSelectManager::GameSelected;
    if (selected != GAME_RULES_TYPE::None)
    {
        _c.gameTypeModel->SetCurrentGameType(selected);
        app::CrashReportWrapper::AddBreadcrumb(
            engine::Format("User start {0} session", std::string(simulation::ToString(selected))));
        device::ShotsRecorderService::StartSession(selected);
    }
    const GAME_RULES_TYPE type = _c.gameTypeModel->CurrentGameType();
    switch (type)
    {
    case GAME_RULES_TYPE::None:
        return;
    case GAME_RULES_TYPE::Practice:
        // The collaborators dereferenced here must all be set for practice; the UI holder and the
        // pin view are passed on as pointers.
        _practiceGameType = std::make_unique<games::PracticeGameType>(
            this, *_c.ballModel, *_c.ballController, *_c.gameController, *_c.grassModel, *_c.timerModel,
            *_c.watchController, kPracticeWatchBallSeconds, *_c.golfFieldService, *_c.gameModel, *_c.practiceGameModel,
            *_c.clubService, *_c.gameTypeModel, *_c.clubModel, *_c.simulationManager, *_c.flightDataStorage,
            *_c.teeController, *_c.setupController, _c.gameUiHolder, _c.pinView);
        // The numeric panel sets its tiles (and the newer edition's bottom view) for practice.
        if (hud::NumericDisplays* displays =
                _c.gameUiHolder != nullptr ? _c.gameUiHolder->NumericDisplaysView() : nullptr)
            displays->SetPanels();
        return;
    case GAME_RULES_TYPE::LongDrive:
    case GAME_RULES_TYPE::ClosestToPin:
    case GAME_RULES_TYPE::Bullseye:
    {
        // Built before the rules, which take a reference to it; Init then hands it ownership of
        // the rules.
        _challenge = std::make_unique<games::challenges::ChallengesGameController>(*this, _c);
        std::unique_ptr<games::challenges::ChallengeGameType> rules;
        if (type == GAME_RULES_TYPE::LongDrive)
            rules = std::make_unique<games::challenges::LongDriveGameType>(*_challenge);
        else if (type == GAME_RULES_TYPE::ClosestToPin)
            rules = std::make_unique<games::challenges::ClosestToPinGameType>(*_challenge);
        else
            rules = std::make_unique<games::challenges::TargetPracticeGameType>(*_challenge);
        _challenge->Init(std::move(rules));
        return;
    }
    case GAME_RULES_TYPE::SkillsAssessment:
    case GAME_RULES_TYPE::BagMapping:
    case GAME_RULES_TYPE::WedgeMatrix:
        BuildImprovementMode(type);
        return;
    }
    // Every case above returns, so only a value without a case gets here. ProcessInitializeState
    // catches the exception and requests the shutdown.
    throw std::runtime_error("No handler to initialize current game type");
}

// Builds the controller first, since the mode is created on top of it, and then introduces the
// mode to the controller. Both stay owned here; the controller only receives a raw pointer to the
// mode.
void CGameManager::BuildImprovementMode(GAME_RULES_TYPE type)
{
    games::GameImprovementController::References references;
    references.ballModel = _c.ballModel;
    references.ballController = _c.ballController;
    references.gameController = _c.gameController;
    references.activityModel = _c.activityModel;
    references.activityController = _c.activityController;
    references.ballFlightManager = _c.flightManager;
    references.weatherManager = _c.weatherManager;
    references.timerModel = _c.timerModel;
    references.watchController = _c.watchController;
    references.delayedJobsController = _c.delayedJobsController;
    references.gameModel = _c.gameModel;
    references.gameImprovementModel = _c.gameImprovementModel;
    references.simulationManager = _c.simulationManager;
    references.flightsModel = _c.flightDataStorage;
    references.tracerManager = _c.tracerManager;
    references.teeController = _c.teeController;
    references.gameUiHolder = _c.gameUiHolder;
    references.pinView = _c.pinView;
    references.gameTypeModel = _c.gameTypeModel;
    references.clubController = _c.clubController;
    _gameImprovementController = std::make_unique<games::GameImprovementController>(
        references, games::GameImprovementController::kWatchBallSeconds);
    _improvementMode = games::GameImprovementModes::Create(type, *_gameImprovementController);
    // The exception leaves the controller in place without a mode; ReleaseGameModes frees it
    // later.
    if (!_improvementMode)
        throw std::runtime_error("No handler to initialize current game type " +
                                 std::string(simulation::ToString(type)));
    _gameImprovementController->Init(_improvementMode.get());
}

// Tells how a challenge's stored results are combined: the largest for long drive, the smallest
// for closest to pin, the sum for bullseye. Other types throw, so callers must pass one of these
// three.
data::DatabaseManager::QueryAggregateFunc CGameManager::ConvertGameTypeToQueryAggregateFunc(GAME_RULES_TYPE type)
{
    switch (type)
    {
    case GAME_RULES_TYPE::LongDrive:
        return data::DatabaseManager::QueryAggregateFunc::MAX;
    case GAME_RULES_TYPE::ClosestToPin:
        return data::DatabaseManager::QueryAggregateFunc::MIN;
    case GAME_RULES_TYPE::Bullseye:
        return data::DatabaseManager::QueryAggregateFunc::SUM;
    default:
        throw std::invalid_argument("Unknown challenge type in ConvertGameTypeToQueryAggregateFunc");
    }
}

void CGameManager::ProcessOptionsState()
{
    if (_c.gameModel == nullptr)
        return;
    // Shutdown is tested first and wins when both flags are set.
    if (_c.gameModel->IsShutDown)
        SetGameState(GAMESTATE::SHUTDOWN);
    else if (_c.gameModel->IsReadyForGameStart)
        SetGameState(GAMESTATE::SETUP);
}

void CGameManager::ProcessSetupState()
{
    // Tested before the setup work, so a game that is being left is not set up first.
    if (_c.gameModel != nullptr && _c.gameModel->IsShutDown)
    {
        SetGameState(GAMESTATE::SHUTDOWN);
        return;
    }
    if (_c.setupController != nullptr)
        _c.setupController->SetUp();
    SetGameState(GAMESTATE::RUNNING);
    // A substate left over from an earlier game is replaced, so play starts at the tee.
    SetGameSubState(GAME_SUBSTATE::PREP_TEE);
}

void CGameManager::ArmBox()
{
    // Counts the requests, including those made while no device service exists.
    ++_armCount;
    if (device::IMorvaneSW* service = RangeDevice::Service())
        service->ArmBox();
}

// Plays one substate per call. The game model and the controllers are used without null checks, so
// they must be set before this state is reached.
void CGameManager::ProcessRunningState()
{
    GameModel& model = *_c.gameModel;
    if (model.IsShutDown)
    {
        SetGameState(GAMESTATE::SHUTDOWN);
        return;
    }
    // A new game or a replayed one interrupts whichever substate is active, and the game-over
    // branch below runs in this same step.
    if (model.IsNewGame() || model.IsPlayAgain())
        SetGameSubState(GAME_SUBSTATE::GAME_OVER);

    switch (_gameSubState)
    {
    case GAME_SUBSTATE::PREP_TEE:
        if (_c.teeController->PrepareTee())
            SetGameSubState(GAME_SUBSTATE::MOVE_TEE);
        // Comes second so that a finished game overrides the move to MOVE_TEE just made.
        if (model.IsGameOver)
            SetGameSubState(GAME_SUBSTATE::GAME_OVER);
        break;
    case GAME_SUBSTATE::MOVE_TEE:
        if (_c.teeController->MoveTee())
        {
            SetGameSubState(GAME_SUBSTATE::TAKE_SHOT);
            BlockUIDuringShot(false);
            // The box is armed only once the tee is in place and the buttons are released.
            ArmBox();
        }
        break;
    case GAME_SUBSTATE::TAKE_SHOT:
        // A request made in another substate waits until this one is reached.
        if (_replayShotRequested)
        {
            const hud::NumericDisplays* displays =
                _c.gameUiHolder != nullptr ? _c.gameUiHolder->NumericDisplaysView() : nullptr;
            const int selected = displays != nullptr ? displays->selectedShot : 0;
            // The selected shot counts from 1 and the storage from 0: shot 3 reads index 2.
            // Without displays the index is -1. Nothing is replayed when no record comes back.
            if (const auto record = _c.flightDataStorage->GetFlightData(selected - 1))
                _c.gameController->DoReplay(record);
            // Cleared whether or not a record was found, so a request is tried once.
            _replayShotRequested = false;
        }
        if (_c.gameController->TakeShot())
        {
            SetGameSubState(GAME_SUBSTATE::WATCH_SHOT);
            // The buttons stay blocked until MOVE_TEE finishes on the next turn.
            BlockUIDuringShot(true);
            if (!OnShotStarted.Empty())
                OnShotStarted.Invoke();
        }
        break;
    case GAME_SUBSTATE::WATCH_SHOT:
        // Without a delegate the game remains in this substate.
        if (_c.watchController->WatchShotDelegate && _c.watchController->WatchShotDelegate())
            SetGameSubState(GAME_SUBSTATE::POST_SHOT);
        break;
    case GAME_SUBSTATE::POST_SHOT:
        if (_c.shotController->PostShot())
        {
            if (model.IsGameOver)
            {
                SetGameSubState(GAME_SUBSTATE::GAME_OVER);
                // Leaves before the event below, so OnShotEnded is not raised for the shot that
                // ends the game.
                break;
            }
            SetGameSubState(GAME_SUBSTATE::SET_NEXT_TURN);
            if (!OnShotEnded.Empty())
                OnShotEnded.Invoke();
        }
        break;
    case GAME_SUBSTATE::SET_NEXT_TURN:
        if (_c.turnController->SetNextTurn())
        {
            // The box is armed here and again when MOVE_TEE finishes.
            ArmBox();
            SetGameSubState(GAME_SUBSTATE::PREP_TEE);
        }
        break;
    case GAME_SUBSTATE::GAME_OVER:
        // While a new-game or play-again request stays set, each further step comes back to this
        // branch.
        if (_c.gameController->GameOver())
        {
            SetGameSubState(GAME_SUBSTATE::SET_NEXT_TURN);
            if (model.IsPlayAgain())
            {
                // Only playing again resets the game here.
                _c.gameController->ResetGame();
                SetGameSubState(GAME_SUBSTATE::SET_NEXT_TURN);
            }
        }
        break;
    }
}

void CGameManager::ProcessShutdownState()
{
    if (_shutdownComplete)
        return;
    // Unsubscribing first keeps a late connection from starting the handedness routine during the
    // clean-up.
    UnsubscribeConnected();
    if (_c.gameController != nullptr)
        _c.gameController->ShutDownCleanUp();
    // Later steps return at the top, so the main menu is loaded once.
    _shutdownComplete = true;
    if (_c.gameUiHolder != nullptr)
        _c.gameUiHolder->CleanAll();
    app::AsyncSceneLoadingView::LoadScene(kMainMenuScene, kMainMenuLoadingSeconds);
}

void CGameManager::NewSession()
{
    ResetGame();
    // Raised after the reset, so listeners find the game already reset.
    if (!OnNewSession.Empty())
        OnNewSession.Invoke();
}

void CGameManager::ResetGame()
{
    if (_c.gameController != nullptr)
        _c.gameController->ResetGame();
    // The next running step goes through PostShot and on towards the next turn. The main state is
    // left alone, so outside RUNNING this has no effect yet.
    SetGameSubState(GAME_SUBSTATE::POST_SHOT);
}

int CGameManager::GetCurrentPlayer() const
{
    // Only the challenges take turns; every other mode has one player at most.
    if (_c.gameTypeModel == nullptr || !IsChallengeMode(_c.gameTypeModel->CurrentGameType()) || !_challenge)
        return 0;
    // The turn data counts players from 1 and callers from 0: player 1 gives 0.
    return _challenge->Session().Turns().CurrentPlayer - 1;
}

void CGameManager::ReloadGameScene()
{
    if (_c.gameUiHolder != nullptr)
        _c.gameUiHolder->CleanAll();
    engine::Engine::Instance().Scenes().LoadScene(kGameScene);
}

// Each part is optional and handled on its own, so a missing panel or menu does not keep the
// others from being blocked.
void CGameManager::BlockUIDuringShot(bool block)
{
    if (_c.gameUiHolder == nullptr)
        return;
    if (hud::NumericDisplays* displays = _c.gameUiHolder->NumericDisplaysView())
        displays->BlockButtonsDuringShot(block);
    if (hud::PauseMenu* pauseMenu = _c.gameUiHolder->PauseMenu_.Get())
        pauseMenu->BlockButtonsDuringShot(block);
    if (_improvementMode)
        _improvementMode->BlockSettingsButton(block);
}

void CGameManager::OnDeviceConnected() { StartRoutine(ApplyHandednessAfterConnection()); }

engine::Routine CGameManager::ApplyHandednessAfterConnection()
{
    co_await engine::WaitForSeconds(1.0f);
    // Looked up after the wait, because the device or the settings view may have gone during that
    // second.
    device::IMorvaneSW* service = RangeDevice::Service();
    const hud::GameSettings* settings = _c.gameUiHolder != nullptr ? _c.gameUiHolder->GameSettingsView() : nullptr;
    if (service == nullptr || settings == nullptr)
        co_return;
    const auto text = [](bool value) { return std::string(value ? "True" : "False"); };
    app::AppLog::Log(engine::Format("Settings Hand: {0}, SW Hand: {1}", text(settings->IsHandnessLefty()),
                                    text(service->IsLefty())));
    // The player's setting wins over the device's own; both were logged before the device is told.
    service->SetHandedness(settings->IsHandnessLefty());
}

} // namespace simulation
