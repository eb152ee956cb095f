#pragma once

// The small text, show and place steps every results page body repeats on its parts. Each step
// passes over a missing part (a screen built without it, or already destroyed).
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"

#include <string>

namespace engine
{
class Component;
class RectTransform;
class SceneObject;
class Text;
} // namespace engine

namespace games::results_page
{

/// A distance in yards in the display unit.
[[nodiscard]] float Display(float yards);
/// Rounded half to even, as every figure on the pages is.
[[nodiscard]] int Whole(float value);

/// Sets a figure's text, dropping any localisation key the label carried so that it stays.
void SetText(engine::Text& label, const std::string& text);
void SetText(const engine::Ref<engine::Text>& label, const std::string& text);

/// Switches an object, or the object a component sits on, on or off.
void SetShown(engine::SceneObject* object, bool shown);
void SetShown(engine::Component* part, bool shown);
template <typename T> void SetShown(const engine::Ref<T>& part, bool shown) { SetShown(part.Get(), shown); }

/// Moves an object to `position` from its anchor.
void Place(engine::SceneObject& object, engine::Vector2 position);

/// The size of a rectangle on screen; zero for a missing one.
[[nodiscard]] engine::Vector2 SizeOf(const engine::Ref<engine::RectTransform>& area);

} // namespace games::results_page
