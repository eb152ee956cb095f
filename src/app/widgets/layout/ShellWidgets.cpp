/*
 * Builds the interface pieces shared by the shell's scenes: a scaled root canvas, anchored
 * rectangles, panels, labels and buttons in one palette. The builders keep no state of their own
 * and leave it to the caller to place what they return. The localized ones first make an element
 * with empty text and its final font size, and only then attach the key. Caption lookups depend on
 * the child names "Text" and "Label".
 */
#include "app/widgets/layout/ShellWidgets.h"

#include "app/core/ExtensionsMethods.h"
#include "app/overlays/UIData.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace app::ShellWidgets
{

using engine::Color;

Color Background() { return Color::FromBytes(14, 17, 23); }
Color Surface() { return Color::FromBytes(24, 29, 38); }
Color SurfaceRaised() { return Color::FromBytes(34, 41, 53); }
Color Accent() { return Color::FromBytes(46, 196, 122); }
Color AccentDark() { return Color::FromBytes(30, 140, 88); }
Color TextPrimary() { return Color::FromBytes(236, 240, 245); }
Color TextSecondary() { return Color::FromBytes(140, 152, 170); }
Color Warning() { return Color::FromBytes(240, 170, 60); }
// The same green as Accent but a separate value: changing one leaves the other as it is.
Color Success() { return Color::FromBytes(46, 196, 122); }

engine::SceneObject& CreateCanvas(const std::string& name, int sortOrder)
{
    engine::Canvas* canvas = engine::DefaultControls::CreateCanvas(name);
    canvas->sortingOrder = sortOrder;
    // Used without a null check, so CreateCanvas has to supply a CanvasScaler together with the
    // canvas.
    auto* scaler = canvas->GetComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {kReferenceWidth, kReferenceHeight};
    // Half way between matching the width and matching the height, so neither axis alone decides
    // the scale.
    scaler->matchWidthOrHeight = 0.5f;
    canvas->Owner().SetTag(UIData::kMainCanvasTag);
    return canvas->Owner();
}

engine::RectTransform& Anchor(engine::SceneObject& object, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                              engine::Vector2 offsetMin, engine::Vector2 offsetMax)
{
    // An existing rectangle is reused, so calling this again on the same object just moves it.
    auto* rect = object.GetComponent<engine::RectTransform>();
    if (rect == nullptr)
        rect = object.AddComponent<engine::RectTransform>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->pivot = {0.5f, 0.5f};
    // Turns the two corner offsets into a size relative to the anchored span and a position.
    // Offsets of 10 and -10 give a size of -20 and a position of 0: 20 less than the span,
    // centred. The midpoint is the right position only because the pivot is the centre.
    rect->sizeDelta = {offsetMax.x - offsetMin.x, offsetMax.y - offsetMin.y};
    rect->anchoredPosition = {(offsetMin.x + offsetMax.x) / 2.0f, (offsetMin.y + offsetMax.y) / 2.0f};
    return *rect;
}

engine::RectTransform& Stretch(engine::SceneObject& object, float inset)
{
    // The second inset is negative because it is measured from the upper right corner, where
    // inwards means minus.
    return Anchor(object, {0.0f, 0.0f}, {1.0f, 1.0f}, {inset, inset}, {-inset, -inset});
}

engine::RectTransform& Place(engine::SceneObject& object, engine::Vector2 anchor, engine::Vector2 position,
                             engine::Vector2 size)
{
    auto* rect = object.GetComponent<engine::RectTransform>();
    if (rect == nullptr)
        rect = object.AddComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = anchor;
    // With the pivot on the anchor, `position` is the gap between matching corners whatever the
    // size: anchor {1, 1} and position {-20, -20} leave 20 free at the top and right.
    rect->pivot = anchor;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return *rect;
}

engine::Image& Panel(const std::string& name, engine::SceneObject& parent, Color color)
{
    engine::Image* image = engine::DefaultControls::CreatePanel(name, &parent);
    image->color = color;
    return *image;
}

engine::Text& Label(const std::string& name, engine::SceneObject& parent, const std::string& text, int fontSize,
                    Color color)
{
    engine::Text* label = engine::DefaultControls::CreateText(name, &parent, text);
    label->fontSize = fontSize;
    label->color = color;
    // A label does not take pointer hits, so they reach the control beneath it.
    label->raycastTarget = false;
    return *label;
}

void ShrinkToFit(engine::Text& text)
{
    constexpr int kShrinkRange = 10;
    constexpr int kSmallestSize = 8;
    // A text that already shrinks keeps the limits it was given.
    if (text.resizeTextForBestFit)
        return;
    text.resizeTextMaxSize = text.fontSize;
    // Size 30 may go down to 20, and size 14 stops at 8 instead of 4. Size 6 stays at 6, because
    // the inner min keeps the lower limit from rising above the font size.
    text.resizeTextMinSize = std::max(std::min(kSmallestSize, text.fontSize), text.fontSize - kShrinkRange);
    text.resizeTextForBestFit = true;
}

void ShrinkCaptionToFit(engine::Button& button)
{
    if (auto* caption = button.Owner().GetComponentInChildren<engine::Text>(true))
        ShrinkToFit(*caption);
}

engine::Button& FlatButton(const std::string& name, engine::SceneObject& parent, const std::string& label,
                           engine::Vector2 size, bool primary)
{
    engine::Button* button = engine::DefaultControls::CreateButton(name, &parent, label, size);
    // Background and caption are each styled only if found; the button is returned either way.
    if (auto* background = button->Owner().GetComponent<engine::Image>())
        background->color = primary ? Accent() : SurfaceRaised();
    button->colors.highlightedColor = Color::FromBytes(230, 236, 240);
    button->colors.pressedColor = Color::FromBytes(190, 196, 205);
    if (auto* text = button->Owner().FindChild("Text"))
    {
        if (auto* caption = text->GetComponent<engine::Text>())
        {
            // Must be set before a key is attached, since localisation takes the size it finds as
            // the largest. LocalizedButton keeps to this by calling FlatButton first.
            caption->fontSize = 20;
            caption->fontStyle = engine::FontStyle::Bold;
            caption->color = primary ? Background() : TextPrimary();
        }
    }
    return *button;
}

engine::Text& LocalizedLabel(const std::string& name, engine::SceneObject& parent, std::string_view key, int fontSize,
                             engine::Color color)
{
    engine::Text& label = Label(name, parent, "", fontSize, color);
    // With an empty key the label stays blank and the caller can fill it.
    if (!key.empty())
        ExtensionsMethods::SetLocalizedText(label, key);
    return label;
}

engine::Button& LocalizedButton(const std::string& name, engine::SceneObject& parent, std::string_view key,
                                engine::Vector2 size, bool primary)
{
    engine::Button& button = FlatButton(name, parent, "", size, primary);
    // Uses the default child name "Text", the same child that FlatButton has just styled.
    LocalizeCaption(button.Owner(), key);
    return button;
}

engine::Text* LocalizeCaption(engine::SceneObject& control, std::string_view key, std::string_view child)
{
    engine::SceneObject* holder = control.FindChild(child);
    engine::Text* text = (holder != nullptr ? *holder : control).GetComponent<engine::Text>();
    // An empty key leaves the text unchanged, yet it is still returned for the caller to use.
    if (text != nullptr && !key.empty())
        ExtensionsMethods::SetLocalizedText(*text, key);
    return text;
}

engine::Text* LocalizeCaption(engine::Button& button, std::string_view key)
{
    return LocalizeCaption(button.Owner(), key, "Text");
}

engine::Text* LocalizeCaption(engine::Toggle& toggle, std::string_view key)
{
    return LocalizeCaption(toggle.Owner(), key, "Label");
}

} // namespace app::ShellWidgets
