/*
 * Plays a target game on the range: it places a green for the active target, measures where the
 * ball came to rest, and keeps views, stored rows and game data in step. SetupCompleted builds the
 * game data from the setup screen and starts play, while SetupUpdated changes a running game. For
 * a shot, ShotDone builds `_currentShotData`, SetBallHitResult rates and shows it, and RecordShot
 * adds that same record to the target. These steps share `_currentShotData`; null means there is
 * no shot to show, and removing shots or emptying a block moves it back or clears it. The active
 * target and shot limits come from the improvement model.
 */
#include "games/improvement/skills/SkillsAssessmentGameType.h"

#include "app/log/AppLog.h"
#include "app/settings/UnitsConverter.h"
#include "data/Activity.h"
#include "data/Shot.h"
#include "data/mapper/TableAccess.h"
#include "engine/math/Rounding.h"
#include "games/challenges/CGameScoreCard.h"
#include "games/improvement/common/ImprovementGameTypeImpl.h"
#include "games/improvement/skills/SkillsAssessmentData.h"
#include "games/improvement/skills/SkillsAssessmentHudView.h"
#include "games/improvement/skills/SkillsAssessmentNextTargetPopupView.h"
#include "games/improvement/skills/SkillsAssessmentSetupView.h"
#include "games/improvement/skills/SkillsAssessmentTargetInfoView.h"
#include "games/improvement/skills/results/SkillAssessmentPerformanceView.h"
#include "games/practice/greens/GreenTargetView.h"
#include "simulation/game/CSimulationManager.h"
#include "simulation/range/HitMissView.h"
#include "simulation/range/OfflinePanelTargetView.h"

#include <exception>
#include <string>

