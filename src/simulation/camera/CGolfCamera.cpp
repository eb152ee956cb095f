/*
 * Chooses which behaviour object moves the camera and runs it each frame. Start builds the objects
 * on one shared camera transform, and m_currentBehavior points, without owning, at the one in
 * charge. A request goes through SetCameraBehavior, which applies the user override, sets up the
 * chosen object and calls its Init with the ball and flights model. LateUpdate then lets that
 * object move the camera before the zoom and tracers react. Before Start there are no objects, so
 * a request is only recorded.
 */
#include "simulation/camera/CGolfCamera.h"

#include "engine/core/EngineLog.h"
#include "engine/math/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "simulation/camera/CBehavior45Degrees.h"
#include "simulation/camera/CBehavior45DegreesZoom.h"
#include "simulation/camera/CBehaviorDynamic.h"
#include "simulation/camera/CBehaviorFollowBehind.h"
#include "simulation/camera/CBehaviorFollowFront.h"
#include "simulation/camera/CBehaviorFollowFrontPin.h"
#include "simulation/camera/CBehaviorStatic.h"
#include "simulation/camera/CBehaviorStaticCutPin.h"
#include "simulation/camera/CBehaviorStaticDownrange.h"
#include "simulation/camera/CameraZoomTool.h"
#include "simulation/range/CBall.h"
#include "simulation/range/TracerManager.h"

#include <array>
#include <string>

