#include "engine/render/PngFile.h"
#include "support/AccountServiceRun.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{

const std::string kList = "MainMenuCanvas/UserListView/Panel/";
const std::string kRows = kList + "Users/Viewport/Content/";
const std::string kAdd = kRows + "AddUserDialog/";
const std::string kEdit = kRows + "EditUserDialog/";
const std::string kProfiles = "MainMenuCanvas/ProfileSelectionView/Profiles/";
const std::string kPrompt = "MainMenuCanvas/EnterPasswordView/Card/";

/// The executable against a loopback account service holding a master "ann" and two accounts
/// that become her sub users, "sue" and "tom".
class UserScreensRun : public test::AccountServiceRun
{
  protected:
    void SetUp() override
    {
        test::AccountServiceRun::SetUp();
        if (IsSkipped())
            return;
        server.On("/api4/social/add_friend.php",
                  [](const auto&)
                  { return test::AccountServiceTestServer::Reply{200, R"({"status":"success","code":0,"data":{}})"}; });
        for (const char* name : {"ann", "sue", "tom"})
        {
            auto account = MakeAccount(name, std::string("e2e-session-SECRET-") + name);
            account.user = {{"partner-keys", {{"morvane-id", std::string("M-") + name}}}};
            server.AddAccount(account);
        }
    }

    /// A script from the main menu with ann signed in.
    static std::string SignedIn(const std::string& body)
    {
        return "wait-scene MainNew 10\nwait-database\nlogin ann " + std::string(kPassword) + "\nexpect-user ann\nwait-online 15\n" +
               // A master login brings up the profile selection first.
               "seconds 1\nclick MainMenuCanvas/ProfileSelectionView/CloseButton\nseconds 1\n" + body + "quit\n";
    }

    /// Adds `name` from the user list's add dialog, remembered for switching when `remember`.
    static std::string AddSubUser(const std::string& name, bool remember)
    {
        return "click " + kList + "AddNewUserButton\nseconds 0.5\ntype " + kAdd + "UserNameInput " + name + "\ntype " +
               kAdd + "PasswordInput " + kPassword + "\n" + (remember ? "click " + kAdd + "RememberToggle\n" : "") +
               "click " + kAdd + "LoginButton\nwait-friend " + name + "\n";
    }
};

TEST_F(UserScreensRun, SubUsersAreAddedAndProfilesSwitchWithAndWithoutThePasswordPrompt)
{
    const auto run = RunScript(SignedIn(
        "open-users\nseconds 1\n" + AddSubUser("sue", false) + "expect-text SUE\n" + AddSubUser("tom", false) +
        "expect-text TOM\nexpect-user ann\nkey back\nseconds 1\n"
        // tom may not switch without his password: the prompt asks for it.
        "open-profiles\nclick " + kProfiles + "Profile_tom\nseconds 1\ntype " + kPrompt + "PasswordInput " +
        kPassword + "\nclick " + kPrompt + "RememberToggle\nclick " + kPrompt + "LoginButton\n"
        "expect-user tom\nwait-closed MainMenuCanvas/EnterPasswordView\n"
        // The master switches back without a prompt, and tom, now remembered, too.
        "open-profiles\nclick " + kProfiles + "Profile_ann\nseconds 1\nexpect-user ann\n"
        "open-profiles\nclick " + kProfiles + "Profile_tom\nseconds 1\nexpect-user tom\n"
        "expect-no-text Password of tom\n"));
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_EQ(run.output.find(kPassword), std::string::npos) << "the password is never echoed";
    EXPECT_EQ(server.RequestsTo("/api4/social/add_friend.php").size(), 2u);
}

TEST_F(UserScreensRun, AProfileIsRenamedAndGetsTheColourPicked)
{
    const auto run = RunScript(SignedIn(
        "open-users\nseconds 1\nclick " + kRows + "Row_ann/EditButton\nseconds 0.5\nclick " + kEdit +
        "SelectColorButton\nseconds 0.5\nclick MainMenuCanvas/ColorPickerView/Card/Colors/Color5\n"
        "click MainMenuCanvas/ColorPickerView/Card/ApplyButton\nseconds 0.5\nexpect-profile-color ann DF40BB\n"
        "click " + kEdit + "EditButton\nseconds 0.5\ntype MainMenuCanvas/EditProfileNameView/Card/NewNameInput "
        "ann.golfer\ntype MainMenuCanvas/EditProfileNameView/Card/PasswordInput " + kPassword +
        "\nclick MainMenuCanvas/EditProfileNameView/Card/SaveButton\nseconds 3\nexpect-user ann.golfer\n"
        "key back\nseconds 0.5\nexpect-text ANN.GOLFER\nexpect-profile-color ann.golfer DF40BB\n"));
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_EQ(run.output.find(kPassword), std::string::npos);
}

/// The user list drawn offscreen with the master and two sub users, checked by pixel.
class OffscreenUserListPicture : public UserScreensRun
{
};

TEST_F(OffscreenUserListPicture, ThreeProfilesInTheirColoursWithTheMasterActive)
{
    const std::filesystem::path pictures = std::filesystem::path(MORVANE_BINARY_DIR) / "test-artefacts" / "accounts";
    std::filesystem::create_directories(pictures);
    const std::filesystem::path file = pictures / "user-list.png";
    const auto run = RunScript(SignedIn("open-users\nseconds 1\n" + AddSubUser("sue", false) + AddSubUser("tom", false) +
                                        "seconds 1\nscreenshot " + file.string() + "\n"),
                               "--offscreen");
    if (run.output.find("cannot draw") != std::string::npos)
        GTEST_SKIP() << "no offscreen drawing on this machine: " << run.output;
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    const auto image = engine::PngFile::Read(file);
    ASSERT_TRUE(image && image->width == 1280 && image->height == 720);
    const auto at = [&](int x, int y)
    {
        const auto* p = &image->pixels[(static_cast<std::size_t>(y) * image->width + x) * 4];
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    const auto near = [](std::array<int, 3> a, std::array<int, 3> b)
    { return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) < 40; };
    // Rows 84 px apart from 112 px below the top of the panel at the right; each profile picture
    // in the palette colour its user was given first come, first served.
    const std::array<std::array<int, 3>, 3> colours = {{{0x3B, 0xB8, 0xFF}, {0xDF, 0x5E, 0x2B}, {0xB9, 0xFF, 0x54}}};
    for (int row = 0; row < 3; ++row)
    {
        const int y = 112 + row * 84 + 38;
        EXPECT_TRUE(near(at(704, y), colours[row])) << "row " << row;
        int light = 0;
        for (int x = 764; x < 900; ++x)
            for (int dy = -8; dy <= 8; ++dy)
            {
                const auto c = at(x, y + dy);
                light += c[0] > 200 && c[1] > 200 && c[2] > 200 ? 1 : 0;
            }
        EXPECT_GT(light, 40) << "the nickname of row " << row;
    }
    // No fourth row; the active marker (green) only on the master's row.
    EXPECT_FALSE(near(at(704, 112 + 3 * 84 + 38), colours[0]));
    const auto green = [&](int y)
    {
        int count = 0;
        for (int x = 1050; x < 1140; ++x)
            count += near(at(x, y), {46, 196, 122}) ? 1 : 0;
        return count;
    };
    EXPECT_GT(green(112 + 38), 40);
    EXPECT_EQ(green(112 + 84 + 38), 0);
}

} // namespace
