/*
 * Drives the shot history table through its real screen and checks what a user would see: blocks
 * per club, row order, averages, selection, scrolling, units and deletes. The first fixture shows
 * a stored session by handing an activity record to the screen. The second works in the range
 * scene, where shots live in a flights model, are grouped, and go straight into the table, while a
 * flight manager listens for deletes. Tests then click header, row or delete controls and read
 * back cell texts, active flags and the calls a recording graph received.
 */
#include "app/localization/LocalizationManager.h"
#include "app/settings/UnitsConverter.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "data/HistoryActivityData.h"
#include "engine/EngineTestSupport.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "history/groups/SessionDataSort.h"
#include "history/groups/ShotGroups.h"
#include "history/shots/IShotHistoryGraphView.h"
#include "history/shots/ShotHistoryClubView.h"
#include "history/shots/ShotHistoryHeaderView.h"
#include "history/shots/ShotHistoryRowView.h"
#include "history/shots/ShotHistoryScreens.h"
#include "history/shots/ShotHistoryTableView.h"
#include "history/shots/ShotHistoryViewDARudi.h"
#include "simulation/clubs/Club.h"
#include "simulation/flight/CBallFlightManager.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/game/models/FlightsModel.h"
#include "simulation/range/RangeScene.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

using history::ShotHistoryClubView;
using history::ShotHistoryColumn;
using history::ShotHistoryRowView;

namespace ui = app::ShellWidgets;

// Roll is fixed at 10, so a shot's total is its carry plus 10. The hand depends on the id: shot 2
// alone is left-handed, which the check of the hand texts relies on.
simulation::TFlightData Shot(int id, const char* club, float carry, float score = 0.0f)
{
    simulation::TFlightData shot;
    shot.esnShotId = id;
    shot.ClubInfo = simulation::Club::GetClubInfoByName(club);
    shot.carry = carry;
    shot.roll = 10.0f;
    shot.totalSpeedMPH = 120.0f;
    shot.shotScore = score;
    shot.clubPath = 1.0f;
    shot.faceToPath = 1.0f;
    shot.faceToTarget = 1.0f;
    shot.verticalImpact = 0.2f;
    shot.horizontalImpact = 0.1f;
    shot.isLefty = id == 2;
    shot.timeOfHit = "10:00:0" + std::to_string(id);
    return shot;
}

/// Records every selection change the table passes on.
struct GraphRecorder : history::IShotHistoryGraphView
{
    // Kept in call order, so back() is the latest change; the first part is the new state, the
    // second the row's number.
    std::vector<std::pair<bool, std::string>> calls;
    void OnShotSelected(bool isSelected, ShotHistoryRowView& rowView) override
    {
        // Takes the number as it is during the call, so an entry keeps its text when a delete
        // later renumbers the rows.
        calls.emplace_back(isSelected, rowView.ShotNumber);
    }
};

/// The newer edition's screen as the main menu builds it, showing a stored session.
class ShotHistoryTableTest : public engine::testing::EngineTest
{
  protected:
    ShotHistoryTableTest()
    {
        engine::SceneObject& canvas = ui::CreateCanvas("Canvas");
        screen = history::ShotHistoryScreens::BuildMainMenu(canvas);
    }

    // May be called again within a test to reopen the screen with other shots or settings. The
    // record is filled before ShowHistory gets its address, and the closing Step lets the engine
    // run before a test reads the rows, as is also done after a scroll.
    void Open(std::vector<simulation::TFlightData> shots)
    {
        record.ActivityType = simulation::GAME_RULES_TYPE::Practice;
        record.ShotsData = std::make_shared<std::vector<simulation::TFlightData>>(std::move(shots));
        screen->Show();
        screen->ShowHistory(&record);
        Step();
    }

    history::ShotHistoryTableView& Table() { return *screen->tableView.Get(); }
    // Blocks come in display order; at() throws on a bad index instead of reading past the end.
    ShotHistoryClubView& Block(std::size_t i) { return *Table().ClubItems().at(i); }

    history::ShotHistoryViewDARudi* screen = nullptr;
    // A member because the screen is given its address, so it has to outlive the call to Open.
    data::HistoryActivityData record{424242};
};

