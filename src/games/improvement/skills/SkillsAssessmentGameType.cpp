#include "games/improvement/skills/SkillsAssessmentGameType.h"

#include "accounts/LoginManager.h"
#include "app/log/AppLog.h"
#include "app/screens/ScreenController.h"
#include "app/screens/SlideInAndOutPanel.h"
#include "app/settings/UnitsConverter.h"
#include "data/Activity.h"
#include "data/SessionAndActivityManager.h"
#include "data/Shot.h"
#include "data/User.h"
#include "data/mapper/TableAccess.h"
#include "engine/math/Rounding.h"
#include "engine/scene/SceneObject.h"
#include "games/challenges/CGameScoreCard.h"
#include "games/improvement/GameImprovementModel.h"
#include "games/improvement/hub/GameImprovementController.h"
#include "games/improvement/hub/GameImprovementModes.h"
#include "games/improvement/skills/SkillsAssessmentData.h"
#include "games/improvement/skills/SkillsAssessmentHudView.h"
#include "games/improvement/skills/SkillsAssessmentNextTargetPopupView.h"
#include "games/improvement/skills/SkillsAssessmentSetupView.h"
#include "games/improvement/skills/SkillsAssessmentTargetInfoView.h"
#include "games/improvement/skills/results/SkillAssessmentPerformanceView.h"
#include "games/practice/greens/GreenTargetView.h"
#include "hud/ClubPopUpManager.h"
#include "hud/GameSettings.h"
#include "hud/GameUIHolder.h"
#include "simulation/flight/CBallFlightManager.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/game/CSimulationManager.h"
#include "simulation/game/controllers/BallController.h"
#include "simulation/game/models/FlightsModel.h"
#include "simulation/game/models/GameModel.h"
#include "simulation/game/models/GameTypeModel.h"
#include "simulation/range/HitMissView.h"
#include "simulation/range/OfflinePanelTargetView.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace games
{

namespace
{

/// Scene metres to range yards.
constexpr float kYardsPerMetre = 1.09361f;
constexpr const char* kNoValue = "--";

app::ScreenController* Screens() { return app::ScreenController::Instance(); }

template <typename T> T* FindView() { return engine::SceneObject::FindObjectOfType<T>(true); }

} // namespace

SkillsAssessmentGameType::SkillsAssessmentGameType(GameImprovementController& hub,
                                                   std::filesystem::path exportDataFolder)
    : _hub(hub), _serializer(std::move(exportDataFolder))
{
    if (SkillsAssessmentHudView* hud = FindView<SkillsAssessmentHudView>())
    {
        _hudView = hud;
        hud->Init([this] { ShowSettings(); });
        hud->ShowLite();
    }
    if (SkillsAssessmentTargetInfoView* info = FindView<SkillsAssessmentTargetInfoView>())
    {
        _targetInfoView = info;
        info->Init([this] { _hub.OnReplayShotButtonClick(); }, [this] { _hub.OnDeleteShotButtonClick(); });
        info->Hide();
    }
    ShowSettings();
}

SkillsAssessmentGameType::~SkillsAssessmentGameType()
{
    _hub.OnDeleteShot.Unsubscribe(_deleteShotHandle);
    if (SkillsAssessmentSetupView* setup = _setupView.Get())
    {
        setup->OnSetupCompleted.Unsubscribe(_setupCompletedHandle);
        setup->OnSetupUpdated.Unsubscribe(_setupUpdatedHandle);
    }
}

void SkillsAssessmentGameType::Register()
{
    GameImprovementModes::Register(simulation::GAME_RULES_TYPE::SkillsAssessment,
                                   [](GameImprovementController& hub) -> std::unique_ptr<IGameImprovementMode>
                                   { return std::make_unique<SkillsAssessmentGameType>(hub); });
}

GameImprovementModel& SkillsAssessmentGameType::Model() const { return *_hub.Refs().gameImprovementModel; }

std::vector<SkillAssessmentTargetSetup>* SkillsAssessmentGameType::Targets() const
{
    const std::shared_ptr<SAGameData>& data = Model().SkillsAssessmentGameData;
    return data ? &data->Targets : nullptr;
}

void SkillsAssessmentGameType::NavigateBack()
{
    if (app::ScreenController* screens = Screens())
        (void)screens->Back();
}

std::optional<SkillsAssessmentSetupPreset> SkillsAssessmentGameType::GetSavedSetup() const
{
    if (!accounts::LoginManager::IsUserLoggedIn())
        return SkillsAssessmentSetupPreset::GetDefault();
    if (data::User* user = accounts::LoginManager::CurrentUserData())
        return user->Settings().SASettings().LastGameSettings;
    return std::nullopt;
}

// ---- Setup --------------------------------------------------------------------------------------

void SkillsAssessmentGameType::ShowSettings()
{
    app::ScreenController* screens = Screens();
    SkillsAssessmentSetupView* setup =
        screens != nullptr ? screens->ShowScreen<SkillsAssessmentSetupView>(false, app::ShowScreenMode::ClearHistory)
                           : FindView<SkillsAssessmentSetupView>();
    if (setup == nullptr)
    {
        app::AppLog::LogError("The Skills Assessment setup screen is missing");
        return;
    }
    if (_setupView.Get() != setup)
    {
        if (SkillsAssessmentSetupView* previous = _setupView.Get())
        {
            previous->OnSetupCompleted.Unsubscribe(_setupCompletedHandle);
            previous->OnSetupUpdated.Unsubscribe(_setupUpdatedHandle);
        }
        _setupView = setup;
        _setupCompletedHandle = setup->OnSetupCompleted.Subscribe(
            [this](int shots, int best, bool isLefty, const std::vector<SkillAssessmentTargetSetup>& targets)
            { SetupCompleted(shots, best, isLefty, targets); });
        _setupUpdatedHandle = setup->OnSetupUpdated.Subscribe(
            [this](const std::vector<SkillAssessmentTargetSetup>& targets, bool isLefty)
            { SetupUpdated(targets, isLefty); });
    }
    setup->Init(GetSavedSetup(), &Model(), _hub.Refs().gameTypeModel);
}

void SkillsAssessmentGameType::SetupCompleted(int maxShotsPerTarget, int maxBestShotsSelected, bool isLefty,
                                              const std::vector<SkillAssessmentTargetSetup>& assessmentTargetSetups)
{
    const GameImprovementController::References& r = _hub.Refs();
    GameImprovementModel& model = Model();
    model.MaxShotsPerPoint = maxShotsPerTarget;
    model.MaxBestShotsSelected = maxBestShotsSelected;
    model.SkillsAssessmentGameData = std::make_shared<SAGameData>(assessmentTargetSetups, engine::DateTime::Now());
    if (SkillsAssessmentSetupView* setup = _setupView.Get())
        setup->Hide();
    if (SkillsAssessmentHudView* hud = _hudView.Get())
        hud->ShowExtended();
    if (r.gameUiHolder != nullptr)
        if (hud::GameSettings* settings = r.gameUiHolder->GameSettingsView())
            settings->UpdateHandnessValue(isLefty);
    model.SetupCompleted = true;
    r.gameModel->IsReadyForGameStart = true;
    r.ballController->UnlockShot();
    _hub.StartGameplay();
}

void SkillsAssessmentGameType::SetupUpdated(const std::vector<SkillAssessmentTargetSetup>& assessmentTargetSetups,
                                            bool isLefty)
{
    const GameImprovementController::References& r = _hub.Refs();
    if (const std::shared_ptr<SAGameData>& data = Model().SkillsAssessmentGameData)
        (void)data->UpdateSetup(assessmentTargetSetups);
    if (r.gameUiHolder != nullptr)
        if (hud::GameSettings* settings = r.gameUiHolder->GameSettingsView())
            settings->UpdateHandnessValue(isLefty);
    RemoveTarget();
    PlaceTarget();
    UpdateTargetInfoPanel();
    if (r.gameUiHolder != nullptr)
        if (hud::ClubPopUpManager* picker = r.gameUiHolder->ClubPopUpManager_.Get())
            if (const SkillAssessmentTargetSetup* target = Model().SAActiveTarget())
                picker->SetClub(target->ClubInfo);
    UpdateHUDPanel();
    UpdateSubActivity();
    if (SkillsAssessmentSetupView* setup = _setupView.Get())
        setup->Hide();
}

void SkillsAssessmentGameType::UpdateSubActivity()
{
    GameImprovementModel& model = Model();
    const SkillAssessmentTargetSetup* target = model.SAActiveTarget();
    if (!model.SubActivity || target == nullptr)
        return;
    model.SubActivity->DistanceToTarget = target->Distance;
    if (!data::TableAccess::InsertOrUpdate(*model.SubActivity))
        app::AppLog::LogError("The Skills Assessment sub-activity's distance was not stored");
}

// ---- The hub's contract -------------------------------------------------------------------------

void SkillsAssessmentGameType::StartGameplay()
{
    if (SkillsAssessmentTargetInfoView* info = _targetInfoView.Get())
        info->Show();
    _hub.OnDeleteShot.Unsubscribe(_deleteShotHandle);
    _deleteShotHandle = _hub.OnDeleteShot.Subscribe([this] { OnDeleteShot(); });
}

void SkillsAssessmentGameType::ShotStarted()
{
    BlockCurrentTarget(true);
    ShowReplayDeleteButtons(false);
}

void SkillsAssessmentGameType::ShotDone(const engine::Vector3& ballPosition)
{
    const GameImprovementController::References& r = _hub.Refs();
    practice::GreenTargetView* green = r.gameUiHolder != nullptr ? r.gameUiHolder->GreenTargetView_.Get() : nullptr;
    const engine::Vector3 pin = green != nullptr ? green->GetPosition() : engine::Vector3{};
    const float distanceToPin = simulation::CSimulationManager::CalculateDistanceYards(pin, ballPosition);
    const float leftRight = (ballPosition.x - pin.x) * kYardsPerMetre;
    const float shortLong = (ballPosition.z - pin.z) * kYardsPerMetre;
    simulation::FlightsModel::FlightPtr flight = r.flightsModel->GetMostRecentFlight();
    if (r.gameModel->IsReplay && r.flightsModel->ReplayShotData())
        flight = r.flightsModel->ReplayShotData();
    _currentShotData = std::make_shared<SkillAssessmentShotData>(distanceToPin, leftRight, shortLong, flight);
    SetBallHitResult(distanceToPin <= SkillAssessmentShotData::HitDistance);
}

void SkillsAssessmentGameType::SetBallHitResult(bool hit)
{
    const GameImprovementController::References& r = _hub.Refs();
    if (_currentShotData)
        if (const SkillAssessmentTargetSetup* target = Model().SAActiveTarget())
            (void)_currentShotData->CalculateDynamicHandicap(target->Distance);
    UpdateTargetInfoPanel();
    if (r.gameUiHolder != nullptr)
        if (simulation::HitMissView* banner = r.gameUiHolder->HitMissView_.Get())
        {
            if (hit)
                banner->ShowHit();
            else
                banner->ShowMiss();
        }
    if (accounts::LoginManager::IsUserLoggedIn() && !r.gameModel->IsReplay)
    {
        if (data::Shot* shot = data::SessionAndActivityManager::Instance().GetLastShotFromCurrentActivity())
        {
            shot->ChallengeScoreDetail = hit ? 1 : 0;
            shot->IsDirty = true;
            if (!data::TableAccess::InsertOrUpdate(*shot))
                app::AppLog::LogError("The Skills Assessment shot's hit was not stored");
        }
    }
    _hub.ShowBallHitResult();
}

void SkillsAssessmentGameType::AddShotToCurrentTarget(const engine::Vector3&)
{
    const GameImprovementController::References& r = _hub.Refs();
    if (r.gameModel->IsReplay)
    {
        ShowReplayDeleteButtons(true);
        return;
    }
    GameImprovementModel& model = Model();
    SkillAssessmentTargetSetup* target = model.SAActiveTarget();
    if (target != nullptr && _currentShotData)
        target->AddShot(_currentShotData);
    if (_currentShotData && accounts::LoginManager::IsUserLoggedIn())
    {
        if (data::Shot* shot = data::SessionAndActivityManager::Instance().GetLastShotFromCurrentActivity())
        {
            shot->Score = _currentShotData->DistanceToPin();
            shot->XOffset = _currentShotData->LeftRightDistance();
            shot->YOffset = _currentShotData->ShortLongDistance();
            shot->IsDirty = true;
            if (!data::TableAccess::InsertOrUpdate(*shot))
                app::AppLog::LogError("The Skills Assessment shot's offsets were not stored");
        }
    }
    UpdateHUDPanel();
    UpdateTargetInfoPanel();
    if (model.IsGameCompleted)
    {
        ShowFinalResult();
        return;
    }
    const int held = target != nullptr ? static_cast<int>(target->Shots().size()) : 0;
    ShowReplayDeleteButtons(held < model.MaxShotsPerPoint);
}

void SkillsAssessmentGameType::CleanupPrevPoint()
{
    _currentShotData.reset();
    RemoveTarget();
    GameImprovementModel& model = Model();
    SkillAssessmentTargetSetup* target = model.SAActiveTarget();
    if (target == nullptr)
        return;
    const GameImprovementController::References& r = _hub.Refs();
    while (static_cast<int>(target->Shots().size()) > std::max(model.MaxBestShotsSelected, 0))
    {
        const std::vector<SkillAssessmentTargetSetup::ShotPtr>& shots = target->Shots();
        // The farthest from the pin goes first; the earliest of equal ones.
        auto worst = shots.begin();
        for (auto shot = shots.begin(); shot != shots.end(); ++shot)
            if ((*shot)->DistanceToPin() > (*worst)->DistanceToPin())
                worst = shot;
        const SkillAssessmentTargetSetup::ShotPtr held = *worst;
        simulation::TFlightData* flight = held->ShotFlightData().get();
        const auto& flights = r.flightsModel->RecentFlights();
        const bool inFlights = flight != nullptr && std::any_of(flights.begin(), flights.end(),
                                                                [flight](const auto& f) { return f.get() == flight; });
        // Deleting the flight raises the deletion event, whose handler takes the shot off the target.
        if (inFlights && r.ballFlightManager != nullptr)
            r.ballFlightManager->DeleteFlight(flight);
        // A shot whose flight is gone already would stay for ever: every round removes one.
        target->RemoveShot(held.get());
    }
}

void SkillsAssessmentGameType::StartSubActivity()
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
        sub->SubTypeId = static_cast<std::int32_t>(data::Activity::GameImprovementsSubType::SkillsAssessmentSubActivity);
        if (const SkillAssessmentTargetSetup* target = Model().SAActiveTarget())
            sub->DistanceToTarget = target->Distance;
        if (!data::TableAccess::InsertOrUpdate(*sub))
            app::AppLog::LogError("The Skills Assessment sub-activity was not stored");
        Model().SubActivity = sub;
        app::AppLog::Log("Added new Skills Assessment subactivity. ID = " + std::to_string(sub->Id));
    }
    catch (const std::exception& exception)
    {
        app::AppLog::LogException(exception);
    }
}

