#include "data/DatabaseManager.h"
#include "data/StoredDataFixture.h"
#include "data/db/DbTestFolder.h"
#include "data/mapper/DataEntry.h"
#include "engine/config/Config.h"
#include "engine/io/Paths.h"
#include "engine/render/PngFile.h"
#include "support/ExecutableRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{

namespace fs = std::filesystem;

/// Reaches the row-seeding functions of the stored-data fixture without being a test of its own.
struct Seed : data::test::StoredDataFixture
{
    using StoredDataFixture::Add;
    void TestBody() override {}
};

/// The main menu's session history driven end to end: a signed-in user practises on the target
/// greens, and a closest-to-the-pin challenge of the same account is already stored (written
/// through the database layer before the run, in the run's own data folder and key).
class SessionHistoryRun : public test::ExecutableRun
{
  protected:
    void SetUp() override
    {
        ExecutableRun::SetUp();
        if (IsSkipped())
            return;
        SetRunEnvironment("MORVANE_DB_KEY", data::test::kTestDbKey);
        StoreChallenge();
    }

    void StoreChallenge()
    {
        const fs::path previousData = engine::Paths::DataFolder();
        data::DatabaseManager::Shutdown();
        engine::Paths::SetDataFolder(Dir() / "data");
        engine::Config::Instance().Set("db.key", data::test::kTestDbKey);
        data::DataEntry::ClearInstances();
        ASSERT_TRUE(data::DatabaseManager::InitNow());
        data::test::ActivityRow challenge;
        challenge.id = 9001;
        challenge.typeId = 102;
        challenge.subTypeId = 101;
        challenge.startTime = "2026-03-01 09:00:00";
        challenge.endTime = "2026-03-01 10:05:40";
        Seed::Add(challenge);
        const char* clubs[] = {"DRIVER", "7 IRON", "DRIVER"};
        for (int i = 0; i < 3; ++i)
        {
            data::test::ShotRow shot;
            shot.id = 9100 + i;
            shot.activityId = 9001;
            shot.clubName = clubs[i];
            shot.time = "2026-03-01 09:0" + std::to_string(i + 1) + ":00";
            shot.carry = 140.0f;
            shot.score = 4.0f + static_cast<float>(i);
            Seed::Add(shot);
        }
        data::DatabaseManager::Shutdown();
        data::DataEntry::ClearInstances();
        engine::Config::Instance().Unset("db.key");
        engine::Paths::SetDataFolder(previousData);
    }

    /// Signs in, practises two balls on a target green and comes back to the main menu.
    static std::string PractiseAndReturn()
    {
        return "wait-scene MainNew 10\n" + test::kContinueAsGuest +
               "wait-database\n"
               "sign-in 1 account-1\n"
               "range practice\n"
               "wait-state TAKE_SHOT 10\n"
               "practice-area greens Easy3 140\n"
               "shot 100 14 0 4000 20\n"
               "wait-state WATCH_SHOT 5\nwait-state TAKE_SHOT 30\n"
               "shot 101 14 0 4000 20\n"
               "wait-state WATCH_SHOT 5\nwait-state TAKE_SHOT 30\n"
               "exit-range\n"
               "wait-scene MainNew 20\n"
               // The profile panel's history button, as a golfer opens the history.
               "seconds 2\nclick MainMenuCanvas/Header/ProfileButton\nseconds 1\n"
               "click MainMenuCanvas/PlayerProfileView/Panel/LoggedInPanel/HistoryButton\nseconds 1\n"
               "open-history\n";
    }
};

