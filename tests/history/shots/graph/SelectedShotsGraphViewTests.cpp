/*
 * Drives the selected-shots panels through the graph view and checks their buttons. The fixture
 * builds a canvas and a graph, sorts three shots of one club into groups and passes them to Init;
 * each test then makes table rows and reports them to OnShotSelected. From there the graph shows
 * or hides the club's panel, and the tests read its buttons, colours and press animation and the
 * curves a pressed button highlights. Time is advanced by explicit Step and Steps calls, so the
 * animation checks depend on how many were made.
 */
#include "app/settings/UnitsConverter.h"
#include "engine/EngineTestSupport.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "history/groups/ShotGroups.h"
#include "history/shots/ShotHistoryRowView.h"
#include "history/shots/graph/SelectedShotsGraphView.h"
#include "history/shots/graph/SelectedShotsView.h"
#include "history/shots/graph/ShotHistoryClubGraphView.h"
#include "history/shots/graph/ShotHistoryGraphView.h"
#include "simulation/clubs/Club.h"
#include "simulation/flight/TFlightData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace history
{
namespace
{

class SelectedShotsGraphViewTest : public engine::testing::EngineTest
{
  protected:
    SelectedShotsGraphViewTest()
    {
        // The converter is a process-wide singleton, so yards are set here instead of relying on
        // what an earlier test left behind.
        app::UnitsConverter::Instance().SetIsMetricsEnabled(false);
        canvas = &engine::DefaultControls::CreateCanvas("Canvas")->Owner();
        graph = ShotHistoryGraphView::Build(*canvas);
        for (int id = 1; id <= 3; ++id)
        {
            auto shot = std::make_shared<simulation::TFlightData>();
            shot->esnShotId = id;
            // All three shots share a club and the default swing length, so they give the same
            // panel key and one panel serves the whole fixture.
            shot->ClubInfo = simulation::Club::GetClubInfoByName("7 IRON");
            shot->flightColor = {200, 50, 50, 255};
            shot->trajectory = {{{118.54f, 0.0f, 0.0f}, 0.0f}, {{118.54f, 10.0f, 80.0f}, 2.0f}};
            shots.push_back(shot);
        }
        groups = ShotGroups::SortData(shots, false, nullptr);
        graph->Init(&groups);
        panels = graph->_selectedShotsView.Get();
        Step();
    }

    // Makes a row for shot n, counted from 1, or the average row for n = 0. The average row
    // borrows the first shot's flight data, so it belongs to the same panel. The total is 160 + n,
    // which lets a test recognise the row in a button's text: Row(2) carries "162". Each call
    // creates a new row, so keep the reference to deselect the same one.
    ShotHistoryRowView& Row(int n)
    {
        auto* row = engine::SceneObject::Create("Row", canvas)->AddComponent<ShotHistoryRowView>();
        row->FlightData = shots[static_cast<std::size_t>(n == 0 ? 0 : n - 1)];
        row->ShotNumber = n == 0 ? "AVG" : std::to_string(n);
        row->IsAvg = n == 0;
        auto* total = engine::DefaultControls::CreateText("Total", &row->Owner(), std::to_string(160 + n));
        row->_cells[static_cast<std::size_t>(ShotHistoryColumn::Total)] = total;
        return *row;
    }

    // Looked up by key on each call, not stored; the first shot's key stands for all three shots.
    SelectedShotsView* Panel() const
    {
        return panels->PanelOf(SelectedShotsGraphView::GetClubViewKey(*shots.front()));
    }

    // Reads the labels in the panel's own order, so one comparison covers order and content. The
    // panel has to exist already.
    std::vector<std::string> ButtonTexts() const
    {
        std::vector<std::string> texts;
        for (const ShotHistoryShotGraphButton* button : Panel()->ButtonsInOrder())
            texts.push_back(button->_shotNumber->text);
        return texts;
    }

    // The press animation moves this width between 0 and kCheckmarkWidth, so it shows how far the
    // animation has got.
    static float BarWidth(const ShotHistoryShotGraphButton& button)
    {
        return button._animCheckmarkImage->GetComponent<engine::RectTransform>()->sizeDelta.x;
    }

    engine::SceneObject* canvas = nullptr;
    ShotHistoryGraphView* graph = nullptr;
    SelectedShotsGraphView* panels = nullptr;
    std::vector<SessionDataSort::FlightPtr> shots;
    // Init receives the address of this member, so it has to live as long as the graph is in use.
    SessionGroups groups;
};

TEST_F(SelectedShotsGraphViewTest, ButtonsStandInRowOrderWithTheAverageLast)
{
    ShotHistoryRowView& third = Row(3);
    ShotHistoryRowView& first = Row(1);
    ShotHistoryRowView& avg = Row(0);
    // The rows are selected out of order and the first one twice: the expected 1, 3, AVG shows
    // that buttons are sorted and that a repeated selection adds no second one.
    graph->OnShotSelected(true, third);
    graph->OnShotSelected(true, first);
    graph->OnShotSelected(true, avg);
    graph->OnShotSelected(true, first);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(ButtonTexts(), (std::vector<std::string>{"1", "3", "AVG"}));
    EXPECT_EQ(panels->Panels().size(), 1u);

    const SelectedShotsView& panel = *Panel();
    EXPECT_EQ(panel.ButtonOf(avg)->_checkmarkImage->color, panel.AvgShotColor);
    EXPECT_EQ(panel.ButtonOf(first)->_animCheckmarkImage->color, panel.ShotColor);
    // The club's colour comes from the shots' flightColor bytes divided by 255.
    EXPECT_EQ(panel._clubView->_clubColor->color, engine::Color(200.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f));
}

TEST_F(SelectedShotsGraphViewTest, PanelHidesWithItsLastButtonAndComesBackForTheSameKey)
{
    ShotHistoryRowView& row = Row(2);
    graph->OnShotSelected(true, row);
    // Kept so that the check further down can tell the same panel from a new one with an equal
    // key.
    SelectedShotsView* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->Owner().ActiveSelf());
    graph->OnShotSelected(false, row);
    EXPECT_FALSE(panel->Owner().ActiveSelf());
    EXPECT_EQ(panel->ButtonCount(), 0u);

    ShotHistoryRowView& other = Row(1);
    graph->OnShotSelected(true, other);
    EXPECT_EQ(Panel(), panel);
    EXPECT_TRUE(panel->Owner().ActiveSelf());
    EXPECT_EQ(ButtonTexts(), std::vector<std::string>{"1"});
}

TEST_F(SelectedShotsGraphViewTest, PressingAButtonShowsTheDistanceAfterItsAnimationAndHighlightsThePaths)
{
    ShotHistoryRowView& row = Row(2);
    graph->OnShotSelected(true, row);
    Step();
    ShotHistoryShotGraphButton* button = Panel()->ButtonOf(row);
    ASSERT_NE(button, nullptr);
    engine::Text& distance = *button->_shotDistance;
    // The text is filled in on selection, while the label is still hidden.
    EXPECT_EQ(distance.text, "162 " + app::UnitsConverter::CurrentDistanceUnitsShort());
    EXPECT_FALSE(distance.Owner().ActiveSelf());

    button->ButtonToggle()->SetIsOn(true);
    EXPECT_EQ(button->AnimState(), "Select");
    EXPECT_EQ(button->_shotNumber->color, engine::Color::White());
    EXPECT_FLOAT_EQ(graph->CurvesOf(row)->TopCurve->LineWidth(), hud::GraphCurve::SelectedLineThickness);
    // Six steps of 0.02 s reach 0.12 s, inside the growth; the ten that follow reach 0.32 s and
    // are past it.
    Steps(6, 0.02);
    EXPECT_FALSE(distance.Owner().ActiveSelf()) << "not before the 0.2 s growth ends";
    Steps(10, 0.02);
    EXPECT_TRUE(distance.Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(BarWidth(*button), ShotHistoryShotGraphButton::kCheckmarkWidth);
    EXPECT_EQ(row.ShotNumber, "2") << "the table's row is left as it is";

    button->ButtonToggle()->SetIsOn(false);
    EXPECT_FALSE(distance.Owner().ActiveSelf()) << "hidden at once";
    EXPECT_FLOAT_EQ(graph->CurvesOf(row)->TopCurve->LineWidth(), hud::GraphCurve::UnselectedLineThickness);
    // At 0.06 s the bar is still shrinking and must have some width left; at 0.30 s it must be
    // gone.
    Steps(3, 0.02);
    EXPECT_GT(BarWidth(*button), 0.0f);
    Steps(12, 0.02);
    EXPECT_FLOAT_EQ(BarWidth(*button), 0.0f);
}

TEST_F(SelectedShotsGraphViewTest, UnselectedButtonComesBackWithoutAnimation)
{
    ShotHistoryRowView& row = Row(1);
    graph->OnShotSelected(true, row);
    Step();
    ShotHistoryShotGraphButton* button = Panel()->ButtonOf(row);
    button->ButtonToggle()->SetIsOn(true);
    Steps(15, 0.02);
    button->ButtonToggle()->SetIsOn(false);
    // No step runs between switching off and hiding the panel, so the shrinking is cut short.
    // Shown again, the button must be at rest, with no tween left on the bar.
    Panel()->Owner().SetActive(false);
    Panel()->Owner().SetActive(true);
    EXPECT_EQ(engine::Tweens::CountFor(button->_animCheckmarkImage->Owner()), 0);
    EXPECT_FLOAT_EQ(BarWidth(*button), 0.0f);
    EXPECT_FALSE(button->_shotDistance->Owner().ActiveSelf());
}

} // namespace
} // namespace history
