/*
 * Builds the object graph of the range scene and connects it to the components placed in the
 * scene. Awake runs four stages once: models, then services, controllers and views, each stage
 * handing pointers or references from the earlier ones to the objects it sets up. The models,
 * services and controllers belong to this root, while the managers and views are reached through
 * scene references, many of which may be empty. Some callbacks and pointers are also registered
 * with static, process-wide holders, and OnDestroy withdraws the two providers and the range
 * references kept by Controllers.
 */
#include "simulation/game/GameSceneCompositionRoot.h"

#include "app/core/DeviceTypeUtility.h"
#include "app/overlays/BatteryPanelData.h"
#include "data/WatchmeFile.h"
#include "device/devtools/ShotsEmulatorController.h"
#include "device/devtools/SimulationModel.h"
#include "device/devtools/SwingSource.h"
#include "games/improvement/GameImprovementModel.h"
#include "games/practice/free/ShotsDispersionData.h"
#include "games/practice/settings/PracticeAreaSettingsView.h"
#include "history/shots/ShotHistoryTableView.h"
#include "history/shots/ShotHistoryView.h"
#include "history/shots/ShotHistoryViewDARudi.h"
#include "hud/ClubPopUpManager.h"
#include "hud/GameSettings.h"
#include "hud/GameUIHolder.h"
#include "hud/NumericDisplays.h"
#include "hud/PanelFade.h"
#include "hud/PauseMenu.h"
#include "hud/ReplayDeleteView.h"
#include "hud/clubdata/ClubDataHooks.h"
#include "hud/clubdata/ClubDataView.h"
#include "hud/numeric/NumericDisplayStatic.h"
#include "simulation/camera/CGolfCamera.h"
#include "simulation/clubs/Club.h"
#include "simulation/flight/CBallFlightManager.h"
#include "simulation/flight/GenerateTrajectoryService.h"
#include "simulation/flight/GrassModel.h"
#include "simulation/flight/GrassService.h"
#include "simulation/flight/WeatherManager.h"
#include "simulation/game/CGameManager.h"
#include "simulation/game/CSimulationManager.h"
#include "simulation/game/Controllers.h"
#include "simulation/game/DelayedJobsController.h"
#include "simulation/game/controllers/ActivityContoller.h"
#include "simulation/game/controllers/BallController.h"
#include "simulation/game/controllers/ClubController.h"
#include "simulation/game/controllers/FlightsController.h"
#include "simulation/game/controllers/GameController.h"
#include "simulation/game/controllers/SetupController.h"
#include "simulation/game/controllers/ShotController.h"
#include "simulation/game/controllers/TeeController.h"
#include "simulation/game/controllers/TurnController.h"
#include "simulation/game/controllers/WatchController.h"
#include "simulation/game/models/ActivityModel.h"
#include "simulation/game/models/BallModel.h"
#include "simulation/game/models/CameraModel.h"
#include "simulation/game/models/ChallengeGameModel.h"
#include "simulation/game/models/ClubModel.h"
#include "simulation/game/models/DelayedJobsModel.h"
#include "simulation/game/models/FlightsModel.h"
#include "simulation/game/models/GameModel.h"
#include "simulation/game/models/GameTypeModel.h"
#include "simulation/game/models/PracticeGameModel.h"
#include "simulation/game/models/TeeModel.h"
#include "simulation/game/models/TimerModel.h"
#include "simulation/game/services/BallService.h"
#include "simulation/game/services/CameraService.h"
#include "simulation/game/services/ClubService.h"
#include "simulation/game/services/GameService.h"
#include "simulation/game/services/GolfFieldService.h"
#include "simulation/range/GreensDetectService.h"
#include "simulation/range/PinView.h"
#include "simulation/range/TracerManager.h"

