/*
 * Drives the HUD's numeric shot panel: it fills the tiles from the selected shot, moves that
 * selection, and keeps tracers, line graphs, averages and the edition's static panel in step with
 * it. The shared state is `selectedShot`, counted from 1 with 0 for no shot, which
 * `FlightAtSelection` turns into a flight. `Init` subscribes to the game, settings and club events
 * and ends in `SetPanels`; `Clean` gives the subscriptions back. `AnimateData` counts the values
 * up, while `UpdateShotDials` writes them at once for browsing. Between shot start and shot end,
 * `FixedUpdate` keeps the distance pair current.
 */
#include "hud/NumericDisplays.h"

#include "app/core/DeviceTypeUtility.h"
#include "app/localization/LocalizationManager.h"
#include "app/settings/UnitsConverter.h"
#include "engine/format/Format.h"
#include "engine/routine/Waits.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "games/challenges/hud/LeaderboardMenuView.h"
#include "hud/BottomNumDetailPanel.h"
#include "hud/ClubPopUpManager.h"
#include "hud/GameSettings.h"
#include "hud/GameUIHolder.h"
#include "hud/clubdata/ClubDataHooks.h"
#include "hud/numeric/LineGraphManager.h"
#include "hud/numeric/NumericData.h"
#include "hud/numeric/NumericDisplayStatic.h"
#include "hud/numeric/ShotTileValues.h"
#include "simulation/clubs/Club.h"
#include "simulation/flight/CBallFlightManager.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/game/CGameManager.h"
#include "simulation/game/controllers/FlightsController.h"
#include "simulation/game/models/FlightsModel.h"
#include "simulation/game/models/GameModel.h"
#include "simulation/game/models/GameTypeModel.h"
#include "simulation/range/TracerManager.h"

#include <algorithm>

