#include "engine/EngineTestSupport.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/MeshRenderer.h"
#include "simulation/camera/CBehavior45Degrees.h"
#include "simulation/camera/CBehaviorDynamic.h"
#include "simulation/camera/CGolfCamera.h"
#include "simulation/camera/CameraZoomTool.h"
#include "simulation/flight/BallTrajectory.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/game/models/FlightsModel.h"
#include "simulation/range/CBall.h"

#include <gtest/gtest.h>

#include <cmath>

namespace simulation
{
namespace
{

using Behavior = CGolfCamera::CAMERA_BEHAVIOR;
using engine::Vector3;

const Vector3 kAnchor{118.5399f, 2.3f, -6.5f};
const Vector3 kTee{118.5399f, 0.06167692f, 0.0f};

bool Near(const Vector3& a, const Vector3& b) { return (a - b).Magnitude() < 1e-4f; }

/// The range camera with its zoom, a pin and two balls, on a hand-driven clock.
class GolfCamera : public engine::testing::EngineTest
{
  protected:
    void SetUp() override
    {
        GetEngine().Scenes().Register("Camera", 0, [this](engine::Scene&) { Build(); });
        ASSERT_TRUE(GetEngine().Scenes().LoadScene("Camera"));
        camera->SetFlightsModel(&flights);
        Step();
        camera->SetTarget(ball);
    }

    void Build()
    {
        engine::SceneObject* cameraObject = engine::SceneObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->GetTransform().SetPosition(kAnchor);
        cameraComponent = cameraObject->AddComponent<engine::Camera>();
        cameraComponent->fieldOfView = 67.0f;
        zoom = cameraObject->AddComponent<CameraZoomTool>();
        zoom->_maxZoomDistance = 200.0f;
        zoom->_zoomCurve = engine::FloatCurve::Linear(0.0f, 0.0f, 1.0f, 0.5f);
        camera = cameraObject->AddComponent<CGolfCamera>();
        pin = engine::SceneObject::Create("Pin");
        pin->SetTag("FalgGreen");
        pin->GetTransform().SetPosition({114.0f, 0.0f, 137.0f});
        ball = MakeBall("Ball");
        otherBall = MakeBall("OtherBall");
    }

    CBall* MakeBall(const std::string& name)
    {
        engine::SceneObject* object = engine::SceneObject::Create(name);
        object->GetTransform().SetPosition(kTee);
        object->GetTransform().SetLocalScale({1.5f, 1.5f, 1.5f});
        return object->AddComponent<CBall>();
    }

    void AddFlight(float carryYards, float rollYards, float travelTime = 6.0f)
    {
        auto flight = std::make_shared<TFlightData>();
        flight->carry = carryYards;
        flight->roll = rollYards;
        flight->travelTime = travelTime;
        flights.AddFlight(flight);
    }

    /// A straight flight down the tee line: points every 0.1 s, landing after `carry` metres at
    /// point `landingIndex`, then rolling `roll` metres more.
    std::shared_ptr<BallTrajectory> StraightFlight(float carry, float roll, int landingIndex = 40, int rollPoints = 10)
    {
        auto trajectory = std::make_shared<BallTrajectory>(kTee, landingIndex);
        for (int i = 1; i <= landingIndex; ++i)
        {
            const float t = static_cast<float>(i) / static_cast<float>(landingIndex);
            trajectory->AddPoint({kTee.x, kTee.y + 30.0f * 4.0f * t * (1.0f - t), kTee.z + carry * t}, 0.1f);
        }
        for (int i = 1; i <= rollPoints; ++i)
            trajectory->AddPoint(
                {kTee.x, kTee.y, kTee.z + carry + roll * static_cast<float>(i) / static_cast<float>(rollPoints)}, 0.1f);
        return trajectory;
    }

    [[nodiscard]] Vector3 CameraPosition() const { return camera->GetTransform().Position(); }
    [[nodiscard]] float BallScale(const CBall* b) const { return b->GetTransform().LocalScale().x; }

