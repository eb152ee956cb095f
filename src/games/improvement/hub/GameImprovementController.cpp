/*
 * Runs an improvement game from its start to its close. A launched shot is watched, scored by the
 * mode and counted here; after a point's last shot the game is either marked completed or a
 * delayed next-point popup is queued. Progress sits in the shared `GameImprovementModel`, which
 * hub and mode both read and change, so the order of their calls matters. `Init` must supply a
 * mode before `StartGameplay`, which otherwise returns at once. Repeat, new game and exit all
 * close the running game through `FinishGame`.
 */
#include "games/improvement/hub/GameImprovementController.h"

#include "accounts/LoginManager.h"
#include "app/localization/LocalizationManager.h"
#include "app/log/AppLog.h"
#include "app/screens/ScreenController.h"
#include "data/SessionAndActivityManager.h"
#include "device/service/IMorvaneSW.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "games/improvement/GameImprovementModel.h"
#include "games/improvement/GameImprovementResults.h"
#include "games/improvement/hub/IGameImprovementMode.h"
#include "hud/GameSettings.h"
#include "hud/GameUIHolder.h"
#include "hud/NumericDisplays.h"
#include "hud/PanelFade.h"
#include "hud/ReplayDeleteView.h"
#include "hud/views/GameExitPanelView.h"
#include "simulation/flight/CBallFlightManager.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/flight/WeatherManager.h"
#include "simulation/game/CSimulationManager.h"
#include "simulation/game/DelayedJobsController.h"
#include "simulation/game/RangeDevice.h"
#include "simulation/game/controllers/ActivityContoller.h"
#include "simulation/game/controllers/BallController.h"
#include "simulation/game/controllers/ClubController.h"
#include "simulation/game/controllers/GameController.h"
#include "simulation/game/controllers/TeeController.h"
#include "simulation/game/controllers/WatchController.h"
#include "simulation/game/models/ActivityModel.h"
#include "simulation/game/models/BallModel.h"
#include "simulation/game/models/FlightsModel.h"
#include "simulation/game/models/GameModel.h"
#include "simulation/game/models/GameTypeModel.h"
#include "simulation/game/models/TimerModel.h"
#include "simulation/range/CBall.h"
#include "simulation/range/PinView.h"
#include "simulation/range/TracerManager.h"

#include <string>

