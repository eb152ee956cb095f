#pragma once

#include <functional>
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

    /// Runs frames until `settled` holds, for at most `seconds` of frames; the driver sets it for
    /// its application. Without one a press is judged on the frame as it stands.
    using FrameRunner = std::function<bool(double seconds, const std::function<bool()>& settled)>;
    static void SetFrameRunner(FrameRunner runner);
    /// Runs frames through the driver's runner until `done` holds, for at most `seconds`; without
    /// a runner only looks once. Whether `done` held at the end.
    static bool RunFramesUntil(double seconds, const std::function<bool()>& done);
    /// Runs frames until `object` has come to rest where it is shown (the same rectangle on two
    /// frames running), as a person waits for a panel to come in before pressing on it; at most
    /// `seconds`. Whether it is at rest.
    static bool WaitForRest(engine::SceneObject& object, double seconds = 1.5);

    /// Presses the control `object` with a tap on its centre through the event system's hit test.
    /// A screen still sliding in or out is waited for (a moment, as a person waits) before the
    /// press is refused.
    /// Refused with a ScriptError naming `what` ("the Apply button") before anything is tapped, and
    /// also when the control takes no presses now (not interactable).
    static void Press(engine::SceneObject& object, std::string_view what);

    /// The same tap, refused only when it would not reach `object`; a disabled control takes the
    /// tap and does nothing, as it does for a person (the `click` command).
    static void Tap(engine::SceneObject& object, std::string_view what);

    /// Drags the slider `object` from its handle to `value`, as a finger does; refused as `Press`
    /// refuses (the handle or the track out of reach), or when the slider does not come to `value`.
    static void Slide(engine::SceneObject& object, float value, std::string_view what);

    /// Why a tap at the centre of `object` would not reach it (or, with `needsInteractable`, would
    /// reach a control that takes no presses), or empty when it would. The checks of `Press`.
    [[nodiscard]] static std::string Refusal(engine::SceneObject& object, std::string_view what,
                                             bool needsInteractable = true);
};

} // namespace app::automation
