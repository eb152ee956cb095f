/*
 * Runs the shot cycle of free practice and keeps the dispersion displays in step with the recorded
 * shots. PrepareTee sets up a ball, TakeShot returns false until the launch, and WatchShot adds
 * the finished flight to its club's set and has it drawn. The club service's index ties the parts
 * together: it picks the set in PracticeGameModel.DispersionData, the ellipse on the range and the
 * entry in the overhead view, so these grow together and are cleared together. Handlers attached
 * in the constructor and in SubscribeToSessionEvents are detached by UnsubscribeAll.
 */
#include "games/practice/free/PracticeGameType.h"

#include "app/settings/UnitsConverter.h"
#include "engine/format/Format.h"
#include "engine/scene/SceneObject.h"
#include "games/practice/area/PracticeAreaController.h"
#include "games/practice/free/DispersionCirclesClubView.h"
#include "games/practice/free/DispersionCirclesOverheadView.h"
#include "games/practice/free/GameFieldEllipses.h"
#include "games/practice/free/ShotsDispersionData.h"
#include "games/practice/settings/PracticeAreaHudView.h"
#include "games/practice/settings/PracticeAreaSettingsView.h"
#include "hud/ClubPopUpManager.h"
#include "hud/GameSettings.h"
#include "hud/GameUIHolder.h"
#include "hud/PanelFade.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/game/CSimulationManager.h"
#include "simulation/game/controllers/BallController.h"
#include "simulation/game/controllers/GameController.h"
#include "simulation/game/controllers/SetupController.h"
#include "simulation/game/controllers/TeeController.h"
#include "simulation/game/controllers/WatchController.h"
#include "simulation/game/models/BallModel.h"
#include "simulation/game/models/FlightsModel.h"
#include "simulation/game/models/GameModel.h"
#include "simulation/game/models/IClubModel.h"
#include "simulation/game/models/PracticeGameModel.h"
#include "simulation/game/models/TimerModel.h"
#include "simulation/game/services/ClubService.h"
#include "simulation/range/CBall.h"
#include "simulation/range/PinView.h"
#include "simulation/range/TracerManager.h"

namespace games
{

namespace
{

void SetActive(engine::SceneObject* object, bool active)
{
    if (object != nullptr)
        object->SetActive(active);
}

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) { SetActive(object.Get(), active); }

} // namespace

// The delegates and callbacks set up here capture this, and the tee and setup controllers keep its
// address, so the object has to stay in place while they can still call it.
PracticeGameType::PracticeGameType(simulation::CGameManager* cGameManager, simulation::BallModel& ballModel,
                                   simulation::BallController& ballController,
                                   simulation::GameController& gameController, simulation::GrassModel& grassModel,
                                   simulation::TimerModel& timerModel, simulation::WatchController& watchController,
                                   float timeWatchBall, simulation::GolfFieldService& /*golfFieldService*/,
                                   simulation::GameModel& gameModel, simulation::PracticeGameModel& practiceGameModel,
                                   simulation::ClubService& clubService, simulation::GameTypeModel& gameTypeModel,
                                   simulation::IClubModel& clubModel, simulation::CSimulationManager& simulationManager,
                                   simulation::FlightsModel& flightsModel, simulation::TeeController& teeController,
                                   simulation::SetupController& setupController, hud::GameUIHolder* gameUiHolder,
                                   simulation::PinView* pinView)
    : _ballModel(ballModel), _ballController(ballController), _gameController(gameController), _timerModel(timerModel),
      _watchController(watchController), _gameModel(gameModel), _practiceGameModel(practiceGameModel),
      _clubService(clubService), _clubModel(clubModel), _simulationManager(simulationManager),
      _flightsModel(flightsModel), _gameUiHolder(gameUiHolder)
{
    _watchController.WatchShotDelegate = [this] { return WatchShot(); };
    _timerModel.TimeWatchBall = timeWatchBall;
    if (_gameUiHolder != nullptr)
    {
        SetActive(_gameUiHolder->UiDialsParent, true);
        SetActive(_gameUiHolder->UiClubSelect, true);
    }
    if (pinView != nullptr)
    {
        // Free practice has no pin to aim at: the yard markers stand in for it.
        SetActive(pinView->pinAndFlag, false);
        SetActive(pinView->targetRings, false);
        SetActive(pinView->yardMarkers, true);
        pinView->SetToggleToMarkers();
    }
    teeController.PracticeGameType = this;
    setupController.PracticeGameType = this;
    _simulationManager.PreBallLaunchDelegate = [this] { BallPreLaunchedSubscriber(); };
    _simulationManager.SetBallTracerHasColor(true);

    // Created with or without a HUD, so PrepareTee, TakeShot and WatchShot use it without a null
    // check.
    _practiceAreaController = std::make_unique<PracticeAreaController>(cGameManager, &flightsModel, &gameTypeModel,
                                                                       &gameModel, &grassModel, gameUiHolder);
    _practiceAreaController->Setup();
    _subActivityStartedHandle =
        _practiceAreaController->OnNewSubActivityStarted.Subscribe([this] { OnNewSubActivityStarted(); });
    _subActivityFinishedHandle =
        _practiceAreaController->OnSubActivityFinishedEvent.Subscribe([this] { OnSubActivityFinishedEvent(); });

    if (_gameUiHolder != nullptr)
    {
        if (hud::ClubPopUpManager* popUp = _gameUiHolder->ClubPopUpManager_.Get())
        {
            _clubPopUpManager = popUp;
            _clubChangedHandle = popUp->OnClubWasChanged.Subscribe([this] { UpdateDispersionValue(); });
        }
    }
    // Reads TimeWatchBall, so it has to come after timeWatchBall has been stored there.
    _timerModel.KtWatchBall.OverideTimerToWaitValue(_timerModel.TimeWatchBall);

    _gameController.AddReferenceToPracticeGameType(this);
    if (_gameUiHolder != nullptr)
    {
        // Without a HUD holder these references stay empty; the drawing methods test each one, and
        // shots are still recorded.
        _clubView = _gameUiHolder->DispersionCirclesClubView_;
        _overheadView = _gameUiHolder->DispersionCirclesOverheadView_;
        _gameFieldEllipses = _gameUiHolder->GameFieldEllipses_;
    }
}

