/*
 * Passes events from the range's game loop and the HUD on to the views a GameUIHolder carries,
 * tolerating views that are absent. InitViews comes first, because it hands the views the models
 * they later read. The other hooks look their views up from the holder on every call, so the only
 * state kept here is a weak pointer to the last post-shot flight. Several hooks return at once on
 * the original Morvane edition. Deletion keeps a strict order: the heat map is disabled, the shot
 * goes, and the views are then refilled from what remains.
 */
#include "hud/clubdata/ClubDataHooks.h"

#include "app/core/DeviceTypeUtility.h"
#include "hud/BottomNumDetailPanel.h"
#include "hud/ClubPopUpManager.h"
#include "hud/GameUIHolder.h"
#include "hud/NumericDisplays.h"
#include "hud/clubdata/ClubDataView.h"
#include "hud/clubdata/OptimizerNumDetailPanel.h"
#include "hud/tiles/ClubFacePanelNewScript.h"
#include "hud/tiles/HeatMapPanelScript.h"
#include "simulation/clubs/ShotsDataLoad.h"
#include "simulation/flight/CBallFlightManager.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/game/models/FlightsModel.h"
#include "simulation/game/models/IClubModel.h"

#include <memory>
#include <utility>
#include <vector>

namespace hud::ClubDataHooks
{

namespace
{
/// The shot the bottom tiles and heat map last took after a fade, so a second fade-in of the same
/// shot (after a replay) does not estimate and draw it twice.
std::weak_ptr<simulation::TFlightData> gLastPostShot;
} // namespace

void InitViews(GameUIHolder* holder, const TileCollaborators& collaborators, simulation::IClubModel* clubModel,
               simulation::CBallFlightManager* flightManager)
{
    if (holder == nullptr)
        return;
    ClubDataView* first = holder->ClubDataView_.Get();
    ClubDataView* newer = holder->ClubDataViewDARudi_.Get();
    // The edition in use initialises its tile panel first, so that panel is the instance.
    std::vector<ClubDataView*> order{first, newer};
    if (!app::DeviceTypeUtility::IsOriginalMorvane())
        std::swap(order[0], order[1]);
    for (ClubDataView* view : order)
    {
        if (view == nullptr)
            continue;
        // The panel may be null; the screen is still initialised and then works without tiles.
        OptimizerNumDetailPanel* panel = view->_bottomNumDetailPanelOptimizer.Get();
        if (panel != nullptr)
            panel->Init(collaborators);
        view->Init(panel, collaborators.gameTypeModel, holder, collaborators.flightDataStorage, clubModel,
                   collaborators.gameModel);
    }
    if (BottomNumDetailPanel* bottom = holder->BottomNumDetailPanel_.Get())
        bottom->Init(collaborators);
    if (HeatMapPanelScript* heatMap = holder->HeatMapPanel.Get())
        heatMap->Init(collaborators.flightDataStorage, holder);
    // The swap above touched only the local vector, so the two screens are passed here in their
    // fixed order, and either may be null.
    if (flightManager != nullptr)
        flightManager->SubscribeClubDataDeletes(first, newer);
}

void OnClubDataComplete(const GameUIHolder* holder)
{
    if (ClubDataView* view = holder != nullptr ? holder->EditionClubDataView() : nullptr)
        view->UpdateClubData();
}

void OnFlightDataComplete(const GameUIHolder* holder)
{
    if (ClubDataView* view = holder != nullptr ? holder->EditionClubDataView() : nullptr)
        view->UpdateFlightData();
}

void OnPostShotFadeEnd(const GameUIHolder* holder)
{
    if (holder == nullptr || app::DeviceTypeUtility::IsOriginalMorvane())
        return;
    BottomNumDetailPanel* bottom = holder->BottomNumDetailPanel_.Get();
    if (bottom == nullptr)
        return;
    // An expired weak pointer locks to null, and newest is known to be non-null at the comparison,
    // so a remembered shot that has since been destroyed cannot block a new one.
    const auto newest = bottom->NewestFlight();
    if (!newest || newest == gLastPostShot.lock())
        return;
    // Being weak, the pointer does not keep a deleted shot alive.
    gLastPostShot = newest;
    bottom->UpdateControlData();
    if (HeatMapPanelScript* heatMap = holder->HeatMapPanel.Get())
        heatMap->UpdateHeatMap();
}

void OnShotSelected(const GameUIHolder* holder, const std::shared_ptr<simulation::TFlightData>& flight)
{
    if (holder == nullptr || !flight || app::DeviceTypeUtility::IsOriginalMorvane())
        return;
    if (BottomNumDetailPanel* bottom = holder->BottomNumDetailPanel_.Get())
        bottom->UpdateControlDataSelected(flight);
    if (HeatMapPanelScript* heatMap = holder->HeatMapPanel.Get())
        heatMap->CurrentHeatMap(*flight);
}

void OnBallSpinSettingChanged(const GameUIHolder* holder, bool isSpinAxis)
{
    if (holder == nullptr)
        return;
    if (OptimizerNumDetailPanel* panel = OptimizerNumDetailPanel::Instance())
        panel->OnBallSpinSettingChanged(isSpinAxis);
    if (BottomNumDetailPanel* bottom = holder->BottomNumDetailPanel_.Get())
        bottom->OnBallSpinSettingChanged(isSpinAxis);
}

void OnShotDeleted(const GameUIHolder* holder)
{
    // The edition's screen is refreshed after the deletion, so it counts up the newest remaining
    // shot or resets when there is none.
    ClubDataView* view = holder != nullptr ? holder->EditionClubDataView() : nullptr;
    if (view == nullptr)
        return;
    view->UpdateView();
    view->ToggleDeleteShotButton(false);
}

namespace
{

/// The club in the picker, whose target distance the newer edition keeps on show.
void ShowPickerTargetDistance(const GameUIHolder& holder)
{
    if (app::DeviceTypeUtility::IsOriginalMorvane())
        return;
    if (const ClubPopUpManager* picker = holder.ClubPopUpManager_.Get())
        simulation::ShotsDataLoad::GetInstance().UpdateTargetDistance(picker->SelectedClub().ClubId, false);
}

} // namespace

void OnHudReplay(const GameUIHolder* holder, const simulation::TFlightData& flight,
                 const simulation::FlightsModel* flights)
{
    if (holder == nullptr)
        return;
    if (HeatMapPanelScript* heatMap = holder->HeatMapPanel.Get())
    {
        heatMap->DisableHeatMap();
        heatMap->ClearHeatMapView();
        heatMap->EnableHeatMap(flight.ClubInfo);
    }
    // The heat map restarts even without recorded shots; the tiles and the target distance need at
    // least one.
    if (flights == nullptr || flights->ShotsCount() == 0)
        return;
    // The tiles take a shared pointer, while the caller lends only a reference, so a copy of the
    // flight is made for them.
    if (BottomNumDetailPanel* bottom = holder->BottomNumDetailPanel_.Get())
        bottom->UpdateControlDataSelected(std::make_shared<simulation::TFlightData>(flight));
    // The replayed club's update comes first and the picker's club follows, so on the newer
    // edition the picker's update is the last one made.
    simulation::ShotsDataLoad::GetInstance().UpdateTargetDistance(flight.ClubInfo.ClubId, true);
    ShowPickerTargetDistance(*holder);
}

void DeleteFromHud(const GameUIHolder* holder, const simulation::TFlightData& flight,
                   const simulation::FlightsModel* flights, const std::function<void()>& deleteShot)
{
    // The record may go with the deletion: keep what is needed of it.
    const simulation::ClubInfo club = flight.ClubInfo;
    HeatMapPanelScript* heatMap = holder != nullptr ? holder->HeatMapPanel.Get() : nullptr;
    if (heatMap != nullptr)
        heatMap->DisableHeatMap();
    // The deletion runs even when the holder is null; only the refresh of the views depends on it.
    if (deleteShot)
        deleteShot();
    if (holder == nullptr)
        return;
    if (heatMap != nullptr)
    {
        heatMap->ClearHeatMapView();
        heatMap->EnableHeatMap(club);
    }
    BottomNumDetailPanel* bottom = holder->BottomNumDetailPanel_.Get();
    // Read after deleteShot has run, so this is the newest shot left. A null flights model counts
    // as no shots left, which resets the club face and the tiles.
    const auto newest = flights != nullptr ? flights->GetMostRecentFlight() : nullptr;
    if (!newest)
    {
        if (ClubFacePanelNewScript* face = ClubFacePanelNewScript::Instance())
            face->ResetData();
        if (bottom != nullptr)
            bottom->ResetControl();
    }
    else if (bottom != nullptr)
    {
        bottom->UpdateControlDataSelected(newest);
    }
    // Uses the club copied before the deletion, as the flight reference may no longer be valid
    // here.
    simulation::ShotsDataLoad::GetInstance().UpdateTargetDistance(club.ClubId, true);
    ShowPickerTargetDistance(*holder);
}

} // namespace hud::ClubDataHooks
