/*
 * Checks the log bundle from both ends, what the reporting path receives and which archives stay
 * on disk, and then the helpers that decode a log file and pick device-library logs. The fixture
 * fills the data folder with the files that become archive entries, and Send() starts a send and
 * pumps until a callback reports. An archive lies in the data folder as a .package file,
 * disappears after a successful send, and after a failed one stays until DiscardUnsentBundles().
 * The LogBundleFiles tests call the helpers directly on temporary folders.
 */
#include "app/log/AppLog.h"
#include "app/log/LogBundle.h"
#include "app/log/RecursiveFileProcessor.h"
#include "app/security/StringCipher.h"
#include "data/DatabaseManager.h"
#include "platform/crypto/Base64.h"
#include "support/ReadFile.h"
#include "support/WebServiceTestFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>

namespace
{

using app::LogBundle;
using test::AccountServiceTestServer;

constexpr const char* kZipPassword = "Zp!4#kq9Lm2$Xw7&Rt5v";
constexpr const char* kPassPhrase =
    "pass-phrase-of-one-hundred-printable-characters-used-only-by-these-tests-0123456789-abcdefghijklmnopq";
constexpr const char* kReportPath = "/api4/reporting/send_log_report.php";

// Creates missing parent folders, so callers can name a nested path at once. An existing file is
// replaced, and binary mode keeps line ends as given.
void WriteFile(const std::filesystem::path& path, std::string_view text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Looks at the top level of the folder only. The order of a directory listing is unspecified, so
// callers rely on the number of results and not on their order.
std::vector<std::filesystem::path> Packages(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".package")
            found.push_back(entry.path());
    return found;
}

/// The data folder holds a database, the log of this start and a device-library log folder.
class LogBundleTest : public test::WebServiceTest
{
  protected:
    LogBundleTest()
    {
        Set("log_bundle.zip_password", kZipPassword);
        Set("log_bundle.user_details_pass_phrase", kPassPhrase);
        app::AppLog::Log("an entry of this start");
        app::AppLog::Flush();
        // No database is opened in these tests. The file only has to exist and arrive in the
        // bundle byte for byte.
        WriteFile(data::DatabaseManager::DatabasePath(), "SQLite format 3\0database bytes");
        const auto folder = app::AppLog::DeviceLibraryLogFolder();
        WriteFile(folder / "older.log", "older");
        WriteFile(folder / "newest.log", "newest");
        // Both files were written almost at the same moment. Moving one back by 60 seconds makes
        // it certain which is the newest.
        Age(folder / "older.log", 60);
    }

    ~LogBundleTest() override
    {
        std::filesystem::remove(data::DatabaseManager::DatabasePath());
        std::filesystem::remove_all(app::AppLog::DeviceLibraryLogFolder());
        LogBundle::DiscardUnsentBundles();
    }

    static void Age(const std::filesystem::path& file, int seconds)
    {
        std::filesystem::last_write_time(file,
                                         std::filesystem::file_time_type::clock::now() - std::chrono::seconds(seconds));
    }

    /// Sends and waits for the outcome: "success", "error" or "" when neither ran.
    std::string Send(bool currentLog, std::string_view note)
    {
        std::string outcome;
        app::AppLog::SendLogsToServer(
            currentLog, note, [&] { outcome = "success"; }, [&] { outcome = "error"; });
        // A timeout is not asserted here. It leaves outcome empty, which then fails the caller's
        // comparison with "success" or "error".
        RunUntil([&] { return !outcome.empty(); }, std::chrono::seconds(5));
        return outcome;
    }

