#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/ManualClock.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/TrailRenderer.h"
#include "hud/GameUIHolder.h"
#include "hud/NumericDisplays.h"
#include "simulation/camera/CGolfCamera.h"
#include "simulation/flight/BallTrajectory.h"
#include "simulation/range/CBall.h"
#include "simulation/range/TracerManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace simulation
{

namespace
{

using Behavior = CGolfCamera::CAMERA_BEHAVIOR;

/// A tracer manager with a shot selection and balls that carry a trail, in a loaded scene.
class TracerManagerTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        engine::Assertions::SetHandler([](std::string_view message, std::source_location)
                                       { throw engine::AssertionFailure(std::string(message)); });
        auto clock = std::make_unique<engine::ManualClock>();
        _clock = clock.get();
        _engine = std::make_unique<engine::Engine>(std::move(clock));
        _engine->Scenes().Register("Tracers", 0, [](engine::Scene&) {});
        _engine->Scenes().LoadScene("Tracers");
        engine::SceneObject* ui = engine::SceneObject::Create("UI");
        holder = ui->AddComponent<hud::GameUIHolder>();
        displays = ui->AddComponent<hud::NumericDisplays>();
        camera = ui->AddComponent<CGolfCamera>();
        tracers = ui->AddComponent<TracerManager>();
        holder->NumericDisplays_ = displays;
        holder->TracerManager_ = tracers;
        holder->GolfCamera = camera;
        tracers->Init(nullptr, nullptr, nullptr, holder);
    }

    void TearDown() override
    {
        _engine.reset();
        engine::Assertions::SetHandler({});
    }

    CBall* AddBall()
    {
        engine::SceneObject* object = engine::SceneObject::Create("Ball");
        object->AddComponent<engine::TrailRenderer>();
        auto* ball = object->AddComponent<CBall>();
        tracers->AddBallWithTracer(ball);
        balls.push_back(ball);
        return ball;
    }

    /// Runs frames of 1/60 s.
    void Steps(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            _clock->Advance(1.0 / 60.0);
            _engine->Frame();
        }
    }

    void AddBalls(int count)
    {
        for (int i = 0; i < count; ++i)
            AddBall();
    }

    std::vector<bool> Shown() const
    {
        std::vector<bool> shown;
        for (const CBall* ball : balls)
            shown.push_back(ball->BallTrail() != nullptr && ball->BallTrail()->IsEnabled());
        return shown;
    }

    hud::GameUIHolder* holder = nullptr;
    hud::NumericDisplays* displays = nullptr;
    CGolfCamera* camera = nullptr;
    TracerManager* tracers = nullptr;
    std::vector<CBall*> balls;

  private:
    engine::ManualClock* _clock = nullptr;
    std::unique_ptr<engine::Engine> _engine;
};

TEST_F(TracerManagerTest, TheWindowMovesOnlyWhenTheSelectionLeavesIt)
{
    int min = 0;
    int max = 0;
    displays->selectedShot = 10;
    tracers->CalulateMinMaxDisplayedTracers(5, 10, min, max);
    EXPECT_EQ(min, 5);
    EXPECT_EQ(max, 9);
    displays->selectedShot = 3;
    tracers->CalulateMinMaxDisplayedTracers(5, 10, min, max);
    EXPECT_EQ(min, 2);
    EXPECT_EQ(max, 6);
    displays->selectedShot = 4;
    tracers->CalulateMinMaxDisplayedTracers(5, 10, min, max);
    EXPECT_EQ(min, 2);
    EXPECT_EQ(max, 6);
    tracers->CalulateMinMaxDisplayedTracers(50, 10, min, max);
    EXPECT_EQ(min, 0);
    EXPECT_EQ(max, 9);
    // The largest amount must not wrap round when the window is sized.
    tracers->CalulateMinMaxDisplayedTracers(TracerManager::ALL, 10, min, max);
    EXPECT_EQ(min, 0);
    EXPECT_EQ(max, 9);
}

