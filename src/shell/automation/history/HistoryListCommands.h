#pragma once

namespace app::automation
{

class ScriptDriver;

/// Script commands of the main menu's session history: open-history, history-tab, history-page,
/// open-history-row, history-result and the expect-history-* checks (their help texts say what
/// they do).
class HistoryListCommands
{
  public:
    HistoryListCommands() = delete;

    static void Register(ScriptDriver& driver);
};

} // namespace app::automation
