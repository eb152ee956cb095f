#pragma once

#include <string>
#include <vector>

namespace engine
{
class SceneObject;
}

namespace app::automation
{

class ScriptDriver;

/// The `census` command: checks that a person can use every control of the screen on top.
class CensusCommands
{
  public:
    CensusCommands() = delete;

    static void Register(ScriptDriver& driver);

    /// The faults of the controls under `screen`, one line each naming the control: an active,
    /// interactable control a tap on its centre does not reach, or a button that shows neither a
    /// text nor a picture. Controls scrolled out of their view are left out (a person scrolls
    /// first); `checked` counts the controls looked at.
    [[nodiscard]] static std::vector<std::string> Faults(engine::SceneObject& screen, int& checked);
    /// The texts under `screen` a reader cannot read whole, one line each: an active text whose
    /// drawn text, laid out as the renderer lays it out (after best fit), is wider or taller than
    /// its own rectangle, has lines cut off, or runs past the control it labels. Texts scrolled out
    /// of their view are left out.
    [[nodiscard]] static std::vector<std::string> TextFaults(engine::SceneObject& screen);
};

} // namespace app::automation