    /// Unpacks with the standard tool; returns its exit status.
    int Unzip(const std::filesystem::path& archive, const std::filesystem::path& into, std::string_view password)
    {
        // The single quotes keep the shell from interpreting the password's special characters, so
        // neither the password nor the paths may contain a single quote.
        const std::string command = "unzip -q -o -P '" + std::string(password) + "' '" + archive.string() + "' -d '" +
                                    into.string() + "' >/dev/null 2>&1";
        return std::system(command.c_str());
    }
};

TEST_F(LogBundleTest, PostedBundleOpensWithTheConfiguredPasswordAndHoldsTheEntries)
{
    ASSERT_EQ(Send(true, "the ball flew left"), "success");
    const auto requests = server.RequestsTo(kReportPath);
    ASSERT_EQ(requests.size(), 1u);
    const auto& request = requests[0];
    // Comparing whole vectors also fixes the order of the fields and rules out additional ones.
    EXPECT_EQ(request.FieldNames(), (std::vector<std::string>{"dev", "session", "platform", "note", "logzip"}));
    EXPECT_EQ(request.Field("session"), "Guest");
    EXPECT_EQ(request.Field("note"), "the ball flew left");

    const auto archive = TempPath() / "received.zip";
    WriteFile(archive, request.Field("logzip").value());
    // The wrong password gets its own target folder, so nothing it might leave behind is counted
    // among the entries below.
    EXPECT_NE(Unzip(archive, TempPath() / "wrong", "not-the-password"), 0) << "the entries are encrypted";
    const auto out = TempPath() / "unpacked";
    ASSERT_EQ(Unzip(archive, out, kZipPassword), 0);

    std::map<std::string, std::string> byKind;
    for (const auto& entry : std::filesystem::directory_iterator(out))
    {
        const std::string name = entry.path().filename().string();
        // The identifier fills positions 0 to 35, so the first dot is at 36 and the kind starts at
        // 37: a name ending in ".swl" is stored under "swl".
        EXPECT_EQ(name.find('.'), 36u) << "a fresh identifier, a dot and the kind: " << name;
        byKind[name.substr(name.find('.') + 1)] = test::ReadFile(entry.path());
    }
    // The count together with the five contains() checks means these kinds and no others.
    EXPECT_EQ(byKind.size(), 5u);
    ASSERT_TRUE(byKind.contains("z") && byKind.contains("l") && byKind.contains("d") && byKind.contains("wl") &&
                byKind.contains("swl"));
    // The block has four fields, each closed by a carriage return. With all of them empty, just
    // the four carriage returns remain.
    EXPECT_EQ(app::StringCipher::Decrypt(byKind["z"], kPassPhrase), "\r\r\r\r") << "nobody is logged in";
    EXPECT_TRUE(byKind["l"].starts_with("Log initialized ")) << byKind["l"];
    EXPECT_NE(byKind["l"].find("an entry of this start"), std::string::npos);
    EXPECT_EQ(byKind["d"], test::ReadFile(data::DatabaseManager::DatabasePath()));
    EXPECT_EQ(byKind["swl"], "newest") << "this start: the newest file of the folder";

    EXPECT_TRUE(Packages(DataFolder()).empty()) << "the archive with the database copy is gone once sent";
}

TEST_F(LogBundleTest, EmptyNoteSendsNoNoteField)
{
    ASSERT_EQ(Send(true, ""), "success");
    // An empty note leaves the field out altogether; it is not sent as an empty value. If no
    // request arrived, at(0) throws and the test fails.
    EXPECT_FALSE(server.RequestsTo(kReportPath).at(0).Field("note").has_value());
}

TEST_F(LogBundleTest, FailedSendKeepsTheArchiveUntilTheScreenIsLeft)
{
    // The failure is limited to the reporting path. The archive has been built by then, which is
    // why one is left to count.
    server.Fail(AccountServiceTestServer::Failure::Http500, kReportPath);
    ASSERT_EQ(Send(true, ""), "error");
    EXPECT_EQ(Packages(DataFolder()).size(), 1u);
    LogBundle::DiscardUnsentBundles();
    EXPECT_TRUE(Packages(DataFolder()).empty());
}

TEST_F(LogBundleTest, BuildFailureReachesTheErrorCallbackAndSendsNothing)
{
    // Without the database file the bundle cannot be built, so the error comes before anything is
    // posted.
    std::filesystem::remove(data::DatabaseManager::DatabasePath());
    EXPECT_EQ(Send(true, "note"), "error");
    // Gives a request that was wrongly started time to arrive before the count is read.
    Settle();
    EXPECT_EQ(server.RequestCount(), 0u);
    EXPECT_TRUE(Packages(DataFolder()).empty()) << "no half-built archive stays behind";
}

TEST_F(LogBundleTest, MissingLogOfThePreviousStartDoesNothing)
{
    ASSERT_FALSE(app::AppLog::IsPreviousLogExist());
    std::string outcome;
    // Called directly and not through Send(), which would wait out its five seconds because
    // neither callback is expected to run.
    LogBundle::SendLogsToServer(
        false, "", [&] { outcome = "success"; }, [&] { outcome = "error"; });
    Settle();
    EXPECT_EQ(outcome, "");
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(LogBundleTest, TwoSendsMakeTwoArchives)
{
    // Failed sends keep their archives, so both can be counted. A second archive reusing the first
    // one's name would leave only one.
    server.Fail(AccountServiceTestServer::Failure::Http500, kReportPath);
    ASSERT_EQ(Send(true, ""), "error");
    ASSERT_EQ(Send(true, ""), "error");
    EXPECT_EQ(Packages(DataFolder()).size(), 2u);
}

TEST_F(LogBundleTest, UserDetailsOfALoggedInUser)
{
    // The order is user name, token and then the two serial texts, and the last field is closed by
    // a carriage return as well.
    const std::string block = LogBundle::GenerateEncryptedUserDetails("ann", "tok", "ESN1", "ESN0");
    EXPECT_EQ(app::StringCipher::Decrypt(block, kPassPhrase), "ann\rtok\rESN1\rESN0\r");
}

TEST(LogBundleFiles, DecodesEveryLineAfterTheHeader)
{
    engine::testing_support::TempFolder folder;
    const auto log = folder.Path() / "log.txt";
    // The layout of a log file is a header, an empty line, then one Base64 line per entry.
    // Encoding keeps an entry that contains a line break on a single line.
    WriteFile(log, "Log initialized 1.0\n\n" + platform::Base64::Encode(std::string_view("first")) + "\n" +
                       platform::Base64::Encode(std::string_view("two\nlines")) + "\n");
    // The empty second line is dropped, each decoded entry gets a line end, so "two\nlines" takes
    // up two lines, and one more line end closes the text.
    EXPECT_EQ(LogBundle::DecryptLogFile(log), "Log initialized 1.0\nfirst\ntwo\nlines\n\n");
    WriteFile(log, "header\n\nnot base64 !\n");
    // A line that does not decode stops the whole read with an exception; it is not skipped.
    EXPECT_THROW((void)LogBundle::DecryptLogFile(log), std::runtime_error);
}

TEST(LogBundleFiles, DeviceLibraryLogsOfEachFolderLevel)
{
    engine::testing_support::TempFolder folder;
    const auto root = folder.Path() / "AppLogs";
    // Both levels get the same three files, aged 30, 20 and 10 seconds, so c.log is the newest and
    // b.log the second newest in each.
    for (const auto& level : {root, root / "sub"})
    {
        WriteFile(level / "a.log", "a");
        WriteFile(level / "b.log", "b");
        WriteFile(level / "c.log", "c");
        const auto now = std::filesystem::file_time_type::clock::now();
        std::filesystem::last_write_time(level / "a.log", now - std::chrono::seconds(30));
        std::filesystem::last_write_time(level / "b.log", now - std::chrono::seconds(20));
        std::filesystem::last_write_time(level / "c.log", now - std::chrono::seconds(10));
    }
    auto pick = [&](bool current)
    {
        std::vector<std::string> picked;
        app::RecursiveFileProcessor().ProcessPath(root, current,
                                                  [&](const std::filesystem::path& file)
                                                  { picked.push_back(file.lexically_relative(root).string()); });
        return picked;
    };
    // With false the second newest file of each level is picked, b.log at 20 seconds. With true it
    // is the newest, c.log at 10 seconds. The root's file comes before the subfolder's.
    EXPECT_EQ(pick(false), (std::vector<std::string>{"b.log", "sub/b.log"}));
    EXPECT_EQ(pick(true), (std::vector<std::string>{"c.log", "sub/c.log"}));

    std::vector<std::string> none;
    // A missing folder is no error: the callback does not run and nothing is thrown.
    app::RecursiveFileProcessor().ProcessPath(folder.Path() / "missing", true,
                                              [&](const auto& file) { none.push_back(file.string()); });
    EXPECT_TRUE(none.empty());
}

} // namespace
