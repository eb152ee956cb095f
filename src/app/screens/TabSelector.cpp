/*
 * Moves the UI selection downwards on Tab, controlled by one static switch shared by all
 * instances. On a key press, Update takes the selected object's Selectable as the starting point,
 * scores the other usable controls by their screen position and selects the best one. With nothing
 * selected, or nothing below, the selection stays as it is.
 */
#include "app/screens/TabSelector.h"

#include "engine/core/Engine.h"
#include "engine/input/InputQueue.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectGeometry.h"
#include "engine/ui/Selectable.h"

namespace app
{

namespace
{

bool& Enabled()
{
    static bool enabled = false;
    return enabled;
}

} // namespace

bool TabSelector::IsEnabled() { return Enabled(); }

void TabSelector::SetIsEnabled(bool enabled) { Enabled() = enabled; }

engine::Selectable* TabSelector::FindSelectableOnDown(const engine::Selectable& from)
{
    const engine::Vector2 origin = engine::RectGeometry::ScreenRect(from.Owner()).Center();
    const engine::Vector2 down{0.0f, -1.0f};
    engine::Selectable* best = nullptr;
    float bestScore = 0.0f;
    for (engine::Selectable* candidate : engine::SceneObject::FindObjectsOfType<engine::Selectable>())
    {
        if (candidate == &from || !candidate->IsActiveAndEnabled() || !candidate->IsInteractable())
            continue;
        const engine::Vector2 offset = engine::RectGeometry::ScreenRect(candidate->Owner()).Center() - origin;
        const float along = offset.x * down.x + offset.y * down.y;
        // With down as (0, -1), this is the drop in screen height. Controls level with or above
        // the start are skipped, which also rules out a zero offset in the division below.
        if (along <= 0.0f)
            continue;
        // Straight below and near scores highest: the cosine to the direction over the distance.
        const float score = along / (offset.x * offset.x + offset.y * offset.y);
        // A control 100 straight below scores 100 / 10000 = 0.01, one at (100, -100) scores 100 /
        // 20000 = 0.005, so the first wins. On a tie the one found earlier stays.
        if (score > bestScore)
        {
            bestScore = score;
            best = candidate;
        }
    }
    return best;
}

void TabSelector::Update()
{
    if (!IsEnabled() || !engine::Engine::Instance().Input().TabKeyDown())
        return;
    engine::EventSystem* events = engine::EventSystem::Existing();
    engine::SceneObject* selected = events != nullptr ? events->CurrentSelectedGameObject() : nullptr;
    const engine::Selectable* current = selected != nullptr ? selected->GetComponent<engine::Selectable>() : nullptr;
    if (current == nullptr)
        return;
    if (engine::Selectable* next = FindSelectableOnDown(*current))
        next->Select();
}

} // namespace app
