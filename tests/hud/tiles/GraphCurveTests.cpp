/*
 * Checks how a flight's trajectory becomes a line of positions in a graph area, and how a manager
 * creates, shows, hides and removes one such graph per shot. Synthetic trajectories with known
 * lengths go through RenderLine, and the tests compare the positions, which depend on the units
 * setting at the time of the call. The manager tests reuse the curve fixture, add shots to a
 * flights model and ask the manager to draw; apart from one test, they call Initialize first.
 */
#include "app/settings/UnitsConverter.h"
#include "engine/EngineTestSupport.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "hud/numeric/LineGraphManager.h"
#include "hud/tiles/GraphCurve.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/game/models/FlightsModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

// Builds a flight with evenly spaced points along z that drifts sideways in proportion and rises
// to 2.5 halfway, as 10 x 0.5 x 0.5. A single point gets t = 0, which avoids dividing zero by
// zero.
std::vector<simulation::TFlightPoint> Straight(int points, float lengthMetres, float sideAtEnd = 0.0f)
{
    std::vector<simulation::TFlightPoint> result;
    for (int i = 0; i < points; ++i)
    {
        const float t = points > 1 ? static_cast<float>(i) / static_cast<float>(points - 1) : 0.0f;
        result.emplace_back(engine::Vector3{sideAtEnd * t, 10.0f * t * (1.0f - t), lengthMetres * t},
                            static_cast<float>(i));
    }
    return result;
}

class GraphCurveTest : public engine::testing::EngineTest
{
  protected:
    GraphCurveTest()
    {
        // The units setting is shared by the whole process, so it is set before a test and put
        // back in the destructor; otherwise a metric test would change the distances in later
        // ones.
        app::UnitsConverter::Instance().SetIsMetricsEnabled(false);
        auto* canvas = &engine::DefaultControls::CreateCanvas("Canvas")->Owner();
        area = engine::DefaultControls::CreateRect("Area", canvas, {350.0f, 100.0f});
        auto* object = engine::SceneObject::Create("Graph", &area->Owner());
        object->AddComponent<engine::RectTransform>();
        curve = object->AddComponent<hud::GraphCurve>();
        curve->_graphTransform = area;
        dot = engine::DefaultControls::CreateImage("Dot", object);
        curve->_endDot = &dot->Owner();
    }

    ~GraphCurveTest() override { app::UnitsConverter::Instance().SetIsMetricsEnabled(false); }

    engine::RectTransform* area = nullptr;
    hud::GraphCurve* curve = nullptr;
    engine::Image* dot = nullptr;
};

TEST_F(GraphCurveTest, SamplingKeepsEveryTenthPointAndEndsAtTheLastOne)
{
    // 305 / 10 is cut to 30 positions, and the last one is the flight's true end. Point 300 in its
    // place would lie at 98.7 m, about 107.9 units, and fail the tolerance below.
    const auto points = Straight(305, 100.0f);
    curve->RenderLine(points, false, 1.0f, 1.0f, true);
    ASSERT_EQ(curve->Positions().size(), 30u);
    // Imperial: 100 m in a 350-wide area for 350 yd spans 109.4 units.
    EXPECT_NEAR(curve->Positions().back().z, 109.361f, 0.01f);
    EXPECT_TRUE(curve->IsEndDotShown());
}

TEST_F(GraphCurveTest, ShortFlightKeepsItsFirstAndLastPoint)
{
    // Both counts are shorter than one sampling step of ten, yet the line keeps its two ends.
    for (int count : {9, 2})
    {
        curve->RenderLine(Straight(count, 50.0f), false, 1.0f, 1.0f, true);
        ASSERT_EQ(curve->Positions().size(), 2u) << count;
        EXPECT_FLOAT_EQ(curve->Positions().front().z, 0.0f);
        EXPECT_NEAR(curve->Positions().back().z, 50.0f * 1.09361f, 0.01f);
    }
    // A lone point has no second end, so the minimum of two positions does not apply.
    curve->RenderLine(Straight(1, 0.0f), false, 1.0f, 1.0f, true);
    EXPECT_EQ(curve->Positions().size(), 1u);
}

TEST_F(GraphCurveTest, MetricDistancesAreNotConverted)
{
    // Units have to be chosen before RenderLine. The 350-wide area then stands for 350 m, so 100 m
    // span 100 units and not 109.4.
    app::UnitsConverter::Instance().SetIsMetricsEnabled(true);
    curve->RenderLine(Straight(20, 100.0f), false, 1.0f, 1.0f, false);
    EXPECT_FLOAT_EQ(curve->Positions().back().z, 100.0f);
}

TEST_F(GraphCurveTest, TopViewClipsAShotLeavingTheAreaSidewaysWithoutEndDot)
{
    curve->_viewType = hud::GraphCurve::ViewType::TopView;
    curve->_clipGraph = true;
    // Limit 0.49 x 100 = 49 units; the side reaches 100 m (109 units) at the end.
    curve->RenderLine(Straight(100, 100.0f, 100.0f), false, 1.0f, 1.0f, false);
    const auto& positions = curve->Positions();
    // The first point past the limit is kept and ends the line. The side grows by 109.361 / 99,
    // about 1.105 units a point, so point 44 lies at 48.6 and point 45, at 49.7, is the last one
    // drawn.
    ASSERT_LT(positions.size(), 100u);
    EXPECT_GT(positions.back().x, 49.0f);
    EXPECT_LE(positions[positions.size() - 2].x, 49.0f);
    EXPECT_FALSE(curve->IsEndDotShown());
}

