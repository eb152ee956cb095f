/*
 * Runs the parts of a range game that are common to the modes and hands the rest to the practice
 * object, the running challenge or the improvement controller, chosen by the current game type.
 * Those three are plain pointers filled in after construction, so they are checked before use. A
 * replay is a pair of calls: DoReplay parks the original ball and lends the current one to the
 * replay, and CleanUpReplay undoes that from the ball model. Resetting and shutting down both
 * clear the stored flights, so whatever still needs them has to come first.
 */
#include "simulation/game/controllers/GameController.h"

#include "accounts/LoginManager.h"
#include "app/log/CrashReportWrapper.h"
#include "app/settings/ClubData3pSettings.h"
#include "data/ApplicationDataManager.h"
#include "data/SessionAndActivityManager.h"
#include "engine/core/EngineLog.h"
#include "engine/format/Format.h"
#include "engine/scene/SceneObject.h"
#include "games/improvement/hub/GameImprovementController.h"
#include "games/practice/free/PracticeGameType.h"
#include "hud/ClubPopUpManager.h"
#include "hud/GameSettings.h"
#include "hud/NumericDisplays.h"
#include "hud/PauseMenu.h"
#include "hud/ReplayDeleteView.h"
#include "hud/clubdata/ClubDataHooks.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/game/CSimulationManager.h"
#include "simulation/game/Controllers.h"
#include "simulation/game/IChallengeGame.h"
#include "simulation/game/controllers/ActivityContoller.h"
#include "simulation/game/controllers/BallController.h"
#include "simulation/game/controllers/WatchController.h"
#include "simulation/game/models/BallModel.h"
#include "simulation/game/models/FlightsModel.h"
#include "simulation/game/models/GameModel.h"
#include "simulation/game/models/GameTypeModel.h"
#include "simulation/game/models/IClubModel.h"
#include "simulation/game/models/TimerModel.h"
#include "simulation/game/services/BallService.h"
#include "simulation/game/services/ClubService.h"
#include "simulation/range/CBall.h"
#include "simulation/range/TracerManager.h"

