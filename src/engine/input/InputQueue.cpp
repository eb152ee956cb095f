#include "engine/input/InputQueue.h"

#include "engine/core/EngineLog.h"

#include <exception>
#include <string>

namespace engine
{

void InputQueue::Inject(const InputEvent& event)
{
    std::lock_guard lock(_mutex);
    _queued.push_back(event);
}

void InputQueue::Tap(Vector2 position, int pointerId)
{
    std::lock_guard lock(_mutex);
    _queued.push_back(InputEvent::Pointer(InputEventType::PointerDown, position, pointerId));
    _queued.push_back(InputEvent::Pointer(InputEventType::PointerUp, position, pointerId));
}

bool InputQueue::BackKeyDown() const
{
    for (const InputEvent& event : _frameEvents)
        if (event.type == InputEventType::BackKey)
            return true;
    return false;
}

bool InputQueue::TabKeyDown() const
{
    for (const InputEvent& event : _frameEvents)
        if (event.type == InputEventType::TabKey)
            return true;
    return false;
}

bool InputQueue::KeyDown(char key) const
{
    for (const InputEvent& event : _frameEvents)
        if (event.type == InputEventType::Key && event.key == key)
            return true;
    return false;
}

bool InputQueue::Accept(const InputEvent& event)
{
    if (event.type == InputEventType::BackKey || event.type == InputEventType::TabKey ||
        event.type == InputEventType::Key || event.type == InputEventType::Text ||
        event.type == InputEventType::EditKey ||
        event.type == InputEventType::Scroll || _multiTouch)
        return true;
    // One pointer at a time: the first one down owns the screen until it goes up.
    if (event.type == InputEventType::PointerDown && _primaryPointer < 0)
        _primaryPointer = event.pointerId;
    if (event.pointerId != _primaryPointer)
        return false;
    if (event.type == InputEventType::PointerUp)
        _primaryPointer = -1;
    return true;
}

void InputQueue::BeginFrame()
{
    std::vector<InputEvent> taken;
    {
        std::lock_guard lock(_mutex);
        taken.swap(_queued);
    }
    _frameEvents.clear();
    for (const InputEvent& event : taken)
        if (Accept(event))
            _frameEvents.push_back(event);
    // A handler may replace itself while it runs; the frame goes on with the one it began with.
    const Handler handler = _handler;
    if (!handler)
        return;
    for (const InputEvent& event : _frameEvents)
    {
        try
        {
            handler(event);
        }
        catch (const std::exception& exception)
        {
            EngineLog::Error(std::string("The input handler failed: ").append(exception.what()));
        }
    }
}

} // namespace engine
