#pragma once

namespace app::automation
{

class ScriptDriver;

/// Script commands of the Skills Assessment game in the range: the next-target popup's buttons
/// and prints of the target panel, the HUD strip and the game's targets and shots.
class SkillsAssessmentCommands
{
  public:
    SkillsAssessmentCommands() = delete;

    static void Register(ScriptDriver& driver);
};

} // namespace app::automation