void SkillsAssessmentGameType::FinishSubActivity()
{
    GameImprovementModel& model = Model();
    if (!model.SubActivity)
        return;
    const std::int32_t id = model.SubActivity->Id;
    data::SessionAndActivityManager::Instance().CloseSubActivity();
    app::AppLog::Log("Closed Skills Assessment subactivity. ID = " + std::to_string(id));
    model.SubActivity.reset();
}

void SkillsAssessmentGameType::UpdateTargetInfoPanel()
{
    SkillsAssessmentTargetInfoView* info = _targetInfoView.Get();
    if (info == nullptr)
        return;
    const GameImprovementModel& model = Model();
    const SkillAssessmentTargetSetup* target = model.SAActiveTarget();
    std::string distance;
    if (target != nullptr)
        distance = std::to_string(engine::rounding::RoundHalfEvenToInt(app::UnitsConverter::Instance().GetDistance(target->Distance))) +
                   " " + app::UnitsConverter::CurrentDistanceUnitsShort();
    const std::string toPin =
        _currentShotData ? challenges::CGameScoreCard::GetFormattedScore(_currentShotData->DistanceToPin(),
                                                                         challenges::POINTS_TYPE::INCHES)
                         : kNoValue;
    const std::string handicap = _currentShotData
                                     ? SkillAssessmentTargetSetup::GetHandicapString(_currentShotData->DynamicHandicap())
                                     : kNoValue;
    info->UpdateInfo(distance, model.CurrentShot, model.MaxShotsPerPoint, toPin, handicap);
}

