/*
 * Runs the block cycle of an improvement mode, leaving to `Traits` and to the mode's virtual steps
 * what differs between modes. The setup screen's two events are passed on to the mode, for which
 * `ApplySetup` stores the shot counts and the game data in the model. From then on the model is
 * the shared state: a shot start locks the point, its landing records the shot, and a deleted
 * flight renumbers the next one. When the model reports the game as completed, the block is
 * trimmed to its best shots and the results screen opens. Views are kept as refs and looked up
 * again at each use, so a missing panel is skipped.
 */
#pragma once

// The member definitions of `ImprovementGameType`. Included by a mode's source after the full
// types its traits name, which then instantiates the class for its traits.

#include "accounts/LoginManager.h"
#include "app/screens/ScreenController.h"
#include "app/screens/SlideInAndOutPanel.h"
#include "data/User.h"
#include "engine/scene/SceneObject.h"
#include "games/improvement/GameImprovementModel.h"
#include "games/improvement/common/ImprovementGameType.h"
#include "games/improvement/hub/GameImprovementModes.h"
#include "hud/ClubPopUpManager.h"
#include "hud/GameUIHolder.h"
#include "simulation/flight/CBallFlightManager.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/game/controllers/ClubController.h"
#include "simulation/game/models/FlightsModel.h"
#include "simulation/game/models/GameModel.h"

#include <algorithm>
#include <utility>