namespace simulation
{

GameController::GameController(GameModel& gameModel, ActivityContoller& activityContoller,
                               FlightsModel& flightDataStorage, BallService& ballService, TracerManager* tracerManager,
                               CSimulationManager& simulationManager, BallModel& ballModel,
                               hud::NumericDisplays* numericDisplays, ClubService& clubService,
                               const GameTypeModel& gameTypeModel, BallController& ballController,
                               hud::ClubPopUpManager* clubPopUpManager, TimerModel& timerModel,
                               ChallengeGameModel& challengeGameModel, IClubModel& clubModel,
                               hud::ReplayDeleteView* replayDeleteView, hud::GameSettings* gameSettings,
                               hud::PauseMenu* pauseMenu, WatchController& watchController)
    : _gameModel(gameModel), _activityContoller(activityContoller), _flightsModel(flightDataStorage),
      _ballService(ballService), _tracerManager(tracerManager), _simulationManager(simulationManager),
      _ballModel(ballModel), _numericDisplays(numericDisplays), _clubService(clubService),
      _gameTypeModel(gameTypeModel), _ballController(ballController), _clubPopUpManager(clubPopUpManager),
      _timerModel(timerModel), _challengeGameModel(challengeGameModel), _clubModel(clubModel),
      _replayDeleteView(replayDeleteView), _gameSettings(gameSettings), _pauseMenu(pauseMenu),
      _watchController(watchController)
{
    // Both callbacks capture this, so the controller must outlive the menu and the displays, or at
    // least their last call.
    if (_pauseMenu != nullptr)
        _pauseMenu->OnGameExitRequestedCallback = [this] { RequestExitGame(); };
    if (_numericDisplays != nullptr)
        _numericDisplays->OnRemovedShot = [this] { RemovedShot(); };
}

bool GameController::DefaultTakeShot()
{
    const GAME_RULES_TYPE type = _gameTypeModel.CurrentGameType();
    const auto value = static_cast<int>(type);
    if (!_simulationManager.ballLaunched())
    {
        // The test uses the numeric value of the game type, so renumbering GAME_RULES_TYPE would
        // change which modes offer the replay.
        if (value >= 1 && value <= 4 && _replayDeleteView != nullptr)
        {
            const auto newest = _flightsModel.GetMostRecentFlight();
            // The offer needs a newest flight that is not deleted and the availability flag, which
            // ShotController sets after a practice or improvement shot. Without a flight the
            // buttons are hidden.
            const bool offer = newest && newest->dataIsNotDeleted && _gameModel.IsReplayAvailable;
            _replayDeleteView->SetButtonsVisiblity(offer, offer && type == GAME_RULES_TYPE::Practice);
        }
        return false;
    }
    // With neither club data setting active, the newest record is marked complete here, before the
    // hook below announces completion.
    if (!app::ClubData3pSettings::IsTirsksActive.load() && !app::ClubData3pSettings::IsDervixActive.load())
    {
        if (const auto newest = _flightsModel.GetMostRecentFlight())
            newest->IsClubDataComplete = true;
    }
    if (_numericDisplays != nullptr)
        hud::ClubDataHooks::OnClubDataComplete(_numericDisplays->Holder());
    _clubModel.AddToUsedClubs(_clubModel.CurrentClub());
    // The earlier shot's replay is no longer offered once a new ball is on its way.
    if (_replayDeleteView != nullptr)
        _replayDeleteView->SetButtonsVisiblity(false, false);
    return true;
}

// A mode whose object has not been filled in yields false, as does a game type outside the three
// groups, although the default step has already run by then.
bool GameController::TakeShot()
{
    // The default step runs in every mode; the mode's own step decides.
    DefaultTakeShot();
    if (_gameTypeModel.CurrentGameType() == GAME_RULES_TYPE::Practice)
        return _practiceGameType != nullptr && _practiceGameType->TakeShot();
    if (IsChallengeMode(_gameTypeModel.CurrentGameType()))
        return Challenge != nullptr && Challenge->TakeShot();
    if (IsImprovementMode(_gameTypeModel.CurrentGameType()))
        return _gameImprovementController != nullptr && _gameImprovementController->TakeShot();
    return false;
}

void GameController::DoReplay(const std::shared_ptr<TFlightData>& data)
{
    if (!data || !data->dataIsNotDeleted)
        return;
    // Game model and flights model each hold a replay flag; CleanUpReplay clears the same two, so
    // they have to change together.
    _gameModel.IsReplay = true;
    _flightsModel.UpdateIsReplayValue(true);
    CBall* original = nullptr;
    // The record's ball may already be gone. OriginalBall then becomes null, and CleanUpReplay has
    // nothing to show again.
    if (engine::SceneObject* ballObject = data->ballTransform.Get())
        original = ballObject->GetComponent<CBall>();
    _ballModel.OriginalBall = original;
    if (original != nullptr)
        original->Owner().SetActive(false);
    // No new ball is created here: the current ball takes the replay role and is destroyed by
    // CleanUpReplay.
    CBall* replayBall = _ballModel.CurrentBall.Get();
    _ballModel.ReplayBall = replayBall;
    if (replayBall != nullptr)
    {
        replayBall->Owner().SetName("Prop_Ball::Replay");
        // The tracer takes the colour of the recorded shot's club, which can differ from the club
        // now selected.
        if (const data::ApplicationDataManager* dataManager = Controllers::ApplicationDataManager())
            replayBall->SetNewTracerMaterial(
                dataManager->GetTracerMaterialByIndex(_clubService.GetClubColorIndex(data->ClubInfo)));
    }
    // Flags, ball roles and tracer material are in place before the replay starts.
    _simulationManager.ReplayShot(data);
    if (_numericDisplays != nullptr)
        _numericDisplays->ResetDials();
}

// Reverses DoReplay using only the balls stored in the ball model. Either ball may be missing, and
// the flags and dials are restored all the same.
void GameController::CleanUpReplay()
{
    _gameModel.IsReplay = false;
    _flightsModel.UpdateIsReplayValue(false);
    if (CBall* replayBall = _ballModel.ReplayBall.Get())
    {
        // The ball service has to let go of the ball while the pointer is still valid, so this
        // precedes the destruction.
        _ballService.RemovePrevBall(replayBall);
        _simulationManager.DestroyBall(replayBall);
    }
    _ballModel.ReplayBall.Reset();
    if (CBall* original = _ballModel.OriginalBall.Get())
        original->Owner().SetActive(true);
    _ballModel.OriginalBall.Reset();
    if (_numericDisplays != nullptr)
        _numericDisplays->ResetDialsAfterReplay();
}

// Brings the shared state back to the start of a session without touching the mode objects;
// ResetGame adds their part. The game type and the player list are left as they are.
void GameController::DefaultResetGame()
{
    _clubModel.Reset();
    _flightsModel.ClearAllData();
    if (_tracerManager != nullptr)
        _tracerManager->DeleteAllTracers();
    if (_numericDisplays != nullptr)
        _numericDisplays->NewSession();
    if (_replayDeleteView != nullptr)
        _replayDeleteView->SetButtonsVisiblity(false, false);
    if (_clubPopUpManager != nullptr)
        _clubPopUpManager->Reset();
    // The old activity is closed before a new one opens, so shots after the reset belong to a
    // fresh activity.
    _activityContoller.FinishActivity();
    _activityContoller.StartActivity();
    _gameModel.IsGameOver = false;
    // The three watches are reset with the flags, so no time measured in the finished game carries
    // over into the next.
    _timerModel.KtWatchBall.Reset();
    _timerModel.KtWatchWinnerScreen.Reset();
    _timerModel.KtWatchNextUp.Reset();
    _gameModel.IsNewGame(false);
    _gameModel.IsPlayAgain(false);
    _ballController.ClearAllBalls();
    app::CrashReportWrapper::AddBreadcrumb(
        engine::Format("User reset {0} session", std::string(ToString(_gameTypeModel.CurrentGameType()))));
}

void GameController::ResetGame()
{
    // Decided once before the reset and used afterwards, so the club is restored only if the
    // challenge really was reset.
    const bool challenge = IsChallengeMode(_gameTypeModel.CurrentGameType()) && Challenge != nullptr;
    // A challenge played again keeps the club in hand; the default reset forgets it.
    const ClubInfo club = _clubPopUpManager != nullptr ? _clubPopUpManager->SelectedClub() : ClubInfo{};
    // This call resets the picker, which is why the selected club was copied beforehand. The
    // challenge then resets on top of the cleared shared state, and the club goes back last so
    // that neither reset can undo it.
    DefaultResetGame();
    if (challenge)
    {
        Challenge->ResetGame();
        if (_clubPopUpManager != nullptr)
            _clubPopUpManager->SetClub(club);
    }
    if (_gameTypeModel.CurrentGameType() == GAME_RULES_TYPE::Practice && _practiceGameType != nullptr)
    {
        _practiceGameType->ResetDispersionCircles();
        _practiceGameType->ResetPracticeArea();
    }
}

// Marking the shots ready for synchronisation belongs to ending the game; setting IsGameOver
// directly would skip it.
void GameController::SetGameOver()
{
    _gameModel.IsGameOver = true;
    _activityContoller.SetActivitiesAndShotsReadyToBeSynchronized();
}

// Tells whether the game-over phase is finished. A challenge decides for itself, improvement modes
// wait for a request for a new game, and other types are finished at once.
bool GameController::GameOver()
{
    if (IsChallengeMode(_gameTypeModel.CurrentGameType()))
        return Challenge != nullptr && Challenge->GameOver();
    if (!IsImprovementMode(_gameTypeModel.CurrentGameType()))
        return true;
    if (!_gameModel.IsNewGameRequested)
        return false;
    _ballController.ClearAllBalls();
    // The request is used up here: the next call returns false again until another one is made.
    _gameModel.IsNewGameRequested = false;
    _gameModel.IsGameOver = false;
    return true;
}

void GameController::AddNewPlayer(const std::string& username, const std::string& shortName, bool isLefty, bool isGuest,
                                  data::User* playerUser, const engine::Color& playerColor,
                                  const std::string& eventEmail)
{
    // The index is the player count before the addition, so with two players present the third
    // gets index 2.
    _gameModel.AddPlayerToGame(static_cast<int>(_gameModel.Players.size()), username, shortName, isLefty, isGuest,
                               playerUser, playerColor, eventEmail);
    // The challenge hears of the player only after the game model has been given it, and without
    // the guest flag.
    if (IsChallengeMode(_gameTypeModel.CurrentGameType()) && Challenge != nullptr)
        Challenge->AddNewPlayer(username, shortName, isLefty, playerUser, playerColor, eventEmail);
}

// The pause menu's exit request arrives here. A challenge or improvement mode whose object is
// missing falls through to the immediate shutdown at the end, so the request is not lost.
void GameController::RequestExitGame()
{
    if (IsChallengeMode(_gameTypeModel.CurrentGameType()) && Challenge != nullptr)
    {
        Challenge->RequestExitGame();
        return;
    }
    if (IsImprovementMode(_gameTypeModel.CurrentGameType()) && _gameImprovementController != nullptr)
    {
        _gameImprovementController->RequestExitGame();
        return;
    }
    // Modes without an exit flow of their own leave the range at once.
    _gameModel.IsShutDown = true;
}

void GameController::RemovedShot()
{
    // The displays' remaining history is the basis for checking the used clubs; without displays
    // the club model stays unchanged.
    if (_numericDisplays != nullptr)
        _clubModel.CheckClubsAfterShotRemoval(_numericDisplays->GetShotsHistory());
}

// Saving comes first because the flights are cleared further down; moving ClearAllData up would
// leave the savers and the mode's own clean-up without those records.
void GameController::ShutDownCleanUp()
{
    _watchController.SaveAllFlightData();
    data::SessionAndActivityManager::Instance().SaveAllFlightData();
    if (_gameTypeModel.CurrentGameType() == GAME_RULES_TYPE::Practice && _practiceGameType != nullptr)
        _practiceGameType->ShutDownCleanUp();
    if (IsChallengeMode(_gameTypeModel.CurrentGameType()) && Challenge != nullptr)
        Challenge->ShutDownCleanUp();
    engine::EngineLog::Info("Start ShutDown");
    engine::EngineLog::Info("Shutting down system");
    // The activity is finished while the flights are still stored, the reverse of the order in
    // DefaultResetGame.
    _activityContoller.FinishActivity();
    _flightsModel.ClearAllData();
    if (_gameSettings != nullptr)
        _gameSettings->OnGameShutDown();
    accounts::LoginManager::UpdateUser();
    engine::EngineLog::Info("End ShutDown");
}

} // namespace simulation
