/*
 * Draws the club data HUD with a real renderer and judges the result by counting pixels of certain
 * colours. Shot makes a synthetic flight, Draw builds the HUD on a given surface, and Capture
 * steps one frame and returns it as a texture besides requesting a screenshot file. The two Expect
 * methods hold the actual checks and are shared by an offscreen fixture and a window fixture,
 * which differ only in the surface they supply. That surface must outlive the renderer and drawer,
 * so teardown order matters throughout.
 */
#include "app/settings/UnitsConverter.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/EngineTestSupport.h"
#include "engine/assets/Texture2D.h"
#include "engine/draw/FrameDrawer.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/Renderer.h"
#include "engine/render/WindowSurface.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectGeometry.h"
#include "hud/BottomNumDetailPanel.h"
#include "hud/clubdata/ClubDataGraphView.h"
#include "hud/clubdata/ClubDataView.h"
#include "hud/clubdata/OptimizerNumDetailPanel.h"
#include "hud/tiles/BallHeatMapScript.h"
#include "hud/tiles/HeatMapPanelScript.h"
#include "hud/views/ClubDataHud.h"
#include "simulation/clubs/Club.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/game/models/FlightsModel.h"

#include "support/FramePixels.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace
{

namespace ui = app::ShellWidgets;

/// A 7-iron shot of 170 yards carry and 5 roll, `offline` yards right, with a sampled path; its
/// launch (16°), back spin (6500) and descent (46°) lie inside the club's ranges at 86 mph.
std::shared_ptr<simulation::TFlightData> Shot(float offline)
{
    // The scalar fields are set by hand and not derived from the path, so a change to one must be
    // carried over to the other. Carry 170 plus roll 5 gives the 175 yards that the path length
    // below uses.
    auto flight = std::make_shared<simulation::TFlightData>();
    flight->ClubInfo = simulation::Club::GetClubInfoByName("7 IRON");
    flight->carry = 170.0f;
    flight->roll = 5.0f;
    flight->offline = offline;
    flight->clubSpeed = 86.0f;
    flight->totalSpeedMPH = 120.0f;
    flight->launchAngle = 16.0f;
    flight->backSpin = 6500.0f;
    flight->descentAngle = 46.0f;
    flight->maxHeight = 28.0f;
    flight->IsClubDataComplete = true;
    flight->IsFlightDataComplete = true;
    // Path points are in metres: 175 × 0.9144 is 160.02.
    const float length = 175.0f * 0.9144f;
    for (int i = 0; i <= 200; ++i)
    {
        // t runs from 0 to 1 over 201 points. Height 104·t·(1−t) is zero at both ends and peaks at
        // 26 for t = 0.5, and the sideways offset grows with t², so the ball curves towards its
        // full offline value only at the end. The second argument spreads the points over 6
        // seconds.
        const float t = static_cast<float>(i) / 200.0f;
        flight->AddPoint({118.54f + offline * 0.9144f * t * t, 26.0f * 4.0f * t * (1.0f - t), length * t},
                         t * 6.0f);
    }
    return flight;
}

/// The club data HUD built alone on a canvas and drawn on a real surface.
class ClubDataPicturesTest : public engine::testing::EngineTest
{
  protected:
    void Draw(engine::RenderSurface& surface)
    {
        // The converter is a shared instance, so a metric setting left by another test would
        // otherwise carry over into this HUD.
        app::UnitsConverter::Instance().SetIsMetricsEnabled(false);
        _renderer = std::make_unique<engine::Renderer>(surface);
        _drawer = std::make_unique<engine::FrameDrawer>(*_renderer);
        _drawer->Install(GetEngine());
        engine::SceneObject& canvas = ui::CreateCanvas("RangeHudCanvas", 10);
        engine::SceneObject& hudObject = engine::DefaultControls::CreateRect("HUDView", &canvas)->Owner();
        ui::Stretch(hudObject);
        _hud = hud::ClubDataHud::Build(canvas, hudObject);
        // No unit is connected here: show the newer edition's views by hand.
        engine::DestroyImmediate(hudObject.GetComponent<hud::NewerEditionViews>());
        // The choice between the heat map and the bottom panel is made here, and the Step
        // afterwards runs one frame with it before a test touches the HUD.
        _hud.heatMapPanel->Owner().SetActive(true);
        _hud.bottomPanel->Owner().SetActive(false);
        Step();
    }

    void TearDown() override
    {
        // The drawer was built on the renderer and so goes first. Both go here rather than in the
        // destructor, because the surface belongs to the derived fixture, whose members are
        // destroyed before those of this class. After a skipped SetUp both pointers are null and
        // the resets do nothing.
        _drawer.reset();
        _renderer.reset();
    }

    std::shared_ptr<engine::Texture2D> Capture(const std::string& artefact)
    {
        const std::filesystem::path folder = std::filesystem::path(MORVANE_BINARY_DIR) / "test-artefacts" / "club-data";
        std::filesystem::create_directories(folder);
        _drawer->RequestScreenshot(folder / artefact);
        // The callback writes to this local by reference, so it has to run within the Step below.
        // If no frame is delivered the result stays null, which callers must check before counting
        // pixels.
        std::shared_ptr<engine::Texture2D> frame;
        _drawer->RequestFrameTexture([&frame](std::shared_ptr<engine::Texture2D> texture) { frame = std::move(texture); });
        Step();
        return frame;
    }

    // Green is left out of the test, so yellow, orange and red all count as hot: (230, 200, 40)
    // passes just as (230, 20, 40) does.
    static bool Hot(engine::Color32 p) { return p.r > 180 && p.b < 90; }
    static bool Green(engine::Color32 p) { return p.r < 40 && p.g > 140 && p.g < 200 && p.b < 60; }
    static bool PathBlue(engine::Color32 p) { return p.r < 60 && p.g > 90 && p.g < 150 && p.b > 170; }

    // Twenty shots between 8 yards left and 8 right leave heat about 175 yards out; the far end
    // of the map stays cold.
    void ExpectHeatMapAfterTwentyShots(const std::string& artefact)
    {
        hud::HeatMapPanelScript* panel = _hud.heatMapPanel;
        panel->Init(&_flights, nullptr);
        for (int i = 0; i < 20; ++i)
        {
            // The offsets cycle through -8, -4, 0, 4 and 8 yards, four shots each. The map is
            // updated after each added flight, and the hit count must then equal the number of
            // shots.
            _flights.AddFlight(Shot(static_cast<float>(i % 5 - 2) * 4.0f));
            panel->UpdateHeatMap();
        }
        Steps(2);
        const auto frame = Capture(artefact);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(panel->BallHeatMap()->HitCount(), 20);
        const engine::Rect map = engine::RectGeometry::ScreenRect(panel->BallHeatMap()->Owner());
        // 175 of 410 yards up the map's height; 8 yards either side of the centre line.
        const float landing = map.y + map.height * (175.0f / 410.0f);
        // The factor comes to about 0.0346 of the map's width on each side. It starts from 10
        // where the widest shots lie at 8, which leaves a margin around them.
        const float lateral = map.width * (10.0f * 530.0f / 410.0f / 374.0f);
        const engine::Rect hot{map.x + map.width * 0.5f - lateral, landing - 8.0f, 2.0f * lateral, 16.0f};
        EXPECT_GT(test::CountFramePixels(*frame, hot, Hot), 20) << "no heat where the shots landed";
        // This strip covers 85 to 95 per cent of the height, or about 348 to 390 yards on the 410
        // yard scale, and stays 4 pixels clear of each side edge.
        const engine::Rect far{map.x + 4.0f, map.y + map.height * 0.85f, map.width - 8.0f, map.height * 0.1f};
        EXPECT_EQ(test::CountFramePixels(*frame, far, Hot), 0) << "heat where no shot landed";
    }

    // The club data screen of a shot inside all three ranges: the three range cards are green and
    // both views draw the path in blue.
    void ExpectClubDataScreen(const std::string& artefact)
    {
        // The flight is stored before the views are initialised, and the view is activated before
        // UpdateView. The 200 steps then let the screen settle before colours are read.
        _flights.AddFlight(Shot(6.0f));
        hud::ClubDataView* view = _hud.clubDataView;
        hud::TileCollaborators tiles;
        tiles.flightDataStorage = &_flights;
        _hud.optimizerPanel->Init(tiles);
        view->Init(_hud.optimizerPanel, nullptr, nullptr, &_flights, nullptr, nullptr);
        view->OnCurrentClubUpdated(simulation::Club::GetClubInfoByName("7 IRON"));
        view->Owner().SetActive(true);
        view->UpdateView();
        Steps(200);
        EXPECT_EQ(view->LaunchAngleColor(), hud::RangeColor::Green);
        const auto frame = Capture(artefact);
        ASSERT_NE(frame, nullptr);
        for (const auto& background : {view->_launchAngleBg, view->_backSpinBg, view->_descentAngleBg})
        {
            engine::Rect card = engine::RectGeometry::ScreenRect(background->Owner());
            // Only a strip 14 pixels wide near the card's left edge is sampled, from 30 to 60 per
            // cent of its height. More than 100 green pixels therefore needs a card at least 24
            // pixels high.
            card = {card.x + 2.0f, card.y + card.height * 0.3f, 14.0f, card.height * 0.3f};
            EXPECT_GT(test::CountFramePixels(*frame, card, Green), 100) << background->Owner().Name();
        }
        const hud::ClubDataGraphView* graphs = view->_graphView.Get();
        EXPECT_GT(test::CountFramePixels(*frame, engine::RectGeometry::ScreenRect(graphs->_leftGraphArea->Owner()), PathBlue), 100)
            << "side view";
        EXPECT_GT(test::CountFramePixels(*frame, engine::RectGeometry::ScreenRect(graphs->_rightGraphArea->Owner()), PathBlue), 50)
            << "top view";
    }

    // Passed by address to the heat map, the optimizer panel and the club data view, so a flight
    // added here is the one they all work from.
    simulation::FlightsModel _flights;
    hud::ClubDataHud _hud;
    std::unique_ptr<engine::Renderer> _renderer;
    std::unique_ptr<engine::FrameDrawer> _drawer;
};

class OffscreenClubDataPictures : public ClubDataPicturesTest
{
  protected:
    void SetUp() override
    {
        _surface = engine::OffscreenSurface::Create(1280, 720);
        // A skip leaves SetUp at once, so Draw never sees a null surface and the test body does
        // not run.
        if (_surface == nullptr)
            GTEST_SKIP() << "no offscreen GL surface on this machine";
        Draw(*_surface);
    }

    std::unique_ptr<engine::OffscreenSurface> _surface;
};

TEST_F(OffscreenClubDataPictures, HeatMapAfterTwentyShots) { ExpectHeatMapAfterTwentyShots("heat-map-offscreen.png"); }

TEST_F(OffscreenClubDataPictures, ClubDataScreen) { ExpectClubDataScreen("club-data-offscreen.png"); }

// Needs an X11 display; the suite runs it under a virtual X server (ctest label "display").
class DisplayClubDataPictures : public ClubDataPicturesTest
{
  protected:
    void SetUp() override
    {
        // A missing display skips the test, but a window that cannot be created on an existing
        // display fails it.
        if (!engine::IsDisplayAvailable())
            GTEST_SKIP() << "no display; runs under the virtual X server";
        engine::SurfaceOptions options;
        options.vsync = false;
        options.resizable = false;
        std::string error;
        _window = engine::WindowSurface::Create(options, &error);
        ASSERT_NE(_window, nullptr) << error;
        // The options name no size, so the default has to come out at the 1280 by 720 of the
        // offscreen run. The checks use fixed pixel margins and counts, which another size would
        // upset.
        if (_window->Width() != 1280 || _window->Height() != 720)
            GTEST_SKIP() << "the window manager gave another size";
        Draw(*_window);
    }

    void TearDown() override
    {
        // The base class releases the drawer and renderer while the window they draw on still
        // exists.
        ClubDataPicturesTest::TearDown();
        _window.reset();
    }

    std::unique_ptr<engine::WindowSurface> _window;
};

TEST_F(DisplayClubDataPictures, HeatMapAfterTwentyShots) { ExpectHeatMapAfterTwentyShots("heat-map-window.png"); }

TEST_F(DisplayClubDataPictures, ClubDataScreen) { ExpectClubDataScreen("club-data-window.png"); }

} // namespace
