#include "games/improvement/wedgematrix/WedgeMatrixGameType.h"

#include "accounts/LoginManager.h"
#include "app/log/AppLog.h"
#include "app/screens/ScreenController.h"
#include "app/screens/SlideInAndOutPanel.h"
#include "data/Activity.h"
#include "data/SessionAndActivityManager.h"
#include "data/Shot.h"
#include "data/User.h"
#include "data/mapper/TableAccess.h"
#include "engine/scene/SceneObject.h"
#include "games/improvement/GameImprovementModel.h"
#include "games/improvement/WedgeMatrixSetupPreset.h"
#include "games/improvement/hub/GameImprovementController.h"
#include "games/improvement/hub/GameImprovementModes.h"
#include "games/improvement/wedgematrix/WedgeMatrixHudView.h"
#include "games/improvement/wedgematrix/WedgeMatrixNextPointPopupView.h"
#include "games/improvement/wedgematrix/WedgeMatrixPointInfoView.h"
#include "games/improvement/wedgematrix/WedgeMatrixSetupView.h"
#include "games/improvement/wedgematrix/results/WedgeMatrixResultsView.h"
#include "games/practice/fairways/GolfFieldFairwaysView.h"
#include "hud/ClubPopUpManager.h"
#include "hud/GameSettings.h"
#include "hud/GameUIHolder.h"
#include "hud/NumericDisplays.h"
#include "hud/ReplayDeleteView.h"
#include "simulation/flight/CBallFlightManager.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/game/CSimulationManager.h"
#include "simulation/game/controllers/ActivityContoller.h"
#include "simulation/game/controllers/BallController.h"
#include "simulation/game/models/ActivityModel.h"
#include "simulation/game/models/FlightsModel.h"
#include "simulation/game/models/GameModel.h"
#include "simulation/game/models/GameTypeModel.h"
#include "simulation/range/TracerManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace games
{

namespace
{

/// Yards to scene metres.
constexpr float kMetresPerYard = 0.9144f;

app::ScreenController* Screens() { return app::ScreenController::Instance(); }

template <typename T> T* FindView() { return engine::SceneObject::FindObjectOfType<T>(true); }

std::string ClubNameOf(const WedgeMatrixPointSetup* point)
{
    return point != nullptr ? point->ClubInfo.ClubName.value_or("") : std::string();
}

} // namespace

WedgeMatrixGameType::WedgeMatrixGameType(GameImprovementController& hub) : _hub(hub)
{
    const GameImprovementController::References& r = _hub.Refs();
    if (WedgeMatrixHudView* view = FindView<WedgeMatrixHudView>())
    {
        _hudView = view;
        view->Init([this] { ShowSettings(); });
        view->ShowLite();
    }
    if (r.gameUiHolder != nullptr)
        if (practice::GolfFieldFairwaysView* field = r.gameUiHolder->GolfFieldFairwaysView_.Get())
        {
            field->ShowWedgeMatrix(true);
            field->SetWedgeMatrixParams(WMGreenWidth * kMetresPerYard, WMGreenLength * kMetresPerYard);
        }
    // Each club's flights have the club's tracer colour: the point index is the colour index.
    if (r.simulationManager != nullptr)
        r.simulationManager->SetBallTracerHasColor(true);
    if (WedgeMatrixPointInfoView* info = FindView<WedgeMatrixPointInfoView>())
    {
        _pointInfoView = info;
        info->Show();
        info->Init([this] { _hub.OnReplayShotButtonClick(); }, [this] { _hub.OnDeleteShotButtonClick(); });
        info->Hide();
    }
    ShowSettings();
}

WedgeMatrixGameType::~WedgeMatrixGameType()
{
    _hub.OnDeleteShot.Unsubscribe(_deleteShotHandle);
    UnsubscribeSetup();
}

void WedgeMatrixGameType::Register()
{
    GameImprovementModes::Register(simulation::GAME_RULES_TYPE::WedgeMatrix,
                                   [](GameImprovementController& hub) -> std::unique_ptr<IGameImprovementMode>
                                   { return std::make_unique<WedgeMatrixGameType>(hub); });
}

GameImprovementModel& WedgeMatrixGameType::Model() const { return *_hub.Refs().gameImprovementModel; }

void WedgeMatrixGameType::NavigateBack()
{
    if (app::ScreenController* screens = Screens())
        (void)screens->Back();
}

std::optional<WedgeMatrixSetupPreset> WedgeMatrixGameType::SavedSetup() const
{
    if (!accounts::LoginManager::IsUserLoggedIn())
        return WedgeMatrixSetupPreset::GetDefault();
    if (data::User* user = accounts::LoginManager::CurrentUserData())
        return user->Settings().WMSettings().LastGameSettings;
    return std::nullopt;
}

// ---- Setup --------------------------------------------------------------------------------------

void WedgeMatrixGameType::ShowSettings()
{
    app::ScreenController* screens = Screens();
    WedgeMatrixSetupView* setup =
        screens != nullptr ? screens->ShowScreen<WedgeMatrixSetupView>(false, app::ShowScreenMode::ClearHistory)
                           : FindView<WedgeMatrixSetupView>();
    if (setup == nullptr)
    {
        app::AppLog::LogError("The Wedge Matrix setup screen is missing");
        return;
    }
    if (_setupView.Get() != setup)
    {
        UnsubscribeSetup();
        _setupView = setup;
        _setupCompletedHandle = setup->onSetupCompleted.Subscribe(
            [this](int shots, int best, bool isLefty, bool isTotal, const std::vector<WedgeMatrixPointSetup>& points)
            { SetupCompleted(shots, best, isLefty, isTotal, points); });
        _setupUpdatedHandle =
            setup->onSetupUpdated.Subscribe([this](const std::vector<WedgeMatrixPointSetup>& points, bool isLefty,
                                                   bool isTotal) { SetupUpdated(points, isLefty, isTotal); });
    }
    // An initialised screen keeps its state and ignores this.
    setup->Init(SavedSetup(), &Model(), _hub.Refs().gameTypeModel);
}

void WedgeMatrixGameType::UnsubscribeSetup()
{
    if (WedgeMatrixSetupView* previous = _setupView.Get())
    {
        previous->onSetupCompleted.Unsubscribe(_setupCompletedHandle);
        previous->onSetupUpdated.Unsubscribe(_setupUpdatedHandle);
    }
    _setupCompletedHandle = 0;
    _setupUpdatedHandle = 0;
}

void WedgeMatrixGameType::ApplyRangeSettings(bool isLefty, bool isTotal, bool greenGround)
{
    const GameImprovementController::References& r = _hub.Refs();
    hud::GameSettings* settings = r.gameUiHolder != nullptr ? r.gameUiHolder->GameSettingsView() : nullptr;
    if (settings == nullptr)
        return;
    settings->UpdateHandnessValue(isLefty);
    settings->SetDistanceToTotal(isTotal);
    if (greenGround)
        settings->SetGroundConditionSuperSoft(true, simulation::GrassModel::GrassType::GRASS_TYPE_GREEN);
}

void WedgeMatrixGameType::SetupCompleted(int shotsPerPoint, int bestShots, bool isLefty, bool isTotal,
                                         const std::vector<WedgeMatrixPointSetup>& points)
{
    const GameImprovementController::References& r = _hub.Refs();
    GameImprovementModel& model = Model();
    model.MaxShotsPerPoint = shotsPerPoint;
    model.MaxBestShotsSelected = bestShots;
    _isTotal = isTotal;
    model.WedgeMatrixGameData = std::make_shared<WedgeMatrixGameData>(points, engine::DateTime::Now());
    if (WedgeMatrixSetupView* setup = _setupView.Get())
        setup->Hide();
    if (WedgeMatrixHudView* hud = _hudView.Get())
        hud->ShowExtended();
    ApplyRangeSettings(isLefty, isTotal, true);
    model.SetupCompleted = true;
    r.gameModel->IsReadyForGameStart = true;
    r.ballController->UnlockShot();
    _hub.StartGameplay();
    if (isFisrt)
    {
        // The panel behind the first popup already shows the first block.
        model.CurrentShot = 1;
        model.CurrentPoint = 0;
        if (WedgeMatrixPointInfoView* info = _pointInfoView.Get())
            if (const WedgeMatrixPointSetup* first = model.WedgeMatrixActivePoint())
                info->ShowInfo(1, static_cast<int>(model.WedgeMatrixGameData->Points.size()), first->CurrentSwing(),
                               first->CurrentSwingNumber(), static_cast<int>(first->SwingTypeList.size()),
                               model.CurrentShot, model.MaxShotsPerPoint, ClubNameOf(first));
        UpdateHUDPanel();
        model.CurrentShot = GameImprovementModel::InitialTargetIndex;
        model.CurrentPoint = GameImprovementModel::InitialTargetIndex;
        isFisrt = false;
    }
}

void WedgeMatrixGameType::SetupUpdated(const std::vector<WedgeMatrixPointSetup>& points, bool isLefty, bool isTotal)
{
    if (const std::shared_ptr<WedgeMatrixGameData>& data = Model().WedgeMatrixGameData)
        data->UpdateSetup(points);
    // The game keeps the distance choice it was set up with; the range shows the new one.
    ApplyRangeSettings(isLefty, isTotal, false);
    UpdateTargetInfoPanel();
    SelectActiveClub();
    UpdateHUDPanel();
    if (WedgeMatrixSetupView* setup = _setupView.Get())
        setup->Hide();
}

// ---- Which block comes next ---------------------------------------------------------------------

const WedgeMatrixPointSetup* WedgeMatrixGameType::NextPointSetup() const
{
    const GameImprovementModel& model = Model();
    const std::shared_ptr<WedgeMatrixGameData>& data = model.WedgeMatrixGameData;
    if (!data || data->Points.empty())
        return nullptr;
    if (model.CurrentPoint < 0)
        return &data->Points.front();
    const WedgeMatrixPointSetup* active = model.WedgeMatrixActivePoint();
    if (active == nullptr || !active->IsLastSwing())
        return active;
    const auto next = static_cast<std::size_t>(model.CurrentPoint) + 1;
    return next < data->Points.size() ? &data->Points[next] : nullptr;
}

SwingTypes WedgeMatrixGameType::NextSwingType() const
{
    const GameImprovementModel& model = Model();
    const std::shared_ptr<WedgeMatrixGameData>& data = model.WedgeMatrixGameData;
    if (!data || data->Points.empty())
        return SwingTypes::OneQuarter;
    if (model.CurrentPoint < 0)
        return data->Points.front().CurrentSwing();
    const WedgeMatrixPointSetup* active = model.WedgeMatrixActivePoint();
    if (active == nullptr)
        return SwingTypes::OneQuarter;
    if (active->IsLastSwing())
    {
        // The next club starts over at its first swing length.
        const WedgeMatrixPointSetup* next = NextPointSetup();
        const WedgeMatrixPointSetup& from = next != nullptr ? *next : *active;
        return from.SwingTypeList.empty() ? SwingTypes::OneQuarter : from.SwingTypeList.front();
    }
    return active->NextSwing();
}

// ---- The hub's contract -------------------------------------------------------------------------

void WedgeMatrixGameType::StartGameplay()
{
    const GameImprovementController::References& r = _hub.Refs();
    if (WedgeMatrixPointInfoView* info = _pointInfoView.Get())
        info->Show();
    r.flightsModel->ClearAllData();
    if (accounts::LoginManager::IsUserLoggedIn() && !r.activityModel->Activity && r.activityController != nullptr)
        r.activityController->StartActivity();
    GameImprovementModel& model = Model();
    // Both negative: the popup announces the first block.
    model.CurrentPoint = -1;
    model.CurrentShot = -1;
    ShowNextTargetPopup();
    if (WedgeMatrixNextPointPopupView* popup = _nextPointView.Get())
        popup->ShowButtons(false, false, true);
    model.CurrentPoint = GameImprovementModel::InitialTargetIndex;
    model.CurrentShot = GameImprovementModel::InitialShotIndex;
    _hub.OnDeleteShot.Unsubscribe(_deleteShotHandle);
    _deleteShotHandle = _hub.OnDeleteShot.Subscribe([this] { OnDeleteShot(); });
}

void WedgeMatrixGameType::ShowNextTargetPopup()
{
    app::ScreenController* screens = Screens();
    WedgeMatrixNextPointPopupView* popup = FindView<WedgeMatrixNextPointPopupView>();
    const std::shared_ptr<WedgeMatrixGameData>& data = Model().WedgeMatrixGameData;
    if (popup == nullptr || !data)
    {
        app::AppLog::LogError("The Wedge Matrix next-block popup cannot be shown");
        return;
    }
    _nextPointView = popup;
    popup->Init(
        NextPointSetup(), Model().NextPointNumber(), static_cast<int>(data->Points.size()), NextSwingType(),
        [this] { NextPoint(); }, [this] { RedoPoint(); }, [this] { _hub.RedoShot(); });
    if (screens != nullptr)
        (void)screens->ShowScreen<WedgeMatrixNextPointPopupView>(false, app::ShowScreenMode::ClearHistory);
    else
        popup->Show();
    ShowReplayDeleteButtons(false);
}

void WedgeMatrixGameType::NextPoint()
{
    const GameImprovementController::References& r = _hub.Refs();
    GameImprovementModel& model = Model();
    CleanupPrevPoint();
    FinishSubActivity();
    if (simulation::TracerManager* tracers = r.tracerManager)
        tracers->DestroyLastAmount(model.MaxShotsPerPoint);
    r.flightsModel->ClearAllData();
    if (r.gameUiHolder != nullptr)
    {
        if (hud::ReplayDeleteView* buttons = r.gameUiHolder->ReplayDeleteView_.Get())
            buttons->SetButtonsVisiblity(false, false);
        if (hud::NumericDisplays* displays = r.gameUiHolder->NumericDisplaysView())
            displays->NewSession();
    }
    WedgeMatrixPointSetup* active = model.WedgeMatrixActivePoint();
    if (model.CurrentPoint < 0 || active == nullptr || active->IsLastSwing())
    {
        ++model.CurrentPoint;
        if (WedgeMatrixPointSetup* next = model.WedgeMatrixActivePoint();
            next != nullptr && !next->SwingTypeList.empty())
            next->SetCurrentSwing(next->SwingTypeList.front());
    }
    else
    {
        (void)active->SetNextSwing();
    }
    model.CurrentShot = GameImprovementModel::InitialShotIndex;
    StartSubActivity();
    r.ballController->UnlockShot();
    UpdateTargetInfoPanel();
    SelectActiveClub();
    UpdateHUDPanel();
    model.IsReadyForShot = true;
    NavigateBack();
}

void WedgeMatrixGameType::RedoPoint()
{
    // Only the block just played starts again: its shots leave the point here, the hub deletes
    // their flights (and stored rows), and the open sub-activity keeps this swing length.
    if (WedgeMatrixPointSetup* point = Model().WedgeMatrixActivePoint())
        for (const auto& shot : point->GetShots(point->CurrentSwing()))
            point->RemoveShot(shot.get());
    BlockCurrentClub(false);
    _hub.RedoPoint();
}

void WedgeMatrixGameType::ShotStarted()
{
    BlockCurrentClub(true);
    ShowReplayDeleteButtons(false);
}

void WedgeMatrixGameType::ShotDone(const engine::Vector3&) { _hub.ShowBallHitResult(); }

void WedgeMatrixGameType::AddShotToCurrentTarget(const engine::Vector3&)
{
    const GameImprovementController::References& r = _hub.Refs();
    if (r.gameModel->IsReplay)
    {
        ShowReplayDeleteButtons(true);
        return;
    }
    GameImprovementModel& model = Model();
    WedgeMatrixPointSetup* point = model.WedgeMatrixActivePoint();
    const simulation::FlightsModel::FlightPtr flight = r.flightsModel->GetMostRecentFlight();
    if (point != nullptr && flight)
    {
        const SwingTypes swing = point->CurrentSwing();
        flight->swingLength = static_cast<std::int32_t>(swing);
        point->AddShot(flight);
        if (accounts::LoginManager::IsUserLoggedIn())
        {
            if (data::Shot* shot = data::SessionAndActivityManager::Instance().GetLastShotFromCurrentActivity())
            {
                shot->SwingLength = static_cast<std::int32_t>(swing);
                shot->IsDirty = true;
                if (!data::TableAccess::InsertOrUpdate(*shot))
                    app::AppLog::LogError("The Wedge Matrix shot's swing length was not stored");
            }
        }
    }
    UpdateHUDPanel();
    UpdateTargetInfoPanel();
    if (model.IsGameCompleted)
    {
        ShowFinalResult();
        return;
    }
    const int held = point != nullptr ? point->ShotsCount() : 0;
    ShowReplayDeleteButtons(held < model.MaxShotsPerPoint);
}

void WedgeMatrixGameType::CleanupPrevPoint()
{
    GameImprovementModel& model = Model();
    WedgeMatrixPointSetup* point = model.WedgeMatrixActivePoint();
    if (point == nullptr)
        return;
    const GameImprovementController::References& r = _hub.Refs();
    while (point->ShotsCount() > std::max(model.MaxBestShotsSelected, 0))
    {
        const auto shot = point->GetRemotenessShot();
        if (!shot)
            break;
        simulation::TFlightData* flight = shot.get();
        const auto& flights = r.flightsModel->RecentFlights();
        const bool inFlights =
            std::any_of(flights.begin(), flights.end(), [flight](const auto& held) { return held.get() == flight; });
        // Deleting the flight raises the deletion event, whose handler takes the shot off the point
        // and marks its stored row deleted.
        if (inFlights && r.ballFlightManager != nullptr)
            r.ballFlightManager->DeleteFlight(flight);
        // A shot whose flight is gone already leaves the point here, so every round removes one.
        point->RemoveShot(shot.get());
    }
}

std::string WedgeMatrixGameType::SubActivityAdditionalData(SwingTypes swing)
{
    nlohmann::ordered_json json;
    json[std::string(SwingTypeKey)] = std::string(SwingTypesName(swing));
    const std::string text = json.dump();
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

void WedgeMatrixGameType::StartSubActivity()
{
    if (!accounts::LoginManager::IsUserLoggedIn())
        return;
    const WedgeMatrixPointSetup* point = Model().WedgeMatrixActivePoint();
    if (point == nullptr)
        return;
    try
    {
        std::shared_ptr<data::Activity> sub =
            data::SessionAndActivityManager::Instance().CreateSubActivity(*_hub.Refs().gameTypeModel);
        if (!sub)
            return;
        sub->TypeId = 103;
        sub->SubTypeId = static_cast<std::int32_t>(data::Activity::GameImprovementsSubType::WedgeMatrixSubActivity);
        sub->AdditionalData = SubActivityAdditionalData(point->CurrentSwing());
        if (!data::TableAccess::InsertOrUpdate(*sub))
            app::AppLog::LogError("The Wedge Matrix sub-activity's type was not stored");
        Model().SubActivity = sub;
        app::AppLog::Log("Added new Wedge Matrix subactivity. ID = " + std::to_string(sub->Id));
    }
    catch (const std::exception& exception)
    {
        app::AppLog::LogException(exception);
    }
}

void WedgeMatrixGameType::FinishSubActivity()
{
    GameImprovementModel& model = Model();
    if (!model.SubActivity)
        return;
    const std::int32_t id = model.SubActivity->Id;
    data::SessionAndActivityManager::Instance().CloseSubActivity();
    app::AppLog::Log("Closed Wedge Matrix subactivity. ID = " + std::to_string(id));
    model.SubActivity.reset();
}

void WedgeMatrixGameType::UpdateTargetInfoPanel()
{
    WedgeMatrixPointInfoView* info = _pointInfoView.Get();
    const GameImprovementModel& model = Model();
    const WedgeMatrixPointSetup* point = model.WedgeMatrixActivePoint();
    if (info == nullptr || point == nullptr)
        return;
    info->UpdateInfo(model.CurrentPoint + 1, static_cast<int>(model.WedgeMatrixGameData->Points.size()),
                     point->CurrentSwing(), point->CurrentSwingNumber(), static_cast<int>(point->SwingTypeList.size()),
                     model.CurrentShot, model.MaxShotsPerPoint, ClubNameOf(point));
}

void WedgeMatrixGameType::UpdateHUDPanel()
{
    WedgeMatrixPointInfoView* info = _pointInfoView.Get();
    const GameImprovementModel& model = Model();
    const WedgeMatrixPointSetup* point = model.WedgeMatrixActivePoint();
    if (info == nullptr || point == nullptr)
        return;
    info->UpdatePanel(model.CurrentPoint + 1, static_cast<int>(model.WedgeMatrixGameData->Points.size()),
                      point->CurrentSwing());
}

void WedgeMatrixGameType::OnFlightWasDeleted(simulation::TFlightData& flight)
{
    ShowReplayDeleteButtons(false);
    GameImprovementModel& model = Model();
    WedgeMatrixPointSetup* point = model.WedgeMatrixActivePoint();
    if (point == nullptr)
        return;
    const auto shots = point->GetShots(point->CurrentSwing());
    // The very record first; a record of the same shot id (a copy) otherwise.
    auto found =
        std::find_if(shots.begin(), shots.end(), [&flight](const auto& shot) { return shot.get() == &flight; });
    if (found == shots.end())
        found = std::find_if(shots.begin(), shots.end(),
                             [&flight](const auto& shot) { return shot->esnShotId == flight.esnShotId; });
    if (found != shots.end())
        point->RemoveShot(found->get());
    model.CurrentShot = point->ShotsCount() + 1;
    UpdateTargetInfoPanel();
    UpdateHUDPanel();
}

void WedgeMatrixGameType::OnDeleteShot()
{
    // A block without shots lets its club be changed again.
    if (Model().CurrentShot == 1)
        BlockCurrentClub(false);
}

void WedgeMatrixGameType::BlockCurrentClub(bool block)
{
    if (WedgeMatrixSetupView* setup = _setupView.Get())
        setup->BlockTarget(Model().CurrentPoint, block);
}

void WedgeMatrixGameType::SelectActiveClub()
{
    const GameImprovementController::References& r = _hub.Refs();
    hud::ClubPopUpManager* picker = r.gameUiHolder != nullptr ? r.gameUiHolder->ClubPopUpManager_.Get() : nullptr;
    if (picker == nullptr)
        return;
    if (const WedgeMatrixPointSetup* point = Model().WedgeMatrixActivePoint())
        picker->SetClub(point->ClubInfo);
}

void WedgeMatrixGameType::ShowReplayDeleteButtons(bool show)
{
    if (WedgeMatrixPointInfoView* info = _pointInfoView.Get())
        info->ShowButtons(show);
}

void WedgeMatrixGameType::BlockSettingsButton(bool block)
{
    if (WedgeMatrixHudView* hud = _hudView.Get())
        hud->BlockSettingsButton(block);
}

void WedgeMatrixGameType::ShowFinalResult()
{
    ShowReplayDeleteButtons(false);
    CleanupPrevPoint();
    app::ScreenController* screens = Screens();
    WedgeMatrixResultsView* results =
        screens != nullptr ? screens->ShowScreen<WedgeMatrixResultsView>(false, app::ShowScreenMode::ClearHistory)
                           : nullptr;
    if (results == nullptr)
    {
        app::AppLog::LogError("The Wedge Matrix results screen is missing");
        return;
    }
    _resultsView = results;
    results->Init(&Model(), [this] { _hub.RequestExitGame(); });
    app::SlideInAndOutPanel::HideAll();
}

// ---- Leaving, new game, repeat ------------------------------------------------------------------

void WedgeMatrixGameType::CloseResults()
{
    WedgeMatrixResultsView* results = _resultsView.Get();
    _resultsView.Reset();
    if (results == nullptr)
        return;
    // The game is being left: closing the screen no longer asks to leave, it just closes.
    results->Init(&Model(), {});
    if (results->IsHidden())
        return;
    app::ScreenController* screens = Screens();
    if (screens != nullptr && screens->CurrentScreen() == results)
        NavigateBack();
    else
        results->Hide();
}

void WedgeMatrixGameType::ExitGame()
{
    _hub.OnDeleteShot.Unsubscribe(_deleteShotHandle);
    _deleteShotHandle = 0;
    CloseResults();
    if (WedgeMatrixSetupView* setup = _setupView.Get())
    {
        setup->Deinit();
        NavigateBack();
    }
}

void WedgeMatrixGameType::NewGame()
{
    CloseResults();
    if (WedgeMatrixSetupView* setup = _setupView.Get())
    {
        setup->Deinit();
        setup->Reinit();
    }
    NavigateBack();
    Model().WedgeMatrixGameData.reset();
    ShowReplayDeleteButtons(false);
}

WedgeMatrixSetupPreset WedgeMatrixGameType::CurrentSetupPreset() const
{
    const GameImprovementController::References& r = _hub.Refs();
    const GameImprovementModel& model = Model();
    WedgeMatrixSetupPreset preset(kCurrentSetupName);
    preset.ShotsPerPoint = model.MaxShotsPerPoint;
    preset.BestShotsSelected = model.MaxBestShotsSelected;
    preset.IsTotal = _isTotal;
    const hud::GameSettings* settings = r.gameUiHolder != nullptr ? r.gameUiHolder->GameSettingsView() : nullptr;
    preset.IsLefty = settings != nullptr && settings->IsHandnessLefty();
    if (const std::shared_ptr<WedgeMatrixGameData>& data = model.WedgeMatrixGameData)
    {
        for (const WedgeMatrixPointSetup& point : data->Points)
            preset.Clubs.push_back(point.ClubInfo.UniqueId());
        if (!data->Points.empty())
            preset.SwingTypeList = data->Points.front().SwingTypeList;
    }
    return preset;
}

void WedgeMatrixGameType::RepeatGame()
{
    WedgeMatrixSetupView* setup = _setupView.Get();
    const std::shared_ptr<WedgeMatrixGameData> data = Model().WedgeMatrixGameData;
    if (setup == nullptr || !data || data->Points.empty())
        return;
    CloseResults();
    const WedgeMatrixSetupPreset preset = CurrentSetupPreset();
    data->Reset();
    setup->Deinit();
    NavigateBack();
    setup->Init(preset, &Model(), _hub.Refs().gameTypeModel);
    ShowReplayDeleteButtons(false);
}

} // namespace games