void SkillsAssessmentGameType::PlaceTarget()
{
    const GameImprovementController::References& r = _hub.Refs();
    const SkillAssessmentTargetSetup* target = Model().SAActiveTarget();
    if (target == nullptr || r.gameUiHolder == nullptr)
        return;
    if (practice::GreenTargetView* green = r.gameUiHolder->GreenTargetView_.Get())
    {
        try
        {
            green->CreateSkillsAssessmentTarget(SA_TARGET_DIAMETER, target->Distance, this);
        }
        catch (const std::exception& exception)
        {
            app::AppLog::LogException(exception);
        }
    }
    if (simulation::OfflinePanelTargetView* offline = r.gameUiHolder->OfflinePanelTargetView_.Get())
        offline->CreateSATarget(static_cast<float>(SA_TARGET_DIAMETER), target->Distance);
}

void SkillsAssessmentGameType::RemoveTarget()
{
    const GameImprovementController::References& r = _hub.Refs();
    if (r.gameUiHolder == nullptr)
        return;
    if (practice::GreenTargetView* green = r.gameUiHolder->GreenTargetView_.Get())
        green->RemoveTarget();
    if (simulation::OfflinePanelTargetView* offline = r.gameUiHolder->OfflinePanelTargetView_.Get())
        offline->RemoveTarget();
}

