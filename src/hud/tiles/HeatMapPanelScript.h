#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <string>

namespace engine
{
class Image;
class SceneObject;
class Text;
} // namespace engine

namespace simulation
{
class FlightsModel;
class TFlightData;
struct ClubInfo;
} // namespace simulation

namespace hud
{

class BallHeatMapScript;
class ClubFacePanelNewScript;
class ClubFaceSet;
class GameUIHolder;
class TargetPanelScript;

/// The newer edition's heat-map panel: the ball heat map of the club in use, the club-face panel
/// and the target marker.
class HeatMapPanelScript : public engine::Cloneable<HeatMapPanelScript>
{
  public:
    /// Lateral map pixels per distance unit: the same scale as the map's height (530 for 410).
    static constexpr float kLateralScale = 530.0f / 410.0f;

    engine::Ref<BallHeatMapScript> _ballHeatMap;
    engine::Ref<ClubFacePanelNewScript> _clubFacePanel;
    engine::Ref<TargetPanelScript> _targetPanel;
    /// The club display above the map.
    engine::Ref<ClubFaceSet> _clubFaceSet;

    void Init(simulation::FlightsModel* flightDataStorage, GameUIHolder* gameUIHolder, bool spinAxisOn = false);
    /// After a new shot: draws the newest flight.
    void UpdateHeatMap();
    /// On shot selection: shows the flight's marker unless it is left off the map.
    void CurrentHeatMap(const simulation::TFlightData& flight);
    /// Marks every flight of the newest flight's club type left off, the others on.
    void DisableHeatMap();
    /// Draws again every flight of the club's type; the others are left off.
    void EnableHeatMap(const simulation::ClubInfo& club);
    void ClearHeatMapView();

    [[nodiscard]] BallHeatMapScript* BallHeatMap() const { return _ballHeatMap.Get(); }

    void RemapReferences(const engine::CloneMap& map) override;

  private:
    simulation::FlightsModel* _flightDataStorage = nullptr;
    GameUIHolder* _gameUIHolder = nullptr;
};

/// The club display of the heat-map panel: the club in use, its name and picture; a change of club
/// redraws the heat map for it.
class ClubFaceSet : public engine::Cloneable<ClubFaceSet>
{
  public:
    engine::Ref<engine::Text> _clubName;
    engine::Ref<engine::Image> _clubImage, _clubBackground;
    engine::Ref<engine::SceneObject> _noneIcon;
    engine::Ref<HeatMapPanelScript> _heatMapPanel;
    engine::Ref<ClubFacePanelNewScript> _clubFacePanel;

    void SetClub(const simulation::ClubInfo& club);

    /// Resource name of the picture shown; empty for an undefined club.
    [[nodiscard]] const std::string& ClubSpriteName() const { return _spriteName; }

    void RemapReferences(const engine::CloneMap& map) override;

  private:
    std::string _spriteName;
};

/// The heat map's reset button.
class ButtonResetScript : public engine::Cloneable<ButtonResetScript>
{
  public:
    engine::Ref<HeatMapPanelScript> _heatMapPanel;

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void Start() override;
};

} // namespace hud
