#include "shell/automation/improvement/ScreenButtons.h"

#include "engine/scene/SceneObject.h"

namespace app::automation
{

void PressShownButton(engine::Button* button, std::string_view what)
{
    if (button == nullptr || !button->Owner().ActiveInHierarchy())
        throw ScriptError(std::string(what) + " is not shown");
    if (!button->IsInteractable())
        throw ScriptError(std::string(what) + " cannot be pressed now");
    button->OnSubmit();
}

} // namespace app::automation
