#include "games/improvement/bagmapping/BagMappingGameType.h"

#include "accounts/LoginManager.h"
#include "data/Activity.h"
#include "data/Shot.h"
#include "data/mapper/TableAccess.h"
#include "engine/format/Format.h"
#include "engine/scene/Transform.h"
#include "games/improvement/bagmapping/BagMappingGameData.h"
#include "games/improvement/bagmapping/BagMappingHudView.h"
#include "games/improvement/bagmapping/BagMappingNextPointPopupView.h"
#include "games/improvement/bagmapping/BagMappingPointInfoView.h"
#include "games/improvement/bagmapping/BagMappingResultsView.h"
#include "games/improvement/bagmapping/BagMappingSetupView.h"
#include "games/improvement/common/ImprovementGameTypeImpl.h"
#include "simulation/game/CSimulationManager.h"
#include "simulation/game/controllers/WatchController.h"
#include "simulation/game/models/ActivityModel.h"
#include "simulation/game/models/BallModel.h"
#include "simulation/range/CBall.h"

#include <nlohmann/json.hpp>

#include <string>

namespace games
{

template class ImprovementGameType<BagMappingTraits>;

namespace
{

/// Scene metres to range yards.
constexpr float kYardsPerMetre = 1.09361f;

engine::Vector2 GroundYards(const engine::Vector3& scenePosition)
{
    return {scenePosition.x * kYardsPerMetre, scenePosition.z * kYardsPerMetre};
}

} // namespace

BagMappingGameType::BagMappingGameType(GameImprovementController& hub) : ImprovementGameType(hub)
{
    // The mode records the first bounce before the hub's watch body runs.
    Refs().watchController->WatchShotDelegate = [this] { return WatchShot(); };
    AttachInfoView();
    if (BagMappingHudView* hud = FindHudView())
    {
        hud->SetSettingsAction([this] { ShowSettings(); });
        hud->ShowLite();
    }
    ColourTracersByPoint();
    ShowSettings();
}

// ---- Setup --------------------------------------------------------------------------------------

void BagMappingGameType::SetupCompleted(int shotsPerPoint, int bestShots, float intendedGapYards,
                                        float gapToleranceYards, bool isLefty,
                                        const std::vector<BagMappingPointSetup>& points)
{
    ApplySetup(
        shotsPerPoint, bestShots,
        std::make_shared<BagMappingGameData>(points, intendedGapYards, gapToleranceYards, engine::DateTime::Now()));
    ApplyHandedness(isLefty);
    StartConfiguredGame();
}

void BagMappingGameType::SetupUpdated(const std::vector<BagMappingPointSetup>& points, bool isLefty)
{
    if (const std::shared_ptr<BagMappingGameData>& data = Data())
        (void)data->UpdateSetup(points);
    ApplyHandedness(isLefty);
    FinishSetupUpdate();
}

BagMappingSetupPreset BagMappingGameType::CurrentSetupPreset() const
{
    const GameImprovementModel& model = Model();
    BagMappingSetupPreset preset(kCurrentSetupName);
    preset.ShotsPerPoint = model.MaxShotsPerPoint;
    preset.BestShotsSelected = model.MaxBestShotsSelected;
    // Presets hold the gaps in yards, as the game does; the setup screen converts them for display.
    if (const std::shared_ptr<BagMappingGameData>& data = Data())
    {
        preset.IntendedGap = data->IntendedGap;
        preset.GapTolerance = data->GapTolerance;
        for (const BagMappingPointSetup& point : data->Points)
            preset.Clubs.push_back(point.ClubInfo.UniqueId());
    }
    preset.IsLefty = IsRangeLefty();
    return preset;
}

// ---- The hub's contract -------------------------------------------------------------------------

std::string BagMappingGameType::MainActivityAdditionalData(float intendedGapYards, float gapToleranceYards)
{
    nlohmann::ordered_json json;
    json[std::string(IntendedGapDataKey)] = engine::FormatInvariant("{0:F0}", intendedGapYards);
    json[std::string(GapToleranceDataKey)] = engine::FormatInvariant("{0:F0}", gapToleranceYards);
    return EscapeQuotes(json.dump());
}

void BagMappingGameType::StartGameplay()
{
    ImprovementGameType::StartGameplay();
    if (!accounts::LoginManager::IsUserLoggedIn())
        return;
    const std::shared_ptr<BagMappingGameData>& data = Data();
    const std::shared_ptr<data::Activity>& activity = Refs().activityModel->Activity;
    if (!data || !activity)
        return;
    activity->AdditionalData = MainActivityAdditionalData(data->IntendedGap, data->GapTolerance);
    if (!data::TableAccess::InsertOrUpdate(*activity))
        LogError("activity's gap settings were not stored");
}

void BagMappingGameType::ShotDone(const engine::Vector3& ballPosition)
{
    if (simulation::FlightsModel::FlightPtr flight = Refs().flightsModel->GetMostRecentFlight())
        _currentShotData = std::make_shared<BagMappingShotData>(flight, GroundYards(ballPosition), _carryBallPos);
    else
        _currentShotData.reset();
    _hub.ShowBallHitResult();
}

void BagMappingGameType::RecordShot(BagMappingPointSetup* point)
{
    if (!_currentShotData)
        return;
    if (point != nullptr)
        point->AddShot(_currentShotData);
    const BagMappingShotData& shotData = *_currentShotData;
    StoreLastShotRow(
        [&shotData](data::Shot& shot)
        {
            shot.CarryPosX = shotData.CarryBallPosition().x;
            shot.CarryPosY = shotData.CarryBallPosition().y;
            shot.TotalPosX = shotData.TotalBallPosition().x;
            shot.TotalPosY = shotData.TotalBallPosition().y;
        },
        "shot's positions were not stored");
}

void BagMappingGameType::FillSubActivity(data::Activity& subActivity) const
{
    subActivity.SubTypeId = static_cast<std::int32_t>(data::Activity::GameImprovementsSubType::BagMappingSubActivity);
}

void BagMappingGameType::UpdateTargetInfoPanel()
{
    BagMappingPointInfoView* info = InfoView();
    const std::vector<BagMappingPointSetup>* points = Points();
    if (info == nullptr || points == nullptr)
        return;
    const GameImprovementModel& model = Model();
    const BagMappingPointSetup* point = ActivePoint();
    info->UpdateInfo(model.CurrentPoint + 1, static_cast<int>(points->size()), model.CurrentShot,
                     model.MaxShotsPerPoint, point != nullptr ? point->ClubInfo.ClubName.value_or("") : "");
}

void BagMappingGameType::ShowNextTargetPopup()
{
    if (app::ScreenController* screens = Screens())
        screens->ForceHideAll();
    BagMappingNextPointPopupView* popup = engine::SceneObject::FindObjectOfType<BagMappingNextPointPopupView>(true);
    const std::vector<BagMappingPointSetup>* points = Points();
    if (popup == nullptr || points == nullptr)
        return;
    const GameImprovementModel& model = Model();
    const auto next = static_cast<std::size_t>(model.CurrentPoint + 1);
    const std::string clubName = next < points->size() ? (*points)[next].ClubInfo.ClubName.value_or("") : "";
    PresentNextPointPopup(*popup,
                          [&](BagMappingNextPointPopupView& view)
                          {
                              view.Init(
                                  clubName, model.NextPointNumber(), static_cast<int>(points->size()),
                                  [this] { _hub.NextPoint(); }, [this] { RedoPoint(); }, [this] { _hub.RedoShot(); });
                          });
}

void BagMappingGameType::EmptyBlock(BagMappingPointSetup* point)
{
    if (point != nullptr)
        point->Reset();
}

void BagMappingGameType::InitResults(BagMappingResultsView& results)
{
    results.Init(Data(), &Model(), [this] { _hub.ShowExitPopup(); });
}

// ---- Leaving, new game, repeat ------------------------------------------------------------------

void BagMappingGameType::ExitGame()
{
    StopListeningToDeleteShot();
    if (BagMappingSetupView* setup = SetupView())
    {
        setup->Deinit();
        NavigateBack();
    }
    if (ResultsView() != nullptr)
        NavigateBack();
}

void BagMappingGameType::NewGame()
{
    LeaveResultsForNewGame(ResultsView());
    if (BagMappingSetupView* setup = SetupView())
        setup->Reinit();
    ForgetGame();
}

void BagMappingGameType::RepeatGame()
{
    if (!HasGameToRepeat())
        return;
    BagMappingResultsView* results = ResultsView();
    LeaveResultsForNewGame(results);
    RestartSetup(CurrentSetupPreset());
    if (results != nullptr)
        NavigateBack();
    ShowReplayDeleteButtons(false);
}

// ---- The watch step -----------------------------------------------------------------------------

bool BagMappingGameType::WatchShot()
{
    const GameImprovementController::References& r = Refs();
    const simulation::CBall* ball = r.ballModel->CurrentBall.Get();
    const engine::Vector3 position = ball != nullptr ? ball->GetTransform().Position() : engine::Vector3{};
    if (r.simulationManager->ballHasLanded() && !_carryPosWasSaved)
    {
        _carryBallPos = GroundYards(position);
        _carryPosWasSaved = true;
    }
    GameImprovementModel& model = Model();
    if (r.simulationManager->isSimulationComplete() && !model.IsHitResultDisplayed)
    {
        ShotDone(position);
        model.IsHitResultDisplayed = true;
    }
    const bool ended = r.watchController->WatchShot();
    if (ended)
    {
        const simulation::CBall* rested = r.ballModel->CurrentBall.Get();
        AddShotToCurrentTarget(rested != nullptr ? rested->GetTransform().Position() : position);
        // The next flight (a replay included) records its own first bounce.
        _carryPosWasSaved = false;
    }
    return ended;
}

} // namespace games
