#pragma once

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class Button;
class Dropdown;
class Image;
class InputField;
class SceneObject;
class Text;
class Toggle;
} // namespace engine

namespace accounts
{

/// One text field of the registration form: a light box with its caption, the input and an
/// error frame around it (hidden while the field has no error).
struct FormField
{
    engine::Ref<engine::InputField> input;
    engine::Ref<engine::Text> caption;
    engine::Ref<engine::SceneObject> errorFrame;
};

/// Builders of the registration and about screens' pieces in the application's look, and the
/// error mode of a field.
namespace RegistrationWidgets
{

/// Every caption, label and title below shows the text of its key, and follows the language.

/// A text field named `name` at `position` (top-left anchored) of `parent`.
FormField TextField(engine::SceneObject& parent, const std::string& name, std::string_view captionKey,
                    engine::Vector2 position, engine::Vector2 size = {500.0f, 56.0f});
/// A dropdown with a caption and an error frame; its caption text is the dropdown's caption.
engine::Dropdown& DropdownField(engine::SceneObject& parent, const std::string& name, std::string_view captionKey,
                                engine::Vector2 position, engine::Vector2 size, engine::Ref<engine::Text>& fieldCaption,
                                engine::Ref<engine::SceneObject>& errorFrame);
/// An error frame behind a control of `parent`, drawn as a coloured border, hidden.
engine::SceneObject& ErrorFrame(engine::SceneObject& parent, const std::string& name, engine::Vector2 position,
                                engine::Vector2 size);
engine::Toggle& Toggle(engine::SceneObject& parent, const std::string& name, std::string_view labelKey,
                       engine::Vector2 position, engine::Vector2 size = {200.0f, 36.0f});
engine::Button& Button(engine::SceneObject& parent, const std::string& name, std::string_view labelKey,
                       engine::Vector2 position, bool primary, engine::Vector2 size = {240.0f, 56.0f});
/// A page of a form: a dark card filling `parent` below its header.
engine::SceneObject& Page(engine::SceneObject& parent, const std::string& name, std::string_view titleKey);
/// A label at `position` (top-left anchored) of `parent`; empty when `key` is (for texts set later).
engine::Text& Label(engine::SceneObject& parent, const std::string& name, std::string_view key, int fontSize,
                    engine::Vector2 position, engine::Vector2 size);

/// Shows or hides a field's error: the frame, every image inside it in the error fill colour, and
/// the caption and texts in the error text colour (the normal text colour when cleared).
void SetErrorMode(engine::SceneObject* errorFrame, const std::vector<engine::Text*>& texts, bool on);
void SetErrorMode(const FormField& field, bool on);

} // namespace RegistrationWidgets

} // namespace accounts
