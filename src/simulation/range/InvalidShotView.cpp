/*
 * Runs a banner through fade in, hold and fade out as one routine, while a mask takes touches. The
 * routine's handle lets Show restart the sequence and Hide cut it short, so two fades never
 * compete for the alpha.
 */
#include "simulation/range/InvalidShotView.h"

#include "app/log/AppLog.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/routine/Waits.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace simulation
{

void InvalidShotView::Show()
{
    if (_backgroundMask != nullptr)
        _backgroundMask->raycastTarget = true;
    else
        app::AppLog::LogError("InvalidShotView: the touch mask is missing; the banner shows without it");
    if (_sequence.IsRunning())
        StopRoutine(_sequence);
    _sequence = StartRoutine(Sequence());
}

void InvalidShotView::Hide()
{
    if (_sequence.IsRunning())
        StopRoutine(_sequence);
    if (_backgroundMask != nullptr)
        _backgroundMask->raycastTarget = false;
    SetAlpha(0.0f);
}

engine::Routine InvalidShotView::Sequence()
{
    // Starting from the current alpha avoids a jump when shown again mid-fade: at 0.6 it rises
    // from 0.6, not from 0.
    const float startAlpha = _canvasGroup != nullptr ? _canvasGroup->alpha : 0.0f;
    const double fadeInStart = engine::Time::GameTime();
    // The body runs only for a positive duration, so the division never meets zero.
    for (float elapsed = 0.0f; elapsed < _fadeDuration;)
    {
        co_await engine::WaitForNextFrame();
        elapsed = static_cast<float>(engine::Time::GameTime() - fadeInStart);
        SetAlpha(engine::Mathf::Lerp(startAlpha, 1.0f, elapsed / _fadeDuration));
    }
    co_await engine::WaitForSeconds(_showDuration);
    const double fadeOutStart = engine::Time::GameTime();
    for (float elapsed = 0.0f; elapsed < _fadeDuration;)
    {
        co_await engine::WaitForNextFrame();
        elapsed = static_cast<float>(engine::Time::GameTime() - fadeOutStart);
        SetAlpha(engine::Mathf::Lerp(1.0f, 0.0f, elapsed / _fadeDuration));
    }
    // Cleared first so that Hide does not try to stop the routine it is being called from.
    _sequence = {};
    Hide();
}

void InvalidShotView::SetAlpha(float alpha)
{
    if (_canvasGroup != nullptr)
        _canvasGroup->alpha = alpha;
}

} // namespace simulation
