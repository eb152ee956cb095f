/*
 * Turns one flight's points into a 2D line with a dot at its end, and paints that line as quads.
 * The seven-argument RenderLine does the work: it saves the flight, thins and scales the points,
 * clips them if asked and leaves the result in _positions; the shorter overloads feed it defaults.
 * Paint later reads just the stored positions, colour and width. PaintPosition places both line
 * and dot, so they share one mapping. RenderLine resets colour and thickness, so SetGraphColor and
 * SetSelected have to follow it to have an effect.
 */
#include "hud/tiles/GraphCurve.h"

#include "app/log/AppLog.h"
#include "app/settings/UnitsConverter.h"
#include "engine/format/Format.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectGeometry.h"
#include "engine/ui/UiPainter.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace hud
{

void GraphCurve::RemapReferences(const engine::CloneMap& map)
{
    _endDot = map.Remap(_endDot);
    _graphTransform = map.Remap(_graphTransform);
}

engine::Vector2 GraphCurve::PaintPosition(const engine::Vector3& p) const
{
    // Distance runs from the area's left (or bottom) edge; height from that edge too, side sway
    // from the area's middle.
    const engine::Vector2 size = engine::RectGeometry::Size(Owner());
    const float across = _viewType == ViewType::TopView ? p.x : p.y;
    // Direction 0 puts distance on x, other values put it on y. In a 600 by 200 rectangle with
    // direction 0, a top-view point with z 300 and x 10 lands at (300, 110), and a front-view
    // point with y 10 lands at (300, 10).
    if (_axisDirection == 0)
        return {p.z, (_viewType == ViewType::TopView ? size.y * 0.5f : 0.0f) + across};
    return {(_viewType == ViewType::TopView ? size.x * 0.5f : 0.0f) + across, p.z};
}

engine::Vector2 GraphCurve::AreaSize() const
{
    // The graph area, when set, decides the scale and the clip limit; otherwise the curve's own
    // rectangle does.
    if (const engine::RectTransform* area = _graphTransform.Get())
        return engine::RectGeometry::Size(area->Owner());
    return engine::RectGeometry::Size(Owner());
}

bool GraphCurve::IsEndDotShown() const
{
    const engine::SceneObject* dot = _endDot.Get();
    return dot != nullptr && dot->ActiveSelf();
}

void GraphCurve::RenderLine(const std::vector<simulation::TFlightPoint>& flightData, engine::Color color,
                            bool /*isAverage*/, float scale, float dotsScale, bool useSamplingThrottle,
                            float maxDistance)
{
    FlightData = flightData;
    _dotsScale = dotsScale;
    if (flightData.empty())
        return;
    engine::Vector3 local = GetTransform().LocalPosition();
    // A depth given to SetZDepth reaches the transform here, so it takes effect at the next
    // RenderLine.
    local.z = -zDepth;
    GetTransform().SetLocalPosition(local);

    const int total = static_cast<int>(flightData.size());
    // With throttling, 95 points give a count of 9: sources 0, 10, ... 70 and then 94, because the
    // last slot is tied to the flight's final point.
    int count = useSamplingThrottle ? total / SamplingThrottle : total;
    // A short flight still draws its start and its end.
    if (count < 2)
        count = std::min(total, 2);
    _hasLine = true;
    _lineColor = color;
    _positions.assign(static_cast<std::size_t>(count), engine::Vector3());

    const float unit = app::UnitsConverter::Instance().IsMetricsEnabled() ? 1.0f : kMetresToYards;
    const engine::Vector2 area = AreaSize();
    const float along = _axisDirection == 0 ? area.x : area.y;
    const float across = _axisDirection == 0 ? area.y : area.x;
    // A zero maxDistance gives scale 0 instead of a division by zero; the positions then coincide
    // and Paint draws nothing.
    const float c = maxDistance != 0.0f ? along / maxDistance : 0.0f;
    // Top view measures sway from the middle, so just under half the cross size is free on either
    // side; front view measures height from the edge. A cross size of 200 gives limits of 98 and
    // 196.
    const float limit = across * (_viewType == ViewType::TopView ? 0.49f : 0.98f);
    // Positions are area units per metre, enlarged for yards. With a 700 wide area, maxDistance
    // 350 and scale 1, 100 m becomes 200 in metric and about 218.7 in yards.
    const float k = c * unit * scale;
    // Subtracting the first point makes the curve start at zero wherever the shot was hit from.
    const engine::Vector3 origin = flightData.front().location;

    bool cut = false;
    for (int i = 0; i < count; ++i)
    {
        const bool last = i == count - 1;
        const int source = last ? total - 1 : std::min(useSamplingThrottle ? i * SamplingThrottle : i, total - 1);
        const engine::Vector3 offset = flightData[static_cast<std::size_t>(source)].location - origin;
        const engine::Vector3 position = offset * k;
        _positions[static_cast<std::size_t>(i)] = position;
        if (_clipGraph)
        {
            const float compared = _viewType == ViewType::TopView ? position.x : position.y;
            if (compared > limit || compared < -limit)
            {
                // The first point past the limit is kept, so the line reaches over the limit
                // before it stops.
                _positions.resize(static_cast<std::size_t>(i + 1));
                cut = true;
                break;
            }
        }
    }

    // The end comes from the unthinned flight and ignores clipping, which is why the dot is hidden
    // when the line was cut.
    const engine::Vector3 end = (flightData.back().location - origin) * k;
    if (engine::SceneObject* dot = _endDot.Get())
    {
        if (auto* image = dot->GetComponent<engine::Image>())
            image->color = color;
        dot->SetActive(!cut);
        dot->GetTransform().SetLocalPosition({end.x, 0.0f, end.z});
        // On the interface the dot sits where the drawn line ends.
        if (auto* rect = dot->GetComponent<engine::RectTransform>())
            rect->anchoredPosition = PaintPosition(end);
    }
    app::AppLog::Log(engine::Format("{0}", end.x) + "PositionX");
    SetLineThickness(UnselectedLineThickness, NormalDotThickness * _dotsScale);
}

void GraphCurve::RenderLine()
{
    // Redraws the saved flight, throttled and at the default range; without a saved flight it does
    // nothing.
    if (!FlightData.empty())
        RenderLine(std::vector<simulation::TFlightPoint>(FlightData), _defaultColor, false, 1.0f, 1.0f, true,
                   kDefaultMaxDistance);
}

void GraphCurve::RenderLine(engine::Color color, bool isAverage)
{
    if (!FlightData.empty())
        RenderLine(std::vector<simulation::TFlightPoint>(FlightData), color, isAverage, 1.0f, 1.0f, true,
                   kDefaultMaxDistance);
}

void GraphCurve::RenderLine(const std::vector<simulation::TFlightPoint>& flightData, bool isAverage, float scale,
                            float dotsScale, bool useSamplingThrottle)
{
    RenderLine(flightData, _defaultColor, isAverage, scale, dotsScale, useSamplingThrottle, kDefaultMaxDistance);
}

void GraphCurve::SetGraphColor(engine::Color selectColor, engine::Color unselectColor, bool isSelected)
{
    // The dot takes selectColor in both states; only the line switches between the two colours.
    _lineColor = isSelected ? selectColor : unselectColor;
    if (engine::SceneObject* dot = _endDot.Get())
    {
        if (auto* image = dot->GetComponent<engine::Image>())
            image->color = selectColor;
    }
}

void GraphCurve::SetSelected(bool selected)
{
    SetLineThickness(selected ? SelectedLineThickness : UnselectedLineThickness, NormalDotThickness * _dotsScale);
}

void GraphCurve::SetLineThickness(float line, float dot)
{
    // The width stays at its initial value until a line has been rendered, while the dot is
    // resized regardless.
    if (_hasLine)
        _lineWidth = line;
    SetDotsSize(dot);
}

void GraphCurve::SetDotsSize(float size)
{
    engine::SceneObject* dot = _endDot.Get();
    // A zero _dotsScale would be a divisor below, so the dot keeps its size.
    if (dot == nullptr || _dotsScale == 0.0f)
        return;
    const engine::Vector3 own = GetTransform().LocalScale();
    const float largest = std::max({std::fabs(own.x), std::fabs(own.y), std::fabs(own.z)});
    if (largest == 0.0f)
        return;
    // Dividing by the curve's largest axis scale counters its enlargement. With _dotsScale 1 and
    // size 3, a curve scale of 1 gives 4 * 4.3 = 17.2, and a curve scale of 2 gives 8.6.
    const float s = ((_dotsScale + size) / _dotsScale) / largest * OriginLRScale;
    dot->GetTransform().SetLocalScale({s, s, s});
}

void GraphCurve::Paint(engine::UiPainter& painter, float alpha)
{
    if (_positions.size() < 2)
        return;
    const engine::Rect local = engine::RectGeometry::LocalRect(Owner());
    const auto toScreen = engine::RectGeometry::LocalToScreen(Owner());
    const auto toLocal = [&](const engine::Vector3& p) -> engine::Vector2
    {
        const engine::Vector2 at = PaintPosition(p);
        return {local.x + at.x, local.y + at.y};
    };
    engine::Color drawn = _lineColor;
    drawn.a *= alpha;
    // The full width is twice _lineWidth but at least 1: unselected 0.5 gives a half width of 0.5,
    // selected 1.5 gives 1.5.
    const float half = std::max(1.0f, _lineWidth * 2.0f) * 0.5f;
    const std::array<engine::Vector2, 4> uvs{};
    for (std::size_t i = 1; i < _positions.size(); ++i)
    {
        const engine::Vector2 a = toLocal(_positions[i - 1]);
        const engine::Vector2 b = toLocal(_positions[i]);
        engine::Vector2 dir{b.x - a.x, b.y - a.y};
        const float length = std::sqrt(dir.x * dir.x + dir.y * dir.y);
        // Coinciding points have no direction, and the normal below divides by the length.
        if (length <= 0.0f)
            continue;
        // Perpendicular to the segment and half the line's width long, so adding and subtracting
        // it at both ends gives the quad's four corners.
        const engine::Vector2 normal{-dir.y / length * half, dir.x / length * half};
        painter.Quad(
            {toScreen.Apply({a.x - normal.x, a.y - normal.y}), toScreen.Apply({a.x + normal.x, a.y + normal.y}),
             toScreen.Apply({b.x + normal.x, b.y + normal.y}), toScreen.Apply({b.x - normal.x, b.y - normal.y})},
            uvs, drawn, nullptr);
    }
}

} // namespace hud
