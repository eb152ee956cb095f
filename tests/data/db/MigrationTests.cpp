/*
 * Checks that databases of older versions are brought up to 1.8.9 when they are opened, and what
 * happens when that fails. A test writes a fixture script to the database path, initialises
 * DatabaseManager, which runs the migration, and then reads the result back with plain SQL through
 * Column. Further tests cover the later step that gives shots their account at login, and the
 * rules for reading version texts. The order matters: the old file must be in place before
 * InitNow, and a log capture must exist before the call whose lines it is to see.
 */
#include "app/log/LogCapture.h"
#include "data/DatabaseManager.h"
#include "data/db/DbTestFolder.h"
#include "data/db/MigrationFixtures.h"
#include "data/mapper/DataEntry.h"
#include "simulation/clubs/Club.h"

#include <gtest/gtest.h>

namespace data
{
namespace
{

using test::kTestDbKey;

// Runs a query and returns one column of its rows in row order. The column name must match the
// result's name exactly, so computed values need an alias. A T other than std::int64_t or double
// is read as text, with NULL turned into "<null>" to keep it apart from an empty string.
template <class T> std::vector<T> Column(const std::string& sql, const std::string& column)
{
    return DatabaseManager::TryExecuteQuery<T>(sql, {},
                                               [&](const DbRow& row)
                                               {
                                                   // The branches return different types, so the choice
                                                   // is made at compile time and the lambda keeps a
                                                   // single return type for each T.
                                                   if constexpr (std::is_same_v<T, std::int64_t>)
                                                       return row.GetInt64(column);
                                                   else if constexpr (std::is_same_v<T, double>)
                                                       return row.GetDouble(column);
                                                   else
                                                       return row.GetText(column).value_or("<null>");
                                               })
        .Rows;
}

class MigrationTests : public test::DbTestFolder
{
  protected:
    void SetUp() override
    {
        // The base class prepares its part first; the instances are then cleared before the test
        // body can open a database.
        DbTestFolder::SetUp();
        DataEntry::ClearInstances();
    }

    void StartWith(const std::string& sql)
    {
        // The file has to be written before InitNow, which would otherwise find no old database to
        // migrate. The key is the one the test folder uses, so the file can be opened again.
        test::WriteDatabase(DatabaseManager::DatabasePath(), sql, kTestDbKey);
        ASSERT_TRUE(DatabaseManager::InitNow());
    }

