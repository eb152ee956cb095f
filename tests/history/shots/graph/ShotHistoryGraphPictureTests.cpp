/*
 * Renders the shot graph into an offscreen surface and judges the picture by counting pixels of
 * expected colours. The fixture sets up the renderer, the frame drawer and the ball flight model,
 * or skips the test where no surface can be created. The test loads shots, selects rows, presses a
 * button, lets the animation finish and captures one frame. It then takes the rectangles of the
 * plots and the button from the live scene and counts matching pixels inside them, with colour
 * ranges wide enough to allow for blending.
 */
#include "app/settings/UnitsConverter.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/EngineTestSupport.h"
#include "engine/assets/Texture2D.h"
#include "engine/draw/FrameDrawer.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/Renderer.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectGeometry.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "history/groups/ShotGroups.h"
#include "history/shots/ShotHistoryRowView.h"
#include "history/shots/graph/SelectedShotsGraphView.h"
#include "history/shots/graph/SelectedShotsView.h"
#include "history/shots/graph/ShotHistoryGraphView.h"
#include "simulation/clubs/Club.h"
#include "simulation/flight/CBallFlightManager.h"
#include "simulation/flight/GenerateTrajectoryService.h"
#include "simulation/flight/GrassModel.h"
#include "simulation/flight/GrassService.h"
#include "simulation/flight/TFlightData.h"

