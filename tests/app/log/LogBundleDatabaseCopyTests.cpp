/*
 * Sends a bundle to the loopback server, unpacks what arrived and checks that the database copy
 * inside does not show the remembered user's session token. SetUp() builds what the bundle draws
 * on in a fixed order: the database folder, the bundle settings, a flushed log entry, an open
 * database with one user row, and the signed-in state. The test then examines the copy twice, as
 * raw bytes and as a dump made with the database key.
 */
#include "accounts/LoginManager.h"
#include "app/log/AppLog.h"
#include "app/log/LogBundle.h"
#include "data/DatabaseManager.h"
#include "data/User.h"
#include "data/db/DbFixtureFiles.h"
#include "data/db/DbTestFolder.h"
#include "data/mapper/DataEntry.h"
#include "data/mapper/TableAccess.h"
#include "support/ReadFile.h"
#include "support/WebServiceTestFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace
{

constexpr const char* kZipPassword = "Zp!4#kq9Lm2$Xw7&Rt5v";
constexpr const char* kPassPhrase =
    "pass-phrase-of-one-hundred-printable-characters-used-only-by-these-tests-0123456789-abcdefghijklmnopq";
constexpr const char* kReportPath = "/api4/reporting/send_log_report.php";
constexpr const char* kToken = "session-token-of-the-remembered-user-7f3a9c";

/// A real database holding a remembered user with a session, signed in, and the log of this start.
class LogBundleDatabaseCopyTest : public test::WebServiceTest
{
  protected:
    void SetUp() override
    {
        // Entered before InitNow() opens the database and left last in TearDown(). If an assertion
        // fails here, GoogleTest skips the test body but still runs TearDown().
        ASSERT_TRUE(_folder.Enter("morvane-bundle"));
        Set("log_bundle.zip_password", kZipPassword);
        Set("log_bundle.user_details_pass_phrase", kPassPhrase);
        app::AppLog::Log("an entry of this start");
        app::AppLog::Flush();
        ASSERT_TRUE(data::DatabaseManager::InitNow());
        auto user = data::DataEntry::Create<data::User>(7);
        user->NickName = "remembered";
        user->MorvaneId = "account-7";
        user->SetUserName("remembered");
        // The same token goes into the user row and into the login state below, so one search
        // covers both.
        user->SetSessionToken(kToken);
        ASSERT_TRUE(data::TableAccess::Insert(*user).Ok);
        accounts::LoginManager::SetMasterUser(user);
        accounts::LoginManager::SetCurrentUser(user);
        accounts::LoginManager::SetUserToken("remembered", kToken);
        accounts::LoginManager::SetUserLoggedIn(true);
    }

    void TearDown() override
    {
        accounts::LoginManager::ClearLoginState();
        app::LogBundle::DiscardUnsentBundles();
        _folder.Leave();
    }

    data::test::ScopedDbFolder _folder;
};

TEST_F(LogBundleDatabaseCopyTest, TheBundledDatabaseHoldsTheRememberedTokenOnlyProtected)
{
    std::string outcome;
    app::AppLog::SendLogsToServer(
        true, "", [&] { outcome = "success"; }, [&] { outcome = "error"; });
    // The callbacks write to the local outcome later, so the test pumps until one of them has run.
    ASSERT_TRUE(RunUntil([&] { return !outcome.empty(); }));
    ASSERT_EQ(outcome, "success");
    const auto requests = server.RequestsTo(kReportPath);
    ASSERT_EQ(requests.size(), 1u);

    const auto archive = TempPath() / "received.zip";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before unzip opens it.
    std::ofstream(archive, std::ios::binary) << requests[0].Field("logzip").value();
    const auto out = TempPath() / "unpacked";
    // Single quotes stop the shell from interpreting characters such as $ and & in the password.
    // This works as long as no part contains a single quote itself.
    const std::string unzip = "unzip -q -o -P '" + std::string(kZipPassword) + "' '" + archive.string() + "' -d '" +
                              out.string() + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(unzip.c_str()), 0);
    std::filesystem::path copy;
    // The database is found by its extension, so the test does not depend on the rest of the
    // entry's name.
    for (const auto& entry : std::filesystem::directory_iterator(out))
        if (entry.path().extension() == ".d")
            copy = entry.path();
    ASSERT_FALSE(copy.empty()) << "the bundle carries the database";

    EXPECT_EQ(test::ReadFile(copy).find(kToken), std::string::npos) << "not in the file's bytes";
    // Opened with the database key, as support would: the row is there, its token only protected.
    const std::string dump =
        data::test::RunSqlcipher(copy, std::string("PRAGMA key = '") + data::test::kTestDbKey + "';\n.dump\n");
    // Must come before the two searches below: a dump that failed to open the database would hold
    // no token either, and they would pass without proving anything.
    ASSERT_NE(dump.find("account-7"), std::string::npos) << dump.substr(0, 400);
    EXPECT_EQ(dump.find(kToken), std::string::npos);
    // Looks for the start of the token as well, so a shortened copy of it fails too.
    EXPECT_EQ(dump.find("session-token"), std::string::npos);
}

} // namespace
