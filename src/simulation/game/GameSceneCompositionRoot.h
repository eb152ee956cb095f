/*
 * Owns the range's models, services and controllers through unique pointers, and reaches the
 * scene's managers and views through engine::Ref fields. Control passes through the private Init
 * steps, which fill those pointers. Order matters because controllers such as BallController keep
 * plain references to models and services. Other code reads the shared state through the
 * accessors, which lend raw pointers and give up no ownership.
 */
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <memory>

namespace device
{
class SimulationModel;
}

namespace data
{
class WatchmeFile;
}

namespace games
{
class GameImprovementModel;
}

namespace history
{
class ShotHistoryView;
class ShotHistoryViewDARudi;
} // namespace history

namespace hud
{
class ClubPopUpManager;
class GameSettings;
class GameUIHolder;
class NumericDisplays;
class PanelFade;
class PauseMenu;
class ReplayDeleteView;
} // namespace hud

namespace simulation
{
class GreensDetectService;
class PinView;

class ActivityContoller;
class BallController;
class BallService;
class CBallFlightManager;
class GenerateTrajectoryService;
class CGameManager;
class CGolfCamera;
class CSimulationManager;
class CameraService;
class ClubController;
class ClubModel;
class ClubService;
class DelayedJobsController;
class FlightsController;
class FlightsModel;
class GameController;
class GameModel;
class GameService;
class GameTypeModel;
class GolfFieldService;
class GrassModel;
class GrassService;
class SetupController;
class ShotController;
class TeeController;
class TracerManager;
class TurnController;
class WatchController;
class WeatherManager;
// The struct and class keywords should match the real definitions: MSVC encodes the difference in
// symbol names, so a mismatch can fail at link time.
struct ActivityModel;
struct BallModel;
struct CameraModel;
struct ChallengeGameModel;
struct DelayedJobsModel;
struct PracticeGameModel;
struct TeeModel;
struct TimerModel;

/// Builds the range's object graph once, when the component is created: models, then services,
/// then controllers (which also initialise the scene's long-lived managers), then views. It
/// keeps every object it creates for the life of the scene. The scene sets the references below;
/// a view the scene does not carry is left out.
class GameSceneCompositionRoot : public engine::Cloneable<GameSceneCompositionRoot>
{
  public:
    GameSceneCompositionRoot();
    // Written by hand because the unique_ptr members cannot be copied, which would delete an
    // implicit copy constructor. A clone therefore cannot share the original's models, services or
    // controllers.
    GameSceneCompositionRoot(const GameSceneCompositionRoot& other);
    // Has to be defined where the owned types are complete. Defaulting it here would make
    // unique_ptr delete types this header only forward-declares, which does not compile.
    ~GameSceneCompositionRoot() override;

    // Scene references, in the scene's order.
    engine::Ref<hud::GameSettings> GameSettings_;
    engine::Ref<hud::NumericDisplays> NumericDisplays_;
    engine::Ref<history::ShotHistoryViewDARudi> ShotHistoryViewDARudi_;
    engine::Ref<history::ShotHistoryView> ShotHistoryView_;
    engine::Ref<hud::PauseMenu> PauseMenu_;
    engine::Ref<hud::PanelFade> PanelFade_;
    engine::Ref<hud::ReplayDeleteView> ReplayDeleteView_;
    engine::Ref<hud::GameUIHolder> GameUIHolder_;
    engine::Ref<simulation::CGameManager> CGameManager_;
    engine::Ref<hud::ClubPopUpManager> ClubPopUpManager_;
    engine::Ref<simulation::TracerManager> TracerManager_;
    // BallController takes this manager by C++ reference, so it must resolve before that
    // controller can be constructed.
    engine::Ref<simulation::CSimulationManager> CSimulationManager_;
    engine::Ref<simulation::CBallFlightManager> CBallFlightManager_;
    engine::Ref<simulation::WeatherManager> WeatherManager_;
    // BallController takes the camera as a pointer and checks it for null, so it can work without
    // one.
    engine::Ref<simulation::CGolfCamera> GolfCamera_;
    engine::Ref<simulation::DelayedJobsController> DelayedJobsController_;
    engine::Ref<simulation::GreensDetectService> GreensDetectService_;
    engine::Ref<simulation::PinView> PinView_;