namespace games
{

template <typename Traits>
ImprovementGameType<Traits>::ImprovementGameType(GameImprovementController& hub)
    : ImprovementModeBase(hub, Traits::kName)
{
}

// The setup screen's handlers capture `this`, so they have to be removed before the mode goes
// away, as the screen may outlive it.
template <typename Traits> ImprovementGameType<Traits>::~ImprovementGameType() { UnsubscribeSetup(); }

template <typename Traits> void ImprovementGameType<Traits>::Register()
{
    // The factory builds the derived mode, not this base, so `Traits::Mode` needs a public
    // constructor that takes the hub.
    GameImprovementModes::Register(Traits::kRules,
                                   [](GameImprovementController& hub) -> std::unique_ptr<IGameImprovementMode>
                                   { return std::make_unique<typename Traits::Mode>(hub); });
}

// ---- Model data ---------------------------------------------------------------------------------

template <typename Traits> auto ImprovementGameType<Traits>::Data() const -> std::shared_ptr<GameDataType>&
{
    // This is the model's own pointer, not a copy: assigning to it or resetting it, as
    // `ApplySetup` and `ForgetGame` do, changes the model.
    return Traits::Data(Model());
}

template <typename Traits> auto ImprovementGameType<Traits>::ActivePoint() const -> PointType*
{
    return Traits::ActivePoint(Model());
}

template <typename Traits> auto ImprovementGameType<Traits>::Points() const -> std::vector<PointType>*
{
    const std::shared_ptr<GameDataType>& data = Data();
    // The list belongs to the game data, so do not keep the pointer across a call that replaces or
    // drops that data.
    return data ? &Traits::Points(*data) : nullptr;
}

// ---- Wiring -------------------------------------------------------------------------------------

template <typename Traits> void ImprovementGameType<Traits>::AttachInfoView(bool showFirst)
{
    InfoViewType* info = engine::SceneObject::FindObjectOfType<InfoViewType>(true);
    if (info == nullptr)
        return;
    _infoView = info;
    if (showFirst)
        info->Show();
    info->Init([this] { _hub.OnReplayShotButtonClick(); }, [this] { _hub.OnDeleteShotButtonClick(); });
    // The panel stays hidden until `StartGameplay` shows it.
    info->Hide();
}

template <typename Traits> auto ImprovementGameType<Traits>::FindHudView() -> HudViewType*
{
    HudViewType* hud = engine::SceneObject::FindObjectOfType<HudViewType>(true);
    // The ref is set even when the search finds nothing, and the same null goes to the caller, who
    // has to check it.
    _hudView = hud;
    return hud;
}

// ---- Setup --------------------------------------------------------------------------------------

template <typename Traits> auto ImprovementGameType<Traits>::SavedSetup() const -> std::optional<PresetType>
{
    // Three outcomes: nobody logged in gives the default preset, a user with data gives that
    // user's last settings, and a login without user data gives an empty optional, not the
    // default.
    if (!accounts::LoginManager::IsUserLoggedIn())
        return PresetType::GetDefault();
    if (data::User* user = accounts::LoginManager::CurrentUserData())
        return Traits::LastGameSettings(*user);
    return std::nullopt;
}

template <typename Traits> void ImprovementGameType<Traits>::ShowSettings()
{
    app::ScreenController* screens = Screens();
    // Without a screen controller the setup screen is looked up in the scene instead, and can
    // still be subscribed to and initialised.
    SetupViewType* setup = screens != nullptr
                               ? screens->template ShowScreen<SetupViewType>(false, app::ShowScreenMode::ClearHistory)
                               : engine::SceneObject::FindObjectOfType<SetupViewType>(true);
    if (setup == nullptr)
    {
        LogError("setup screen is missing");
        return;
    }
    // Opening the same screen again must not subscribe twice, or one completed setup would run the
    // mode's handler two times.
    if (_setupView.Get() != setup)
    {
        // The old handlers go first, while `_setupView` still names the screen they belong to;
        // after the assignment they could no longer be reached.
        UnsubscribeSetup();
        _setupView = setup;
        SubscribeSetup(*setup);
    }
    // An initialised screen keeps its state and ignores this.
    setup->Init(SavedSetup(), &Model(), Refs().gameTypeModel);
}

template <typename Traits> void ImprovementGameType<Traits>::SubscribeSetup(SetupViewType& setup)
{
    // The generic lambda forwards whatever values the event carries, so each mode's
    // `SetupCompleted` and `SetupUpdated` must accept the arguments of its own setup screen's
    // events.
    _setupCompletedHandle = Traits::SetupCompletedEvent(setup).Subscribe([this](const auto&... values)
                                                                         { Self().SetupCompleted(values...); });
    _setupUpdatedHandle =
        Traits::SetupUpdatedEvent(setup).Subscribe([this](const auto&... values) { Self().SetupUpdated(values...); });
}

template <typename Traits> void ImprovementGameType<Traits>::UnsubscribeSetup()
{
    if (SetupViewType* previous = _setupView.Get())
    {
        Traits::SetupCompletedEvent(*previous).Unsubscribe(_setupCompletedHandle);
        Traits::SetupUpdatedEvent(*previous).Unsubscribe(_setupUpdatedHandle);
    }
    // Cleared even when the screen is gone, so an old id is never used on the next screen.
    _setupCompletedHandle = 0;
    _setupUpdatedHandle = 0;
}

template <typename Traits>
void ImprovementGameType<Traits>::ApplySetup(int shotsPerPoint, int bestShots, std::shared_ptr<GameDataType> data)
{
    GameImprovementModel& model = Model();
    model.MaxShotsPerPoint = shotsPerPoint;
    model.MaxBestShotsSelected = bestShots;
    Data() = std::move(data);
    HideSetup();
    if (HudViewType* hud = HudView())
        hud->ShowExtended();
}

template <typename Traits> void ImprovementGameType<Traits>::FinishSetupUpdate()
{
    UpdateTargetInfoPanel();
    SelectActiveClub();
    UpdateHUDPanel();
    HideSetup();
}

template <typename Traits> void ImprovementGameType<Traits>::SelectActiveClub() const
{
    if (const simulation::ClubController* clubs = Refs().clubController)
        clubs->SetClub();
}

template <typename Traits> void ImprovementGameType<Traits>::HideSetup() const
{
    if (SetupViewType* setup = SetupView())
        setup->Hide();
}

// ---- The block cycle ----------------------------------------------------------------------------

template <typename Traits> void ImprovementGameType<Traits>::StartGameplay()
{
    if (InfoViewType* info = InfoView())
        info->Show();
    ListenToDeleteShot();
}

template <typename Traits> void ImprovementGameType<Traits>::ShotStarted()
{
    // The lock set here is lifted by `RedoPoint`, or by `OnDeleteShot` once the block is empty
    // again. The buttons return when the shot is added.
    BlockCurrentPoint(true);
    ShowReplayDeleteButtons(false);
}

template <typename Traits> void ImprovementGameType<Traits>::AddShotToCurrentTarget(const engine::Vector3&)
{
    // A replayed flight was recorded when it was first hit; going on would count it a second time.
    if (Refs().gameModel->IsReplay)
    {
        ShowReplayDeleteButtons(true);
        return;
    }
    const GameImprovementModel& model = Model();
    // Fetched once and read again after `RecordShot`, so a mode's `RecordShot` must not add or
    // remove points, which could leave this pointer dangling.
    PointType* point = ActivePoint();
    RecordShot(point);
    UpdateHUDPanel();
    UpdateTargetInfoPanel();
    // Returns before the buttons are handled below, because `ShowFinalResult` hides them and they
    // must not come back over the results.
    if (model.IsGameCompleted)
    {
        ShowFinalResult();
        return;
    }
    const int held = point != nullptr ? Traits::ShotCount(*point) : 0;
    // With a limit of 5, the buttons return after the fourth shot (4 < 5) but not after the fifth,
    // which fills the block.
    ShowReplayDeleteButtons(held < model.MaxShotsPerPoint);
}

template <typename Traits> void ImprovementGameType<Traits>::CleanupPrevPoint()
{
    PointType* point = ActivePoint();
    if (point == nullptr)
        return;
    const GameImprovementController::References& r = Refs();
    // A negative setting counts as 0 and empties the block. With 5 shots held and 3 to keep, the
    // loop runs twice and drops the two worst.
    const int kept = std::max(Model().MaxBestShotsSelected, 0);
    while (Traits::ShotCount(*point) > kept)
    {
        // Held by value, because the deletion handler may already have taken the shot off the
        // point when `RemoveShot` is given its address below.
        const ShotPtr shot = Traits::WorstShot(*point);
        if (!shot)
            break;
        simulation::TFlightData* flight = Traits::FlightOf(shot);
        const auto& flights = r.flightsModel->RecentFlights();
        // The flight is compared by address, and the search ends before `DeleteFlight` can change
        // the list it walks.
        const bool inFlights =
            flight != nullptr &&
            std::any_of(flights.begin(), flights.end(), [flight](const auto& held) { return held.get() == flight; });
        // Deleting the flight raises the deletion event, whose handler takes the shot off the point
        // (and the hub marks its stored row deleted).
        if (inFlights && r.ballFlightManager != nullptr)
            r.ballFlightManager->DeleteFlight(flight);
        // A shot whose flight is gone already leaves the point here, so every round removes one.
        point->RemoveShot(shot.get());
    }
}

template <typename Traits> void ImprovementGameType<Traits>::OnFlightWasDeleted(simulation::TFlightData& flight)
{
    ShowReplayDeleteButtons(false);
    PointType* point = ActivePoint();
    if (point == nullptr)
        return;
    // Kept in a local vector, so `found` stays valid while `RemoveShot` changes the point's own
    // shots.
    const std::vector<ShotPtr> shots = Traits::BlockShots(*point);
    // The very record first; a record of the same shot id (a copy) otherwise.
    auto found = std::find_if(shots.begin(), shots.end(),
                              [&flight](const ShotPtr& shot) { return Traits::FlightOf(shot) == &flight; });
    if (found == shots.end())
        found = std::find_if(shots.begin(), shots.end(),
                             [&flight](const ShotPtr& shot)
                             {
                                 const simulation::TFlightData* held = Traits::FlightOf(shot);
                                 return held != nullptr && held->esnShotId == flight.esnShotId;
                             });
    if (found != shots.end())
        point->RemoveShot(found->get());
    // Numbers the next shot from what is left: 3 shots held make it 4, and an empty block makes it
    // 1, the value `OnDeleteShot` tests before it unlocks the club. This also runs when no shot
    // matched.
    Model().CurrentShot = Traits::ShotCount(*point) + 1;
    OnShotRemoved(*point);
    UpdateTargetInfoPanel();
    UpdateHUDPanel();
}

template <typename Traits> void ImprovementGameType<Traits>::RedoPoint()
{
    EmptyBlock(ActivePoint());
    // The unlock reads the model's `CurrentPoint`, so it is done before the hub takes over and may
    // change it.
    BlockCurrentPoint(false);
    _hub.RedoPoint();
}

template <typename Traits> void ImprovementGameType<Traits>::OnDeleteShot()
{
    // A block without shots lets its club be changed again.
    if (Model().CurrentShot == 1)
        BlockCurrentPoint(false);
}

template <typename Traits> void ImprovementGameType<Traits>::BlockCurrentPoint(bool block) const
{
    if (SetupViewType* setup = SetupView())
        setup->BlockTarget(Model().CurrentPoint, block);
}

template <typename Traits> void ImprovementGameType<Traits>::ShowReplayDeleteButtons(bool show) const
{
    if (InfoViewType* info = InfoView())
        info->ShowButtons(show);
}

template <typename Traits> void ImprovementGameType<Traits>::BlockSettingsButton(bool block)
{
    if (HudViewType* hud = HudView())
        hud->BlockSettingsButton(block);
}

template <typename Traits>
template <typename Init>
void ImprovementGameType<Traits>::PresentNextPointPopup(PopupViewType& popup, Init init)
{
    // Remembered before `init` runs, so `PopupView()` already works inside it; filling comes
    // before showing, so the popup does not appear with old content.
    _popupView = &popup;
    init(popup);
    if (app::ScreenController* screens = Screens())
        (void)screens->template ShowScreen<PopupViewType>(false, app::ShowScreenMode::ClearHistory);
    else
        popup.Show();
    ShowReplayDeleteButtons(false);
}

// ---- Results, new game, repeat ------------------------------------------------------------------

template <typename Traits> void ImprovementGameType<Traits>::PrepareResultsScreen()
{
    if (app::ScreenController* screens = Screens())
        screens->ForceHideAll();
}

template <typename Traits> void ImprovementGameType<Traits>::ShowFinalResult()
{
    ShowReplayDeleteButtons(false);
    // Trimming comes before `InitResults`, so the results are built from the kept shots. Hiding
    // the screens comes before `ShowScreen`, as the other order would hide the results too.
    CleanupPrevPoint();
    PrepareResultsScreen();
    app::ScreenController* screens = Screens();
    ResultsViewType* results =
        screens != nullptr ? screens->template ShowScreen<ResultsViewType>(false, app::ShowScreenMode::ClearHistory)
                           : nullptr;
    if (results == nullptr)
    {
        LogError("results screen is missing");
        return;
    }
    // Stored before `InitResults`, so the mode can already reach the screen through
    // `ResultsView()`.
    _resultsView = results;
    InitResults(*results);
    app::SlideInAndOutPanel::HideAll();
}

template <typename Traits> bool ImprovementGameType<Traits>::HasGameToRepeat() const
{
    const std::vector<PointType>* points = Points();
    return SetupView() != nullptr && points != nullptr && !points->empty();
}

template <typename Traits> void ImprovementGameType<Traits>::RestartSetup(const PresetType& preset)
{
    // Used without a null check: call this only after `HasGameToRepeat` has returned true.
    SetupViewType* setup = SetupView();
    // Clears the game data in place and leaves it in the model, whereas `ForgetGame` lets go of
    // the object itself.
    if (const std::shared_ptr<GameDataType> data = Data())
        data->Reset();
    // An initialised screen ignores `Init`, so without this `Deinit` the preset below would have
    // no effect.
    setup->Deinit();
    NavigateBack();
    setup->Init(preset, &Model(), Refs().gameTypeModel);
}

template <typename Traits> void ImprovementGameType<Traits>::ForgetGame()
{
    _resultsView.Reset();
    Data().reset();
    ShowReplayDeleteButtons(false);
}

template <typename Traits>
template <typename Results>
void ImprovementGameType<Traits>::LeaveResultsForNewGame(Results* results)
{
    // Null when no game has been finished, and then there is no screen to go back from.
    if (results == nullptr)
        return;
    NavigateBack();
    results->HideViewWhenStartedNewGame();
}

} // namespace games
