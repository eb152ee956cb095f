// The account screens walked by presses in English and in other languages: the German walk shows
// no caption of these screens in English, and the Japanese, Korean and Chinese walks draw every
// character from the fonts and show no key in place of a text.

#include "support/AccountServiceRun.h"
#include "support/LocalizedRunChecks.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{

const std::string kPanel = "MainMenuCanvas/PlayerProfileView/Panel/";
const std::string kList = "MainMenuCanvas/UserListView/Panel/";
// Built from kList, as kEdit is from this one. Strings in one source file are initialised in the
// order they are defined, so each must stay below the one it uses.
const std::string kRows = kList + "Users/Viewport/Content/";
const std::string kEdit = kRows + "EditUserDialog/";
const std::string kBag = "MainMenuCanvas/ClubManagementView/";
const std::string kPage = "MainMenuCanvas/RegistrationView/Panel/";
const std::string kForm = "MainMenuCanvas/LoginScreenView/Form/Card/";

/// The screens of the walk, in order: name and the path of the screen's root.
const std::vector<test::localized::Screen> kScreens = {
    {"profile-selection", "MainMenuCanvas/ProfileSelectionView"},
    {"about", "MainMenuCanvas/AboutScreenView"},
    {"send-logs", "MainMenuCanvas/SendLogsPopupView"},
    {"users", "MainMenuCanvas/UserListView"},
    {"add-user", "MainMenuCanvas/UserListView"},
    {"edit-user", "MainMenuCanvas/UserListView"},
    {"colour-picker", "MainMenuCanvas/ColorPickerView"},
    {"rename", "MainMenuCanvas/EditProfileNameView"},
    {"delete-user", "MainMenuCanvas/DeleteUserView"},
    {"enter-password", "MainMenuCanvas/EnterPasswordView"},
    {"bag-statistics", "MainMenuCanvas/ClubManagementView"},
    {"bag-edit", "MainMenuCanvas/ClubManagementView"},
    {"add-club", "MainMenuCanvas/AddClubPopupView"},
    {"registration", "MainMenuCanvas/RegistrationView"},
    {"registration-address", "MainMenuCanvas/RegistrationView"},
    {"registration-profile", "MainMenuCanvas/RegistrationView"},
    {"terms", "MainMenuCanvas/TermsReader"},
    {"new-terms", "MainMenuCanvas/NewPolicyAndPasswordView"},
};

/// A master "ann" and an account "sue" that becomes her sub user.
class AccountTexts : public test::AccountServiceRun
{
  protected:
    void SetUp() override
    {
        test::AccountServiceRun::SetUp();
        if (IsSkipped())
            return;
        // The reply is the same success whatever the request holds, which lets the walk add sue
        // from the user list.
        server.On("/api4/social/add_friend.php",
                  [](const auto&) {
                      return test::AccountServiceTestServer::Reply{200, R"({"status":"success","code":0,"data":{}})"};
                  });
        // pat's sign-in asks for the new terms of use first.
        server.On("/api4/authorization/get_session_guid.php",
                  [](const test::AccountServiceTestServer::RecordedRequest& request)
                  {
                      // A missing field becomes an empty string, so a request without a password
                      // hash ends in the error reply below instead of reading an empty optional.
                      const std::string name = request.Field("username").value_or("");
                      // This handler answers the sign-in itself, so it compares the hash too. It
                      // does not look the name up: ann, sue and pat all share kPassword.
                      if (request.Field("hashedpw").value_or("") != PasswordHash(kPassword))
                          return test::AccountServiceTestServer::Error("1004", "Invalid username or password");
                      // The token has to equal the one RunWalk gives the account, for example
                      // "e2e-session-SECRET-ann" for ann; change both together.
                      nlohmann::json data = {{"session-guid", "e2e-session-SECRET-" + name}};
                      // Only pat's reply carries these two fields; the walk signs her in last to
                      // reach the "new-terms" screen.
                      if (name == "pat")
                          data.update({{"force-change-password", false}, {"read-term-of-use", true}});
                      return test::AccountServiceTestServer::Success(data);
                  });
        // Assigned here and not where the member is declared, because it is made for the folder
        // that Dir() returns once the base has set up the run.
        _records = test::localized::RecordsIn(Dir(), "account-texts");
    }

    // Gives two script lines, the press and a pause in seconds before the next command: Click("A",
    // "1") becomes "click A" and "seconds 1". Screens that need longer to open pass their own
    // pause.
    static std::string Click(const std::string& path, const char* settle = "0.6")
    {
        return "click " + path + "\nseconds " + settle + "\n";
    }

