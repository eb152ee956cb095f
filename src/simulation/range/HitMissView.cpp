/*
 * Makes the banner opaque, plays the named animation state and starts a routine that later sets
 * the alpha back to zero.
 */
#include "simulation/range/HitMissView.h"

#include "engine/anim/Animator.h"
#include "engine/routine/Waits.h"
#include "engine/ui/CanvasGroup.h"

namespace simulation
{

void HitMissView::Show(const char* state)
{
    if (_cGroup != nullptr)
        _cGroup->alpha = 1.0f;
    if (_animator != nullptr)
        _animator->Play(state);
    StartRoutine(HideLater());
}

// Changes only the alpha; hide timers already started keep running.
void HitMissView::HideAll()
{
    if (_cGroup != nullptr)
        _cGroup->alpha = 0.0f;
}

engine::Routine HitMissView::HideLater()
{
    co_await engine::WaitForSeconds(kShowSeconds);
    HideAll();
}

} // namespace simulation
