/*
 * Collects the numeric tiles switched on beneath the panel and passes setup, new shot values and
 * the spin-axis choice on to them. Init must come first, because it fills the tile lists and
 * stores the collaborators that the other calls rely on. Tiles are held by weak references, so
 * each pass looks a tile up again and skips one that has been destroyed. The first panel to run
 * Init is the one Instance returns until it is destroyed.
 */
#include "hud/clubdata/OptimizerNumDetailPanel.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "hud/tiles/HelpPopupPanel.h"
#include "hud/tiles/NumericDisplaySmallControl.h"
#include "hud/tiles/NumericDisplayWideControl.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/game/models/FlightsModel.h"

namespace hud
{

namespace
{
// A weak reference: a panel that never woke is destroyed without its OnDestroy.
engine::Ref<OptimizerNumDetailPanel> gInstance;
}

OptimizerNumDetailPanel* OptimizerNumDetailPanel::Instance() { return gInstance.Get(); }

void OptimizerNumDetailPanel::RemapReferences(const engine::CloneMap& map)
{
    helpPopupPanel = map.Remap(helpPopupPanel);
    for (auto& tile : numericDisplayWideControls)
        tile = map.Remap(tile);
    for (auto& tile : numericDisplaySmallControls)
        tile = map.Remap(tile);
}

void OptimizerNumDetailPanel::OnDestroy()
{
    // Another panel may hold the slot, since Init does not replace a living one; destroying this
    // panel must then leave that entry alone.
    if (gInstance.Get() == this)
        gInstance.Reset();
}

void OptimizerNumDetailPanel::Init(const TileCollaborators& collaborators)
{
    _collaborators = collaborators;
    // Emptied first, so that a second Init does not list the same tile twice and update it twice
    // per shot.
    numericDisplayWideControls.clear();
    numericDisplaySmallControls.clear();
    // The tiles switched on in the layout, also while the screen itself is still hidden.
    for (NumericDisplayWideControl* tile : Owner().GetComponentsInChildren<NumericDisplayWideControl>(true))
        if (tile->Owner().ActiveSelf())
            numericDisplayWideControls.emplace_back(tile);
    for (NumericDisplaySmallControl* tile : Owner().GetComponentsInChildren<NumericDisplaySmallControl>(true))
        if (tile->Owner().ActiveSelf())
            numericDisplaySmallControls.emplace_back(tile);
    InitTiles();
    // Has to follow the filling of the lists, since the toggle reaches just the tiles listed
    // there.
    ToggleSpinAxis(false);
    if (gInstance.Get() == nullptr)
        gInstance = this;
}

void OptimizerNumDetailPanel::InitTiles()
{
    HelpPopupPanel* help = helpPopupPanel.Get();
    const auto init = [&](NumericDisplayControl& tile)
    {
        tile.Init(_collaborators, help);
        tile.InitControl();
        tile.WireHelpButton();
    };
    for (const auto& tile : numericDisplayWideControls)
        if (NumericDisplayWideControl* live = tile.Get())
            init(*live);
    for (const auto& tile : numericDisplaySmallControls)
        if (NumericDisplaySmallControl* live = tile.Get())
            init(*live);
}

void OptimizerNumDetailPanel::UpdateControlDataForOptimizer()
{
    // Counted before the checks below, so a request made while no shot exists still counts.
    ++_updates;
    simulation::FlightsModel* flights = _collaborators.flightDataStorage;
    const auto flight = flights != nullptr ? flights->GetMostRecentFlight() : nullptr;
    // Without a shot the tiles keep what they show.
    if (!flight)
        return;
    const auto update = [&](NumericDisplayControl& tile)
    {
        tile.allowAnimation = true;
        tile.UpdateControl(*flight);
    };
    for (const auto& tile : numericDisplayWideControls)
        if (NumericDisplayWideControl* live = tile.Get())
            update(*live);
    for (const auto& tile : numericDisplaySmallControls)
        if (NumericDisplaySmallControl* live = tile.Get())
            update(*live);
}

void OptimizerNumDetailPanel::ResetControl()
{
    // Sets up the tiles already listed once more; it neither searches the layout again nor calls
    // the spin-axis toggle.
    ++_resets;
    InitTiles();
}

void OptimizerNumDetailPanel::ToggleSpinAxis(bool spinAxisOn)
{
    for (const auto& tile : numericDisplayWideControls)
        if (NumericDisplayWideControl* live = tile.Get())
            live->ToggleSpinAxis(spinAxisOn);
    for (const auto& tile : numericDisplaySmallControls)
        if (NumericDisplaySmallControl* live = tile.Get())
            live->ToggleSpinAxis(spinAxisOn);
}

} // namespace hud