// Shots 3, 1, 2 of a 7-iron and one driver shot: two blocks in the order of the first shot, rows
// numbered by ascending id with their hands, and an average row per block.
TEST_F(ShotHistoryTableTest, AStoredSessionShowsABlockPerGroupWithAverages)
{
    // The ids arrive as 3, 1, 4, 2. The iron rows end up with carries 140, 147 and 150, whose mean
    // of 145.67 shows as "146"; with the roll of 10 the average total is "156".
    Open({Shot(3, "7 IRON", 150.0f), Shot(1, "7 IRON", 140.0f), Shot(4, "DRIVER", 230.0f),
          Shot(2, "7 IRON", 147.0f)});

    ASSERT_EQ(Table().ClubItems().size(), 2u);
    ShotHistoryClubView& irons = Block(0);
    ASSERT_EQ(irons.ShotRows().size(), 3u);
    EXPECT_EQ(irons.ShotRows()[0]->CellText(ShotHistoryColumn::Carry), "140");
    EXPECT_EQ(irons.ShotRows()[2]->CellText(ShotHistoryColumn::Carry), "150");
    // Row texts are asked for by shot number, counted from 1, while ShotRows() is indexed from 0.
    EXPECT_EQ(irons.RowNumberText(3), "3");
    EXPECT_EQ(irons.RowHandText(2), app::LocalizationManager::GetLocalizedString("ProfileHistory_L"));
    EXPECT_EQ(irons.RowHandText(1), app::LocalizationManager::GetLocalizedString("ProfileHistory_R"));
    EXPECT_EQ(irons.AverageRow()->ShotNumber, "AVG");
    EXPECT_EQ(irons.AverageRow()->CellText(ShotHistoryColumn::Carry), "146");
    EXPECT_EQ(irons.AverageRow()->CellText(ShotHistoryColumn::Total), "156");
    EXPECT_EQ(Block(1).AverageRow()->CellText(ShotHistoryColumn::Carry), "230");
    // Fewer than three shots give no dispersion figure.
    EXPECT_EQ(Block(1).Header()->DispersionLabel(), "--");
    EXPECT_NE(irons.Header()->DispersionLabel(), "--");
    EXPECT_TRUE(screen->IsTableTabShown());
    EXPECT_TRUE(screen->IsExportInteractable());
    EXPECT_FALSE(screen->IsNewSessionButtonShown());
    // Outside the range there are no delete or include controls.
    EXPECT_EQ(irons.DeleteButton(1), nullptr);
}

// The header reads the game type, a colon, a blank and the start in the culture's short pattern.
TEST_F(ShotHistoryTableTest, TheHeaderShowsTheTypeAndTheStart)
{
    // Set before Open, because the header text is filled when the history is shown.
    record.StartTime = engine::DateTime(2024, 3, 14, 14, 5);
    Open({Shot(1, "7 IRON", 140.0f)});
    EXPECT_EQ(screen->HeaderText(),
              app::LocalizationManager::GetLocalizedString("ProfileHistory_Practice") + ": 3/14/2024 2:05 PM");
    EXPECT_EQ(history::ShotHistoryScreen::GetGameTypeString(simulation::GAME_RULES_TYPE::Bullseye),
              app::LocalizationManager::GetLocalizedString("ProfileHistory_Challenges"));
    EXPECT_EQ(history::ShotHistoryScreen::GetGameTypeString(simulation::GAME_RULES_TYPE::None), "");
}

TEST_F(ShotHistoryTableTest, AnEmptySessionShowsNoBlockAndNoExport)
{
    Open({});
    EXPECT_TRUE(Table().ClubItems().empty());
    EXPECT_FALSE(screen->IsExportInteractable());
}

TEST_F(ShotHistoryTableTest, ShowHistoryWithoutActivityOutsideTheRangeBuildsNothing)
{
    // A session is opened first so that there is something to lose: its one block must survive the
    // null call.
    Open({Shot(1, "7 IRON", 140.0f)});
    screen->ShowHistory(nullptr);
    // The error is logged and the shown history stays as it was.
    EXPECT_EQ(Table().ClubItems().size(), 1u);
}

