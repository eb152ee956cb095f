/*
 * Runs a Wedge Matrix game as a series of blocks, each being one club played at one swing length.
 * SetupCompleted builds the game data, StartGameplay announces the first block in a popup, and the
 * popup's NextPoint callback moves the model to a block and opens its sub-activity. RecordShot
 * then files each flight under the block's swing length. The model's CurrentPoint and the active
 * point's current swing together say which block is being played, so the order in which they
 * change matters to the panels, popup and stored data that read them.
 */
#include "games/improvement/wedgematrix/WedgeMatrixGameType.h"

#include "accounts/LoginManager.h"
#include "app/log/AppLog.h"
#include "data/Activity.h"
#include "data/Shot.h"
#include "games/improvement/WedgeMatrixSetupPreset.h"
#include "games/improvement/common/ImprovementGameTypeImpl.h"
#include "games/improvement/wedgematrix/WedgeMatrixHudView.h"
#include "games/improvement/wedgematrix/WedgeMatrixNextPointPopupView.h"
#include "games/improvement/wedgematrix/WedgeMatrixPointInfoView.h"
#include "games/improvement/wedgematrix/WedgeMatrixSetupView.h"
#include "games/improvement/wedgematrix/results/WedgeMatrixResultsView.h"
#include "games/practice/fairways/GolfFieldFairwaysView.h"
#include "hud/GameSettings.h"
#include "hud/NumericDisplays.h"
#include "hud/ReplayDeleteView.h"
#include "simulation/game/controllers/ActivityContoller.h"
#include "simulation/game/controllers/BallController.h"
#include "simulation/game/models/ActivityModel.h"
#include "simulation/range/TracerManager.h"

#include <nlohmann/json.hpp>

#include <string>