    // The accessors give null while the matching pointer is empty. The const applies to this
    // component, not to the model: callers may change what they get, but must not delete it or
    // keep it past this object's life.
    [[nodiscard]] simulation::FlightsModel* Flights() const { return _flightsModel.get(); }
    [[nodiscard]] simulation::GameModel* Game() const { return _gameModel.get(); }
    [[nodiscard]] simulation::GameTypeModel* GameType() const { return _gameTypeModel.get(); }
    [[nodiscard]] simulation::BallModel* Balls() const { return _ballModel.get(); }
    [[nodiscard]] simulation::ClubModel* Clubs() const { return _clubModel.get(); }
    [[nodiscard]] simulation::PracticeGameModel* Practice() const { return _practiceGameModel.get(); }
    [[nodiscard]] simulation::TimerModel* Timers() const { return _timerModel.get(); }
    // Returned as const, unlike the models, so callers can query the game service but not call its
    // modifying methods.
    [[nodiscard]] const simulation::GameService* Games() const { return _gameService.get(); }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void InitModels();
    void InitServices();
    void InitControllers();
    void InitViews();

    // Members are destroyed in reverse order of declaration, so unless they are reset earlier,
    // controllers go first, then services, then models. Moving a model below its users would leave
    // them with dangling references during teardown.
    std::unique_ptr<GameModel> _gameModel;
    std::unique_ptr<ClubModel> _clubModel;
    std::unique_ptr<GameTypeModel> _gameTypeModel;
    std::unique_ptr<FlightsModel> _flightsModel;
    std::unique_ptr<games::GameImprovementModel> _gameImprovementModel;
    std::unique_ptr<BallModel> _ballModel;
    std::unique_ptr<ActivityModel> _activityModel;
    std::unique_ptr<device::SimulationModel> _simulationModel;
    std::unique_ptr<GrassModel> _grassModel;
    std::unique_ptr<TimerModel> _timerModel;
    std::unique_ptr<CameraModel> _cameraModel;
    std::unique_ptr<TeeModel> _teeModel;
    std::unique_ptr<ChallengeGameModel> _challengeGameModel;
    std::unique_ptr<DelayedJobsModel> _delayedJobsModel;
    std::unique_ptr<PracticeGameModel> _practiceGameModel;

    std::unique_ptr<ClubService> _clubService;
    std::unique_ptr<BallService> _ballService;
    std::unique_ptr<GameService> _gameService;
    std::unique_ptr<GrassService> _grassService;
    std::unique_ptr<CameraService> _cameraService;
    std::unique_ptr<GolfFieldService> _golfFieldService;

    std::unique_ptr<data::WatchmeFile> _watchmeFile;
    // Its destructor withdraws a retry callback that captures the controller, and it refers to
    // _activityModel and _gameTypeModel, both declared above so that they outlive it.
    std::unique_ptr<ActivityContoller> _activityContoller;
    std::unique_ptr<TeeController> _teeController;
    std::unique_ptr<ClubController> _clubController;
    std::unique_ptr<BallController> _ballController;
    std::unique_ptr<TurnController> _turnController;
    std::unique_ptr<WatchController> _watchController;
    std::unique_ptr<GameController> _gameController;
    std::unique_ptr<ShotController> _shotController;
    std::unique_ptr<SetupController> _setupController;
    std::unique_ptr<FlightsController> _flightsController;
    std::unique_ptr<GenerateTrajectoryService> _generateTrajectoryService;
    bool _built = false;
};

} // namespace simulation