PracticeGameType::~PracticeGameType() { UnsubscribeAll(); }

// A replay is cleaned up before the new ball is created. The rest reverses what TakeShot did at
// the launch: the club selector returns, the panels fade in and the practice-area buttons react
// again.
bool PracticeGameType::PrepareTee()
{
    if (_gameModel.IsReplay)
        _gameController.CleanUpReplay();
    _ballController.CreateNewBall();
    hud::GameSettings* settings = _gameUiHolder != nullptr ? _gameUiHolder->GameSettingsView() : nullptr;
    if (simulation::TracerManager* tracers = _gameUiHolder != nullptr ? _gameUiHolder->Tracers() : nullptr)
    {
        // A setting of ONE becomes ALL here, so earlier tracers can be seen between shots;
        // BallPreLaunchedSubscriber then switches to ONE for the flight. Other settings pass
        // through unchanged, and a missing settings view counts as ALL.
        const int amount = settings != nullptr ? settings->TracerAmount() : simulation::TracerManager::ALL;
        tracers->ChangeTracerDisplay(amount == simulation::TracerManager::ONE ? simulation::TracerManager::ALL
                                                                              : amount);
    }
    if (_gameUiHolder != nullptr)
    {
        SetActive(_gameUiHolder->UiClubSelect, true);
        if (hud::PanelFade* fade = _gameUiHolder->PanelFade_.Get())
            fade->FadeIn();
    }
    _simulationManager.UpdateHMPlayerHandedness(settings != nullptr && settings->IsHandnessLefty());
    if (_practiceAreaController->IsTurnedOn())
        _practiceAreaController->BallReadyToHit();
    BlockPracticeAreaButtons(false);
    return true;
}

// Ignores the player's tracer setting for the flight; the next PrepareTee applies it again.
void PracticeGameType::BallPreLaunchedSubscriber()
{
    if (_gameUiHolder == nullptr)
        return;
    if (simulation::TracerManager* tracers = _gameUiHolder->Tracers())
        tracers->ChangeTracerDisplay(simulation::TracerManager::ONE);
}

// Before the launch this returns false and changes nothing, so it can be called repeatedly while
// waiting. After the launch the practice-area buttons stay blocked until the next PrepareTee.
bool PracticeGameType::TakeShot()
{
    if (!_simulationManager.ballLaunched())
        return false;
    if (_practiceAreaController->IsTurnedOn())
        _practiceAreaController->BallStartedFlight();
    BlockPracticeAreaButtons(true);
    _gameModel.IsReplayAvailable = false;
    if (_gameUiHolder != nullptr)
    {
        SetActive(_gameUiHolder->UiClubSelect, false);
        // The panels fade out while the ball flies; the watch step fades them in again.
        if (hud::PanelFade* fade = _gameUiHolder->PanelFade_.Get())
            fade->FadeOut();
    }
    return true;
}