// Select all selects the shot rows but not the average row; deselecting one turns the label back.
// Every change reaches the graph.
TEST_F(ShotHistoryTableTest, SelectAllSelectsTheShotRowsAndTellsTheGraph)
{
    Open({Shot(1, "7 IRON", 140.0f), Shot(2, "7 IRON", 141.0f), Shot(3, "7 IRON", 142.0f)});
    GraphRecorder graph;
    // Open gave the table no recorder, so it is initialised again with the same groups and the
    // graph attached. Init fills the table from the groups, so the block and its header are
    // fetched only afterwards.
    Table().Init(&graph, screen->Groups(), nullptr, nullptr, true);
    ShotHistoryClubView& block = Block(0);
    history::ShotHistoryHeaderView& header = *block.Header();

    header.OnSelectAllButtonClick();
    for (ShotHistoryRowView* row : block.ShotRows())
        EXPECT_TRUE(row->IsSelected());
    EXPECT_FALSE(block.AverageRow()->IsSelected());
    EXPECT_EQ(header.SelectAllLabel(), app::LocalizationManager::GetLocalizedString("ProfileHistory_DeselectAll"));
    // One call per shot row; selecting the average row as well would have added a fourth.
    EXPECT_EQ(graph.calls.size(), 3u);

    block.ShotRows()[1]->DeselectRow();
    EXPECT_FALSE(header.IsSelectedAll());
    EXPECT_EQ(header.SelectAllLabel(), app::LocalizationManager::GetLocalizedString("ProfileHistory_SelectAll"));
    EXPECT_EQ(graph.calls.back(), (std::pair<bool, std::string>{false, "2"}));
}

// Collapsing deselects and hides the shot rows; the average row and the header stay.
TEST_F(ShotHistoryTableTest, CollapsingHidesAndDeselectsTheShotRows)
{
    Open({Shot(1, "7 IRON", 140.0f), Shot(2, "7 IRON", 141.0f)});
    ShotHistoryClubView& block = Block(0);
    const float expanded = block.Height();
    // One shot row and the average row are both selected so that the click has to tell them apart:
    // the first loses its selection, the second keeps it.
    block.ShotRows()[0]->SelectRow();
    block.AverageRow()->SelectRow();
    block.Header()->OnAvgOnlyButtonClick();
    for (ShotHistoryRowView* row : block.ShotRows())
    {
        EXPECT_FALSE(row->IsSelected());
        EXPECT_FALSE(row->Owner().ActiveSelf());
    }
    EXPECT_TRUE(block.AverageRow()->IsSelected());
    EXPECT_TRUE(block.AverageRow()->Owner().ActiveSelf());
    EXPECT_LT(block.Height(), expanded);
    EXPECT_EQ(block.Header()->CollapseLabel(), app::LocalizationManager::GetLocalizedString("ProfileHistory_ShowDetails"));
    // Expanding again deselects the average row and shows the rows.
    block.Header()->OnAvgOnlyButtonClick();
    EXPECT_FALSE(block.AverageRow()->IsSelected());
    EXPECT_TRUE(block.ShotRows()[0]->Owner().ActiveSelf());
}

TEST_F(ShotHistoryTableTest, ALongBrandAndModelIsCut)
{
    simulation::TFlightData shot = Shot(1, "7 IRON", 140.0f);
    // Brand and model have 13 and 17 characters. The header keeps 21 characters of text and adds
    // three dots, which makes 24.
    shot.ClubInfo.ClubBrand = "Longbrandname";
    shot.ClubInfo.ClubModel = "Longmodelname Pro";
    Open({shot});
    const std::string text = Block(0).Header()->UserClubString();
    EXPECT_EQ(text.size(), 24u);
    EXPECT_EQ(text.substr(21), "...");
    EXPECT_TRUE(Block(0).Header()->IsUserClubStringShown());
}

