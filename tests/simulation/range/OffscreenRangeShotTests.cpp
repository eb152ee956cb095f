/*
 * Plays one driver shot on the built range and pictures it offscreen at launch, apex and rest,
 * once for each of nine camera behaviours. Loading the scene fills the fixture's pointers, Launch
 * computes the flight and hands it to the ball, and stepping frames carries the ball and camera
 * onward. Capture saves a PNG, then shows that a thing is visible by hiding it, drawing the same
 * moment again and counting the pixels that changed. Launch has to come before the run helpers,
 * which depend on the flight it starts.
 */
#include "engine/EngineTestSupport.h"
#include "engine/assets/Material.h"
#include "engine/draw/FrameDrawer.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/PngFile.h"
#include "engine/render/Renderer.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/scene3d/RenderSettings.h"
#include "engine/scene3d/TrailRenderer.h"
#include "hud/GameUIHolder.h"
#include "simulation/camera/CGolfCamera.h"
#include "simulation/flight/BallTrajectory.h"
#include "simulation/flight/CBallFlightManager.h"
#include "simulation/flight/GrassService.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/game/models/FlightsModel.h"
#include "simulation/game/models/GameModel.h"
#include "simulation/range/CBall.h"
#include "simulation/range/RangeEnvironment.h"
#include "simulation/range/RangeMarkers.h"
#include "simulation/range/TracerManager.h"
#include "simulation/range/graphics/QualitySettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <set>
#include <string>

namespace simulation
{
namespace
{

using Behavior = CGolfCamera::CAMERA_BEHAVIOR;
using Pixel = std::array<std::uint8_t, 4>;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// Sets both the ball's scale in the scene and the camera's default ball scale, so the two agree
// when the test starts. BallPixels reads the live scale instead of this constant.
constexpr float kBallScale = 0.0427f;
const engine::Color32 kTracerColour{223, 94, 43, 255};

std::filesystem::path ArtefactFolder()
{
    // create_directories accepts a folder that is already there and throws when it can't make one,
    // so a returned path names an existing folder.
    const auto folder = std::filesystem::path(MORVANE_BINARY_DIR) / "test-artifacts" / "range";
    std::filesystem::create_directories(folder);
    return folder;
}

/// The built range with one ball, its tracer and shadow, the tracer manager and the golf camera,
/// drawn offscreen at chosen moments of one driver shot.
class RangeShot : public engine::testing::EngineTest, public ::testing::WithParamInterface<Behavior>
{
  protected:
    void SetUp() override
    {
        // Without a surface the skip leaves SetUp at once and the test body does not run. TearDown
        // still does, with the three pointers null, and resetting a null unique_ptr has no effect.
        std::string error;
        surface = engine::OffscreenSurface::Create(kWidth, kHeight, &error);
        if (surface == nullptr)
            GTEST_SKIP() << "EGL's surfaceless platform is not available: " << error;
        renderer = std::make_unique<engine::Renderer>(*surface);
        ASSERT_TRUE(renderer->IsDrawing());
        drawer = std::make_unique<engine::FrameDrawer>(*renderer);
        engine::EngineLog::SetMinimumLevel(engine::LogLevel::Warning);

        // The callback runs inside LoadScene, so the ball, tracers, holder and range exist by the
        // time the lines below use them.
        GetEngine().Scenes().Register("RangeShot", 0, [this](engine::Scene&) { BuildScene(); });
        ASSERT_TRUE(GetEngine().Scenes().LoadScene("RangeShot"));
        tracers->Init(nullptr, nullptr, &gameModel, holder);
        range.golfCamera->SetFlightsModel(&flights);
        range.golfCamera->DefaultBallScale = {kBallScale, kBallScale, kBallScale};
        // One frame passes before the camera gets its target and another after it, so the test
        // body starts with the target already taken up.
        Step();
        range.golfCamera->SetTarget(ball);
        Step();
    }

    void TearDown() override
    {
        // Released in the reverse of the order they were built: the drawer refers to the renderer,
        // and the renderer to the surface.
        drawer.reset();
        renderer.reset();
        surface.reset();
        // These settings and the log level are shared by the whole process, so they are put back
        // for the next parameter's run.
        QualitySettings::Reset();
        engine::RenderSettings::Reset();
        engine::EngineLog::SetMinimumLevel(engine::LogLevel::Info);
    }