namespace simulation
{

GameSceneCompositionRoot::GameSceneCompositionRoot() = default;

// Copies the scene references only. The models, services and controllers are left out on purpose
// of ownership: each root has to build its own set, and sharing them would tie two ranges to the
// same state.
GameSceneCompositionRoot::GameSceneCompositionRoot(const GameSceneCompositionRoot& other)
    : Cloneable(other), GameSettings_(other.GameSettings_), NumericDisplays_(other.NumericDisplays_),
      ShotHistoryViewDARudi_(other.ShotHistoryViewDARudi_), ShotHistoryView_(other.ShotHistoryView_),
      PauseMenu_(other.PauseMenu_), PanelFade_(other.PanelFade_), ReplayDeleteView_(other.ReplayDeleteView_),
      GameUIHolder_(other.GameUIHolder_), CGameManager_(other.CGameManager_),
      ClubPopUpManager_(other.ClubPopUpManager_), TracerManager_(other.TracerManager_),
      CSimulationManager_(other.CSimulationManager_), CBallFlightManager_(other.CBallFlightManager_),
      WeatherManager_(other.WeatherManager_), GolfCamera_(other.GolfCamera_),
      DelayedJobsController_(other.DelayedJobsController_), GreensDetectService_(other.GreensDetectService_),
      PinView_(other.PinView_)
{
}

// Defaulted here, where the headers of the owned types are included, because destroying an object
// through std::unique_ptr needs its complete type.
GameSceneCompositionRoot::~GameSceneCompositionRoot() = default;

void GameSceneCompositionRoot::Awake()
{
    // A second pass would replace every model and destroy the old ones while managers and views
    // still hold pointers to them. The flag is set before the stages run, so a stage that throws
    // is not started again by a later call.
    if (_built)
        return;
    _built = true;
    // The order of the four stages is fixed. Services bind references to the models, controllers
    // bind references to both, and the views are given controllers and the camera service. Moving
    // a stage forward would dereference an empty pointer or hand out null.
    InitModels();
    InitServices();
    InitControllers();
    InitViews();
}

void GameSceneCompositionRoot::OnDestroy()
{
    // Both providers were registered through static setters in InitControllers and would otherwise
    // stay in place after the range is gone.
    device::SwingSource::SetSelectedClubProvider(nullptr);
    app::BatteryPanelData::SetRangeViewsSource(nullptr);
    // The mode objects point into the models below: they go first.
    if (simulation::CGameManager* manager = CGameManager_.Get())
    {
        manager->ReleaseGameModes();
        // The manager is passed along for comparison: the references are cleared only if they
        // still belong to this range, so a range that has registered itself in the meantime keeps
        // its own.
        Controllers::ForgetRange(manager);
    }
}

void GameSceneCompositionRoot::InitModels()
{
    _gameModel = std::make_unique<GameModel>();
    _clubModel = std::make_unique<ClubModel>();
    _gameTypeModel = std::make_unique<GameTypeModel>();
    _flightsModel = std::make_unique<FlightsModel>();
    // Takes the game-type model's address at construction, so that model has to be created first;
    // earlier in the list the pointer would be null. The other models here are built without
    // arguments and do not depend on each other.
    _gameImprovementModel = std::make_unique<games::GameImprovementModel>(_gameTypeModel.get());
    _ballModel = std::make_unique<BallModel>();
    _activityModel = std::make_unique<ActivityModel>();
    _simulationModel = std::make_unique<device::SimulationModel>();
    _grassModel = std::make_unique<GrassModel>();
    _timerModel = std::make_unique<TimerModel>();
    _cameraModel = std::make_unique<CameraModel>();
    _teeModel = std::make_unique<TeeModel>();
    _challengeGameModel = std::make_unique<ChallengeGameModel>();
    _delayedJobsModel = std::make_unique<DelayedJobsModel>();
    _practiceGameModel = std::make_unique<PracticeGameModel>();
}

void GameSceneCompositionRoot::InitServices()
{
    // Most services take the models by reference, so the models must exist by now and must outlive
    // the services. The improvement model is passed as a pointer instead.
    _clubService = std::make_unique<ClubService>(*_gameTypeModel, *_clubModel, _gameImprovementModel.get());
    _ballService = std::make_unique<BallService>(*_ballModel, *_gameModel);
    // The game manager is handed over as a bare pointer here; its own Init runs only at the end of
    // the controller set-up, so it is not ready for use yet.
    _gameService = std::make_unique<GameService>(*_gameModel, *_gameTypeModel, CGameManager_.Get());
    GreensDetectService* greensDetect = GreensDetectService_.Get();
    // The greens detector is optional. When present it is initialised before the grass service
    // receives it; when absent the grass service is built with null. The practice settings view is
    // likewise null when the scene has no view holder.
    if (greensDetect != nullptr)
        greensDetect->Init(CGameManager_.Get(), _gameTypeModel.get(),
                           GameUIHolder_.Get() != nullptr ? GameUIHolder_->PracticeAreaSettingsView_.Get() : nullptr);
    _grassService = std::make_unique<GrassService>(greensDetect, *_grassModel);
    _cameraService = std::make_unique<CameraService>(*_cameraModel, *_timerModel, *_gameTypeModel);
    _golfFieldService = std::make_unique<GolfFieldService>();
}

// Creates the controllers in dependency order, then initialises the scene components with the
// finished set. The simulation manager and the game manager must be present in the scene, as both
// are dereferenced without a check; the flight manager, tracer manager, camera, club picker,
// weather manager and delayed-jobs controller are checked before their set-up calls.
void GameSceneCompositionRoot::InitControllers()
{
    hud::GameUIHolder* uiHolder = GameUIHolder_.Get();
    simulation::CSimulationManager* simulationManager = CSimulationManager_.Get();
    simulation::CGameManager* gameManager = CGameManager_.Get();
    simulation::CBallFlightManager* flightManager = CBallFlightManager_.Get();
    simulation::TracerManager* tracerManager = TracerManager_.Get();
    simulation::CGolfCamera* golfCamera = GolfCamera_.Get();
    hud::NumericDisplays* numericDisplays = NumericDisplays_.Get();
    hud::GameSettings* gameSettings = GameSettings_.Get();
    hud::ClubPopUpManager* clubPopUpManager = ClubPopUpManager_.Get();
    simulation::WeatherManager* weatherManager = WeatherManager_.Get();

    _watchmeFile = std::make_unique<data::WatchmeFile>();
    _activityContoller = std::make_unique<ActivityContoller>(*_activityModel, *_gameTypeModel);
    _teeController = std::make_unique<TeeController>(*_gameTypeModel, _gameImprovementModel.get());
    _clubController = std::make_unique<ClubController>(*_gameTypeModel, uiHolder, _gameImprovementModel.get());
    // The simulation manager goes in by reference although its Init comes much further down, so a
    // controller's constructor cannot count on it having its models yet.
    _ballController =
        std::make_unique<BallController>(*_ballModel, *simulationManager, golfCamera, *_ballService, tracerManager);
    _turnController = std::make_unique<TurnController>(*_gameTypeModel, *_gameModel, *_challengeGameModel, *_ballModel,
                                                       *_ballService, golfCamera, *simulationManager);
    _watchController = std::make_unique<WatchController>(golfCamera, *_cameraModel, *_gameTypeModel, *_ballModel,
                                                         PanelFade_.Get(), *_timerModel, *_gameModel,
                                                         *simulationManager, *_flightsModel, *_ballService, *_teeModel);
    // Depends on the activity, ball and watch controllers built above, and is itself needed by the
    // shot and flights controllers below, so it has to stay between them.
    _gameController = std::make_unique<GameController>(
        *_gameModel, *_activityContoller, *_flightsModel, *_ballService, tracerManager, *simulationManager, *_ballModel,
        numericDisplays, *_clubService, *_gameTypeModel, *_ballController, clubPopUpManager, *_timerModel,
        *_challengeGameModel, *_clubModel, ReplayDeleteView_.Get(), gameSettings, PauseMenu_.Get(), *_watchController);
    _shotController = std::make_unique<ShotController>(*_gameTypeModel, *_gameModel, *_practiceGameModel,
                                                       *_activityContoller, *_gameController, *_timerModel,
                                                       *_flightsModel, PanelFade_.Get(), _gameImprovementModel.get());
    // Without a view holder there is no dials parent either, and the set-up controller is given
    // null.
    engine::SceneObject* dials = uiHolder != nullptr ? uiHolder->UiDialsParent.Get() : nullptr;
    _setupController = std::make_unique<SetupController>(*_gameModel, gameSettings, *_activityModel,
                                                         *_activityContoller, clubPopUpManager, *_gameTypeModel,
                                                         *_flightsModel, *_challengeGameModel, *_grassModel, dials);
    // Either entry can be null when the scene lacks that history view.
    _setupController->ShotHistoryViews = {ShotHistoryViewDARudi_.Get(), ShotHistoryView_.Get()};
    _flightsController = std::make_unique<FlightsController>(*_flightsModel, *_clubModel, _gameController.get());

    // A bundle of plain pointers, filled only now because each get() reads the pointer as it is at
    // that moment: a controller created after this block would be passed on as null. Ownership
    // stays with this root, so the objects have to live as long as the manager uses them.
    simulation::CGameManager::Collaborators collaborators;
    collaborators.flightDataStorage = _flightsModel.get();
    collaborators.clubModel = _clubModel.get();
    collaborators.simulationManager = simulationManager;
    collaborators.gameTypeModel = _gameTypeModel.get();
    collaborators.gameImprovementModel = _gameImprovementModel.get();
    collaborators.clubService = _clubService.get();
    collaborators.ballService = _ballService.get();
    collaborators.gameModel = _gameModel.get();
    collaborators.ballModel = _ballModel.get();
    collaborators.ballController = _ballController.get();
    collaborators.gameController = _gameController.get();
    collaborators.activityController = _activityContoller.get();
    collaborators.activityModel = _activityModel.get();
    collaborators.flightManager = flightManager;
    collaborators.grassModel = _grassModel.get();
    collaborators.weatherManager = weatherManager;
    collaborators.timerModel = _timerModel.get();
    collaborators.watchController = _watchController.get();
    collaborators.teeModel = _teeModel.get();
    collaborators.challengeGameModel = _challengeGameModel.get();
    collaborators.golfFieldService = _golfFieldService.get();
    collaborators.delayedJobsController = DelayedJobsController_.Get();
    collaborators.turnController = _turnController.get();
    collaborators.practiceGameModel = _practiceGameModel.get();
    collaborators.shotController = _shotController.get();
    collaborators.tracerManager = tracerManager;
    collaborators.teeController = _teeController.get();
    collaborators.setupController = _setupController.get();
    collaborators.gameUiHolder = uiHolder;
    collaborators.pinView = PinView_.Get();
    collaborators.clubController = _clubController.get();
    gameManager->Init(collaborators);

    if (flightManager != nullptr)
    {
        // The grass service must already exist here, which the stage order ensures. The weather
        // manager may be null.
        flightManager->Init(_grassModel.get(), _grassService.get(), weatherManager);
        flightManager->InitShotDeletion(numericDisplays, ReplayDeleteView_.Get(), _flightsModel.get(),
                                        _ballService.get());
        // Deletes from the shot history tables reach the flight model.
        const history::ShotHistoryScreen* first = ShotHistoryView_.Get();
        // Each history view is checked before its table is read, so a scene with only one of the
        // two views passes null for the other.
        const history::ShotHistoryScreen* newer = ShotHistoryViewDARudi_.Get();
        flightManager->SubscribeShotHistoryDeletes(first != nullptr ? first->tableView.Get() : nullptr,
                                                   newer != nullptr ? newer->tableView.Get() : nullptr);
    }
    // Stands outside the check above, so it also runs in a scene without a flight manager or
    // weather manager and is then given null for it.
    _watchmeFile->Init(flightManager, weatherManager);
    // The shot history's average paths are re-simulated by the range's flight model.
    if (flightManager != nullptr)
        _generateTrajectoryService = std::make_unique<GenerateTrajectoryService>(flightManager);
    if (clubPopUpManager != nullptr)
    {
        clubPopUpManager->Init(gameManager, _clubModel.get(), _gameTypeModel.get(), _clubService.get(),
                               _gameModel.get(), uiHolder);
        // The emulated swing (space key, `shot` without values) swings the club in the picker;
        // with no club chosen yet it swings a driver.
        device::SwingSource::SetSelectedClubProvider(
            [picker = engine::Ref<hud::ClubPopUpManager>(clubPopUpManager)]
            {
                // The provider stays registered beyond this function, so it captures an engine
                // reference rather than the raw pointer. A picker that no longer exists reads as
                // null and gives the driver, the same result as an undefined club.
                const hud::ClubPopUpManager* live = picker.Get();
                if (live == nullptr || live->SelectedClub().ClubType == Club::sUndefined)
                    return Club::DriverInfo();
                return live->SelectedClub();
            });
    }
    if (tracerManager != nullptr)
        tracerManager->Init(gameManager, simulationManager, _gameModel.get(), uiHolder);
    // Runs after the controllers have taken their references and before the emulator is connected
    // at the end of this function. The flight manager, weather manager, settings and view holder
    // are passed as found, null included.
    simulationManager->Init(_flightsModel.get(), _clubModel.get(), gameSettings, flightManager, _clubService.get(),
                            _gameModel.get(), _simulationModel.get(), _grassModel.get(), weatherManager,
                            _golfFieldService.get(), uiHolder);
    if (golfCamera != nullptr)
        golfCamera->SetFlightsModel(_flightsModel.get());
    // The flight manager and the weather manager are handed to each other, so one of them has to
    // come first: the flight manager's Init above received a weather manager whose own Init had
    // not run.
    if (weatherManager != nullptr)
        weatherManager->Init(flightManager);
    if (simulation::DelayedJobsController* delayedJobs = DelayedJobsController_.Get())
        delayedJobs->Init(_delayedJobsModel.get(), _gameTypeModel.get());
    // Publishes the range to code outside this graph. It follows the game manager's Init, so
    // whoever fetches the manager through Controllers finds it with its collaborators; the views,
    // however, are set up only in the next stage.
    Controllers::Init(gameManager, _gameTypeModel.get(), _clubService.get(), uiHolder);
    // The battery indicator in the pause menu takes its text style and layer from the views above it.
    app::BatteryPanelData::SetRangeViewsSource(
        [holder = engine::Ref<hud::GameUIHolder>(uiHolder)]() -> std::optional<app::BatteryRangeViews>
        {
            // Looked up again on each call, so the answer reflects the views at that moment. Once
            // the holder is gone the result is an empty optional, which differs from a range whose
            // views are all inactive.
            const hud::GameUIHolder* live = holder.Get();
            if (live == nullptr)
                return std::nullopt;
            app::BatteryRangeViews views;
            // Counts as active only when its object is active in the hierarchy and the menu is not
            // hidden; an active object with a hidden menu gives false. With no menu the field
            // keeps its default.
            if (const hud::PauseMenu* menu = live->PauseMenu_.Get())
                views.pauseMenuActive = menu->Owner().ActiveInHierarchy() && !menu->IsHidden();
            const bool firstEdition = app::DeviceTypeUtility::IsOriginalMorvane();
            // Only the panel that matches the device edition is examined. The cast gives both
            // branches of the conditional one common pointer type, which the two different view
            // types would not have by themselves.
            const hud::NumericDisplayStatic* panel =
                firstEdition ? static_cast<const hud::NumericDisplayStatic*>(live->NumericDisplaysStatic.Get())
                             : live->NumericDisplaysStaticDARudi.Get();
            views.staticNumericDisplayActive = panel != nullptr && panel->IsActive();
            // Shared by both club data views. A missing view yields a default state, and the
            // content object is tested for null before its activity is read.
            const auto state = [](const hud::ClubDataView* view)
            {
                app::BatteryRangeViews::ClubDataViewState viewState;
                if (view != nullptr)
                {
                    viewState.contentActive = view->ContentGO() != nullptr && view->ContentGO()->ActiveInHierarchy();
                    viewState.dervixInstructionsActive = view->IsDervixInstructionsActive();
                }
                return viewState;
            };
            // Unlike the numeric panel, both club data views are reported whatever the edition,
            // leaving the choice between them to the reader of the result.
            views.clubDataView = state(live->ClubDataView_.Get());
            views.clubDataViewDARudi = state(live->ClubDataViewDARudi_.Get());
            return views;
        });
    // Placed after the simulation manager's Init, so the emulator is connected to a manager that
    // already has its models and services.
    device::ShotsEmulatorController::Init(simulationManager);
}

// Hands the finished models and controllers to the views. It comes last because several views take
// the flights controller, the activity controller or the camera service. Views missing from the
// scene are skipped one by one, so a scene with only some of them still gets the rest set up.
void GameSceneCompositionRoot::InitViews()
{
    hud::GameUIHolder* uiHolder = GameUIHolder_.Get();
    simulation::CGameManager* gameManager = CGameManager_.Get();
    if (hud::GameSettings* settings = GameSettings_.Get())
        settings->Init(_gameTypeModel.get(), _gameModel.get(), _grassModel.get(), WeatherManager_.Get(),
                       _cameraService.get(), uiHolder);
    // Both static panels are set up before the numeric displays, which set up the edition's one.
    if (uiHolder != nullptr)
    {
        // The casts turn two different view types into one base pointer type, as a braced list in
        // a range-based for needs elements of a single type. The null check inside the loop covers
        // a scene that has just one of the panels.
        for (hud::NumericDisplayStatic* panel :
             {static_cast<hud::NumericDisplayStatic*>(uiHolder->NumericDisplaysStatic.Get()),
              static_cast<hud::NumericDisplayStatic*>(uiHolder->NumericDisplaysStaticDARudi.Get())})
            if (panel != nullptr)
                panel->Init(gameManager, _flightsModel.get(), CBallFlightManager_.Get(), _gameModel.get(), uiHolder,
                            _gameTypeModel.get(), _flightsController.get());
    }
    if (hud::NumericDisplays* displays = NumericDisplays_.Get())
        displays->Init(gameManager, _flightsModel.get(), CBallFlightManager_.Get(), _gameTypeModel.get(),
                       _gameModel.get(), uiHolder, _flightsController.get());
    // Both history views get identical arguments, so they work on the same flights and game state
    // whichever of them is shown.
    for (history::ShotHistoryScreen* history :
         {static_cast<history::ShotHistoryScreen*>(ShotHistoryViewDARudi_.Get()),
          static_cast<history::ShotHistoryScreen*>(ShotHistoryView_.Get())})
        if (history != nullptr)
            history->InitIngameHistory(gameManager, _flightsModel.get(), _gameTypeModel.get(), _gameModel.get(),
                                       _activityContoller.get(), uiHolder);
    if (hud::PanelFade* panelFade = PanelFade_.Get())
        panelFade->Init(uiHolder, _gameModel.get());
    // One bundle serves the club data views, so they share this range's flights model and
    // controllers. Its pointers are not owned and may include null for the flight manager or the
    // view holder.
    hud::TileCollaborators tiles;
    tiles.cGameManager = gameManager;
    tiles.flightDataStorage = _flightsModel.get();
    tiles.ballFlightManager = CBallFlightManager_.Get();
    tiles.gameTypeModel = _gameTypeModel.get();
    tiles.gameModel = _gameModel.get();
    tiles.gameUiHolder = uiHolder;
    tiles.flightsController = _flightsController.get();
    tiles.activityController = _activityContoller.get();
    // Called without a check on the view holder, which may be null here; the club model and the
    // flight manager travel beside the bundle as separate arguments.
    hud::ClubDataHooks::InitViews(uiHolder, tiles, _clubModel.get(), CBallFlightManager_.Get());
    // Needs nothing but the game manager, so the pointer is assigned directly instead of going
    // through an Init call.
    if (hud::ReplayDeleteView* replayDelete = ReplayDeleteView_.Get())
        replayDelete->cGameManager = gameManager;
    if (PinView* pinView = PinView_.Get())
        pinView->Init(uiHolder);
}

} // namespace simulation