namespace games
{

namespace
{

// A reference whose object is gone or was never set is skipped, so callers need no check of their
// own.
void SetActive(const engine::Ref<engine::SceneObject>& object, bool active)
{
    if (engine::SceneObject* live = object.Get())
        live->SetActive(active);
}

void SetActive(engine::SceneObject* object, bool active)
{
    if (object != nullptr)
        object->SetActive(active);
}

} // namespace

// Copies the pointers only: the objects behind them must outlive the hub, whose destructor still
// uses some of them. The watch, game and tee controllers, the simulation manager and the timer
// model are used unchecked and must not be null.
GameImprovementController::GameImprovementController(const References& references, float timeWatchBall)
    : _r(references)
{
    // The hub's `WatchShot` calls the watch controller's own `WatchShot` in turn, so the
    // controller still decides when watching ends and the hub adds the scoring around it.
    _r.watchController->WatchShotDelegate = [this] { return WatchShot(); };
    if (_r.weatherManager != nullptr)
        _r.weatherManager->ShowUI(false);
    _r.gameController->AddReferenceToGameImprovementBehaviour(this);
    _r.teeController->GameImprovementController = this;
    // Every point's tracers take the point's colour.
    _r.simulationManager->SetBallTracerHasColor(true);
    _r.timerModel->TimeWatchBall = timeWatchBall;
    _r.timerModel->KtWatchBall.OverideTimerToWaitValue(timeWatchBall);
    if (_r.gameUiHolder != nullptr)
    {
        SetActive(_r.gameUiHolder->UiDialsParent, true);
        SetActive(_r.gameUiHolder->UiClubSelect, true);
    }
    if (hud::NumericDisplays* displays = _r.gameUiHolder != nullptr ? _r.gameUiHolder->NumericDisplaysView() : nullptr)
        displays->SetPanels();
    if (simulation::PinView* pinView = _r.pinView)
    {
        // The modes aim at their own points: no pin, green or rings, the yard markers instead.
        SetActive(pinView->pinAndFlag, false);
        SetActive(pinView->theGreen, false);
        SetActive(pinView->targetRings, false);
        SetActive(pinView->yardMarkers, true);
        pinView->SetToggleToMarkers();
    }
}

GameImprovementController::~GameImprovementController()
{
    Unsubscribe();
    // A job still queued must not reach a hub that is gone.
    ++*_popupGeneration;
    if (_r.gameController != nullptr)
        _r.gameController->AddReferenceToGameImprovementBehaviour(nullptr);
    // Cleared only while it still points here: a newer hub may have registered itself meanwhile,
    // and its entry must survive this one's destruction.
    if (_r.teeController != nullptr && _r.teeController->GameImprovementController == this)
        _r.teeController->GameImprovementController = nullptr;
}

void GameImprovementController::Init(IGameImprovementMode* mode) { _mode = mode; }

// A mode pointer alone is not enough, since the game type can change while the mode is still set.
// When this is false the hub's steps leave out the mode's part or return early.
bool GameImprovementController::IsModeActive() const
{
    return _mode != nullptr && _r.gameTypeModel != nullptr &&
           simulation::IsImprovementMode(_r.gameTypeModel->CurrentGameType());
}

engine::Vector3 GameImprovementController::CurrentBallPosition() const
{
    // Without a current ball the result is a default vector, which callers cannot tell apart from
    // a real position.
    if (const simulation::CBall* ball = _r.ballModel->CurrentBall.Get())
        return ball->GetTransform().Position();
    return {};
}

bool GameImprovementController::PrepareTee()
{
    if (_r.gameModel->IsReplay)
        _r.gameController->CleanUpReplay();
    _r.ballController->CreateNewBall();
    if (_r.gameUiHolder != nullptr)
    {
        const hud::GameSettings* settings = _r.gameUiHolder->GameSettingsView();
        // The hub's own tracer manager wins and the HUD's is the fallback; without a settings view
        // all tracers are shown.
        if (simulation::TracerManager* tracers = _r.tracerManager != nullptr ? _r.tracerManager
                                                                             : _r.gameUiHolder->Tracers())
            tracers->ChangeTracerDisplay(settings != nullptr ? settings->TracerAmount()
                                                             : simulation::TracerManager::ALL);
        if (hud::PanelFade* fade = _r.gameUiHolder->PanelFade_.Get())
            fade->FadeIn();
        SetActive(_r.gameUiHolder->UiClubSelect, true);
    }
    return true;
}

bool GameImprovementController::TakeShot()
{
    // Nothing changes before the launch, so the game loop can ask again until the ball is away.
    if (!_r.simulationManager->ballLaunched())
        return false;
    _r.gameModel->IsReplayAvailable = false;
    if (_r.gameUiHolder != nullptr)
    {
        if (hud::PanelFade* fade = _r.gameUiHolder->PanelFade_.Get())
            fade->FadeOut();
        SetActive(_r.gameUiHolder->UiClubSelect, false);
    }
    if (IsModeActive())
        _mode->ShotStarted();
    return true;
}

bool GameImprovementController::WatchShot()
{
    GameImprovementModel& model = *_r.gameImprovementModel;
    // Watching runs every frame, but `IsHitResultDisplayed` lets `ShotDone` run just once per
    // flight. The flag has to be false again before the next flight, or that flight would not be
    // scored.
    if (_r.simulationManager->isSimulationComplete() && !model.IsHitResultDisplayed)
    {
        if (IsModeActive())
            _mode->ShotDone(CurrentBallPosition());
        model.IsHitResultDisplayed = true;
    }
    // Comes after the scoring step: when completion and the end of watching fall in the same
    // frame, the mode builds the result before it is asked to add the shot.
    const bool ended = _r.watchController->WatchShot();
    if (ended && IsModeActive())
        _mode->AddShotToCurrentTarget(CurrentBallPosition());
    return ended;
}

void GameImprovementController::RequestExitGame() { ShowExitPopup(); }

void GameImprovementController::StartGameplay()
{
    if (!IsModeActive())
        return;
    const simulation::GAME_RULES_TYPE type = _r.gameTypeModel->CurrentGameType();
    // Wedge Matrix starts before the flights are cleared and the counters reset, and its first
    // point is not opened here. The other modes start after the reset and go straight on to
    // `NextPoint`.
    if (type == simulation::GAME_RULES_TYPE::WedgeMatrix)
        _mode->StartGameplay();
    app::AppLog::Log("GameImprovementBehaviour StartGameplay()");
    _r.flightsModel->ClearAllData();
    // An activity that is already open is kept. `FinishGame` empties the model for an abandoned
    // game, so a repeat then opens a new one.
    if (accounts::LoginManager::IsUserLoggedIn() && !_r.activityModel->Activity)
        _r.activityController->StartActivity();
    GameImprovementModel& model = *_r.gameImprovementModel;
    // Starts one before the first point because `NextPoint` increments before use: -1 becomes 0.
    model.CurrentPoint = GameImprovementModel::InitialTargetIndex;
    model.CurrentShot = GameImprovementModel::InitialShotIndex;
    // Drops an earlier subscription first; otherwise a restart would leave two handlers and each
    // deletion would reach the mode twice.
    Unsubscribe();
    _flightDeletedHandle =
        _r.flightsModel->OnFlightWasDeleted.Subscribe([this](simulation::TFlightData& flight) { OnFlightWasDeleted(flight); });
    if (type != simulation::GAME_RULES_TYPE::WedgeMatrix)
    {
        _mode->StartGameplay();
        NextPoint();
    }
}

void GameImprovementController::ShowBallHitResult()
{
    if (_r.gameModel->IsReplay)
        return;
    GameImprovementModel& model = *_r.gameImprovementModel;
    // Before the last shot only the counter moves, for example from 1 to 2. On the last shot it is
    // left as it is and the point is closed below.
    if (!model.IsCurrentShotTheLastOne())
    {
        ++model.CurrentShot;
        return;
    }
    // Locks in both outcomes. `NextPoint`, `RedoPoint` and `RedoShot` are the steps that unlock
    // again.
    _r.ballController->LockShot();
    if (model.IsCurrentTargetTheLastOne())
    {
        // Only marks the game; nothing is closed yet. `FinishGame` later reads this flag to decide
        // whether the activities are kept.
        model.IsGameCompleted = true;
        return;
    }
    model.IsReadyForShot = false;
    _popupPending = true;
    // The job checks the game it was queued for: a game closed meanwhile has moved the generation on.
    const std::weak_ptr<int> generation = _popupGeneration;
    // A job queued at generation 0 finds 1 after `FinishGame` and returns. If the hub itself is
    // destroyed, the weak pointer no longer locks, so the job returns before it touches `this`.
    const int queuedFor = *_popupGeneration;
    _r.delayedJobsController->CreateDelayedJob(
        [this, generation, queuedFor]
        {
            const auto current = generation.lock();
            if (!current || *current != queuedFor)
                return;
            ShowNextTargetPopup();
        },
        GameImprovementModel::NextPointPopUpDelay);
}

void GameImprovementController::ShowNextTargetPopup()
{
    // Cleared before the mode check, so the popup does not stay pending when no mode is active.
    _popupPending = false;
    if (IsModeActive())
        _mode->ShowNextTargetPopup();
}

bool GameImprovementController::IsNextPointPopupPending() const { return _popupPending; }

void GameImprovementController::NextPoint()
{
    if (!IsModeActive())
        return;
    GameImprovementModel& model = *_r.gameImprovementModel;
    // These two calls act on the point just played, so they must come before the flights are
    // cleared and the index moves. They also run for a game's first point, when nothing has been
    // played, and a mode has to cope with that.
    _mode->CleanupPrevPoint();
    _mode->FinishSubActivity();
    if (simulation::TracerManager* tracers = _r.tracerManager)
        tracers->DestroyLastAmount(model.MaxShotsPerPoint);
    _r.flightsModel->ClearAllData();
    if (_r.gameUiHolder != nullptr)
    {
        if (hud::ReplayDeleteView* buttons = _r.gameUiHolder->ReplayDeleteView_.Get())
            buttons->SetButtonsVisiblity(false, false);
        if (hud::NumericDisplays* displays = _r.gameUiHolder->NumericDisplaysView())
            displays->NewSession();
    }
    model.CurrentShot = GameImprovementModel::InitialShotIndex;
    // Mode calls from here on see the new point. No upper limit is checked: after the last point
    // `ShowBallHitResult` completes the game instead of queueing the popup that leads here.
    ++model.CurrentPoint;
    _r.ballController->UnlockShot();
    _mode->StartSubActivity();
    _mode->UpdateTargetInfoPanel();
    _mode->SetupNextPoint();
    if (_r.clubController != nullptr)
        _r.clubController->SetClub();
    _mode->UpdateHUDPanel();
    // Set once the target, club and panels belong to the new point.
    model.IsReadyForShot = true;
    NavigateBack();
}

void GameImprovementController::RedoPoint()
{
    if (!IsModeActive())
        return;
    GameImprovementModel& model = *_r.gameImprovementModel;
    // The point index and its sub-activity stay as they are; only the point's shots are taken
    // back.
    _r.ballFlightManager->DeleteCountOfShots(model.MaxShotsPerPoint);
    // Written after the deletions, because the mode's deletion handler sets `CurrentShot` as well
    // and the point must restart at its first shot.
    model.CurrentShot = GameImprovementModel::InitialShotIndex;
    _mode->UpdateTargetInfoPanel();
    model.IsReadyForShot = true;
    _r.ballController->UnlockShot();
    NavigateBack();
}

void GameImprovementController::RedoShot()
{
    if (!IsModeActive())
        return;
    // The shot counter is not set here; that is left to the mode's deletion handler, which uses
    // the remaining count + 1. With 5 shots hit, 4 remain and the counter says 5 again.
    _r.ballFlightManager->DeleteShot(_r.flightsModel->GetMostRecentFlight().get());
    _mode->UpdateTargetInfoPanel();
    _r.gameImprovementModel->IsReadyForShot = true;
    NavigateBack();
    _r.ballController->UnlockShot();
}

void GameImprovementController::OnReplayShotButtonClick()
{
    const hud::NumericDisplays* displays = _r.gameUiHolder != nullptr ? _r.gameUiHolder->NumericDisplaysView() : nullptr;
    if (displays == nullptr)
        return;
    // `selectedShot` counts from 1 and the flight list from 0, so shot 1 reads index 0. If no
    // flight is found, no replay starts.
    if (const auto flight = _r.flightsModel->GetFlightData(displays->selectedShot - 1))
        _r.gameController->DoReplay(flight);
}

void GameImprovementController::OnDeleteShotButtonClick()
{
    _r.ballFlightManager->DeleteShot(_r.flightsModel->GetMostRecentFlight().get());
    // Raised after the deletion, so listeners work with the flights that remain.
    if (!OnDeleteShot.Empty())
        OnDeleteShot.Invoke();
}

void GameImprovementController::ShowExitPopup()
{
    hud::GameExitPanelView* panel = _r.gameUiHolder != nullptr ? _r.gameUiHolder->GameExitPanel.Get() : nullptr;
    if (panel == nullptr)
        return;
    const GameImprovementModel& model = *_r.gameImprovementModel;
    panel->ShowInit(
        std::string(model.NewGameButtonName()), std::string(model.RestartGameButtonName()), "Menu_Exit",
        [this] { NewGame(); },
        [this]
        {
            NavigateBack();
            RepeatGame();
        },
        [this]
        {
            if (device::IMorvaneSW* service = simulation::RangeDevice::Service())
                service->ArmBox();
            ExitGame();
        });
    panel->Show();
}

void GameImprovementController::OnFlightWasDeleted(simulation::TFlightData& flight)
{
    if (IsModeActive())
        _mode->OnFlightWasDeleted(flight);
}

void GameImprovementController::FinishGame()
{
    GameImprovementModel& model = *_r.gameImprovementModel;
    // A next-point popup still queued belongs to the game being closed.
    ++*_popupGeneration;
    _popupPending = false;
    // The completed branch resets the flag, so a second call for the same game would take the
    // other branch and delete the current activities. Call it once per game.
    if (model.IsGameCompleted)
    {
        if (IsModeActive())
            _mode->FinishSubActivity();
        _r.activityController->FinishActivity();
        model.IsGameCompleted = false;
        _r.gameModel->IsNewGameRequested = true;
    }
    else
    {
        data::SessionAndActivityManager& sessions = data::SessionAndActivityManager::Instance();
        // Shots are saved before the activities are closed and deleted and the models let go of
        // them.
        _r.watchController->SaveAllFlightData();
        sessions.SaveAllFlightData();
        if (sessions.GetCurrentActivity())
            sessions.CloseAndDeleteCurrentActivities();
        _r.activityModel->Activity.reset();
        model.SubActivity.reset();
    }
    // Comes last, so flights deleted while the game closes still reach the mode.
    Unsubscribe();
}

void GameImprovementController::ExitGame()
{
    // The mode goes first, while the completed flag and the activities still describe the game
    // being left.
    if (IsModeActive())
        _mode->ExitGame();
    FinishGame();
    _r.gameModel->IsShutDown = true;
}

void GameImprovementController::NewGame()
{
    if (IsModeActive())
        _mode->NewGame();
    FinishGame();
    if (IsModeActive())
        _mode->ShowSettings();
    // Shots stay locked while the settings are open; `NextPoint` unlocks them when a point begins.
    _r.ballController->LockShot();
}

void GameImprovementController::RepeatGame()
{
    if (IsModeActive())
        _mode->RepeatGame();
    // Must precede `StartGameplay`: run afterwards, it would drop the new game's deletion handler
    // and close its activity.
    FinishGame();
    StartGameplay();
}

void GameImprovementController::NavigateBack()
{
    if (app::ScreenController* screens = app::ScreenController::Instance())
        screens->Back();
}

void GameImprovementController::Unsubscribe()
{
    // Handle 0 means not subscribed, which makes repeated calls harmless; start, finish and
    // destruction all come through here.
    if (_flightDeletedHandle != 0 && _r.flightsModel != nullptr)
        _r.flightsModel->OnFlightWasDeleted.Unsubscribe(_flightDeletedHandle);
    _flightDeletedHandle = 0;
}

} // namespace games
