#pragma once

namespace app::automation
{

class ScriptDriver;

/// Script commands of the range HUD: unit-type, expect-tile, expect-selected, expect-removed,
/// expect-fade-ins, exit-panel and expect-exit-actions (their help texts say what they do).
class HudCommands
{
  public:
    HudCommands() = delete;

    static void Register(ScriptDriver& driver);
};

} // namespace app::automation
