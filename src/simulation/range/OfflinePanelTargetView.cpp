/*
 * Draws one target on the top-down panel by moving, sizing and activating one of several
 * ready-made sprites. Both create methods hide all the sprites first and then pass an index and a
 * size to ShowSprite, so at most one target shows at a time.
 */
#include "simulation/range/OfflinePanelTargetView.h"

#include "app/settings/UnitsConverter.h"
#include "engine/math/Rounding.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectGeometry.h"
#include "games/practice/greens/PracticeGreensController.h"

namespace simulation
{

void OfflinePanelTargetView::CreateTarget(games::practice::PracticeAreaFieldType greenField, float yardsDistance)
{
    RemoveTarget();
    const engine::Vector3 size = games::practice::PracticeGreensController::GetFieldSize(greenField);
    ShowSprite(games::practice::ToIndex(greenField), size.x * kFieldSizeFactor, size.y * kFieldSizeFactor,
               yardsDistance);
}

void OfflinePanelTargetView::CreateSATarget(float circleDiameter, float yardsDistance)
{
    RemoveTarget();
    const float size = kCircleSizeFactor * circleDiameter;
    ShowSprite(games::practice::ToIndex(games::practice::PracticeAreaFieldType::Easy1), size, size, yardsDistance);
}

void OfflinePanelTargetView::RemoveTarget()
{
    for (engine::SceneObject* sprite : _targetSprites)
        if (sprite != nullptr)
            sprite->SetActive(false);
}

void OfflinePanelTargetView::ShowSprite(int index, float width, float height, float yardsDistance)
{
    // Nothing is shown for an index without a sprite or for a missing panel; the callers have
    // already hidden the old target, so the panel is then empty.
    if (index < 0 || index >= static_cast<int>(_targetSprites.size()) || _panelArea == nullptr)
        return;
    engine::SceneObject* sprite = _targetSprites[static_cast<std::size_t>(index)];
    if (sprite == nullptr)
        return;
    // The panel's drawn height: with anchors spread apart its size delta is only a margin.
    const float panelHeight = engine::RectGeometry::Size(_panelArea->Owner()).y;
    // Rounding to a whole unit makes the sprite move in whole-unit steps. On a panel 700 high the
    // scale is 700 / 350 = 2, so a converted distance of 150.4 becomes 150 and lands at 300.
    const float distance = static_cast<float>(
        engine::rounding::RoundHalfEvenToInt(app::UnitsConverter::Instance().GetDistance(yardsDistance)));
    const float scale = panelHeight / MaxDistance;
    if (auto* rect = sprite->GetComponent<engine::RectTransform>())
    {
        rect->anchoredPosition = {0.0f, distance * scale};
        rect->sizeDelta = {width * scale, height * scale};
    }
    sprite->SetActive(true);
}

} // namespace simulation
