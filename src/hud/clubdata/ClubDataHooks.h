#pragma once

#include "hud/NumericDisplayControl.h"

#include <functional>
#include <memory>

namespace simulation
{
class CBallFlightManager;
class FlightsModel;
class IClubModel;
class TFlightData;
} // namespace simulation

namespace hud
{

class GameUIHolder;

/// Where the range's game loop and shot panels reach the club data screens, the bottom tile panel
/// and the heat map. Each call does nothing for views the holder does not carry.
namespace ClubDataHooks
{

/// Initialises the club data screens, their tile panels, the bottom tile panel and the heat map
/// the holder carries and subscribes the flight manager's deletion to both screens.
void InitViews(GameUIHolder* holder, const TileCollaborators& collaborators, simulation::IClubModel* clubModel,
               simulation::CBallFlightManager* flightManager);

/// The take-shot step marked the newest shot's club data complete.
void OnClubDataComplete(const GameUIHolder* holder);
/// The watch step marked a (not replayed) shot's flight complete.
void OnFlightDataComplete(const GameUIHolder* holder);
/// The post-shot fade-in ended: in the newer edition the bottom tiles take the newest shot (once
/// per shot) and the heat map draws it.
void OnPostShotFadeEnd(const GameUIHolder* holder);
/// A shot was selected on the numeric display panel.
void OnShotSelected(const GameUIHolder* holder, const std::shared_ptr<simulation::TFlightData>& flight);
/// The ball-spin setting changed: the club data screens' tile panel and the bottom tiles switch
/// between side spin and spin axis (the screens read the setting themselves at each refresh).
void OnBallSpinSettingChanged(const GameUIHolder* holder, bool isSpinAxis);
/// The numeric display panel deleted a shot: the club data screen shows the newest one again.
void OnShotDeleted(const GameUIHolder* holder);

/// A replay of `flight` was asked for from the HUD: the heat map starts again for the shot's club,
/// the bottom tiles show the shot and the target distance follows it (the newer edition's views).
void OnHudReplay(const GameUIHolder* holder, const simulation::TFlightData& flight,
                 const simulation::FlightsModel* flights);
/// Around the deletion of `flight` from the HUD or a static panel: `deleteShot` deletes it; then the
/// heat map, bottom tiles, club face and target distance show the shots that remain.
void DeleteFromHud(const GameUIHolder* holder, const simulation::TFlightData& flight,
                   const simulation::FlightsModel* flights, const std::function<void()>& deleteShot);

} // namespace ClubDataHooks

} // namespace hud
