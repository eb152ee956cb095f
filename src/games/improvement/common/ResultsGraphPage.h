#pragma once

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

#include <vector>

namespace app
{
class CoordinateAxisTexture;
class EllipseImage;
} // namespace app

namespace engine
{
class Image;
class Text;
} // namespace engine

namespace games
{

/// The body of a results page that draws a graph: the graph parts the pages have in common and
/// the clones drawn from their templates, removed again on the next drawing. A page states its
/// own labels and how it lays its figures out on the graph; a part it has no use for stays null.
class ResultsGraphPage : public engine::Component
{
  public:
    /// The dispersion ellipses' layer over the plot.
    engine::Ref<app::EllipseImage> _dispersionEllipse;
    /// Template of a shot's point, switched off.
    engine::Ref<engine::Image> _shotPoint;
    /// The point of the shots' mean; shown once drawn.
    engine::Ref<engine::Image> _tendencyPoint;
    /// The picture of the graph's distance lines.
    engine::Ref<app::CoordinateAxisTexture> _axisTexture;
    /// Template of a distance label on the graph, switched off.
    engine::Ref<engine::Text> _distanceMarkerTemplate;

  protected:
    /// A copy of `original` beside it (same parent), kept until `ClearDrawnObjects`. It is left
    /// switched off like its template: the page places and shows it.
    template <typename T> T* DrawFrom(const T& original)
    {
        T* copy = engine::Instantiate(original, original.Owner().Parent());
        _drawnObjects.emplace_back(&copy->Owner());
        return copy;
    }
    engine::SceneObject* DrawFrom(const engine::SceneObject& original);

    /// A shot's point at `position`, shown; null without the template.
    engine::Image* DrawShotPoint(engine::Vector2 position);
    /// A distance label reading `distance` at `position`, shown; null without the template.
    engine::Text* DrawDistanceMarker(int distance, engine::Vector2 position);

    /// Destroys every copy drawn.
    void ClearDrawnObjects();
    /// Forgets the copies without destroying them (the page itself goes).
    void ForgetDrawnObjects() { _drawnObjects.clear(); }
    /// Gives the axis picture's texture back.
    void ReleaseAxisTexture();

    [[nodiscard]] const std::vector<engine::Ref<engine::SceneObject>>& DrawnObjectsOfPage() const
    {
        return _drawnObjects;
    }

  private:
    std::vector<engine::Ref<engine::SceneObject>> _drawnObjects;
};

} // namespace games
