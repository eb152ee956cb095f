#include "support/AccountServiceRun.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

const std::string kForm = "MainMenuCanvas/LoginScreenView/Form/Card/";
const std::string kPanel = "MainMenuCanvas/PlayerProfileView/Panel/";
const std::string kList = "MainMenuCanvas/UserListView/Panel/";
const std::string kAdd = kList + "Users/Viewport/Content/AddUserDialog/";
const std::string kSelection = "MainMenuCanvas/ProfileSelectionView/";
const std::string kPrompt = "MainMenuCanvas/EnterPasswordView/Card/";

/// The executable against a loopback account service holding a master "ann" and "sue", who
/// becomes her sub user.
class AccountScreensRun : public test::AccountServiceRun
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
        for (const char* name : {"ann", "sue"})
        {
            auto account = MakeAccount(name, std::string("e2e-session-SECRET-") + name);
            account.user = {{"partner-keys", {{"morvane-id", std::string("M-") + name}}}};
            server.AddAccount(account);
        }
    }

    static std::string Click(const std::string& path, const char* seconds = "1")
    {
        return "click " + path + "\nseconds " + seconds + "\n";
    }
};

// Every step goes through the screens' own buttons, as a player does.
TEST_F(AccountScreensRun, SignInManageUsersSwitchProfileAboutAndLogOut)
{
    const std::string script =
        "wait-scene MainNew 10\nwait-database\nwait-online\nseconds 1\n"
        // Sign in with remember-me: the profile selection follows the login.
        + Click(kForm + "RememberMeToggle", "0.2") + "type " + kForm + "UserNameInput ann\ntype " + kForm +
        "PasswordInput " + kPassword + "\nkey enter\nexpect-user ann\n" + "wait-text Show this screen after signing in\n" +
        Click(kSelection + "CloseButton") +
        // The profile panel's manage-users button opens the user list; a sub user is added there.
        Click("MainMenuCanvas/Header/ProfileButton") + "expect-text ANN\n" + Click(kPanel + "LoggedInPanel/ManageUsersButton") +
        Click(kList + "AddNewUserButton", "0.5") + "type " + kAdd + "UserNameInput sue\ntype " + kAdd +
        "PasswordInput " + kPassword + "\n" + Click(kAdd + "LoginButton", "0.2") + "wait-friend sue\nexpect-text SUE\n" +
        "key back\nseconds 1\n" +
        // The switch-user button opens the profile selection; sue signs in with her password.
        Click(kPanel + "LoggedInPanel/SwitchUserButton") + Click(kSelection + "Profiles/Profile_sue") + "type " +
        kPrompt + "PasswordInput " + kPassword + "\n" + Click(kPrompt + "LoginButton", "0.2") +
        "expect-user sue\nwait-closed MainMenuCanvas/EnterPasswordView\n" + Click(kSelection + "CloseButton") +
        // Back on the panel, now sue's, the about button opens the about screen.
        "expect-text SUE\n" + Click(kPanel + "AboutButton") + "expect-text SOFTWARE VERSION\n" +
        "key back\nseconds 1\n" +
        // Logging out ends on the empty login form.
        Click(kPanel + "LoggedInPanel/LogOutButton") + "expect-user Guest\nexpect-text Sign in\n"
                                                       "expect-text User name or e-mail\nquit\n";
    const auto run = RunScript(script);
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_EQ(run.output.find(kPassword), std::string::npos) << "the password is never echoed";
    EXPECT_FALSE(server.RequestsTo("/api4/social/add_friend.php").empty());
}

} // namespace
