#pragma once

namespace app::automation
{

class ScriptDriver;

/// Script commands of the driving range: range, wait-state, expect-state, expect-shots,
/// expect-completed, expect-arms, replay, delete, exit-range, wait-scene and expect-menu-loads
/// (their arguments and what they do are in the help texts they register).
class RangeCommands
{
  public:
    RangeCommands() = delete;

    static constexpr double kDefaultWaitSeconds = 30.0;

    static void Register(ScriptDriver& driver);
};

} // namespace app::automation
