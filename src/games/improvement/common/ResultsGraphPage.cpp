/*
 * Draws a graph's points and labels by cloning switched-off templates and remembers each clone in
 * `_drawnObjects`. A page calls `ClearDrawnObjects` before drawing anew; otherwise the old clones
 * would stay on the graph beside the new ones.
 */
#include "games/improvement/common/ResultsGraphPage.h"

#include "app/widgets/drawing/CoordinateAxisTexture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/improvement/common/ResultsPageParts.h"

#include <string>

namespace games
{

// For bare scene objects; the template overload records a component's owner in the same list, so
// one clearing removes both kinds.
engine::SceneObject* ResultsGraphPage::DrawFrom(const engine::SceneObject& original)
{
    engine::SceneObject* copy = engine::Instantiate(original, original.Parent());
    _drawnObjects.emplace_back(copy);
    return copy;
}

engine::Image* ResultsGraphPage::DrawShotPoint(engine::Vector2 position)
{
    const engine::Image* pointTemplate = _shotPoint.Get();
    if (pointTemplate == nullptr)
        return nullptr;
    // The clone is positioned first and switched on afterwards, so it does not appear at the
    // template's place.
    engine::Image* point = DrawFrom(*pointTemplate);
    results_page::Place(point->Owner(), position);
    point->Owner().SetActive(true);
    return point;
}

engine::Text* ResultsGraphPage::DrawDistanceMarker(int distance, engine::Vector2 position)
{
    const engine::Text* markerTemplate = _distanceMarkerTemplate.Get();
    if (markerTemplate == nullptr)
        return nullptr;
    engine::Text* marker = DrawFrom(*markerTemplate);
    marker->text = std::to_string(distance);
    results_page::Place(marker->Owner(), position);
    marker->Owner().SetActive(true);
    return marker;
}

void ResultsGraphPage::ClearDrawnObjects()
{
    // A clone that was already destroyed elsewhere resolves to null and is skipped; the list is
    // emptied either way.
    for (const engine::Ref<engine::SceneObject>& object : _drawnObjects)
        if (engine::SceneObject* live = object.Get())
            engine::DestroyImmediate(live);
    _drawnObjects.clear();
}

void ResultsGraphPage::ReleaseAxisTexture()
{
    if (app::CoordinateAxisTexture* axis = _axisTexture.Get())
        axis->CleanUp();
}

} // namespace games