    void BuildScene()
    {
        range = RangeEnvironmentBuilder::Build();
        engine::SceneObject* shadow = engine::SceneObject::Create("TracerShadow");
        auto* shadowTrail = shadow->AddComponent<engine::TrailRenderer>();
        // With an infinite lifetime the ribbon's points do not age out, so the stretch from the
        // tee is still there to be drawn at rest.
        shadowTrail->time = std::numeric_limits<float>::infinity();
        shadowTrail->widthMultiplier = 1.0f;
        shadowTrail->alignment = engine::LineAlignment::TransformZ;
        shadowTrail->sharedMaterial = engine::Material::Ribbon("Tracers/TracerShadow");
        // Black at 0.35 alpha darkens the ground only slightly, which is why Capture looks for the
        // shadow with a lower threshold than for the tracer.
        shadowTrail->sharedMaterial->SetColor("_TintColor", engine::Color{0.0f, 0.0f, 0.0f, 0.35f});
        // Switched off because this object serves as the ball's shadow prefab and should not show
        // up as a ribbon of its own.
        shadow->SetActive(false);

        engine::SceneObject* ballObject = engine::Primitives::Create(engine::PrimitiveType::Sphere, "Prop_Ball");
        ballObject->GetTransform().SetPosition({118.5399f, 0.06167692f, 0.0f});
        ballObject->GetTransform().SetLocalScale({kBallScale, kBallScale, kBallScale});
        auto* trail = ballObject->AddComponent<engine::TrailRenderer>();
        trail->time = std::numeric_limits<float>::infinity();
        trail->widthMultiplier = 1.0f;
        ball = ballObject->AddComponent<CBall>();
        ball->_tracerShadowPrefab = shadow;
        ball->tracerColor = {kTracerColour.r, kTracerColour.g, kTracerColour.b, kTracerColour.a};

        engine::SceneObject* managers = engine::SceneObject::Create("GameManagers");
        tracers = managers->AddComponent<TracerManager>();
        // The curves go onto the manager here, before Launch adds the ball to it.
        RangeEnvironmentBuilder::ApplyTracerWidthCurves(*tracers);
        range.golfCamera->_tracerManager = tracers;
        holder = engine::SceneObject::Create("GameUI")->AddComponent<hud::GameUIHolder>();
        holder->GolfCamera = range.golfCamera;
        holder->TracerManager_ = tracers;
    }

    /// Launches a driver shot from the tee and turns the camera to the behaviour under test.
    void Launch(Behavior behavior)
    {
        // The service refers to the grass model and the manager takes pointers to both, so they
        // are declared first and outlive it. The trajectory is shared and survives the end of this
        // method.
        GrassModel grass;
        GrassService grassService(range.greensDetect, grass);
        CBallFlightManager flightManager;
        flightManager.Init(&grass, &grassService);
        const engine::Vector3 origin = ball->GetTransform().Position();
        flightManager.CalculateCollision(150.0, 0.4, 2600.0, -120.0, 200.0, 10.5, 0.0f, 0.0f);
        trajectory = flightManager.CalculateFlightTrajectory(origin, 150.0, 12.5, 2600.0, -120.0, 0.4);
        auto record = std::make_shared<TFlightData>();
        record->carry = static_cast<float>(flightManager.Carry);
        record->roll = static_cast<float>(flightManager.Roll);
        // A flight without a bounce leaves travelTime at its default.
        if (const auto bounce = trajectory->FirstBouncePoint())
            record->travelTime = bounce->time;
        record->maxHeight = trajectory->MaxHeight();
        flights.AddFlight(record);

        ball->SetTrajectory(trajectory);
        tracers->AddBallWithTracer(ball);
        tracers->UpdateSelection(1);
        // The camera changes behaviour with the shot already under way. Three frames at 60 a
        // second are 0.05 s, well short of the first captured moment at 0.45 s.
        Steps(3);
        range.golfCamera->SetCameraBehavior(behavior);
    }

    /// Runs frames until the ball's playback reaches `seconds` of its flight.
    void RunUntilFlightTime(float seconds)
    {
        // The bound ends the loop if playback stalls: 3000 frames are 50 s at 60 a second. A time
        // already passed runs no frame.
        for (int frame = 0; frame < 3000 && trajectory->CurrentTime() < seconds; ++frame)
            Step();
    }

    void RunUntilRest()
    {
        for (int frame = 0; frame < 3000 && !ball->isFlightComplete(); ++frame)
            Step();
        // What the simulation manager does once the ball rests.
        ball->PurgeTrajectoryBuffer();
        // Half a second more lets the camera and ribbons run on before the picture of the resting
        // ball.
        Steps(30);
    }

    [[nodiscard]] engine::RgbaImage Draw()
    {
        // No frame is stepped here, so two calls in a row differ just by what the caller switched
        // between them. Capture's comparisons rest on that. A failed read fails the test but still
        // returns, with an empty image.
        drawer->DrawFrame();
        auto image = renderer->ReadPixels();
        EXPECT_TRUE(image.has_value());
        return image ? std::move(*image) : engine::RgbaImage{};
    }

