#pragma once

#include "engine/math/Vector2.h"
#include "engine/ui/InputField.h"

#include <string>
#include <string_view>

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
/// line, and a placeholder showing the text of `placeholderKey`. Password fields show dots.
engine::InputField& TextInput(engine::SceneObject& parent, const std::string& name, std::string_view placeholderKey,
                              engine::Vector2 size,
                              engine::InputField::ContentType type = engine::InputField::ContentType::Standard);
/// A check box labelled with the text of `labelKey`, off.
engine::Toggle& CheckBox(engine::SceneObject& parent, const std::string& name, std::string_view labelKey,
                         engine::Vector2 size);
/// A screen-filling root that dims what lies behind it and takes the clicks there.
engine::Image& ScreenRoot(engine::SceneObject& parent, const std::string& name);
/// A centred card of the main menu's look.
engine::Image& Card(engine::SceneObject& parent, const std::string& name, engine::Vector2 size);
/// A bold heading at the top left of a card, showing the text of `key`.
engine::Text& Heading(engine::SceneObject& card, std::string_view key, float y);

} // namespace LoginWidgets

} // namespace accounts