    static std::vector<std::filesystem::path> FilesAside()
    {
        // Collects the .bak files next to the database without looking into subfolders. The
        // directory order is unspecified, so callers should rely on the number of files and not on
        // their positions.
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(DatabaseManager::DatabasePath().parent_path()))
        {
            if (entry.path().extension() == ".bak")
                files.push_back(entry.path());
        }
        return files;
    }
};

TEST_F(MigrationTests, From188TheNewColumnsArriveWithZeroAndTheRowsStay)
{
    StartWith(test::File188());
    EXPECT_EQ(Column<std::string>("SELECT VersionId FROM Version;", "VersionId"), std::vector<std::string>{"1.8.9"});
    EXPECT_EQ(Column<double>("SELECT carryDistance FROM Shot;", "carryDistance"), std::vector<double>{150.5});
    // The alias v lets one lookup name serve all seven columns. The value comes from the database
    // as an integer, and a failing query would give no rows and so not match the single 0.
    for (const char* column : {"faceToPath", "clubPath", "faceToTarget", "verticalImpact", "horizontalImpact",
                               "shotScore", "includedShotScore"})
        EXPECT_EQ(Column<std::int64_t>(std::string("SELECT ") + column + " AS v FROM Shot;", "v"),
                  std::vector<std::int64_t>{0})
            << column;
    EXPECT_EQ(Column<std::int64_t>("SELECT includedShotScore FROM Activity;", "includedShotScore"),
              std::vector<std::int64_t>{0});
    // The one Device row keeps its flag: the migration adds no second row.
    EXPECT_EQ(Column<std::int64_t>("SELECT isRememberedCleared FROM Device;", "isRememberedCleared"),
              std::vector<std::int64_t>{1});
    // A migration that succeeds leaves no .bak file behind.
    EXPECT_TRUE(FilesAside().empty());
}

TEST_F(MigrationTests, From187ClubsGetTheirLoftAndTheDriverIdAndShotsAConfidence)
{
    // The fixture has no Device table, no loft and a driver stored as 'D', so each check below
    // looks at something the migration has to create or convert.
    StartWith(test::File187());
    EXPECT_EQ(Column<std::string>("SELECT VersionId FROM Version;", "VersionId"), std::vector<std::string>{"1.8.9"});
    EXPECT_EQ(Column<std::string>("SELECT clubTypeId FROM UserClub ORDER BY id;", "clubTypeId"),
              (std::vector<std::string>{"DR", "7I"}));
    const std::vector<double> lofts = Column<double>("SELECT loft FROM UserClub ORDER BY id;", "loft");
    // Stops the test here if a row is missing, since the next lines index into the vector.
    ASSERT_EQ(lofts.size(), 2u);
    // The loft comes back from SQLite as a double and is narrowed to float, so that both sides are
    // compared in the same precision.
    EXPECT_FLOAT_EQ(static_cast<float>(lofts[0]), simulation::Club::GetClubLoftFromID("DR"));
    EXPECT_FLOAT_EQ(static_cast<float>(lofts[1]), simulation::Club::GetClubLoftFromID("7I"));
    // Rules out that the comparison above holds merely because both lofts are 0.
    EXPECT_GT(lofts[1], 0.0);
    EXPECT_EQ(Column<std::int64_t>("SELECT clubHeadSpeedConfidence AS v FROM Shot;", "v"), std::vector<std::int64_t>{0});
    EXPECT_EQ(Column<double>("SELECT carryDistance FROM Shot;", "carryDistance"), std::vector<double>{201.25});
    // The stored {"t":1} comes back as {\"t\":1}: the migration puts a backslash before each
    // double quote.
    EXPECT_EQ(Column<std::string>("SELECT weatherData FROM Shot;", "weatherData"),
              std::vector<std::string>{"{\\\"t\\\":1}"});
    EXPECT_EQ(Column<std::int64_t>("SELECT isRememberedCleared FROM Device;", "isRememberedCleared"),
              std::vector<std::int64_t>{0});
}

TEST_F(MigrationTests, From170UsersAreRenumberedAndEveryReadyShotIsKept)
{
    StartWith(test::File170());
    EXPECT_EQ(Column<std::string>("SELECT VersionId FROM Version;", "VersionId"), std::vector<std::string>{"1.8.9"});
    // Old ids 5 and 9 become 1 and 2, and the old numbers move to customerId. The friend lists are
    // not renumbered and still hold customer ids.
    EXPECT_EQ(Column<std::int64_t>("SELECT id FROM User ORDER BY id;", "id"), (std::vector<std::int64_t>{1, 2}));
    EXPECT_EQ(Column<std::int64_t>("SELECT customerId FROM User ORDER BY id;", "customerId"),
              (std::vector<std::int64_t>{5, 9}));
    // Expects empty text and not NULL, which Column would show as "<null>".
    EXPECT_EQ(Column<std::string>("SELECT morvaneId FROM User ORDER BY id;", "morvaneId"),
              (std::vector<std::string>{"", ""}));
    EXPECT_EQ(Column<std::string>("SELECT nickname FROM User ORDER BY id;", "nickname"),
              (std::vector<std::string>{"anna", "ben"}));
    EXPECT_EQ(Column<std::string>("SELECT friendList FROM User ORDER BY id;", "friendList"),
              (std::vector<std::string>{"[9]", "[5]"}));
    const std::vector<std::string> names = Column<std::string>("SELECT userName FROM User ORDER BY id;", "userName");
    ASSERT_EQ(names.size(), 2u);
    EXPECT_NE(names[0], "anna") << "names are kept protected";

    // Shot 103 was never ready to be synchronised; 102 belongs to an activity without a customer.
    EXPECT_EQ(Column<std::int64_t>("SELECT id FROM Shot ORDER BY id;", "id"),
              (std::vector<std::int64_t>{100, 101, 102}));
    // Shots 100 and 101 reach customer 9 through activity 10, and customer 9 is now user 2. Shot
    // 102 has no customer to follow and gets 0.
    EXPECT_EQ(Column<std::int64_t>("SELECT userId FROM Shot ORDER BY id;", "userId"),
              (std::vector<std::int64_t>{2, 2, 0}));
    EXPECT_EQ(Column<std::string>("SELECT clubTypeId FROM Shot ORDER BY id;", "clubTypeId"),
              (std::vector<std::string>{"7I", "DR", "PW"}));
    // The flag takes over the old isEvent values, 1 for activity 10 and 0 for activity 11.
    EXPECT_EQ(Column<std::int64_t>("SELECT gameModeFlag FROM Activity ORDER BY id;", "gameModeFlag"),
              (std::vector<std::int64_t>{1, 0}));
    EXPECT_EQ(Column<std::string>("SELECT additionalData FROM Activity WHERE id = 10;", "additionalData"),
              std::vector<std::string>{"{\\\"a\\\":1}"});
    EXPECT_EQ(Column<std::int64_t>("SELECT count(*) AS n FROM Device;", "n"), std::vector<std::int64_t>{1});

    // The customer's first online login gives the shots its account; the second finds nothing to do.
    const app::test::LogCapture log;
    DatabaseManager::CheckMigration_1_8_7_IsDone(9, "account-9");
    EXPECT_EQ(Column<std::string>("SELECT morvaneId FROM Shot WHERE id IN (100, 101);", "morvaneId"),
              (std::vector<std::string>{"account-9", "account-9"}));
    // Setting customerId back to 0 marks the shots as done, which is why a repeated call for
    // customer 9 finds none.
    EXPECT_EQ(Column<std::int64_t>("SELECT customerId FROM Shot WHERE id IN (100, 101);", "customerId"),
              (std::vector<std::int64_t>{0, 0}));
    EXPECT_TRUE(log.Contains("Start migration to v1.8.7 step 2. CustomerId = 9, morvaneId = account-9"));
    // The first capture already contains the start line, so a new one is needed to look at the
    // later calls alone. Customer 0 must not start the step either, although shots 100 and 101 now
    // hold customerId 0.
    const app::test::LogCapture second;
    DatabaseManager::CheckMigration_1_8_7_IsDone(9, "account-9");
    DatabaseManager::CheckMigration_1_8_7_IsDone(0, "account-0");
    EXPECT_FALSE(second.Contains("Start migration to v1.8.7 step 2"));
}

TEST_F(MigrationTests, AFailedMigrationMovesTheFileAsideAndStartsANewOne)
{
    const app::test::LogCapture log;
    // Without the email column the user step throws on its first lookup of that name. InitNow
    // still returns true, because a new database takes the place of the old one.
    StartWith(test::File170("email"));
    EXPECT_TRUE(log.Contains("Migration Users Exception: SQLite unknown field name: email"));
    EXPECT_TRUE(log.Contains("FalseResult MigrationDB!"));
    EXPECT_EQ(FilesAside().size(), 1u);
    EXPECT_EQ(Column<std::string>("SELECT VersionId FROM Version;", "VersionId"), std::vector<std::string>{"1.8.9"});
    // The old file held user 5, so an empty table shows that the new file was not filled from it.
    EXPECT_TRUE(Column<std::int64_t>("SELECT id FROM User;", "id").empty());
}

TEST(DbVersionRules, MigrateReportsFalseForNewerAndMalformedVersions)
{
    // The parts are compared as numbers: "1.8.10" is newer than 1.8.9 although it sorts before it
    // as text. "1.8" lacks a part, and "1.x.9" has one that is not a number.
    for (const char* version : {"1.8.10", "1.9.0", "2.0.0", "1.8", "1.x.9", ""})
        EXPECT_FALSE(DatabaseManager::MigrateDB(version)) << version;
    // Leading zeros do not matter and a fourth part is ignored, so both texts count as 1.8.9.
    EXPECT_TRUE(DatabaseManager::MigrateDB("01.08.09"));
    EXPECT_TRUE(DatabaseManager::MigrateDB("1.8.9.1"));

    int major = 0, minor = 0, patch = 0;
    EXPECT_TRUE(DatabaseManager::ParseDbVersion("1.10.0", major, minor, patch));
    EXPECT_EQ(std::make_tuple(major, minor, patch), std::make_tuple(1, 10, 0));
}

TEST_F(MigrationTests, AccountStepRunsOnNewerVersionsToo)
{
    StartWith(test::File188());
    // The version is raised only after InitNow has finished, so the account step is tried on its
    // own against a version newer than the one the migration produces.
    ASSERT_TRUE(DatabaseManager::TryExecuteQuery("UPDATE Version SET VersionId = '1.9.0';"));
    ASSERT_TRUE(DatabaseManager::TryExecuteQuery("UPDATE Shot SET customerId = 4, morvaneId = '';"));
    DatabaseManager::CheckMigration_1_8_7_IsDone(4, "account-4");
    EXPECT_EQ(Column<std::string>("SELECT morvaneId FROM Shot;", "morvaneId"), std::vector<std::string>{"account-4"});
}

} // namespace
} // namespace data
