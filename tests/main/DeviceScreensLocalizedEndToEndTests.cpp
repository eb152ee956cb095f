// The launch monitor's screens pressed through in several languages: the connection panels, the
// network and unit lists with their questions, the network reset, the levelling screen and the
// firmware update messages. German and French show no English caption; the CJK languages draw
// no replacement glyph.

#include "support/ExecutableRun.h"
#include "support/LocalizedRunChecks.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{

constexpr const char* kView = "MainMenuCanvas/DeviceConnectionView/";

/// Screens of the walk whose texts are compared: name and the path their texts lie under.
const std::vector<test::localized::Screen> kScreens = {
    {"overview", "MainMenuCanvas/DeviceConnectionView/OverviewPanel"},
    {"main", "MainMenuCanvas/DeviceConnectionView/MainPanel"},
    {"direct", "MainMenuCanvas/DeviceConnectionView/DirectPanel"},
    {"usb", "MainMenuCanvas/DeviceConnectionView/UsbPanel"},
    {"network-list", "MainMenuCanvas/DeviceConnectionView/SelectNetworkPopup"},
    {"network", "MainMenuCanvas/DeviceConnectionView/NetworkPanel"},
    {"soft-reset", "MainMenuCanvas/SoftResetView"},
    {"levelling", "MainMenuCanvas/UnitLevelingView"},
    {"scan-question", "MainMenuCanvas/StartDevicesScanConfirmationPopup"},
    {"unit-list", "MainMenuCanvas/DeviceConnectionView/SelectUnitPopup"},
    {"unit-question", "MainMenuCanvas/SelectUnitConfirmationPopup"},
    {"firmware-offer", "MainMenuCanvas/MenuPopup Level:1"},
    {"firmware-progress", "MainMenuCanvas/MenuPopup Level:1"},
};

class DeviceScreensInLanguages : public test::ExecutableRun
{
  protected:
    void SetUp() override
    {
        ExecutableRun::SetUp();
        if (IsSkipped())
            return;
        _records = test::localized::RecordsIn(Dir(), "device-languages");
    }

    /// Checks the screen (when it has a path of its own), dumps its texts and keeps its picture.
    [[nodiscard]] std::string Visit(const std::string& language, const std::string& screen,
                                    const std::string& censusPath = {}) const
    {
        return _records.Visit(language, screen, censusPath, "0.5");
    }

    /// The device screen opened afresh up to its main panel.
    static std::string OpenMainPanel()
    {
        return std::string("click MainMenuCanvas/Header/DeviceStatus\nseconds 1.5\nclick ") + kView +
               "OverviewPanel/NextButton\nseconds 1\n";
    }

    /// The connection screen, checked whole: a panel alone may hold no control (the USB one).
    static std::string Root() { return std::string(kView).substr(0, std::string(kView).size() - 1); }

    static std::string Back() { return std::string("click ") + kView + "BackButton\nseconds 1\n"; }

    /// Every screen as a guest presses through them; the unit chosen last is offered a firmware
    /// update, which is started.
    [[nodiscard]] std::string Walk(const std::string& language) const
    {
        const std::string view = std::string(kView);
        const std::string level = "MainMenuCanvas/UnitLevelingView/View/";
        return "wait-scene MainNew 10\nexpect-device connected 30\nseconds 1\n" + test::kContinueAsGuest +
               "click MainMenuCanvas/Header/DeviceStatus\nseconds 1.5\n" + Visit(language, "overview", Root()) +
               "click " + view + "OverviewPanel/NextButton\n" + Visit(language, "main", Root()) + "click " + view +
               "MainPanel/DirectModeButton\n" + Visit(language, "direct", Root()) + Back() + OpenMainPanel() +
               "click " + view + "MainPanel/UsbModeButton\n" + Visit(language, "usb", Root()) + Back() +
               OpenMainPanel() + "click " + view + "MainPanel/NetworkModeButton\nseconds 1.5\nclick " + view +
               "NetworkPanel/ScanButton\nseconds 4\n" + Visit(language, "network-list", view + "SelectNetworkPopup") +
               "click " + view + "SelectNetworkPopup/Card/Rows/Clubhouse\ntype " + view +
               "NetworkPanel/PasswordInput 0123456789012345678901234567890123456789\nseconds 1.5\nclick " + view +
               "NetworkPanel/ConnectButton\n" + Visit(language, "network", Root()) + Back() +
               // The network reset is offered for a unit of the newer edition.
               "unit-type newer\nseconds 2\n" + OpenMainPanel() + "click " + view + "MainPanel/SoftResetButton\n" +
               Visit(language, "soft-reset", "MainMenuCanvas/SoftResetView") +
               "click MainMenuCanvas/SoftResetView/Card/NoButton\nseconds 0.5\n" + Back() +
               "device level 2.6 -1.4\nclick MainMenuCanvas/Header/LevelButton\nseconds 0.5\nclick " + level +
               "AlignmentToggle\nseconds 0.3\n" + Visit(language, "levelling", "MainMenuCanvas/UnitLevelingView") +
               "slide " + level + "AlignmentToggle 0\nseconds 0.3\nclick " + level +
               "CloseButton\nseconds 0.5\nunit-type first\n" + OpenMainPanel() + "click " + view +
               "MainPanel/ScanUnitsButton\n" +
               Visit(language, "scan-question", "MainMenuCanvas/StartDevicesScanConfirmationPopup") +
               "click MainMenuCanvas/StartDevicesScanConfirmationPopup/Card/YesButton\nseconds 5\n" +
               Visit(language, "unit-list", view + "SelectUnitPopup") + "click " + view +
               "SelectUnitPopup/Container/Card/Rows/MORVANE-DARUDI-7C03/SelectButton\n" +
               Visit(language, "unit-question", "MainMenuCanvas/SelectUnitConfirmationPopup") +
               "click MainMenuCanvas/SelectUnitConfirmationPopup/Card/YesButton\nexpect-device connected 30\n"
               "seconds 2\n" +
               Visit(language, "firmware-offer") +
               "click MainMenuCanvas/MenuPopup Level:1/Card/Grid/ButtonTemplate(Clone)\nseconds 1\n" +
               Visit(language, "firmware-progress") + "expect-census-clean\nquit\n";
    }

