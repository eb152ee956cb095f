#pragma once

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"

#include <string>
#include <string_view>

namespace engine
{
class Image;
class InputField;
class SceneObject;
class Text;
class Toggle;
} // namespace engine

namespace accounts
{

/// The pieces the user and profile dialogs are made of, in the application's dark look.
namespace AccountFormWidgets
{

/// A dark card centred in `parent`.
engine::Image& Card(engine::SceneObject& parent, const std::string& name, engine::Vector2 size);
/// A bold title at the card's top left, showing the text of `key` (none when it is empty).
engine::Text& Title(engine::SceneObject& card, std::string_view key);
/// A dark text field with the text of `placeholderKey` as its placeholder; `password` fields show dots.
engine::InputField& Field(engine::SceneObject& parent, const std::string& name, std::string_view placeholderKey,
                          engine::Vector2 position, engine::Vector2 size, bool password = false);
/// A toggle with a light label showing the text of `labelKey`.
engine::Toggle& Switch(engine::SceneObject& parent, const std::string& name, std::string_view labelKey,
                       engine::Vector2 position);
/// An empty warning-coloured line of text for errors, as wide as `width`.
engine::Text& ErrorText(engine::SceneObject& parent, engine::Vector2 position, float width);
/// A veil over the whole of `parent` with a "Please wait" caption; hidden.
engine::SceneObject& WaitPanel(engine::SceneObject& parent);

/// Gives the field the keyboard: selected in the event system (where typed text goes) and focused.
void Focus(engine::InputField& field);

/// The colours of a field that shows a mistake: its own colours tinted red.
[[nodiscard]] engine::ColorBlock ErrorColors(const engine::ColorBlock& normal);

/// Calls `action` on `self` when `button` is clicked, while `self` exists.
template <typename T> void Wire(engine::Button& button, T* self, void (T::*action)())
{
    button.onClick.AddListener(
        [ref = engine::Ref<T>(self), action]
        {
            if (T* live = ref.Get())
                (live->*action)();
        });
}

} // namespace AccountFormWidgets

} // namespace accounts
