#pragma once

namespace app::automation
{

class ScriptDriver;

/// Script commands of the shot history screen: open-shot-history, shot-history-tab, -select,
/// -delete, -include, -include-all, -extended, -scroll, -close and the expect-shot-* and
/// expect-stored-include checks (their help texts say what they do).
class ShotHistoryCommands
{
  public:
    ShotHistoryCommands() = delete;

    static void Register(ScriptDriver& driver);
};

} // namespace app::automation