namespace games
{

// Explicit instantiation: the members of the shared template are generated in this source file,
// which is why the header with their definitions is included above.
template class ImprovementGameType<WedgeMatrixTraits>;

namespace
{

/// Yards to scene metres.
constexpr float kMetresPerYard = 0.9144f;

// A missing point and a club without a name both give an empty string, so callers can pass the
// result straight to a label.
std::string ClubNameOf(const WedgeMatrixPointSetup* point)
{
    return point != nullptr ? point->ClubInfo.ClubName.value_or("") : std::string();
}

} // namespace

// The HUD, the field and the info panel are prepared first and the setup screen is opened last.
// Views that are not present are skipped, so the constructor also completes without a UI holder.
WedgeMatrixGameType::WedgeMatrixGameType(GameImprovementController& hub) : ImprovementGameType(hub)
{
    const GameImprovementController::References& r = Refs();
    if (WedgeMatrixHudView* view = FindHudView())
    {
        view->Init([this] { ShowSettings(); });
        view->ShowLite();
    }
    if (r.gameUiHolder != nullptr)
        if (practice::GolfFieldFairwaysView* field = r.gameUiHolder->GolfFieldFairwaysView_.Get())
        {
            field->ShowWedgeMatrix(true);
            // The green's size is kept in yards while the field takes metres; 10 yards, for
            // instance, become 9.144.
            field->SetWedgeMatrixParams(WMGreenWidth * kMetresPerYard, WMGreenLength * kMetresPerYard);
        }
    ColourTracersByPoint();
    AttachInfoView(true);
    ShowSettings();
}

// ---- Setup --------------------------------------------------------------------------------------

void WedgeMatrixGameType::ApplyRangeSettings(bool isLefty, bool isTotal, bool greenGround)
{
    const GameImprovementController::References& r = Refs();
    hud::GameSettings* settings = r.gameUiHolder != nullptr ? r.gameUiHolder->GameSettingsView() : nullptr;
    if (settings == nullptr)
        return;
    settings->UpdateHandnessValue(isLefty);
    settings->SetDistanceToTotal(isTotal);
    // Only a new setup asks for the green surface. An update during a game passes false and leaves
    // the ground condition as it is.
    if (greenGround)
        settings->SetGroundConditionSuperSoft(true, simulation::GrassModel::GrassType::GRASS_TYPE_GREEN);
}

// The points are copied into a new game object, so later edits to the caller's list do not reach
// the running game. The game has to be configured before ShowFirstBlock, which reads the points
// and the shot limit back from the model.
void WedgeMatrixGameType::SetupCompleted(int shotsPerPoint, int bestShots, bool isLefty, bool isTotal,
                                         const std::vector<WedgeMatrixPointSetup>& points)
{
    _isTotal = isTotal;
    ApplySetup(shotsPerPoint, bestShots, std::make_shared<WedgeMatrixGameData>(points, engine::DateTime::Now()));
    ApplyRangeSettings(isLefty, isTotal, true);
    StartConfiguredGame();
    // The preview of the first block is shown once in the lifetime of this object; later setups
    // skip it.
    if (isFisrt)
    {
        ShowFirstBlock();
        isFisrt = false;
    }
}

// Previews club 1 and shot 1 on the panels before play begins. ActivePoint follows the model's
// CurrentPoint, so the model is set to the first club just for these calls and does not keep the
// preview values afterwards.
void WedgeMatrixGameType::ShowFirstBlock()
{
    GameImprovementModel& model = Model();
    model.CurrentShot = 1;
    model.CurrentPoint = 0;
    if (WedgeMatrixPointInfoView* info = InfoView())
        if (const WedgeMatrixPointSetup* first = ActivePoint())
            info->ShowInfo(1, static_cast<int>(Points()->size()), first->CurrentSwing(), first->CurrentSwingNumber(),
                           static_cast<int>(first->SwingTypeList.size()), model.CurrentShot, model.MaxShotsPerPoint,
                           ClubNameOf(first));
    UpdateHUDPanel();
    model.CurrentShot = GameImprovementModel::InitialTargetIndex;
    model.CurrentPoint = GameImprovementModel::InitialTargetIndex;
}

void WedgeMatrixGameType::SetupUpdated(const std::vector<WedgeMatrixPointSetup>& points, bool isLefty, bool isTotal)
{
    // A refused update is ignored on purpose: the points stay unchanged, and the range settings
    // are still applied below.
    if (const std::shared_ptr<WedgeMatrixGameData>& data = Data())
        (void)data->UpdateSetup(points);
    // The game keeps the distance choice it was set up with; the range shows the new one.
    ApplyRangeSettings(isLefty, isTotal, false);
    FinishSetupUpdate();
}

// Describes the running game as a setup that RepeatGame can start again. The distance choice comes
// from the game's own _isTotal, while the handedness is read from the range.
WedgeMatrixSetupPreset WedgeMatrixGameType::CurrentSetupPreset() const
{
    const GameImprovementModel& model = Model();
    WedgeMatrixSetupPreset preset(kCurrentSetupName);
    preset.ShotsPerPoint = model.MaxShotsPerPoint;
    preset.BestShotsSelected = model.MaxBestShotsSelected;
    preset.IsTotal = _isTotal;
    preset.IsLefty = IsRangeLefty();
    if (const std::vector<WedgeMatrixPointSetup>* points = Points())
    {
        for (const WedgeMatrixPointSetup& point : *points)
            preset.Clubs.push_back(point.ClubInfo.UniqueId());
        // A preset has a single list of swing lengths for all its clubs, so the first club's list
        // stands for the rest.
        if (!points->empty())
            preset.SwingTypeList = points->front().SwingTypeList;
    }
    return preset;
}

// ---- Which block comes next ---------------------------------------------------------------------

const WedgeMatrixPointSetup* WedgeMatrixGameType::NextPointSetup() const
{
    const GameImprovementModel& model = Model();
    const std::shared_ptr<WedgeMatrixGameData>& data = model.WedgeMatrixGameData;
    if (!data || data->Points.empty())
        return nullptr;
    // A negative index means that no block has been started, so the first club is the one to
    // announce.
    if (model.CurrentPoint < 0)
        return &data->Points.front();
    const WedgeMatrixPointSetup* active = model.WedgeMatrixActivePoint();
    // A club with swing lengths left is itself the next point. Without an active point this
    // returns null.
    if (active == nullptr || !active->IsLastSwing())
        return active;
    // With 3 clubs, finishing the last swing of club index 1 gives index 2; finishing that of
    // index 2 gives null, meaning no block remains.
    const auto next = static_cast<std::size_t>(model.CurrentPoint) + 1;
    return next < data->Points.size() ? &data->Points[next] : nullptr;
}

// Has to agree with NextPointSetup, since the popup shows both results side by side. For clubs
// played with Half and Full, the answer during Half is Full, and during Full it is the next club's
// Half.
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
        // After the last club there is no next point, so the active club's own list supplies a
        // value.
        const WedgeMatrixPointSetup& from = next != nullptr ? *next : *active;
        return from.SwingTypeList.empty() ? SwingTypes::OneQuarter : from.SwingTypeList.front();
    }
    return active->NextSwing();
}

// ---- The hub's contract -------------------------------------------------------------------------

