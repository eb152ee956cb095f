#include "games/improvement/bagmapping/BagMappingGameType.h"

#include "accounts/LoginManager.h"
#include "app/log/AppLog.h"
#include "app/screens/ScreenController.h"
#include "app/screens/SlideInAndOutPanel.h"
#include "data/Activity.h"
#include "data/SessionAndActivityManager.h"
#include "data/Shot.h"
#include "data/User.h"
#include "data/mapper/TableAccess.h"
#include "engine/format/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "games/improvement/GameImprovementModel.h"
#include "games/improvement/bagmapping/BagMappingGameData.h"
#include "games/improvement/bagmapping/BagMappingHudView.h"
#include "games/improvement/bagmapping/BagMappingNextPointPopupView.h"
#include "games/improvement/bagmapping/BagMappingPointInfoView.h"
#include "games/improvement/bagmapping/BagMappingResultsView.h"
#include "games/improvement/bagmapping/BagMappingSetupView.h"
#include "games/improvement/hub/GameImprovementController.h"
#include "games/improvement/hub/GameImprovementModes.h"
#include "hud/ClubPopUpManager.h"
#include "hud/GameSettings.h"
#include "hud/GameUIHolder.h"
#include "simulation/flight/CBallFlightManager.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/game/CSimulationManager.h"
#include "simulation/game/controllers/BallController.h"
#include "simulation/game/controllers/WatchController.h"
#include "simulation/game/models/ActivityModel.h"
#include "simulation/game/models/BallModel.h"
#include "simulation/game/models/FlightsModel.h"
#include "simulation/game/models/GameModel.h"
#include "simulation/game/models/GameTypeModel.h"
#include "simulation/range/CBall.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace games
{

namespace
{

/// Scene metres to range yards.
constexpr float kYardsPerMetre = 1.09361f;

engine::Vector2 GroundYards(const engine::Vector3& scenePosition)
{
    return {scenePosition.x * kYardsPerMetre, scenePosition.z * kYardsPerMetre};
}

app::ScreenController* Screens() { return app::ScreenController::Instance(); }

template <typename T> T* FindView() { return engine::SceneObject::FindObjectOfType<T>(true); }

} // namespace

BagMappingGameType::BagMappingGameType(GameImprovementController& hub) : _hub(hub)
{
    const GameImprovementController::References& r = _hub.Refs();
    // The mode records the first bounce before the hub's watch body runs.
    r.watchController->WatchShotDelegate = [this] { return WatchShot(); };

    if (BagMappingPointInfoView* info = FindView<BagMappingPointInfoView>())
    {
        _pointInfoView = info;
        info->Init([this] { _hub.OnReplayShotButtonClick(); }, [this] { _hub.OnDeleteShotButtonClick(); });
        info->Hide();
    }
    if (BagMappingHudView* hud = FindView<BagMappingHudView>())
    {
        _hudView = hud;
        hud->SetSettingsAction([this] { ShowSettings(); });
        hud->ShowLite();
    }
    // Every flight of a club has the club's tracer colour: the point index is the colour index.
    if (r.simulationManager != nullptr)
        r.simulationManager->SetBallTracerHasColor(true);
    ShowSettings();
}

BagMappingGameType::~BagMappingGameType()
{
    _hub.OnDeleteShot.Unsubscribe(_deleteShotHandle);
    if (BagMappingSetupView* setup = _bagMappingSetupView.Get())
    {
        setup->OnSetupCompleted.Unsubscribe(_setupCompletedHandle);
        setup->OnSetupUpdated.Unsubscribe(_setupUpdatedHandle);
    }
}

void BagMappingGameType::Register()
{
    GameImprovementModes::Register(simulation::GAME_RULES_TYPE::BagMapping,
                                   [](GameImprovementController& hub) -> std::unique_ptr<IGameImprovementMode>
                                   { return std::make_unique<BagMappingGameType>(hub); });
}

GameImprovementModel& BagMappingGameType::Model() const { return *_hub.Refs().gameImprovementModel; }

void BagMappingGameType::NavigateBack()
{
    if (app::ScreenController* screens = Screens())
        (void)screens->Back();
}

std::vector<BagMappingPointSetup>* BagMappingGameType::PointSetups() const
{
    const std::shared_ptr<BagMappingGameData>& data = Model().BagMappingGameData;
    return data ? &data->Points : nullptr;
}

std::optional<BagMappingSetupPreset> BagMappingGameType::SavedSetup() const
{
    if (!accounts::LoginManager::IsUserLoggedIn())
        return BagMappingSetupPreset::GetDefault();
    if (data::User* user = accounts::LoginManager::CurrentUserData())
        return user->Settings().BMSettings().LastGameSettings;
    return std::nullopt;
}

// ---- Setup --------------------------------------------------------------------------------------

void BagMappingGameType::ShowSettings()
{
    app::ScreenController* screens = Screens();
    BagMappingSetupView* setup =
        screens != nullptr ? screens->ShowScreen<BagMappingSetupView>(false, app::ShowScreenMode::ClearHistory)
                           : FindView<BagMappingSetupView>();
    if (setup == nullptr)
    {
        app::AppLog::LogError("The Bag Mapping setup screen is missing");
        return;
    }
    if (_bagMappingSetupView.Get() != setup)
    {
        if (BagMappingSetupView* previous = _bagMappingSetupView.Get())
        {
            previous->OnSetupCompleted.Unsubscribe(_setupCompletedHandle);
            previous->OnSetupUpdated.Unsubscribe(_setupUpdatedHandle);
        }
        _bagMappingSetupView = setup;
        _setupCompletedHandle = setup->OnSetupCompleted.Subscribe(
            [this](int shots, int best, float gap, float tolerance, bool isLefty,
                   const std::vector<BagMappingPointSetup>& points)
            { SetupCompleted(shots, best, gap, tolerance, isLefty, points); });
        _setupUpdatedHandle = setup->OnSetupUpdated.Subscribe(
            [this](const std::vector<BagMappingPointSetup>& points, bool isLefty) { SetupUpdated(points, isLefty); });
    }
    setup->Init(SavedSetup(), &Model(), _hub.Refs().gameTypeModel);
}

void BagMappingGameType::SetupCompleted(int shotsPerPoint, int bestShots, float intendedGapYards,
                                        float gapToleranceYards, bool isLefty,
                                        const std::vector<BagMappingPointSetup>& points)
{
    const GameImprovementController::References& r = _hub.Refs();
    GameImprovementModel& model = Model();
    model.MaxShotsPerPoint = shotsPerPoint;
    model.MaxBestShotsSelected = bestShots;
    model.BagMappingGameData = std::make_shared<BagMappingGameData>(points, intendedGapYards, gapToleranceYards,
                                                                    engine::DateTime::Now());
    if (BagMappingSetupView* setup = _bagMappingSetupView.Get())
        setup->Hide();
    if (r.gameUiHolder != nullptr)
        if (hud::GameSettings* settings = r.gameUiHolder->GameSettingsView())
            settings->UpdateHandnessValue(isLefty);
    model.SetupCompleted = true;
    r.gameModel->IsReadyForGameStart = true;
    r.ballController->UnlockShot();
    _hub.StartGameplay();
    if (BagMappingHudView* hud = _hudView.Get())
        hud->ShowExtended();
}

void BagMappingGameType::SetupUpdated(const std::vector<BagMappingPointSetup>& points, bool isLefty)
{
    const GameImprovementController::References& r = _hub.Refs();
    if (const std::shared_ptr<BagMappingGameData>& data = Model().BagMappingGameData)
        (void)data->UpdateSetup(points);
    hud::GameSettings* settings = r.gameUiHolder != nullptr ? r.gameUiHolder->GameSettingsView() : nullptr;
    if (settings != nullptr)
        settings->UpdateHandnessValue(isLefty);
    UpdateTargetInfoPanel();
    if (r.gameUiHolder != nullptr)
        if (hud::ClubPopUpManager* picker = r.gameUiHolder->ClubPopUpManager_.Get())
            if (const BagMappingPointSetup* point = Model().BagMappingActivePoint())
                picker->SetClub(point->ClubInfo);
    if (BagMappingSetupView* setup = _bagMappingSetupView.Get())
        setup->Hide();
}

// ---- The hub's contract -------------------------------------------------------------------------

std::string BagMappingGameType::MainActivityAdditionalData(float intendedGapYards, float gapToleranceYards)
{
    nlohmann::ordered_json json;
    json[std::string(IntendedGapDataKey)] = engine::FormatInvariant("{0:F0}", intendedGapYards);
    json[std::string(GapToleranceDataKey)] = engine::FormatInvariant("{0:F0}", gapToleranceYards);
    std::string text = json.dump();
    std::string escaped;
    escaped.reserve(text.size() + 8);
    for (const char c : text)
    {
        if (c == '"')
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

void BagMappingGameType::StartGameplay()
{
    if (BagMappingPointInfoView* info = _pointInfoView.Get())
        info->Show();
    _hub.OnDeleteShot.Unsubscribe(_deleteShotHandle);
    _deleteShotHandle = _hub.OnDeleteShot.Subscribe([this] { OnDeleteShot(); });
    if (!accounts::LoginManager::IsUserLoggedIn())
        return;
    const std::shared_ptr<BagMappingGameData>& data = Model().BagMappingGameData;
    const std::shared_ptr<data::Activity>& activity = _hub.Refs().activityModel->Activity;
    if (!data || !activity)
        return;
    activity->AdditionalData = MainActivityAdditionalData(data->IntendedGap, data->GapTolerance);
    if (!data::TableAccess::InsertOrUpdate(*activity))
        app::AppLog::LogError("The Bag Mapping activity's gap settings were not stored");
}

void BagMappingGameType::ShotStarted()
{
    BlockCurrentClub(true);
    ShowReplayDeleteButtons(false);
}

void BagMappingGameType::ShotDone(const engine::Vector3& ballPosition)
{
    const GameImprovementController::References& r = _hub.Refs();
    if (simulation::FlightsModel::FlightPtr flight = r.flightsModel->GetMostRecentFlight())
        _currentShotData = std::make_shared<BagMappingShotData>(flight, GroundYards(ballPosition), _carryBallPos);
    else
        _currentShotData.reset();
    _hub.ShowBallHitResult();
}

void BagMappingGameType::AddShotToCurrentTarget(const engine::Vector3&)
{
    const GameImprovementController::References& r = _hub.Refs();
    if (r.gameModel->IsReplay)
    {
        ShowReplayDeleteButtons(true);
        return;
    }
    GameImprovementModel& model = Model();
    BagMappingPointSetup* point = model.BagMappingActivePoint();
    if (point != nullptr && _currentShotData)
        point->AddShot(_currentShotData);
    if (_currentShotData && accounts::LoginManager::IsUserLoggedIn())
    {
        if (data::Shot* shot = data::SessionAndActivityManager::Instance().GetLastShotFromCurrentActivity())
        {
            shot->CarryPosX = _currentShotData->CarryBallPosition().x;
            shot->CarryPosY = _currentShotData->CarryBallPosition().y;
            shot->TotalPosX = _currentShotData->TotalBallPosition().x;
            shot->TotalPosY = _currentShotData->TotalBallPosition().y;
            shot->IsDirty = true;
            if (!data::TableAccess::InsertOrUpdate(*shot))
                app::AppLog::LogError("The Bag Mapping shot's positions were not stored");
        }
    }
    UpdateTargetInfoPanel();
    if (model.IsGameCompleted)
    {
        ShowFinalResult();
        return;
    }
    const int held = point != nullptr ? static_cast<int>(point->Shots().size()) : 0;
    ShowReplayDeleteButtons(held < model.MaxShotsPerPoint);
}

void BagMappingGameType::CleanupPrevPoint()
{
    GameImprovementModel& model = Model();
    BagMappingPointSetup* point = model.BagMappingActivePoint();
    if (point == nullptr)
        return;
    const GameImprovementController::References& r = _hub.Refs();
    while (static_cast<int>(point->Shots().size()) > std::max(model.MaxBestShotsSelected, 0))
    {
        const BagMappingPointSetup::ShotPtr shot = point->GetRemotenessShot();
        simulation::TFlightData* flight = shot->ShotFlightDataPtr().get();
        const auto& flights = r.flightsModel->RecentFlights();
        const bool inFlights = std::any_of(flights.begin(), flights.end(),
                                           [flight](const auto& held) { return held.get() == flight; });
        // Deleting the flight raises the deletion event, whose handler takes the shot off the point.
        if (inFlights && r.ballFlightManager != nullptr)
            r.ballFlightManager->DeleteFlight(flight);
        // Every round removes one shot, even when the flight was gone already.
        point->RemoveShot(shot.get());
    }
}

void BagMappingGameType::StartSubActivity()
{
    if (!accounts::LoginManager::IsUserLoggedIn())
        return;
    try
    {
        std::shared_ptr<data::Activity> sub =
            data::SessionAndActivityManager::Instance().CreateSubActivity(*_hub.Refs().gameTypeModel);
        if (!sub)
            return;
        sub->TypeId = 103;
        sub->SubTypeId = static_cast<std::int32_t>(data::Activity::GameImprovementsSubType::BagMappingSubActivity);
        if (!data::TableAccess::InsertOrUpdate(*sub))
            app::AppLog::LogError("The Bag Mapping sub-activity's type was not stored");
        Model().SubActivity = sub;
        app::AppLog::Log("Added new Bag Mapping subactivity. ID = " + std::to_string(sub->Id));
    }
    catch (const std::exception& exception)
    {
        app::AppLog::LogException(exception);
    }
}

void BagMappingGameType::FinishSubActivity()
{
    GameImprovementModel& model = Model();
    if (!model.SubActivity)
        return;
    const std::int32_t id = model.SubActivity->Id;
    data::SessionAndActivityManager::Instance().CloseSubActivity();
    app::AppLog::Log("Closed Bag Mapping subactivity. ID = " + std::to_string(id));
    model.SubActivity.reset();
}

void BagMappingGameType::UpdateTargetInfoPanel()
{
    BagMappingPointInfoView* info = _pointInfoView.Get();
    std::vector<BagMappingPointSetup>* points = PointSetups();
    if (info == nullptr || points == nullptr)
        return;
    const GameImprovementModel& model = Model();
    const BagMappingPointSetup* point = model.BagMappingActivePoint();
    info->UpdateInfo(model.CurrentPoint + 1, static_cast<int>(points->size()), model.CurrentShot,
                     model.MaxShotsPerPoint, point != nullptr ? point->ClubInfo.ClubName.value_or("") : "");
}

void BagMappingGameType::ShowNextTargetPopup()
{
    app::ScreenController* screens = Screens();
    if (screens != nullptr)
        screens->ForceHideAll();
    BagMappingNextPointPopupView* popup = FindView<BagMappingNextPointPopupView>();
    std::vector<BagMappingPointSetup>* points = PointSetups();
    if (popup == nullptr || points == nullptr)
        return;
    _nextPointView = popup;
    const GameImprovementModel& model = Model();
    const auto next = static_cast<std::size_t>(model.CurrentPoint + 1);
    const std::string clubName = next < points->size() ? (*points)[next].ClubInfo.ClubName.value_or("") : "";
    popup->Init(clubName, model.NextPointNumber(), static_cast<int>(points->size()), [this] { _hub.NextPoint(); },
                [this] { RedoPoint(); }, [this] { _hub.RedoShot(); });
    if (screens != nullptr)
        (void)screens->ShowScreen<BagMappingNextPointPopupView>(false, app::ShowScreenMode::ClearHistory);
    else
        popup->Show();
    ShowReplayDeleteButtons(false);
}

void BagMappingGameType::OnFlightWasDeleted(simulation::TFlightData& flight)
{
    ShowReplayDeleteButtons(false);
    GameImprovementModel& model = Model();
    BagMappingPointSetup* point = model.BagMappingActivePoint();
    if (point == nullptr)
        return;
    const auto& shots = point->Shots();
    // The very record first; a record of the same shot id (a copy) otherwise.
    auto found = std::find_if(shots.begin(), shots.end(), [&flight](const BagMappingPointSetup::ShotPtr& shot)
                              { return &shot->ShotFlightData() == &flight; });
    if (found == shots.end())
        found = std::find_if(shots.begin(), shots.end(), [&flight](const BagMappingPointSetup::ShotPtr& shot)
                             { return shot->ShotFlightData().esnShotId == flight.esnShotId; });
    if (found != shots.end())
    {
        const BagMappingPointSetup::ShotPtr held = *found;
        point->RemoveShot(held.get());
    }
    model.CurrentShot = static_cast<int>(point->Shots().size()) + 1;
    UpdateTargetInfoPanel();
}

void BagMappingGameType::ExitGame()
{
    _hub.OnDeleteShot.Unsubscribe(_deleteShotHandle);
    _deleteShotHandle = 0;
    if (BagMappingSetupView* setup = _bagMappingSetupView.Get())
    {
        setup->Deinit();
        NavigateBack();
    }
    if (_resultsView.Get() != nullptr)
        NavigateBack();
}

void BagMappingGameType::NewGame()
{
    if (BagMappingResultsView* results = _resultsView.Get())
    {
        NavigateBack();
        results->HideViewWhenStartedNewGame();
    }
    if (BagMappingSetupView* setup = _bagMappingSetupView.Get())
        setup->Reinit();
    _resultsView.Reset();
    Model().BagMappingGameData.reset();
    ShowReplayDeleteButtons(false);
}

BagMappingSetupPreset BagMappingGameType::CurrentSetupPreset() const
{
    const GameImprovementController::References& r = _hub.Refs();
    const GameImprovementModel& model = Model();
    BagMappingSetupPreset preset(kCurrentSetupName);
    preset.ShotsPerPoint = model.MaxShotsPerPoint;
    preset.BestShotsSelected = model.MaxBestShotsSelected;
    // Presets hold the gaps in yards, as the game does; the setup screen converts them for display.
    if (const std::shared_ptr<BagMappingGameData>& data = model.BagMappingGameData)
    {
        preset.IntendedGap = data->IntendedGap;
        preset.GapTolerance = data->GapTolerance;
        for (const BagMappingPointSetup& point : data->Points)
            preset.Clubs.push_back(point.ClubInfo.UniqueId());
    }
    const hud::GameSettings* settings = r.gameUiHolder != nullptr ? r.gameUiHolder->GameSettingsView() : nullptr;
    preset.IsLefty = settings != nullptr && settings->IsHandnessLefty();
    return preset;
}

void BagMappingGameType::RepeatGame()
{
    BagMappingSetupView* setup = _bagMappingSetupView.Get();
    const std::shared_ptr<BagMappingGameData> data = Model().BagMappingGameData;
    if (setup == nullptr || !data || data->Points.empty())
        return;
    BagMappingResultsView* results = _resultsView.Get();
    if (results != nullptr)
    {
        NavigateBack();
        results->HideViewWhenStartedNewGame();
    }
    const BagMappingSetupPreset preset = CurrentSetupPreset();
    data->Reset();
    setup->Deinit();
    NavigateBack();
    setup->Init(preset, &Model(), _hub.Refs().gameTypeModel);
    if (results != nullptr)
        NavigateBack();
    ShowReplayDeleteButtons(false);
}

// ---- Own steps ----------------------------------------------------------------------------------

void BagMappingGameType::RedoPoint()
{
    if (BagMappingPointSetup* point = Model().BagMappingActivePoint())
        point->Reset();
    BlockCurrentClub(false);
    _hub.RedoPoint();
}

void BagMappingGameType::OnDeleteShot()
{
    if (Model().CurrentShot == 1)
        BlockCurrentClub(false);
}

void BagMappingGameType::BlockCurrentClub(bool block)
{
    if (BagMappingSetupView* setup = _bagMappingSetupView.Get())
        setup->BlockTarget(Model().CurrentPoint, block);
}

void BagMappingGameType::ShowReplayDeleteButtons(bool show)
{
    if (BagMappingPointInfoView* info = _pointInfoView.Get())
        info->ShowButtons(show);
}

void BagMappingGameType::ShowFinalResult()
{
    ShowReplayDeleteButtons(false);
    CleanupPrevPoint();
    app::ScreenController* screens = Screens();
    if (screens != nullptr)
        screens->ForceHideAll();
    BagMappingResultsView* results =
        screens != nullptr ? screens->ShowScreen<BagMappingResultsView>(false, app::ShowScreenMode::ClearHistory)
                           : nullptr;
    if (results == nullptr)
    {
        app::AppLog::LogError("The Bag Mapping results screen is missing");
        return;
    }
    _resultsView = results;
    results->Init(Model().BagMappingGameData, &Model(), [this] { _hub.ShowExitPopup(); });
    app::SlideInAndOutPanel::HideAll();
}

bool BagMappingGameType::WatchShot()
{
    const GameImprovementController::References& r = _hub.Refs();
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
