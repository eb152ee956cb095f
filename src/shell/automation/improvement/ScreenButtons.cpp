/*
 * Works the buttons and switches of the improvement screens through Pointer, once the control is
 * known to exist and to be active in the tree. A control that fails a check ends the command with
 * a ScriptError.
 */
#include "shell/automation/improvement/ScreenButtons.h"

#include "engine/scene/SceneObject.h"
#include "shell/automation/driver/Pointer.h"

namespace app::automation
{

void PressShownButton(engine::Button* button, std::string_view what)
{
    if (button == nullptr || !button->Owner().ActiveInHierarchy())
        throw ScriptError(std::string(what) + " is not shown");
    if (!button->IsInteractable())
        throw ScriptError(std::string(what) + " cannot be pressed now");
    Pointer::Press(button->Owner(), what);
}

void SwitchOnShownToggle(engine::Toggle* toggle, std::string_view word)
{
    if (toggle == nullptr || !toggle->Owner().ActiveInHierarchy())
        throw ScriptError("the " + std::string(word) + " switch is not shown on this page");
    // A press flips the switch, so one that is already on is left alone.
    if (!toggle->IsOn())
        Pointer::Press(toggle->Owner(), "the " + std::string(word) + " switch");
}

void RefuseControlWord(const ScriptCommand& command, std::span<const std::string_view> words)
{
    std::string list;
    for (std::size_t i = 0; i < words.size(); ++i)
    {
        // Only the last word is joined by "or": three words give "next, prev or close", two give
        // "next or prev".
        if (i > 0)
            list += i + 1 == words.size() ? " or " : ", ";
        list += words[i];
    }
    throw ScriptError("needs " + list + ", got " + ScriptText::Quote(command.argument));
}

} // namespace app::automation
