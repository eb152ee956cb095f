#pragma once

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace engine
{
class SceneObject;
}

namespace simulation
{

class CBall;
class CBehavior45Degrees;
class CBehavior45DegreesZoom;
class CBehaviorDynamic;
class CBehaviorFollowBehind;
class CBehaviorFollowFront;
class CBehaviorFollowFrontPin;
class CBehaviorStatic;
class CBehaviorStaticCutPin;
class CBehaviorStaticDownrange;
class CameraZoomTool;
class FlightsModel;
class IBehaviorInterface;
class TracerManager;

/// The range camera. Once per frame, after every other object has updated, it hands the camera to
/// its current behaviour (behind the tee, following the ball, down the range, from the side, near
/// the landing point), narrows the view with the distance to the ball and has the tracers resized
/// for the new view. It enlarges the ball while a behaviour follows it and gives a ball its normal
/// size back when another becomes the target. Main thread only.
class CGolfCamera : public engine::Component
{
  public:
    enum class CAMERA_BEHAVIOR : std::int32_t
    {
        CAMERA_NO_BEHAVIOR = 0,
        CAMERA_STATIC_USER_PERSPECTIVE = 1,
        CAMERA_STATIC_CUT_BEHIND_BALL = 2,
        CAMERA_FOLLOW_BEHIND_BALL = 3,
        CAMERA_FOLLOW_FRONT_BALL = 4,
        CAMERA_FOLLOW_FRONT_BALL_PIN = 5,
        CAMERA_45_DEGREES = 6,
        CAMERA_45_DEGREES_ZOOM = 7,
        CAMERA_STATIC_DOWNRANGE = 8,
        CAMERA_LAND_DYNAMIC = 9,
    };

    static constexpr float PosOffsetMin = 0.0f;
    static constexpr float PosOffsetMax = -0.3f;
    static constexpr float RotationOffsetMin = 35.0f;
    static constexpr float RotationOffsetMax = -35.0f;
    static constexpr std::string_view kPinTag = "FalgGreen";

    CGolfCamera();
    ~CGolfCamera() override;
    CGolfCamera(const CGolfCamera&) = delete;
    CGolfCamera& operator=(const CGolfCamera&) = delete;

    // Scene values.
    /// The tracers to resize after the camera moved; the scene's tracer manager when left empty.
    TracerManager* _tracerManager = nullptr;
    /// The flag on the green; the object tagged "FalgGreen" when left empty.
    engine::Ref<engine::SceneObject> m_pinTarget;
    float m_damping = 1.0f;
    float m_transitionAcceleration = 0.5f;
    float m_lookAtRate = 8.0f;
    float m_followBehindAngle = 40.0f;
    float m_followBehindRadius = 5.0f;
    float m_followBehindHeight = 10.0f;
    float m_followBehindRate = 8.0f;
    float m_followBehindHeightRate = 2.0f;
    float m_followBehindRotationRate = 4.0f;
    float m_followFrontAngle = 145.0f;
    float m_followFrontRadius = 10.0f;
    float m_followFrontHeight = 5.0f;
    float m_followFrontRate = 8.0f;
    float m_followFrontHeightRate = 2.0f;
    float m_followFrontRotationRate = 4.0f;
    bool m_continuallyOrbit = false;
    float m_orbitRate = 2.0f;
    float m_followFrontAnglePin = 145.0f;
    float m_followFrontRadiusPin = 10.0f;
    float m_followFrontHeightPin = 5.0f;
    float m_followFrontRatePin = 8.0f;
    float m_followFrontHeightRatePin = 2.0f;
    float m_followFrontRotationRatePin = 4.0f;
    float m_followScaleMultiplier = 2.0f;
    float m_downRangeScaleMultiplier = 2.0f;
    float m_DynamicScaleMultiplier = 3.0f;
    /// A ball's normal scale.
    engine::Vector3 DefaultBallScale{1.5f, 1.5f, 1.5f};

