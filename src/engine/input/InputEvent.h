#pragma once

#include "engine/math/Vector2.h"

namespace engine
{

enum class InputEventType
{
    BackKey,     // the device's back key (Escape on a desktop)
    PointerDown, // a touch or mouse button went down
    PointerMove,
    PointerUp,
    Scroll, // a mouse wheel or two-finger scroll at a position; the amount is in `scrollDelta`
    TabKey, // the keyboard's Tab key (moves the selection between controls where asked for)
    Key,    // a letter or digit key went down; the key is in `key` (lower case)
};

/// One input event. Pointer positions are screen pixels from the bottom left corner.
struct InputEvent
{
    InputEventType type = InputEventType::BackKey;
    int pointerId = 0;
    Vector2 position;
    /// Wheel steps of a `Scroll` event; positive y scrolls up (shows what lies above).
    Vector2 scrollDelta;
    /// The key of a `Key` event: 'a' .. 'z' or '0' .. '9'.
    char key = 0;

    static InputEvent Back() { return {InputEventType::BackKey, 0, {}, {}, 0}; }
    static InputEvent Tab() { return {InputEventType::TabKey, 0, {}, {}, 0}; }
    static InputEvent KeyDown(char key) { return {InputEventType::Key, 0, {}, {}, key}; }
    static InputEvent Pointer(InputEventType type, Vector2 position, int pointerId = 0)
    {
        return {type, pointerId, position, {}, 0};
    }
    static InputEvent Scroll(Vector2 position, Vector2 delta)
    {
        return {InputEventType::Scroll, 0, position, delta, 0};
    }
};

} // namespace engine
