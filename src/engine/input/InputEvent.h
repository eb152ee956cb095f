#pragma once

#include "engine/math/Vector2.h"

#include <string>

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
    Text,   // typed text (UTF-8, after the keyboard layout and input method) in `text`
    EditKey, // a text-editing key went down; which one is in `editKey`
};

/// The keys that edit or move in typed text, and Enter.
enum class EditKey
{
    None,
    Backspace,
    Delete,
    Left,
    Right,
    Home,
    End,
    Enter,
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
    /// The typed text of a `Text` event.
    std::string text;
    EditKey editKey = EditKey::None;

    static InputEvent Back() { return Of(InputEventType::BackKey); }
    static InputEvent Tab() { return Of(InputEventType::TabKey); }
    static InputEvent KeyDown(char key)
    {
        InputEvent event = Of(InputEventType::Key);
        event.key = key;
        return event;
    }
    static InputEvent Typed(std::string typed)
    {
        InputEvent event = Of(InputEventType::Text);
        event.text = std::move(typed);
        return event;
    }
    static InputEvent Edit(EditKey which)
    {
        InputEvent event = Of(InputEventType::EditKey);
        event.editKey = which;
        return event;
    }
    static InputEvent Pointer(InputEventType type, Vector2 position, int pointerId = 0)
    {
        InputEvent event = Of(type);
        event.pointerId = pointerId;
        event.position = position;
        return event;
    }
    static InputEvent Scroll(Vector2 position, Vector2 delta)
    {
        InputEvent event = Of(InputEventType::Scroll);
        event.position = position;
        event.scrollDelta = delta;
        return event;
    }

  private:
    static InputEvent Of(InputEventType type)
    {
        InputEvent event;
        event.type = type;
        return event;
    }
};

} // namespace engine
