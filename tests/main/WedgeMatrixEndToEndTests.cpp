#include "support/AccountServiceRun.h"
#include "support/ExecutableRun.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace
{

constexpr const char* kSetup = "RangeHudCanvas/WedgeMatrixSetupView/";

std::vector<std::string> LinesStartingWith(const std::string& output, const std::string& prefix)
{
    std::vector<std::string> lines;
    std::istringstream stream(output);
    for (std::string line; std::getline(stream, line);)
        if (line.rfind(prefix, 0) == 0)
            lines.push_back(line);
    return lines;
}

/// A Wedge Matrix game of two clubs (SW, LW) by two swing lengths (half, full), four shots a block
/// and three kept, played from the main menu with the emulated launch monitor.
class WedgeMatrixGame
{
  public:
    /// The main menu's entry, the setup and its Apply; the first popup is checked as it comes.
    static std::string Start()
    {
        std::string script =
            "expect-device connected 30\nclick MainMenuCanvas/Modes/ImprovementCard/WedgeMatrixButton\n"
            "seconds 4.5\n"
            "expect-scene RidadazAzedeZeravi\nwait-state OPTIONS 10\nseconds 1\n";
        script += std::string("choose ") + kSetup + "NumberOfClubs 2\nchoose " + kSetup + "NumberOfSwings 2\nchoose " +
                  kSetup + "ShotsPerBlock 4\nchoose " + kSetup + "BestShots 3\n";
        script += "wm-club 1 SW\nwm-club 2 LW\nwm-swing 1 Half\nwm-swing 2 Full\nwm-apply\n"
                  "expect-improvement waiting\nexpect-popup-countdown 10\n";
        return script;
    }

    /// The four blocks: the first popup proceeds by its button, the second by its countdown, the
    /// first block's last shot is taken back once and hit again; the last block opens the results.
    std::string Play()
    {
        std::string script =
            "wm-popup proceed\nwait-state TAKE_SHOT 10\nexpect-improvement-point 1 1\nprint-wm-panel\n";
        // Club 1, half swing: the popup's return-to-last-shot lets the fourth shot be hit again.
        script += Shot(0, false) + Shot(0, false) + Shot(0, false) + LastShot(0, false) +
                  "wm-popup previous-shot\nexpect-improvement-point 1 4\nexpect-improvement ready free\n"
                  "wait-state TAKE_SHOT 10\n" +
                  LastShot(0, false);
        // Left alone, the popup moves on after 10 s: club 1, full swing.
        script += "seconds 4\nexpect-popup-countdown 6\nseconds 6.2\nexpect-improvement-point 1 1\nprint-wm-panel\n";
        script +=
            Shot(0, true) + Shot(0, true) + Shot(0, true) + LastShot(0, true) + "wm-popup proceed\nprint-wm-panel\n";
        script += Shot(1, false) + Shot(1, false) + Shot(1, false) + LastShot(1, false) +
                  "wm-popup proceed\nprint-wm-panel\n";
        // The last block completes the game: no popup, the results open.
        script += Shot(1, true) + Shot(1, true) + Shot(1, true) + Swing(1, true) +
                  "wait-improvement completed 20\nexpect-improvement locked no-popup-pending\nwait-state GAME_OVER 20\n"
                  "seconds 1\n";
        return script;
    }

    /// The matrix (carry, then total) and the two club pages.
    static std::string Pages()
    {
        return "print-wm-results\nwm-results total\nprint-wm-results\nwm-results next\nprint-wm-results\n"
               "wm-results next\nprint-wm-results\n";
    }

    /// The popups of `Play`, in order, as `expect-popup-countdown` prints them.
    static std::vector<std::string> ExpectedPopups()
    {
        return {
            "popup Next Up: Club 1, Swing 2 | Club 1 | SAND WEDGE | 1/2 Swing | :10 | proceed",
            "popup Next Up: Club 1, Swing 4 | Club 1 | SAND WEDGE | Full Swing | :10 | previous-shot redo proceed",
            "popup Next Up: Club 1, Swing 4 | Club 1 | SAND WEDGE | Full Swing | :10 | previous-shot redo proceed",
            "popup Next Up: Club 1, Swing 4 | Club 1 | SAND WEDGE | Full Swing | :6 | previous-shot redo proceed",
            "popup Next Up: Club 2, Swing 2 | Club 2 | LOB WEDGE | 1/2 Swing | :10 | previous-shot redo proceed",
            "popup Next Up: Club 2, Swing 4 | Club 2 | LOB WEDGE | Full Swing | :10 | previous-shot redo proceed",
        };
    }

    /// The block panel after each block's start.
    static std::vector<std::string> ExpectedPanels()
    {
        return {
            "wm-panel Club 1 of 2: SAND WEDGE | Swing 1 of 2 | Shot 1 of 4 | 1/2 Swing | no buttons",
            "wm-panel Club 1 of 2: SAND WEDGE | Swing 2 of 2 | Shot 1 of 4 | Full Swing | no buttons",
            "wm-panel Club 2 of 2: LOB WEDGE | Swing 1 of 2 | Shot 1 of 4 | 1/2 Swing | no buttons",
            "wm-panel Club 2 of 2: LOB WEDGE | Swing 2 of 2 | Shot 1 of 4 | Full Swing | no buttons",
        };
    }

  private:
    /// A swing of the emulated unit: a half swing slower than a full one, the lob wedge a little
    /// shorter; no two swings alike (the unit turns away a repeated launch), and every fourth one
    /// wide of the others.
    std::string Swing(int club, bool full)
    {
        ++_swings;
        const int mph = (full ? 64 : 46) - 5 * club + _swings % 4;
        const int side = (_swings % 2 == 0 ? 1 : -1) * (_swings % 4 == 0 ? 900 : 100 + 20 * (_swings % 5));
        return "shot " + std::to_string(mph) + " " + std::to_string(30 + 3 * club) + " 0 " +
               std::to_string(8200 + 400 * club) + " " + std::to_string(side) + "\nwait-state WATCH_SHOT 5\n";
    }
    std::string Shot(int club, bool full) { return Swing(club, full) + "wait-state TAKE_SHOT 30\n"; }
    /// A block's last swing: shots lock and the popup comes 3.5 s after the hit result.
    std::string LastShot(int club, bool full)
    {
        return Swing(club, full) + "wait-improvement popup-pending 20\nexpect-improvement locked waiting\n"
                                   "wait-improvement no-popup-pending 10\nexpect-popup-countdown 10\n";
    }

    int _swings = 0;
};

int Count(const std::string& text, const std::string& part)
{
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

void ExpectTheGamesScreens(const std::string& output)
{
    EXPECT_EQ(LinesStartingWith(output, "popup "), WedgeMatrixGame::ExpectedPopups()) << output;
    EXPECT_EQ(LinesStartingWith(output, "wm-panel "), WedgeMatrixGame::ExpectedPanels()) << output;
}

class WedgeMatrixGuestRun : public test::ExecutableRun
{
};

TEST_F(WedgeMatrixGuestRun, TwoClubsByTwoSwingLengthsFromTheMainMenuEndOnTheMatrixAndStoreNothing)
{
    WedgeMatrixGame game;
    std::string script = "wait-scene MainNew 10\nwait-database\n" + test::kContinueAsGuest + WedgeMatrixGame::Start();
    script += game.Play() + WedgeMatrixGame::Pages() + "print-stored-improvements\nquit\n";

    const auto run = RunScript(script);
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    ExpectTheGamesScreens(run.output);
    EXPECT_TRUE(LinesStartingWith(run.output, "stored activity ").empty()) << run.output;

    const std::vector<std::string> pages = LinesStartingWith(run.output, "wm-results page ");
    ASSERT_EQ(pages.size(), 4u) << run.output;
    EXPECT_EQ(pages[0].rfind("wm-results page 1/3 carry:", 0), 0u) << pages[0];
    EXPECT_EQ(pages[1].rfind("wm-results page 1/3 total:", 0), 0u) << pages[1];
    // Two clubs by two swing lengths: four cells with a distance, the two unplayed columns empty.
    EXPECT_EQ(Count(pages[0], "Units=YD;"), 4) << pages[0];
    EXPECT_EQ(Count(pages[0], "Value=--;"), 12) << "two unused rows, two unplayed columns: " << pages[0];
    // The shorter club first.
    EXPECT_LT(pages[0].find("ClubName=LOB WEDGE;"), pages[0].find("ClubName=SAND WEDGE;")) << pages[0];
    EXPECT_EQ(pages[2].rfind("wm-results page 2/3", 0), 0u) << pages[2];
    EXPECT_EQ(pages[3].rfind("wm-results page 3/3", 0), 0u) << pages[3];
}

/// The same game by a user signed in through the loopback account service.
class WedgeMatrixSignedInRun : public test::AccountServiceRun
{
  protected:
    void SetUp() override
    {
        test::AccountServiceRun::SetUp();
        if (IsSkipped())
            return;
        SetRunEnvironment("MORVANE_INTERNET_SEARCH_HOME_URL", server.Host() + "/online");
        // The account id the history reads the user's rows by.
        test::AccountServiceTestServer::Account account = MakeAccount("ann", "e2e-session-SECRET");
        account.user = {{"partner-keys", {{"morvane-id", "M-ann"}}}};
        server.AddAccount(account);
    }
};

TEST_F(WedgeMatrixSignedInRun, EachBlockIsStoredWithItsSwingLengthAndTheGameReopensFromTheHistory)
{
    WedgeMatrixGame game;
    std::string script = "wait-scene MainNew 10\nwait-database\nseconds 3\nlogin ann " + std::string(kPassword) +
                         "\nwait-text Show this screen after signing in\n"
                         "click MainMenuCanvas/ProfileSelectionView/CloseButton\nseconds 0.5\n" +
                         WedgeMatrixGame::Start();
    script += game.Play() + WedgeMatrixGame::Pages() + "print-stored-improvements\n";
    // Closing the results asks to leave; the exit keeps the finished game.
    script += "wm-results close\nimprovement exit\nwait-scene MainNew 20\nwait-pushed 30\nseconds 1\n";
    script += "open-history\nseconds 3\nhistory-tab games\nexpect-history-rows 1\nhistory-result 1\nseconds 1\n" +
              WedgeMatrixGame::Pages() + "quit\n";

    const auto run = RunScript(script);
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    ExpectTheGamesScreens(run.output);

    // The main activity and one sub-activity per block, each with its three kept shots and its
    // swing length stored with escaped quotes.
    const std::vector<std::string> stored = LinesStartingWith(run.output, "stored activity ");
    ASSERT_EQ(stored.size(), 5u) << run.output;
    EXPECT_NE(stored[0].find("type 103/103 parent 0 kept"), std::string::npos) << stored[0];
    const std::string mainId = stored[0].substr(16, stored[0].find(' ', 16) - 16);
    const char* swings[] = {"Half", "Full", "Half", "Full"};
    for (int block = 0; block < 4; ++block)
        EXPECT_NE(stored[1 + block].find("type 103/203 parent " + mainId +
                                         " kept shots 3 data {\\\"WMSwingType\\\":\\\"" + swings[block] + "\\\"}"),
                  std::string::npos)
            << stored[1 + block];

    // The same four pictures at the end of the game and reopened from the stored rows.
    const std::vector<std::string> pages = LinesStartingWith(run.output, "wm-results page ");
    ASSERT_EQ(pages.size(), 8u) << run.output;
    for (std::size_t page = 0; page < 4; ++page)
        EXPECT_EQ(pages[4 + page], pages[page]) << page;
    EXPECT_EQ(pages[0].rfind("wm-results page 1/3 carry:", 0), 0u) << pages[0];
    EXPECT_EQ(pages[2].rfind("wm-results page 2/3", 0), 0u) << pages[2];
}

} // namespace
