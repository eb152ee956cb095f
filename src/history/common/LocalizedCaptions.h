#pragma once

#include "engine/math/Color.h"

#include <string>
#include <string_view>

namespace engine
{
class Button;
class SceneObject;
class Text;
class Toggle;
} // namespace engine

namespace history
{

/// Captions of the history screens set through a translation key: each keeps its key and follows
/// every language change while the screen exists (the main menu's screens are built once, and the
/// profile panel switches the language beside them), and shrinks to fit in the longer languages.

/// A label of the shell's type scale that shows `key`'s text.
engine::Text& LocalizedLabel(const std::string& name, engine::SceneObject& parent, std::string_view key, int fontSize,
                             engine::Color color);
/// Puts the caption of a button, or the label of a toggle, on `key`; returns the caption, or
/// nothing when the control has none.
engine::Text* LocalizeCaption(engine::Button& button, std::string_view key);
engine::Text* LocalizeCaption(engine::Toggle& toggle, std::string_view key);

} // namespace history
