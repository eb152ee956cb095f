#pragma once

#include "engine/input/InputEvent.h"

#include <functional>
#include <mutex>
#include <vector>

namespace engine
{

/// Input waiting for the next frame. The window back end (or a test) injects events from any
/// thread; the frame loop takes them first thing in the frame, keeps them as this frame's events
/// and hands each to the handler (the interface's event system).
class InputQueue
{
  public:
    using Handler = std::function<void(const InputEvent&)>;

    void Inject(const InputEvent& event);
    void PressBack() { Inject(InputEvent::Back()); }
    /// Taps at a position: pointer down and up in the same frame.
    void Tap(Vector2 position, int pointerId = 0);

    void SetHandler(Handler handler) { _handler = std::move(handler); }

    /// The events taken at the start of this frame.
    [[nodiscard]] const std::vector<InputEvent>& FrameEvents() const { return _frameEvents; }
    /// True in a frame in which the back key went down.
    [[nodiscard]] bool BackKeyDown() const;
    /// True in a frame in which the Tab key went down.
    [[nodiscard]] bool TabKeyDown() const;
    /// True in a frame in which the letter or digit key `key` (lower case) went down.
    [[nodiscard]] bool KeyDown(char key) const;

    /// Whether more than one pointer is followed at a time (on by default). When off, only the
    /// first pointer that is down is passed on.
    [[nodiscard]] bool MultiTouchEnabled() const { return _multiTouch; }
    void SetMultiTouchEnabled(bool enabled) { _multiTouch = enabled; }

    /// Takes the queued events for this frame and hands them to the handler (the frame loop).
    void BeginFrame();

  private:
    [[nodiscard]] bool Accept(const InputEvent& event);

    std::mutex _mutex;
    std::vector<InputEvent> _queued; // guarded by _mutex
    std::vector<InputEvent> _frameEvents;
    Handler _handler;
    bool _multiTouch = true;
    int _primaryPointer = -1;
};

} // namespace engine