    /// Checks the screen, dumps its texts and keeps its picture.
    std::string Visit(const std::string& language, const std::string& name) const
    {
        // Looked up by name because paths repeat: "users", "add-user" and "edit-user" all have
        // UserListView as their root. An unknown name marks the test as failed but does not stop
        // it; the empty text just leaves that visit out of the script.
        for (const test::localized::Screen& screen : kScreens)
            if (screen.name == name)
                return _records.Visit(language, screen);
        ADD_FAILURE() << name << " is no screen of the walk";
        return {};
    }

    // Only builds the script; nothing runs until RunWalk passes it on. The language changes
    // nothing but the visits, so every walk presses the same buttons and its texts can be compared
    // by screen and path.
    std::string Walk(const std::string& language) const
    {
        const auto visit = [&](const char* name) { return Visit(language, name); };
        // The steps depend on each other. Sue has to be added before her row and her profile can
        // be pressed, and the delete question is answered with NoButton so that she is still there
        // for "enter-password". The "key back" lines close what was opened before, so a new step
        // must leave the same screen behind as it found. Ann logs out before the registration, and
        // pat's sign-in comes last, as the walk ends on the terms it brings up.
        return "wait-scene MainNew 10\nwait-database\nlogin ann " + std::string(kPassword) +
               "\nexpect-user ann\nwait-online 15\nseconds 1\n" + visit("profile-selection") +
               Click("MainMenuCanvas/ProfileSelectionView/CloseButton") + Click("MainMenuCanvas/Header/ProfileButton") +
               Click(kPanel + "AboutButton") + visit("about") +
               Click("MainMenuCanvas/AboutScreenView/Panel/SendLogsButton") + visit("send-logs") +
               "key back\nseconds 0.6\nkey back\nseconds 0.6\n" + Click(kPanel + "UserNameButton", "1") +
               visit("users") + Click(kList + "AddNewUserButton") + visit("add-user") + "type " + kRows +
               "AddUserDialog/UserNameInput sue\ntype " + kRows + "AddUserDialog/PasswordInput " + kPassword +
               "\nclick " + kRows + "AddUserDialog/LoginButton\nwait-friend sue\nseconds 0.6\n" +
               Click(kRows + "Row_ann/EditButton") + visit("edit-user") + Click(kEdit + "SelectColorButton") +
               visit("colour-picker") + "key back\nseconds 0.6\n" + Click(kEdit + "EditButton") + visit("rename") +
               "key back\nseconds 0.6\n" + Click(kRows + "Row_ann/EditButton") + Click(kRows + "Row_sue/EditButton") +
               Click(kEdit + "DeleteButton") + visit("delete-user") +
               Click("MainMenuCanvas/DeleteUserView/Card/NoButton") +
               "key back\nseconds 0.6\nkey back\nseconds 0.6\nopen-profiles\nseconds 1\n" +
               Click("MainMenuCanvas/ProfileSelectionView/Profiles/Profile_sue", "1") + visit("enter-password") +
               "key back\nseconds 0.6\nkey back\nseconds 0.6\n" +
               Click(kPanel + "LoggedInPanel/BagMappingButton", "1.5") + visit("bag-statistics") +
               Click(kBag + "ManageBagTab") + visit("bag-edit") + Click(kBag + "ManageBagView/AddClubButton") +
               visit("add-club") + "key back\nseconds 0.6\nkey back\nseconds 0.6\n" +
               Click(kPanel + "LoggedInPanel/LogOutButton", "1.5") + "open-registration login\nseconds 1\n" +
               visit("registration") + "type " + kPage + "Page1/FirstName Mary\ntype " + kPage +
               "Page1/LastName Berg\ntype " + kPage + "Page1/Email mary@example.org\n" +
               Click(kPage + "Page1/Female", "0.2") + Click(kPage + "Page1/RightHandToggle", "0.2") +
               Click(kPage + "Page1/ContinueButton", "2") + visit("registration-address") + "type " + kPage +
               "Page2/Address1 1\\sMain\\sStreet\ntype " + kPage + "Page2/City York\nchoose " + kPage +
               "Page2/Country United Kingdom\n" + Click(kPage + "Page2/ContinueButton", "1") + "type " + kPage +
               "Page3/RegistrationPassword Abc\n" + visit("registration-profile") +
               Click(kPage + "Page3/ReadTermsButton", "1") + visit("terms") +
               "key back\nseconds 0.6\nkey back\nseconds 0.6\nkey back\nseconds 0.6\nkey back\nseconds 0.6\ntype " +
               kForm + "UserNameInput pat\ntype " + kForm + "PasswordInput " + kPassword + "\nkey enter\nseconds 2\n" +
               visit("new-terms");
    }

