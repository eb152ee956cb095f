#pragma once

#include "app/core/Delegate.h"

#include <string>
#include <string_view>

namespace engine
{
class SceneObject;
}

namespace app
{

// The few toolkit calls the overlays and screens make on objects they find by name in their
// templates, kept in one place.

/// Adds `action` as a click listener of the button on `button`; nothing when it has no button.
void AddClickListener(engine::SceneObject& button, const Delegate<>& action);
/// Removes every click listener of the button on `button`.
void RemoveAllClickListeners(engine::SceneObject& button);
/// Whether `object` carries a button.
[[nodiscard]] bool HasButton(const engine::SceneObject& object);
/// Whether `object` carries a text.
[[nodiscard]] bool HasText(const engine::SceneObject& object);
/// Sets the text shown by `object`; nothing when it has no text.
void SetText(engine::SceneObject& object, std::string_view text);
/// The text shown by `object`; empty when it has none.
[[nodiscard]] std::string GetText(const engine::SceneObject& object);

} // namespace app
