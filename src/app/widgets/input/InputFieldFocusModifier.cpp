/*
 * Switches a placeholder object on and off from the select and deselect events. Deselecting looks
 * at the input's text, while selecting and resetting set the placeholder without looking.
 */
#include "app/widgets/input/InputFieldFocusModifier.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/InputField.h"

namespace app
{

void InputFieldFocusModifier::RemapReferences(const engine::CloneMap& map)
{
    _input = map.Remap(_input);
    _placeholder = map.Remap(_placeholder);
}

// The starting state is that of an unfocused field, so text already present hides the placeholder.
void InputFieldFocusModifier::Start() { OnDeselect(); }

void InputFieldFocusModifier::OnSelect() { ShowPlaceholder(false); }

void InputFieldFocusModifier::OnDeselect()
{
    // Without an input the placeholder keeps its present state.
    if (const engine::InputField* input = _input.Get())
        ShowPlaceholder(input->GetText().empty());
}

void InputFieldFocusModifier::ResetInputField()
{
    if (engine::InputField* input = _input.Get())
        input->SetText("");
    ShowPlaceholder(true);
}

void InputFieldFocusModifier::ShowPlaceholder(bool show)
{
    if (engine::SceneObject* placeholder = _placeholder.Get())
        placeholder->SetActive(show);
}

} // namespace app
