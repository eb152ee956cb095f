#pragma once

#include "engine/math/Vector2.h"
#include "engine/ui/InputField.h"

#include <string>

namespace engine
{
class Image;
class SceneObject;
class Text;
class Toggle;
} // namespace engine

namespace accounts
{

/// Pieces of the account screens in the application's dark look (see `app::ShellWidgets`).
namespace LoginWidgets
{

/// A single-line text field: a raised background, a clipped label that keeps typed text on one
/// line, and a placeholder. Password fields show dots.
engine::InputField& TextInput(engine::SceneObject& parent, const std::string& name, const std::string& placeholder,
                              engine::Vector2 size,
                              engine::InputField::ContentType type = engine::InputField::ContentType::Standard);
/// A check box with a label, off.
engine::Toggle& CheckBox(engine::SceneObject& parent, const std::string& name, const std::string& label,
                         engine::Vector2 size);
/// A screen-filling root that dims what lies behind it and takes the clicks there.
engine::Image& ScreenRoot(engine::SceneObject& parent, const std::string& name);
/// A centred card of the main menu's look.
engine::Image& Card(engine::SceneObject& parent, const std::string& name, engine::Vector2 size);
/// A bold heading at the top left of a card.
engine::Text& Heading(engine::SceneObject& card, const std::string& text, float y);

} // namespace LoginWidgets

} // namespace accounts
