/*
 * Holds one cursor request for the whole program and tells listeners when it is replaced.
 * Listeners get no arguments and read the new values through the accessors.
 */
#include "app/widgets/input/MouseCursor.h"

namespace app
{

namespace
{

struct CursorState
{
    std::shared_ptr<engine::Texture2D> picture;
    engine::Vector2 hotSpot;
    CursorMode mode = CursorMode::Auto;
};

CursorState& State()
{
    static CursorState state;
    return state;
}

} // namespace

void MouseCursor::SetCursor(std::shared_ptr<engine::Texture2D> picture, engine::Vector2 hotSpot, CursorMode mode)
{
    // The state is stored before the event is raised, so a listener already reads the new picture,
    // hot spot and mode.
    State() = CursorState{std::move(picture), hotSpot, mode};
    Changed().Invoke();
}

const std::shared_ptr<engine::Texture2D>& MouseCursor::Picture() { return State().picture; }

engine::Vector2 MouseCursor::HotSpot() { return State().hotSpot; }

CursorMode MouseCursor::Mode() { return State().mode; }

engine::Event<>& MouseCursor::Changed()
{
    static engine::Event<> changed;
    return changed;
}

} // namespace app
