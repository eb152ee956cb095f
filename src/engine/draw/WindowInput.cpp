#include "engine/draw/WindowInput.h"

#include "engine/input/InputQueue.h"
#include "engine/render/WindowSurface.h"

#include <SDL.h>

namespace engine
{

namespace
{

/// The mouse counts as pointer 0; fingers from 1 on.
constexpr int kFirstFingerPointer = 1;

/// The editing key of a key press, or `None`.
EditKey EditKeyOf(SDL_Keycode key)
{
    switch (key)
    {
    case SDLK_BACKSPACE:
        return EditKey::Backspace;
    case SDLK_DELETE:
        return EditKey::Delete;
    case SDLK_LEFT:
        return EditKey::Left;
    case SDLK_RIGHT:
        return EditKey::Right;
    case SDLK_HOME:
        return EditKey::Home;
    case SDLK_END:
        return EditKey::End;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return EditKey::Enter;
    default:
        return EditKey::None;
    }
}

void Handle(const SDL_Event& event, const WindowSurface& window, InputQueue& input, bool& mouseDown)
{
    const float height = static_cast<float>(window.Height());
    switch (event.type)
    {
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
        {
            mouseDown = true;
            input.Inject(
                InputEvent::Pointer(InputEventType::PointerDown, Vector2{static_cast<float>(event.button.x),
                                                                         height - static_cast<float>(event.button.y)}));
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
        {
            mouseDown = false;
            input.Inject(
                InputEvent::Pointer(InputEventType::PointerUp, Vector2{static_cast<float>(event.button.x),
                                                                       height - static_cast<float>(event.button.y)}));
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID)
            input.Inject(
                InputEvent::Pointer(InputEventType::PointerMove, Vector2{static_cast<float>(event.motion.x),
                                                                         height - static_cast<float>(event.motion.y)}));
        break;
    case SDL_MOUSEWHEEL:
    {
        int x = 0;
        int y = 0;
        SDL_GetMouseState(&x, &y);
        input.Inject(InputEvent::Scroll(Vector2{static_cast<float>(x), height - static_cast<float>(y)},
                                        Vector2{static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)}));
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
    {
        const InputEventType type = event.type == SDL_FINGERDOWN ? InputEventType::PointerDown
                                    : event.type == SDL_FINGERUP ? InputEventType::PointerUp
                                                                 : InputEventType::PointerMove;
        const Vector2 position{event.tfinger.x * static_cast<float>(window.Width()), height * (1.0f - event.tfinger.y)};
        input.Inject(
            InputEvent::Pointer(type, position, kFirstFingerPointer + static_cast<int>(event.tfinger.fingerId % 1000)));
        break;
    }
    case SDL_TEXTINPUT:
        input.Inject(InputEvent::Typed(event.text.text));
        break;
    case SDL_KEYDOWN:
        // Editing keys repeat while held, as in any text box; Enter does not.
        if (const EditKey edit = EditKeyOf(event.key.keysym.sym);
            edit != EditKey::None && (edit != EditKey::Enter || event.key.repeat == 0))
            input.Inject(InputEvent::Edit(edit));
        else if ((event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) && event.key.repeat == 0)
            input.PressBack();
        else if (event.key.keysym.sym == SDLK_TAB && event.key.repeat == 0)
            input.Inject(InputEvent::Tab());
        else if (event.key.repeat == 0 && ((event.key.keysym.sym >= SDLK_a && event.key.keysym.sym <= SDLK_z) ||
                                           (event.key.keysym.sym >= SDLK_0 && event.key.keysym.sym <= SDLK_9)))
            input.Inject(InputEvent::KeyDown(static_cast<char>(event.key.keysym.sym)));
        break;
    default:
        break;
    }
}

} // namespace

WindowInput::WindowInput(WindowSurface& window, InputQueue& input)
    : _subscription(window.EventReceived, [&window, &input, mouseDown = false](const SDL_Event& event) mutable
                    { Handle(event, window, input, mouseDown); })
{
}

} // namespace engine
