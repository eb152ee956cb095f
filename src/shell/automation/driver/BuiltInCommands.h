#pragma once

#include <string>

namespace app::automation
{

class ScriptDriver;

/// The script commands every run has: frames, seconds, click, screenshot, dump-ui, expect-scene,
/// expect-text and quit.
class BuiltInCommands
{
  public:
    BuiltInCommands() = delete;

    /// Adds the commands to `driver`; they act on the driver's application.
    static void Register(ScriptDriver& driver);

    /// The JSON text that `dump-ui` writes: the active scene's name and every object under the
    /// root canvases of the loaded scenes (see `InterfaceProbe::DumpInterface`).
    [[nodiscard]] static std::string DumpTree();
};

} // namespace app::automation
