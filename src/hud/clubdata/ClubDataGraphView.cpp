/*
 * Turns a flight's points into two scaled curves with axis labels, readouts and markers. Setup
 * clears the view, derives steps and zooms from the last trajectory point, rebuilds the horizontal
 * lines and starts one routine per graph. Each routine sets its curve, waits over frames for the
 * fade, then places its markers and reveals its second group. The groups' opacity is shared state:
 * the zeros written by ResetView are what make the fades run.
 */
#include "hud/clubdata/ClubDataGraphView.h"

#include "app/settings/UnitsConverter.h"
#include "engine/scene/CloneMap.h"
#include "engine/core/Time.h"
#include "engine/format/Format.h"
#include "engine/math/Rounding.h"
#include "engine/routine/Waits.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectGeometry.h"
#include "engine/ui/Text.h"
#include "hud/clubdata/ClubDataRules.h"
#include "hud/clubdata/UiPolyline.h"
#include "simulation/flight/TFlightData.h"

#include <cmath>
#include <string>

namespace hud
{

namespace
{

void SetText(const engine::Ref<engine::Text>& text, const std::string& value)
{
    if (engine::Text* live = text.Get())
        live->text = value;
}

void SetAlpha(const engine::Ref<engine::CanvasGroup>& group, float alpha)
{
    if (engine::CanvasGroup* live = group.Get())
        live->alpha = alpha;
}

float AlphaOf(const engine::Ref<engine::CanvasGroup>& group)
{
    const engine::CanvasGroup* live = group.Get();
    // A missing group counts as fully opaque, so a fade loop that tests it ends at once instead of
    // waiting forever.
    return live != nullptr ? live->alpha : 1.0f;
}

void MoveTo(const engine::Ref<engine::RectTransform>& marker, engine::Vector2 position)
{
    if (engine::RectTransform* live = marker.Get())
        live->anchoredPosition = position;
}

engine::Vector2 AreaSize(const engine::Ref<engine::RectTransform>& area)
{
    const engine::RectTransform* live = area.Get();
    // A missing area has zero size, which leads to a zoom of 0; Setup checks for that before
    // dividing by the side view's zoom.
    return live != nullptr ? engine::RectGeometry::Size(live->Owner()) : engine::Vector2{0.0f, 0.0f};
}

int HalfEven(float value) { return engine::rounding::RoundHalfEvenToInt(value); }

} // namespace

void ClubDataGraphView::RemapReferences(const engine::CloneMap& map)
{
    for (auto* text : {&_maxHeight, &_flightTime, &_carryDistance, &_rollDistance, &_totalDistance, &_offline})
        *text = map.Remap(*text);
    _leftGraphArea = map.Remap(_leftGraphArea);
    _rightGraphArea = map.Remap(_rightGraphArea);
    for (auto* group : {&_leftGraphGroup1, &_rightGraphGroup1, &_leftGraphGroup2, &_rightGraphGroup2})
        *group = map.Remap(*group);
    _leftGraph = map.Remap(_leftGraph);
    _rightGraph = map.Remap(_rightGraph);
    _maxHeightPoint = map.Remap(_maxHeightPoint);
    _maxFlightPoint = map.Remap(_maxFlightPoint);
    _totalPoint = map.Remap(_totalPoint);
    _horizontalLineTemplate = map.Remap(_horizontalLineTemplate);
    for (auto& label : _yAxisesLeft)
        label = map.Remap(label);
    for (auto& label : _xAxisesRight)
        label = map.Remap(label);
    // The copied list is emptied, not remapped, so that Setup on the clone destroys only lines it
    // created itself.
    _axises.clear();
}

void ClubDataGraphView::ResetView()
{
    for (const auto* text : {&_maxHeight, &_flightTime, &_carryDistance, &_rollDistance, &_totalDistance, &_offline})
        SetText(*text, "0.0");
    if (UiPolyline* line = _leftGraph.Get())
        line->SetPoints({});
    if (UiPolyline* line = _rightGraph.Get())
        line->SetPoints({});
    // Opacity has to return to 0 here, because the fade loops stop as soon as they find 1 and a
    // second shot would appear without a fade.
    for (const auto* group : {&_leftGraphGroup1, &_rightGraphGroup1, &_leftGraphGroup2, &_rightGraphGroup2})
        SetAlpha(*group, 0.0f);
    MoveTo(_maxHeightPoint, {0.0f, 0.0f});
    MoveTo(_maxFlightPoint, {0.0f, 0.0f});
}

void ClubDataGraphView::Setup(const simulation::TFlightData& flightData)
{
    // Clearing comes before the early return, so a shot without points does not keep the previous
    // curves and numbers.
    ResetView();
    const std::vector<simulation::TFlightPoint> subset = ClubDataRules::TrajectorySubset(flightData.trajectory);
    // A shot without points (not simulated, or read back without its path) leaves the graphs empty.
    if (subset.empty())
        return;
    const float c = ClubDataRules::GraphUnitFactor(app::UnitsConverter::Instance().IsMetricsEnabled());
    const simulation::TFlightPoint end = subset.back();
    simulation::TFlightPoint highest = subset.front();
    // The comparison is strict, so among equally high points the first one is kept.
    for (const auto& point : subset)
        if (point.location.y > highest.location.y)
            highest = point;
    // The cast drops the fraction: an end distance of 182.9 in display units gives 182.
    const int d = static_cast<int>(c * end.location.z);

    // Side view.
    const int n = static_cast<int>(_yAxisesLeft.size()) + 1;
    // One step more than there are labels spans the width, which leaves room after the last label.
    // With 5 labels and a step of 50, n is 6, the labels read 50 to 250 and the axis covers 300.
    _sideStep = ClubDataRules::GetStep(d, n, 5);
    const engine::Vector2 leftSize = AreaSize(_leftGraphArea);
    // Zoom is area size per distance unit: a width of 600 over an axis of 300 gives 2.
    const float zoom = leftSize.x / static_cast<float>(_sideStep * n);
    // An eighth of the height that fits at this zoom, rounded down: 300 / 2 is 150, and 150 / 8
    // gives 18, so the seven lines are labelled 18, 36 and so on up to 126.
    _heightStep = zoom > 0.0f ? static_cast<int>(leftSize.y / zoom) / 8 : 0;
    // The lines of the previous shot must be destroyed before the list is cleared, or they would
    // pile up with each Setup.
    for (const auto& axis : _axises)
        if (engine::SceneObject* live = axis.Get())
            engine::Destroy(live);
    _axises.clear();
    if (engine::SceneObject* lineTemplate = _horizontalLineTemplate.Get())
    {
        engine::SceneObject* parent = lineTemplate->Parent();
        const auto* templateRect = lineTemplate->GetComponent<engine::RectTransform>();
        for (int k = 1; k <= kHorizontalLines; ++k)
        {
            // Each copy shares the template's parent and x position, so only its height differs.
            engine::SceneObject* copy = engine::Instantiate(*lineTemplate, parent);
            if (auto* rect = copy->GetComponent<engine::RectTransform>(); rect != nullptr && templateRect != nullptr)
                rect->anchoredPosition = {templateRect->anchoredPosition.x,
                                          static_cast<float>(k * _heightStep) * zoom * c};
            if (copy->ChildCount() > 0)
                if (auto* label = copy->Child(0)->GetComponent<engine::Text>())
                    label->text = std::to_string(k * _heightStep);
            // Activates the copy explicitly, so the template itself can stay inactive in the
            // scene.
            copy->SetActive(true);
            _axises.emplace_back(copy);
        }
    }
    for (std::size_t i = 0; i < _yAxisesLeft.size(); ++i)
        SetText(_yAxisesLeft[i], std::to_string(static_cast<int>(i + 1) * _sideStep));
    // The routine takes its arguments by value because it runs on across frames, after the local
    // variables of Setup are gone.
    StartRoutine(SideViewStep(flightData, subset, zoom, c, highest, end));

    // Top view.
    const int m = static_cast<int>(_xAxisesRight.size()) + 1;
    _topStep = ClubDataRules::GetStep(d, m, 5);
    // Distance runs upwards in the top view, so its zoom comes from the area's height and is
    // independent of the side view's.
    const float topZoom = AreaSize(_rightGraphArea).y / static_cast<float>(_topStep * m);
    for (std::size_t i = 0; i < _xAxisesRight.size(); ++i)
        SetText(_xAxisesRight[i], std::to_string(static_cast<int>(i + 1) * _topStep));
    StartRoutine(TopViewStep(subset, topZoom, c, end));
}

engine::Routine ClubDataGraphView::SideViewStep(simulation::TFlightData flight,
                                                std::vector<simulation::TFlightPoint> subset, float zoom, float unit,
                                                simulation::TFlightPoint highest, simulation::TFlightPoint end)
{
    const app::UnitsConverter& units = app::UnitsConverter::Instance();
    const int carry = HalfEven(units.GetDistance(flight.carry));
    const int roll = HalfEven(units.GetDistance(flight.roll));
    SetText(_maxHeight, engine::Format("{0:F0}", units.GetDistance(flight.maxHeight)));
    SetText(_rollDistance, std::to_string(roll));
    // The total adds the rounded parts so that the three numbers on screen agree: 200.4 and 10.4
    // show 200, 10 and 210, although their exact sum would round to 211.
    SetText(_totalDistance, std::to_string(carry + roll));
    SetText(_carryDistance, std::to_string(carry));
    SetText(_offline, engine::Format("{0:F0}", units.GetDistance(flight.offline)));
    SetText(_flightTime, engine::Format("{0:F0}", flight.travelTime));
    std::vector<engine::Vector2> points;
    points.reserve(subset.size());
    for (const auto& p : subset)
        points.push_back({p.location.z * zoom * unit, p.location.y * zoom * unit});
    if (UiPolyline* line = _leftGraph.Get())
        line->SetPoints(std::move(points));
    while (AlphaOf(_leftGraphGroup1) < 1.0f)
    {
        // Adding the frame time raises the opacity by 1 per second, whatever the frame rate.
        SetAlpha(_leftGraphGroup1, AlphaOf(_leftGraphGroup1) + engine::Time::DeltaTime());
        co_await engine::WaitForNextFrame();
    }
    // The markers use the same scaling as the curve's points, so they sit exactly on the line.
    MoveTo(_maxHeightPoint, {highest.location.z * zoom * unit, highest.location.y * zoom * unit});
    MoveTo(_maxFlightPoint, {end.location.z * zoom * unit, end.location.y * zoom * unit});
    SetAlpha(_leftGraphGroup2, 1.0f);
}

engine::Routine ClubDataGraphView::TopViewStep(std::vector<simulation::TFlightPoint> subset, float zoom, float unit,
                                               simulation::TFlightPoint end)
{
    std::vector<engine::Vector2> points;
    points.reserve(subset.size());
    // Subtracting xOffset puts the start line at 0: a point at x 120.54 lies 2 to the side, which
    // a zoom of 3 and a unit factor of 1 draw at 6.
    for (const auto& p : subset)
        points.push_back({(p.location.x - xOffset) * zoom * unit, p.location.z * zoom * unit});
    if (UiPolyline* line = _rightGraph.Get())
        line->SetPoints(std::move(points));
    while (AlphaOf(_leftGraphGroup1) < 1.0f)
    {
        SetAlpha(_rightGraphGroup1, AlphaOf(_rightGraphGroup1) + engine::Time::DeltaTime());
        co_await engine::WaitForNextFrame();
    }
    MoveTo(_totalPoint, {(end.location.x - xOffset) * zoom * unit, end.location.z * zoom * unit});
    SetAlpha(_rightGraphGroup2, 1.0f);
}

engine::Routine ClubDataGraphView::AnimateGraphs()
{
    while (AlphaOf(_leftGraphGroup1) < 1.0f)
    {
        // Both groups get the same step, so they brighten at the same rate.
        const float step = engine::Time::DeltaTime();
        SetAlpha(_leftGraphGroup1, AlphaOf(_leftGraphGroup1) + step);
        SetAlpha(_rightGraphGroup1, AlphaOf(_rightGraphGroup1) + step);
        co_await engine::WaitForNextFrame();
    }
}

} // namespace hud
