/*
 * Runs the application through scripts that play whole sessions and export a report, then checks
 * the PDF each run leaves behind. Each test builds its script as one string, where every wait
 * holds the next command until the application has reached a state, and hands it to RunScript.
 * Only after a zero exit status does it look in the run's export folder, expect exactly one file
 * with the right prefix, and read that file's structure, page count, text and, for the offscreen
 * runs, pixels. The numbers of clubs, targets and shots in a script fix the page counts expected
 * later, so they must be changed together.
 */
#include "history/export/pdf/PdfTools.h"
#include "support/ExecutableRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

namespace
{

namespace pdf = test::pdf;

/// The PDF files a run left in its export folder whose names start with `prefix`.
std::vector<std::filesystem::path> Reports(const std::filesystem::path& dir, const std::string& prefix)
{
    std::vector<std::filesystem::path> files;
    // The folder lies below the run's own directory, so files from other runs are not picked up.
    const std::filesystem::path folder = dir / "data" / "Export";
    // Iterating a missing folder would throw; with this check a run that exported nothing gives an
    // empty list, and the caller's size check fails with the run's output. The iteration order is
    // unspecified, so callers index the list only after asserting that it holds one file.
    if (std::filesystem::exists(folder))
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().filename().string().rfind(prefix, 0) == 0)
                files.push_back(entry.path());
    return files;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

/// Reports written from the screens that start them, through the script driver; the results
/// screens take their page pictures, so these runs draw offscreen.
class OffscreenReportsRun : public test::ExecutableRun
{
};

TEST_F(OffscreenReportsRun, BagMappingReportFromItsResultsScreen)
{
    constexpr const char* kSetup = "RangeHudCanvas/BagMappingSetupView/";
    std::string script = "wait-scene MainNew 10\nwait-database\n" + test::kContinueAsGuest + "sign-in 1 account-1\nexpect-device connected 30\n"
                         "range bag-mapping\nwait-state OPTIONS 10\nseconds 1\n";
    // Two clubs of three shots each: the script below must play exactly six shots, or its waits
    // for the popup and for the end of the game will not match.
    script += std::string("choose ") + kSetup + "NumberOfClubs 2\nchoose " + kSetup + "ShotsPerClub 3\nchoose " +
              kSetup + "BestShots 3\nbm-club 1 7 IRON\nbm-club 2 PW\nbm-apply\nwait-state TAKE_SHOT 10\n";
    int swing = 0;
    // The counter is captured by reference and runs on across clubs, so the shots of a club differ
    // slightly. Club 0 gets swings 1 to 3 and first values 131, 132 and 130; club 1 gets swings 4
    // to 6 and 116, 117 and 115. The last value changes sign with every swing.
    const auto shot = [&swing](int club)
    {
        ++swing;
        return "shot " + std::to_string(130 - 15 * club + swing % 3) + " " + std::to_string(16 + 4 * club) +
               " 0 " + std::to_string(6000 + 1500 * club) + " " + std::to_string(swing % 2 == 0 ? 150 : -150) +
               "\nwait-state WATCH_SHOT 5\n";
    };
    // Only the first two shots wait for TAKE_SHOT. After the third the next-point popup comes
    // instead, and it must be dismissed before the second club can be played.
    script += shot(0) + "wait-state TAKE_SHOT 30\n" + shot(0) + "wait-state TAKE_SHOT 30\n" + shot(0) +
              "wait-improvement popup-pending 20\nwait-improvement no-popup-pending 10\nbm-popup proceed\n";
    // The last club ends in GAME_OVER with no popup to proceed from, and the export starts from
    // the results that follow.
    script += shot(1) + "wait-state TAKE_SHOT 30\n" + shot(1) + "wait-state TAKE_SHOT 30\n" + shot(1) +
              "wait-improvement completed 20\nwait-state GAME_OVER 20\nseconds 1\n"
              "bm-results export\nwall-seconds 0.2\nwait-bm-export 60\nquit\n";
    const auto run = RunScript(script, "--offscreen");
    ASSERT_EQ(run.exitStatus, 0) << run.output;

    const std::vector<std::filesystem::path> reports = Reports(Dir(), "Export_BM_");
    // This must be an ASSERT: everything below reads reports[0].
    ASSERT_EQ(reports.size(), 1u) << run.output;
    std::string check;
    EXPECT_TRUE(pdf::QpdfCheck(reports[0], &check)) << check;
    ASSERT_EQ(pdf::PageCount(reports[0]), 4) << "two overview pages and one page per club";
    EXPECT_TRUE(Contains(pdf::PageText(reports[0], 1), "Page 1 of 4"));
    // The wedge was set up as the second club but is expected first in the report, on the page
    // after the two overview pages.
    const std::string firstClub = pdf::PageText(reports[0], 3);
    EXPECT_TRUE(Contains(firstClub, "Club 1 of 2: PITCHING WEDGE")) << firstClub;
    EXPECT_TRUE(Contains(pdf::PageText(reports[0], 4), "Club 2 of 2: 7 IRON"));
    // The screen's graph pictures are on the pages, centred in their frames: the middle of the
    // side view's frame (the lower 57.8 % of page 1) and of the club page's frame is not blank.
    for (const auto& [page, x, y] : {std::tuple{1, 842.0 * 0.5, 595.0 * 0.289}, std::tuple{3, 842.0 * 0.265,
                                                                                           595.0 * 0.47}})
    {
        const auto rendered = pdf::Render(reports[0], page, Dir());
        // Stops before the dereference below if the page could not be rendered.
        ASSERT_TRUE(rendered);
        const auto pixel = pdf::PixelAt(*rendered, x, y);
        // A sum under 600 means the three channels average below 200; with 8-bit channels a white
        // pixel would sum to 765.
        EXPECT_LT(pixel[0] + pixel[1] + pixel[2], 600) << "page " << page << " has no graph picture";
    }
}

TEST_F(OffscreenReportsRun, SkillsAssessmentReportFromItsResultsScreen)
{
    std::string script = "wait-scene MainNew 10\nwait-database\n" + test::kContinueAsGuest + "sign-in 1 account-1\nexpect-device connected 30\n"
                         "range skills-assessment\nwait-state OPTIONS 10\nseconds 1\n"
                         "sa-targets 3\nsa-target 1 60 PW\nsa-target 2 100 9 IRON\nsa-target 3 150 7 IRON\n"
                         "sa-shots 3 3\nsa-apply\nwait-state TAKE_SHOT 10\n";
    int swing = 0;
    const auto shot = [&swing](int target)
    {
        ++swing;
        static constexpr int kMph[3] = {60, 77, 100};
        // Swing 1 at target 0 gives "61 30 0 7010 -90", and swing 7, at target 2, has 101, 20 and
        // 5270 as its first, second and fourth values.
        return "shot " + std::to_string(kMph[target] + swing % 2) + " " + std::to_string(30 - 5 * target) + " 0 " +
               std::to_string(7000 - 900 * target + 10 * swing) + " " + std::to_string(swing % 2 == 0 ? 90 : -90) +
               "\nwait-state WATCH_SHOT 5\n";
    };
    for (int target = 0; target < 3; ++target)
    {
        script += shot(target) + "wait-state TAKE_SHOT 30\n" + shot(target) + "wait-state TAKE_SHOT 30\n" + shot(target);
        // The first two targets end in a popup that must be proceeded from; the third ends the
        // game, so waiting for a popup there would time out.
        script += target < 2 ? "wait-improvement popup-pending 20\nwait-improvement no-popup-pending 10\nsa-popup proceed\n"
                             : "wait-improvement completed 20\nwait-state GAME_OVER 20\nseconds 1\n";
    }
    script += "sa-results export\nwall-seconds 0.2\nwait-sa-export 60\nquit\n";
    const auto run = RunScript(script, "--offscreen");
    ASSERT_EQ(run.exitStatus, 0) << run.output;

    const std::vector<std::filesystem::path> reports = Reports(Dir(), "Export_SA_");
    ASSERT_EQ(reports.size(), 1u) << run.output;
    std::string check;
    EXPECT_TRUE(pdf::QpdfCheck(reports[0], &check)) << check;
    ASSERT_EQ(pdf::PageCount(reports[0]), 5) << "the overview, two per-target pages and two shots pages";
    // Every page is checked for its own number and the total, so a missing or misplaced page
    // shows.
    for (int page = 1; page <= 5; ++page)
        EXPECT_TRUE(Contains(pdf::PageText(reports[0], page), "Page " + std::to_string(page) + " of 5")) << page;
    EXPECT_TRUE(Contains(pdf::PageText(reports[0], 2), "Target 1: 60"));
    // The overview graph's picture fills the left of page 1.
    const auto rendered = pdf::Render(reports[0], 1, Dir());
    ASSERT_TRUE(rendered);
    // The point is 126.3 across and 297.5 up a page of 842 by 595, well inside the left part.
    const auto pixel = pdf::PixelAt(*rendered, 842.0 * 0.15, 595.0 * 0.5);
    EXPECT_LT(pixel[0] + pixel[1] + pixel[2], 600) << "page 1 has no graph picture";
}

/// The event report needs no pictures: drawn headless.
class ReportsRun : public test::ExecutableRun
{
};

TEST_F(ReportsRun, EventLeaderboardReportFromTheLeaderboard)
{
    // The second argument is the state the range must reach after the shot: TAKE_SHOT while the
    // player has swings left, GAME_OVER after the third.
    const auto shot = [](const std::string& swing, const std::string& next)
    { return "shot " + swing + "\nwait-state WATCH_SHOT 5\nwait-state " + next + " 30\nseconds 0.2\n"; };
    std::string script = "wait-scene MainNew 10\nexpect-device connected\nseconds 0.5\n"
                         "click MainMenuCanvas/LoginScreenView/Form/Card/ContinueAsGuestButton\n"
                         "range long-drive\nwait-state OPTIONS 10\n"
                         "challenge-start event name=Open width=100\nwait-state GAME_OVER 10\nseconds 0.2\n";
    // ZOE has both the lowest first values, 100 and 101, and the highest, 130, against MAX's best
    // of 122. The ranking expected below, with ZOE ahead, is checked before the export.
    script += "challenge-event-player ZOE\nwait-state TAKE_SHOT 10\nseconds 0.2\n" +
              shot("100 14 0 4000 20", "TAKE_SHOT") + shot("101 14 0 4000 20", "TAKE_SHOT") +
              shot("130 14 0 4000 900", "GAME_OVER");
    script += "challenge-event-player MAX\nwait-state TAKE_SHOT 10\nseconds 0.2\n" +
              shot("120 14 0 4000 20", "TAKE_SHOT") + shot("121 14 0 4000 20", "TAKE_SHOT") +
              shot("122 14 0 4000 20", "GAME_OVER");
    script += "expect-challenge-ranking ZOE,MAX\nchallenge-export\nquit\n";
    const auto run = RunScript(script);
    ASSERT_EQ(run.exitStatus, 0) << run.output;

    const std::vector<std::filesystem::path> reports = Reports(Dir(), "Export_EventLeaderboard_");
    ASSERT_EQ(reports.size(), 1u) << run.output;
    // The same folder is searched for a separate shot export, which must not be there.
    EXPECT_TRUE(Reports(Dir(), "Export_ShotsHistory_").empty()) << "the shot table is part of the report";
    std::string check;
    EXPECT_TRUE(pdf::QpdfCheck(reports[0], &check)) << check;
    const int pages = pdf::PageCount(reports[0]);
    ASSERT_EQ(pages, 2) << "one ranking page and one page of six shots";
    // The page text is checked only for both names; their order is covered by the script's ranking
    // check.
    const std::string ranking = pdf::PageText(reports[0], 1);
    EXPECT_TRUE(Contains(ranking, "Page 1 of 2")) << ranking;
    EXPECT_TRUE(Contains(ranking, "MAX")) << ranking;
    EXPECT_TRUE(Contains(ranking, "ZOE")) << ranking;
    const std::string shots = pdf::PageText(reports[0], 2);
    EXPECT_TRUE(Contains(shots, "2 of 2")) << shots;
    EXPECT_TRUE(Contains(shots, "ZOE")) << shots;
}

} // namespace