    /// Pixels that differ by more than `threshold` in some channel.
    static int Differing(const engine::RgbaImage& a, const engine::RgbaImage& b, int threshold = 12)
    {
        int count = 0;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x)
            {
                const Pixel p = a.At(x, y);
                const Pixel q = b.At(x, y);
                // Red, green and blue are compared and alpha is left out. The break counts a pixel
                // once however many channels differ; at a threshold of 12, a difference of 12 does
                // not count and 13 does.
                for (int c = 0; c < 3; ++c)
                    if (std::abs(static_cast<int>(p[c]) - static_cast<int>(q[c])) > threshold)
                    {
                        ++count;
                        break;
                    }
            }
        return count;
    }

    /// Diameter in pixels the ball shows on the screen.
    [[nodiscard]] float BallPixels() const
    {
        const engine::Camera* camera = range.camera;
        const float distance =
            engine::Vector3::Distance(camera->GetTransform().Position(), ball->GetTransform().Position());
        const float scale = ball->GetTransform().LocalScale().x;
        // At distance d the view is 2 * d * tan(fov / 2) high, and the ball's share of that, times
        // the picture height, is its size in pixels. With a 60 degree field, a ball of 0.0427 at
        // 10 units gives 0.0427 / 11.55 * 720, about 2.7 pixels.
        const float tanHalf = std::tan(camera->fieldOfView * 0.5f * 3.14159265f / 180.0f);
        const engine::Vector3 viewport = camera->WorldToViewportPoint(ball->GetTransform().Position());
        // A centre behind the camera or outside the picture counts as size 0, which makes Capture
        // skip its ball check.
        if (viewport.z <= 0.0f || viewport.x < 0.0f || viewport.x > 1.0f || viewport.y < 0.0f || viewport.y > 1.0f)
            return 0.0f;
        return scale / (2.0f * distance * tanHalf) * static_cast<float>(kHeight);
    }

    [[nodiscard]] bool BallInView() const
    {
        // The 2 % margin is about 26 pixels at the sides and 14 at top and bottom. A ball on the
        // very edge counts as out of view, since too little of its tracer might be in the picture.
        const engine::Vector3 viewport = range.camera->WorldToViewportPoint(ball->GetTransform().Position());
        return viewport.z > 0.0f && viewport.x > 0.02f && viewport.x < 0.98f && viewport.y > 0.02f &&
               viewport.y < 0.98f;
    }

    [[nodiscard]] bool AnyBoardInView() const
    {
        for (const auto* side : {&range.rangeMarkers->leftMarkers, &range.rangeMarkers->rightMarkers})
            for (const engine::SceneObject* board : *side)
            {
                // Tests one point 2 units above the board's origin, not its whole outline. What
                // stands in front of it is not considered.
                const engine::Vector3 viewport =
                    range.camera->WorldToViewportPoint(board->GetTransform().Position() + engine::Vector3{0, 2, 0});
                if (viewport.z > 0.0f && viewport.x > 0.0f && viewport.x < 1.0f && viewport.y > 0.0f &&
                    viewport.y < 1.0f)
                    return true;
            }
        return false;
    }