    /// The walk in `language` from a fresh data folder and fresh accounts: the user's settings of an
    /// earlier walk would bring back the language stored with them.
    test::RunResult RunWalk(const std::string& language)
    {
        // Has to come before RunScript, since the program reads its settings from this folder when
        // it starts.
        test::localized::StartFreshIn(Dir() / "data", language);
        // Added for each walk, as the German test runs two walks against one server and the first
        // has already used these accounts.
        for (const char* name : {"ann", "sue", "pat"})
        {
            auto account = MakeAccount(name, std::string("e2e-session-SECRET-") + name);
            account.user = {{"partner-keys", {{"morvane-id", std::string("M-") + name}}}};
            server.AddAccount(account);
        }
        // Walk ends on its last visit, so the command that closes the program is added here.
        return RunScript(Walk(language) + "quit\n", "--offscreen");
    }

    /// Active texts of the walk's screens: screen and path to text.
    std::map<std::string, std::string> ShownTexts(const std::string& language) const
    {
        // The language selects which walk's records are read, so the texts of several walks can be
        // fetched side by side afterwards.
        return _records.ShownTexts(language, kScreens);
    }

  private:
    test::localized::WalkRecords _records;
};

/// True for a text that reads the same in every language: numbers, serial numbers and addresses,
/// or a text of the shared rule with the users' names and "E-MAIL".
bool StaysAsItIs(const std::string&, const std::string& text)
{
    static const std::set<std::string> kOwnWords = {"ann", "ANN", "sue", "SUE", "E-MAIL"};
    return text.find_first_of("0123456789@") != std::string::npos || test::localized::StaysAsItIs(text, kOwnWords);
}

TEST_F(AccountTexts, GermanShowsNoEnglishCaptionOnTheAccountScreens)
{
    MORVANE_SKIP_LANGUAGE_WALK();
    const test::RunResult english = RunWalk("English");
    // Asked before the exit status is checked, so that a machine without offscreen drawing skips
    // the test and does not fail it. The German run needs no such question once the English one
    // has drawn.
    if (test::localized::CannotDraw(english))
        GTEST_SKIP() << "no offscreen drawing on this machine: " << english.output;
    ASSERT_EQ(english.exitStatus, 0) << english.output;
    const test::RunResult german = RunWalk("German");
    ASSERT_EQ(german.exitStatus, 0) << german.output;

    // Both are read after the second walk, so the English records have to outlive the fresh start
    // of the data folder.
    const auto englishTexts = ShownTexts("English");
    const auto germanTexts = ShownTexts("German");
    // A walk that recorded next to nothing would leave nothing to compare and pass; at least 101
    // texts are needed.
    ASSERT_GT(germanTexts.size(), 100u) << "the walk reached too few texts";
    EXPECT_EQ(test::localized::UntranslatedTexts(englishTexts, germanTexts, StaysAsItIs), "")
        << "captions that stay English in German";
}

// Adds a language name as test parameter to the same fixture, so set-up, accounts and walk are
// shared with the German test.
class AccountTextsInCjk : public AccountTexts, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(AccountTextsInCjk, EveryCharacterOfTheAccountScreensIsDrawnFromTheFonts)
{
    MORVANE_SKIP_LANGUAGE_WALK();
    const test::RunResult run = RunWalk(GetParam());
    if (test::localized::CannotDraw(run))
        GTEST_SKIP() << "no offscreen drawing on this machine: " << run.output;
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    // The report is a text that is empty when there is nothing to tell, so a failure prints the
    // findings themselves.
    EXPECT_EQ(test::localized::ReplacementGlyphReport(run.output, Dir() / "data"), "");
    // Every caption of the walk that has a translation shows it.
    std::string keys;
    // A text with an underscore and no space is taken for a key: "MENU_TITLE" would be listed,
    // "Menu title" would not. All are gathered first, so one failure names every such text with
    // its place.
    for (const auto& [where, text] : ShownTexts(GetParam()))
        if (text.find('_') != std::string::npos && text.find(' ') == std::string::npos)
            keys += "\n  " + where + ": " + text;
    EXPECT_EQ(keys, "") << "texts that show their key";
}

// Each name goes unchanged to RunWalk and makes a test of its own, with its own server and
// accounts.
INSTANTIATE_TEST_SUITE_P(Languages, AccountTextsInCjk, ::testing::Values("Japanese", "Korean", "SimplifiedChinese"));

} // namespace
