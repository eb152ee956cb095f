#pragma once

#include <string>

namespace app::automation
{

class ScriptDriver;

/// Script commands of the Wedge Matrix game: its setup's clubs, swing lengths and Apply, the
/// next-block popup's buttons and the block panel (their help texts say what they do).
class WedgeMatrixCommands
{
  public:
    WedgeMatrixCommands() = delete;

    static void Register(ScriptDriver& driver);

    /// When the next-block popup is shown: fails unless its countdown runs and reads `expected`
    /// (":10"), prints the popup and answers true. False when the popup is not shown.
    static bool ExpectPopupCountdown(const std::string& expected);
    /// When the next-block popup is shown: presses its proceed button and answers true. False when
    /// the popup is not shown.
    static bool PressPopupProceed();
};

} // namespace app::automation
