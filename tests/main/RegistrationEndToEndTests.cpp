/*
 * Runs the executable against an account service on the loopback address and checks registration,
 * text entry and log sending from both ends: the script looks at the screens, and the requests
 * recorded by the server show what was sent. The fixture passes hosts, keys and the internet
 * check's settings to the run as environment variables, so Online() or Offline() has to be called
 * before RunScript. The server belongs to the fixture and keeps its accounts and requests over
 * several runs within one test.
 */
#include "data/web/HashValueManager.h"
#include "engine/config/Config.h"
#include "support/AccountServiceTestServer.h"
#include "support/ExecutableRun.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace
{

// Given to the server and to the executable from this one constant, so the two cannot drift apart.
constexpr const char* kDevKey = "AB12C-DE34F-5678A-BCDEF";
// The executable gets it through the environment and the test through its own configuration, since
// both compute the hash of the new password.
constexpr const char* kSalt = "e2e-salt";
// The registration script spells this password out in two pieces, and its last character is what
// turns Rule3 from failing to passing. A change here has to be made in the script too.
constexpr const char* kNewPassword = "Abcdefg1!";
const std::string kPage1 = "MainMenuCanvas/RegistrationView/Panel/Page1/";
const std::string kPage2 = "MainMenuCanvas/RegistrationView/Panel/Page2/";
const std::string kPage3 = "MainMenuCanvas/RegistrationView/Panel/Page3/";
// The emulated unit connects first: its connection makes the internet check start again.
const std::string kStart = "wait-scene MainNew 10\nwait-database\nexpect-device connected 30\n";

/// The script with P1/, P2/ and P3/ standing for the paths of the registration's pages, AB/ for the
/// about screen's card and SL/ for the log-sending popup's.
std::string Paths(std::string script)
{
    // The search goes on behind the inserted path, so the loop ends even if a path were to contain
    // its own mark. For example, "click P1/Female" becomes "click
    // MainMenuCanvas/RegistrationView/Panel/Page1/Female". Marks are replaced wherever they stand,
    // so typed texts and script comments must not contain one by chance.
    for (const auto& [mark, path] : {std::pair<std::string, std::string>{"P1/", kPage1},
                                     {"P2/", kPage2},
                                     {"P3/", kPage3},
                                     {"AB/", "MainMenuCanvas/AboutScreenView/Panel/"},
                                     {"SL/", "MainMenuCanvas/SendLogsPopupView/Card/"}})
        for (std::size_t at = script.find(mark); at != std::string::npos; at = script.find(mark, at + path.size()))
            script.replace(at, mark.size(), path);
    return script;
}

/// The executable against a loopback account service that also answers the internet check, with
/// one account ("ann", ann@example.org) already there.
class RegistrationRun : public test::ExecutableRun
{
  protected:
    void SetUp() override
    {
        test::ExecutableRun::SetUp();
        // A skip in the base class only returns from its own SetUp, so without this check the
        // preparation would go on for a test that is not going to run.
        if (IsSkipped())
            return;
        server.SetDevKey(kDevKey);
        // The reply's text has to match the expected text set further down, or the run would not
        // count as online.
        server.On("/check",
                  [](const auto&) {
                      return test::AccountServiceTestServer::Reply{200, "online", "text/plain"};
                  });
        // All three hosts lead to the same server, so it does not matter which of them the
        // executable picks.
        for (const char* host : {"MORVANE_WEB_HOST_QA", "MORVANE_WEB_HOST_BETA", "MORVANE_WEB_HOST_PRODUCTION"})
            SetRunEnvironment(host, server.Host());
        SetRunEnvironment("MORVANE_WEB_DEV_KEY", kDevKey);
        SetRunEnvironment("MORVANE_ACCOUNT_HASH_SALT", kSalt);
        SetRunEnvironment("MORVANE_INTERNET_VERIFY_EXPECTED_TEXT", "online");
        // One check per run: a repeated check is pending for a moment, which reads as offline.
        SetRunEnvironment("MORVANE_INTERNET_VERIFY_PERIOD_SECONDS", "3600");
        SetRunEnvironment("MORVANE_LOG_BUNDLE_ZIP_PASSWORD", "Zp!4#kq9Lm2$Xw7&Rt5v");
        SetRunEnvironment(
            "MORVANE_LOG_BUNDLE_USER_DETAILS_PASS_PHRASE",
            "pass-phrase-used-only-by-these-runs-0123456789-abcdefghijklmnopqrstuvwxyz-0123456789-abcdefghij");
        // This account is there to make its address a taken one, which the registration test runs
        // into on page 1. No test here signs in with it, so the password hash needs no real value.
        test::AccountServiceTestServer::Account account;
        account.username = "ann";
        account.nickname = "ann";
        account.email = "ann@example.org";
        account.hashedPassword = "unused";
        account.token = "e2e-session";
        server.AddAccount(account);
    }

    // SetUp leaves the address of the check open, so each test chooses it here. The about screen
    // test calls Offline() after a first run and relies on the new value replacing this one.
    void Online() { SetRunEnvironment("MORVANE_INTERNET_VERIFY_URL", server.Host() + "/check"); }
    /// A port nobody listens on: the internet check finds no connection.
    void Offline() { SetRunEnvironment("MORVANE_INTERNET_VERIFY_URL", "http://127.0.0.1:9/check"); }

    // GoogleTest builds a new fixture for each test, so the recorded requests start empty every
    // time, whatever ran before.
    test::AccountServiceTestServer server;
};

TEST_F(RegistrationRun, MasterAccountRegisteredThroughTheThreePagesAndSignedIn)
{
    Online();
    // Typing adds to what a field already holds: the password gets its last character in a second
    // command, and the wrong character of the retyped one is removed with backspace first. A typed
    // \s arrives in the form as a blank.
    const std::string script = Paths(R"(wait-online yes
expect-user Guest
open-registration login
expect-text Create your account
# Page 1: nothing filled in keeps the page; a taken address is refused with its message.
click P1/ContinueButton
expect-text STEP 1 OF 3
type P1/FirstName Mary\sAnn
type P1/LastName van\sder\sBerg
type P1/Telephone +1\s555\s0100
type P1/Email ann@example.org
click P1/Female
click P1/RightHandToggle
choose P1/WhereFindUs A golf shop
wait-online yes
click P1/ContinueButton
wait-text An account with this e-mail address already exists. Sign in with it, or use a different address.
click MainMenuCanvas/RegistrationView/Panel/EmailIsNotUniquePopup/Box/UseDifferentEmailButton
type P1/Email mary@example.org
wait-online yes
click P1/ContinueButton
wait-text Your address
# Page 2: no country keeps the page; the United Kingdom offers the zip without asking for it.
type P2/Address1 1\sMain\sStreet
type P2/City New\sYork
click P2/ContinueButton
expect-text STEP 2 OF 3
choose P2/Country United Kingdom
expect-usable P2/Zip yes
expect-usable P2/State no
click P2/ContinueButton
expect-text STEP 3 OF 3
# Back from page 3 is page 2; the United States asks for zip and state.
key back
expect-text STEP 2 OF 3
choose P2/Country United States
click P2/ContinueButton
expect-text STEP 2 OF 3
choose P2/State New York
type P2/Zip 10001
click P2/ContinueButton
expect-text STEP 3 OF 3
# Page 3: three rules of four keep continue off and colour the failing rule.
type P3/ProfileNameInput maryann
type P3/RegistrationPassword Abcdefg1
expect-color P3/PasswordCheckBlock/Rule1 60BE6DFF
expect-color P3/PasswordCheckBlock/Rule3 FF9898FF
expect-usable P3/ContinueButton no
type P3/RegistrationPassword !
expect-color P3/PasswordCheckBlock/Rule3 60BE6DFF
type P3/RegistrationPasswordRetype Abcdefg1?
expect-text The passwords do not match.
expect-usable P3/ContinueButton no
key backspace
type P3/RegistrationPasswordRetype !
expect-no-text The passwords do not match.
expect-usable P3/ContinueButton yes
# The terms are not accepted yet: the name is checked, nothing is created.
wait-online yes
click P3/ContinueButton
wait-usable P3/TOS yes
expect-text STEP 3 OF 3
click P3/TOS
wait-online yes
click P3/ContinueButton
wait-no-text STEP 3 OF 3
expect-user maryann
)");
    const auto run = RunScript(kStart + script);
    // Collects the paths of all requests before the first assertion, so that a failure message
    // shows how far the run got with the service.
    std::string asked;
    for (const auto& request : server.Requests())
        asked += request.path + "\n";
    ASSERT_EQ(run.exitStatus, 0) << run.output << "requests:\n" << asked;
    EXPECT_EQ(run.output.find(kNewPassword), std::string::npos) << "the password is never echoed";

    const auto created = server.RequestsTo("/api4/account/create_account.php");
    // Continue is pressed twice on page 3, but the press without accepted terms must not create
    // anything, so exactly one request is expected. The assertion also guards the access to the
    // first element below.
    ASSERT_EQ(created.size(), 1u);
    const auto& form = created[0];
    EXPECT_EQ(form.Field("username"), "maryann");
    EXPECT_EQ(form.Field("email"), "mary@example.org");
    EXPECT_EQ(form.Field("firstname"), "Mary%20Ann") << "the service expects blanks written as %20";
    EXPECT_EQ(form.Field("lastname"), "van%20der%20Berg");
    // The phone number is expected with plain blanks, unlike the names, the city and the lead
    // source.
    EXPECT_EQ(form.Field("phone_number"), "+1 555 0100");
    EXPECT_EQ(form.Field("lead_source"), "A%20golf%20shop");
    // Country and state go out as codes: "United States" and "New York" from the lists become US
    // and NY. The United Kingdom chosen earlier must not show through.
    EXPECT_EQ(form.Field("country"), "US");
    EXPECT_EQ(form.Field("shipping_state"), "NY");
    EXPECT_EQ(form.Field("shipping_postal_code"), "10001");
    EXPECT_EQ(form.Field("shipping_city"), "New%20York");
    EXPECT_EQ(form.Field("gender"), "F");
    EXPECT_EQ(form.Field("dexterity"), "R");
    // The salt is set for this one comparison and taken out again, so that later tests in the same
    // process do not see it. EXPECT_EQ goes on after a mismatch, so the Unset is reached either
    // way.
    engine::Config::Instance().Set("account.hash_salt", kSalt);
    EXPECT_EQ(form.Field("hashed_pw"), data::HashValueManager::CreateHashValue(kNewPassword));
    engine::Config::Instance().Unset("account.hash_salt");
    for (const auto& part : form.parts)
        EXPECT_EQ(part.value.find(kNewPassword), std::string::npos) << part.name << " carries the password";
    ASSERT_TRUE(server.FindAccount("maryann").has_value());
}

TEST_F(RegistrationRun, TextFieldsTakeLongControlAndNonLatinTextWithoutLeavingThePage)
{
    Online();
    const std::string longText = std::string(10000, 'x');
    std::string script = kStart + "wait-online yes\nopen-registration login\n";
    // The doubled backslashes pass the control characters to the script as escapes, while the
    // single ones put in the bytes of two UTF-8 characters of three bytes each.
    for (const char* field : {"FirstName", "LastName", "Telephone", "Email"})
        script += "type " + kPage1 + field + " " + longText + "\\x01\\x07\\t\xe5\xb1\xb1\xe7\x94\xb0\\x7f\n";
    script += "click " + kPage1 + "ContinueButton\nexpect-text STEP 1 OF 3\n";
    const auto run = RunScript(script);
    // The script types more than 40000 characters, so the message is cut to keep a failure
    // readable.
    ASSERT_EQ(run.exitStatus, 0) << run.output.substr(0, 2000);
    EXPECT_TRUE(server.RequestsTo("/api4/authorization/check_email_exists.php").empty())
        << "a bad address never leaves";
}

TEST_F(RegistrationRun, AboutScreenSendsALogBundleOnlineAndRefusesOffline)
{
    Online();
    auto run = RunScript(kStart + test::kContinueAsGuest + Paths(R"(wait-online yes
open-about
expect-no-text Not connected
expect-usable AB/SendLogsButton yes
click AB/SendLogsButton
expect-text Send logs to support
type SL/NoteInput the ball flew left
click SL/CurrentLogsButton
wait-text The logs were sent. Thank you!
expect-no-text Send logs to support
)"));
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    const auto sent = server.RequestsTo("/api4/reporting/send_log_report.php");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Field("note"), "the ball flew left");
    EXPECT_TRUE(sent[0].Field("logzip").has_value());

    // Only the internet check loses its target; the account service still runs and its hosts stay
    // set. A missing upload therefore comes from the refusal on the screen and not from an
    // unreachable service.
    Offline();
    run = RunScript(kStart + test::kContinueAsGuest + Paths("wait-online no\nopen-about\nexpect-usable AB/SendLogsButton no\n"
                                   "click AB/SendLogsButton\nexpect-no-text Send logs to support\n"));
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    // The count still includes the bundle of the first run, so 1 means that the offline run sent
    // none.
    EXPECT_EQ(server.RequestsTo("/api4/reporting/send_log_report.php").size(), 1u);
}

} // namespace
