#include "data/db/DbFixtureFiles.h"
#include "data/web/HashValueManager.h"
#include "engine/config/Config.h"
#include "support/AccountServiceRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

constexpr const char* kDbKey = "0x0123456789abcdef0123456789abcdef";
constexpr const char* kToken = "e2e-stored-SECRET";
constexpr const char* kAddShots = "/api4/morvane/session/add_shots.php";
constexpr const char* kSignIn = "/api4/authorization/get_session_guid.php";
const std::string kPopup = "RangeHudCanvas/ClubSelectionPopup/Sheet/";
const std::string kStart = "wait-scene MainNew 10\nwait-database\n";

std::string Shot(const std::string& values)
{
    return "shot " + values + "\nwait-state WATCH_SHOT 5\nwait-state TAKE_SHOT 30\n";
}

/// The application against the loopback service, its database keyed with a known key and its
/// configuration in the test's own folder.
class StoredDataRun : public test::AccountServiceRun
{
  protected:
    void SetUp() override
    {
        test::AccountServiceRun::SetUp();
        if (IsSkipped())
            return;
        server.AddAccount(MakeAccount("ann", kToken));
        SetRunEnvironment("MORVANE_DB_KEY", kDbKey);
        SetRunEnvironment("XDG_CONFIG_HOME", (Dir() / "config").string());
    }

    [[nodiscard]] fs::path Database() const { return Dir() / "data" / "WymGolf.db"; }

    /// What the outside reader prints for the statement on the keyed database.
    [[nodiscard]] std::string Sql(const std::string& statement) const
    {
        return data::test::RunSqlcipher(Database(), std::string("PRAGMA key = '") + kDbKey + "';\n" + statement + "\n");
    }

    [[nodiscard]] static bool AnyFieldHolds(const test::AccountServiceTestServer::RecordedRequest& request,
                                            const std::string& text)
    {
        for (const auto& part : request.parts)
            if (part.value.find(text) != std::string::npos)
                return true;
        return request.body.find(text) != std::string::npos;
    }
};

// A bag club's shots keep its brand and model in the rows, through an include switch of the shot
// history and in the push; the activity rows and the sign-in carry the unit's serial and firmware.
TEST_F(StoredDataRun, BagClubShotsKeepBrandAndModelAndTheRecordsCarryTheUnitsSerialAndFirmware)
{
    const std::string script = kStart + "expect-device connected 30\nlogin ann " + kPassword +
                               " remember\nexpect-user ann\nstore-bag-club 7I ACME BLADE\nunit-type newer\n" +
                               test::kCloseProfileSelection + "range practice\nwait-state TAKE_SHOT 10\nframes 90\n"
                               "click RangeHudCanvas/HUDView/ClubButton\nframes 5\nclick " +
                               kPopup + "Tabs/CustomBagTab\nframes 5\nclick " + kPopup +
                               "CustomBag/BagList/BagItem1\nframes 5\nexpect-club-buttons 7 IRON\n" +
                               Shot("120 18 1 6000 200") + Shot("118 17 -1 6200 -150") +
                               "expect-stored-shots 2\nopen-shot-history\nshot-history-include 1 off\n"
                               "expect-stored-include 1 off\nshot-history-close\nwait-pushed 60\nquit\n";
    const auto run = RunScript(script);
    ASSERT_EQ(run.exitStatus, 0) << run.output;

    EXPECT_EQ(Sql("SELECT clubBrand || '/' || clubModel || '/' || (userClubId > 0) FROM Shot;"),
              "ACME/BLADE/1\nACME/BLADE/1\n");
    EXPECT_EQ(Sql("SELECT count(*) FROM Shot WHERE includedShotScore = 0;"), "1\n");
    // The bag statistics' reading of the club's shots (by account, club, brand and model) finds both.
    EXPECT_EQ(Sql("SELECT count(*) FROM Shot JOIN Activity ON Activity.id = Shot.activityId WHERE Shot.morvaneId = "
                  "(SELECT morvaneId FROM User WHERE nickname = 'ann') AND Shot.clubTypeId = '7I' AND Shot.clubBrand = 'ACME' AND Shot.clubModel = 'BLADE';"),
              "2\n");

    const std::string device = Sql("SELECT DISTINCT esn || '|' || versionFirmware FROM Activity;");
    const std::string esn = device.substr(0, device.find('|'));
    const std::string firmware = device.substr(device.find('|') + 1, device.find('\n') - device.find('|') - 1);
    EXPECT_FALSE(esn.empty()) << device;
    EXPECT_FALSE(firmware.empty()) << device;
    EXPECT_NE(firmware, "NONE") << device;

    const auto pushes = server.RequestsTo(kAddShots);
    ASSERT_FALSE(pushes.empty());
    EXPECT_TRUE(AnyFieldHolds(pushes.back(), "ACME") && AnyFieldHolds(pushes.back(), "BLADE"));
    EXPECT_EQ(server.SyncState().accounts["ann"].shots.size(), 2u);

    const auto signIns = server.RequestsTo(kSignIn);
    ASSERT_EQ(signIns.size(), 1u);
    engine::Config::Instance().Set("account.hash_salt", kSalt);
    const std::string hashedEsn = data::HashValueManager::CreateHashValue(esn + "ann");
    engine::Config::Instance().Unset("account.hash_salt");
    EXPECT_EQ(signIns[0].Field("hashedEsn"), hashedEsn) << "the serial and the name are hashed together";
}

