/*
 * Registers the driving-range scene and assembles its contents when the scene is built. The build
 * callback starts with the environment and the inactive ball and shadow templates, adds the
 * managers, then makes the HUD and the mode screens on its canvas. Pointers to these pieces are
 * gathered in the UI holder as they come into being, and the composition root receives the
 * managers and main views near the end. Order matters: later steps read what earlier ones return,
 * and the root's fields must be filled before the scene wakes.
 */
#include "simulation/range/RangeScene.h"

#include "app/widgets/drawing/DiscIcon.h"
#include "app/widgets/layout/BallMarker.h"
#include "app/widgets/layout/BallMarkersOrdering.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/assets/Material.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Engine.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/scene3d/TrailRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/challenges/hud/LeaderboardMenuView.h"
#include "games/challenges/hud/MiniScoreBoardManager.h"
#include "games/challenges/hud/RoundsAndTurnsView.h"
#include "games/challenges/leaderboard/ChallengeLeaderboard.h"
#include "games/challenges/setup/ChallengeOptions.h"
#include "games/improvement/bagmapping/BagMappingScreens.h"
#include "games/improvement/skills/SkillsAssessmentScreens.h"
#include "games/improvement/wedgematrix/WedgeMatrixScreens.h"
#include "games/practice/area/PracticeTargetsBuilder.h"
#include "games/practice/free/DispersionCirclesClubView.h"
#include "games/practice/free/DispersionCirclesOverheadView.h"
#include "games/practice/free/GameFieldEllipseView.h"
#include "games/practice/free/GameFieldEllipses.h"
#include "games/practice/settings/PracticeAreaHudView.h"
#include "games/practice/settings/PracticeAreaSettingsView.h"
#include "history/export/reports/ReportsWiring.h"
#include "history/shots/ShotHistoryScreens.h"
#include "history/shots/ShotHistoryView.h"
#include "history/shots/ShotHistoryViewDARudi.h"
#include "hud/BottomNumDetailPanel.h"
#include "hud/ClubPopUpManager.h"
#include "hud/GameSettings.h"
#include "hud/GameUIHolder.h"
#include "hud/NumericDisplays.h"
#include "hud/PanelFade.h"
#include "hud/PauseMenu.h"
#include "hud/ReplayDeleteView.h"
#include "hud/clubdata/ClubDataView.h"
#include "hud/numeric/NumericDisplayStatic.h"
#include "hud/tiles/HeatMapPanelScript.h"
#include "hud/views/ClubSelectionButton.h"
#include "hud/views/ClubSelectionPopup.h"
#include "hud/views/GameExitPanelView.h"
#include "hud/views/PreAndPostShotPillView.h"
#include "hud/views/RangeHud.h"
#include "simulation/camera/CGolfCamera.h"
#include "simulation/flight/CBallFlightManager.h"
#include "simulation/flight/WeatherManager.h"
#include "simulation/game/CGameManager.h"
#include "simulation/game/CSimulationManager.h"
#include "simulation/game/DelayedJobsController.h"
#include "simulation/game/GameSceneCompositionRoot.h"
#include "simulation/range/CBall.h"
#include "simulation/range/DashedCenterLine.h"
#include "simulation/range/GameSceneUIController.h"
#include "simulation/range/GreensDetectService.h"
#include "simulation/range/PinView.h"
#include "simulation/range/RangeEnvironment.h"
#include "simulation/range/TracerManager.h"
#include "simulation/range/graphics/GolfPcEnvironmentController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace simulation
{

namespace
{

// Used as the sphere primitive's scale on all three axes, so the ball stays round; 0.0427 m is
// 42.7 mm.
constexpr float kBallDiameterMetres = 0.0427f;

// Builds the shadow trail object that the ball template refers to. It ends up inactive, so the
// template itself draws nothing in the scene.
engine::SceneObject* MakeShadowTemplate()
{
    engine::SceneObject* shadow = engine::SceneObject::Create("TracerShadow");
    auto* trail = shadow->AddComponent<engine::TrailRenderer>();
    // An infinite lifetime keeps trail points from ageing out, so the shadow of a whole flight can
    // stay visible.
    trail->time = std::numeric_limits<float>::infinity();
    trail->widthMultiplier = 1.0f;
    trail->sharedMaterial = engine::Material::Ribbon("Tracers/TracerShadow");
    trail->sharedMaterial->SetColor("_TintColor", engine::Color{0.0f, 0.0f, 0.0f, 0.35f});
    shadow->SetActive(false);
    return shadow;
}

// Builds the inactive ball that the simulation manager later receives as its template. The shadow
// template must exist first, since the ball's component keeps a pointer to it; the marker fields
// are filled in much later, once the HUD exists.
engine::SceneObject* MakeBallTemplate(engine::SceneObject* shadowTemplate)
{
    engine::SceneObject* ball = engine::Primitives::Create(engine::PrimitiveType::Sphere, "Prop_Ball");
    // The sphere's centre goes to tee height: with a radius of 0.02135 m, its underside is about
    // 0.0403 m above scene height 0.
    ball->GetTransform().SetPosition({RangeScene::kTeeX, RangeScene::kTeeY, 0.0f});
    ball->GetTransform().SetLocalScale({kBallDiameterMetres, kBallDiameterMetres, kBallDiameterMetres});
    auto* trail = ball->AddComponent<engine::TrailRenderer>();
    trail->time = std::numeric_limits<float>::infinity();
    trail->widthMultiplier = 1.0f;
    auto* component = ball->AddComponent<CBall>();
    component->_tracerShadowPrefab = shadowTemplate;
    ball->SetActive(false);
    return ball;
}

/// The labels' layer on the HUD, drawn under every panel, and the template of one label: the
/// player's number in a coloured disc with the name below it.
std::pair<engine::SceneObject*, engine::SceneObject*> MakeBallMarkers(engine::SceneObject& hud)
{
    namespace ui = app::ShellWidgets;
    engine::SceneObject* layer = &engine::DefaultControls::CreateRect("BallMarkers", &hud)->Owner();
    ui::Stretch(*layer);
    // Being first among the HUD's children puts the layer beneath its siblings, and views added to
    // the HUD afterwards come later in the order.
    layer->SetAsFirstSibling();
    layer->AddComponent<app::BallMarkersOrdering>();
    // The template hangs from the HUD and not from the layer, so the layer starts with no children
    // of its own.
    engine::SceneObject* label = &engine::DefaultControls::CreateRect("BallMarker", &hud)->Owner();
    ui::Place(*label, {0.5f, 0.5f}, {0.0f, 0.0f}, {44.0f, 44.0f});
    auto* marker = label->AddComponent<app::BallMarker>();
    engine::Image& circle = ui::Panel("Circle", *label, engine::Color::White());
    circle.sprite = app::DiscIcon::Sprite();
    circle.raycastTarget = false;
    ui::Stretch(circle.Owner());
    engine::Text& number = ui::Label("Number", *label, "", 22, ui::TextPrimary());
    number.fontStyle = engine::FontStyle::Bold;
    number.alignment = engine::TextAnchor::MiddleCenter;
    ui::Stretch(number.Owner());
    // The name is placed from the label's bottom edge, 26 units further down, and is 160 wide so
    // that it can run past the 44-unit disc.
    engine::Text& name = ui::Label("Name", *label, "", 16, ui::TextPrimary());
    name.alignment = engine::TextAnchor::MiddleCenter;
    ui::Place(name.Owner(), {0.5f, 0.0f}, {0.0f, -26.0f}, {160.0f, 24.0f});
    marker->_coloredCircle = &circle;
    marker->_numberText = &number;
    marker->_guestText = &name;
    // Returned inactive, so the bare template does not show on the HUD; the pair is layer first,
    // template second.
    label->SetActive(false);
    return {layer, label};
}

// Scene build callback, handed to the scene manager by Register. Its scene argument goes unused,
// as objects made through SceneObject::Create join the scene being built. The golf camera and the
// HUD parts are used directly, so their builders must deliver them, while the centre line may be
// absent.
void BuildRange(engine::Scene&)
{
    // The range's look and its camera.
    const RangeEnvironment environment = RangeEnvironmentBuilder::Build();
    CGolfCamera* golfCamera = environment.golfCamera;

    engine::SceneObject* shadowTemplate = MakeShadowTemplate();
    engine::SceneObject* ballTemplate = MakeBallTemplate(shadowTemplate);
    golfCamera->DefaultBallScale = ballTemplate->GetTransform().LocalScale();

    engine::SceneObject* managers = engine::SceneObject::Create("GameManagers");
    auto* flightManager = managers->AddComponent<CBallFlightManager>();
    auto* weatherManager = managers->AddComponent<WeatherManager>();
    auto* simulationManager = managers->AddComponent<CSimulationManager>();
    // The template is handed over while it still lacks its marker references; since this is a
    // pointer, the ones set further down reach the manager too.
    simulationManager->m_ballTemplate = ballTemplate;
    auto* tracerManager = managers->AddComponent<TracerManager>();
    RangeEnvironmentBuilder::ApplyTracerWidthCurves(*tracerManager);
    golfCamera->_tracerManager = tracerManager;
    auto* delayedJobs = managers->AddComponent<DelayedJobsController>();
    auto* gameManager = managers->AddComponent<CGameManager>();

    engine::SceneObject* ui = engine::SceneObject::Create("GameUI");
    auto* holder = ui->AddComponent<hud::GameUIHolder>();
    // These three views are created ahead of the HUD because RangeHud::Build takes them by
    // reference.
    auto* displays = engine::SceneObject::Create("NumericDisplays", ui)->AddComponent<hud::NumericDisplays>();
    auto* replayDelete = engine::SceneObject::Create("ReplayDeleteView", ui)->AddComponent<hud::ReplayDeleteView>();
    auto* panelFade = engine::SceneObject::Create("PanelFade", ui)->AddComponent<hud::PanelFade>();
    // Source of the HUD pointers used from here on: the wind indicators, club buttons, pause
    // panel, settings and the canvas that the mode screens are built on.
    const hud::RangeHud rangeHud = hud::RangeHud::Build(*displays, *panelFade, *replayDelete);
    hud::PauseMenu* pauseMenu = rangeHud.pauseMenu;
    // The wind is shown in three places, on the HUD and in two numeric displays, each with its own
    // label and arrow. The assignments come before SetWindUI so that it finds its widgets.
    weatherManager->_windUI = rangeHud.wind.root;
    weatherManager->windSpeedLabel = rangeHud.wind.label;
    weatherManager->windArrow = rangeHud.wind.arrow;
    weatherManager->windSpeedLabelNumericDisplay = rangeHud.windNumeric.label;
    weatherManager->windArrowNumericDisplay = rangeHud.windNumeric.arrow;
    weatherManager->windSpeedLabelNumericDisplayDARudi = rangeHud.windNumericDARudi.label;
    weatherManager->windArrowNumericDisplayDARudi = rangeHud.windNumericDARudi.arrow;
    // The indicators read calm until the settings apply the user's wind.
    weatherManager->SetWindUI();
    hud::GameSettings* settings = rangeHud.gameSettings;
    // The settings get the graphics controller and, when the environment has one, the centre
    // line's object rather than its component.
    settings->_graphicsController = environment.graphics;
    if (environment.centerLine != nullptr)
        settings->SetCenterlineObject(&environment.centerLine->Owner());
    auto* clubPopUp = engine::SceneObject::Create("ClubPopUp", ui)->AddComponent<hud::ClubPopUpManager>();
    clubPopUp->mainPopUp = rangeHud.clubPicker.popup;
    clubPopUp->_clubButton = rangeHud.clubPicker.hudButton;
    clubPopUp->_button = rangeHud.clubPicker.hudButton->Owner().GetComponent<engine::Button>();
    clubPopUp->_numericClubButton = rangeHud.clubPicker.numericButton;
    clubPopUp->_numericClubButtonDARudi = rangeHud.clubPicker.numericButtonDARudi;
    clubPopUp->_clubDataClubButton = rangeHud.clubData.clubButton;
    clubPopUp->_clubDataClubButtonDARudi = rangeHud.clubData.clubButtonDARudi;
    clubPopUp->_clubFaceSetButton = rangeHud.clubData.clubFaceSet;
    engine::SceneObject* dials = engine::SceneObject::Create("UiDials", ui);
    engine::SceneObject* clubSelect = engine::SceneObject::Create("UiClubSelect", ui);
    auto* badge =
        engine::SceneObject::Create("DispersionCirclesClubView", ui)->AddComponent<games::DispersionCirclesClubView>();
    auto* overhead = engine::SceneObject::Create("DispersionCirclesOverheadView", ui)
                         ->AddComponent<games::DispersionCirclesOverheadView>();
    // Unlike the views above, the ellipses are created without the UI parent, at the top level of
    // the scene.
    auto* ellipses = engine::SceneObject::Create("GameFieldEllipses")->AddComponent<games::GameFieldEllipses>();

    // From here the holder collects what exists so far. This block must be finished before the
    // practice targets are built, because their builder receives the holder.
    holder->NumericDisplays_ = displays;
    holder->NumericDisplaysStatic = rangeHud.numericDisplayStatic;
    holder->NumericDisplaysStaticDARudi = rangeHud.numericDisplayStaticDARudi;
    holder->GameExitPanel = rangeHud.gameExitPanel;
    holder->HUDView_ = rangeHud.hudView;
    holder->PauseMenu_ = pauseMenu;
    holder->GameSettings_ = settings;
    holder->ClubPopUpManager_ = clubPopUp;
    holder->PanelFade_ = panelFade;
    holder->ReplayDeleteView_ = replayDelete;
    holder->PrePostPill = rangeHud.prePostPill;
    holder->TracerManager_ = tracerManager;
    holder->GolfCamera = golfCamera;
    holder->UiDialsParent = dials;
    holder->UiClubSelect = clubSelect;
    holder->GameFieldEllipses_ = ellipses;
    holder->DispersionCirclesClubView_ = badge;
    holder->DispersionCirclesOverheadView_ = overhead;
    // Also yields the settings panels for greens and fairways, which the practice settings screen
    // below takes in; hence it runs first.
    const games::practice::PracticeTargets targets = games::practice::PracticeTargetsBuilder::Build(environment, *holder);
    // The practice area's strip sits on the HUD; its settings screen, one of the HUD's screens,
    // holds the two targets' panels.
    holder->PracticeAreaHudView_ = games::practice::PracticeAreaHudView::Build(rangeHud.hudView->Owner());
    holder->PracticeAreaSettingsView_ = games::practice::PracticeAreaSettingsView::Build(
        *rangeHud.canvas, targets.greensSettings, targets.fairwaysSettings);
    holder->ClubDataView_ = rangeHud.clubData.clubDataView;
    holder->ClubDataViewDARudi_ = rangeHud.clubData.clubDataViewDARudi;
    holder->BottomNumDetailPanel_ = rangeHud.clubData.bottomPanel;
    holder->HeatMapPanel = rangeHud.clubData.heatMapPanel;
    // The Bag Mapping mode's setup, strip, point panel, popup and results.
    (void)games::BagMappingScreens::BuildRange(*rangeHud.canvas, rangeHud.hudView->Owner());
    // The Skills Assessment mode's setup, strip, target panel, popup and results.
    (void)games::SkillsAssessmentScreens::BuildRange(*rangeHud.canvas, rangeHud.hudView->Owner());
    // The Wedge Matrix mode's setup, strip, block panel, popup and results.
    (void)games::WedgeMatrixScreens::BuildRange(*rangeHud.canvas, rangeHud.hudView->Owner());
    exports::ReportsWiring::InstallImprovementReports();
    exports::ReportsWiring::BuildScreenCapture();
    // The two history views returned here go to the holder now and to the composition root later,
    // so both refer to the same instances.
    const history::ShotHistoryScreens shotHistory = history::ShotHistoryScreens::BuildRange(*rangeHud.canvas);
    holder->ShotHistoryView_ = shotHistory.view;
    holder->ShotHistoryViewDARudi_ = shotHistory.viewDARudi;
    // The challenges' HUD pieces sit on the HUD; their setup wizard and leaderboard are screens.
    engine::SceneObject& hudObject = rangeHud.hudView->Owner();
    const auto [markerLayer, markerTemplate] = MakeBallMarkers(hudObject);
    // The markers need the HUD object, which is why the ball template gets its marker references
    // only now. They must be in place before balls are made from the template.
    if (auto* ball = ballTemplate->GetComponent<CBall>())
    {
        ball->_ballMarkersParent = markerLayer;
        ball->_ballMarkerPrefab = markerTemplate;
    }
    holder->RoundsAndTurnsView_ = games::challenges::RoundsAndTurnsView::Build(hudObject);
    holder->MiniScoreBoardManager_ = games::challenges::MiniScoreBoardManager::Build(hudObject);
    holder->LeaderboardMenuView_ = games::challenges::LeaderboardMenuView::Build(hudObject);
    engine::SceneObject* setupHolder = &engine::DefaultControls::CreateRect("ChallengeSetup", rangeHud.canvas)->Owner();
    app::ShellWidgets::Stretch(*setupHolder);
    holder->ChallengeOptions_ = &games::challenges::ChallengeOptions::Build(*setupHolder);
    holder->ChallengeLeaderboard_ = games::challenges::ChallengeLeaderboard::Build(*rangeHud.canvas);
    // The leaderboard is read back through the holder's handle and connected to the reports only
    // if it is there.
    if (games::challenges::ChallengeLeaderboard* leaderboard = holder->ChallengeLeaderboard_.Get())
        exports::ReportsWiring::ConnectEventLeaderboard(*leaderboard);

    // Created last, with every reference set: it builds the graph when the scene wakes.
    auto* root = engine::SceneObject::Create("GameSceneCompositionRoot")->AddComponent<GameSceneCompositionRoot>();
    // The root takes the same instances that the holder and HUD were given, not new ones. They are
    // assigned after AddComponent, so the scene must not wake until this block is done.
    root->GameSettings_ = settings;
    root->NumericDisplays_ = displays;
    root->ShotHistoryViewDARudi_ = shotHistory.viewDARudi;
    root->ShotHistoryView_ = shotHistory.view;
    root->PauseMenu_ = pauseMenu;
    root->PanelFade_ = panelFade;
    root->ReplayDeleteView_ = replayDelete;
    root->GameUIHolder_ = holder;
    root->CGameManager_ = gameManager;
    root->ClubPopUpManager_ = clubPopUp;
    root->TracerManager_ = tracerManager;
    root->CSimulationManager_ = simulationManager;
    root->CBallFlightManager_ = flightManager;
    root->WeatherManager_ = weatherManager;
    root->GolfCamera_ = golfCamera;
    root->DelayedJobsController_ = delayedJobs;
    root->GreensDetectService_ = environment.greensDetect;
    root->PinView_ = environment.pinView;

    // The range's interface shell: HUD, pause panel and the way back to the main menu.
    auto* uiController =
        engine::SceneObject::Create("GameSceneUIController")->AddComponent<GameSceneUIController>();
    // The controller follows the root because it keeps a pointer to it; the pause panel is the one
    // already given to the holder and the root.
    uiController->_pauseMenu = pauseMenu;
    uiController->_hudView = rangeHud.hudView;
    uiController->_compositionRoot = root;
}

} // namespace

// Only records the scene: BuildRange is passed as a function and not run here.
void RangeScene::Register(engine::SceneManager& scenes)
{
    // The scene's name serves as the guard for the ellipse template as well, so neither is
    // registered again on a later call.
    if (scenes.IsRegistered(kName))
        return;
    // The template is registered ahead of the scene, so it is available by the time the scene can
    // be built.
    games::GameFieldEllipseView::RegisterTemplate();
    scenes.Register(kName, kBuildIndex, BuildRange);
}

} // namespace simulation
