#pragma once

#include "app/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <cstddef>
#include <vector>

namespace app
{

/// Keeps the blurred backgrounds that are shown on a stack, newest on top. Only the top one is
/// drawn: showing a new one switches the one below off, removing the top one switches the one
/// below back on. Code that must wait until a closing screen has gone registers one-shot
/// callbacks that run at the next removal of the top image.
///
/// An image is any component whose enabled flag decides whether it is drawn (normally the
/// blurred background's `Image`). Main thread only.
class BlurManager
{
  public:
    BlurManager() = delete;

    /// A blurred background was switched on: the previous top (when it still exists) is disabled,
    /// `image` is enabled and becomes the top.
    static void EnableBlur(engine::Component* image);
    /// A blurred background was switched off. Nothing unless `image` is the top; then it is popped
    /// and disabled, the new top (when one exists) is enabled, or else the "last" callbacks run;
    /// the finish callbacks run afterwards in both cases.
    static void DisableBlurForLastImage(engine::Component* image);

    /// Runs once at the next removal of the top image.
    static void AddActionOnFinishBlur(Delegate<> callback);
    /// As `AddActionOnFinishBlur`, and at the next run only the first queued callback runs; the
    /// others are dropped.
    static void AddActionOnFirstFinishBlur(Delegate<> callback);
    /// Runs once when the stack becomes empty.
    static void AddActionOnLastFinishBlur(Delegate<> callback);

    /// Calls the finish callbacks in order (only the first when the first-only flag is set), then
    /// empties the list.
    static void InvokeActionsOnFinishBlur();
    /// Calls every "last" callback in order, including callbacks added meanwhile, then empties the list.
    static void InvokeActionsOnLastFinishBlur();

    [[nodiscard]] static std::size_t StackSize() { return _blurredImages.size(); }
    [[nodiscard]] static engine::Component* Top();
    /// Forgets every image and callback (scene tear-down and tests).
    static void Reset();

  private:
    static inline std::vector<engine::Ref<engine::Component>> _blurredImages;
    static inline std::vector<Delegate<>> _onFinishBlurActions;
    static inline std::vector<Delegate<>> _onLastFinishBlurActions;
    static inline bool firstFinishBlurAction = false;
};

} // namespace app
