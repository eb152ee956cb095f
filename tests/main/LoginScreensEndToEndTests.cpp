/*
 * Drives the built executable through the login screen with text scripts and checks both ends:
 * what the script finds on screen and which requests reached the loopback service. The fixture
 * registers one account, SignIn produces the script lines that fill in and submit the form, and
 * RunScript starts the program and returns its exit status and output. Starts inside one test
 * build on each other, because a sign-in remembered by one is picked up by the next. The status is
 * asserted first, since the later checks mean little if the script broke off.
 */
#include "support/AccountServiceRun.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

namespace
{

// Both path prefixes end in a slash, so an object name can be appended directly.
constexpr const char* kForm = "MainMenuCanvas/LoginScreenView/Form/Card/";
constexpr const char* kPolicy = "MainMenuCanvas/NewPolicyAndPasswordView/MainHolder/";
// Brings the program to the menu with database and online state ready before a script touches the
// form. It is a plain pointer: where a literal follows directly it has to be wrapped in
// std::string, since two character pointers cannot be added.
constexpr const char* kStart = "wait-scene MainNew 10\nwait-database\nwait-online\nseconds 1\n";

/// The executable against the loopback account service, signing in through the login screen.
class LoginScreenRun : public test::AccountServiceRun
{
  protected:
    void SetUp() override
    {
        // A skip raised in the base SetUp only returns from that function, so it has to be asked
        // for here before the server is used.
        test::AccountServiceRun::SetUp();
        if (IsSkipped())
            return;
        server.AddAccount(MakeAccount("ann", "e2e-session-SECRET"));
    }

