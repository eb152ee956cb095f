#include "support/ExecutableRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace
{

namespace fs = std::filesystem;

/// Drives the device-connection screen of the main menu with the emulated units.
class DeviceScreensEndToEndTest : public test::ExecutableRun
{
  protected:
    static constexpr const char* kView = "MainMenuCanvas/DeviceConnectionView/";

    /// Up to a scan's list of networks, with the first network row chosen.
    static std::string OpenScanAndChoose(const std::string& ssid)
    {
        return std::string("expect-device connected\n"
                           "seconds 1\n"
                           "click MainMenuCanvas/LoginScreenView/Form/Card/ContinueAsGuestButton\n"
                           "click MainMenuCanvas/Header/DeviceStatus\n"
                           "seconds 1.5\n"
                           "click ") +
               kView + "OverviewPanel/NextButton\nclick " + kView +
               "MainPanel/NetworkModeButton\nseconds 1.5\nclick " + kView + "NetworkPanel/ScanButton\nseconds 4\nclick " +
               kView + "SelectNetworkPopup/Card/Rows/" + ssid + "\n";
    }

    [[nodiscard]] std::string Prefs() const
    {
        std::ifstream in(Dir() / "data" / "prefs.json");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(DeviceScreensEndToEndTest, WifiSettingsSentAfterAScanSaveTheNetworkWithItsPasswordProtected)
{
    const auto run = RunScript(OpenScanAndChoose("Clubhouse") +
                               "type " + kView + "NetworkPanel/PasswordInput fairway-secret\nseconds 1.5\nclick " + kView +
                               "NetworkPanel/ConnectButton\nseconds 0.5\n"
                               // The announced drop does not bring up the disconnected popup.
                               "expect-device disconnected 5\nseconds 1\n"
                               "expect-no-text Searching for launch monitor…\n"
                               "expect-no-text Reconnecting…\nexpect-no-text Disconnected\n"
                               "expect-device connected 30\nseconds 2\nquit\n");
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    const std::string prefs = Prefs();
    EXPECT_NE(prefs.find("SavedNetworks"), std::string::npos) << prefs;
    EXPECT_NE(prefs.find(R"(\"SSID\":\"Clubhouse\")"), std::string::npos) << prefs;
    EXPECT_EQ(prefs.find("fairway-secret"), std::string::npos) << prefs;
    // The overview stays on until the user asks otherwise.
    EXPECT_EQ(prefs.find("DontShowOverviewScreen"), std::string::npos) << prefs;
}

TEST_F(DeviceScreensEndToEndTest, APassphraseLongerThanTheUnitHoldsIsRefusedBeforeSending)
{
    const auto run = RunScript(OpenScanAndChoose("Clubhouse") +
                               "type " + kView +
                               "NetworkPanel/PasswordInput 0123456789012345678901234567890123456789\n"
                               "seconds 1.5\nclick " + kView +
                               "NetworkPanel/ConnectButton\n"
                               "expect-text This password is too long for the unit: at most 32 bytes\n"
                               "seconds 3\nexpect-device connected 1\nquit\n");
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_EQ(Prefs().find("SavedNetworks"), std::string::npos);
}

TEST_F(DeviceScreensEndToEndTest, ThePillFollowsConnectionAndPowerLoss)
{
    const auto run = RunScript("expect-device connected\nseconds 1\nexpect-text Direct Mode\n"
                               // The pill shows the mode once connected, and the search after the drop.
                               "device off\nexpect-device disconnected 10\nseconds 0.5\n"
                               "expect-text Searching…\n"
                               // The unannounced drop brings up the popup, showing the search.
                               "expect-text Searching for launch monitor…\n"
                               // Power back: the unit reconnects and the popup goes.
                               "device on\nexpect-device connected 40\nseconds 0.5\n"
                               "expect-no-text Searching for launch monitor…\nquit\n");
    ASSERT_EQ(run.exitStatus, 0) << run.output;
}

TEST_F(DeviceScreensEndToEndTest, TheUnitPopupListsThreeUnitsAndConnectsTheChosenOne)
{
    const std::string popup = std::string(kView) + "SelectUnitPopup/Container/Card/Rows/";
    const auto run = RunScript(
        std::string("expect-device connected\nseconds 1\nclick MainMenuCanvas/LoginScreenView/Form/Card/ContinueAsGuestButton\nclick MainMenuCanvas/Header/DeviceStatus\nseconds 1.5\n"
                    "click ") +
        kView + "OverviewPanel/NextButton\nclick " + kView +
        "MainPanel/ScanUnitsButton\nseconds 0.5\n"
        // A unit is in use: the scan asks first, and yes disconnects it.
        "click MainMenuCanvas/StartDevicesScanConfirmationPopup/Card/YesButton\nseconds 5\n"
        "expect-text MORVANE-4A21\nexpect-text MORVANE-DARUDI-7C03\nexpect-text MORVANE-DARUDI-9E11\n"
        "expect-text MV+\nexpect-text Network Mode\nexpect-text USB Mode\n"
        "click " + popup + "MORVANE-DARUDI-7C03/SelectButton\nseconds 0.5\n"
        "click MainMenuCanvas/SelectUnitConfirmationPopup/Card/YesButton\n"
        "expect-device connected 30\nseconds 1\nexpect-unit MORVANE-DARUDI-7C03\n"
        "expect-no-text Looking for launch monitors…\n"
        // Automatic connection is allowed again: after a power loss a unit in reach is linked.
        "device off\nexpect-device disconnected 10\nexpect-device connected 40\nquit\n");
    ASSERT_EQ(run.exitStatus, 0) << run.output;
}

TEST_F(DeviceScreensEndToEndTest, LevellingShowsRoundedAnglesAndTheAlignmentAidStopsAfterAMinute)
{
    const std::string view = "MainMenuCanvas/UnitLevelingView/View/";
    const auto run = RunScript("expect-device connected\ndevice level 2.6 -1.4\nseconds 1\n"
                               "click MainMenuCanvas/LoginScreenView/Form/Card/ContinueAsGuestButton\nclick MainMenuCanvas/Header/LevelButton\nseconds 0.5\n"
                               "expect-text 3 °\nexpect-text -1 °\n"
                               "click " + view + "AlignmentToggle\nseconds 0.5\nexpect-alignment on\n"
                               // While the aid is on, the back key does not close the screen.
                               "key back\nexpect-text Roll\n"
                               "seconds 59\nexpect-alignment on\nseconds 2\nexpect-alignment off\n"
                               // The aid brought the unit level.
                               "expect-text 0 °\n"
                               "click " + view + "CloseButton\nseconds 0.5\nexpect-no-text Roll\nquit\n");
    ASSERT_EQ(run.exitStatus, 0) << run.output;
}

} // namespace
