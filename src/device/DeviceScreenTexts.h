#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

#include <string>
#include <string_view>

namespace engine
{
class Button;
class SceneObject;
class Text;
} // namespace engine

namespace device
{

/// Builders of the device screens' texts: each shows a localisation key's text and follows a later
/// language switch (the element gets its `LocalizedText`, which also lets a longer translation shrink
/// to fit). Keys are set after the element's font size, which the component keeps as its initial one.
namespace DeviceScreenTexts
{

/// A label of the shell's type scale showing `key`.
engine::Text& Label(const std::string& name, engine::SceneObject& parent, std::string_view key, int fontSize,
                    engine::Color color);
/// A flat button whose caption shows `key`.
engine::Button& Button(const std::string& name, engine::SceneObject& parent, std::string_view key, engine::Vector2 size,
                       bool primary);
/// Shows `key` on the text element `child` of a control ("Text" of a button, "Label" of a toggle,
/// "Placeholder" of an input field); nothing when the control has no such element.
void Caption(engine::SceneObject& control, std::string_view child, std::string_view key);

} // namespace DeviceScreenTexts

} // namespace device
