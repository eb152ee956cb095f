#pragma once

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "simulation/flight/TFlightPoint.h"

#include <vector>

namespace engine
{
class CanvasGroup;
class RectTransform;
class SceneObject;
class Text;
} // namespace engine

namespace simulation
{
class TFlightData;
}

namespace hud
{

class UiPolyline;

/// The club data screen's trajectory graphs of the newest shot: a side view (height over
/// distance) and a top view (distance over lateral offset), with axis labels whose steps follow
/// the shot's length, a fade-in of the lines and markers at the top and the end of the flight.
class ClubDataGraphView : public engine::Cloneable<ClubDataGraphView>
{
  public:
    /// Lateral scene position of the ball's start.
    static constexpr float xOffset = 118.54f;
    static constexpr int kHorizontalLines = 7;

    engine::Ref<engine::Text> _maxHeight, _flightTime, _carryDistance, _rollDistance, _totalDistance, _offline;
    engine::Ref<engine::RectTransform> _leftGraphArea, _rightGraphArea;
    engine::Ref<engine::CanvasGroup> _leftGraphGroup1, _rightGraphGroup1, _leftGraphGroup2, _rightGraphGroup2;
    engine::Ref<UiPolyline> _leftGraph, _rightGraph;
    engine::Ref<engine::RectTransform> _maxHeightPoint, _maxFlightPoint, _totalPoint;
    /// A line with its label as first child, copied for each horizontal line of the side view.
    engine::Ref<engine::SceneObject> _horizontalLineTemplate;
    std::vector<engine::Ref<engine::Text>> _yAxisesLeft;
    std::vector<engine::Ref<engine::Text>> _xAxisesRight;
    std::vector<engine::Ref<engine::SceneObject>> _axises;

    /// Clears the numbers, both lines, the groups' opacities and the side-view markers.
    void ResetView();
    /// Draws both graphs of a shot. A shot without trajectory points leaves the graphs empty.
    void Setup(const simulation::TFlightData& flightData);
    /// Raises both line groups' opacity each frame until the side view's is 1 (not started by the screen).
    engine::Routine AnimateGraphs();

    [[nodiscard]] int SideStep() const { return _sideStep; }
    [[nodiscard]] int TopStep() const { return _topStep; }
    [[nodiscard]] int HeightStep() const { return _heightStep; }

    void RemapReferences(const engine::CloneMap& map) override;

  private:
    engine::Routine SideViewStep(simulation::TFlightData flight, std::vector<simulation::TFlightPoint> subset,
                                 float zoom, float unit, simulation::TFlightPoint highest,
                                 simulation::TFlightPoint end);
    engine::Routine TopViewStep(std::vector<simulation::TFlightPoint> subset, float zoom, float unit,
                                simulation::TFlightPoint end);

    int _sideStep = 0;
    int _topStep = 0;
    int _heightStep = 0;
};

} // namespace hud