// The unit loses power while the range is open (the menu opens the range only with a connected
// unit): once it connects again, the shots are stored.
TEST_F(StoredDataRun, ShotsHitAfterTheUnitConnectsToAnOpenRangeAreStored)
{
    const std::string script = kStart + "login ann " + kPassword + "\nexpect-user ann\n" +
                               test::kCloseProfileSelection +
                               "expect-device connected 30\nrange practice\ndevice off\n"
                               "expect-device disconnected 30\nframes 60\ndevice on\n"
                               "expect-device connected 30\nwait-state TAKE_SHOT 30\n" +
                               Shot("120 18 1 6000 200") + Shot("140 15 2 4000 -200") +
                               "expect-stored-shots 2\nquit\n";
    const auto run = RunScript(script);
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_EQ(run.output.find("was not added to the session"), std::string::npos) << run.output;
    EXPECT_EQ(Sql("SELECT count(*) FROM Activity WHERE esn <> '';"), "1\n");
}

// A key file that is not a key stops the start on the splash, names the file and moves nothing;
// mended, the same database opens. A database file that cannot be used is moved aside and the
// user is told so on screen.
TEST_F(StoredDataRun, ABrokenKeyFileStopsTheStartAndAMovedDatabaseIsAnnounced)
{
    const fs::path pictures = fs::path(MORVANE_BINARY_DIR) / "test-artefacts" / "data";
    fs::create_directories(pictures);
    SetRunEnvironment("MORVANE_DB_KEY", "");
    auto run = RunScript(kStart + "quit\n");
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    const fs::path keyFile = Dir() / "config" / "morvane" / "database.key";
    ASSERT_TRUE(fs::exists(keyFile));
    const std::string key = test::ReadFile(keyFile);
    const std::string database = test::ReadFile(Database());

    std::ofstream(keyFile, std::ios::app) << "a second line\n";
    run = RunScript("wait-text Database key unreadable\nexpect-text The key of the local database in " +
                        keyFile.string() +
                        " cannot be read or is not a key. Nothing was changed. Restore the file (one line: 0x and 32 "
                        "hexadecimal digits) and start the app again.\nexpect-no-text Storage unavailable\nscreenshot " + (pictures / "key-unreadable.png").string() +
                        "\nframes 30\nexpect-scene SplashSceneNew\nquit\n",
                    "--offscreen");
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_TRUE(test::ReadFile(Database()) == database) << "the database stays as it was";
    for (const fs::directory_entry& entry : fs::directory_iterator(Dir() / "data"))
        EXPECT_NE(entry.path().extension(), ".bak") << entry.path();

    std::ofstream(keyFile, std::ios::trunc) << key;
    run = RunScript(kStart + "expect-no-text Stored data moved aside\nquit\n");
    ASSERT_EQ(run.exitStatus, 0) << run.output;

    std::ofstream(Database(), std::ios::binary | std::ios::trunc) << std::string(4096, 'Z');
    run = RunScript("wait-scene MainNew 10\nwait-text Stored data moved aside\nscreenshot " +
                        (pictures / "moved-aside.png").string() + "\nquit\n",
                    "--offscreen");
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    int aside = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(Dir() / "data"))
        aside += entry.path().extension() == ".bak" && fs::file_size(entry.path()) == 4096;
    EXPECT_EQ(aside, 1);
}

} // namespace
