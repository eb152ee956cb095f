#pragma once

namespace app::automation
{

class ScriptDriver;

/// Script commands of the improvement modes' hub: improvement (next, redo-shot, replay, delete,
/// exit-popup), the expect-improvement-* checks and the popup countdown check of every mode, and
/// the Bag Mapping setup, popup and results commands (their help texts say what they do).
class ImprovementCommands
{
  public:
    ImprovementCommands() = delete;

    static void Register(ScriptDriver& driver);
};

} // namespace app::automation
