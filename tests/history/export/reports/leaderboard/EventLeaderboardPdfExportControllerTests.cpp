/*
 * Tests the event leaderboard report, a PDF that puts ranking pages in front of a table of the
 * shots played. Event makes the ranking, while Play and Shot fill _flights, which the controller
 * reads through a pointer. The tests then look at the ranking's field maps, at the groups formed
 * from the shots, or at the finished file. Both parts share one page numbering, so the ranking
 * pages have to be told the total of the whole report.
 */
#include "history/export/reports/leaderboard/EventLeaderboardPdfExportController.h"

#include "app/localization/LocalizationManager.h"
#include "history/export/pdf/PdfExportService.h"
#include "history/export/pdf/PdfTools.h"
#include "history/export/reports/ReportFixture.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/game/models/FlightsModel.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

using exports::EventLeaderboardPdfExportController;
using exports::PdfFieldValues;
using games::challenges::EventLeaderboardData;
using games::challenges::EventLeaderboardItem;
namespace pdf = test::pdf;

std::string L(std::string_view key) { return app::LocalizationManager::GetLocalizedString(key); }

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Allows lookup by field name; contains tells a field that was left out from one with an empty
// text.
std::map<std::string, std::string> AsMap(const PdfFieldValues& values)
{
    std::map<std::string, std::string> map;
    for (const auto& [name, value] : values)
        map[name] = value;
    return map;
}

// Ranks run from 1 and distances fall by one per place, from 300 yds for the first to 277 yds for
// the 24th. The four names repeat and bring accented letters, two scripts without letter case and
// an apostrophe.
EventLeaderboardData Event(int players)
{
    EventLeaderboardData data;
    data.Activity = "Open Long Drive Challenge";
    data.PointsName = "Distance";
    data.DateTime = engine::DateTime(2026, 12, 24, 18, 30, 5);
    data.PlayersCount = players;
    const char* names[] = {"Zoë Müller", "山田 太郎", "김민수", "o'brien"};
    for (int i = 0; i < players; ++i)
        data.EventItems.push_back({std::to_string(i + 1), names[i % 4], std::to_string(300 - i) + " yds"});
    return data;
}

// The id decides a shot's place in the order, player and club name decide its group. Carry varies
// with the id between 150 and 158.
std::shared_ptr<simulation::TFlightData> Shot(int id, const std::string& player, const char* club)
{
    auto shot = std::make_shared<simulation::TFlightData>();
    shot->esnShotId = id;
    shot->eventPlayer = player;
    shot->ClubInfo.ClubName = club;
    shot->ClubInfo.ClubType = "Iron";
    shot->carry = 150.0f + static_cast<float>(id % 9);
    shot->roll = 10.0f;
    shot->totalSpeedMPH = 110.0f;
    return shot;
}

class EventLeaderboardReportTest : public test::reports::ReportTest
{
  protected:
    // Reads the templates from the built resources and writes under the test's data folder.
    // _flights is passed by address; as a fixture member it outlives a controller created in a
    // test body.
    std::unique_ptr<EventLeaderboardPdfExportController> Controller()
    {
        return std::make_unique<EventLeaderboardPdfExportController>(
            &_flights, std::make_unique<exports::PdfExportService>(_data.Path(), MORVANE_TEST_RESOURCES));
    }
    /// `groups` player-and-club pairs of `shots` shots each, hit in turn.
    void Play(int groups, int shots)
    {
        // The inner loop goes over the groups, so ids of different groups alternate. With two
        // groups of three shots, PLAYER 0 hits the 7 Iron with ids 1, 3 and 5 and the Driver with
        // 2, 4 and 6.
        const char* clubs[] = {"7 Iron", "Driver"};
        int id = 1;
        for (int s = 0; s < shots; ++s)
            for (int g = 0; g < groups; ++g)
                _flights.AddFlight(Shot(id++, "PLAYER " + std::to_string(g / 2), clubs[g % 2]));
    }

    simulation::FlightsModel _flights;
};

TEST_F(EventLeaderboardReportTest, RankingPagesHoldTwentyThreeRowsEach)
{
    const std::vector<PdfFieldValues> one = EventLeaderboardPdfExportController::GetEventLeaderboardExportData(Event(23), 3);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_TRUE(AsMap(one[0]).contains("Rank.22"));

    // The second argument is the page total of the whole report, which is why two ranking pages
    // can be numbered "of 4".
    const std::vector<PdfFieldValues> two = EventLeaderboardPdfExportController::GetEventLeaderboardExportData(Event(24), 4);
    ASSERT_EQ(two.size(), 2u);
    const auto second = AsMap(two[1]);
    // Row fields start again at 0 on the next page while the ranks run on: 23 entries fill Rank.0
    // to Rank.22, and the 24th becomes Rank.0 of page 2.
    EXPECT_EQ(second.at("Rank.0"), "24");
    EXPECT_FALSE(second.contains("Rank.1"));
    EXPECT_EQ(second.at("Page"), "Page 2 of 4");
    EXPECT_EQ(second.at("Players"), L("ChallengeEvent_Players") + ": 24");
    EXPECT_EQ(second.at("Activity"), L("ProfileHistory_Activity") + " Open Long Drive Challenge");
    EXPECT_EQ(second.at("DistanceHeader"), "Distance");
    EXPECT_FALSE(second.contains("Distance.{0}")) << "no field of that literal name";

    const auto first = AsMap(two[0]);
    // Upper case has to reach letters outside ASCII, such as ë and ü, and leave scripts without
    // case as they are.
    EXPECT_EQ(first.at("PlayerName.0"), "ZOË MÜLLER");
    EXPECT_EQ(first.at("PlayerName.1"), "山田 太郎");
    EXPECT_EQ(first.at("PlayerName.3"), "O'BRIEN");
    EXPECT_EQ(first.at("Distance.0"), "300 yds");

    // No entries give no ranking page at all, not an empty one.
    EXPECT_TRUE(EventLeaderboardPdfExportController::GetEventLeaderboardExportData(Event(0), 1).empty());
    EventLeaderboardData strokes = Event(1);
    // Without a name for the points, the column header falls back to a localized text.
    strokes.PointsName.clear();
    EXPECT_EQ(AsMap(EventLeaderboardPdfExportController::GetEventLeaderboardExportData(strokes, 2)[0])
                  .at("DistanceHeader"),
              L("ChallengesMisc_PinDistance"));
}

