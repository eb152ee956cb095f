#pragma once

namespace app::automation
{

class ScriptDriver;

/// Script commands of the profile statistics: open-profile-stats and expect-profile-stats (their
/// help texts say what they do).
class HistoryStatsCommands
{
  public:
    HistoryStatsCommands() = delete;

    static void Register(ScriptDriver& driver);
};

} // namespace app::automation
