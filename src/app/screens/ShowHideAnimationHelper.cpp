/*
 * Drives a panel's show and hide animation through one bool parameter of an animator. That
 * parameter is the only record of the state: Show writes it and IsShowed reads it back, so no
 * separate flag has to be kept in step.
 */
#include "app/screens/ShowHideAnimationHelper.h"

#include "app/log/AppLog.h"
#include "engine/anim/Animator.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"

namespace app
{

void ShowHideAnimationHelper::RemapReferences(const engine::CloneMap& map) { _animator = map.Remap(_animator); }

void ShowHideAnimationHelper::Show(bool show)
{
    engine::Animator* animator = _animator.Get();
    if (animator == nullptr)
    {
        AppLog::LogError("ShowHideAnimationHelper '" + Owner().Name() + "' has no animator");
        return;
    }
    if (!animator->IsEnabled())
        animator->SetEnabled(true);
    animator->SetBool(_showParameterName, show);
}

void ShowHideAnimationHelper::HideImmediately()
{
    engine::Animator* animator = _animator.Get();
    // A missing animator is passed over silently here, whereas Show logs it.
    if (animator == nullptr)
        return;
    // The show parameter is not written here, so IsShowed still reports its earlier value after
    // this call.
    if (!animator->Play(_hideImmediatelyAnimationName))
        AppLog::LogError("ShowHideAnimationHelper '" + Owner().Name() + "': the animator has no state '" +
                         _hideImmediatelyAnimationName + "'");
}

bool ShowHideAnimationHelper::IsShowed() const
{
    const engine::Animator* animator = _animator.Get();
    return animator != nullptr && animator->GetBool(_showParameterName);
}

} // namespace app