    /// Draws the moment, saves it, and checks that the range, the tracer, its shadow, the ball and
    /// the boards in view show in it.
    void Capture(const std::string& moment, bool expectShadow)
    {
        // This picture is the baseline for the comparisons below, so whatever is hidden must be
        // restored before the next thing is hidden.
        const engine::RgbaImage picture = Draw();
        const std::string name = std::string(CGolfCamera::ToString(GetParam())) + "_" + moment + ".png";
        const auto path = ArtefactFolder() / name;
        std::string error;
        ASSERT_TRUE(engine::PngFile::Write(picture, path, &error)) << error;

        std::set<std::uint32_t> colours;
        int grass = 0;
        for (int y = 0; y < kHeight; y += 4)
            for (int x = 0; x < kWidth; x += 4)
            {
                const Pixel p = picture.At(x, y);
                // Keeps the top five bits of a channel, so shades less than 8 apart may merge and
                // slight gradients do not inflate the count. The tracer colour 223, 94, 43 becomes
                // 27, 11, 5, packed as 28005.
                colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
                if (p[1] > p[0] + 15 && p[1] > p[2] + 15)
                    ++grass;
            }
        EXPECT_GT(colours.size(), 80u) << name << ": not a blank picture";
        // Sampling every fourth pixel both ways gives 320 * 180 = 57600 samples, so more than 5760
        // must be clearly green.
        EXPECT_GT(grass, (kWidth / 4) * (kHeight / 4) / 10) << name << ": the range's grass";

        engine::TrailRenderer* tracer = ball->BallTrail();
        engine::TrailRenderer* shadow = ball->ShadowTrail();
        ASSERT_NE(tracer, nullptr);
        ASSERT_NE(shadow, nullptr);
        // Zero width takes the ribbon out of the picture while the component stays enabled. The
        // 1.0 put back afterwards is the multiplier BuildScene set.
        tracer->widthMultiplier = 0.0f;
        const int tracerPixels = Differing(picture, Draw());
        tracer->widthMultiplier = 1.0f;
        const bool ballInView = BallInView();
        // The ribbon ends at the ball, so with the ball in view some of it should be too.
        // Otherwise the tracer may lie wholly outside the picture, and nothing is demanded.
        if (ballInView)
        {
            EXPECT_GT(tracerPixels, 8) << name << ": tracer";
        }

        shadow->widthMultiplier = 0.0f;
        // With plain alpha blending, a ground channel of 30 drops by about 10 under the shadow,
        // which the default threshold of 12 would miss and 6 counts.
        const int shadowPixels = Differing(picture, Draw(), 6);
        shadow->widthMultiplier = 1.0f;
        if (expectShadow && ballInView)
        {
            EXPECT_GT(shadowPixels, 8) << name << ": tracer shadow";
        }

        auto* ballRenderer = ball->GetComponent<engine::MeshRenderer>();
        ballRenderer->SetEnabled(false);
        const int ballPixels = Differing(picture, Draw());
        ballRenderer->SetEnabled(true);
        // A ball smaller than 2 pixels may leave no measurable trace, so it is not required to
        // show.
        if (BallPixels() >= 2.0f)
        {
            EXPECT_GT(ballPixels, 0) << name << ": ball of " << BallPixels() << " pixels";
        }

        if (AnyBoardInView())
        {
            // Switching the markers' owner hides the boards on both sides together.
            engine::SceneObject& boards = range.rangeMarkers->Owner();
            boards.SetActive(false);
            const int boardPixels = Differing(picture, Draw());
            boards.SetActive(true);
            EXPECT_GT(boardPixels, 50) << name << ": distance boards";
        }
    }

    std::unique_ptr<engine::OffscreenSurface> surface;
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::FrameDrawer> drawer;
    RangeEnvironment range;
    // The raw pointers are set by BuildScene and point to components that belong to scene objects;
    // the fixture does not delete them.
    CBall* ball = nullptr;
    TracerManager* tracers = nullptr;
    hud::GameUIHolder* holder = nullptr;
    GameModel gameModel;
    FlightsModel flights;
    // Shared with the ball, whose playback moves CurrentTime on; RunUntilFlightTime watches it
    // from here.
    std::shared_ptr<BallTrajectory> trajectory;
};

TEST_P(RangeShot, DriverAtLaunchApexAndRest)
{
    Launch(GetParam());
    RunUntilFlightTime(0.45f);
    Capture("launch", false);

    float apexTime = 0.0f;
    // Starting below ground level lets a first point at height 0 be taken. The strict comparison
    // keeps the earliest of equal heights: 0, 30, 30, 12 yields the second point.
    float apexHeight = -1.0f;
    for (const auto& point : trajectory->Points())
        if (point.pos.y > apexHeight)
        {
            apexHeight = point.pos.y;
            apexTime = point.time;
        }
    RunUntilFlightTime(apexTime);
    // Seen from behind or in front the shadow lies under the tracer; it shows once the shot rests.
    Capture("apex", false);

    RunUntilRest();
    Capture("rest", true);
}

// The generated name becomes part of the test's name, so it must be unique and made of letters,
// digits and underscores. Capture starts its file names with the same text, which keeps the 27
// pictures of the nine behaviours apart.
INSTANTIATE_TEST_SUITE_P(Offscreen, RangeShot,
                         ::testing::Values(Behavior::CAMERA_STATIC_USER_PERSPECTIVE,
                                           Behavior::CAMERA_STATIC_CUT_BEHIND_BALL, Behavior::CAMERA_FOLLOW_BEHIND_BALL,
                                           Behavior::CAMERA_FOLLOW_FRONT_BALL, Behavior::CAMERA_FOLLOW_FRONT_BALL_PIN,
                                           Behavior::CAMERA_45_DEGREES, Behavior::CAMERA_45_DEGREES_ZOOM,
                                           Behavior::CAMERA_STATIC_DOWNRANGE, Behavior::CAMERA_LAND_DYNAMIC),
                         [](const ::testing::TestParamInfo<Behavior>& info)
                         { return std::string(CGolfCamera::ToString(info.param)); });

} // namespace
} // namespace simulation