    /// Switches to a behaviour (a user override replaces every request while it is set).
    void SetCameraBehavior(CAMERA_BEHAVIOR newBehavior);
    /// Fixes the behaviour until `RemoveOverride`.
    void UserOverride(CAMERA_BEHAVIOR newBehavior);
    /// Lets requests through again; the current behaviour stays until the next one.
    void RemoveOverride() { _isUserOverride = false; }
    void SwapToFollowBehind() { SetCameraBehavior(CAMERA_BEHAVIOR::CAMERA_FOLLOW_BEHIND_BALL); }
    void SetBehaviorStaticUserPerspective(bool resetAnchor);
    void SetBehaviorStaticCutBehindBall(bool resetAnchor);
    /// The cut behind the ball anchored at `initialPosition`.
    void SetBehaviorStaticCutBehindBall(bool resetAnchor, engine::Vector3 initialPosition);
    void SetBehaviorDynamic(bool resetAnchor);
    /// Looks at the ball from now on (null keeps the current one); the current behaviour is
    /// prepared again in any case.
    void SetTarget(CBall* ball);
    /// Camera offset from 0 to 1, 0.5 centred: turns the static view up to 35 degrees either way
    /// and draws it back by up to 0.3 m. Nothing happens before the behaviours exist.
    void SetOffset(float offsetVal);
    [[nodiscard]] engine::Vector3 GetCameraPosOffset() const;
    [[nodiscard]] engine::Vector3 GetCameraRotationOffset() const;
    [[nodiscard]] float CameraOffset() const { return _cameraOffsetValue; }
    void LookAtTarget(bool status);

    [[nodiscard]] CAMERA_BEHAVIOR GetCurrentBehavior() const { return m_behaviorType; }
    [[nodiscard]] bool isUserOverride() const { return _isUserOverride; }
    [[nodiscard]] CBall* Target() const { return _targetBall.Get(); }
    /// The anchor of the cut behind the ball.
    [[nodiscard]] engine::Vector3 CutAnchor() const;
    [[nodiscard]] IBehaviorInterface* CurrentBehavior() const { return m_currentBehavior; }
    [[nodiscard]] CBehaviorStatic* StaticBehavior() const { return m_behaviorStatic.get(); }
    [[nodiscard]] CBehavior45Degrees* Behavior45Degrees() const { return m_behavior45Degrees.get(); }
    [[nodiscard]] CBehaviorDynamic* DynamicBehavior() const { return m_behaviorDynamic.get(); }
    [[nodiscard]] CBehaviorFollowBehind* FollowBehindBehavior() const { return m_behaviorFollowBehind.get(); }

    /// Set by the range composition root before the first shot. Not owned.
    void SetFlightsModel(FlightsModel* flightsModel) { _flightsModel = flightsModel; }

    /// The enum name of a behaviour ("CAMERA_FOLLOW_BEHIND_BALL").
    [[nodiscard]] static std::string_view ToString(CAMERA_BEHAVIOR behavior);

  protected:
    void Start() override;
    void LateUpdate() override;

  private:
    void EnlargeTarget(float multiplier);
    void CopyFollowValues(IBehaviorInterface& behavior, float angle, float radius, float height, float rate,
                          float heightRate, float rotationRate) const;

    engine::Ref<CBall> _targetBall;
    engine::Ref<engine::SceneObject> _previousTargetObject;
    IBehaviorInterface* m_currentBehavior = nullptr;
    CAMERA_BEHAVIOR m_behaviorType = CAMERA_BEHAVIOR::CAMERA_NO_BEHAVIOR;
    CAMERA_BEHAVIOR _previousCameraBehavior = CAMERA_BEHAVIOR::CAMERA_NO_BEHAVIOR;
    float _cameraOffsetValue = 0.5f;
    bool _isUserOverride = false;
    CAMERA_BEHAVIOR overrideBehavior = CAMERA_BEHAVIOR::CAMERA_NO_BEHAVIOR;
    FlightsModel* _flightsModel = nullptr;
    CameraZoomTool* _zoom = nullptr;

    std::unique_ptr<CBehaviorStatic> m_behaviorStatic;
    std::unique_ptr<CBehaviorStaticCutPin> m_behaviorStaticCutPin;
    std::unique_ptr<CBehaviorFollowBehind> m_behaviorFollowBehind;
    std::unique_ptr<CBehaviorFollowFront> m_behaviorFollowFront;
    std::unique_ptr<CBehaviorFollowFrontPin> m_behaviorFollowFrontPin;
    std::unique_ptr<CBehavior45Degrees> m_behavior45Degrees;
    std::unique_ptr<CBehavior45DegreesZoom> m_behavior45DegreesZoom;
    std::unique_ptr<CBehaviorStaticDownrange> m_behaviorStaticDownrange;
    std::unique_ptr<CBehaviorDynamic> m_behaviorDynamic;
};

} // namespace simulation
