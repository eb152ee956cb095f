/*
 * Feeds shot data to the numeric tiles. Init collects the tiles and collaborators and has to come
 * first, because the updates loop over the lists it fills. After a shot, UpdateControlData writes
 * the estimated club values into the flight, passes it to ResyncShot for the stored row and then
 * to the tiles; the selection and replay methods push a remembered flight instead. The small
 * tiles' display mode takes another path: it is left in atomics and picked up by Update on a later
 * frame.
 */
#include "hud/BottomNumDetailPanel.h"

#include "accounts/LoginManager.h"
#include "app/log/AppLog.h"
#include "app/threading/ThreadingUtilities.h"
#include "data/Shot.h"
#include "data/ShotFlightDataConverter.h"
#include "engine/core/Engine.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "hud/tiles/ClubFacePanelTopScript.h"
#include "hud/tiles/HelpPopupPanel.h"
#include "hud/tiles/NumericDisplaySmallControl.h"
#include "hud/tiles/NumericDisplayWideControl.h"
#include "simulation/clubs/ClubHeadData.h"
#include "simulation/clubs/ShotsDataLoad.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/game/controllers/ActivityContoller.h"
#include "simulation/game/models/FlightsModel.h"

#include <exception>
#include <mutex>

namespace hud
{

namespace
{
// Set by Init and cleared on destruction, both by compare-exchange, so a second panel neither
// displaces the registered one nor clears its entry.
std::atomic<BottomNumDetailPanel*> gInstance{nullptr};

std::mutex gLauncherMutex;
std::function<void(std::function<void()>)> gLauncher; // guarded by gLauncherMutex

void LaunchWorker(std::function<void()> work)
{
    // The launcher is copied under the lock and called after the lock is released. A launcher that
    // runs the work inline, or sets a new launcher, therefore cannot block on this mutex.
    std::function<void(std::function<void()>)> launcher;
    {
        const std::lock_guard lock(gLauncherMutex);
        launcher = gLauncher;
    }
    if (launcher)
    {
        launcher(std::move(work));
        return;
    }
    app::ThreadingUtilities::Run(std::move(work), nullptr,
                                 [](std::exception_ptr error)
                                 {
                                     try
                                     {
                                         std::rethrow_exception(error);
                                     }
                                     catch (const std::exception& exception)
                                     {
                                         app::AppLog::LogException(exception);
                                     }
                                 });
}

bool IsUndefinedClub(const simulation::TFlightData& flight)
{
    // One of the two marks is enough, and both comparisons are case-sensitive.
    return flight.ClubInfo.ClubType == "Undefined" || flight.ClubInfo.ClubId == "UNDEFINED";
}

} // namespace

// Atomics cannot be copied, so their values are loaded. Collaborators, tile lists, the remembered
// flight and the refresh flag start out empty; the copy needs its own Init before it can update
// tiles.
BottomNumDetailPanel::BottomNumDetailPanel(const BottomNumDetailPanel& other)
    : Cloneable(other), helpPopupPanel(other.helpPopupPanel), animatePostShot(other.animatePostShot),
      _isSpinAxis(other._isSpinAxis), _displayType(other._displayType.load()),
      _shotRemaining(other._shotRemaining.load())
{
}

BottomNumDetailPanel* BottomNumDetailPanel::Instance() { return gInstance.load(); }

void BottomNumDetailPanel::SetResyncLauncher(std::function<void(std::function<void()>)> launcher)
{
    const std::lock_guard lock(gLauncherMutex);
    gLauncher = std::move(launcher);
}

void BottomNumDetailPanel::RemapReferences(const engine::CloneMap& map)
{
    helpPopupPanel = map.Remap(helpPopupPanel);
    // The tile lists are emptied rather than remapped, since Init searches the children again.
    _wide.clear();
    _small.clear();
}

BottomNumDetailPanel::~BottomNumDetailPanel()
{
    // A failed exchange overwrites its first argument with the value found, which is why a local
    // copy of `this` is passed.
    BottomNumDetailPanel* self = this;
    gInstance.compare_exchange_strong(self, nullptr);
}

void BottomNumDetailPanel::OnDestroy()
{
    BottomNumDetailPanel* self = this;
    gInstance.compare_exchange_strong(self, nullptr);
}

std::shared_ptr<simulation::TFlightData> BottomNumDetailPanel::NewestFlight() const
{
    return _collaborators.flightDataStorage != nullptr ? _collaborators.flightDataStorage->GetMostRecentFlight()
                                                       : nullptr;
}

bool BottomNumDetailPanel::IsHidden() const { return !Owner().ActiveInHierarchy(); }

// Visits the wide tiles, then the small ones, and skips those whose reference no longer yields an
// object.
void BottomNumDetailPanel::ForEachTile(const std::function<void(NumericDisplayControl&)>& action) const
{
    for (const auto& tile : _wide)
        if (NumericDisplayWideControl* live = tile.Get())
            action(*live);
    for (const auto& tile : _small)
        if (NumericDisplaySmallControl* live = tile.Get())
            action(*live);
}

void BottomNumDetailPanel::Init(const TileCollaborators& collaborators)
{
    _collaborators = collaborators;
    // Cleared first so that a repeated Init does not list a tile twice.
    _wide.clear();
    _small.clear();
    for (NumericDisplayWideControl* tile : Owner().GetComponentsInChildren<NumericDisplayWideControl>(true))
        _wide.emplace_back(tile);
    for (NumericDisplaySmallControl* tile : Owner().GetComponentsInChildren<NumericDisplaySmallControl>(true))
        _small.emplace_back(tile);
    simulation::ClubHeadData::GetInstance().Init();
    // Succeeds while no panel is registered; otherwise the earlier one stays the instance.
    BottomNumDetailPanel* none = nullptr;
    gInstance.compare_exchange_strong(none, this);
    InitTiles(true);
    // Comes after InitTiles, so the spin axis display starts switched off whatever the tiles' own
    // initialisation chose.
    for (const auto& tile : _wide)
        if (NumericDisplayWideControl* live = tile.Get())
            live->ToggleSpinAxis(false);
    for (const auto& tile : _small)
        if (NumericDisplaySmallControl* live = tile.Get())
        {
            live->ShotScoreDisplay(false);
            live->ToggleSpinAxis(false);
        }
}

void BottomNumDetailPanel::InitTiles(bool)
{
    HelpPopupPanel* help = helpPopupPanel.Get();
    ForEachTile(
        [&](NumericDisplayControl& tile)
        {
            tile.Init(_collaborators, help);
            tile.InitControl();
            tile.WireHelpButton();
        });
}

void BottomNumDetailPanel::ResetControl() { InitTiles(false); }

void BottomNumDetailPanel::UpdateControlData()
{
    simulation::FlightsModel* flights = _collaborators.flightDataStorage;
    const auto flight = flights != nullptr ? flights->GetMostRecentFlight() : nullptr;
    // Without a flight or with an undefined club nothing changes: the tiles keep their values and
    // `animatePostShot` keeps its state.
    if (!flight || IsUndefinedClub(*flight))
        return;
    simulation::ShotsDataLoad& shotsData = simulation::ShotsDataLoad::GetInstance();
    shotsData.UpdateTargetDistance(flight->ClubInfo.ClubId, false);
    simulation::ClubHeadData& clubHead = simulation::ClubHeadData::GetInstance();
    clubHead.SetFlightDataStorage(flights);
    if (accounts::LoginManager::IsUserLoggedIn())
        shotsData.SetDataToListDistance(flight->ClubInfo.ClubId);
    // The getters below read the result of this prediction, so they have to follow it. The four
    // values must be in the flight before ResyncShot copies them to the row and before the tiles
    // are given the flight.
    clubHead.PredictClubHeadData(*flight, flight->ClubInfo.ClubType);
    flight->faceToPath = clubHead.GetFaceToPath();
    flight->clubPath = clubHead.GetClubPath();
    flight->faceToTarget = clubHead.GetFaceToTarget();
    flight->shotScore = clubHead.GetShotScore();
    ResyncShot(*flight);
    // Remembered for AnimateData, which repeats the tile update when the panel was hidden at this
    // moment.
    animatePostShot = IsHidden();
    ForEachTile(
        [&](NumericDisplayControl& tile)
        {
            tile.allowAnimation = true;
            tile.UpdateControl(*flight);
        });
}

void BottomNumDetailPanel::ResyncShot(const simulation::TFlightData& flight)
{
    // The row is the identity map's shared one: it is filled and marked here, on the main thread,
    // and the worker only hands the resync back to the main thread, where the frame loop runs it.
    std::shared_ptr<data::Shot> shot;
    try
    {
        shot = data::Converters::ShotFlightDataConverter().Convert(flight);
    }
    catch (const std::exception& exception)
    {
        // The shown values stay; only the stored row misses them.
        app::AppLog::LogException(exception);
        return;
    }
    if (!shot)
        return;
    shot->FaceToPath = flight.faceToPath;
    shot->ClubPath = flight.clubPath;
    shot->FaceToTarget = flight.faceToTarget;
    shot->ShotScore = flight.shotScore;
    shot->IsDirty = true;
    simulation::ActivityContoller* activity = _collaborators.activityController;
    // The closures outlive this call, so they hold a reference that can be tested instead of a
    // bare `this`. The shared pointer keeps the row alive until the posted part has run.
    const auto self = engine::Ref<BottomNumDetailPanel>(this);
    LaunchWorker(
        [shot, activity, self]
        {
            engine::Engine::Post(
                [shot, activity, self]
                {
                    try
                    {
                        // A panel that has gone by now means no resync. Without an activity
                        // controller the call is skipped but still counted; an exception from it
                        // is logged and not counted.
                        if (activity != nullptr && self.Get() != nullptr)
                            activity->ResyncShot(*shot);
                        // Looked up again, as the state may have changed during the resync.
                        if (BottomNumDetailPanel* live = self.Get())
                            ++live->_resyncsDone;
                    }
                    catch (const std::exception& exception)
                    {
                        app::AppLog::LogException(exception);
                    }
                });
        });
}

void BottomNumDetailPanel::AnimateData()
{
    if (!animatePostShot)
        return;
    simulation::FlightsModel* flights = _collaborators.flightDataStorage;
    const auto flight = flights != nullptr ? flights->GetMostRecentFlight() : nullptr;
    // Lowered before the flight is checked, so one call uses up the request even when there is no
    // flight to show.
    animatePostShot = false;
    if (!flight)
        return;
    ForEachTile(
        [&](NumericDisplayControl& tile)
        {
            tile.allowAnimation = true;
            tile.UpdateControl(*flight);
        });
}

void BottomNumDetailPanel::UpdateControlDataSelected(const std::shared_ptr<simulation::TFlightData>& flight)
{
    // Stored even when null: a later replay then finds no flight and leaves the tiles alone.
    _flightDataPreShot = flight;
    animatePostShot = IsHidden();
    if (!flight)
        return;
    ForEachTile(
        [&](NumericDisplayControl& tile)
        {
            tile.allowAnimation = true;
            tile.UpdateControlBallSelected(*flight);
        });
}

void BottomNumDetailPanel::UpdateControlDataReplay()
{
    // Set before the early return, so the flag follows the panel's visibility even when there is
    // nothing to replay.
    animatePostShot = IsHidden();
    if (!_flightDataPreShot || IsUndefinedClub(*_flightDataPreShot))
        return;
    ForEachTile(
        [&](NumericDisplayControl& tile)
        {
            tile.allowAnimation = true;
            tile.UpdateControl(*_flightDataPreShot);
        });
}

void BottomNumDetailPanel::SetSmallControlData(DisplayType displayType, std::int32_t shotRemaining)
{
    _displayType = displayType;
    _shotRemaining = shotRemaining;
    // Raised last, so that an Update which sees the flag also sees the two values written before
    // it. For example, `ShotRemaining` with 7 makes the next Update switch the score display off
    // and pass 7 to the small tiles.
    _needsRefresh = true;
}

void BottomNumDetailPanel::Update()
{
    // The flag is taken down before the values are read. A call that arrives during the loop
    // raises it again and is handled on the next frame instead of being lost.
    if (!_needsRefresh.exchange(false))
        return;
    const DisplayType type = _displayType;
    const std::int32_t remaining = _shotRemaining;
    for (const auto& tile : _small)
        if (NumericDisplaySmallControl* live = tile.Get())
        {
            live->ShotScoreDisplay(type != DisplayType::ShotRemaining);
            if (type == DisplayType::ShotRemaining)
                live->UpdateShotsRemaining(remaining);
        }
}

void BottomNumDetailPanel::OnBallSpinSettingChanged(bool isSpinAxis)
{
    ToggleSpinAxis(isSpinAxis);
    // The side panel is not among the tiles, so it is told separately, if there is one.
    if (ClubFaceSidePanelScript* side = ClubFaceSidePanelScript::Instance())
        side->ToggleSpinAxis(isSpinAxis);
    _isSpinAxis = isSpinAxis;
}

void BottomNumDetailPanel::ToggleSpinAxis(bool spinAxisOn)
{
    ForEachTile([&](NumericDisplayControl& tile) { tile.ToggleSpinAxis(spinAxisOn); });
}

} // namespace hud
