/*
 * Adds link behaviour to the button's pointer enter and exit: the base class handles each event
 * first, then the underline is coloured and the shared MouseCursor is set or reset.
 */
#include "app/widgets/input/HypertextButton.h"

#include "app/widgets/input/MouseCursor.h"
#include "engine/scene/CloneMap.h"
#include "engine/ui/Graphic.h"

namespace app
{

void HypertextButton::RemapReferences(const engine::CloneMap& map)
{
    engine::Button::RemapReferences(map);
    _hyperLine = map.Remap(_hyperLine);
}

void HypertextButton::OnPointerEnter(engine::PointerEventData& eventData)
{
    engine::Button::OnPointerEnter(eventData);
    // The underline is optional; without one the cursor still changes.
    if (engine::Graphic* line = _hyperLine.Get())
        line->color = colors.highlightedColor;
    MouseCursor::SetCursor(_mouseCursor, {0.0f, 0.0f}, CursorMode::Auto);
}

void HypertextButton::OnPointerExit(engine::PointerEventData& eventData)
{
    engine::Button::OnPointerExit(eventData);
    // Hiding works through the colour, so the line's object stays active.
    if (engine::Graphic* line = _hyperLine.Get())
        line->color = engine::Color{0.0f, 0.0f, 0.0f, 0.0f};
    MouseCursor::ResetToSystem();
}

} // namespace app
