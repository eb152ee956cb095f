#pragma once

#include "engine/core/Event.h"

union SDL_Event;

namespace engine
{

class InputQueue;
class WindowSurface;

/// Turns a window's mouse, touch and key events into engine input: buttons and fingers become
/// pointer down, move and up (positions from the bottom-left), the wheel a scroll, and Escape
/// or the Android back key the back key. Typed text (SDL text input) becomes `Text` events and
/// Backspace, Delete, the arrow keys, Home, End and Enter `EditKey` events. A quit request closes
/// the window (`CloseRequested`).
class WindowInput
{
  public:
    WindowInput(WindowSurface& window, InputQueue& input);
    WindowInput(const WindowInput&) = delete;
    WindowInput& operator=(const WindowInput&) = delete;

  private:
    ScopedSubscription<const SDL_Event&> _subscription;
};

} // namespace engine