namespace games
{

// Instantiates the shared block cycle here because the traits' `auto` accessors need the complete
// data and view types, which the includes above supply.
template class ImprovementGameType<SkillsAssessmentTraits>;

namespace
{

/// Scene metres to range yards.
constexpr float kYardsPerMetre = 1.09361f;
// Stands in for both the distance to the pin and the handicap while there is no current shot.
constexpr const char* kNoValue = "--";

} // namespace

SkillsAssessmentGameType::SkillsAssessmentGameType(GameImprovementController& hub,
                                                   std::filesystem::path exportDataFolder)
    : ImprovementGameType(hub), _serializer(std::move(exportDataFolder))
{
    // The HUD is optional, so the mode can be built in a scene without one. The callback captures
    // this object and must not run after the mode is destroyed.
    if (SkillsAssessmentHudView* hud = FindHudView())
    {
        hud->Init([this] { ShowSettings(); });
        hud->ShowLite();
    }
    AttachInfoView();
    ShowSettings();
}

// ---- Setup --------------------------------------------------------------------------------------

void SkillsAssessmentGameType::SetupCompleted(int maxShotsPerTarget, int maxBestShotsSelected, bool isLefty,
                                              const std::vector<SkillAssessmentTargetSetup>& assessmentTargetSetups)
{
    // The targets are copied into a new game whose start time is now. Data and handedness are
    // applied before the game starts, so the first target is already available to the start step.
    ApplySetup(maxShotsPerTarget, maxBestShotsSelected,
               std::make_shared<SAGameData>(assessmentTargetSetups, engine::DateTime::Now()));
    ApplyHandedness(isLefty);
    StartConfiguredGame();
}

void SkillsAssessmentGameType::SetupUpdated(const std::vector<SkillAssessmentTargetSetup>& assessmentTargetSetups,
                                            bool isLefty)
{
    // A refused list leaves the targets unchanged, and the steps below then run with the old
    // distances. Accepted changes keep the shots already hit.
    if (const std::shared_ptr<SAGameData>& data = Data())
        (void)data->UpdateSetup(assessmentTargetSetups);
    ApplyHandedness(isLefty);
    // The green standing on the range was built for the old distance, so it is taken down and
    // placed again from the updated target.
    RemoveTarget();
    PlaceTarget();
    FinishSetupUpdate();
    UpdateSubActivity();
}

void SkillsAssessmentGameType::UpdateSubActivity()
{
    GameImprovementModel& model = Model();
    const SkillAssessmentTargetSetup* target = ActivePoint();
    if (!model.SubActivity || target == nullptr)
        return;
    model.SubActivity->DistanceToTarget = target->Distance;
    // The model already holds the new distance at this point; a failed write is logged and play
    // goes on.
    if (!data::TableAccess::InsertOrUpdate(*model.SubActivity))
        LogError("sub-activity's distance was not stored");
}

SkillsAssessmentSetupPreset SkillsAssessmentGameType::LastGamePreset() const
{
    const GameImprovementModel& model = Model();
    SkillsAssessmentSetupPreset preset(kLastGameName);
    preset.ShotsPerTarget = model.MaxShotsPerPoint;
    preset.BestShotsSelected = model.MaxBestShotsSelected;
    preset.IsLefty = IsRangeLefty();
    // Clubs and distances are filled in parallel, so index i in both lists describes target i.
    // Without game data both lists stay empty and just the counts and hand are carried over.
    if (const std::vector<SkillAssessmentTargetSetup>* targets = Points())
        for (const SkillAssessmentTargetSetup& target : *targets)
        {
            preset.Clubs.push_back(target.ClubInfo.UniqueId());
            preset.Distances.push_back(target.Distance);
        }
    return preset;
}

// ---- Scoring a shot -----------------------------------------------------------------------------

void SkillsAssessmentGameType::ShotDone(const engine::Vector3& ballPosition)
{
    // Offsets are plain axis differences from the pin: x gives left/right and z gives short/long.
    // A ball 10 m beyond the pin in z gives 10 * 1.09361 = 10.9361 yards long. Without a green the
    // pin is a default vector.
    const GameImprovementController::References& r = Refs();
    practice::GreenTargetView* green = r.gameUiHolder != nullptr ? r.gameUiHolder->GreenTargetView_.Get() : nullptr;
    const engine::Vector3 pin = green != nullptr ? green->GetPosition() : engine::Vector3{};
    const float distanceToPin = simulation::CSimulationManager::CalculateDistanceYards(pin, ballPosition);
    const float leftRight = (ballPosition.x - pin.x) * kYardsPerMetre;
    const float shortLong = (ballPosition.z - pin.z) * kYardsPerMetre;
    simulation::FlightsModel::FlightPtr flight = r.flightsModel->GetMostRecentFlight();
    // In a replay the replayed flight, when there is one, takes the place of the most recent one,
    // so the shot is tied to the flight being shown.
    if (r.gameModel->IsReplay && r.flightsModel->ReplayShotData())
        flight = r.flightsModel->ReplayShotData();
    _currentShotData = std::make_shared<SkillAssessmentShotData>(distanceToPin, leftRight, shortLong, flight);
    // The limit is inclusive: 15.0 yards is a hit, 15.1 a miss. The shot must be built before this
    // call, which reads `_currentShotData`.
    SetBallHitResult(distanceToPin <= SkillAssessmentShotData::HitDistance);
}

void SkillsAssessmentGameType::SetBallHitResult(bool hit)
{
    const GameImprovementController::References& r = Refs();
    // The handicap must be calculated before the info panel is refreshed, because the panel reads
    // the stored value, which is 0 until then. Without an active target it stays 0.
    if (_currentShotData)
        if (const SkillAssessmentTargetSetup* target = ActivePoint())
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
    // A replay shows the banner again but leaves the stored hit flag untouched.
    if (!r.gameModel->IsReplay)
        StoreLastShotRow([hit](data::Shot& shot) { shot.ChallengeScoreDetail = hit ? 1 : 0; },
                         "shot's hit was not stored");
    _hub.ShowBallHitResult();
}

// Adds the current record to its target and stores its distance and offsets. The target shares the
// pointer instead of copying the shot, so AddShot can recognise a record it already holds. With no
// current shot nothing is stored.
void SkillsAssessmentGameType::RecordShot(SkillAssessmentTargetSetup* target)
{
    if (!_currentShotData)
        return;
    if (target != nullptr)
        target->AddShot(_currentShotData);
    const SkillAssessmentShotData& shotData = *_currentShotData;
    StoreLastShotRow(
        [&shotData](data::Shot& shot)
        {
            shot.Score = shotData.DistanceToPin();
            shot.XOffset = shotData.LeftRightDistance();
            shot.YOffset = shotData.ShortLongDistance();
        },
        "shot's offsets were not stored");
}

// ---- The block cycle ----------------------------------------------------------------------------

void SkillsAssessmentGameType::CleanupPrevPoint()
{
    // Drops the finished target's last shot, so the next target's panel starts with "--" instead
    // of old values.
    _currentShotData.reset();
    RemoveTarget();
    ImprovementGameType::CleanupPrevPoint();
}

void SkillsAssessmentGameType::FillSubActivity(data::Activity& subActivity) const
{
    subActivity.SubTypeId =
        static_cast<std::int32_t>(data::Activity::GameImprovementsSubType::SkillsAssessmentSubActivity);
    if (const SkillAssessmentTargetSetup* target = ActivePoint())
        subActivity.DistanceToTarget = target->Distance;
}

void SkillsAssessmentGameType::UpdateTargetInfoPanel()
{
    SkillsAssessmentTargetInfoView* info = InfoView();
    if (info == nullptr)
        return;
    const GameImprovementModel& model = Model();
    const SkillAssessmentTargetSetup* target = ActivePoint();
    std::string distance;
    // Converts yards to the user's unit and rounds halves to the even number: 150.5 shows as 150,
    // 151.5 as 152. Without an active target the text stays empty.
    if (target != nullptr)
        distance = std::to_string(engine::rounding::RoundHalfEvenToInt(
                       app::UnitsConverter::Instance().GetDistance(target->Distance))) +
                   " " + app::UnitsConverter::CurrentDistanceUnitsShort();
    const std::string toPin = _currentShotData ? challenges::CGameScoreCard::GetFormattedScore(
                                                     _currentShotData->DistanceToPin(), challenges::POINTS_TYPE::INCHES)
                                               : kNoValue;
    // Shows the single shot's unclamped value; limits are left to the formatter, so 40 reads as
    // "36".
    const std::string handicap =
        _currentShotData ? SkillAssessmentTargetSetup::GetHandicapString(_currentShotData->DynamicHandicap())
                         : kNoValue;
    info->UpdateInfo(distance, model.CurrentShot, model.MaxShotsPerPoint, toPin, handicap);
}

void SkillsAssessmentGameType::PlaceTarget()
{
    const GameImprovementController::References& r = Refs();
    const SkillAssessmentTargetSetup* target = ActivePoint();
    if (target == nullptr || r.gameUiHolder == nullptr)
        return;
    if (practice::GreenTargetView* green = r.gameUiHolder->GreenTargetView_.Get())
    {
        // A failure to build the green is logged and does not stop the offline panel below from
        // getting its target.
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

// Clears the target from both views that PlaceTarget fills; a view that is missing is skipped.
void SkillsAssessmentGameType::RemoveTarget()
{
    const GameImprovementController::References& r = Refs();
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
    SkillsAssessmentHudView* hud = HudView();
    const std::vector<SkillAssessmentTargetSetup>* targets = Points();
    if (hud == nullptr)
        return;
    const GameImprovementModel& model = Model();
    // `CurrentPoint` counts from 0 and the panel from 1, so index 0 of five targets is passed as 1
    // and 5. Without game data the total is 0.
    hud->UpdatePanel(ActivePoint(), model.CurrentPoint + 1, targets != nullptr ? static_cast<int>(targets->size()) : 0,
                     model.MaxShotsPerPoint);
}

void SkillsAssessmentGameType::ShowNextTargetPopup()
{
    SkillsAssessmentNextTargetPopupView* popup =
        engine::SceneObject::FindObjectOfType<SkillsAssessmentNextTargetPopupView>(true);
    const std::vector<SkillAssessmentTargetSetup>* targets = Points();
    const GameImprovementModel& model = Model();
    // Index of the target to announce. On the last of five targets `CurrentPoint` is 4, so next is
    // 5, which is past the end, and no popup opens.
    const auto next = static_cast<std::size_t>(model.CurrentPoint + 1);
    if (popup == nullptr || targets == nullptr || next >= targets->size())
        return;
    if (app::ScreenController* screens = Screens())
        screens->ForceHideAll();
    // The popup's three choices are to go on to the next target, hit the whole block again, or hit
    // the last shot again.
    PresentNextPointPopup(*popup,
                          [&](SkillsAssessmentNextTargetPopupView& view)
                          {
                              view.Init((*targets)[next], model.NextPointNumber(), [this] { _hub.NextPoint(); },
                                        [this] { RedoPoint(); }, [this] { RedoShot(); });
                          });
}

void SkillsAssessmentGameType::OnShotRemoved(SkillAssessmentTargetSetup& target)
{
    // Falls back to the newest shot still held, or to null when the last one went, so the current
    // shot is not one that has been removed.
    _currentShotData = target.Shots().empty() ? nullptr : target.Shots().back();
}

void SkillsAssessmentGameType::EmptyBlock(SkillAssessmentTargetSetup* target)
{
    if (target != nullptr)
        target->Reset();
    _currentShotData.reset();
}

void SkillsAssessmentGameType::RedoShot()
{
    const SkillAssessmentTargetSetup* target = ActivePoint();
    const std::size_t count = target != nullptr ? target->Shots().size() : 0;
    // The newest shot is about to go, so the one before it becomes current: with three shots held
    // that is index 1. With one or none there is no earlier shot. This is set before the hub acts,
    // so a panel refreshed during that call reads the earlier shot.
    _currentShotData = count >= 2 ? target->Shots()[count - 2] : nullptr;
    _hub.RedoShot();
}

// ---- Results, leaving, new game, repeat ---------------------------------------------------------

void SkillsAssessmentGameType::SerializeGameToXml()
{
    // The targets are passed as mutable because their statistics are calculated on first read.
    if (std::vector<SkillAssessmentTargetSetup>* targets = Points())
        _serializer.Serialize(*targets);
}

void SkillsAssessmentGameType::PrepareResultsScreen()
{
    // The export is written before the shared step prepares the results.
    SerializeGameToXml();
    ImprovementGameType::PrepareResultsScreen();
}

void SkillsAssessmentGameType::InitResults(SkillAssessmentPerformanceView& results)
{
    results.Init(&Model(), [this] { _hub.ShowExitPopup(); });
}

void SkillsAssessmentGameType::ExitGame()
{
    // Stops reacting to deleted shots before the screen is left.
    StopListeningToDeleteShot();
    NavigateBack();
}

void SkillsAssessmentGameType::NewGame()
{
    if (SkillAssessmentPerformanceView* results = ResultsView())
        results->Deinit();
    if (SkillsAssessmentSetupView* setup = SetupView())
        setup->Reinit();
    NavigateBack();
    _currentShotData.reset();
    // Comes last, after the results and setup views have been reset and the current shot dropped,
    // as it discards the game they belonged to.
    ForgetGame();
}

void SkillsAssessmentGameType::RepeatGame()
{
    // Without a finished game there are no settings to repeat, so nothing changes.
    if (!HasGameToRepeat())
        return;
    _currentShotData.reset();
    SkillAssessmentPerformanceView* results = ResultsView();
    LeaveResultsForNewGame(results);
    // The preset is read from the model here, so the old game's data must still be there; unlike
    // NewGame, this path does not call ForgetGame.
    RestartSetup(LastGamePreset());
    // Navigates back only when there is a results view to leave.
    if (results != nullptr)
    {
        results->Deinit();
        NavigateBack();
    }
    ShowReplayDeleteButtons(false);
}

} // namespace games
