#pragma once

#include <string>
#include <string_view>

namespace engine
{
class SceneObject;
}

namespace app::automation
{

/// Presses interface objects as a finger does. Every script command that stands for a press comes
/// here, so a command fails wherever a person could not press: the control is not shown, takes no
/// presses now, lies outside the screen, or something else is on top at its centre.
class Pointer
{
  public:
    Pointer() = delete;

    /// Taps the centre of `object` through the event system's hit test. Refused with a ScriptError
    /// naming `what` ("the Apply button", "'Canvas/Button'") before anything is tapped.
    static void Press(engine::SceneObject& object, std::string_view what);

    /// Why a tap at the centre of `object` would not reach it, or empty when it would. The same
    /// checks as `Press`, without tapping.
    [[nodiscard]] static std::string Refusal(engine::SceneObject& object, std::string_view what);
};

} // namespace app::automation