    /// Runs the walk in `language` on a fresh data folder (the unit chosen in a walk would
    /// otherwise be the one linked first in the next).
    test::RunResult RunWalk(const std::string& language)
    {
        test::localized::StartFreshIn(Dir() / "data", language);
        return RunScript(Walk(language), "--offscreen");
    }

    /// The active texts of each screen of a language's walk, by screen and path.
    [[nodiscard]] std::map<std::string, std::string> ShownTexts(const std::string& language) const
    {
        return _records.ShownTexts(language, kScreens);
    }

  private:
    test::localized::WalkRecords _records;
};

/// A caption that is the same in every language: a name shown as the unit or the network gives
/// it, or a text of the shared rule with the words and texts below.
bool StaysAsItIs(const std::string& where, const std::string& text)
{
    static const std::set<std::string> kOwnWords = {
        "USB",
        "MV",
        "MV+",
        // Security types, which the unit takes by these names.
        "OPEN",
        "WEP",
        "WPA2 AES",
        "WPA2 Mixed",
        // French for a direct link.
        "Direct",
    };
    for (const char* ownName : {"/Name", "/NetworkName", "/UnitId"})
        if (where.ends_with(ownName))
            return true;
    return test::localized::StaysAsItIs(text, kOwnWords);
}

TEST_F(DeviceScreensInLanguages, GermanAndFrenchShowNoEnglishCaption)
{
    MORVANE_SKIP_LANGUAGE_WALK();
    const test::RunResult english = RunWalk("English");
    if (test::localized::CannotDraw(english))
        GTEST_SKIP() << "no offscreen drawing on this machine: " << english.output;
    ASSERT_EQ(english.exitStatus, 0) << english.output;
    const auto englishTexts = ShownTexts("English");
    ASSERT_EQ(englishTexts.count("levelling MainMenuCanvas/UnitLevelingView/View/AlignmentModeWarning"), 1u)
        << "the walk did not reach the alignment aid";

    for (const char* language : {"German", "French"})
    {
        const test::RunResult run = RunWalk(language);
        ASSERT_EQ(run.exitStatus, 0) << language << run.output;
        const auto texts = ShownTexts(language);
        EXPECT_EQ(texts.size(), englishTexts.size()) << language << ": the walk shows other texts";
        EXPECT_EQ(test::localized::UntranslatedTexts(englishTexts, texts, StaysAsItIs), "")
            << language << ": captions that stay English";
    }
}

class DeviceScreensInCjk : public DeviceScreensInLanguages, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(DeviceScreensInCjk, EveryCharacterIsDrawnFromTheFonts)
{
    MORVANE_SKIP_LANGUAGE_WALK();
    const test::RunResult run = RunWalk(GetParam());
    if (test::localized::CannotDraw(run))
        GTEST_SKIP() << "no offscreen drawing on this machine: " << run.output;
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_EQ(test::localized::ReplacementGlyphReport(run.output, Dir() / "data"), "");
    EXPECT_GT(ShownTexts(GetParam()).size(), 40u) << "the walk did not reach the screens";
}

INSTANTIATE_TEST_SUITE_P(Languages, DeviceScreensInCjk, ::testing::Values("Japanese", "Korean", "SimplifiedChinese"));

} // namespace
