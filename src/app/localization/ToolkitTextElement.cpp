/*
 * Adapts an engine text element to the localisation interface by forwarding each call to the
 * element's public fields or its layout. Every method that touches the element fetches the pointer
 * from the weak reference anew and checks it for null, so no call relies on an earlier one having
 * found the element alive.
 */
#include "app/localization/ToolkitTextElement.h"

#include "engine/ui/Text.h"

namespace app
{

ToolkitTextElement::ToolkitTextElement(engine::Text& text) : _text(&text) {}

std::string ToolkitTextElement::GetText() const
{
    const engine::Text* text = _text.Get();
    return text != nullptr ? text->text : std::string();
}

void ToolkitTextElement::SetText(std::string_view value)
{
    if (engine::Text* text = _text.Get())
        text->text = std::string(value);
}

float ToolkitTextElement::GetFontSize() const
{
    const engine::Text* text = _text.Get();
    return text != nullptr ? static_cast<float>(text->fontSize) : 0.0f;
}

void ToolkitTextElement::SetFontSize(float size)
{
    // The cast drops the fraction, so 14.9 is stored as 14 and GetFontSize then returns 14.0.
    if (engine::Text* text = _text.Get())
        text->fontSize = static_cast<int>(size);
}

bool ToolkitTextElement::GetAutoSize() const
{
    const engine::Text* text = _text.Get();
    return text != nullptr && text->resizeTextForBestFit;
}

void ToolkitTextElement::SetAutoSize(bool enabled)
{
    if (engine::Text* text = _text.Get())
        text->resizeTextForBestFit = enabled;
}

void ToolkitTextElement::SetMaxFontSize(float size)
{
    if (engine::Text* text = _text.Get())
        text->resizeTextMaxSize = static_cast<int>(size);
}

void ToolkitTextElement::SetMinFontSize(float size)
{
    if (engine::Text* text = _text.Get())
        text->resizeTextMinSize = static_cast<int>(size);
}

float ToolkitTextElement::BestFitFontSize()
{
    const engine::Text* text = _text.Get();
    if (text == nullptr)
        return 0.0f;
    // LayoutInRect reports the chosen size through this out parameter; its return value is not
    // needed here.
    int used = 0;
    (void)text->LayoutInRect(&used);
    return static_cast<float>(used);
}

} // namespace app
