/*
 * Runs the database start-up against files prepared on disk and checks what is opened, created,
 * converted or moved aside. Every test gets a folder of its own from the fixture, but
 * DatabaseManager, the configuration and the popup data are shared by the whole process, so tests
 * shut down or reset them between steps. InitNow starts the database directly, while the coroutine
 * from Init is driven by RunStartupRoutine or a RoutineHost and also reports through popups.
 * Results are read through the manager's own queries and, in places, by the sqlcipher tool, which
 * looks at the file from outside.
 */
#include "app/log/LogCapture.h"
#include "app/overlays/UIData.h"
#include "data/DatabaseManager.h"
#include "data/db/DbFixtureFiles.h"
#include "data/db/DbKeyStore.h"
#include "data/db/DbTestFolder.h"
#include "data/db/MigrationFixtures.h"
#include "app/screens/StartupWaitPanel.h"
#include "app/threading/RoutineHost.h"
#include "engine/core/Engine.h"
#include "engine/core/ManualClock.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/KeyValueStore.h"
#include "support/ReadFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

namespace data
{
namespace
{

using test::kTestDbKey;

// SQLCipher needs the key before the first statement that touches the file, so this text has to
// come ahead of any query in a script.
std::string KeyCommand() { return std::string("PRAGMA key = '") + kTestDbKey + "';\n"; }

// Returns every row, so comparing with a one-element list also proves that no second version row
// was added. A NULL version reads as an empty string.
std::vector<std::string> Versions()
{
    return DatabaseManager::TryExecuteQuery<std::string>(
               "SELECT VersionId FROM Version;", {},
               [](const DbRow& row) { return row.GetText("VersionId").value_or(""); })
        .Rows;
}

// Entries are matched by extension alone, so directories and pipes that were moved aside are found
// too. The order is unspecified; callers check that there is exactly one before using front().
std::vector<std::filesystem::path> FilesAside(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        if (entry.path().extension() == ".bak")
            files.push_back(entry.path());
    }
    return files;
}

/// Runs the start-up routine to its end; true when it called its finish callback.
bool RunStartupRoutine()
{
    bool finished = false;
    engine::Routine routine = DatabaseManager::Init([&] { finished = true; });
    // Release hands over the coroutine handle, so this function has to destroy it. The callback
    // refers to the local flag, which is still alive at that point.
    auto handle = routine.Release();
    // Resumes back to back without a clock or frames, so a wait the routine asks for does not hold
    // the test up.
    while (!handle.done())
        handle.resume();
    handle.destroy();
    return finished;
}

class DatabaseFileTests : public test::DbTestFolder
{
  protected:
    void TearDown() override
    {
        // The template path is static state. It is put back here because TearDown also runs after
        // a failed ASSERT, which would otherwise leave the next test with the missing template.
        DatabaseManager::SetTemplatePath(std::nullopt);
        DbTestFolder::TearDown();
    }
};

TEST_F(DatabaseFileTests, FirstStartMakesAKeyedFileWithVersionAndOneDeviceRow)
{
    // Removed first, so that the 1 read below can only have been stored by this start.
    engine::KeyValueStore::Instance().DeleteKey("DatabaseFullyCreated");
    ASSERT_TRUE(DatabaseManager::InitNow());
    EXPECT_TRUE(DatabaseManager::IsDbEncrypted());
    EXPECT_EQ(Versions(), std::vector<std::string>{"1.8.9"});
    EXPECT_FALSE(DatabaseManager::IsRememberedUserCleared());
    EXPECT_EQ(engine::KeyValueStore::Instance().GetInt("DatabaseFullyCreated"), 1);
    const auto tables = DatabaseManager::TryExecuteQuery<std::string>(
        "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name;", {},
        [](const DbRow& row) { return row.GetText("name").value_or(""); });
    EXPECT_EQ(tables.Rows, (std::vector<std::string>{"Activity", "Device", "Friend", "Session", "Shot", "User",
                                                     "UserBag", "UserClub", "Version"}));

    DatabaseManager::Shutdown();
    const std::filesystem::path path = DatabaseManager::DatabasePath();
    // Without the key the encrypted header is unreadable, and the tool reports the file as no
    // database. Its stderr is captured along with its output, so the message can be searched for.
    EXPECT_NE(test::RunSqlcipher(path, "SELECT count(*) FROM sqlite_master;\n").find("is not a database"),
              std::string::npos);
    const std::string withKey =
        test::RunSqlcipher(path, KeyCommand() + "SELECT VersionId FROM Version;\nSELECT * FROM Device;\n");
    // One line for each row: the version, then the single Device row, whose 0 is the
    // remembered-user flag not yet set.
    EXPECT_EQ(withKey, "1.8.9\n0\n");

    // The second start finds the file current and changes nothing.
    ASSERT_TRUE(DatabaseManager::InitNow());
    EXPECT_EQ(Versions(), std::vector<std::string>{"1.8.9"});
    EXPECT_TRUE(FilesAside(path.parent_path()).empty());
}

TEST_F(DatabaseFileTests, RememberedUserFlagIsOneRowThatTurnsTrue)
{
    ASSERT_TRUE(DatabaseManager::InitNow());
    DatabaseManager::SetRememberedClearedTrue();
    EXPECT_TRUE(DatabaseManager::IsRememberedUserCleared());
    // The flag is changed in the existing row; a second row would make this count 2.
    const auto rows = DatabaseManager::TryExecuteQuery<std::int64_t>(
        "SELECT count(*) AS n FROM Device;", {}, [](const DbRow& row) { return row.GetInt64("n"); });
    EXPECT_EQ(rows.Rows, std::vector<std::int64_t>{1});

    // With no row at all the flag has to read as false, not fail.
    ASSERT_TRUE(DatabaseManager::TryExecuteQuery("DELETE FROM Device;"));
    EXPECT_FALSE(DatabaseManager::IsRememberedUserCleared());
}

TEST_F(DatabaseFileTests, ACheckpointPutsEveryCommitIntoTheFileItself)
{
    ASSERT_TRUE(DatabaseManager::InitNow());
    ASSERT_TRUE(DatabaseManager::TryExecuteQuery("INSERT INTO Version (VersionId) VALUES (?);", {std::string("copy")}));
    // With a write-ahead log, a commit can still sit in a side file next to the database. The
    // checkpoint moves it into the main file, without which the copy below could lack the new row.
    ASSERT_TRUE(DatabaseManager::Checkpoint());

    // A copy of the file alone, as the log bundle takes it, holds the newest row.
    const std::filesystem::path copy = Folder() / "copy.db";
    std::filesystem::copy_file(DatabaseManager::DatabasePath(), copy);
    EXPECT_EQ(test::RunSqlcipher(copy, KeyCommand() + "SELECT count(*) FROM Version WHERE VersionId = 'copy';\n"),
              "1\n");

    DatabaseManager::Shutdown();
    // With the connection closed there is nothing to write back, and the call reports false.
    EXPECT_FALSE(DatabaseManager::Checkpoint());
}

TEST_F(DatabaseFileTests, WithoutAConfiguredKeyTheFirstStartKeepsANewKeyOnlyTheUserCanRead)
{
    // Takes away the key the fixture configured, so the start has to make one and keep it in the
    // key file.
    engine::Config::Instance().Unset("db.key");
    const app::test::LogCapture log;
    ASSERT_TRUE(DatabaseManager::InitNow());
    const std::filesystem::path keyFile = DbKeyStore::KeyFilePath();
    ASSERT_TRUE(std::filesystem::exists(keyFile));
    struct stat info{};
    ASSERT_EQ(::stat(keyFile.c_str(), &info), 0);
    // The mask drops the file type bits, leaving the permissions: 0600 is read and write for the
    // owner and nothing for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600);
    std::string key = ::test::ReadFile(keyFile);
    while (!key.empty() && key.back() == '\n')
        key.pop_back();
    EXPECT_TRUE(DbKeyStore::IsWellFormed(key));
    EXPECT_EQ(DatabaseManager::DbKey(), key);
    // The leading 0x is cut off before searching, so a line holding just the digits of the key is
    // caught as well. The capture began before InitNow and so covers the making of the key.
    for (const std::string& line : log.Lines())
        EXPECT_EQ(line.find(key.substr(2)), std::string::npos) << "the key was logged";

    // A later start reads the same key and so the same file.
    ASSERT_TRUE(DatabaseManager::TryExecuteQuery("CREATE TABLE Kept (v INTEGER);"));
    DatabaseManager::Shutdown();
    ASSERT_TRUE(DatabaseManager::InitNow());
    EXPECT_EQ(DatabaseManager::DbKey(), key);
    // The table exists only in the first file. Had the second start made a new key, and with it a
    // new file, this query would fail.
    EXPECT_TRUE(DatabaseManager::TryExecuteQuery("SELECT v FROM Kept;"));
    EXPECT_NE(test::RunSqlcipher(DatabaseManager::DatabasePath(), "PRAGMA key = '" + key + "';\n.tables\n").find("Kept"),
              std::string::npos);
}

TEST_F(DatabaseFileTests, UnusableFilesAreMovedAsideWithTheirBytesAndANewFileIsMade)
{
    struct Case
    {
        const char* name;
        std::function<void(const std::filesystem::path&)> write;
    };
    // The first three open with the right key and are refused for their version: 2.0.0 is above
    // the current 1.8.9, 1.8 lacks a part, and one has no row. The last two cannot be read with
    // the key at all, even though the file under another key holds the current version.
    const Case cases[] = {
        {"newer version", [](const auto& path)
         { test::WriteDatabase(path, "CREATE TABLE Version (VersionId NVARCHAR); INSERT INTO Version VALUES ('2.0.0');", kTestDbKey); }},
        {"version of two parts", [](const auto& path)
         { test::WriteDatabase(path, "CREATE TABLE Version (VersionId NVARCHAR); INSERT INTO Version VALUES ('1.8');", kTestDbKey); }},
        {"no version row", [](const auto& path)
         { test::WriteDatabase(path, "CREATE TABLE Version (VersionId NVARCHAR); CREATE TABLE Shot (id INTEGER);", kTestDbKey); }},
        {"corrupt bytes", [](const auto& path) { std::ofstream(path, std::ios::binary) << std::string(4096, '\x5a'); }},
        {"another key", [](const auto& path)
         { test::WriteDatabase(path, "CREATE TABLE Version (VersionId NVARCHAR); INSERT INTO Version VALUES ('1.8.9');", "0xffffffffffffffffffffffffffffffff"); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The previous round's InitNow left its connection open on this path, so it is closed
        // before the file is replaced.
        DatabaseManager::Shutdown();
        const std::filesystem::path path = DatabaseManager::DatabasePath();
        std::filesystem::remove(path);
        // Files set aside in earlier rounds are cleared, so the count of one below belongs to this
        // round.
        for (const auto& old : FilesAside(path.parent_path()))
            std::filesystem::remove(old);
        c.write(path);
        DatabaseManager::Shutdown(); // the fixture writer leaves nothing open
        const std::string original = ::test::ReadFile(path);

        const app::test::LogCapture log;
        ASSERT_TRUE(DatabaseManager::InitNow());
        EXPECT_EQ(Versions(), std::vector<std::string>{"1.8.9"});
        const auto aside = FilesAside(path.parent_path());
        ASSERT_EQ(aside.size(), 1u);
        // Compared inside EXPECT_TRUE, so that a mismatch does not print both files' raw bytes.
        EXPECT_TRUE(::test::ReadFile(aside.front()) == original) << "the file set aside keeps its bytes";
        EXPECT_TRUE(log.Contains("moved aside to " + aside.front().string()));
        EXPECT_TRUE(aside.front().filename().string().starts_with("WymGolf.db."));
    }
}

// Opening a named pipe for reading normally waits until a writer appears, so a start that opened
// the path before checking its type would hang here instead of failing.
TEST_F(DatabaseFileTests, ADirectoryOrPipeInPlaceOfTheFileIsMovedAsideWithoutBlocking)
{
    struct Case
    {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* reason;
    };
    // The directory is given a child, so it is not empty and has to be moved as a whole. Each
    // reason is the wording expected in the log line.
    const Case cases[] = {
        {"directory", [](const auto& path) { std::filesystem::create_directories(path / "inside"); }, "is a directory"},
        {"named pipe", [](const auto& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, "is not a regular file"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        DatabaseManager::Shutdown();
        const std::filesystem::path path = DatabaseManager::DatabasePath();
        std::filesystem::remove_all(path);
        for (const auto& old : FilesAside(path.parent_path()))
            std::filesystem::remove_all(old);
        std::filesystem::create_directories(path.parent_path());
        c.make(path);

        const app::test::LogCapture log;
        ASSERT_TRUE(DatabaseManager::InitNow());
        EXPECT_EQ(Versions(), std::vector<std::string>{"1.8.9"});
        const auto aside = FilesAside(path.parent_path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(log.Contains(std::string("The database file ") + c.reason + "; it was moved aside to " +
                                 aside.front().string()));
    }
}

TEST_F(DatabaseFileTests, ZeroLengthFileIsSetAsideAndAPlainFileIsKeyedKeepingItsRows)
{
    const std::filesystem::path path = DatabaseManager::DatabasePath();
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path).close();
    ASSERT_TRUE(DatabaseManager::InitNow());
    EXPECT_EQ(Versions(), std::vector<std::string>{"1.8.9"});
    // Not deleted either: it goes aside, and as it held nothing nobody is told.
    const auto aside = FilesAside(path.parent_path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(std::filesystem::file_size(aside.front()), 0u);
    // The .bak file exists, yet no path is reported; this is what keeps the start-up popup for
    // files that held something.
    EXPECT_TRUE(DatabaseManager::MovedAsideThisStart().empty());

    DatabaseManager::Shutdown();
    std::filesystem::remove(path);
    // Passing no key writes an unencrypted file, already at the current version, so the encryption
    // is the only conversion it needs.
    test::WriteDatabase(path,
                        "CREATE TABLE Version (VersionId NVARCHAR); INSERT INTO Version VALUES ('1.8.9');"
                        "CREATE TABLE Kept (v INTEGER); INSERT INTO Kept VALUES (42);",
                        std::nullopt);
    ASSERT_TRUE(DatabaseManager::InitNow());
    const auto kept = DatabaseManager::TryExecuteQuery<std::int64_t>(
        "SELECT v FROM Kept;", {}, [](const DbRow& row) { return row.GetInt64("v"); });
    EXPECT_EQ(kept.Rows, std::vector<std::int64_t>{42});
    DatabaseManager::Shutdown();
    // The same keyless read would have printed 42 before the start; now it fails, which shows the
    // file at the original path is the encrypted one.
    EXPECT_NE(test::RunSqlcipher(path, "SELECT v FROM Kept;\n").find("is not a database"), std::string::npos);
}

TEST_F(DatabaseFileTests, MissingTemplateStopsTheStartWithAnErrorAndAPopup)
{
    DatabaseManager::SetTemplatePath(Folder() / "no-such-template.db");
    app::UIData::menuPopupData.Reset();
    const app::test::LogCapture log;
    EXPECT_FALSE(DatabaseManager::InitNow());
    EXPECT_TRUE(log.Contains("The database template cannot be read"));
    // A failed start must not leave a partly made file, which the next start would find in place
    // of an absent one.
    EXPECT_FALSE(std::filesystem::exists(DatabaseManager::DatabasePath()));

    // The start-up routine does not call its finish callback then, and says why.
    EXPECT_FALSE(RunStartupRoutine());
    ASSERT_TRUE(app::UIData::menuPopupData.Current().has_value());
    EXPECT_EQ(app::UIData::menuPopupData.Current()->Header, "Storage unavailable");
    app::UIData::menuPopupData.Reset();
}

TEST_F(DatabaseFileTests, AKeyFileThatIsNotAKeyStopsTheStartNamingItAndMovesNothing)
{
    engine::Config::Instance().Unset("db.key");
    ASSERT_TRUE(DatabaseManager::InitNow());
    ASSERT_TRUE(DatabaseManager::TryExecuteQuery("CREATE TABLE Kept (v INTEGER);"));
    DatabaseManager::Shutdown();
    const std::filesystem::path path = DatabaseManager::DatabasePath();
    const std::filesystem::path keyFile = DbKeyStore::KeyFilePath();
    const std::string key = ::test::ReadFile(keyFile);
    const std::string original = ::test::ReadFile(path);

    // One file begins with the real key but has more text after it, the other is far too short.
    // Neither may be replaced by a new key, since the existing database could then no longer be
    // opened.
    for (const std::string& broken : {key + "second line\n", std::string("0x1234\n")})
    {
        SCOPED_TRACE(broken);
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the routine reads it.
        std::ofstream(keyFile, std::ios::trunc) << broken;
        app::UIData::menuPopupData.Reset();
        EXPECT_FALSE(RunStartupRoutine());
        EXPECT_TRUE(::test::ReadFile(path) == original) << "the healthy file stays where it is, unchanged";
        EXPECT_TRUE(FilesAside(path.parent_path()).empty());
        ASSERT_TRUE(app::UIData::menuPopupData.Current().has_value());
        EXPECT_EQ(app::UIData::menuPopupData.Current()->Header, "Database key unreadable");
        EXPECT_NE(app::UIData::menuPopupData.Current()->Content.find(keyFile.string()), std::string::npos);
        DatabaseManager::Shutdown();
    }

    // Mended, the same file opens with its rows.
    std::ofstream(keyFile, std::ios::trunc) << key;
    app::UIData::menuPopupData.Reset();
    EXPECT_TRUE(RunStartupRoutine());
    EXPECT_TRUE(DatabaseManager::TryExecuteQuery("SELECT v FROM Kept;"));
    EXPECT_FALSE(app::UIData::menuPopupData.Current().has_value());
}

TEST_F(DatabaseFileTests, AFileHoldingDataThatIsMovedAsideIsAnnouncedWithItsName)
{
    const std::filesystem::path path = DatabaseManager::DatabasePath();
    std::filesystem::create_directories(path.parent_path());
    // Same length and bytes as the corrupt case above; being non-empty is what makes this file
    // worth announcing, unlike the zero-length one.
    std::ofstream(path, std::ios::binary) << std::string(4096, '\x5a');
    app::UIData::menuPopupData.Reset();
    // Moving the old file aside does not stop the start: the finish callback still runs, and the
    // popup only informs.
    EXPECT_TRUE(RunStartupRoutine());
    const auto aside = FilesAside(path.parent_path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(DatabaseManager::MovedAsideThisStart(), aside.front());
    ASSERT_TRUE(app::UIData::menuPopupData.Current().has_value());
    EXPECT_EQ(app::UIData::menuPopupData.Current()->Header, "Stored data moved aside");
    EXPECT_NE(app::UIData::menuPopupData.Current()->Content.find(aside.front().filename().string()),
              std::string::npos);
    app::UIData::menuPopupData.Reset();
}

} // namespace
} // namespace data

namespace data
{
namespace
{

class StartupRoutineTests : public test::DbTestFolder
{
};

TEST_F(StartupRoutineTests, AnOlderFileIsMigratedHalfASecondLaterBehindTheWaitPanel)
{
    test::WriteDatabase(DatabaseManager::DatabasePath(), test::File188(), kTestDbKey);
    auto clock = std::make_unique<engine::ManualClock>();
    // The reference is taken before the pointer moves into the engine. The clock object itself
    // stays where it is, so the test can go on advancing it while the engine lives.
    engine::ManualClock& time = *clock;
    engine::Engine engine(std::move(clock));
    std::vector<bool> panel;
    app::StartupWaitPanel::Install([&](bool shown) { panel.push_back(shown); });
    bool finished = false;
    bool shownAtFinish = false;
    auto* host = engine::SceneObject::Create("Host")->AddComponent<app::RoutineHost>();
    host->StartRoutine(DatabaseManager::Init(
        [&]
        {
            finished = true;
            // Records the panel's state at the moment of the callback, since by the end of the
            // frame it is hidden again.
            shownAtFinish = !panel.empty() && panel.back();
        }));
    // StartRoutine already runs the routine up to its first wait, so the panel is shown before any
    // frame.
    EXPECT_EQ(panel, std::vector<bool>{true});
    time.Advance(0.3);
    engine.Frame();
    EXPECT_FALSE(finished) << "the migration waits half a second";
    // The clock now stands at 0.6 seconds in total, past the half second that 0.3 had not reached,
    // so this frame runs the migration.
    time.Advance(0.3);
    engine.Frame();
    EXPECT_TRUE(finished);
    EXPECT_TRUE(shownAtFinish);
    EXPECT_EQ(panel, (std::vector<bool>{true, false}));
    EXPECT_EQ(Versions(), std::vector<std::string>{"1.8.9"});
    // The installed callback refers to the local panel list, so it has to be replaced before that
    // list goes out of scope.
    app::StartupWaitPanel::Install({});
}

} // namespace
} // namespace data