#include "support/FramePixels.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace history
{
namespace
{

namespace ui = app::ShellWidgets;

// The colours are far apart in red and blue, so the pixel conditions in the test can tell an
// iron's path from a driver's. Changing one means checking those ranges too.
constexpr simulation::Color32 kIronRed{230, 40, 40, 255};
constexpr simulation::Color32 kDriverBlue{40, 120, 255, 255};

/// A shot resting at (lateral, downrange) yards with a parabolic stored path to that point.
SessionDataSort::FlightPtr Shot(int id, const char* club, simulation::Color32 colour, float lateralYards,
                                float downrangeYards)
{
    auto shot = std::make_shared<simulation::TFlightData>();
    shot->esnShotId = id;
    shot->ClubInfo = simulation::Club::GetClubInfoByName(club);
    shot->flightColor = colour;
    // Rest and carry points are in yards with the tee's lateral offset added, while the stored
    // path below is in metres, hence its factor 0.9144. Carry equals rest, so the ellipse is the
    // same whichever distance is in use.
    shot->totalPosX = ShotHistoryGraphView::kTeeLateralYards + lateralYards;
    shot->totalPosY = downrangeYards;
    shot->carryPosX = shot->totalPosX;
    shot->carryPosY = downrangeYards;
    // Launch values for the re-simulated average path.
    shot->totalSpeedMPH = 120.0f;
    shot->launchAngle = 16.3f;
    shot->backSpin = 7000.0f;
    shot->sideSpin = 100.0f * lateralYards;
    // The loop includes 120, so t ends at exactly 1 and the path reaches the rest point. The
    // height is 0 at both ends and 30 at t = 0.5.
    for (int i = 0; i <= 120; ++i)
    {
        const float t = static_cast<float>(i) / 120.0f;
        shot->trajectory.emplace_back(engine::Vector3{118.5399f + lateralYards * 0.9144f * t,
                                                      30.0f * 4.0f * t * (1.0f - t), downrangeYards * 0.9144f * t},
                                      t * 6.0f);
    }
    return shot;
}

class OffscreenShotHistoryGraphPicture : public engine::testing::EngineTest
{
  protected:
    // Builds the drawing chain from the surface upwards, as the renderer needs the surface and the
    // drawer needs the renderer. A skip leaves before any of this, and TearDown then resets
    // pointers that are still empty.
    void SetUp() override
    {
        _surface = engine::OffscreenSurface::Create(1280, 720);
        if (_surface == nullptr)
            GTEST_SKIP() << "no offscreen GL surface on this machine";
        app::UnitsConverter::Instance().SetIsMetricsEnabled(false);
        _renderer = std::make_unique<engine::Renderer>(*_surface);
        _drawer = std::make_unique<engine::FrameDrawer>(*_renderer);
        _drawer->Install(GetEngine());
        // This has to come before an average row is selected, because its path is simulated from
        // the launch values and not read from a stored trajectory.
        _flight.Init(&_grass, &_grassService);
    }

    // The drawer refers to the renderer and the renderer to the surface, so they go in reverse
    // order; the surface lasts until the fixture itself is destroyed.
    void TearDown() override
    {
        _drawer.reset();
        _renderer.reset();
    }

    // Both requests are made before the step, because that step draws the frame that answers them.
    // The callback writes to a local variable by reference, so it has to run within the step. The
    // result stays null if no texture was delivered. The same frame is also written to disk under
    // the given name.
    std::shared_ptr<engine::Texture2D> Capture(const std::string& artefact)
    {
        const std::filesystem::path folder = std::filesystem::path(MORVANE_BINARY_DIR) / "test-artefacts" / "history";
        std::filesystem::create_directories(folder);
        _drawer->RequestScreenshot(folder / artefact);
        std::shared_ptr<engine::Texture2D> frame;
        _drawer->RequestFrameTexture([&frame](std::shared_ptr<engine::Texture2D> texture) { frame = std::move(texture); });
        Step();
        return frame;
    }

    // Shot rows count from 1; n = 0 gives the average row, which borrows the group's first shot.
    // The total is the same for every row, since no pixel check reads it.
    ShotHistoryRowView& Row(engine::SceneObject& parent, const SessionDataSort& group, int n)
    {
        auto* row = engine::SceneObject::Create("Row", &parent)->AddComponent<ShotHistoryRowView>();
        row->FlightData = group.dataListTFlightData[static_cast<std::size_t>(n == 0 ? 0 : n - 1)];
        row->ShotNumber = n == 0 ? "AVG" : std::to_string(n);
        row->IsAvg = n == 0;
        row->_cells[static_cast<std::size_t>(ShotHistoryColumn::Total)] =
            engine::DefaultControls::CreateText("Total", &row->Owner(), "240");
        return *row;
    }

    std::unique_ptr<engine::OffscreenSurface> _surface;
    std::unique_ptr<engine::Renderer> _renderer;
    std::unique_ptr<engine::FrameDrawer> _drawer;
    // The order matters: _grassService is built from _grass, and _service from the address of
    // _flight.
    simulation::GrassModel _grass;
    simulation::GrassService _grassService{_grass};
    simulation::CBallFlightManager _flight;
    simulation::GenerateTrajectoryService _service{&_flight};
};

// Three 7-iron shots around 150 yards, two drivers around 240: the iron's average row and both
// drivers are selected, the first driver button is pressed. The iron's ellipse tints the top view
// red around 150 yards on the target line, both views carry the blue driver paths, and the
// pressed button shows its accent bar.
TEST_F(OffscreenShotHistoryGraphPicture, PathsEllipseAndPanel)
{
    engine::SceneObject& canvas = ui::CreateCanvas("HistoryCanvas", 10);
    engine::Image& background = ui::Panel("Background", canvas, ui::Background());
    ui::Stretch(background.Owner());
    ShotHistoryGraphView* graph = ShotHistoryGraphView::Build(canvas);
    std::vector<SessionDataSort::FlightPtr> shots{
        Shot(1, "7 IRON", kIronRed, -6.0f, 145.0f), Shot(2, "DRIVER", kDriverBlue, -8.0f, 235.0f),
        Shot(3, "7 IRON", kIronRed, 5.0f, 152.0f),  Shot(4, "7 IRON", kIronRed, 0.0f, 160.0f),
        Shot(5, "DRIVER", kDriverBlue, 10.0f, 250.0f)};
    // The list starts with an iron, so the irons are groups[0] and the drivers groups[1].
    SessionGroups groups = ShotGroups::SortData(shots, false, nullptr);
    ASSERT_EQ(groups.size(), 2u);
    graph->Init(&groups);
    engine::SceneObject& rows = engine::DefaultControls::CreateRect("Rows", &canvas)->Owner();
    // The rows only supply data to the graph; an inactive parent keeps their text out of the
    // picture.
    rows.SetActive(false);
    graph->OnShotSelected(true, Row(rows, *groups[0], 0));
    graph->OnShotSelected(true, Row(rows, *groups[1], 1));
    graph->OnShotSelected(true, Row(rows, *groups[1], 2));
    // Selecting rows does not redraw the ellipses; showing the graph does, so it is hidden and
    // shown once after the last selection.
    graph->Owner().SetActive(false);
    graph->Owner().SetActive(true);
    Steps(3);
    std::vector<SelectedShotsView*> panels = graph->_selectedShotsView->Panels();
    ASSERT_EQ(panels.size(), 2u);
    panels[1]->ButtonsInOrder().front()->ButtonToggle()->SetIsOn(true);
    // 0.6 s in total, well past the end of the press animation, so the bar has its full width in
    // the frame.
    Steps(30, 0.02);
    // The one ellipse belongs to the iron's average row; two selected driver shots are too few to
    // add another.
    ASSERT_EQ(graph->DrawnEllipses().size(), 1u);

    const auto frame = Capture("shot-history-graph-offscreen.png");
    ASSERT_NE(frame, nullptr);
    engine::SceneObject* topPlot = graph->Owner().FindChild("TopGraph/Plot");
    engine::SceneObject* sidePlot = graph->Owner().FindChild("SideGraph/Plot");
    ASSERT_NE(topPlot, nullptr);
    ASSERT_NE(sidePlot, nullptr);
    const engine::Rect top = engine::RectGeometry::ScreenRect(*topPlot);
    const engine::Rect side = engine::RectGeometry::ScreenRect(*sidePlot);

    // The iron's mean rest point: 152 yards out, on the target line (the plot's middle height).
    const float s = top.width / ShotHistoryGraphView::kMaxDistance;
    // The window is 8 by 8 pixels around the centre, 64 in all, so a count above 40 means that
    // most of it is tinted.
    const engine::Rect ironCentre{top.x + 152.0f * s - 4.0f, top.y + top.height / 2.0f - 4.0f, 8.0f, 8.0f};
    // Red is compared with the other channels instead of a fixed level, because the ellipse is
    // drawn at an alpha of 0.2 and merely tints what lies behind it.
    const auto redTint = [](engine::Color32 p) { return p.r > p.g + 20 && p.r > p.b + 10; };
    EXPECT_GT(test::CountFramePixels(*frame, ironCentre, redTint), 40) << "the iron's ellipse";
    const engine::Rect farEnd{top.x + top.width - 40.0f, top.y + 10.0f, 30.0f, top.height - 20.0f};
    EXPECT_EQ(test::CountFramePixels(*frame, farEnd, redTint), 0) << "no ellipse beyond the shots";

    const auto driverBlue = [](engine::Color32 p) { return p.b > 180 && p.r < 110 && p.g > 70; };
    const auto ironRed = [](engine::Color32 p) { return p.r > 170 && p.g < 90 && p.b < 90; };
    EXPECT_GT(test::CountFramePixels(*frame, side, driverBlue), 80) << "driver paths in the side view";
    EXPECT_GT(test::CountFramePixels(*frame, top, driverBlue), 80) << "driver paths in the top view";
    EXPECT_GT(test::CountFramePixels(*frame, side, ironRed), 40) << "the iron's average path";

    const engine::Rect pressed = engine::RectGeometry::ScreenRect(panels[1]->ButtonsInOrder().front()->Owner());
    // A shot row's selection colour (138, 196, 0).
    const auto isShotColour = [](engine::Color32 p) { return p.r > 120 && p.r < 155 && p.g > 180 && p.b < 30; };
    EXPECT_GT(test::CountFramePixels(*frame, pressed, isShotColour), 1500) << "the pressed button's bar";
}

} // namespace
} // namespace history
