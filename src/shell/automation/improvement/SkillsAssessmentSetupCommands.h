#pragma once

namespace app::automation
{

class ScriptDriver;

/// Script commands of the Skills Assessment setup screen: sa-targets, sa-target, sa-shots,
/// sa-hand, sa-preset, sa-randomize, sa-save, sa-apply and print-sa-setup (their help texts say
/// what they do).
class SkillsAssessmentSetupCommands
{
  public:
    SkillsAssessmentSetupCommands() = delete;

    static void Register(ScriptDriver& driver);
};

} // namespace app::automation
