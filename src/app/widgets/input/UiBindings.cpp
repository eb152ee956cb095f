/*
 * Looks up the button or text component on an object at each call and acts on it. Nothing is
 * cached, and a missing component is tolerated instead of reported.
 */
#include "app/widgets/input/UiBindings.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace app
{

void AddClickListener(engine::SceneObject& button, const Delegate<>& action)
{
    // The listener keeps its own copy of the action, so the caller's delegate need not outlive
    // this call.
    if (auto* control = button.GetComponent<engine::Button>())
        control->onClick.AddListener([action] { action(); });
}

void RemoveAllClickListeners(engine::SceneObject& button)
{
    if (auto* control = button.GetComponent<engine::Button>())
        control->onClick.RemoveAllListeners();
}

bool HasButton(const engine::SceneObject& object) { return object.GetComponent<engine::Button>() != nullptr; }

bool HasText(const engine::SceneObject& object) { return object.GetComponent<engine::Text>() != nullptr; }

void SetText(engine::SceneObject& object, std::string_view text)
{
    if (auto* label = object.GetComponent<engine::Text>())
        label->text = std::string(text);
}

std::string GetText(const engine::SceneObject& object)
{
    const auto* label = object.GetComponent<engine::Text>();
    // An object without a text and one with an empty text give the same result; HasText tells them
    // apart.
    return label != nullptr ? label->text : std::string();
}

} // namespace app