namespace simulation
{

namespace
{

using Behavior = CGolfCamera::CAMERA_BEHAVIOR;

// Indexed by the enum's value, so the order here must match the enum and a new behaviour needs its
// name at the same place.
constexpr std::array<std::string_view, 10> kBehaviorNames{
    "CAMERA_NO_BEHAVIOR",        "CAMERA_STATIC_USER_PERSPECTIVE", "CAMERA_STATIC_CUT_BEHIND_BALL",
    "CAMERA_FOLLOW_BEHIND_BALL", "CAMERA_FOLLOW_FRONT_BALL",       "CAMERA_FOLLOW_FRONT_BALL_PIN",
    "CAMERA_45_DEGREES",         "CAMERA_45_DEGREES_ZOOM",         "CAMERA_STATIC_DOWNRANGE",
    "CAMERA_LAND_DYNAMIC"};

/// 90 / 35: the offset's sine reaches 1 at the ends of the yaw range.
constexpr float kOffsetSineScale = 2.5714285f;

} // namespace

// Defined here, where the behaviour classes are complete, because the unique_ptr members cannot
// delete the types the header only declares.
CGolfCamera::CGolfCamera() = default;
CGolfCamera::~CGolfCamera() = default;

std::string_view CGolfCamera::ToString(CAMERA_BEHAVIOR behavior)
{
    // A negative value turns into a huge index and so also ends up as "CAMERA_UNKNOWN".
    const auto index = static_cast<std::size_t>(behavior);
    return index < kBehaviorNames.size() ? kBehaviorNames[index] : std::string_view("CAMERA_UNKNOWN");
}

void CGolfCamera::Start()
{
    if (m_pinTarget.Get() == nullptr)
        m_pinTarget = engine::SceneObject::FindWithTag(kPinTag);
    if (_tracerManager == nullptr)
        _tracerManager = engine::SceneObject::FindObjectOfType<TracerManager>();
    // Clears a choice recorded before Start; otherwise an equal request below would return early
    // and leave no current behaviour.
    m_behaviorType = Behavior::CAMERA_NO_BEHAVIOR;

    engine::Transform& camera = GetTransform();
    // The static and cut behaviours take the camera's position at this moment as their anchor.
    m_behaviorStatic = std::make_unique<CBehaviorStatic>(camera);
    m_behaviorStaticCutPin = std::make_unique<CBehaviorStaticCutPin>(camera);
    m_behaviorFollowBehind = std::make_unique<CBehaviorFollowBehind>(camera);
    m_behaviorFollowFront = std::make_unique<CBehaviorFollowFront>(camera);
    m_behaviorFollowFrontPin = std::make_unique<CBehaviorFollowFrontPin>(camera);
    m_behavior45Degrees = std::make_unique<CBehavior45Degrees>(camera);
    m_behavior45DegreesZoom = std::make_unique<CBehavior45DegreesZoom>(camera);
    m_behaviorStaticDownrange = std::make_unique<CBehaviorStaticDownrange>(camera);
    m_behaviorDynamic = std::make_unique<CBehaviorDynamic>(camera);

    // A user override set before Start still wins here, because SetCameraBehavior puts it in place
    // of this default.
    SetCameraBehavior(Behavior::CAMERA_STATIC_USER_PERSPECTIVE);
    _zoom = GetComponent<CameraZoomTool>();
}

void CGolfCamera::SetCameraBehavior(CAMERA_BEHAVIOR newBehavior)
{
    // Compares and logs the behaviour asked for, before the override replaces it, so the log can
    // differ from the behaviour in use.
    if (newBehavior != _previousCameraBehavior)
    {
        engine::EngineLog::Info("///Camera type changed !!!!/// " + std::string(ToString(newBehavior)));
        _previousCameraBehavior = newBehavior;
    }
    if (_isUserOverride)
        newBehavior = overrideBehavior;
    // A repeated request ends here, which keeps the behaviour from starting over and the ball from
    // growing again: a scale of 1.5 doubled to 3 does not become 6.
    if (newBehavior == m_behaviorType)
        return;
    if (m_behaviorStatic == nullptr)
    {
        // Before the scene started the camera: only the choice is kept; Start makes the behaviours.
        m_behaviorType = newBehavior;
        return;
    }

    CBall* target = _targetBall.Get();
    switch (newBehavior)
    {
    case Behavior::CAMERA_NO_BEHAVIOR:
        // The previous behaviour object stays current and keeps moving the camera.
        m_behaviorType = newBehavior;
        break;
    case Behavior::CAMERA_STATIC_USER_PERSPECTIVE:
        SetBehaviorStaticUserPerspective(false);
        break;
    case Behavior::CAMERA_STATIC_CUT_BEHIND_BALL:
        SetBehaviorStaticCutBehindBall(false);
        break;
    case Behavior::CAMERA_FOLLOW_BEHIND_BALL:
        // The camera's rotation is reset and the follow values are handed over before Init starts
        // the behaviour.
        m_currentBehavior = m_behaviorFollowBehind.get();
        m_currentBehavior->ResetAngle();
        CopyFollowValues(*m_currentBehavior, m_followBehindAngle, m_followBehindRadius, m_followBehindHeight,
                         m_followBehindRate, m_followBehindHeightRate, m_followBehindRotationRate);
        EnlargeTarget(m_followScaleMultiplier);
        m_currentBehavior->Init(target, _flightsModel);
        m_behaviorType = newBehavior;
        break;
    case Behavior::CAMERA_FOLLOW_FRONT_BALL:
        m_currentBehavior = m_behaviorFollowFront.get();
        CopyFollowValues(*m_currentBehavior, m_followFrontAngle, m_followFrontRadius, m_followFrontHeight,
                         m_followFrontRate, m_followFrontHeightRate, m_followFrontRotationRate);
        m_behaviorFollowFront->ShouldContinuallyOrbit(m_continuallyOrbit);
        m_behaviorFollowFront->SetOrbitRate(m_orbitRate);
        m_currentBehavior->Init(target, _flightsModel);
        m_behaviorType = newBehavior;
        EnlargeTarget(m_followScaleMultiplier);
        break;
    case Behavior::CAMERA_FOLLOW_FRONT_BALL_PIN:
        m_currentBehavior = m_behaviorFollowFrontPin.get();
        CopyFollowValues(*m_currentBehavior, m_followFrontAnglePin, m_followFrontRadiusPin, m_followFrontHeightPin,
                         m_followFrontRatePin, m_followFrontHeightRatePin, m_followFrontRotationRatePin);
        // The pin has to be set before Init, which takes the ball only when the pin is there.
        m_behaviorFollowFrontPin->SetSecondTarget(m_pinTarget.Get());
        m_currentBehavior->Init(target, _flightsModel);
        m_behaviorType = newBehavior;
        EnlargeTarget(m_followScaleMultiplier);
        break;
    case Behavior::CAMERA_45_DEGREES:
        m_currentBehavior = m_behavior45Degrees.get();
        m_currentBehavior->Init(target, _flightsModel);
        m_behaviorType = newBehavior;
        break;
    case Behavior::CAMERA_45_DEGREES_ZOOM:
        m_currentBehavior = m_behavior45DegreesZoom.get();
        m_currentBehavior->Init(target, _flightsModel);
        m_behaviorType = newBehavior;
        break;
    case Behavior::CAMERA_STATIC_DOWNRANGE:
        m_currentBehavior = m_behaviorStaticDownrange.get();
        m_currentBehavior->Init(target, _flightsModel);
        m_behaviorType = newBehavior;
        EnlargeTarget(m_downRangeScaleMultiplier);
        break;
    case Behavior::CAMERA_LAND_DYNAMIC:
        // The ball is enlarged here and not in SetBehaviorDynamic, so calling that method directly
        // leaves the ball's size alone.
        SetBehaviorDynamic(false);
        EnlargeTarget(m_DynamicScaleMultiplier);
        break;
    // An unknown value changes neither the current behaviour nor its recorded type.
    default:
        break;
    }
}

void CGolfCamera::UserOverride(CAMERA_BEHAVIOR newBehavior)
{
    // The flag and the stored behaviour must both be set before the call, since SetCameraBehavior
    // reads them in place of its argument.
    _isUserOverride = true;
    overrideBehavior = newBehavior;
    SetCameraBehavior(newBehavior);
}

// Called directly, this skips both the override and the check for an unchanged behaviour, so Init
// runs each time. With resetAnchor the view stays where the camera now stands; without it the
// camera returns to the earlier anchor.
void CGolfCamera::SetBehaviorStaticUserPerspective(bool resetAnchor)
{
    if (m_behaviorStatic == nullptr)
        return;
    if (resetAnchor)
        m_behaviorStatic->ResetCameraAnchorPosition(GetTransform());
    m_currentBehavior = m_behaviorStatic.get();
    m_currentBehavior->Init(_targetBall.Get(), _flightsModel);
    m_behaviorType = Behavior::CAMERA_STATIC_USER_PERSPECTIVE;
}

void CGolfCamera::SetBehaviorStaticCutBehindBall(bool resetAnchor)
{
    // Start makes the behaviours together, so this one pointer tells whether the cut behaviour
    // exists too.
    if (m_behaviorStatic == nullptr)
        return;
    if (resetAnchor)
        m_behaviorStatic->ResetCameraAnchorPosition(GetTransform());
    m_behaviorStaticCutPin->SetSecondTarget(m_pinTarget.Get());
    m_currentBehavior = m_behaviorStaticCutPin.get();
    m_currentBehavior->Init(_targetBall.Get(), _flightsModel);
    m_behaviorType = Behavior::CAMERA_STATIC_CUT_BEHIND_BALL;
}

void CGolfCamera::SetBehaviorStaticCutBehindBall(bool resetAnchor, engine::Vector3 initialPosition)
{
    if (m_behaviorStatic == nullptr)
        return;
    if (resetAnchor)
        m_behaviorStatic->ResetCameraAnchorPosition(GetTransform());
    m_behaviorStaticCutPin->SetSecondTarget(m_pinTarget.Get());
    // Set before the behaviour becomes current, so its first update already uses the new anchor.
    m_behaviorStaticCutPin->SetInitialPosition(initialPosition);
    m_currentBehavior = m_behaviorStaticCutPin.get();
    m_currentBehavior->Init(_targetBall.Get(), _flightsModel);
    m_behaviorType = Behavior::CAMERA_STATIC_CUT_BEHIND_BALL;
}

void CGolfCamera::SetBehaviorDynamic(bool resetAnchor)
{
    if (m_behaviorDynamic == nullptr)
        return;
    if (resetAnchor)
        m_behaviorDynamic->ResetCameraAnchorPosition(GetTransform());
    m_currentBehavior = m_behaviorDynamic.get();
    m_currentBehavior->Init(_targetBall.Get(), _flightsModel);
    m_behaviorType = Behavior::CAMERA_LAND_DYNAMIC;
}

// Gives the old ball its normal scale, then stores the new one. Passing the same ball again also
// resets its scale. The new ball is not enlarged here; that happens when SetCameraBehavior
// switches behaviour.
void CGolfCamera::SetTarget(CBall* ball)
{
    if (ball != nullptr)
    {
        if (engine::SceneObject* previous = _previousTargetObject.Get())
            previous->GetTransform().SetLocalScale(DefaultBallScale);
        _previousTargetObject = &ball->Owner();
        _targetBall = ball;
    }
    // Runs for null as well, restarting the behaviour with the ball it had. The follow values are
    // not copied again here.
    if (m_currentBehavior != nullptr)
        m_currentBehavior->Init(_targetBall.Get(), _flightsModel);
}

// Only the current behaviour receives the offsets, and before there is one the value is not stored
// either. The value is not clamped, so callers keep it within 0 to 1.
void CGolfCamera::SetOffset(float offsetVal)
{
    if (m_currentBehavior == nullptr)
        return;
    _cameraOffsetValue = offsetVal;
    m_currentBehavior->SetOffset(GetCameraPosOffset(), GetCameraRotationOffset());
}

engine::Vector3 CGolfCamera::GetCameraRotationOffset() const
{
    // Runs from 35 degrees at 0 through 0 at 0.5 to -35 at 1; an offset of 0.25 gives 17.5.
    const float yaw = RotationOffsetMin + (RotationOffsetMax - RotationOffsetMin) * _cameraOffsetValue;
    return {0.0f, yaw, 0.0f};
}

engine::Vector3 CGolfCamera::GetCameraPosOffset() const
{
    const float yaw = GetCameraRotationOffset().y;
    // Both factors vanish at the centre and peak at the ends. At offset 0 this is -0.6 * 0.5 *
    // sin(90) = -0.3; at 0.25 it is -0.6 * 0.25 * sin(45), about -0.106.
    const float z = PosOffsetMax * 2.0f * engine::Mathf::Abs(0.5f - _cameraOffsetValue) *
                    engine::Mathf::Sin(engine::Mathf::Abs(yaw) * kOffsetSineScale * engine::Mathf::Deg2Rad);
    return {0.0f, 0.0f, z};
}

void CGolfCamera::LookAtTarget(bool status)
{
    if (m_currentBehavior != nullptr)
        m_currentBehavior->LookAtTarget(status);
}

engine::Vector3 CGolfCamera::CutAnchor() const
{
    return m_behaviorStaticCutPin != nullptr ? m_behaviorStaticCutPin->m_initialPosition : engine::Vector3::Zero();
}

void CGolfCamera::LateUpdate()
{
    // Goes first, because the zoom distance and the tracer thickness below depend on where the
    // camera ends up this frame.
    if (m_currentBehavior != nullptr)
        m_currentBehavior->CameraUpdate();
    const CBall* target = _targetBall.Get();
    // In the two excluded behaviours the field of view is left as it is, not set back to the
    // default.
    if (target != nullptr && _zoom != nullptr && m_behaviorType != Behavior::CAMERA_STATIC_USER_PERSPECTIVE &&
        m_behaviorType != Behavior::CAMERA_45_DEGREES)
        _zoom->SetTargetDistance(
            engine::Vector3::Distance(target->GetTransform().Position(), GetTransform().Position()));
    if (_tracerManager != nullptr)
        _tracerManager->SetTracersThicknessDueCameraBehaviour();
}

void CGolfCamera::EnlargeTarget(float multiplier)
{
    if (CBall* ball = _targetBall.Get())
    {
        engine::Transform& transform = ball->GetTransform();
        // Multiplies the scale the ball has now, so 1.5 with a multiplier of 2 gives 3. SetTarget
        // is what brings the normal scale back.
        transform.SetLocalScale(transform.LocalScale() * multiplier);
    }
}

// The angle, radius, height and rates differ per behaviour and come from the caller; damping,
// transition acceleration and look-at rate are shared by the follow behaviours.
void CGolfCamera::CopyFollowValues(IBehaviorInterface& behavior, float angle, float radius, float height, float rate,
                                   float heightRate, float rotationRate) const
{
    behavior.SetDamping(m_damping);
    behavior.SetFollowAngle(angle);
    behavior.SetFollowRadius(radius);
    behavior.SetFollowHeight(height);
    behavior.SetFollowRate(rate);
    behavior.SetFollowHeightRate(heightRate);
    behavior.SetFollowRotationRate(rotationRate);
    // Handed over at each switch because a running behaviour raises its own value, as
    // CBehaviorFollowFrontPin does, and would otherwise start with the strong pull it ended on.
    behavior.SetFollowTransitionAcceleration(m_transitionAcceleration);
    behavior.SetFollowLookAtRotationRate(m_lookAtRate);
}

} // namespace simulation
