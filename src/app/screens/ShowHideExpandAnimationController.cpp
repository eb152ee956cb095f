/*
 * Animates a panel's scale in two chained tweens, where the completion callback of the first
 * starts the second. The objects in the list go on as soon as showing begins, but go off only when
 * the last stage of hiding completes. Each new request kills the running scale tween before it
 * starts its own.
 */
#include "app/screens/ShowHideExpandAnimationController.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace app
{

void ShowHideExpandAnimationController::RemapReferences(const engine::CloneMap& map)
{
    _panel = map.Remap(_panel);
    for (auto& object : _objectsToActivate)
        object = map.Remap(object);
}

void ShowHideExpandAnimationController::ExpandFromCentreShow(bool show, float expandMultiplier, float mainDuration,
                                                             float secondaryDuration)
{
    auto* panel = _panel.Get();
    if (panel == nullptr)
        return;
    auto& transform = panel->Owner().GetTransform();
    const engine::Vector3 swollen{expandMultiplier, expandMultiplier, expandMultiplier};
    // The callbacks run later, when the panel or this component may be gone, so they capture Refs
    // and check them instead of holding raw pointers.
    const engine::Ref<engine::RectTransform> panelRef(panel);
    const engine::Ref<ShowHideExpandAnimationController> self(this);
    // Records the request, not the end of the movement: IsShown is already false while the panel
    // is still shrinking.
    _isShown = show;
    if (show)
        transform.SetLocalScale({0.0f, 0.0f, 0.0f});
    engine::Tweens::Kill(transform);
    if (show)
    {
        engine::Tweens::Scale(transform, swollen, mainDuration)
            .OnComplete(
                [panelRef, secondaryDuration]
                {
                    if (auto* live = panelRef.Get())
                        engine::Tweens::Scale(live->Owner().GetTransform(), {1.0f, 1.0f, 1.0f}, secondaryDuration);
                });
        SetObjectsActive(true);
        return;
    }
    // With a multiplier of 1.1, a main duration of 0.3 and a secondary one of 0.1, the panel
    // swells to 1.1 in 0.1 s, then collapses to 0 in 0.3 s, and the objects go off after about 0.4
    // s.
    engine::Tweens::Scale(transform, swollen, secondaryDuration)
        .OnComplete(
            [panelRef, self, mainDuration]
            {
                auto* live = panelRef.Get();
                if (live == nullptr)
                    return;
                engine::Tweens::Scale(live->Owner().GetTransform(), {0.0f, 0.0f, 0.0f}, mainDuration)
                    .OnComplete(
                        [self]
                        {
                            if (auto* controller = self.Get())
                                controller->SetObjectsActive(false);
                        });
            });
}

void ShowHideExpandAnimationController::SetObjectsActive(bool active)
{
    for (const auto& object : _objectsToActivate)
        if (auto* live = object.Get())
            live->SetActive(active);
}

void ShowHideExpandAnimationController::OnDestroy()
{
    if (auto* panel = _panel.Get())
    {
        // Completing a first stage starts the second: complete until nothing runs.
        for (int pass = 0; pass < 3 && engine::Tweens::CountFor(panel->Owner()) > 0; ++pass)
            engine::Tweens::Complete(panel->Owner());
        // The loop gives up after three passes, so a tween still left by then is dropped here.
        engine::Tweens::Kill(panel->Owner());
    }
}

} // namespace app