TEST_F(TracerManagerTest, TheSingleShotAmountShowsTheSelectedOrTheNewestTracer)
{
    AddBalls(10);
    displays->selectedShot = 0;
    tracers->ChangeTracerDisplay(TracerManager::ALL);
    std::vector<bool> newest(10, false);
    newest[9] = true;
    EXPECT_EQ(Shown(), newest);
    displays->selectedShot = 4;
    tracers->ChangeTracerDisplay(TracerManager::ALL);
    std::vector<bool> fourth(10, false);
    fourth[3] = true;
    EXPECT_EQ(Shown(), fourth);
    tracers->ChangeTracerDisplay(TracerManager::NONE);
    EXPECT_EQ(Shown(), std::vector<bool>(10, false));
    EXPECT_EQ(displays->LinesDrawn() > 0, true) << "the line graphs are redrawn while no ball flies";
}

TEST_F(TracerManagerTest, SelectionDimsEveryOtherTracer)
{
    AddBalls(3);
    balls[1]->tracerColor = Color32{200, 100, 50, 255};
    balls[0]->tracerColor = Color32{200, 100, 50, 255};
    tracers->UpdateSelection(2);
    const auto selected = balls[1]->BallTrail()->colorGradient.ColorKeys();
    ASSERT_FALSE(selected.empty());
    EXPECT_FLOAT_EQ(selected[0].color.r, 200.0f / 255.0f);
    // Unselected: (200, 100, 50) × 0.2 = (40, 20, 10) and alpha 255 × 0.4 = 102.
    const auto dimmed = balls[0]->BallTrail()->colorGradient;
    EXPECT_FLOAT_EQ(dimmed.ColorKeys()[0].color.r, 40.0f / 255.0f);
    EXPECT_FLOAT_EQ(dimmed.ColorKeys()[0].color.b, 10.0f / 255.0f);
    EXPECT_FLOAT_EQ(dimmed.AlphaKeys()[0].alpha, 102.0f / 255.0f);
}

TEST_F(TracerManagerTest, RemovingTheNewestMoreThanThereAreEmptiesTheList)
{
    AddBalls(2);
    tracers->DestroyLastAmount(3);
    EXPECT_EQ(tracers->BallCount(), 0);
    AddBalls(3);
    tracers->DestroyLastAmount(1);
    ASSERT_EQ(tracers->BallCount(), 2);
    EXPECT_EQ(tracers->BallAt(1), balls[3]) << "the newest are removed, never the oldest";
}

TEST_F(TracerManagerTest, AHiddenBallLeavesTheList)
{
    AddBalls(3);
    balls[1]->HideSelf();
    ASSERT_EQ(tracers->BallCount(), 2);
    EXPECT_EQ(tracers->BallAt(1), balls[2]);
    EXPECT_FALSE(balls[1]->Owner().ActiveSelf());
    EXPECT_EQ(balls[1]->BallTrail(), nullptr);
    // Scaling a ball whose trails are gone does nothing.
    balls[1]->SetTrailScales(1.0f, 2.0f);
}

TEST_F(TracerManagerTest, TheFollowCameraNarrowsEveryRibbonToTheBall)
{
    AddBalls(2);
    tracers->ChangeTracerDisplay(TracerManager::FIFTY); // only ribbons that show are sized
    camera->SetCameraBehavior(Behavior::CAMERA_FOLLOW_BEHIND_BALL);
    tracers->SetTracersThicknessDueCameraBehaviour();
    for (const CBall* ball : balls)
    {
        EXPECT_FLOAT_EQ(ball->BallTrail()->widthCurve.Evaluate(0.0f), 0.0f);
        EXPECT_FLOAT_EQ(ball->BallTrail()->widthCurve.Evaluate(1.0f), 0.1f);
    }
}