// Can run many times for one shot, so two flags in the practice model let each end-of-flight step
// happen once. The practice area gets the ball's final transform before the watch controller is
// asked whether watching has ended. This class sets the flags but does not clear them, so they
// must be false again for the next shot.
bool PracticeGameType::WatchShot()
{
    if (_simulationManager.simulationComplete && _practiceAreaController->IsTurnedOn() &&
        !_practiceGameModel.IsHitResultDisplayed)
    {
        if (simulation::CBall* ball = _ballModel.CurrentBall.Get())
            _practiceAreaController->BallEndedFlight(ball->GetTransform());
        _practiceGameModel.IsHitResultDisplayed = true;
    }
    const bool ended = _watchController.WatchShot();
    // If the simulation completes on the fifth call and watching ends on the ninth, the fifth call
    // draws and the later ones skip it. A replay is left out, since drawing also adds the most
    // recent flight to a set.
    if (!ended && !_gameModel.IsReplay && _simulationManager.simulationComplete &&
        !_practiceGameModel.IsDispersionEllipseDrawed)
    {
        DrawDispersionEllipse();
        _practiceGameModel.IsDispersionEllipseDrawed = true;
    }
    return ended;
}

int PracticeGameType::CurrentColorIndex() const { return _clubService.GetClubColorIndex(_clubModel.CurrentClub()); }

void PracticeGameType::RedrawSet(int index, int colorIndex)
{
    if (GameFieldEllipses* ellipses = _gameFieldEllipses.Get())
        ellipses->DrawDispersionEllipse(index, colorIndex);
    if (DispersionCirclesOverheadView* overhead = _overheadView.Get())
        overhead->DrawDispersionEllipse(index, colorIndex);
}

// Records the latest flight as well as drawing it. A second call for the same shot would put that
// flight into the set again, which WatchShot's flag prevents.
void PracticeGameType::DrawDispersionEllipse()
{
    const simulation::ClubInfo club = _clubModel.CurrentClub();
    const int index = _clubService.GetClubIndex(club);
    const int colorIndex = _clubService.GetClubColorIndex(club);
    auto& sets = _practiceGameModel.DispersionData;
    // A club can enter the used clubs without a shot of its own (it was selected while a shot was
    // replayed); its set stays empty, and the sets keep the used clubs' positions.
    while (index >= static_cast<int>(sets.size()))
    {
        // With one set present and index 2, the loop runs twice: it adds sets 1 and 2, and only
        // set 2 gets the shot. The sets are held by unique_ptr, so growing the vector does not
        // move them, and the pointers given to the views stay good until the sets are cleared.
        sets.push_back(std::make_unique<ShotsDispersionData>());
        if (GameFieldEllipses* ellipses = _gameFieldEllipses.Get())
            ellipses->AddNewEllipse(sets.back().get());
        if (DispersionCirclesOverheadView* overhead = _overheadView.Get())
            overhead->AddData(sets.back().get());
    }
    // Catches a negative index. The loop compares as int too, so -1 counts as less than the size
    // and adds no sets.
    if (index < 0 || index >= static_cast<int>(sets.size()))
        return;
    sets[static_cast<std::size_t>(index)]->AddShot(_flightsModel.GetMostRecentFlight());
    RedrawSet(index, colorIndex);
    UpdateDispersionValue();
}

void PracticeGameType::UpdateDispersionValue()
{
    DispersionCirclesClubView* badge = _clubView.Get();
    if (badge == nullptr)
        return;
    const simulation::ClubInfo club = _clubModel.CurrentClub();
    const int index = _clubService.GetClubIndex(club);
    const int colorIndex = _clubService.GetClubColorIndex(club);
    auto& sets = _practiceGameModel.DispersionData;
    ShotsDispersionData* set =
        index >= 0 && index < static_cast<int>(sets.size()) ? sets[static_cast<std::size_t>(index)].get() : nullptr;
    if (set == nullptr || !set->IsDispersionAvailable())
    {
        badge->UpdateDispersionValue("--", colorIndex);
        return;
    }
    const hud::GameSettings* settings = _gameUiHolder != nullptr ? _gameUiHolder->GameSettingsView() : nullptr;
    // Without settings the total distance is used, the same default as in
    // GameFieldEllipses::DrawDispersionEllipse, so the badge and the range agree.
    const bool total = settings == nullptr || settings->IsDispersionDistanceTotal();
    const float yards = total ? set->ShotTotalDispersion() : set->ShotCarryDispersion();
    const app::UnitsConverter& units = app::UnitsConverter::Instance();
    // The set's yards are converted before they are rounded to whole units, so a converted value
    // of 23.4 shows as 23.
    badge->UpdateDispersionValue(
        engine::Format("{0:F0} {1}", units.GetDistance(yards), app::UnitsConverter::CurrentDistanceUnitsShort()),
        colorIndex);
}

// The sets need no change, since each holds its total and carry results side by side. Every set is
// redrawn, so the colour comes from the set's own club and not from the selected one.
void PracticeGameType::OnDispersionDistanceSettingChanged()
{
    auto& sets = _practiceGameModel.DispersionData;
    for (std::size_t i = 0; i < sets.size(); ++i)
        RedrawSet(static_cast<int>(i), _clubService.GetClubColorIndex(sets[i]->GetClub()));
    UpdateDispersionValue();
}

