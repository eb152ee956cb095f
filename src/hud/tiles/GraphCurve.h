#pragma once

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Graphic.h"
#include "simulation/flight/TFlightPoint.h"

#include <string>
#include <vector>

namespace engine
{
class Image;
class RectTransform;
class SceneObject;
} // namespace engine

namespace hud
{

/// The path of one shot drawn as a 2D line in a graph area (a front or a top view of the flight),
/// with a dot at the end of the flight. Distance runs along the area's width (or height), scaled
/// so that `maxDistance` metres fill it.
class GraphCurve : public engine::Cloneable<GraphCurve, engine::Graphic>
{
  public:
    enum class ViewType
    {
        FrontView = 0,
        TopView = 1,
    };

    static constexpr float NormalDotThickness = 3.0f;
    static constexpr float UnselectedLineThickness = 0.5f;
    static constexpr float SelectedLineThickness = 1.5f;
    static constexpr int SamplingThrottle = 10;
    static constexpr float OriginLRScale = 4.3f;
    static constexpr float kMetresToYards = 1.09361f;
    static constexpr float kDefaultMaxDistance = 350.0f;

    engine::Ref<engine::SceneObject> _endDot;
    engine::Ref<engine::RectTransform> _graphTransform;
    int _axisDirection = 0;
    ViewType _viewType = ViewType::FrontView;
    bool _clipGraph = false;
    std::string _sortingLayer;

    /// The trajectory last drawn.
    std::vector<simulation::TFlightPoint> FlightData;

    void RenderLine(const std::vector<simulation::TFlightPoint>& flightData, engine::Color color, bool isAverage,
                    float scale, float dotsScale, bool useSamplingThrottle, float maxDistance);
    void RenderLine();
    void RenderLine(engine::Color color, bool isAverage);
    void RenderLine(const std::vector<simulation::TFlightPoint>& flightData, bool isAverage, float scale,
                    float dotsScale, bool useSamplingThrottle);
    void SetGraphColor(engine::Color selectColor, engine::Color unselectColor, bool isSelected);
    void SetSelected(bool selected);
    void SetLineThickness(float line, float dot);
    void SetDotsSize(float size);
    void SetZDepth(float depth) { zDepth = depth; }

    [[nodiscard]] float ZDepth() const { return zDepth; }
    [[nodiscard]] const std::vector<engine::Vector3>& Positions() const { return _positions; }
    [[nodiscard]] engine::Color LineColor() const { return _lineColor; }
    [[nodiscard]] float LineWidth() const { return _lineWidth; }
    [[nodiscard]] bool IsEndDotShown() const;
    [[nodiscard]] engine::Color DefaultColor() const { return _defaultColor; }

    void Paint(engine::UiPainter& painter, float alpha) override;
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    [[nodiscard]] engine::Vector2 AreaSize() const;
    /// Where a line position is drawn, from the lower-left corner of the curve's rectangle.
    [[nodiscard]] engine::Vector2 PaintPosition(const engine::Vector3& p) const;

    std::vector<engine::Vector3> _positions;
    bool _hasLine = false;
    engine::Color _lineColor = {0.0f, 1.0f, 0.0f, 1.0f};
    engine::Color _defaultColor = {0.0f, 1.0f, 0.0f, 1.0f};
    float _lineWidth = UnselectedLineThickness;
    float _dotsScale = 1.0f;
    float zDepth = 1.0f;
};

} // namespace hud