    /// Types the name and password into the form and submits with Enter in the password field.
    static std::string SignIn(const std::string& name, const std::string& password, bool remember)
    {
        // Remember-me is a click, which flips the toggle rather than setting it, so the caller
        // must know that it is off beforehand.
        return (remember ? std::string("click ") + kForm + "RememberMeToggle\n" : std::string()) + "type " + kForm +
               "UserNameInput " + name + "\ntype " + kForm + "PasswordInput " + password + "\nkey enter\n";
    }
};

TEST_F(LoginScreenRun, SignsInWithRememberMeFromTheMenuThenLogsOutFromTheProfilePanel)
{
    auto run = RunScript(kStart + SignIn("ann", kPassword, true) + "expect-user ann\nseconds 1\n" +
                         "expect-no-text Sign in\nquit\n");
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_EQ(run.output.find(kPassword), std::string::npos) << "the password is never echoed";
    // The service's own record shows what was sent: the last login must carry the name as typed
    // and the hash in place of the password.
    const auto logins = server.RequestsTo("/api4/authorization/get_session_guid.php");
    ASSERT_FALSE(logins.empty());
    EXPECT_EQ(logins.back().Field("username"), "ann");
    EXPECT_EQ(logins.back().Field("hashedpw"), PasswordHash(kPassword));

    // Remembered: the next start signs in by itself; logging out brings the empty form back.
    run = RunScript(std::string(kStart) + "expect-user ann\nwait-text Show this screen after signing in\n"
                                          "click MainMenuCanvas/ProfileSelectionView/CloseButton\nseconds 1\n"
                                          "click MainMenuCanvas/Header/ProfileButton\n"
                                          "seconds 1\nexpect-text ANN\n"
                                          "click MainMenuCanvas/PlayerProfileView/Panel/LoggedInPanel/LogOutButton\n"
                                          "seconds 1\nexpect-user Guest\nexpect-text Sign in\n"
                                          "expect-text User name or e-mail\nquit\n");
    ASSERT_EQ(run.exitStatus, 0) << run.output;

    // A third start shows that logging out also dropped the remembered sign-in. The two seconds
    // leave time for an automatic sign-in, so Guest is not merely the state before one.
    run = RunScript(std::string(kStart) + "seconds 2\nexpect-user Guest\nexpect-text Sign in\nquit\n");
    ASSERT_EQ(run.exitStatus, 0) << run.output;
}

TEST_F(LoginScreenRun, AWrongPasswordShowsTheErrorAndSwitchesRememberMeOff)
{
    // Remember-me was on for the failed attempt; the second, right one is not remembered.
    auto run = RunScript(kStart + SignIn("ann", "wrong-Pa55", true) +
                         "wait-text Incorrect user name or password.\nexpect-user Guest\n" +
                         // The name stays in the form; the password field was emptied.
                         "type " + kForm + "PasswordInput " + kPassword + "\nkey enter\nexpect-user ann\nquit\n");
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_EQ(run.output.find("wrong-Pa55"), std::string::npos);
    // The right password went out after the failure had cleared the toggle, so this start must
    // stay at Guest.
    run = RunScript(std::string(kStart) + "seconds 2\nexpect-user Guest\nquit\n");
    ASSERT_EQ(run.exitStatus, 0) << run.output;
}

TEST_F(LoginScreenRun, EveryFieldTakesLongControlAndNonLatinTextWithoutACrash)
{
    const std::string longText(10000, 'w');
    // The doubled backslashes reach the script as escapes, which the type command decodes. Typing
    // again into a field adds to it, so the name is 10000 letters plus two more pieces. The key
    // lines act on the password: home and delete take its first w, end and backspace its last
    // syllable, leaving 9999 w and 한국.
    const std::string script = std::string(kStart) + "type " + kForm + "UserNameInput " + longText + "\n" +
                               "type " + kForm + "UserNameInput \\x01\\x1b[2J\\t日本語 Ελληνικά Кириллица\n" +
                               "type " + kForm + "UserNameInput \\xff\\xfe\n" + "type " + kForm + "PasswordInput " +
                               longText + "\\x7f\\r\\n한국어\n" +
                               "key home\nkey delete\nkey end\nkey backspace\nkey left\nkey right\nkey enter\n" +
                               "wait-text Incorrect user name or password.\nexpect-user Guest\nquit\n";
    const auto run = RunScript(script);
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    const auto logins = server.RequestsTo("/api4/authorization/get_session_guid.php");
    // A single request also shows that the carriage return and newline typed into the password did
    // not submit the form.
    ASSERT_EQ(logins.size(), 1u);
    const std::string name = logins[0].Field("username").value_or("");
    // The name leaves trimmed, with every control character dropped and the rest as typed.
    EXPECT_EQ(name.find('\x01'), std::string::npos);
    EXPECT_EQ(name.find('\x1b'), std::string::npos);
    EXPECT_NE(name.find("日本語 Ελληνικά Кириллица"), std::string::npos);
    // Sizes are in UTF-8 bytes: 10000 plus 51, made of 3 for [2J, 9 for the Japanese, 16 and 18
    // for the Greek and Russian words, 2 spaces, and 3 for the one U+FFFD that stands for both
    // invalid bytes.
    EXPECT_EQ(name.size(), 10000u + std::string("[2J日本語 Ελληνικά Кириллица\uFFFD").size());
    EXPECT_EQ(logins[0].Field("hashedpw"), PasswordHash(longText.substr(0, 9999) + "한국"));
}

/// The service asks for a new password at the first sign-in; the login goes on with the new one.
TEST_F(LoginScreenRun, AForcedPasswordChangeCompletesTheLogin)
{
    constexpr const char* kNewPassword = "N3w-Secret";
    // Shared by the handlers below: the password handler sets it and the login handler reads it.
    // Being atomic, it may be used from a thread other than the test's.
    std::atomic<bool> changed = false;
    server.On("/api4/authorization/get_session_guid.php",
              [&changed](const test::AccountServiceTestServer::RecordedRequest& request)
              {
                  const std::string hash = request.Field("hashedpw").value_or("");
                  // Read once, so the password check and the flags in the reply agree. While it is
                  // false the old password's hash passes and both flags are true; afterwards only
                  // the new hash passes and both are false, so a repeated login asks for nothing
                  // more.
                  const bool fresh = changed.load();
                  if (hash != PasswordHash(fresh ? kNewPassword : kPassword))
                      return test::AccountServiceTestServer::Error("1004", "Invalid username or password");
                  return test::AccountServiceTestServer::Success({{"session-guid", "e2e-session-SECRET"},
                                                                  {"force-change-password", !fresh},
                                                                  {"read-term-of-use", !fresh}});
              });
    server.On("/api4/account/agree-privacy-policy.php",
              [](const auto&) { return test::AccountServiceTestServer::Success(); });
    server.On("/api4/account/change-password.php",
              [&changed](const test::AccountServiceTestServer::RecordedRequest& request)
              {
                  // A request without the field yields an empty optional, which compares unequal
                  // to the hash and is refused.
                  changed = request.Field("hashPassword") == PasswordHash(kNewPassword);
                  return changed ? test::AccountServiceTestServer::Success()
                                 : test::AccountServiceTestServer::Error("1010", "Password refused");
              });
    const std::string policy = kPolicy;
    const auto run = RunScript(
        kStart + SignIn("ann", kPassword, false) + "wait-text New terms of use\n" +
        "click " + policy + "PrivacyPolicyItems/AgreeToggle\nclick " + policy + "PrivacyPolicyItems/PrivacyNextButton\n" +
        "wait-text Choose a new password\n" + "type " + policy + "CredentialsItems/PasswordInput " +
        kNewPassword + "\ntype " + policy + "CredentialsItems/RetypePasswordInput " + kNewPassword + "\n" +
        "click " + policy + "CredentialsItems/SubmitCredentialsButton\n" +
        "expect-user ann\nseconds 1\nexpect-no-text Choose a new password\nexpect-no-text Sign in\nquit\n");
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    const auto agreed = server.RequestsTo("/api4/account/agree-privacy-policy.php");
    ASSERT_EQ(agreed.size(), 1u);
    // The consent carries the session from the first login reply, although the password change is
    // still to come.
    EXPECT_EQ(agreed[0].Field("session"), "e2e-session-SECRET");
    EXPECT_EQ(agreed[0].Field("readTermOfUse"), "true");
    EXPECT_EQ(server.RequestsTo("/api4/account/change-password.php").size(), 1u);
    EXPECT_EQ(run.output.find(kNewPassword), std::string::npos);
}

} // namespace