// Finds the set by the deleted flight's club, which need not be the selected one. An emptied set
// stays in place, so the sets after it keep their indices. The badge is refreshed even when no set
// matched.
void PracticeGameType::OnShotWasDeleted(simulation::TFlightData& flight)
{
    const int index = _clubService.GetClubIndex(flight.ClubInfo);
    const int colorIndex = _clubService.GetClubColorIndex(flight.ClubInfo);
    auto& sets = _practiceGameModel.DispersionData;
    if (index >= 0 && index < static_cast<int>(sets.size()))
    {
        sets[static_cast<std::size_t>(index)]->RemoveShot(&flight);
        RedrawSet(index, colorIndex);
    }
    UpdateDispersionValue();
}

// The badge comes last: with the sets gone, it finds none for the current club and falls back to
// dashes.
void PracticeGameType::ResetDispersionCircles()
{
    _practiceGameModel.DispersionData.clear();
    if (GameFieldEllipses* ellipses = _gameFieldEllipses.Get())
        ellipses->Reset();
    if (DispersionCirclesOverheadView* overhead = _overheadView.Get())
        overhead->Reset();
    UpdateDispersionValue();
}

void PracticeGameType::SubscribeToSessionEvents(hud::ClubPopUpManager* clubPopUpManager,
                                                simulation::FlightsModel& flightsModel)
{
    // A handle of 0 and a null source both mean not yet subscribed, so a repeated call does not
    // attach the same callbacks twice.
    if (clubPopUpManager != nullptr && _setupClubChangedHandle == 0)
    {
        _clubPopUpManager = clubPopUpManager;
        _setupClubChangedHandle = clubPopUpManager->OnClubWasChanged.Subscribe([this] { UpdateDispersionValue(); });
    }
    if (_deletionSource == nullptr)
    {
        _deletionSource = &flightsModel;
        _flightDeletedHandle = flightsModel.OnFlightWasDeleted.Subscribe([this](simulation::TFlightData& flight)
                                                                         { OnShotWasDeleted(flight); });
    }
}

void PracticeGameType::OnNewSubActivityStarted() { _gameModel.IsReplayAvailable = false; }

// Runs from ShutDownCleanUp and again from the destructor. Zeroed ids and a null source mark what
// is already detached, so the second pass has nothing left to remove. The flights model is held by
// plain pointer and has to exist until the first pass.
void PracticeGameType::UnsubscribeAll()
{
    if (_practiceAreaController)
    {
        _practiceAreaController->OnNewSubActivityStarted.Unsubscribe(_subActivityStartedHandle);
        _practiceAreaController->OnSubActivityFinishedEvent.Unsubscribe(_subActivityFinishedHandle);
    }
    _subActivityStartedHandle = _subActivityFinishedHandle = 0;
    if (hud::ClubPopUpManager* popUp = _clubPopUpManager.Get())
    {
        popUp->OnClubWasChanged.Unsubscribe(_clubChangedHandle);
        popUp->OnClubWasChanged.Unsubscribe(_setupClubChangedHandle);
    }
    _clubChangedHandle = _setupClubChangedHandle = 0;
    if (_deletionSource != nullptr)
        _deletionSource->OnFlightWasDeleted.Unsubscribe(_flightDeletedHandle);
    _deletionSource = nullptr;
    _flightDeletedHandle = 0;
}

// Goes through the settings view when that has a controller, and otherwise shuts the area down
// directly. An area that is off is left alone.
void PracticeGameType::ResetPracticeArea()
{
    if (!_practiceAreaController || !_practiceAreaController->IsTurnedOn())
        return;
    practice::PracticeAreaSettingsView* settings =
        _gameUiHolder != nullptr ? _gameUiHolder->PracticeAreaSettingsView_.Get() : nullptr;
    if (settings != nullptr && settings->HasController())
        settings->ShutDownGame();
    else
        _practiceAreaController->ShutDown();
}

void PracticeGameType::ShutDownCleanUp()
{
    // Before the main activity is finished: the practice area closes its open sub-activity.
    if (_practiceAreaController)
        _practiceAreaController->ShutDown();
    // Comes after the shutdown, so events raised while the sub-activity closes can still reach the
    // handlers.
    UnsubscribeAll();
}

void PracticeGameType::BlockPracticeAreaButtons(bool block)
{
    if (_gameUiHolder == nullptr)
        return;
    if (practice::PracticeAreaHudView* hud = _gameUiHolder->PracticeAreaHudView_.Get())
        hud->BlockButtons(block);
}

} // namespace games