TEST_F(EventLeaderboardReportTest, GroupsArePlayerAndClubPairsInTheOrderOfTheirFirstShot)
{
    // Hit out of id order: ids sort the list first.
    _flights.AddFlight(Shot(4, "ANN", "7 Iron"));
    // In id order the shots are 1 BOB, 2 ANN with the 7 Iron, 3 ANN with the Driver, 4 ANN with
    // the 7 Iron. So BOB leads, and shot 4 joins the group of shot 2 instead of opening a fourth.
    // In the order of adding, ANN would come first.
    _flights.AddFlight(Shot(1, "BOB", "7 Iron"));
    _flights.AddFlight(Shot(2, "ANN", "7 Iron"));
    _flights.AddFlight(Shot(3, "ANN", "Driver"));
    auto controller = Controller();
    controller->BuildHistory(Event(2));
    const history::SessionGroups& groups = controller->GlobalSortedData();
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0]->eventPlayer, "BOB");
    EXPECT_EQ(groups[1]->eventPlayer, "ANN");
    EXPECT_EQ(groups[1]->dataListTFlightData.size(), 2u);
    EXPECT_EQ(groups[1]->dataListTFlightData[0]->esnShotId, 2);
    EXPECT_EQ(groups[2]->clubInfo.ClubName, "Driver");
    EXPECT_EQ(_flights.RecentFlights().front()->esnShotId, 1) << "the range's own list is put in order";
}

TEST_F(EventLeaderboardReportTest, ReportNumbersEveryPageOfTheRankingAndTheShotTable)
{
    // Eight groups of 20 shots fill more pages than one per seven groups.
    Play(8, 20);
    auto controller = Controller();
    const auto report = controller->ExportEventLeaderboard(Event(5));
    ASSERT_TRUE(report);
    EXPECT_EQ(report->filename().string().rfind("Export_EventLeaderboard_", 0), 0u) << *report;
    EXPECT_EQ(_shared.size(), 1u);
    std::string check;
    ASSERT_TRUE(pdf::QpdfCheck(*report, &check)) << check;
    const int pages = pdf::PageCount(*report);
    // One ranking page and two table pages, at seven groups to a page, would make 3. More than
    // that shows the table's real length at work.
    ASSERT_GT(pages, 3);
    EXPECT_TRUE(WriteReviewPictures(*report, "event-leaderboard"));
    // The total is taken from the file itself, so the test does not depend on how many rows fit on
    // a table page.
    const std::string total = std::to_string(pages);
    const std::string first = pdf::PageText(*report, 1);
    EXPECT_TRUE(Contains(first, "Page 1 of " + total)) << first;
    EXPECT_TRUE(Contains(first, "ZOË MÜLLER")) << first;
    EXPECT_TRUE(Contains(first, "山田 太郎")) << first;
    EXPECT_TRUE(Contains(first, "김민수")) << first;
    EXPECT_TRUE(Contains(first, L("ChallengeEvent_EvLeaderboard"))) << first;
    // The shot table continues the numbering.
    const std::string second = pdf::PageText(*report, 2);
    EXPECT_TRUE(Contains(second, "2 of " + total)) << second;
    EXPECT_TRUE(Contains(pdf::PageText(*report, pages), total + " of " + total));
    EXPECT_TRUE(Contains(second, "PLAYER 0")) << second;
    // Only the report is left in the export folder: the shot table went with the page files.
    EXPECT_EQ(ExportFiles().size(), 1u);
}

// Without entries there are no ranking pages, so the shot table takes page 1.
TEST_F(EventLeaderboardReportTest, AnEventWithoutRankingStillHasItsShotTableNumberedFromOne)
{
    Play(2, 3);
    bool finished = false;
    auto controller = Controller();
    // The callback captures finished by reference and the flag is read right after the call, so it
    // has to run before ExportEventLeaderboard returns.
    const auto report = controller->ExportEventLeaderboard(Event(0), [&finished] { finished = true; });
    EXPECT_TRUE(finished);
    ASSERT_TRUE(report);
    EXPECT_TRUE(pdf::QpdfCheck(*report));
    EXPECT_EQ(pdf::PageCount(*report), 1);
    EXPECT_TRUE(Contains(pdf::PageText(*report, 1), "1 of 1"));
}

TEST_F(EventLeaderboardReportTest, AFailedReportLeavesNothingAndStillFinishes)
{
    Play(1, 2);
    engine::testing_support::TempFolder empty;
    // Only the template folder differs from Controller(). Output still goes under the test's data
    // folder, where ExportFiles would find anything left behind.
    EventLeaderboardPdfExportController controller(
        &_flights, std::make_unique<exports::PdfExportService>(_data.Path(), empty.Path()));
    bool finished = false;
    EXPECT_FALSE(controller.ExportEventLeaderboard(Event(3), [&finished] { finished = true; }));
    EXPECT_TRUE(finished) << "the leaderboard's export button is enabled again";
    EXPECT_TRUE(_shared.empty());
    EXPECT_TRUE(ExportFiles().empty());
}

} // namespace
