#pragma once

namespace app::automation
{

class ScriptDriver;

/// Script commands of the Skills Assessment results screen: sa-results (page or close) and
/// print-sa-results (their help texts say what they do).
class SkillsAssessmentResultsCommands
{
  public:
    SkillsAssessmentResultsCommands() = delete;

    static void Register(ScriptDriver& driver);
};

} // namespace app::automation