void WedgeMatrixGameType::StartGameplay()
{
    const GameImprovementController::References& r = Refs();
    if (WedgeMatrixPointInfoView* info = InfoView())
        info->Show();
    r.flightsModel->ClearAllData();
    // An activity is started only for a logged-in user and only when none is open, so an existing
    // one is continued.
    if (accounts::LoginManager::IsUserLoggedIn() && !r.activityModel->Activity && r.activityController != nullptr)
        r.activityController->StartActivity();
    GameImprovementModel& model = Model();
    // Both negative: the popup announces the first block.
    model.CurrentPoint = -1;
    model.CurrentShot = -1;
    ShowNextTargetPopup();
    if (WedgeMatrixNextPointPopupView* popup = PopupView())
        popup->ShowButtons(false, false, true);
    // The starting indices are set only after the popup has been filled, because NextPointSetup
    // and NextSwingType read the negative values to find the first block.
    model.CurrentPoint = GameImprovementModel::InitialTargetIndex;
    model.CurrentShot = GameImprovementModel::InitialShotIndex;
    ListenToDeleteShot();
}

void WedgeMatrixGameType::ShowNextTargetPopup()
{
    WedgeMatrixNextPointPopupView* popup = engine::SceneObject::FindObjectOfType<WedgeMatrixNextPointPopupView>(true);
    const std::vector<WedgeMatrixPointSetup>* points = Points();
    // Without a points list the popup could not state how many clubs there are, so it is not
    // opened at all.
    if (popup == nullptr || points == nullptr)
    {
        LogError("next-block popup cannot be shown");
        return;
    }
    // The outer lambda captures locals by reference and must therefore run before this method
    // returns. The button callbacks inside it capture this alone and may be called later.
    PresentNextPointPopup(*popup,
                          [&](WedgeMatrixNextPointPopupView& view)
                          {
                              view.Init(
                                  NextPointSetup(), Model().NextPointNumber(), static_cast<int>(points->size()),
                                  NextSwingType(), [this] { NextPoint(); }, [this] { RedoPoint(); },
                                  [this] { _hub.RedoShot(); });
                          });
}