// With the master switch off no score cell is shown; on, the included shots' scores and the
// average score show.
TEST_F(ShotHistoryTableTest, TheMasterSwitchShowsTheScoresOfIncludedShots)
{
    // This shot has a score of 70, so its cell stays hidden because of the include flag and not
    // for want of a score. The average is therefore 80, not (80 + 70) / 2 = 75.
    simulation::TFlightData excluded = Shot(2, "7 IRON", 141.0f, 70.0f);
    excluded.isIncludeShotScore = false;
    Open({Shot(1, "7 IRON", 140.0f, 80.0f), excluded});
    Table().IncludedAllSectionShotScore(false);
    ShotHistoryClubView& block = Block(0);
    EXPECT_FALSE(block.ShotRows()[0]->IsShotScoreShown());
    EXPECT_FALSE(block.AverageRow()->IsShotScoreShown());
    Table().IncludedAllSectionShotScore(true);
    EXPECT_TRUE(block.ShotRows()[0]->IsShotScoreShown());
    EXPECT_FALSE(block.ShotRows()[1]->IsShotScoreShown());
    EXPECT_TRUE(block.AverageRow()->IsShotScoreShown());
    EXPECT_EQ(block.AverageRow()->CellText(ShotHistoryColumn::ShotScore), "80");
}

// Only the rows on screen are switched on; scrolling to the end switches the first ones off.
TEST_F(ShotHistoryTableTest, RowsAreBuiltAsTheyComeIntoViewAndOnlyThoseOnScreenAreActive)
{
    std::vector<simulation::TFlightData> shots;
    for (int id = 1; id <= 200; ++id)
        shots.push_back(Shot(id, "7 IRON", 140.0f));
    Open(shots);
    const std::vector<ShotHistoryRowView*> first = Block(0).ShotRows();
    ASSERT_FALSE(first.empty());
    EXPECT_LT(first.size(), 60u) << "only the first screen's rows (and a margin) are built";
    EXPECT_TRUE(first.front()->Owner().ActiveSelf());

    // A vertical position of 0 is the bottom of the list. The Step that follows is needed before
    // the newly visible rows are checked.
    Table().ScrollTo(0.0f, 0.0f);
    Step();
    const std::vector<ShotHistoryRowView*> all = Block(0).ShotRows();
    ASSERT_EQ(all.size(), 200u) << "scrolled to the end, every row up to it exists";
    EXPECT_FALSE(all.front()->Owner().ActiveSelf());
    EXPECT_TRUE(all.back()->Owner().ActiveSelf());
    EXPECT_EQ(Block(0).RowNumberText(200), "200");
    EXPECT_EQ(all.front(), first.front()) << "a built row is kept, with its selection";
}

TEST_F(ShotHistoryTableTest, SelectAllReachesTheRowsNotBuiltYet)
{
    std::vector<simulation::TFlightData> shots;
    for (int id = 1; id <= 200; ++id)
        shots.push_back(Shot(id, "7 IRON", 140.0f));
    Open(shots);
    ASSERT_LT(Block(0).ShotRows().size(), 200u);
    history::ShotHistoryHeaderView& header = *Block(0).Header();
    // Every built row gets selected, yet the header must not report all as selected, since the
    // block also counts shots whose rows do not exist yet.
    for (ShotHistoryRowView* built : Block(0).ShotRows())
        built->SelectRow();
    EXPECT_FALSE(header.IsSelectedAll()) << "the rows not built yet are not selected";
    // Selecting all builds the remaining rows without any scrolling, which is why the last one
    // exists but is inactive.
    header.OnSelectAllButtonClick();
    const std::vector<ShotHistoryRowView*> rows = Block(0).ShotRows();
    ASSERT_EQ(rows.size(), 200u);
    EXPECT_TRUE(std::all_of(rows.begin(), rows.end(), [](const ShotHistoryRowView* row) { return row->IsSelected(); }));
    EXPECT_TRUE(header.IsSelectedAll());
    EXPECT_FALSE(rows.back()->Owner().ActiveSelf()) << "selected, but off screen";
}

