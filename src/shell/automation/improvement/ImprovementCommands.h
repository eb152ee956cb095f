#pragma once

namespace app::automation
{

class ScriptDriver;

/// Script commands of the improvement modes' hub: improvement (next, redo-shot, replay, delete,
/// exit-popup) and the expect-improvement-* checks (their help texts say what they do).
class ImprovementCommands
{
  public:
    ImprovementCommands() = delete;

    static void Register(ScriptDriver& driver);
};

} // namespace app::automation
