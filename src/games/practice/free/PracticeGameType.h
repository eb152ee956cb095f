#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <memory>

namespace hud
{
class ClubPopUpManager;
class GameUIHolder;
} // namespace hud

namespace simulation
{
class BallController;
class CGameManager;
class CSimulationManager;
class ClubService;
class FlightsModel;
class GameController;
class GameModel;
class GameTypeModel;
class GolfFieldService;
class GrassModel;
class IClubModel;
class PinView;
class SetupController;
class TFlightData;
class TeeController;
class WatchController;
struct BallModel;
struct PracticeGameModel;
struct TimerModel;
} // namespace simulation

namespace games
{

class DispersionCirclesClubView;
class DispersionCirclesOverheadView;
class GameFieldEllipses;
class IPracticeAreaController;

/// The rules of free practice: a new ball for every shot, the tracer of the flying ball alone,
/// and one dispersion set per club used in the session, drawn on the range, in the top view and
/// on the HUD badge. Built by the game manager when free practice starts; lives with the range.
class PracticeGameType
{
  public:
    PracticeGameType(simulation::CGameManager* cGameManager, simulation::BallModel& ballModel,
                     simulation::BallController& ballController, simulation::GameController& gameController,
                     simulation::GrassModel& grassModel, simulation::TimerModel& timerModel,
                     simulation::WatchController& watchController, float timeWatchBall,
                     simulation::GolfFieldService& golfFieldService, simulation::GameModel& gameModel,
                     simulation::PracticeGameModel& practiceGameModel, simulation::ClubService& clubService,
                     simulation::GameTypeModel& gameTypeModel, simulation::IClubModel& clubModel,
                     simulation::CSimulationManager& simulationManager, simulation::FlightsModel& flightsModel,
                     simulation::TeeController& teeController, simulation::SetupController& setupController,
                     hud::GameUIHolder* gameUiHolder, simulation::PinView* pinView = nullptr);
    ~PracticeGameType();
    PracticeGameType(const PracticeGameType&) = delete;
    PracticeGameType& operator=(const PracticeGameType&) = delete;

    /// Always true: a new ball is on the tee.
    [[nodiscard]] bool PrepareTee();
    /// True once the ball is launched.
    [[nodiscard]] bool TakeShot();
    /// True when watching has ended; draws the shot's dispersion ellipse once (never for a replay).
    [[nodiscard]] bool WatchShot();
    void BallPreLaunchedSubscriber();

    void DrawDispersionEllipse();
    void UpdateDispersionValue();
    void OnDispersionDistanceSettingChanged();
    void OnShotWasDeleted(simulation::TFlightData& flight);
    void ResetDispersionCircles();
    /// The range's reset turns the practice area off, as its settings screen's back action does.
    void ResetPracticeArea();
    /// Called by the range's setup: the club change and the shot deletion reach the dispersion sets.
    void SubscribeToSessionEvents(hud::ClubPopUpManager* clubPopUpManager, simulation::FlightsModel& flightsModel);
    void ShutDownCleanUp();

    void OnNewSubActivityStarted();
    void OnSubActivityFinishedEvent() {}

    /// The practice area of this free practice.
    [[nodiscard]] IPracticeAreaController* PracticeArea() const { return _practiceAreaController.get(); }

  private:
    [[nodiscard]] int CurrentColorIndex() const;
    void RedrawSet(int index, int colorIndex);
    void UnsubscribeAll();
    /// The practice-area HUD's buttons do not react while a ball flies.
    void BlockPracticeAreaButtons(bool block);

    simulation::BallModel& _ballModel;
    simulation::BallController& _ballController;
    simulation::GameController& _gameController;
    simulation::TimerModel& _timerModel;
    simulation::WatchController& _watchController;
    simulation::GameModel& _gameModel;
    simulation::PracticeGameModel& _practiceGameModel;
    simulation::ClubService& _clubService;
    simulation::IClubModel& _clubModel;
    simulation::CSimulationManager& _simulationManager;
    simulation::FlightsModel& _flightsModel;
    hud::GameUIHolder* _gameUiHolder;
    engine::Ref<GameFieldEllipses> _gameFieldEllipses;
    engine::Ref<DispersionCirclesClubView> _clubView;
    engine::Ref<DispersionCirclesOverheadView> _overheadView;
    std::unique_ptr<IPracticeAreaController> _practiceAreaController;

    engine::Ref<hud::ClubPopUpManager> _clubPopUpManager;
    engine::SubscriptionId _clubChangedHandle = 0;
    engine::SubscriptionId _setupClubChangedHandle = 0;
    simulation::FlightsModel* _deletionSource = nullptr;
    engine::SubscriptionId _flightDeletedHandle = 0;
    engine::SubscriptionId _subActivityStartedHandle = 0;
    engine::SubscriptionId _subActivityFinishedHandle = 0;
};

} // namespace games
