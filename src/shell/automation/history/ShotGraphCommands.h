#pragma once

namespace app::automation
{

class ScriptDriver;

/// Script commands of the shot history's graph tab: history-tab, history-select-row,
/// expect-graph-paths, expect-graph-ellipses, expect-graph-buttons and graph-select-button (their
/// help texts say what they do).
class ShotGraphCommands
{
  public:
    ShotGraphCommands() = delete;

    static void Register(ScriptDriver& driver);
};

} // namespace app::automation
