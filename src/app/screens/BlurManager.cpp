/*
 * Tracks the blurred images on a static stack and runs one-shot callbacks when the top one is
 * removed. `EnableBlur` pushes, and `DisableBlurForLastImage` pops, restores the image below and
 * then fires the callback lists. The stack holds `Ref`s, so an entry whose image has gone reads as
 * null and is skipped when enabled flags are switched.
 */
#include "app/screens/BlurManager.h"

#include <utility>

namespace app
{

void BlurManager::EnableBlur(engine::Component* image)
{
    // This happens even for a null `image`: the old top goes dark and nothing is pushed.
    if (!_blurredImages.empty())
    {
        if (auto* top = _blurredImages.back().Get())
            top->SetEnabled(false);
    }
    if (image == nullptr)
        return;
    image->SetEnabled(true);
    _blurredImages.emplace_back(image);
}

void BlurManager::DisableBlurForLastImage(engine::Component* image)
{
    if (_blurredImages.empty() || image == nullptr || _blurredImages.back().Get() != image)
        return;
    _blurredImages.pop_back();
    image->SetEnabled(false);
    auto* newTop = _blurredImages.empty() ? nullptr : _blurredImages.back().Get();
    if (newTop != nullptr)
        newTop->SetEnabled(true);
    else
        InvokeActionsOnLastFinishBlur();
    InvokeActionsOnFinishBlur();
}

void BlurManager::AddActionOnFinishBlur(Delegate<> callback) { _onFinishBlurActions.push_back(std::move(callback)); }

void BlurManager::AddActionOnFirstFinishBlur(Delegate<> callback)
{
    // The flag covers the whole queue, not just this callback. With A already queued and B added
    // here, the next removal runs A and drops B.
    firstFinishBlurAction = true;
    _onFinishBlurActions.push_back(std::move(callback));
}

void BlurManager::AddActionOnLastFinishBlur(Delegate<> callback)
{
    _onLastFinishBlurActions.push_back(std::move(callback));
}

void BlurManager::InvokeActionsOnFinishBlur()
{
    if (_onFinishBlurActions.empty())
        return;
    // Taken out first: a callback may queue callbacks for the next removal.
    const auto actions = std::exchange(_onFinishBlurActions, {});
    for (const auto& action : actions)
    {
        if (action.Empty())
            continue;
        action();
        if (firstFinishBlurAction)
        {
            // The flag is used up by the first callback that can be called; the rest are already
            // out of the queue, so leaving the loop discards them.
            firstFinishBlurAction = false;
            break;
        }
    }
}

void BlurManager::InvokeActionsOnLastFinishBlur()
{
    // Index loop: callbacks added while the run goes on run in the same pass.
    for (std::size_t i = 0; i < _onLastFinishBlurActions.size(); ++i)
    {
        // Copied, because the callback may add to the vector and move its elements while it runs.
        const Delegate<> action = _onLastFinishBlurActions[i];
        if (!action.Empty())
            action();
    }
    _onLastFinishBlurActions.clear();
}

engine::Component* BlurManager::Top() { return _blurredImages.empty() ? nullptr : _blurredImages.back().Get(); }

void BlurManager::Reset()
{
    _blurredImages.clear();
    _onFinishBlurActions.clear();
    _onLastFinishBlurActions.clear();
    firstFinishBlurAction = false;
}

} // namespace app
