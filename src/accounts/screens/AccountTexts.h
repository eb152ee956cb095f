#pragma once

#include "engine/format/FormatArg.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class Button;
class SceneObject;
class Text;
} // namespace engine

namespace accounts
{

/// Texts of the account screens through the translation tables: each piece shows the text of
/// its key in the current language and again after every language switch.
namespace AccountTexts
{

/// A label of the shell's type scale showing the text of `key`.
engine::Text& Label(const std::string& name, engine::SceneObject& parent, std::string_view key, int fontSize,
                    engine::Color color);
/// A flat button of the shell whose caption shows the text of `key`.
engine::Button& Button(const std::string& name, engine::SceneObject& parent, std::string_view key, engine::Vector2 size,
                       bool primary);
/// Shows the text of `key` on the text element of `control`'s child `child` (a button's "Text", a
/// toggle's "Label", an input's "Placeholder"), or on `control`'s own when it has no such child.
/// Call it once the element's font size is final: the shrinking of longer translations starts
/// from that size. Nothing for an empty key. Returns the element, if any.
engine::Text* Caption(engine::SceneObject& control, std::string_view key, std::string_view child = "Text");
/// Shows the text of `key` on `text`, filled with `args` when there are any.
void ShowKey(engine::Text& text, std::string_view key, std::vector<engine::FormatArg> args = {});
/// Shows `value` as it is (a message of the account service, a name): it no longer follows a key.
void ShowPlain(engine::Text& text, const std::string& value);

} // namespace AccountTexts

} // namespace accounts
