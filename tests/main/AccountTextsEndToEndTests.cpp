// The account screens walked by presses in English and in other languages: the German walk shows
// no caption of these screens in English, and the Japanese, Korean and Chinese walks draw every
// character from the fonts and show no key in place of a text.

#include "engine/storage/KeyValueStore.h"
#include "support/AccountServiceRun.h"
#include "support/ReadFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

const std::string kPanel = "MainMenuCanvas/PlayerProfileView/Panel/";
const std::string kList = "MainMenuCanvas/UserListView/Panel/";
const std::string kRows = kList + "Users/Viewport/Content/";
const std::string kEdit = kRows + "EditUserDialog/";
const std::string kBag = "MainMenuCanvas/ClubManagementView/";
const std::string kPage = "MainMenuCanvas/RegistrationView/Panel/";
const std::string kForm = "MainMenuCanvas/LoginScreenView/Form/Card/";

/// The screens of the walk, in order: name and the path of the screen's root.
const std::vector<std::pair<std::string, std::string>> kScreens = {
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

nlohmann::json ReadJson(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

/// A master "ann" and an account "sue" that becomes her sub user.
class AccountTexts : public test::AccountServiceRun
{
  protected:
    void SetUp() override
    {
        test::AccountServiceRun::SetUp();
        if (IsSkipped())
            return;
        server.On("/api4/social/add_friend.php",
                  [](const auto&) {
                      return test::AccountServiceTestServer::Reply{200, R"({"status":"success","code":0,"data":{}})"};
                  });
        // pat's sign-in asks for the new terms of use first.
        server.On("/api4/authorization/get_session_guid.php",
                  [](const test::AccountServiceTestServer::RecordedRequest& request)
                  {
                      const std::string name = request.Field("username").value_or("");
                      if (request.Field("hashedpw").value_or("") != PasswordHash(kPassword))
                          return test::AccountServiceTestServer::Error("1004", "Invalid username or password");
                      nlohmann::json data = {{"session-guid", "e2e-session-SECRET-" + name}};
                      if (name == "pat")
                          data.update({{"force-change-password", false}, {"read-term-of-use", true}});
                      return test::AccountServiceTestServer::Success(data);
                  });
        fs::create_directories(Pictures());
    }

    static fs::path Pictures() { return fs::path(MORVANE_BINARY_DIR) / "test-artifacts" / "account-texts"; }

    static std::string Click(const std::string& path, const char* settle = "0.6")
    {
        return "click " + path + "\nseconds " + settle + "\n";
    }

    /// Dumps the screen's texts to LANGUAGE-NAME.json in the test's folder and keeps its picture.
    std::string Visit(const std::string& language, const std::string& name) const
    {
        std::string path;
        for (const auto& [screen, root] : kScreens)
            if (screen == name)
                path = root;
        const std::string file = language + "-" + name;
        return "seconds 0.4\ncensus " + name + " " + path + "\ndump-ui " + (Dir() / (file + ".json")).string() +
               "\nscreenshot " + (Pictures() / (file + ".png")).string() + "\n";
    }

    std::string Walk(const std::string& language) const
    {
        const auto visit = [&](const char* name) { return Visit(language, name); };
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
        fs::remove_all(Dir() / "data");
        for (const char* name : {"ann", "sue", "pat"})
        {
            auto account = MakeAccount(name, std::string("e2e-session-SECRET-") + name);
            account.user = {{"partner-keys", {{"morvane-id", std::string("M-") + name}}}};
            server.AddAccount(account);
        }
        {
            engine::KeyValueStore store(Dir() / "data" / "prefs.json");
            store.SetString("Localization", language);
            (void)store.Save();
        }
        return RunScript(Walk(language) + "quit\n", "--offscreen");
    }

    /// Active texts of the walk's screens: screen and path to text.
    std::map<std::string, std::string> ShownTexts(const std::string& language) const
    {
        std::map<std::string, std::string> texts;
        for (const auto& [screen, root] : kScreens)
        {
            const nlohmann::json dump = ReadJson(Dir() / (language + "-" + screen + ".json"));
            if (!dump.is_object())
                continue;
            for (const auto& element : dump["elements"])
                if (element.value("active", false) && element.value("type", "") == "Text" && element.contains("text") &&
                    element["path"].get<std::string>().starts_with(root))
                    texts[screen + " " + element["path"].get<std::string>()] = element["text"].get<std::string>();
        }
        return texts;
    }

    static bool SkipsDrawing(const test::RunResult& run) { return run.output.find("cannot draw") != std::string::npos; }
};

/// True for a text that reads the same in every language: the users' names and addresses, numbers
/// and serial numbers, a single letter (the close buttons' "X"), and "E-MAIL".
bool StaysAsItIs(const std::string& text)
{
    static const std::set<std::string> kNames = {"ann", "ANN", "sue", "SUE", "E-MAIL"};
    const auto letters = std::count_if(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c) != 0; });
    const bool numberOrAddress = text.find_first_of("0123456789@") != std::string::npos;
    return kNames.contains(text) || letters <= 1 || numberOrAddress;
}

TEST_F(AccountTexts, GermanShowsNoEnglishCaptionOnTheAccountScreens)
{
    const test::RunResult english = RunWalk("English");
    if (SkipsDrawing(english))
        GTEST_SKIP() << "no offscreen drawing on this machine: " << english.output;
    ASSERT_EQ(english.exitStatus, 0) << english.output;
    const test::RunResult german = RunWalk("German");
    ASSERT_EQ(german.exitStatus, 0) << german.output;

    const auto englishTexts = ShownTexts("English");
    const auto germanTexts = ShownTexts("German");
    ASSERT_GT(germanTexts.size(), 100u) << "the walk reached too few texts";
    std::string untranslated;
    for (const auto& [where, text] : germanTexts)
        if (const auto it = englishTexts.find(where);
            it != englishTexts.end() && it->second == text && !StaysAsItIs(text))
            untranslated += "\n  " + where + ": \"" + text + "\"";
    EXPECT_EQ(untranslated, "") << "captions that stay English in German";
}

class AccountTextsInCjk : public AccountTexts, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(AccountTextsInCjk, EveryCharacterOfTheAccountScreensIsDrawnFromTheFonts)
{
    const test::RunResult run = RunWalk(GetParam());
    if (SkipsDrawing(run))
        GTEST_SKIP() << "no offscreen drawing on this machine: " << run.output;
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    std::string log;
    for (const auto& entry : fs::recursive_directory_iterator(Dir() / "data"))
        if (entry.is_regular_file() && entry.path().extension() == ".log")
            log += test::ReadFile(entry.path());
    const auto at = log.find("drawn as a replacement");
    EXPECT_EQ(at, std::string::npos) << log.substr(at == std::string::npos ? 0 : (at > 300 ? at - 300 : 0), 600);
    // Every caption of the walk that has a translation shows it.
    std::string keys;
    for (const auto& [where, text] : ShownTexts(GetParam()))
        if (text.find('_') != std::string::npos && text.find(' ') == std::string::npos)
            keys += "\n  " + where + ": " + text;
    EXPECT_EQ(keys, "") << "texts that show their key";
}

INSTANTIATE_TEST_SUITE_P(Languages, AccountTextsInCjk, ::testing::Values("Japanese", "Korean", "SimplifiedChinese"));

} // namespace