void SkillsAssessmentGameType::SetupNextPoint() { PlaceTarget(); }

void SkillsAssessmentGameType::UpdateHUDPanel()
{
    SkillsAssessmentHudView* hud = _hudView.Get();
    const std::vector<SkillAssessmentTargetSetup>* targets = Targets();
    if (hud == nullptr)
        return;
    const GameImprovementModel& model = Model();
    hud->UpdatePanel(model.SAActiveTarget(), model.CurrentPoint + 1,
                     targets != nullptr ? static_cast<int>(targets->size()) : 0, model.MaxShotsPerPoint);
}

void SkillsAssessmentGameType::ShowNextTargetPopup()
{
    app::ScreenController* screens = Screens();
    SkillsAssessmentNextTargetPopupView* popup = FindView<SkillsAssessmentNextTargetPopupView>();
    std::vector<SkillAssessmentTargetSetup>* targets = Targets();
    const GameImprovementModel& model = Model();
    const auto next = static_cast<std::size_t>(model.CurrentPoint + 1);
    if (popup == nullptr || targets == nullptr || next >= targets->size())
        return;
    if (screens != nullptr)
        screens->ForceHideAll();
    _nextTargetView = popup;
    popup->Init((*targets)[next], model.NextPointNumber(), [this] { _hub.NextPoint(); }, [this] { RedoPoint(); },
                [this] { RedoShot(); });
    if (screens != nullptr)
        (void)screens->ShowScreen<SkillsAssessmentNextTargetPopupView>(false, app::ShowScreenMode::ClearHistory);
    else
        popup->Show();
    ShowReplayDeleteButtons(false);
}

