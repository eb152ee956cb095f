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
                               "type fairway-secret\nseconds 1.5\nclick " + kView +
                               "NetworkPanel/ConnectButton\nseconds 0.5\n"
                               // The announced drop does not bring up the disconnected popup.
                               "expect-device disconnected 5\nseconds 1\n"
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
                               "type 0123456789012345678901234567890123456789\nseconds 1.5\nclick " + kView +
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
                               "expect-text Searching…\nquit\n");
    ASSERT_EQ(run.exitStatus, 0) << run.output;
}

} // namespace