TEST_F(ShotHistoryTableTest, TheExtendedSwitchHidesTheLastFourColumns)
{
    Open({Shot(1, "7 IRON", 140.0f)});
    Table().SetExtendedColumns(false);
    // The same row is watched through both switches, so the setting has to reach rows that are
    // already built. _cells is indexed by the column's enum value, so the order of the cells must
    // follow ShotHistoryColumn.
    const ShotHistoryRowView& row = *Block(0).ShotRows()[0];
    EXPECT_FALSE(row._cells[static_cast<std::size_t>(ShotHistoryColumn::FaceToTarget)]->Owner().ActiveSelf());
    EXPECT_TRUE(row._cells[static_cast<std::size_t>(ShotHistoryColumn::Carry)]->Owner().ActiveSelf());
    Table().SetExtendedColumns(true);
    EXPECT_TRUE(row._cells[static_cast<std::size_t>(ShotHistoryColumn::FaceToTarget)]->Owner().ActiveSelf());
}

// The table is built once with its scene; the units chosen since then head the columns.
TEST_F(ShotHistoryTableTest, TheHeadingsShowTheUnitsChosenWhenTheHistoryOpens)
{
    // Finds a heading's unit text by object path. The names in the path must match those of the
    // table's child objects, for instance Heading_carry, or there is no text to read.
    const auto units = [this](const char* column)
    {
        const std::string path = std::string("Headings/Content/Heading_") + column + "/Units";
        return Table().Owner().FindChild(path)->GetComponent<engine::Text>()->text;
    };
    app::UnitsConverter::Instance().SetIsMetricsEnabled(true);
    app::UnitsConverter::Instance().SetIsKPHEnabled(true);
    Open({Shot(1, "7 IRON", 140.0f)});
    EXPECT_EQ(units("carry"), app::LocalizationManager::GetLocalizedString("Units_MetersAbbr"));
    EXPECT_EQ(units("ball-speed"), app::LocalizationManager::GetLocalizedString("Units_KPH"));
    // Ends with metres and km/h switched off, the setting under which a carry of 140 shows as
    // "140" in the other tests.
    app::UnitsConverter::Instance().SetIsMetricsEnabled(false);
    app::UnitsConverter::Instance().SetIsKPHEnabled(false);
    Open({Shot(1, "7 IRON", 140.0f)});
    EXPECT_EQ(units("carry"), app::LocalizationManager::GetLocalizedString("Units_YardsAbbr"));
    EXPECT_EQ(units("ball-speed"), app::LocalizationManager::GetLocalizedString("Units_MPH"));
}

/// The table in the range scene, fed by a flights model, with the flight manager deleting through it.
class RangeShotTableTest : public ShotHistoryTableTest
{
  protected:
    // The base constructor has already built one screen, which this one replaces. The range scene
    // is loaded before the new screen is built, because the delete buttons depend on being in the
    // range, and the subscription comes last because it needs the finished table.
    RangeShotTableTest()
    {
        GetEngine().Scenes().Register(simulation::RangeScene::kName, 77, [](engine::Scene&) {});
        EXPECT_TRUE(GetEngine().Scenes().LoadScene(simulation::RangeScene::kName));
        engine::SceneObject& canvas = ui::CreateCanvas("RangeCanvas");
        screen = history::ShotHistoryScreens::BuildMainMenu(canvas);
        manager = engine::SceneObject::Create("Flights")->AddComponent<simulation::CBallFlightManager>();
        // Deletes travel from a row's button through the table to the manager, which removes the
        // shot from this flights model.
        manager->InitShotDeletion(nullptr, nullptr, &flights, nullptr);
        manager->SubscribeShotHistoryDeletes(nullptr, screen->tableView.Get());
    }

    // Puts the shots in the model and groups those same shared objects, so a change made through a
    // block shows in flights too. Init gets the addresses of the groups and the graph, which is
    // why both are members that last as long as the test.
    void Fill(std::vector<simulation::TFlightData> shots)
    {
        for (auto& shot : shots)
        {
            shot.SetFlagDataIsGood();
            flights.GetFlights().push_back(std::make_shared<simulation::TFlightData>(std::move(shot)));
        }
        groups = history::ShotGroups::SortData(flights.GetFlights(), false, nullptr);
        screen->Show();
        Table().Init(&graph, &groups, nullptr, nullptr, true);
        Step();
    }

