/*
 * Checks how the graph view keeps curves, average paths, ellipses and panels in step with the rows
 * selected in the table. Load sorts shots into groups and gives them to Init, Row makes table
 * rows, Select reports them to the graph, and ShowGraphTab hides and shows it. Curves react to a
 * selection at once, whereas ellipses wait for the next showing or the dispersion switch, so the
 * order of calls matters in these tests. After a deletion, RemoveShot has to change the groups
 * before OnGroupsChanged is called.
 */
#include "app/settings/UnitsConverter.h"
#include "app/widgets/drawing/EllipseImage.h"
#include "engine/EngineTestSupport.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "history/groups/ShotGroups.h"
#include "history/shots/ShotHistoryRowView.h"
#include "history/shots/graph/SelectedShotsGraphView.h"
#include "history/shots/graph/SelectedShotsView.h"
#include "history/shots/graph/ShotHistoryGraphView.h"
#include "hud/GameSettings.h"
#include "simulation/clubs/Club.h"
#include "simulation/flight/CBallFlightManager.h"
#include "simulation/flight/GenerateTrajectoryService.h"
#include "simulation/flight/GrassModel.h"
#include "simulation/flight/GrassService.h"
#include "simulation/flight/TFlightData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace history
{
namespace
{

using FlightPtr = SessionDataSort::FlightPtr;

/// A shot resting at (lateral, downrange) yards with a straight stored path of `points` points.
FlightPtr Shot(int id, const char* club, float lateralYards, float downrangeYards, int swing = 3,
               const char* player = "")
{
    auto shot = std::make_shared<simulation::TFlightData>();
    shot->esnShotId = id;
    shot->ClubInfo = simulation::Club::GetClubInfoByName(club);
    shot->swingLength = swing;
    shot->eventPlayer = player;
    // Gives each shot its own red value, for example 120 for shot 3. The byte holds ids up to 6,
    // which gives 240; id 7 would wrap round to 24.
    shot->flightColor = {static_cast<std::uint8_t>(40 * id), 200, 90, 255};
    shot->totalPosX = 129.6368f + lateralYards;
    shot->totalPosY = downrangeYards;
    shot->carryPosX = shot->totalPosX;
    // Carry lies 10 yards short of rest, so that an ellipse of carry points can be told from one
    // of rest points.
    shot->carryPosY = downrangeYards - 10.0f;
    // The speed differs from shot to shot, so averages move when one leaves: ids 1 to 4 average
    // 102.5 mph, and without the fourth 102.
    shot->totalSpeedMPH = 100.0f + static_cast<float>(id);
    shot->launchAngle = 15.0f;
    shot->backSpin = 5000.0f;
    for (int i = 0; i < 40; ++i)
    {
        // Dividing by 39 lets t run from 0 to exactly 1 over the 40 points. The 1.09361 below
        // turns yards into metres, so 150 yards end at about 137.16. The height peaks near 5
        // halfway.
        const float t = static_cast<float>(i) / 39.0f;
        shot->trajectory.emplace_back(
            engine::Vector3{118.54f + lateralYards * t / 1.09361f, 20.0f * t * (1.0f - t), downrangeYards * t / 1.09361f},
            t);
    }
    return shot;
}

class ShotHistoryGraphViewTest : public engine::testing::EngineTest
{
  protected:
    ShotHistoryGraphViewTest()
    {
        app::UnitsConverter::Instance().SetIsMetricsEnabled(false);
        // The flight model is ready before the graph exists, so an average path can be simulated
        // as soon as an average row is selected.
        flight.Init(&grass, &grassService);
        canvas = &engine::DefaultControls::CreateCanvas("Canvas")->Owner();
        graph = ShotHistoryGraphView::Build(*canvas);
        Step();
    }

    // Groups come out in the order in which their first shots appear in the list, which is what
    // the group indexes in the tests rely on. With isEvent set, shots are also separated by
    // player. The graph is given the address of the groups member, so a test can change the groups
    // in place and then call OnGroupsChanged.
    void Load(std::vector<FlightPtr> shots, bool isEvent = false)
    {
        source = std::move(shots);
        groups = ShotGroups::SortData(source, isEvent, nullptr);
        graph->Init(&groups);
    }

    /// A table row of a group: shot row n (from 1) or the average row (n = 0).
    ShotHistoryRowView& Row(std::size_t group, int n)
    {
        auto* row = engine::SceneObject::Create("Row", canvas)->AddComponent<ShotHistoryRowView>();
        const auto& shots = groups[group]->dataListTFlightData;
        // The average row has no shot of its own and borrows the group's first, so the group must
        // not be empty.
        row->FlightData = n == 0 ? shots.front() : shots[static_cast<std::size_t>(n - 1)];
        row->ShotNumber = n == 0 ? "AVG" : std::to_string(n);
        row->IsAvg = n == 0;
        auto* total = engine::DefaultControls::CreateText("Total", &row->Owner(), std::to_string(150 + n));
        row->_cells[static_cast<std::size_t>(ShotHistoryColumn::Total)] = total;
        return *row;
    }

    /// The graph tab is switched away and back, as the screen's tabs do.
    void ShowGraphTab()
    {
        graph->Owner().SetActive(false);
        graph->Owner().SetActive(true);
    }

    // Counts the rows passed to Select whose curves are active in both graphs. Rows without
    // curves, or with destroyed ones, add nothing. A row passed to Select twice counts twice, and
    // the list must be cleared once its rows are destroyed, because every pointer in it is
    // dereferenced.
    std::size_t VisibleCurves() const
    {
        std::size_t count = 0;
        for (const auto* row : rows)
            if (const ShotCurvesInfo* curves = graph->CurvesOf(*row); curves != nullptr && curves->TopCurve.IsAlive())
                count += curves->TopCurve->Owner().ActiveSelf() && curves->BottomCurve->Owner().ActiveSelf() ? 1 : 0;
        return count;
    }

    // Remembers the row for VisibleCurves and then reports it to the graph. The tests deselect
    // through the graph directly, which keeps the row from being listed again.
    void Select(ShotHistoryRowView& row, bool selected = true)
    {
        rows.push_back(&row);
        graph->OnShotSelected(selected, row);
    }

    simulation::GrassModel grass;
    // Built from the member above, as service is from flight, so the order of these declarations
    // matters.
    simulation::GrassService grassService{grass};
    simulation::CBallFlightManager flight;
    simulation::GenerateTrajectoryService service{&flight};
    engine::SceneObject* canvas = nullptr;
    ShotHistoryGraphView* graph = nullptr;
    std::vector<FlightPtr> source;
    SessionGroups groups;
    std::vector<ShotHistoryRowView*> rows;
};

TEST_F(ShotHistoryGraphViewTest, ThirdSelectedShotOfAGroupAddsItsEllipseAtTheNextShowing)
{
    // The irons come first and form group 0; the driver is group 1, stays unselected and must add
    // neither curves nor an ellipse.
    Load({Shot(1, "7 IRON", -5.0f, 150.0f), Shot(2, "7 IRON", 4.0f, 160.0f), Shot(3, "7 IRON", 0.0f, 140.0f),
          Shot(4, "DRIVER", 0.0f, 250.0f)});
    Select(Row(0, 1));
    Select(Row(0, 2));
    ShowGraphTab();
    EXPECT_EQ(VisibleCurves(), 2u);
    EXPECT_TRUE(graph->DrawnEllipses().empty());
    EXPECT_FALSE(graph->_ellipseImage->Owner().ActiveSelf());

    ShotHistoryRowView& third = Row(0, 3);
    Select(third);
    EXPECT_TRUE(graph->DrawnEllipses().empty()) << "a selection in the table does not redraw the ellipses";
    ShowGraphTab();
    ASSERT_EQ(graph->DrawnEllipses().size(), 1u);
    EXPECT_TRUE(graph->_ellipseImage->Owner().ActiveSelf());
    EXPECT_GT(graph->DrawnEllipses()[0].EllipseA, 0.0f);

    // The curves are drawn in the shot's tracer colour, in both graphs.
    const ShotCurvesInfo* curves = graph->CurvesOf(third);
    ASSERT_NE(curves, nullptr);
    EXPECT_NEAR(curves->TopCurve->LineColor().r, 120.0f / 255.0f, 1e-6f);
    EXPECT_NEAR(curves->BottomCurve->LineColor().g, 200.0f / 255.0f, 1e-6f);
    EXPECT_GT(curves->TopCurve->Positions().size(), 1u);
}

TEST_F(ShotHistoryGraphViewTest, AverageRowDrawsTheAveragePathAndTheEllipseOfAllShots)
{
    Load({Shot(1, "7 IRON", -5.0f, 150.0f), Shot(2, "7 IRON", 4.0f, 160.0f), Shot(3, "7 IRON", 0.0f, 140.0f),
          Shot(4, "DRIVER", 0.0f, 250.0f), Shot(5, "DRIVER", 3.0f, 240.0f)});
    EXPECT_EQ(graph->AveragePath(*groups[0]), nullptr) << "made when first drawn, not when the table opens";

    ShotHistoryRowView& avg = Row(0, 0);
    Select(avg);
    const std::vector<simulation::TFlightPoint>* average = graph->AveragePath(*groups[0]);
    ASSERT_NE(average, nullptr);
    EXPECT_FALSE(average->empty()) << "re-simulated by the trajectory service";
    const ShotCurvesInfo* curves = graph->CurvesOf(avg);
    ASSERT_NE(curves, nullptr);
    // The curve's points are compared by value with the path the graph keeps for the group, so the
    // line drawn is the average and not the first shot, whose data the row borrows.
    EXPECT_EQ(curves->TopCurve->FlightData, *average);
    // The driver group has two shots only: its ellipse has zero axes.
    Select(Row(1, 0));
    ShowGraphTab();
    // An average row puts an entry in the list even when its group is too small to give the
    // ellipse a size. Two single shots, as in the test above, give no entry.
    ASSERT_EQ(graph->DrawnEllipses().size(), 2u);
    EXPECT_GT(graph->DrawnEllipses()[0].EllipseA, 0.0f);
    EXPECT_EQ(graph->DrawnEllipses()[1].EllipseA, 0.0f);
    EXPECT_EQ(graph->DrawnEllipses()[1].EllipseB, 0.0f);
    EXPECT_EQ(graph->DrawnEllipses()[1].EllipseColor().a, 0.2f);
}

TEST_F(ShotHistoryGraphViewTest, ReselectedRowReusesItsCurvesAndClearViewDestroysThem)
{
    Load({Shot(1, "7 IRON", 0.0f, 150.0f), Shot(2, "7 IRON", 1.0f, 152.0f)});
    ShotHistoryRowView& row = Row(0, 1);
    Select(row);
    // The address serves as identity: deselecting must hide the curve, and selecting again must
    // show that same object.
    const hud::GraphCurve* first = graph->CurvesOf(row)->TopCurve.Get();
    graph->OnShotSelected(false, row);
    EXPECT_EQ(VisibleCurves(), 0u);
    graph->OnShotSelected(true, row);
    EXPECT_EQ(graph->CurvesOf(row)->TopCurve.Get(), first);
    EXPECT_EQ(graph->CurveCount(), 1u);

    // The highlight of a selected-shots button thickens both of the row's lines.
    graph->OnGraphShotSelected(true, &row);
    EXPECT_FLOAT_EQ(graph->CurvesOf(row)->BottomCurve->LineWidth(), hud::GraphCurve::SelectedLineThickness);

    // A copy of the reference is kept, because ClearView drops the record that CurvesOf returns.
    // The copy can still tell afterwards that the curve is gone.
    const engine::Ref<hud::GraphCurve> kept = graph->CurvesOf(row)->TopCurve;
    graph->ClearView();
    Step();
    EXPECT_FALSE(kept.IsAlive());
    EXPECT_EQ(graph->CurveCount(), 0u);
    EXPECT_EQ(graph->AveragePath(*groups[0]), nullptr);
    EXPECT_TRUE(graph->_selectedShotsView->Panels().empty());
}

TEST_F(ShotHistoryGraphViewTest, EventRowsFeedTheirOwnPlayersGroup)
{
    // All three shots share the club and the swing length, so the player's name alone separates
    // the groups. Bob's second shot is selected: his group must count one shot, and Ann's must not
    // get any selection data.
    Load({Shot(1, "7 IRON", 0.0f, 150.0f, 3, "Ann"), Shot(2, "7 IRON", 2.0f, 150.0f, 3, "Bob"),
          Shot(3, "7 IRON", 4.0f, 150.0f, 3, "Bob")},
         true);
    ASSERT_EQ(groups.size(), 2u);
    Select(Row(1, 2));
    ASSERT_TRUE(groups[1]->HistoryDispersionData.SelectedShotsDispData.has_value());
    EXPECT_EQ(groups[1]->HistoryDispersionData.SelectedShotsDispData->ShotsCount(), 1);
    EXPECT_FALSE(groups[0]->HistoryDispersionData.SelectedShotsDispData.has_value());
}

// Two ways of redrawing are compared. Showing the tab uses the distance chosen in the settings,
// here carry, while switching the dispersion toggle on uses the rest points. The mean carry is 140
// yards and the mean rest point 150, so in an image 700 pixels wide the centres would be at -70
// and -50.
TEST_F(ShotHistoryGraphViewTest, DispersionSwitchDrawsTotalsWhileTheTabFollowsTheSetting)
{
    Load({Shot(1, "7 IRON", -5.0f, 150.0f), Shot(2, "7 IRON", 4.0f, 160.0f), Shot(3, "7 IRON", 0.0f, 140.0f)});
    auto* settingsObject = engine::SceneObject::Create("Settings", canvas);
    auto* settings = settingsObject->AddComponent<hud::GameSettings>();
    settings->SetDispersionDistanceTotal(false);
    // Handed over before the first showing, so the first ellipse already uses carry.
    graph->OnDispersionDistanceSettingChanged(settings);
    Select(Row(0, 0));

    ShowGraphTab();
    ASSERT_EQ(graph->DrawnEllipses().size(), 1u);
    const float carryCentre = graph->DrawnEllipses()[0].CenterPoint.x;
    // The toggle acts at once in both directions; the tab does not have to be shown again.
    graph->_showDispersionToggle->SetIsOn(false);
    EXPECT_TRUE(graph->DrawnEllipses().empty());
    EXPECT_FALSE(graph->_ellipseImage->Owner().ActiveSelf());
    graph->_showDispersionToggle->SetIsOn(true);
    ASSERT_EQ(graph->DrawnEllipses().size(), 1u);
    const float totalCentre = graph->DrawnEllipses()[0].CenterPoint.x;
    // Carry points lie 10 yd short of the rest points: 20 pixels at 700 / 350... of this width.
    EXPECT_GT(totalCentre, carryCentre);
    // Showing the tab goes back to the setting, so the centre must return to the carry value.
    ShowGraphTab();
    EXPECT_FLOAT_EQ(graph->DrawnEllipses()[0].CenterPoint.x, carryCentre);
}

TEST_F(ShotHistoryGraphViewTest, DeletedShotLeavesTheAveragePathAndTheEllipse)
{
    // The fourth shot lies 30 yards to the side and at least 40 beyond the others, so it stretches
    // the ellipse and its removal must shrink it.
    Load({Shot(1, "7 IRON", -5.0f, 150.0f), Shot(2, "7 IRON", 4.0f, 160.0f), Shot(3, "7 IRON", 0.0f, 140.0f),
          Shot(4, "7 IRON", 30.0f, 200.0f)});
    ShotHistoryRowView& avg = Row(0, 0);
    ShotHistoryRowView& fourth = Row(0, 4);
    Select(avg);
    Select(fourth);
    ShowGraphTab();
    ASSERT_EQ(graph->DrawnEllipses().size(), 1u);
    // Both values are copied, as the graph replaces its own after the deletion and a reference
    // would compare the new state with itself.
    const app::EllipseData before = graph->DrawnEllipses()[0];
    const std::vector<simulation::TFlightPoint> averageBefore = *graph->AveragePath(*groups[0]);

    // The table deselects the deleted shot's row and the rebuilt rows, then the group loses it.
    graph->OnShotSelected(false, fourth);
    graph->OnShotSelected(false, avg);
    // The shot is identified by its address, so the pointer is taken while the group still holds
    // it.
    const simulation::TFlightData* deleted = groups[0]->dataListTFlightData[3].get();
    ASSERT_TRUE(ShotGroups::RemoveShot(groups, deleted));
    engine::Destroy(&fourth.Owner());
    engine::Destroy(&avg.Owner());
    // The list holds plain pointers to the rows just destroyed, and VisibleCurves would follow
    // them.
    rows.clear();
    Step();
    graph->OnGroupsChanged();
    EXPECT_EQ(graph->CurveCount(), 0u) << "the destroyed rows' curves are gone";
    // The path is made again by OnGroupsChanged itself, before any row is selected; after Init it
    // stays null until first drawn.
    EXPECT_NE(*graph->AveragePath(*groups[0]), averageBefore);

    // The table makes new rows after a deletion. A new average row has no curves yet, so its curve
    // must be created from the recalculated path.
    ShotHistoryRowView& rebuiltAvg = Row(0, 0);
    Select(rebuiltAvg);
    EXPECT_EQ(graph->CurvesOf(rebuiltAvg)->TopCurve->FlightData, *graph->AveragePath(*groups[0]));
    ShowGraphTab();
    ASSERT_EQ(graph->DrawnEllipses().size(), 1u);
    EXPECT_LT(graph->DrawnEllipses()[0].EllipseA, before.EllipseA);
    EXPECT_EQ(groups[0]->HistoryDispersionData.FullDispersionData.ShotsCount(), 3);
}

// The driver comes first in the list and is group 0, so removing its only shot moves the irons
// from index 1 to index 0. The iron's average row stays selected throughout, and its path and
// ellipse must still be found after the move.
TEST_F(ShotHistoryGraphViewTest, GroupEmptiedByADeleteLeavesNothingBehind)
{
    Load({Shot(1, "DRIVER", 0.0f, 250.0f), Shot(2, "7 IRON", -5.0f, 150.0f), Shot(3, "7 IRON", 4.0f, 160.0f),
          Shot(4, "7 IRON", 0.0f, 140.0f)});
    ShotHistoryRowView& driverAvg = Row(0, 0);
    Select(driverAvg);
    Select(Row(1, 0));
    // The row is deselected while its group still exists, in the same order as in the test above.
    graph->OnShotSelected(false, driverAvg);
    ASSERT_TRUE(ShotGroups::RemoveShot(groups, groups[0]->dataListTFlightData[0].get()));
    ASSERT_EQ(groups.size(), 1u) << "the emptied driver group is gone";
    graph->OnGroupsChanged();
    ShowGraphTab();
    // One ellipse means that the iron's is still drawn and that nothing remains of the driver's.
    ASSERT_EQ(graph->DrawnEllipses().size(), 1u);
    EXPECT_NE(graph->AveragePath(*groups[0]), nullptr);
}

} // namespace
} // namespace history