TEST_F(TracerManagerTest, RestingRibbonsAreSizedByTheCamerasDistanceToTeeAndRest)
{
    engine::SceneObject* cameraObject = engine::SceneObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<engine::Camera>();
    // Two resting balls with their flown paths: from the tee at z 0 to z 100 and to z 200.
    AddBalls(2);
    tracers->ChangeTracerDisplay(TracerManager::FIFTY); // only ribbons that show are sized
    for (int i = 0; i < 2; ++i)
    {
        balls[i]->SavedTrajectoryPoints = {{{0.0f, 0.0f, 0.0f}, 0.0f},
                                           {{0.0f, 20.0f, 50.0f * (i + 1.0f)}, 2.0f},
                                           {{0.0f, 0.0f, 100.0f * (i + 1.0f)}, 4.0f}};
        balls[i]->CacheWidthCurve(Behavior::CAMERA_STATIC_USER_PERSPECTIVE, engine::FloatCurve::Constant(0, 1, 0.7f));
        balls[i]->CacheWidthCurve(Behavior::CAMERA_LAND_DYNAMIC, engine::FloatCurve::Constant(0, 1, 0.9f));
    }
    struct Case
    {
        Behavior behavior;
        float cameraZ;
        float head[2]; ///< width at the ball end (curve time 0) of each ribbon
        float tail[2]; ///< width at the tee end (curve time 1)
        const char* what;
    };
    // The camera 10 m behind the tee: 110 m and 210 m from the rest points, 10 m from the tees.
    const Case cases[] = {
        {Behavior::CAMERA_STATIC_USER_PERSPECTIVE, -10.0f, {0.7f, 0.7f}, {0.7f, 0.7f}, "new view: cached curves"},
        {Behavior::CAMERA_STATIC_USER_PERSPECTIVE, -10.0f, {0.55f, 1.05f}, {0.05f, 0.05f}, "0.005 per metre"},
        {Behavior::CAMERA_STATIC_DOWNRANGE, -10.0f, {0.55f, 1.05f}, {0.05f, 0.05f}, "at once, 0.005 per metre"},
        // The side view swaps the ends: 0.006 per metre to the tee at the head, 0.001 to the rest.
        {Behavior::CAMERA_45_DEGREES, -10.0f, {0.06f, 0.06f}, {0.11f, 0.21f}, "side view"},
        {Behavior::CAMERA_LAND_DYNAMIC, -10.0f, {0.9f, 0.9f}, {0.9f, 0.9f}, "new view: cached curves"},
        // Camera nearer the tee than the rest: 0.0005 per metre at the head, 0.005 at the tail.
        {Behavior::CAMERA_LAND_DYNAMIC, -10.0f, {0.055f, 0.105f}, {0.05f, 0.05f}, "dynamic, far"},
        // Camera at z 90: nearer the first ball's rest (10 m) than its tee (90 m): 0.0025 per
        // metre, the tee's width reached halfway along the ribbon and held to the tail.
        {Behavior::CAMERA_LAND_DYNAMIC, 90.0f, {0.025f, 0.0005f * 110.0f}, {0.225f, 0.005f * 90.0f}, "dynamic, close"},
    };
    for (const Case& c : cases)
    {
        cameraObject->GetTransform().SetPosition({0.0f, 0.0f, c.cameraZ});
        camera->SetCameraBehavior(c.behavior);
        tracers->SetTracersThicknessDueCameraBehaviour();
        for (int i = 0; i < 2; ++i)
        {
            const engine::FloatCurve& width = balls[i]->BallTrail()->widthCurve;
            EXPECT_NEAR(width.Evaluate(0.0f), c.head[i], 1e-4f) << c.what << ", ball " << i;
            EXPECT_NEAR(width.Evaluate(1.0f), c.tail[i], 1e-4f) << c.what << ", ball " << i;
        }
    }
}