    simulation::FlightsModel flights;
    history::SessionGroups groups;
    GraphRecorder graph;
    simulation::CBallFlightManager* manager = nullptr;
};

// Deleting the second of three shots deletes it from the flights model, renumbers the rest 1
// and 2 and recomputes the average row and the dispersion; deleting the only shot of a block hides it.
TEST_F(RangeShotTableTest, DeletingRenumbersRecomputesAndHidesAnEmptiedBlock)
{
    // Removing the 150 leaves 140 and 160: the old third row becomes number 2 and reads "160", and
    // the average is 300 / 2 = 150.
    Fill({Shot(1, "7 IRON", 140.0f), Shot(2, "7 IRON", 150.0f), Shot(3, "7 IRON", 160.0f),
          Shot(4, "DRIVER", 230.0f)});
    ShotHistoryClubView& irons = Block(0);
    ASSERT_NE(irons.DeleteButton(2), nullptr);
    EXPECT_NE(irons.Header()->DispersionLabel(), "--");
    irons.ShotRows()[1]->SelectRow();

    irons.DeleteButton(2)->onClick.Invoke();
    EXPECT_EQ(flights.ShotsCount(), 3);
    ASSERT_EQ(irons.ShotRows().size(), 2u);
    EXPECT_EQ(irons.RowNumberText(2), "2");
    EXPECT_EQ(irons.ShotRows()[1]->CellText(ShotHistoryColumn::Carry), "160");
    EXPECT_EQ(irons.AverageRow()->CellText(ShotHistoryColumn::Carry), "150");
    // Two shots are left: the dispersion follows the delete.
    EXPECT_EQ(irons.Header()->DispersionLabel(), "--");
    // The deleted row was deselected first, so the graph heard of it.
    EXPECT_EQ(graph.calls.back(), (std::pair<bool, std::string>{false, "2"}));

    // The number counts within the block, so the driver shot with id 4 is number 1 here. The
    // emptied block is hidden but stays in the list, so Block(1) can still be asked afterwards.
    Block(1).DeleteButton(1)->onClick.Invoke();
    EXPECT_FALSE(Block(1).IsShown());
    EXPECT_EQ(flights.ShotsCount(), 2);
    EXPECT_EQ(Table().ShotRows().size(), 2u);
}

TEST_F(RangeShotTableTest, TheFlightManagerStopsDeletingWhenDisabled)
{
    Fill({Shot(1, "7 IRON", 140.0f), Shot(2, "7 IRON", 150.0f)});
    EXPECT_EQ(manager->ShotHistoryDeleteSubscriptions(), 1);
    // Disabling drops the manager's one subscription, so the click below no longer reaches the
    // model and both shots stay.
    manager->SetEnabled(false);
    EXPECT_EQ(manager->ShotHistoryDeleteSubscriptions(), 0);
    Block(0).DeleteButton(1)->onClick.Invoke();
    EXPECT_EQ(flights.ShotsCount(), 2);
}

// A shot taken out of the shot score hides that row's score and recomputes the average score.
TEST_F(RangeShotTableTest, APerShotIncludeChangeUpdatesTheRowAndTheAverage)
{
    Fill({Shot(1, "7 IRON", 140.0f, 80.0f), Shot(2, "7 IRON", 150.0f, 60.0f)});
    ShotHistoryClubView& block = Block(0);
    // Both scores count at first: (80 + 60) / 2 = 70. Once shot 2 is left out, the 80 stands
    // alone.
    EXPECT_EQ(block.AverageRow()->CellText(ShotHistoryColumn::ShotScore), "70");
    // Takes the new include state and the shot number. Number 2 is index 1 in the flights list,
    // and the flag changes on that stored shot itself.
    block.OnIncludeShotScoreClick(false, 2);
    EXPECT_FALSE(flights.GetFlights()[1]->isIncludeShotScore);
    EXPECT_FALSE(block.ShotRows()[1]->IsShotScoreShown());
    EXPECT_TRUE(block.ShotRows()[0]->IsShotScoreShown());
    EXPECT_EQ(block.AverageRow()->CellText(ShotHistoryColumn::ShotScore), "80");
}

} // namespace