TEST_F(GraphCurveTest, SelectionWidensTheLineAndKeepsTheDot)
{
    curve->RenderLine(Straight(20, 100.0f), false, 1.0f, 1.0f, true);
    const float dotScale = dot->GetTransform().LocalScale().x;
    EXPECT_FLOAT_EQ(dotScale, 4.0f * 4.3f);
    // The dot keeps its 4 x 4.3 = 17.2 although the line width changes, so its scale must not be
    // worked out again from the selected width.
    curve->SetSelected(true);
    EXPECT_FLOAT_EQ(curve->LineWidth(), 1.5f);
    EXPECT_FLOAT_EQ(dot->GetTransform().LocalScale().x, dotScale);
}

class LineGraphManagerTest : public GraphCurveTest
{
  protected:
    LineGraphManagerTest()
    {
        // The inherited curve is handed to the manager as lineGraph and is hidden so that it does
        // not count as a visible line itself.
        curve->Owner().SetActive(false);
        manager = area->Owner().AddComponent<hud::LineGraphManager>();
        manager->lineGraph = curve;
    }

    // Stores a flight in the model and then asks the manager for its regular graph, so Initialize
    // must have run. Lengths differ by id, and the returned pointer lets a test replay or delete
    // that same flight.
    std::shared_ptr<simulation::TFlightData> AddShot(int id)
    {
        auto flight = std::make_shared<simulation::TFlightData>();
        flight->esnShotId = id;
        flight->timeOfHit = "shot " + std::to_string(id);
        flight->trajectory = Straight(40, 80.0f + static_cast<float>(id));
        flights.AddFlight(flight);
        manager->CreateLineGraph(flight.get(), false);
        return flight;
    }

    // False both for a shot without a graph and for one whose graph is hidden; use GraphFor where
    // the difference matters.
    [[nodiscard]] bool Shown(int id) const
    {
        const hud::GraphCurve* graph = manager->GraphFor(id);
        return graph != nullptr && graph->Owner().ActiveSelf();
    }

    simulation::FlightsModel flights;
    hud::LineGraphManager* manager = nullptr;
};

TEST_F(LineGraphManagerTest, DrawingBeforeInitializeOnlyLogs)
{
    // Without Initialize the manager has no flights model, so all three calls have to return
    // without creating anything.
    manager->DrawLines(1);
    manager->DisableAllLines();
    manager->DeleteLines();
    EXPECT_EQ(manager->GraphCount(), 0);
}

TEST_F(LineGraphManagerTest, WithoutSelectionTheWindowIsTheNewestShots)
{
    manager->Initialize(false, nullptr, &flights, nullptr);
    for (int id : {11, 12, 13})
        AddShot(id);
    // A new flight object with a known id must not add a graph, which shows that graphs are keyed
    // by shot id and not by flight object.
    AddShot(12);
    EXPECT_EQ(manager->GraphCount(), 3) << "one graph per shot id";
    manager->DrawLines(3);
    EXPECT_TRUE(Shown(11) && Shown(12) && Shown(13)) << "no tracer manager: every graph";
    // Nothing was selected, so the newest shot takes the look of the selected one: its default
    // colour and the front depth. Shot 11 lies further back and is drawn with a red of 0.5.
    EXPECT_EQ(manager->GraphFor(13)->LineColor(), manager->GraphFor(13)->DefaultColor());
    EXPECT_FLOAT_EQ(manager->GraphFor(13)->ZDepth(), 23.0f) << "the selected graph lies in front";
    EXPECT_FLOAT_EQ(manager->GraphFor(11)->ZDepth(), 20.0f);
    EXPECT_FLOAT_EQ(manager->GraphFor(11)->LineColor().r, 0.5f);
    EXPECT_EQ(manager->GraphFor(12)->Owner().Name(), "Graph_12");
}

TEST_F(LineGraphManagerTest, ReplayGraphIsShownAloneUntilReset)
{
    manager->Initialize(false, nullptr, &flights, nullptr);
    std::shared_ptr<simulation::TFlightData> third;
    for (int id = 1; id <= 5; ++id)
    {
        auto shot = AddShot(id);
        if (id == 3)
            third = shot;
    }
    // Shot 3 already has a regular graph. The true flag makes a separate replay curve for the same
    // flight, and drawing then hides every regular graph, including that of shot 3.
    manager->CreateLineGraph(third.get(), true);
    manager->DrawLines(3);
    ASSERT_NE(manager->ReplayCurve(), nullptr);
    EXPECT_EQ(manager->ReplayCurve()->Owner().Name(), "Graph_Replay");
    EXPECT_TRUE(manager->ReplayCurve()->Owner().ActiveSelf());
    for (int id = 1; id <= 5; ++id)
        EXPECT_FALSE(Shown(id)) << id;
    // The regular graphs were hidden and not deleted, so a reset followed by another draw brings
    // shot 3 back without creating it again.
    manager->ResetReplayCurve();
    manager->DrawLines(3);
    EXPECT_TRUE(Shown(3));
}

TEST_F(LineGraphManagerTest, DeletedFlightLosesItsGraph)
{
    manager->Initialize(false, nullptr, &flights, nullptr);
    AddShot(1);
    auto second = AddShot(2);
    // The manager gets no call of its own. The deletion in the model has to reach it through the
    // link made in Initialize.
    flights.DeleteFlight(second.get());
    EXPECT_EQ(manager->GraphCount(), 1);
    EXPECT_EQ(manager->GraphFor(2), nullptr);
    manager->DeleteLines();
    EXPECT_EQ(manager->GraphCount(), 0);
}

} // namespace