    engine::Camera* cameraComponent = nullptr;
    CameraZoomTool* zoom = nullptr;
    CGolfCamera* camera = nullptr;
    engine::SceneObject* pin = nullptr;
    CBall* ball = nullptr;
    CBall* otherBall = nullptr;
    FlightsModel flights;
};

TEST_F(GolfCamera, StartsBehindTheTeeFacingDownTheRange)
{
    EXPECT_EQ(camera->GetCurrentBehavior(), Behavior::CAMERA_STATIC_USER_PERSPECTIVE);
    Step();
    EXPECT_TRUE(CameraPosition().Equals(kAnchor));
    EXPECT_TRUE(Near(camera->GetTransform().Forward(), Vector3::Forward()));
}

TEST_F(GolfCamera, RequestingTheCurrentBehaviourAgainChangesNothing)
{
    AddFlight(200.0f, 20.0f);
    camera->SetCameraBehavior(Behavior::CAMERA_FOLLOW_BEHIND_BALL);
    EXPECT_TRUE(Logged("///Camera type changed !!!!/// CAMERA_FOLLOW_BEHIND_BALL"));
    EXPECT_FLOAT_EQ(BallScale(ball), 3.0f);
    camera->SetCameraBehavior(Behavior::CAMERA_FOLLOW_BEHIND_BALL);
    EXPECT_FLOAT_EQ(BallScale(ball), 3.0f) << "no second enlargement";

    // Back to the static view and to following again: the ball grows once more; the next ball
    // as target gives it its normal size back.
    camera->SetCameraBehavior(Behavior::CAMERA_STATIC_USER_PERSPECTIVE);
    camera->SetCameraBehavior(Behavior::CAMERA_FOLLOW_BEHIND_BALL);
    EXPECT_FLOAT_EQ(BallScale(ball), 6.0f);
    camera->SetTarget(otherBall);
    EXPECT_FLOAT_EQ(BallScale(ball), 1.5f);
}

TEST_F(GolfCamera, UserOverrideHoldsUntilTheNextRequestAfterItsRemoval)
{
    camera->UserOverride(Behavior::CAMERA_45_DEGREES);
    EXPECT_EQ(camera->GetCurrentBehavior(), Behavior::CAMERA_45_DEGREES);
    camera->SetCameraBehavior(Behavior::CAMERA_FOLLOW_BEHIND_BALL);
    EXPECT_TRUE(Logged("CAMERA_FOLLOW_BEHIND_BALL"));
    EXPECT_EQ(camera->GetCurrentBehavior(), Behavior::CAMERA_45_DEGREES);
    EXPECT_FLOAT_EQ(BallScale(ball), 1.5f);
    camera->RemoveOverride();
    EXPECT_EQ(camera->GetCurrentBehavior(), Behavior::CAMERA_45_DEGREES);
    camera->SetCameraBehavior(Behavior::CAMERA_STATIC_DOWNRANGE);
    EXPECT_EQ(camera->GetCurrentBehavior(), Behavior::CAMERA_STATIC_DOWNRANGE);
}

TEST_F(GolfCamera, FollowBehindHoldsItsAnchorForAShotTooShortInMetres)
{
    struct Case
    {
        float carry;
        float roll;
        bool follows;
    };
    // 1.75 follow radii are 8.75 m. 9.2 yards are 8.41 m: too short, although 9.2 > 8.75.
    for (const Case c : {Case{6.0f, 2.0f, false}, Case{8.0f, 1.2f, false}, Case{9.0f, 1.0f, true}})
    {
        AddFlight(c.carry, c.roll);
        camera->SetCameraBehavior(Behavior::CAMERA_STATIC_USER_PERSPECTIVE);
        camera->GetTransform().SetPosition({120.0f, 4.0f, 3.0f});
        camera->SetCameraBehavior(Behavior::CAMERA_FOLLOW_BEHIND_BALL);
        ball->GetTransform().SetPosition({118.5f, 3.0f, 8.0f});
        Step();
        const bool atAnchor = Near(CameraPosition(), kAnchor);
        EXPECT_EQ(!atAnchor, c.follows) << c.carry + c.roll << " yards";
        if (!c.follows)
        {
            EXPECT_TRUE(Near(camera->GetTransform().Forward(), Vector3::Forward()));
        }
    }
}

TEST_F(GolfCamera, SideViewIsFarEnoughOutForTheFlightPlusFiftyMetres)
{
    camera->SetCameraBehavior(Behavior::CAMERA_45_DEGREES);
    // The very first shot starts at the preset view.
    EXPECT_TRUE(CameraPosition().Equals({262.6f, 60.0f, 22.8f}));

    CBehavior45Degrees* side = camera->Behavior45Degrees();
    const auto goalFor = [side](float endZ)
    {
        side->CalculateGoal({118.0f, 0.0f, 0.0f}, {118.0f, 0.0f, endZ}, 30.0f);
        return side->GoalPosition();
    };
    // D = min(end - start + 50, 350): 250 gives 300; 320 and 400 both give 350.
    const Vector3 near = goalFor(250.0f);
    const Vector3 capped = goalFor(320.0f);
    EXPECT_TRUE(goalFor(400.0f).Equals(capped));
    EXPECT_FALSE(near.Equals(capped));
    EXPECT_FLOAT_EQ(near.y, 30.0f);
    EXPECT_FLOAT_EQ(near.z, -0.5f);
    EXPECT_GE(near.x, 140.0f);
    EXPECT_LE(capped.x, 225.0f);
    // The camera looks back across the range (towards -x) and down the flight.
    EXPECT_LT((side->GoalRotation() * Vector3::Forward()).x, 0.0f);
    EXPECT_GT((side->GoalRotation() * Vector3::Forward()).z, 0.0f);
}

TEST_F(GolfCamera, LandDynamicMovesOnceTheBallIsWithinAQuarterOfTheCarry)
{
    auto trajectory = StraightFlight(200.0f, 20.0f);
    ball->SetTrajectory(trajectory);
    Steps(10); // the ball starts to fly
    camera->SetCameraBehavior(Behavior::CAMERA_LAND_DYNAMIC);
    const Vector3 before = CameraPosition();

    // 100 m short of the landing point: the camera only turns.
    trajectory->CurrentTime(2.0f);
    Step();
    EXPECT_TRUE(CameraPosition().Equals(before));

    // 40 m short: 15 m to the side of the middle between landing (200 m) and rest (220 m), 1 m up.
    trajectory->CurrentTime(3.2f);
    Step();
    const Vector3 placed = CameraPosition();
    EXPECT_NEAR(placed.x, kTee.x + 15.0f, 1e-3f);
    EXPECT_NEAR(placed.z, 210.0f, 1e-3f);
    EXPECT_NEAR(placed.y, kTee.y + 1.0f, 1e-3f); // the middle lies at the ball's height on the ground

    // Within 100 m of the camera it climbs towards 5 m.
    trajectory->CurrentTime(3.8f);
    Steps(5);
    EXPECT_GT(CameraPosition().y, 1.0f);
    EXPECT_LE(CameraPosition().y, 5.0f);
    EXPECT_TRUE(camera->DynamicBehavior()->IsBallLanded());
}

TEST_F(GolfCamera, FixedViewsStandWhereTheirPointsPutThem)
{
    auto trajectory = StraightFlight(200.0f, 20.0f);
    ball->SetTrajectory(trajectory);
    Steps(10);
    const auto looksAtBall = [this]
    {
        const Vector3 toBall = (ball->GetTransform().Position() - CameraPosition()).Normalized();
        return Near(camera->GetTransform().Forward(), toBall);
    };

    // Down the range: 12 m beyond the end of the flight, 1.8 m up.
    camera->SetCameraBehavior(Behavior::CAMERA_STATIC_DOWNRANGE);
    Step();
    EXPECT_TRUE(Near(CameraPosition(), {kTee.x, 1.8f, 232.0f}));
    EXPECT_TRUE(looksAtBall());

    // The cut behind the ball: 6 m beyond its anchor (the camera's start) on the line from the
    // pin through the anchor, 3 m up.
    camera->SetCameraBehavior(Behavior::CAMERA_STATIC_CUT_BEHIND_BALL);
    Step();
    const Vector3 pinPosition = pin->GetTransform().Position();
    const auto behindAnchor = [&](const Vector3& anchor)
    {
        Vector3 away{anchor.x - pinPosition.x, 0.0f, anchor.z - pinPosition.z};
        away = away.Normalized();
        return Vector3{anchor.x + 6.0f * away.x, 3.0f, anchor.z + 6.0f * away.z};
    };
    EXPECT_TRUE(Near(CameraPosition(), behindAnchor(kAnchor)));
    EXPECT_TRUE(looksAtBall());

    // Anchored at the end of the flight, as Closest To Pin asks for it.
    camera->SetBehaviorStaticCutBehindBall(false, trajectory->EndPosition());
    Step();
    EXPECT_TRUE(Near(CameraPosition(), behindAnchor(trajectory->EndPosition())));
}

TEST_F(GolfCamera, ZoomFollowsTheBallExceptInTheStaticAndSideViews)
{
    Step();
    ball->GetTransform().SetPosition({118.5f, 0.0f, 400.0f});
    Step();
    EXPECT_FLOAT_EQ(cameraComponent->fieldOfView, 67.0f) << "static view: no zoom";

    auto trajectory = StraightFlight(200.0f, 20.0f);
    ball->SetTrajectory(trajectory);
    camera->SetCameraBehavior(Behavior::CAMERA_STATIC_DOWNRANGE);
    Steps(20);
    const float distance = Vector3::Distance(ball->GetTransform().Position(), CameraPosition());
    // 67 - curve(d / 200) x (67 - 15), the curve rising linearly to 0.5.
    EXPECT_NEAR(cameraComponent->fieldOfView, 67.0f - 0.5f * std::min(distance / 200.0f, 1.0f) * 52.0f, 1e-3f);
}

TEST_F(GolfCamera, OffsetTurnsAndDrawsBackTheStaticView)
{
    struct Case
    {
        float value;
        float yaw;
        float z;
    };
    for (const Case c :
         {Case{0.0f, 35.0f, -0.3f}, Case{0.25f, 17.5f, -0.10607f}, Case{0.5f, 0.0f, 0.0f}, Case{1.0f, -35.0f, -0.3f}})
    {
        camera->SetOffset(c.value);
        EXPECT_NEAR(camera->GetCameraRotationOffset().y, c.yaw, 1e-4f) << c.value;
        EXPECT_NEAR(camera->GetCameraPosOffset().z, c.z, 1e-4f) << c.value;
        Step();
        EXPECT_NEAR(CameraPosition().z, kAnchor.z + c.z, 1e-4f) << c.value;
        const Vector3 forward = camera->GetTransform().Forward();
        EXPECT_NEAR(std::atan2(forward.x, forward.z) * 180.0f / 3.14159265f, c.yaw, 1e-2f) << c.value;
    }
    // Offsets sent while another view is current do not reach the static view.
    camera->SetCameraBehavior(Behavior::CAMERA_STATIC_DOWNRANGE);
    camera->SetOffset(0.0f);
    camera->SetCameraBehavior(Behavior::CAMERA_STATIC_USER_PERSPECTIVE);
    Step();
    EXPECT_NEAR(CameraPosition().z, kAnchor.z - 0.3f, 1e-4f) << "kept the last offset it received (1.0)";
}

TEST_F(GolfCamera, WithoutATargetNoBehaviourMovesTheCamera)
{
    GetEngine().Scenes().Register("Empty", 1,
                                  [](engine::Scene&)
                                  {
                                      engine::SceneObject* object = engine::SceneObject::Create("Main Camera");
                                      object->GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
                                      object->AddComponent<engine::Camera>();
                                      object->AddComponent<CGolfCamera>();
                                  });
    ASSERT_TRUE(GetEngine().Scenes().LoadScene("Empty"));
    Step();
    auto* lonely = engine::SceneObject::Find("Main Camera")->GetComponent<CGolfCamera>();
    for (const Behavior b :
         {Behavior::CAMERA_STATIC_USER_PERSPECTIVE, Behavior::CAMERA_FOLLOW_BEHIND_BALL, Behavior::CAMERA_45_DEGREES,
          Behavior::CAMERA_STATIC_DOWNRANGE, Behavior::CAMERA_LAND_DYNAMIC, Behavior::CAMERA_STATIC_CUT_BEHIND_BALL})
    {
        lonely->SetCameraBehavior(b);
        Step();
        EXPECT_TRUE(lonely->GetTransform().Position().Equals({1.0f, 2.0f, 3.0f})) << CGolfCamera::ToString(b);
    }
}

} // namespace
} // namespace simulation
