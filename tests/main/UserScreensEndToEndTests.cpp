#include "data/web/HashValueManager.h"
#include "engine/config/Config.h"
#include "support/AccountServiceTestServer.h"
#include "support/ExecutableRun.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

constexpr const char* kDevKey = "AB12C-DE34F-5678A-BCDEF";
constexpr const char* kSalt = "e2e-salt";
constexpr const char* kPassword = "Pa55-e2e-SECRET";

const std::string kList = "MainMenuCanvas/UserListView/Panel/";
const std::string kRows = kList + "Users/Viewport/Content/";
const std::string kAdd = kRows + "AddUserDialog/";
const std::string kEdit = kRows + "EditUserDialog/";
const std::string kProfiles = "MainMenuCanvas/ProfileSelectionView/Profiles/";
const std::string kPrompt = "MainMenuCanvas/EnterPasswordView/Card/";

/// The executable against a loopback account service holding a master "ann" and two accounts
/// that become her sub users, "sue" and "tom".
class UserScreensRun : public test::ExecutableRun
{
  protected:
    void SetUp() override
    {
        test::ExecutableRun::SetUp();
        if (IsSkipped())
            return;
        server.SetDevKey(kDevKey);
        server.On("/shop", [](const auto&) { return test::AccountServiceTestServer::Reply{200, "shop", "text/plain"}; });
        server.On("/api4/social/add_friend.php",
                  [](const auto&)
                  { return test::AccountServiceTestServer::Reply{200, R"({"status":"success","code":0,"data":{}})"}; });
        for (const char* host : {"MORVANE_WEB_HOST_QA", "MORVANE_WEB_HOST_BETA", "MORVANE_WEB_HOST_PRODUCTION"})
            SetRunEnvironment(host, server.Host());
        SetRunEnvironment("MORVANE_WEB_DEV_KEY", kDevKey);
        SetRunEnvironment("MORVANE_ACCOUNT_HASH_SALT", kSalt);
        SetRunEnvironment("MORVANE_INTERNET_SHOP_HOME_URL", server.Host() + "/shop");
        // The screens' internet check reads the loopback page too.
        SetRunEnvironment("MORVANE_INTERNET_VERIFY_URL", server.Host() + "/shop");
        SetRunEnvironment("MORVANE_INTERNET_VERIFY_EXPECTED_TEXT", "shop");

        engine::Config::Instance().Set("account.hash_salt", kSalt);
        for (const char* name : {"ann", "sue", "tom"})
        {
            test::AccountServiceTestServer::Account account;
            account.username = name;
            account.nickname = name;
            account.email = std::string(name) + "@example.org";
            account.hashedPassword = data::HashValueManager::CreateHashValue(kPassword);
            account.token = std::string("e2e-session-SECRET-") + name;
            account.user = {{"partner-keys", {{"morvane-id", std::string("M-") + name}}}};
            server.AddAccount(account);
        }
        engine::Config::Instance().Unset("account.hash_salt");
    }

    /// A script from the main menu with ann signed in.
    static std::string SignedIn(const std::string& body)
    {
        return "wait-scene MainNew 10\nwait-database\nlogin ann " + std::string(kPassword) + "\nexpect-user ann\nwait-online 15\n" +
               body + "quit\n";
    }

    /// Adds `name` from the user list's add dialog, remembered for switching when `remember`.
    static std::string AddSubUser(const std::string& name, bool remember)
    {
        return "click " + kList + "AddNewUserButton\nseconds 0.5\ntype " + kAdd + "UserNameInput " + name + "\ntype " +
               kAdd + "PasswordInput " + kPassword + "\n" + (remember ? "click " + kAdd + "RememberToggle\n" : "") +
               "click " + kAdd + "LoginButton\nwait-friend " + name + "\n";
    }

    test::AccountServiceTestServer server;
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

} // namespace
