#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/SceneObject.h"

#include <string>
#include <string_view>

namespace engine
{
class Button;
class Image;
class RectTransform;
class SceneObject;
class Text;
class Toggle;
} // namespace engine

namespace app
{

/// The look shared by the application's own scenes (splash, main menu, loading view, range HUD):
/// one dark palette, one type scale and builders of the few pieces they are made of. Sizes are in
/// the reference resolution of a landscape phone, 1280 x 720.
namespace ShellWidgets
{

inline constexpr float kReferenceWidth = 1280.0f;
inline constexpr float kReferenceHeight = 720.0f;

[[nodiscard]] engine::Color Background();
[[nodiscard]] engine::Color Surface();
[[nodiscard]] engine::Color SurfaceRaised();
[[nodiscard]] engine::Color Accent();
[[nodiscard]] engine::Color AccentDark();
[[nodiscard]] engine::Color TextPrimary();
[[nodiscard]] engine::Color TextSecondary();
[[nodiscard]] engine::Color Warning();
[[nodiscard]] engine::Color Success();

/// A root canvas scaled from the reference resolution, tagged as the scene's main canvas, drawn
/// in `sortOrder`.
engine::SceneObject& CreateCanvas(const std::string& name, int sortOrder = 0);
/// Anchors a rectangle between two corners of its parent (fractions) with pixel insets from them.
engine::RectTransform& Anchor(engine::SceneObject& object, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                              engine::Vector2 offsetMin, engine::Vector2 offsetMax);
/// A rectangle under `parent` stretched over it, with `inset` pixels left free on each side.
engine::RectTransform& Stretch(engine::SceneObject& object, float inset = 0.0f);
/// Places a rectangle at an anchor of its parent (0..1 in each axis) with the same pivot.
engine::RectTransform& Place(engine::SceneObject& object, engine::Vector2 anchor, engine::Vector2 position,
                             engine::Vector2 size);
/// A plain coloured panel.
engine::Image& Panel(const std::string& name, engine::SceneObject& parent, engine::Color color);
/// A label in the shell's type scale.
engine::Text& Label(const std::string& name, engine::SceneObject& parent, const std::string& text, int fontSize,
                    engine::Color color);
/// Adds a component whose settings must be in place when it wakes (widgets that bind to their
/// control in `Awake`): the object sleeps while `setup` fills them in.
template <typename T, typename Setup> T& AddConfigured(engine::SceneObject& object, Setup&& setup)
{
    const bool active = object.ActiveSelf();
    object.SetActive(false);
    T* component = object.AddComponent<T>();
    setup(*component);
    object.SetActive(active);
    return *component;
}
/// Lets a text that is set by code (not through a localised text component, which does the same
/// outside English) shrink by up to 10 sizes, no smaller than 8, when a translation or a unit word
/// is too long for its box. A text that fits keeps its size.
void ShrinkToFit(engine::Text& text);
/// The caption of a button (its first text) shrinks to fit, as above.
void ShrinkCaptionToFit(engine::Button& button);
/// A flat button with a centred label; `primary` buttons carry the accent colour.
engine::Button& FlatButton(const std::string& name, engine::SceneObject& parent, const std::string& label,
                           engine::Vector2 size, bool primary);
/// Texts set through a translation key: each keeps its key, follows every later language switch
/// and lets a longer translation shrink to fit. Keys are set once the element has its font size:
/// the localisation keeps the size it finds as the element's largest. An empty key sets nothing.
///
/// A label of the shell's type scale showing the key's text.
engine::Text& LocalizedLabel(const std::string& name, engine::SceneObject& parent, std::string_view key, int fontSize,
                             engine::Color color);
/// A flat button whose caption shows the key's text.
engine::Button& LocalizedButton(const std::string& name, engine::SceneObject& parent, std::string_view key,
                                engine::Vector2 size, bool primary);
/// Shows the key's text on the text of `control`'s child `child` (a button's "Text", a toggle's
/// "Label", an input field's "Placeholder"), or on `control`'s own text when it has no such child.
/// Returns that text, or nothing when there is none.
engine::Text* LocalizeCaption(engine::SceneObject& control, std::string_view key, std::string_view child = "Text");
/// The same for a button's caption and a toggle's label.
engine::Text* LocalizeCaption(engine::Button& button, std::string_view key);
engine::Text* LocalizeCaption(engine::Toggle& toggle, std::string_view key);

} // namespace ShellWidgets

} // namespace app