// Widths are worked out again only when what they depend on changes, and only for the ribbons
// that show: a frame with nothing moving rebuilds nothing, however many tracers rest.
TEST_F(TracerManagerTest, ARibbonIsSizedAgainOnlyWhenWhatItDependsOnChanges)
{
    engine::SceneObject* cameraObject = engine::SceneObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<engine::Camera>();
    AddBalls(3);
    for (CBall* ball : balls)
        ball->SavedTrajectoryPoints = {{{0.0f, 0.0f, 0.0f}, 0.0f}, {{0.0f, 0.0f, 150.0f}, 5.0f}};
    tracers->ChangeTracerDisplay(TracerManager::FIFTY);
    camera->SetCameraBehavior(Behavior::CAMERA_STATIC_USER_PERSPECTIVE);
    tracers->SetTracersThicknessDueCameraBehaviour(); // a new view: the cached curves
    tracers->SetTracersThicknessDueCameraBehaviour(); // then the camera's distances

    struct Step
    {
        const char* what;
        std::function<void()> change;
        std::uint64_t rebuilt; ///< ribbons sized again by the change and the next two passes
    };
    const Step steps[] = {
        {"nothing changed", [] {}, 0},
        {"the camera moved", [&] { cameraObject->GetTransform().SetPosition({0.0f, 2.0f, -5.0f}); }, 3},
        {"frames went by", [&] { Steps(5); }, 0},
        {"only the selected tracer shows", [&] { tracers->ChangeTracerDisplay(TracerManager::ALL); }, 0},
        {"the camera moved with one tracer shown", [&] { cameraObject->GetTransform().SetPosition({1.0f, 2.0f, -5.0f}); }, 1},
        {"a width factor changed", [&] { tracers->_endStaticThicknessMultiplier = 0.01f; }, 1},
        {"all tracers show again", [&] { tracers->ChangeTracerDisplay(TracerManager::FIFTY); }, 2},
    };
    for (const Step& step : steps)
    {
        const std::uint64_t before = tracers->WidthRebuilds();
        step.change();
        tracers->SetTracersThicknessDueCameraBehaviour();
        tracers->SetTracersThicknessDueCameraBehaviour();
        EXPECT_EQ(tracers->WidthRebuilds() - before, step.rebuilt) << step.what;
    }
    // A ribbon sized while hidden would be stale now: each matches the camera where it is.
    for (const CBall* ball : balls)
        EXPECT_NEAR(ball->BallTrail()->widthCurve.Evaluate(1.0f), 0.005f * std::sqrt(1.0f + 4.0f + 25.0f), 1e-5f);
}

TEST_F(TracerManagerTest, FormulaWidthsOfAFlyingBallLeaveItsPlaybackAlone)
{
    // The formula curves sample the flight every pass; between the end of its playback and the
    // purge a ball is still in flight at progress 1, and must stay at the end of its flight.
    tracers->_newMethod = false;
    engine::SceneObject* object = engine::SceneObject::Create("Ball");
    object->AddComponent<engine::TrailRenderer>();
    auto* ball = object->AddComponent<CBall>();
    // 100 m in 0.5 s, a point every 0.01 s.
    auto trajectory = std::make_shared<BallTrajectory>(engine::Vector3{0.0f, 0.0f, 0.0f}, 40);
    for (int i = 1; i <= 50; ++i)
        trajectory->AddPoint({0.0f, 0.0f, 2.0f * static_cast<float>(i)}, 0.01f);
    ball->SetTrajectory(trajectory);
    tracers->AddBallWithTracer(ball);
    for (const Behavior behavior : {Behavior::CAMERA_STATIC_USER_PERSPECTIVE, Behavior::CAMERA_LAND_DYNAMIC})
    {
        camera->SetCameraBehavior(behavior);
        Steps(60);
        ASSERT_TRUE(ball->isInMotion());
        EXPECT_EQ(trajectory->IndexHint(), trajectory->LastPointIndex()) << CGolfCamera::ToString(behavior);
        EXPECT_GT(trajectory->CurrentTime(), 0.49f) << CGolfCamera::ToString(behavior);
        EXPECT_GT(ball->GetTransform().Position().z, 98.0f) << CGolfCamera::ToString(behavior);
    }
}

TEST_F(TracerManagerTest, TheStaticWholeFlightWidthFollowsTheDistanceDownTheRange)
{
    CBall* ball = AddBall();
    auto trajectory = std::make_shared<BallTrajectory>(engine::Vector3{0.0f, 0.0f, 0.0f}, 1);
    trajectory->AddPoint({0.0f, 0.0f, 200.0f}, 1.0f);
    ball->SetTrajectory(trajectory);
    trajectory->CurrentTime(0.5f);
    const engine::FloatCurve curve = tracers->StaticFormulaCurve(*ball, 1.0f);
    // A point 200 m down the range at height 0: max(0.02, 0.4 × 200 × 3 / 350) = 0.6857 m; the
    // tee (z = 0) gives the smallest width, 0.02 m, at the ribbon's far end.
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.4f * 200.0f * 3.0f / 350.0f, 1e-4f);
    EXPECT_NEAR(curve.Evaluate(0.0f), 0.02f, 1e-6f);
    // The whole-flight sampling ends at progress 1, which leaves the playback at the start.
    EXPECT_EQ(trajectory->IndexHint(), 0);
    EXPECT_EQ(trajectory->CurrentTime(), 0.0f);
}

} // namespace

} // namespace simulation