namespace hud
{

namespace values = ShotTileValues;
using Rules = simulation::GAME_RULES_TYPE;

namespace
{

std::string Localized(std::string_view key) { return app::LocalizationManager::GetLocalizedString(key); }

// Tiles get the range 0 to `maximum`. A null tile is skipped, so callers can pass references the
// panel does not fill.
void InitTile(NumericData* tile, int maximum, std::string_view title, std::string_view unit = {})
{
    if (tile != nullptr)
        tile->Initialize(0, maximum, title, unit, false, "");
}

/// No club chosen: the catalogue's undefined club, or a club without a type.
bool IsUndefinedClubType(const std::string& type) { return type.empty() || type == simulation::Club::sUndefined; }

// Compares with the object's own state first, so asking for the state it already has does not call
// into the scene again.
void SetActive(engine::SceneObject* object, bool active)
{
    if (object != nullptr && object->ActiveSelf() != active)
        object->SetActive(active);
}

// Takes the tile component but switches its owning object, title and all; unlike the overload
// above it does not compare states first.
void SetActive(NumericData* tile, bool active)
{
    if (tile != nullptr)
        tile->Owner().SetActive(active);
}

} // namespace

// Copies the scene references and the selection. Subscription handles, model pointers and the
// running routine are not in the list, so a copy does not take over the source's subscriptions and
// needs its own `Init`. A new scene reference has to be added both here and in `RemapReferences`
// to reach a clone correctly.
NumericDisplays::NumericDisplays(const NumericDisplays& other)
    : Cloneable(other), backSpin(other.backSpin), launchAngle(other.launchAngle), ballSpeed(other.ballSpeed),
      clubSpeed(other.clubSpeed), sideAngle(other.sideAngle), sideSpin(other.sideSpin),
      mainDistanceDisplay(other.mainDistanceDisplay), secondaryDistanceDisplay(other.secondaryDistanceDisplay),
      avgTotal(other.avgTotal), avgCarry(other.avgCarry), totalSpin(other.totalSpin), spinAxis(other.spinAxis),
      offline(other.offline), practiceOffline(other.practiceOffline), practiceTotalYds(other.practiceTotalYds),
      _shotHeight(other._shotHeight), _shotDescentAngle(other._shotDescentAngle), _shotNumber(other._shotNumber),
      _nextShotButton(other._nextShotButton), _prevShotButton(other._prevShotButton),
      _replayButton(other._replayButton), _deleteShotButton(other._deleteShotButton),
      practicePanels(other.practicePanels), lineGraphManager(other.lineGraphManager),
      siblingNumericDisplay(other.siblingNumericDisplay),
      siblingNumericDisplayDARudi(other.siblingNumericDisplayDARudi), overviewNumericPanel(other.overviewNumericPanel),
      detailNumericPanel(other.detailNumericPanel), detailPanelBlocker(other.detailPanelBlocker),
      clubTypeButton(other.clubTypeButton), detailViewButton(other.detailViewButton),
      _spinAxisToggleButton(other._spinAxisToggleButton), heatMapPanel(other.heatMapPanel),
      offlineAxisPanel(other.offlineAxisPanel), selectedShot(other.selectedShot)
{
}

NumericDisplays::~NumericDisplays() = default;

void NumericDisplays::RemapReferences(const engine::CloneMap& map)
{
    // The list holds addresses of the members, so the assignment changes the members themselves
    // and not copies of them.
    for (auto* tile : {&backSpin, &launchAngle, &ballSpeed, &clubSpeed, &sideAngle, &sideSpin, &mainDistanceDisplay,
                       &secondaryDistanceDisplay, &avgTotal, &avgCarry, &totalSpin, &spinAxis, &offline,
                       &practiceOffline, &practiceTotalYds, &_shotHeight, &_shotDescentAngle})
        *tile = map.Remap(*tile);
    _shotNumber = map.Remap(_shotNumber);
    _nextShotButton = map.Remap(_nextShotButton);
    _prevShotButton = map.Remap(_prevShotButton);
    _replayButton = map.Remap(_replayButton);
    _deleteShotButton = map.Remap(_deleteShotButton);
    for (auto& panel : practicePanels)
        panel = map.Remap(panel);
    lineGraphManager = map.Remap(lineGraphManager);
    siblingNumericDisplay = map.Remap(siblingNumericDisplay);
    siblingNumericDisplayDARudi = map.Remap(siblingNumericDisplayDARudi);
    for (auto* object : {&overviewNumericPanel, &detailPanelBlocker, &heatMapPanel, &offlineAxisPanel})
        *object = map.Remap(*object);
    detailNumericPanel = map.Remap(detailNumericPanel);
    for (auto* button : {&clubTypeButton, &detailViewButton, &_spinAxisToggleButton})
        *button = map.Remap(*button);
    // The clone has subscribed to nothing and wired no button yet. Clearing these makes its own
    // `Init` do both; a wired flag left set would make `WireButtons` return early.
    _clubChangedHandle = 0;
    _clubSource.Reset();
    _buttonsWired = false;
}

// Either reference may be empty, so callers check the result for null before they use it.
NumericDisplayStatic* NumericDisplays::EditionStaticPanel() const
{
    return app::DeviceTypeUtility::IsOriginalMorvane() ? siblingNumericDisplay.Get()
                                                       : siblingNumericDisplayDARudi.Get();
}

// Can be called again with other collaborators. The pointers are kept without ownership, and those
// for the holder, settings, clubs and game manager may be null, in which case that part is
// skipped.
void NumericDisplays::Init(simulation::CGameManager* cGameManager, simulation::FlightsModel* flightDataStorage,
                           simulation::CBallFlightManager* ballFlightManager, simulation::GameTypeModel* gameTypeModel,
                           simulation::GameModel* gameModel, GameUIHolder* gameUiHolder,
                           simulation::FlightsController* flightsController)
{
    // Has to run before the members are overwritten: `Clean` needs the old game manager and the
    // old handles to unsubscribe.
    Clean();
    _cGameManager = cGameManager;
    _ballFlightManager = ballFlightManager;
    _gameTypeModel = gameTypeModel;
    _gameModel = gameModel;
    _gameUiHolder = gameUiHolder;
    _flightsController = flightsController;
    simulation::TracerManager* tracers = gameUiHolder != nullptr ? gameUiHolder->Tracers() : nullptr;
    if (NumericDisplayStatic* panel = EditionStaticPanel())
        panel->Initialize();
    if (LineGraphManager* graphs = lineGraphManager.Get())
        graphs->Initialize(true, tracers, flightDataStorage, ballFlightManager);
    if (cGameManager != nullptr)
    {
        // These two handlers hold a plain `this`, so the handles must be given back through
        // `Clean` before the panel goes away. The settings and club handlers below go through a
        // reference that is checked on each call.
        _shotStartedHandle = cGameManager->OnShotStarted.Subscribe([this] { OnShotStarted(); });
        _shotEndedHandle = cGameManager->OnShotEnded.Subscribe([this] { OnShotEnded(); });
    }
    // The in-game settings' main-distance and ball-spin switches change what the panel shows.
    if (GameSettings* settings = gameUiHolder != nullptr ? gameUiHolder->GameSettings_.Get() : nullptr)
    {
        // Remembers which settings object was subscribed to, so `Clean` can unsubscribe from that
        // one whatever the holder refers to by then.
        _settingsSource = settings;
        const auto self = engine::Ref<NumericDisplays>(this);
        _mainDistanceHandle = settings->OnMainDistanceSettingChanged.Subscribe(
            [self](bool isTotal)
            {
                if (NumericDisplays* live = self.Get())
                    live->OnMainDistanceSettingChanged(isTotal);
            });
        _ballSpinHandle = settings->OnBallSpinSettingChanged.Subscribe(
            [self](bool isSpinAxis)
            {
                if (NumericDisplays* live = self.Get())
                    live->OnBallSpinSettingChanged(isSpinAxis);
            });
    }
    if (ClubPopUpManager* clubs = gameUiHolder != nullptr ? gameUiHolder->ClubPopUpManager_.Get() : nullptr)
    {
        // Kept for two uses: `Clean` unsubscribes from it, and `IsClubUndefined` asks it for the
        // selected club.
        _clubSource = clubs;
        _clubChangedHandle = clubs->OnClubChanged.Subscribe(
            [self = engine::Ref<NumericDisplays>(this)](const simulation::ClubInfo& club)
            {
                if (NumericDisplays* live = self.Get())
                    live->OnClubSelected(club);
            });
    }
    WireButtons();
    // Stored last: the handlers above do nothing until the panel knows its flights.
    _flightsModel = flightDataStorage;
    // Comes after the flights are stored, because it reads the most recent flight and may fill the
    // dials through `ApplyBottomView`.
    SetPanels();
}

void NumericDisplays::WireButtons()
{
    // `Init` may run more than once, and a second set of listeners would make one click on next
    // move from shot 3 to shot 5.
    if (_buttonsWired)
        return;
    _buttonsWired = true;
    // Takes a member function pointer, so the buttons with a plain action share one null check and
    // one way of subscribing.
    const auto wire = [this](engine::Ref<engine::Button>& button, void (NumericDisplays::*action)())
    {
        if (engine::Button* live = button.Get())
            live->onClick.AddListener([this, action] { (this->*action)(); });
    };
    wire(_prevShotButton, &NumericDisplays::OnPrevShotButtonClick);
    wire(_nextShotButton, &NumericDisplays::OnNextShotButtonClick);
    wire(_replayButton, &NumericDisplays::ReplayShot);
    wire(_deleteShotButton, &NumericDisplays::DeleteSelectedShot);
    wire(_spinAxisToggleButton, &NumericDisplays::OnSpinAxisToggleButtonClick);
    // This button only opens the detail view, and through `ToggleBottomNumericPanel`, so the
    // choice is stored as well.
    if (engine::Button* detail = detailViewButton.Get())
        detail->onClick.AddListener([this] { ToggleBottomNumericPanel(true); });
    if (engine::Button* spin = _spinAxisToggleButton.Get())
        spin->Owner().SetActive(true);
}

void NumericDisplays::OnDestroy() { Clean(); }

// Can be called repeatedly: a handle of 0 means not subscribed, and the handles are zeroed on the
// way out. Sources that no longer exist are skipped, and the handles are zeroed all the same. The
// model pointers stay set.
void NumericDisplays::Clean()
{
    if (simulation::CGameManager* manager = _cGameManager.Get())
    {
        if (_shotStartedHandle != 0)
            manager->OnShotStarted.Unsubscribe(_shotStartedHandle);
        if (_shotEndedHandle != 0)
            manager->OnShotEnded.Unsubscribe(_shotEndedHandle);
    }
    _shotStartedHandle = 0;
    _shotEndedHandle = 0;
    if (GameSettings* settings = _settingsSource.Get())
    {
        if (_mainDistanceHandle != 0)
            settings->OnMainDistanceSettingChanged.Unsubscribe(_mainDistanceHandle);
        if (_ballSpinHandle != 0)
            settings->OnBallSpinSettingChanged.Unsubscribe(_ballSpinHandle);
    }
    _settingsSource.Reset();
    // Both checks are needed, since `RemapReferences` and an `Init` without a club popup leave no
    // source or no handle.
    if (ClubPopUpManager* clubs = _clubSource.Get(); clubs != nullptr && _clubChangedHandle != 0)
        clubs->OnClubChanged.Unsubscribe(_clubChangedHandle);
    _clubSource.Reset();
    _clubChangedHandle = 0;
    _mainDistanceHandle = 0;
    _ballSpinHandle = 0;
}

// First chooses which tiles stand for the offline and main distance under the current rules, then
// gives the tiles their range, title and unit, and last picks the bottom view. The choice has to
// come first, since the set-up below goes through the chosen references.
void NumericDisplays::SetPanels()
{
    const Rules rules = _gameTypeModel != nullptr ? _gameTypeModel->CurrentGameType() : Rules::None;
    // These four modes share the practice layout; other rules apart from `None` get the challenge
    // layout. With `None`, neither branch runs and the practice panels and tile references stay as
    // they are.
    const bool practiceLike = rules == Rules::Practice || rules == Rules::SkillsAssessment ||
                              rules == Rules::BagMapping || rules == Rules::WedgeMatrix;
    if (practiceLike)
    {
        for (const auto& panel : practicePanels)
            if (engine::SceneObject* live = panel.Get())
                live->SetActive(true);
        // Replaced only when the practice tile exists, so a scene without one keeps the tile it
        // had.
        if (practiceOffline.Get() != nullptr)
            offline = practiceOffline;
        if (practiceTotalYds.Get() != nullptr)
            mainDistanceDisplay = practiceTotalYds;
    }
    else if (rules != Rules::None)
    {
        for (const auto& panel : practicePanels)
            if (engine::SceneObject* live = panel.Get())
                live->SetActive(false);
        // The challenge HUD's two readouts take the offline and main distance.
        games::challenges::LeaderboardMenuView* menu =
            _gameUiHolder != nullptr ? _gameUiHolder->LeaderboardMenuView_.Get() : nullptr;
        // The menu's own distance panels are hidden and its two readouts take over, each only if
        // it is there. From then on the rest of the class writes to them through `offline` and
        // `mainDistanceDisplay`.
        if (menu != nullptr)
        {
            menu->SetButtonsActive(true);
            menu->SetDistancePanelsActive(false);
            if (NumericData* readout = menu->GetOfflineDistanceNumericData())
                offline = readout;
            if (NumericData* readout = menu->GetTotalDistanceNumericData())
                mainDistanceDisplay = readout;
        }
    }
    mostRecentFlight = _flightsModel != nullptr ? _flightsModel->GetMostRecentFlight() : nullptr;
    const std::string rpm = Localized("Practice_Rpm2");
    const std::string deg = Localized("Practice_Deg2");
    const std::string speedUnit = app::UnitsConverter::CurrentSpeedUnits();
    InitTile(backSpin.Get(), values::kSpinMaxCap, Localized("Practice_BackSpin"), rpm);
    InitTile(launchAngle.Get(), values::kLaunchAngleMax, Localized("Practice_LaunchAngle"), deg);
    InitTile(ballSpeed.Get(), values::SpeedMax(), Localized("Practice_BallSpeed"), speedUnit);
    InitTile(clubSpeed.Get(), values::SpeedMax(), Localized("Practice_ClubSpeed"), speedUnit);
    InitTile(sideAngle.Get(), values::kSideAngleMax, Localized("Practice_SideAngle"), deg);
    InitTile(sideSpin.Get(), values::kSpinMaxCap, Localized("Practice_SideSpin"), rpm);
    InitTile(spinAxis.Get(), 360, Localized("Practice_SpinAxis"), deg);
    InitTile(totalSpin.Get(), values::kSpinMaxCap, Localized("Practice_TotalSpin"), rpm);
    InitTile(mainDistanceDisplay.Get(), values::kMaxYardage, Localized(sTotal) + " " + Localized(sDistance));
    InitTile(secondaryDistanceDisplay.Get(), values::kMaxYardage, Localized(sCarry));
    InitTile(avgTotal.Get(), values::kMaxYardage, Localized(sAvgTotal));
    InitTile(avgCarry.Get(), values::kMaxYardage, Localized(sAvgCarry));
    // Sets the average tile's title again from `isAvgTotalDisplay`, so the total title given above
    // stays only while the total average is the one on show. The average counts up only if an
    // animation was requested earlier.
    SetDisplayForAvg(true);
    InitTile(offline.Get(), values::kOfflineMaxCap, app::UnitsConverter::Instance().GetUnits("Units_OfflineYards"));
    InitTile(_shotHeight.Get(), values::kHeightMaxCap, "");
    InitTile(_shotDescentAngle.Get(), values::kLaunchAngleMax, "");
    if (engine::Text* number = _shotNumber.Get())
        number->text = engine::FormatInvariant(ShotNumberTemplate, 0, 0);
    // The newer edition's practice chooses between its two bottom views; elsewhere the overview.
    if (rules == Rules::Practice && !app::DeviceTypeUtility::IsOriginalMorvane())
    {
        // Applies the stored choice without storing it again, which `ToggleBottomNumericPanel`
        // would do.
        ApplyBottomView(StoredDetailView());
    }
    else if (engine::Button* detail = detailViewButton.Get())
    {
        detail->Owner().SetActive(false);
    }
}

// Turns the selection, counted from 1, into an index counted from 0: selection 3 reads index 2.
// The result can be null, for example without a flights model, and callers have to allow for that.
std::shared_ptr<simulation::TFlightData> NumericDisplays::FlightAtSelection() const
{
    return _flightsModel != nullptr ? _flightsModel->GetFlightData(selectedShot - 1) : nullptr;
}

// Counts the tiles up to the selected shot. The main and secondary distance are not among them;
// they are written by `UpdateDistanceDisplay`. The selection must already be on the wanted shot.
void NumericDisplays::AnimateData()
{
    // Set even when no flight is found, and kept until `ResetDials` clears it; `SetDisplayForAvg`
    // checks it before it lets the average count up.
    animationIsRequested = true;
    const auto flight = FlightAtSelection();
    mostRecentFlight = flight;
    if (flight == nullptr)
        return;
    const simulation::TFlightData& f = *flight;
    values::Count(backSpin.Get(), f.backSpin, values::kSpinMaxCap, defColor);
    values::Count(totalSpin.Get(), f.totalSpin, values::kSpinMaxCap, defColor);
    values::Count(launchAngle.Get(), f.launchAngle, values::kLaunchAngleMax, defColor);
    values::Count(ballSpeed.Get(), values::Speed(f.totalSpeedMPH), values::SpeedMax(), defColor);
    values::Count(sideAngle.Get(), f.side, values::kSideAngleMax, defColor, 1.5f, true);
    values::Count(sideSpin.Get(), f.sideSpin, 5000, defColor, 200.0f, true);
    values::Count(spinAxis.Get(), f.spinAxis, 360, defColor, 3.0f, true);
    // Fetches fresh averages and counts them up, which works because the request flag was set
    // above.
    UpdateAvgDisplay(true);
    values::Count(offline.Get(), values::Distance(f.offline), values::kOfflineMaxCap, defColor);
    values::Count(_shotHeight.Get(), values::Distance(f.maxHeight), values::kHeightMaxCap, defColor);
    values::Count(_shotDescentAngle.Get(), f.descentAngle, values::kLaunchAngleMax, defColor);
    if (NumericDisplayStatic* panel = EditionStaticPanel())
        panel->AnimateData();
    // The graph goes with the offline tile: without that tile no curve is created and no lines are
    // drawn from here.
    if (offline.Get() != nullptr)
    {
        if (LineGraphManager* graphs = lineGraphManager.Get())
            graphs->CreateLineGraph(flight.get(), _gameModel != nullptr && _gameModel->IsReplay);
        DrawLines();
    }
    RestartClubSpeed();
    RefreshShotNumber();
}

// Stops the earlier step first, so two of them cannot write to the club speed tile. A panel that
// is not active and enabled starts no routine and gets the value written at once.
void NumericDisplays::RestartClubSpeed()
{
    StopRoutine(_clubSpeedStep);
    if (IsActiveAndEnabled())
        _clubSpeedStep = StartRoutine(ClubSpeedStep());
    else if (mostRecentFlight != nullptr)
        values::Show(clubSpeed.Get(), values::ClubSpeed(*mostRecentFlight), values::SpeedMax(),
                     values::ClubSpeedColor(*mostRecentFlight, defColor));
}

engine::Routine NumericDisplays::ClubSpeedStep()
{
    // The club data of a partner device arrives through its own reader, which this link never
    // uses, so there is nothing to wait for before the club speed counts up.
    if (mostRecentFlight != nullptr)
        values::Count(clubSpeed.Get(), values::ClubSpeed(*mostRecentFlight), values::SpeedMax(),
                      values::ClubSpeedColor(*mostRecentFlight, defColor));
    // Nothing is awaited, and this statement is what makes the function a coroutine; without it
    // there would be no routine to return.
    co_return;
}

// With no shots both numbers are 0 whatever the selection still holds; with shot 2 of 5 selected,
// the template gets 2 and 5.
std::string NumericDisplays::ShotNumberText() const
{
    const int count = _flightsModel != nullptr ? _flightsModel->ShotsCount() : 0;
    return engine::FormatInvariant(ShotNumberTemplate, count == 0 ? 0 : selectedShot, count);
}

void NumericDisplays::RefreshShotNumber()
{
    if (engine::Text* number = _shotNumber.Get())
        number->text = ShotNumberText();
}

void NumericDisplays::SelectTracer(int shot)
{
    if (_gameUiHolder == nullptr)
        return;
    if (simulation::TracerManager* tracers = _gameUiHolder->Tracers())
        tracers->UpdateSelection(shot);
}

// Moves the selection, the shot number and the tracer, but not the tiles: a caller that wants the
// values shown has to call `UpdateShotDials` or `AnimateData` as well.
void NumericDisplays::SelectShot(int shotNumber)
{
    const int count = _flightsModel != nullptr ? _flightsModel->ShotsCount() : 0;
    // With 5 shots a request for 9 gives 5 and a request for 0 gives 1. The empty case is split
    // off because `std::clamp` must not be given a lower bound of 1 with an upper bound of 0.
    selectedShot = count == 0 ? 0 : std::clamp(shotNumber, 1, count);
    RefreshShotNumber();
    SelectTracer(selectedShot);
}

void NumericDisplays::OnPrevShotButtonClick()
{
    const int count = _flightsModel != nullptr ? _flightsModel->ShotsCount() : 0;
    const int next = count > 0 ? std::clamp(selectedShot - 1, 1, count) : 0;
    // At the first shot the clamp gives 1 again, so the click ends here and nothing is redrawn.
    if (next == selectedShot)
        return;
    // Stored before the calls below, since the number, the dials and the lines all read the
    // selection from the member.
    selectedShot = next;
    RefreshShotNumber();
    UpdateShotDials();
    SelectTracer(selectedShot);
    DrawLines();
}

// Also called by `OnShotEnded` to step onto the new shot. From selection 0 it goes to shot 1; at 5
// of 5 the clamp gives 5 again and nothing changes.
void NumericDisplays::OnNextShotButtonClick()
{
    const int count = _flightsModel != nullptr ? _flightsModel->ShotsCount() : 0;
    const int next = count > 0 ? std::clamp(selectedShot + 1, 1, count) : 0;
    if (next == selectedShot)
        return;
    selectedShot = next;
    RefreshShotNumber();
    UpdateShotDials();
    SelectTracer(selectedShot);
    DrawLines();
}

// The same tiles, ranges and extra arguments as the counting calls in `AnimateData` and
// `ClubSpeedStep`, so a shot reads the same either way. A change to a range there belongs here
// too.
void NumericDisplays::ShowTilesAtOnce(const simulation::TFlightData& f)
{
    values::Show(backSpin.Get(), f.backSpin, values::kSpinMaxCap, defColor);
    values::Show(launchAngle.Get(), f.launchAngle, values::kLaunchAngleMax, defColor);
    values::Show(ballSpeed.Get(), values::Speed(f.totalSpeedMPH), values::SpeedMax(), defColor);
    values::Show(clubSpeed.Get(), values::ClubSpeed(f), values::SpeedMax(), values::ClubSpeedColor(f, defColor));
    values::Show(sideAngle.Get(), f.side, values::kSideAngleMax, defColor, 1.5f, true);
    values::Show(sideSpin.Get(), f.sideSpin, 5000, defColor, 200.0f, true);
    values::Show(spinAxis.Get(), f.spinAxis, 360, defColor, 3.0f, true);
    values::Show(totalSpin.Get(), f.totalSpin, values::kSpinMaxCap, defColor);
}

void NumericDisplays::UpdateShotDials()
{
    const auto flight = FlightAtSelection();
    // Without a flight, or with an undefined club on it, the tiles keep what they last showed and
    // the club data screens are not told.
    if (flight == nullptr || flight->ClubInfo.ClubType == "Undefined")
        return;
    ShowTilesAtOnce(*flight);
    ClubDataHooks::OnShotSelected(_gameUiHolder, flight);
    values::Show(offline.Get(), values::Distance(flight->offline), values::kOfflineMaxCap, defColor);
    values::Show(_shotHeight.Get(), values::Distance(flight->maxHeight), values::kHeightMaxCap, defColor);
    values::Show(_shotDescentAngle.Get(), flight->descentAngle, values::kLaunchAngleMax, defColor);
    UpdateDistanceDisplay(flight.get());
}

// The setting decides which distance leads. With a total of 250 and a carry of 235, the main tile
// shows 250 and the secondary 235, or the other way round when carry leads. `flight` may be null;
// `FixedUpdate` passes null on purpose.
void NumericDisplays::UpdateDistanceDisplay(const simulation::TFlightData* flight)
{
    const values::Distances d = values::RoundedDistances(flight);
    const int main = isMainDistanceTotalDistance ? d.total : d.carry;
    const int secondary = isMainDistanceTotalDistance ? d.carry : d.total;
    values::Show(mainDistanceDisplay.Get(), static_cast<float>(main), values::kMaxYardage, defColor);
    values::Show(secondaryDistanceDisplay.Get(), static_cast<float>(secondary), values::kMaxYardage, defColor);
}

// One tile serves both averages: `avgTotal` changes its title and value, and `avgCarry` stays
// hidden. The tile is initialized before a value is written to it.
void NumericDisplays::SetDisplayForAvg(bool allowRequestedAnimation)
{
    SetActive(avgTotal.Get(), true);
    SetActive(avgCarry.Get(), false);
    if (NumericDisplayStatic* panel = EditionStaticPanel())
        panel->SetAvgTotalDisplay(isAvgTotalDisplay);
    if (NumericData* tile = avgTotal.Get())
        tile->Initialize(0, values::kMaxYardage, Localized(isAvgTotalDisplay ? sAvgTotal : sAvgCarry), "", false, "");
    // Counting up needs the caller's consent, an earlier `AnimateData` and a flights controller.
    // Otherwise the averages last stored by `UpdateAvgDisplay` are written at once.
    if (allowRequestedAnimation && animationIsRequested && _flightsController != nullptr)
    {
        const float average =
            isAvgTotalDisplay ? _flightsController->GetAVGTotalDistance() : _flightsController->GetAVGTotalCarry();
        values::Count(avgTotal.Get(), average, values::kMaxYardage, defColor);
        return;
    }
    values::Show(avgTotal.Get(), isAvgTotalDisplay ? lastKnownGoodAvgDistance : lastKnownGoodAvgCarry,
                 values::kMaxYardage, defColor);
}

// Stores the averages before showing them, so the path without animation has current values.
// Without a controller the stored ones stay in use.
void NumericDisplays::UpdateAvgDisplay(bool animate)
{
    if (_flightsController != nullptr)
    {
        lastKnownGoodAvgDistance = _flightsController->GetAVGTotalDistance();
        lastKnownGoodAvgCarry = _flightsController->GetAVGTotalCarry();
    }
    SetDisplayForAvg(animate);
}

void NumericDisplays::FixedUpdate()
{
    if (_flightsModel == nullptr)
        return;
    mostRecentFlight = _flightsModel->GetMostRecentFlight();
    // The distances follow the latest flight only while a shot is running, so outside a shot they
    // stay on whatever shot the user has browsed to.
    if (mostRecentFlight == nullptr || !_isUpdateDistancePanel)
        return;
    // A null flight stands in while a new session or a visual reset is in force, which keeps the
    // last shot's distances off the tiles.
    UpdateDistanceDisplay(totalDistanceVisualReset || _isNewSession ? nullptr : mostRecentFlight.get());
}

// Opens the time in which `FixedUpdate` writes the distances; `OnShotEnded` closes it.
void NumericDisplays::OnShotStarted()
{
    if (_flightsModel == nullptr)
        return;
    _isUpdateDistancePanel = true;
    const bool replay = _gameModel != nullptr && _gameModel->IsReplay;
    const int count = _flightsModel->ShotsCount();
    if (replay)
    {
        // The replay's tracer follows the session's shots; the selection stays.
        SelectTracer(count + 1);
    }
    else
    {
        // Puts the selection on the last stored shot, whatever was browsed before, so the step in
        // `OnShotEnded` lands on the new one: with 4 stored shots it is 4 now, and becomes 5 once
        // the fifth is stored.
        selectedShot = count;
        SelectTracer(selectedShot);
    }
    RefreshShotNumber();
}

void NumericDisplays::OnShotEnded()
{
    _isUpdateDistancePanel = false;
    // After a replay the selection stays, as no shot was added.
    if (_gameModel == nullptr || !_gameModel->IsReplay)
        OnNextShotButtonClick();
    // Needed even when the selection did not move: a replay put the tracer on the count plus one,
    // and this brings it back to the selected shot.
    SelectTracer(selectedShot);
}

// Returns the tiles and graph lines to their reset state without touching the selection or the
// stored averages. The hidden `avgCarry` tile is not in the list.
void NumericDisplays::ResetDials()
{
    ++_dialResets;
    // Ends the new-session state, which is why `NewSession` sets the flag after calling this.
    _isNewSession = false;
    animationIsRequested = false;
    for (NumericData* tile :
         {backSpin.Get(), totalSpin.Get(), launchAngle.Get(), ballSpeed.Get(), clubSpeed.Get(), sideAngle.Get(),
          sideSpin.Get(), spinAxis.Get(), offline.Get(), _shotHeight.Get(), _shotDescentAngle.Get(),
          mainDistanceDisplay.Get(), secondaryDistanceDisplay.Get(), avgTotal.Get()})
        values::ResetTile(tile);
    if (offline.Get() != nullptr)
    {
        if (LineGraphManager* graphs = lineGraphManager.Get())
        {
            graphs->DisableAllLines();
            graphs->ResetReplayCurve();
        }
    }
    RefreshShotNumber();
}

// The plain reset also clears the average tile; with `resetAvgDisplays` set, the current average
// is fetched and written back without counting up.
void NumericDisplays::ResetDials(bool resetAvgDisplays)
{
    ResetDials();
    if (resetAvgDisplays)
        UpdateAvgDisplay(false);
}

// Puts back the distances that the replay wrote over, and the averages. The other tiles are not
// touched here.
void NumericDisplays::ResetDialsAfterReplay()
{
    ++_dialResets;
    UpdateDistanceDisplay(FlightAtSelection().get());
    UpdateAvgDisplay(false);
}

void NumericDisplays::NewSession()
{
    if (NumericDisplayStatic* panel = EditionStaticPanel())
        panel->NewSession();
    ResetDials();
    UpdateAvgDisplay(false);
    if (LineGraphManager* graphs = lineGraphManager.Get())
        graphs->DeleteLines();
    // Set after `ResetDials`, which clears it. While it is set, `FixedUpdate` passes null in place
    // of the latest flight.
    _isNewSession = true;
    selectedShot = 0;
    // `ResetDials` already wrote the shot number, but with the selection as it was before it
    // became 0.
    RefreshShotNumber();
}

void NumericDisplays::ReplayShot()
{
    const auto flight = FlightAtSelection();
    if (flight == nullptr)
        return;
    if (simulation::CGameManager* manager = _cGameManager.Get())
        manager->RequestShotReplay();
    // Reached without a game manager too: the club data side hears of the replay once a flight is
    // selected.
    ClubDataHooks::OnHudReplay(_gameUiHolder, *flight, _flightsModel);
}

void NumericDisplays::DeleteSelectedShot()
{
    const auto flight = FlightAtSelection();
    if (flight == nullptr)
        return;
    // The flight model deletes the record and calls `ResetDisplayAfterDeleteShot`, which reports
    // the deletion; reporting it again here would handle one delete twice.
    ClubDataHooks::DeleteFromHud(_gameUiHolder, *flight, _flightsModel,
                                 [this, flight]
                                 {
                                     if (_ballFlightManager != nullptr)
                                         _ballFlightManager->DeleteShot(flight.get());
                                 });
    // Practice on the newer edition goes back to the stored bottom view. This does not depend on
    // whether the callback above has run yet.
    if (!app::DeviceTypeUtility::IsOriginalMorvane() && _gameTypeModel != nullptr &&
        _gameTypeModel->CurrentGameType() == Rules::Practice)
        ApplyBottomView(StoredDetailView());
}

// A missing entry reads as 0, the overview; only a stored 1 means the detail view.
bool NumericDisplays::StoredDetailView()
{
    return engine::KeyValueStore::Instance().GetInt(SaveBottomNumPanelStateKey, 0) == 1;
}

// Without a club popup there is no selection to ask for, and that counts as undefined, so the
// detail view gets its blocker.
bool NumericDisplays::IsClubUndefined() const
{
    const ClubPopUpManager* clubs = _clubSource.Get();
    return clubs == nullptr || IsUndefinedClubType(clubs->SelectedClub().ClubType);
}

void NumericDisplays::OnClubSelected(const simulation::ClubInfo& clubInfo)
{
    // The blocker belongs to the detail view, so choosing an undefined club while the overview is
    // up does not bring it out.
    SetActive(detailPanelBlocker.Get(), _detailViewShown && IsUndefinedClubType(clubInfo.ClubType));
}

// Changes the setting and nothing on the panel; the spin tiles are switched in
// `OnBallSpinSettingChanged`, which `Init` subscribes to the holder's settings.
void NumericDisplays::OnSpinAxisToggleButtonClick()
{
    GameSettings* settings = _gameUiHolder != nullptr ? _gameUiHolder->GameSettings_.Get() : nullptr;
    if (settings != nullptr)
        settings->SetSpinAxisOption(!settings->IsSpinAxisActive());
}

// On the newer edition this acts in practice only and leaves the bottom panel alone under other
// rules.
void NumericDisplays::RestoreBottomView()
{
    const bool practice = _gameTypeModel != nullptr && _gameTypeModel->CurrentGameType() == Rules::Practice;
    if (!app::DeviceTypeUtility::IsOriginalMorvane())
    {
        if (practice)
            ApplyBottomView(StoredDetailView());
        return;
    }
    // The first edition has no detail view: back to the overview, the stored choice kept.
    if (_detailViewShown)
        ApplyBottomView(false);
    if (engine::Button* detail = detailViewButton.Get())
        detail->Owner().SetActive(false);
}

// The path for a choice made by the user: it applies the view and remembers it. Callers that only
// restore a view use `ApplyBottomView`, which leaves the stored value alone.
void NumericDisplays::ToggleBottomNumericPanel(bool toogleDetailView)
{
    ApplyBottomView(toogleDetailView);
    engine::KeyValueStore::Instance().SetInt(SaveBottomNumPanelStateKey, toogleDetailView ? 1 : 0);
}

void NumericDisplays::ApplyBottomView(bool toogleDetailView)
{
    // Kept because `OnClubSelected` and `RestoreBottomView` ask later which view is up.
    _detailViewShown = toogleDetailView;
    const auto flight = FlightAtSelection();
    BottomNumDetailPanel* detail = detailNumericPanel.Get();
    // The two views are opposites: the overview goes with the offline axis and the two buttons,
    // the detail panel with the heat map. Missing objects are passed as null and skipped.
    SetActive(overviewNumericPanel.Get(), !toogleDetailView);
    SetActive(detail != nullptr ? &detail->Owner() : nullptr, toogleDetailView);
    SetActive(heatMapPanel.Get(), toogleDetailView);
    SetActive(offlineAxisPanel.Get(), !toogleDetailView);
    for (const auto& button : {clubTypeButton, detailViewButton})
        if (engine::Button* live = button.Get())
            live->Owner().SetActive(!toogleDetailView);
    if (toogleDetailView)
    {
        // With no shot selected the detail panel is still animated; a selected shot with an
        // undefined club is what holds it back.
        if (detail != nullptr && (flight == nullptr || flight->ClubInfo.ClubType != simulation::Club::sUndefined))
            detail->AnimateData();
        SetActive(detailPanelBlocker.Get(), IsClubUndefined());
    }
    else
    {
        // The overview's tiles are written again on return, so they match the shot selected now.
        UpdateShotDials();
        SetActive(detailPanelBlocker.Get(), false);
    }
}

// Runs after the flight model has removed the record. It clears the panel, tells the club data
// side, resets the static panel, and then brings the selection back into range before the tiles
// are filled again.
void NumericDisplays::ResetDisplayAfterDeleteShot()
{
    ResetDials();
    ClubDataHooks::OnShotDeleted(_gameUiHolder);
    UpdateAvgDisplay(false);
    DrawLines();
    if (NumericDisplayStatic* panel = EditionStaticPanel())
    {
        panel->ResetDials(true);
        panel->DrawLines();
        panel->ToggleDeleteShot(false);
    }
    const int count = _flightsModel != nullptr ? _flightsModel->ShotsCount() : 0;
    // Deleting shot 5 of 5 leaves 4 shots and selects 4. Deleting shot 2 of 5 keeps selection 2,
    // now the shot that followed it. Deleting the sole shot gives 0.
    if (selectedShot > count)
        selectedShot = count;
    if (selectedShot < 1 && count > 0)
        selectedShot = 1;
    RefreshShotNumber();
    UpdateShotDials();
    SelectTracer(selectedShot);
    // Drawn a second time because the selection may have changed since the first drawing above.
    DrawLines();
    ++_removedShotsReported;
    // Called last, so a listener finds the selection and the tiles already settled.
    if (OnRemovedShot)
        OnRemovedShot();
}

void NumericDisplays::OnMainDistanceSettingChanged(bool isTotal)
{
    isMainDistanceTotalDistance = isTotal;
    // The two tiles swap roles, so their titles are set again before the distances are written
    // into them.
    if (NumericData* main = mainDistanceDisplay.Get())
        main->Initialize(0, values::kMaxYardage, Localized(isTotal ? sTotalDistance : sCarryDistance), "", false, "");
    if (NumericData* secondary = secondaryDistanceDisplay.Get())
        secondary->Initialize(0, values::kMaxYardage, Localized(isTotal ? sCarry : sTotal), "", false, "");
    // With no shot selected there is nothing to write, and the tiles stay as `Initialize` left
    // them.
    if (_flightsModel != nullptr && selectedShot > 0)
        UpdateDistanceDisplay(FlightAtSelection().get());
    if (NumericDisplayStatic* panel = EditionStaticPanel())
        panel->OnMainDistanceSettingChanged(isTotal);
    // The average follows the same setting. It has to be switched before the next call, which
    // reads it for both title and value.
    isAvgTotalDisplay = isTotal;
    SetDisplayForAvg(true);
}

// Spin-axis mode shows axis and total spin, the other mode back and side spin. This grouping is
// the panel's own and differs from `NumericDisplayControl::ToggleSpinAxis`, where total spin stays
// hidden.
void NumericDisplays::OnBallSpinSettingChanged(bool isSpinAxis)
{
    SetActive(spinAxis.Get(), isSpinAxis);
    SetActive(totalSpin.Get(), isSpinAxis);
    SetActive(backSpin.Get(), !isSpinAxis);
    SetActive(sideSpin.Get(), !isSpinAxis);
    // Values go to all four spin tiles, hidden ones included, so both pairs hold the selected
    // shot's numbers. Without a selected shot only the visibility changes.
    if (const auto flight = selectedShot > 0 ? FlightAtSelection() : nullptr)
    {
        values::Count(backSpin.Get(), flight->backSpin, values::kSpinMaxCap, defColor);
        values::Count(sideSpin.Get(), flight->sideSpin, 5000, defColor, 200.0f, true);
        values::Count(spinAxis.Get(), flight->spinAxis, 360, defColor, 3.0f, true);
        values::Count(totalSpin.Get(), flight->totalSpin, values::kSpinMaxCap, defColor);
    }
    if (NumericDisplayStatic* panel = EditionStaticPanel())
        panel->OnBallSpinSettingChanged(isSpinAxis);
    ClubDataHooks::OnBallSpinSettingChanged(_gameUiHolder, isSpinAxis);
}

// Covers the two browsing buttons, so a click cannot move the selection while blocked; replay,
// delete and the view buttons are not touched.
void NumericDisplays::BlockButtonsDuringShot(bool block)
{
    _buttonsBlocked = block;
    for (engine::Button* button : {_prevShotButton.Get(), _nextShotButton.Get()})
        if (button != nullptr)
            button->SetInteractable(!block);
}

void NumericDisplays::DrawLines()
{
    // Counts requests to draw, including those made while there is no graph manager.
    ++_linesDrawn;
    if (LineGraphManager* graphs = lineGraphManager.Get())
        graphs->DrawLines(selectedShot);
}

// The caller gets a vector of its own, but the flights in it are shared with the holders of the
// same pointers, so a change to a flight is seen there too.
std::vector<std::shared_ptr<simulation::TFlightData>> NumericDisplays::GetShotsHistory() const
{
    if (_flightsModel == nullptr)
        return {};
    return _flightsModel->RecentFlights();
}

} // namespace hud