void SkillsAssessmentGameType::OnFlightWasDeleted(simulation::TFlightData& flight)
{
    ShowReplayDeleteButtons(false);
    GameImprovementModel& model = Model();
    SkillAssessmentTargetSetup* target = model.SAActiveTarget();
    if (target == nullptr)
        return;
    const auto& shots = target->Shots();
    const auto found = std::find_if(shots.begin(), shots.end(),
                                    [&flight](const SkillAssessmentTargetSetup::ShotPtr& shot)
                                    { return shot->ShotFlightData() && shot->ShotFlightData()->esnShotId == flight.esnShotId; });
    if (found != shots.end())
    {
        const SkillAssessmentTargetSetup::ShotPtr held = *found;
        target->RemoveShot(held.get());
    }
    model.CurrentShot = static_cast<int>(target->Shots().size()) + 1;
    _currentShotData = target->Shots().empty() ? nullptr : target->Shots().back();
    UpdateTargetInfoPanel();
    UpdateHUDPanel();
}

void SkillsAssessmentGameType::ExitGame()
{
    _hub.OnDeleteShot.Unsubscribe(_deleteShotHandle);
    _deleteShotHandle = 0;
    NavigateBack();
}

void SkillsAssessmentGameType::NewGame()
{
    if (SkillAssessmentPerformanceView* results = _resultsView.Get())
        results->Deinit();
    if (SkillsAssessmentSetupView* setup = _setupView.Get())
        setup->Reinit();
    NavigateBack();
    _currentShotData.reset();
    _resultsView.Reset();
    Model().SkillsAssessmentGameData.reset();
    ShowReplayDeleteButtons(false);
}