// Closes the finished block, moves the model to the next one and opens it. The old sub-activity
// must be finished before the indices move, and the new one started after, because its stored data
// is taken from the active point and its current swing.
void WedgeMatrixGameType::NextPoint()
{
    const GameImprovementController::References& r = Refs();
    GameImprovementModel& model = Model();
    CleanupPrevPoint();
    FinishSubActivity();
    // One block leaves at most MaxShotsPerPoint tracers, so that many of the latest are removed.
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
    WedgeMatrixPointSetup* active = ActivePoint();
    // With two clubs played at Half and Full, the blocks run Half and Full on the first club, then
    // Half and Full on the second. From no block at all, an index of -1 is raised to 0.
    if (model.CurrentPoint < 0 || active == nullptr || active->IsLastSwing())
    {
        ++model.CurrentPoint;
        // ActivePoint is read again because the index has just changed, and it may be null past
        // the last club. The swing is set explicitly so that the club begins at its first length
        // even if it stood at another.
        if (WedgeMatrixPointSetup* next = ActivePoint(); next != nullptr && !next->SwingTypeList.empty())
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
    // Shots are accepted only now that the indices, the club and the panels all describe the new
    // block.
    model.IsReadyForShot = true;
    NavigateBack();
}

// GetShots hands out a copy whose shared pointers keep every shot alive, so removing from the
// point inside the loop disturbs neither the iteration nor the raw pointer passed on.
void WedgeMatrixGameType::EmptyBlock(WedgeMatrixPointSetup* point)
{
    // Only the block just played starts again: its shots leave the point here, the hub deletes
    // their flights (and stored rows), and the open sub-activity keeps this swing length.
    if (point != nullptr)
        for (const auto& shot : point->GetShots(point->CurrentSwing()))
            point->RemoveShot(shot.get());
}

void WedgeMatrixGameType::ShotDone(const engine::Vector3&) { _hub.ShowBallHitResult(); }

// The swing length is read once and used for the flight, and again for the stored row. AddShot
// files the shot under that same current swing, so the block must not advance before this has run.
void WedgeMatrixGameType::RecordShot(WedgeMatrixPointSetup* point)
{
    const simulation::FlightsModel::FlightPtr flight = Refs().flightsModel->GetMostRecentFlight();
    if (point == nullptr || !flight)
        return;
    const SwingTypes swing = point->CurrentSwing();
    flight->swingLength = static_cast<std::int32_t>(swing);
    point->AddShot(flight);
    // The swing is captured by value, so the row receives this block's length whenever the
    // callback runs.
    StoreLastShotRow([swing](data::Shot& shot) { shot.SwingLength = static_cast<std::int32_t>(swing); },
                     "shot's swing length was not stored");
}

// Builds a JSON object with the single key SwingTypeKey, whose value for a half swing is "Half",
// and escapes the quotes of the resulting text.
std::string WedgeMatrixGameType::SubActivityAdditionalData(SwingTypes swing)
{
    nlohmann::ordered_json json;
    json[std::string(SwingTypeKey)] = std::string(SwingTypesName(swing));
    return EscapeQuotes(json.dump());
}

void WedgeMatrixGameType::StartSubActivity()
{
    // A sub-activity belongs to a block: none without a current point.
    if (ActivePoint() != nullptr)
        ImprovementGameType::StartSubActivity();
}

// Without an active point the additional data stays as it was; StartSubActivity already avoids
// that case.
void WedgeMatrixGameType::FillSubActivity(data::Activity& subActivity) const
{
    subActivity.SubTypeId = static_cast<std::int32_t>(data::Activity::GameImprovementsSubType::WedgeMatrixSubActivity);
    if (const WedgeMatrixPointSetup* point = ActivePoint())
        subActivity.AdditionalData = SubActivityAdditionalData(point->CurrentSwing());
}

void WedgeMatrixGameType::UpdateTargetInfoPanel()
{
    WedgeMatrixPointInfoView* info = InfoView();
    const WedgeMatrixPointSetup* point = ActivePoint();
    if (info == nullptr || point == nullptr)
        return;
    const GameImprovementModel& model = Model();
    // The point index is zero-based in the model and shown from one, so index 2 of 5 clubs appears
    // as 3 of 5. The swing number is passed on zero-based. A non-null active point implies a
    // points list, hence the unchecked Points().
    info->UpdateInfo(model.CurrentPoint + 1, static_cast<int>(Points()->size()), point->CurrentSwing(),
                     point->CurrentSwingNumber(), static_cast<int>(point->SwingTypeList.size()), model.CurrentShot,
                     model.MaxShotsPerPoint, ClubNameOf(point));
}

void WedgeMatrixGameType::UpdateHUDPanel()
{
    WedgeMatrixPointInfoView* info = InfoView();
    const WedgeMatrixPointSetup* point = ActivePoint();
    if (info == nullptr || point == nullptr)
        return;
    info->UpdatePanel(Model().CurrentPoint + 1, static_cast<int>(Points()->size()), point->CurrentSwing());
}

// ---- Results, leaving, new game, repeat ---------------------------------------------------------

void WedgeMatrixGameType::PrepareResultsScreen()
{
    // The results screen replaces the current screen; the others stay as they are.
}

// While a game is running, closing the results goes through the hub's exit request; CloseResults
// later replaces this action with an empty one.
void WedgeMatrixGameType::InitResults(WedgeMatrixResultsView& results)
{
    results.Init(&Model(), [this] { _hub.RequestExitGame(); });
}

void WedgeMatrixGameType::CloseResults()
{
    // The pointer is fetched before the stored reference is cleared, since it is still needed to
    // close the screen.
    WedgeMatrixResultsView* results = ResultsView();
    _resultsView.Reset();
    if (results == nullptr)
        return;
    // The game is being left: closing the screen no longer asks to leave, it just closes.
    results->Init(&Model(), {});
    // A hidden screen needs no closing, and navigating back for it would leave some other screen
    // instead.
    if (results->IsHidden())
        return;
    app::ScreenController* screens = Screens();
    // When the results are the current screen, the way out is through navigation, so that the
    // controller's idea of the current screen stays right. Otherwise they are just hidden.
    if (screens != nullptr && screens->CurrentScreen() == results)
        NavigateBack();
    else
        results->Hide();
}

// Deleting shots is disconnected first, so no such event reaches the game while its screens are
// being closed.
void WedgeMatrixGameType::ExitGame()
{
    StopListeningToDeleteShot();
    CloseResults();
    if (WedgeMatrixSetupView* setup = SetupView())
    {
        setup->Deinit();
        NavigateBack();
    }
}

// The setup screen is cleared and initialised again before navigating back, and the old game is
// forgotten last, after CloseResults has made its final use of the model.
void WedgeMatrixGameType::NewGame()
{
    CloseResults();
    if (WedgeMatrixSetupView* setup = SetupView())
    {
        setup->Deinit();
        setup->Reinit();
    }
    NavigateBack();
    ForgetGame();
}

// The preset is built from the current game before RestartSetup begins, so the clubs, swing
// lengths and shot limits carry over. Without a game to repeat, nothing is closed or changed.
void WedgeMatrixGameType::RepeatGame()
{
    if (!HasGameToRepeat())
        return;
    CloseResults();
    RestartSetup(CurrentSetupPreset());
    ShowReplayDeleteButtons(false);
}

} // namespace games
