// A language chosen while the main menu stands re-translates the menu at once, as a player who
// picks German in the profile panel (or signs in with a user whose language is German) sees it.

#include "support/ExecutableRun.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

class LanguageSwitchRun : public test::ExecutableRun
{
};

TEST_F(LanguageSwitchRun, MainMenuAndItsWarningFollowTheLanguageChosenInTheProfilePanel)
{
    // The unit stays off, so a mode button answers with the connectivity warning.
    const std::string script = "device off\n"
                               "wait-scene MainNew 10\n"
                               "seconds 0.5\n"
                               "click MainMenuCanvas/LoginScreenView/Form/Card/ContinueAsGuestButton\n"
                               "expect-text Start Practice\n"
                               "click MainMenuCanvas/Header/ProfileButton\n"
                               "seconds 0.6\n"
                               "click MainMenuCanvas/PlayerProfileView/Panel/LanguageDropdown\n"
                               "seconds 0.3\n"
                               "click MainMenuCanvas/PlayerProfileView/Panel/LanguageDropdown/Dropdown List/"
                               "Viewport/Content/Item 4: German\n"
                               "seconds 0.3\n"
                               "key back\n"
                               "seconds 0.6\n"
                               // The mode cards' titles and buttons.
                               "expect-text Training starten\n"
                               "expect-text WETTBEWERBE\n"
                               "expect-text Weitester Abschlag\n"
                               "expect-text SPIELVERBESSERUNG\n"
                               "expect-no-text Start Practice\n"
                               "expect-no-text CHALLENGES\n"
                               "expect-no-text Long Drive\n"
                               "click MainMenuCanvas/Modes/PracticeCard/PracticeButton\n"
                               "expect-text Bitte prüfe die Verbindung zum Gerät\n"
                               "expect-no-text Please Verify Device Connectivity\n";
    const auto run = RunScript(script);
    ASSERT_EQ(run.exitStatus, 0) << run.output;
}

} // namespace