SkillsAssessmentSetupPreset SkillsAssessmentGameType::LastGamePreset() const
{
    const GameImprovementController::References& r = _hub.Refs();
    const GameImprovementModel& model = Model();
    SkillsAssessmentSetupPreset preset(kLastGameName);
    preset.ShotsPerTarget = model.MaxShotsPerPoint;
    preset.BestShotsSelected = model.MaxBestShotsSelected;
    const hud::GameSettings* settings = r.gameUiHolder != nullptr ? r.gameUiHolder->GameSettingsView() : nullptr;
    preset.IsLefty = settings != nullptr && settings->IsHandnessLefty();
    if (const std::vector<SkillAssessmentTargetSetup>* targets = Targets())
        for (const SkillAssessmentTargetSetup& target : *targets)
        {
            preset.Clubs.push_back(target.ClubInfo.UniqueId());
            preset.Distances.push_back(target.Distance);
        }
    return preset;
}

void SkillsAssessmentGameType::RepeatGame()
{
    SkillsAssessmentSetupView* setup = _setupView.Get();
    const std::shared_ptr<SAGameData> data = Model().SkillsAssessmentGameData;
    if (setup == nullptr || !data || data->Targets.empty())
        return;
    _currentShotData.reset();
    SkillAssessmentPerformanceView* results = _resultsView.Get();
    if (results != nullptr)
    {
        NavigateBack();
        results->HideViewWhenStartedNewGame();
    }
    const SkillsAssessmentSetupPreset preset = LastGamePreset();
    data->Reset();
    setup->Deinit();
    NavigateBack();
    setup->Init(preset, &Model(), _hub.Refs().gameTypeModel);
    if (results != nullptr)
    {
        results->Deinit();
        NavigateBack();
    }
    ShowReplayDeleteButtons(false);
}

void SkillsAssessmentGameType::BlockSettingsButton(bool block)
{
    if (SkillsAssessmentHudView* hud = _hudView.Get())
        hud->BlockSettingsButton(block);
}

// ---- Own steps ----------------------------------------------------------------------------------

void SkillsAssessmentGameType::RedoPoint()
{
    if (SkillAssessmentTargetSetup* target = Model().SAActiveTarget())
        target->Reset();
    BlockCurrentTarget(false);
    _currentShotData.reset();
    _hub.RedoPoint();
}

void SkillsAssessmentGameType::RedoShot()
{
    const SkillAssessmentTargetSetup* target = Model().SAActiveTarget();
    const std::size_t count = target != nullptr ? target->Shots().size() : 0;
    _currentShotData = count >= 2 ? target->Shots()[count - 2] : nullptr;
    _hub.RedoShot();
}

void SkillsAssessmentGameType::OnDeleteShot()
{
    if (Model().CurrentShot == 1)
        BlockCurrentTarget(false);
}

void SkillsAssessmentGameType::BlockCurrentTarget(bool block)
{
    if (SkillsAssessmentSetupView* setup = _setupView.Get())
        setup->BlockTarget(Model().CurrentPoint, block);
}

void SkillsAssessmentGameType::ShowReplayDeleteButtons(bool show)
{
    if (SkillsAssessmentTargetInfoView* info = _targetInfoView.Get())
        info->ShowButtons(show);
}

void SkillsAssessmentGameType::SerializeGameToXml()
{
    if (std::vector<SkillAssessmentTargetSetup>* targets = Targets())
        _serializer.Serialize(*targets);
}

void SkillsAssessmentGameType::ShowFinalResult()
{
    ShowReplayDeleteButtons(false);
    CleanupPrevPoint();
    SerializeGameToXml();
    app::ScreenController* screens = Screens();
    if (screens != nullptr)
        screens->ForceHideAll();
    SkillAssessmentPerformanceView* results =
        screens != nullptr
            ? screens->ShowScreen<SkillAssessmentPerformanceView>(false, app::ShowScreenMode::ClearHistory)
            : nullptr;
    if (results == nullptr)
    {
        app::AppLog::LogError("The Skills Assessment results screen is missing");
        return;
    }
    _resultsView = results;
    results->Init(&Model(), [this] { _hub.ShowExitPopup(); });
    app::SlideInAndOutPanel::HideAll();
}

} // namespace games
