#include "support/ExecutableRun.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace
{

constexpr const char* kSetup = "RangeHudCanvas/BagMappingSetupView/";

std::vector<std::string> LinesStartingWith(const std::string& output, const std::string& prefix)
{
    std::vector<std::string> lines;
    std::istringstream stream(output);
    for (std::string line; std::getline(stream, line);)
        if (line.rfind(prefix, 0) == 0)
            lines.push_back(line);
    return lines;
}

/// Bag Mapping played with the emulated launch monitor through the script driver by a signed-in
/// user, each run in its own data folder.
class BagMappingRun : public test::ExecutableRun
{
  protected:
    /// A swing of the emulated unit; each club swings a little slower than the one before and no
    /// two swings are alike (the unit turns away a repeated launch).
    std::string Swing(int club)
    {
        ++_swings;
        const int mph = 150 - 12 * club + _swings % 4;
        const int side = (_swings % 2 == 0 ? 1 : -1) * (100 + 40 * (_swings % 5));
        return "shot " + std::to_string(mph) + " " + std::to_string(11 + 2 * club) + " 0 " +
               std::to_string(2800 + 600 * club) + " " + std::to_string(side) + "\nwait-state WATCH_SHOT 5\n";
    }
    /// A swing watched until the next ball waits on the tee.
    std::string Shot(int club) { return Swing(club) + "wait-state TAKE_SHOT 30\n"; }
    /// The club's last swing: shots lock and the popup comes 3.5 s after the hit result.
    std::string LastShot(int club)
    {
        return Swing(club) + "wait-improvement popup-pending 20\nexpect-improvement locked waiting\n"
                             "wait-improvement no-popup-pending 10\nexpect-popup-countdown 10\n";
    }

  private:
    int _swings = 0;
};

TEST_F(BagMappingRun, FiveClubsWithRedoReplayDeleteStoredRepeatedAndReopenedFromTheHistory)
{
    std::string script = "wait-scene MainNew 10\nwait-database\n" + test::kContinueAsGuest + "sign-in 1 account-1\nexpect-device connected 30\n"
                         "range bag-mapping\nwait-state OPTIONS 10\n"
                         "seconds 1\n";
    script += std::string("choose ") + kSetup + "NumberOfClubs 5\nchoose " + kSetup + "ShotsPerClub 4\nchoose " +
              kSetup + "BestShots 3\n";
    script += "bm-club 1 DRIVER\nbm-club 2 3 WOOD\nbm-club 3 5 IRON\nbm-club 4 7 IRON\nbm-club 5 PW\nbm-apply\n"
              "wait-state TAKE_SHOT 10\nexpect-improvement-point 1 1\nexpect-improvement ready free\n";

    // Club 1: a replay counts nothing, a delete takes the latest shot back, the popup's
    // return-to-previous-shot lets the last shot be hit again.
    script += Shot(0) + Shot(0) + "expect-improvement-point 1 3\nimprovement replay\nwait-state WATCH_SHOT 5\n"
                                  "wait-state TAKE_SHOT 30\nexpect-improvement-point 1 3\nexpect-shots 2\n"
                                  "improvement delete\nexpect-improvement-point 1 2\nexpect-shots 1\n";
    script += Shot(0) + Shot(0) + LastShot(0) +
              "bm-popup previous-shot\nexpect-improvement-point 1 4\nexpect-improvement ready free\nexpect-shots 3\n"
              "wait-state TAKE_SHOT 10\n" +
              LastShot(0) + "bm-popup proceed\nexpect-improvement-point 2 1\nexpect-shots 0\n";
    // Club 2: redone from the popup, then left to the countdown, which proceeds after 10 s.
    script += Shot(1) + Shot(1) + Shot(1) + LastShot(1) +
              "bm-popup redo-club\nexpect-improvement-point 2 1\nexpect-improvement ready free\nexpect-shots 0\n";
    script += Shot(1) + Shot(1) + Shot(1) + LastShot(1) +
              "seconds 4\nexpect-popup-countdown 6\nexpect-improvement-point 2 4\nseconds 6.2\n"
              "expect-improvement-point 3 1\n";
    for (int club = 2; club <= 3; ++club)
        script += Shot(club) + Shot(club) + Shot(club) + LastShot(club) + "bm-popup proceed\n";
    // The last club completes the game: no popup, the results open.
    script += Shot(4) + Shot(4) + Shot(4) + Swing(4) +
              "wait-improvement completed 20\nexpect-improvement locked no-popup-pending\nwait-state GAME_OVER 20\n"
              "seconds 1\nprint-stored-improvements\n";
    const std::string pages = "print-bm-results\nbm-results total\nprint-bm-results\nbm-results carry\n"
                              "bm-results next\nprint-bm-results\nbm-results next\nprint-bm-results\n"
                              "bm-results next\nprint-bm-results\nbm-results next\nprint-bm-results\n"
                              "bm-results next\nprint-bm-results\nbm-results next\nprint-bm-results\n";
    script += pages;
    // A repeat from the exit panel starts the same game again; leaving it unfinished marks its
    // rows deleted and keeps the finished game's.
    script += "bm-results close\nimprovement repeat\nwait-state TAKE_SHOT 20\nexpect-improvement-point 1 1\n"
              "expect-improvement running ready free\n" +
              Shot(0) + "expect-improvement-point 1 2\nimprovement exit-popup\nimprovement exit\n"
                        "print-stored-improvements\nwait-scene MainNew 20\nseconds 1\n";
    // The finished game again, from its stored rows.
    script += "open-history\nseconds 3\nhistory-tab games\nexpect-history-rows 1\nhistory-result 1\nseconds 1\n" + pages + "quit\n";

    const auto run = RunScript(script);
    ASSERT_EQ(run.exitStatus, 0) << run.output;

    // The popup after every club's last shot (twice for the first two clubs: previous shot, redo),
    // the second club's last one checked again while it counted down.
    EXPECT_EQ(LinesStartingWith(run.output, "popup Next Up: Club 2 of 5 | 3 WOOD | :10").size(), 2u) << run.output;
    EXPECT_EQ(LinesStartingWith(run.output, "popup Next Up: Club 3 of 5 | 5 IRON | :10").size(), 2u) << run.output;
    EXPECT_EQ(LinesStartingWith(run.output, "popup Next Up: Club 3 of 5 | 5 IRON | :6").size(), 1u) << run.output;
    EXPECT_EQ(LinesStartingWith(run.output, "popup ").size(), 7u) << run.output;

    // Stored: the main activity with the gaps, five clubs' sub-activities with their three best shots.
    const std::vector<std::string> stored = LinesStartingWith(run.output, "stored activity ");
    ASSERT_EQ(stored.size(), 6u + 8u) << run.output;
    EXPECT_NE(stored[0].find("type 103/102 parent 0 kept shots 0 data {\\\"IntendedGap\\\":\\\"7\\\",\\\"GapTolerance\\\":\\\"2\\\"}"),
              std::string::npos)
        << stored[0];
    const std::string mainId = stored[0].substr(16, stored[0].find(' ', 16) - 16);
    for (int club = 1; club <= 5; ++club)
        EXPECT_NE(stored[club].find("type 103/202 parent " + mainId + " kept shots 3"), std::string::npos)
            << stored[club];
    // After the abandoned repeat: the first game as it was, the repeat's rows deleted.
    for (int row = 0; row < 6; ++row)
        EXPECT_EQ(stored[6 + row], stored[row]);
    EXPECT_NE(stored[12].find("type 103/102 parent 0 deleted"), std::string::npos) << stored[12];
    EXPECT_NE(stored[13].find("type 103/202"), std::string::npos) << stored[13];
    EXPECT_NE(stored[13].find(" deleted shots 0"), std::string::npos) << stored[13];

    // Eight pictures of seven pages (page 1 twice: carry and total), the same live and reopened.
    const std::vector<std::string> shown = LinesStartingWith(run.output, "bm-results page ");
    ASSERT_EQ(shown.size(), 16u) << run.output;
    for (std::size_t page = 0; page < 8; ++page)
        EXPECT_EQ(shown[8 + page], shown[page]);
    EXPECT_EQ(shown[0].rfind("bm-results page 1/7:", 0), 0u);
    EXPECT_NE(shown[0].find("GraphHeader=Average Carry Distance;"), std::string::npos) << shown[0];
    EXPECT_NE(shown[1].find("GraphHeader=Average Total Distance;"), std::string::npos) << shown[1];
    EXPECT_NE(shown[0], shown[1]) << "the total switch changes the figures";
    // One page per club, shortest first.
    EXPECT_NE(shown[3].find("ClubPosition=Club 1 of 5: PITCHING WEDGE;"), std::string::npos) << shown[3];
    EXPECT_NE(shown[7].find("ClubPosition=Club 5 of 5: DRIVER;"), std::string::npos) << shown[7];
    // A club page lists its three kept shots and their average.
    EXPECT_NE(shown[3].find("ShotNumber=3;"), std::string::npos) << shown[3];
    EXPECT_EQ(shown[3].find("ShotNumber=4;"), std::string::npos) << shown[3];
    EXPECT_NE(shown[3].find("ShotNumber=AVG;"), std::string::npos) << shown[3];
}

} // namespace