TEST_F(SessionHistoryRun, ListsThePracticeAndTheStoredChallengeWithTheirButtonsAndOpensAShotHistory)
{
    const auto run = RunScript(PractiseAndReturn() +
                               "expect-history-page 1 1\n"
                               "expect-history-rows 1\n"
                               "expect-history-row 1 1 Minutes 2 1\n"
                               "expect-history-icons 1 practice-area,greens\n"
                               "history-tab challenges\n"
                               "expect-history-rows 1\n"
                               "expect-history-row 1 1:5 Hours 3 2\n"
                               "expect-history-icons 1 ctp\n"
                               "history-tab games\n"
                               "expect-history-rows 0\n"
                               "history-tab practice\n"
                               "history-result 1\n"
                               "key back\n"
                               "frames 5\n"
                               "open-history-row 1\n"
                               "quit\n");
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    // The practice-area button opens the performance list; a row opens the session's shots.
    EXPECT_NE(run.output.find("screen PerformanceView"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("screen ShotHistoryViewDARudi"), std::string::npos) << run.output;
}

// The stored closest-to-the-pin game (4, 5 and 6 yards) opens in the single-player layout: its
// shots in feet and inches and its own result at the top of the best eight.
TEST_F(SessionHistoryRun, AStoredChallengeOpensItsLeaderboardFromTheChallengesTab)
{
    const auto run = RunScript("wait-scene MainNew 10\nwait-database\n" + test::kContinueAsGuest + "sign-in 1 account-1\nopen-history\n"
                               "history-tab challenges\n"
                               "history-result 1\n"
                               "frames 3\n"
                               "expect-text Final Results\n"
                               "expect-text Shot 3\n"
                               "expect-text 15'0\"\n"
                               "expect-text 2026-03-01 09:00:00\n"
                               "expect-text 12'0\"\n"
                               "key back\n"
                               "frames 3\n"
                               "expect-history shown\n"
                               "quit\n");
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_NE(run.output.find("screen ChallengeLeaderboard"), std::string::npos) << run.output;
}

TEST_F(SessionHistoryRun, AGuestCannotOpenTheHistory)
{
    // The profile panel of a guest has no history button.
    auto run = RunScript("wait-scene MainNew 10\nwait-database\n" + test::kContinueAsGuest +
                         "click MainMenuCanvas/Header/ProfileButton\nseconds 0.5\n"
                         "click MainMenuCanvas/PlayerProfileView/Panel/LoggedInPanel/HistoryButton\n");
    EXPECT_NE(run.exitStatus, 0);
    EXPECT_NE(run.output.find("is not active"), std::string::npos) << run.output;
    run = RunScript("wait-scene MainNew 10\nwait-database\nopen-history\n");
    EXPECT_NE(run.exitStatus, 0);
    EXPECT_NE(run.output.find("nobody is signed in"), std::string::npos) << run.output;
}

/// The challenges tab drawn offscreen, checked by pixel.
class OffscreenSessionHistoryPicture : public SessionHistoryRun
{
};

TEST_F(OffscreenSessionHistoryPicture, ChallengesTabWithItsClosestToThePinButton)
{
    const fs::path pictures = fs::path(MORVANE_BINARY_DIR) / "test-artefacts" / "history";
    fs::create_directories(pictures);
    const fs::path file = pictures / "session-history-challenges.png";
    const auto run = RunScript("wait-scene MainNew 10\nwait-database\n" +
                               test::kContinueAsGuest + "sign-in 1 account-1\nopen-history\n"
                               "history-tab challenges\nseconds 0.6\nscreenshot " +
                                   file.string() + "\nquit\n",
                               "--offscreen");
    if (run.output.find("cannot draw") != std::string::npos)
        GTEST_SKIP() << "no offscreen drawing on this machine: " << run.output;
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    const auto image = engine::PngFile::Read(file);
    ASSERT_TRUE(image && image->width == 1280 && image->height == 720);

    struct Rgb
    {
        int r, g, b;
    };
    const auto at = [&image](int x, int y)
    {
        const auto* p = &image->pixels[(static_cast<std::size_t>(y) * image->width + x) * 4];
        return Rgb{p[0], p[1], p[2]};
    };
    const auto count = [&at](int x0, int y0, int x1, int y1, auto test)
    {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += test(at(x, y)) ? 1 : 0;
        return n;
    };
    const auto orange = [](Rgb c) { return c.r > 190 && c.g > 90 && c.g < 150 && c.b < 80; };
    const auto green = [](Rgb c) { return c.g > 110 && c.r < 70 && c.b < 120; };
    const auto light = [](Rgb c) { return c.r > 180 && c.g > 180 && c.b > 180; };

    // The challenges tab is the one lit; the practice tab is not.
    EXPECT_GT(count(330, 100, 540, 130, green), 3000);
    EXPECT_LT(count(68, 100, 278, 130, green), 100);
    // One row: its closest-to-the-pin button in orange at the right end, its texts light.
    EXPECT_GT(count(1160, 206, 1210, 236, orange), 600);
    EXPECT_GT(count(68, 206, 320, 236, light), 60);
    EXPECT_GT(count(580, 206, 700, 236, light), 10);
    // No second row, and no other kind of button on the first (the button spans 1120 to 1216).
    EXPECT_EQ(count(48, 258, 1232, 306, light), 0);
    EXPECT_LT(count(900, 200, 1110, 242, orange), 20);
}

} // namespace
