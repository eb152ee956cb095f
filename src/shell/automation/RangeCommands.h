#pragma once

namespace app
{
class AppHost;
}

namespace app::automation
{

class ScriptDriver;

/// Script commands of the driving range:
///   range MODE                 start the range in a mode (practice) and wait until it is shown
///   wait-state NAME [SECONDS]  run frames until the loop's state or sub-state is NAME (default 30 s)
///   expect-state NAME          the loop's state or sub-state is NAME now
///   expect-shots N             the session holds N shot records
///   expect-completed N         N completed shots were broadcast as SHOT_COMPLETE in this range
///   expect-arms N              the loop armed the launch monitor N times in this range
///   replay N                   replay shot N (1-based) at the next take-shot step
///   delete N                   delete shot N (1-based)
///   exit-range                 the pause menu's exit
///   wait-scene NAME [SECONDS]  run frames until NAME is the active scene (default 30 s)
///   expect-menu-loads N        the main menu was built N times in this process
class RangeCommands
{
  public:
    RangeCommands() = delete;

    static constexpr double kDefaultWaitSeconds = 30.0;

    static void Register(ScriptDriver& driver, AppHost& host);
};

} // namespace app::automation
