#pragma once

#include <string>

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

    /// When the next-target popup is shown: fails unless its countdown runs and reads `expected`
    /// (":10"), prints the popup and answers true. False when the popup is not shown.
    static bool ExpectPopupCountdown(const std::string& expected);
    /// When the next-target popup is shown: presses its proceed button and answers true. False
    /// when the popup is not shown.
    static bool PressPopupProceed();
};

} // namespace app::automation
