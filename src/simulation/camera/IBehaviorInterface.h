#pragma once

#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine
{
class Transform;
}

namespace simulation
{

class CBall;
class FlightsModel;

/// One way of placing and aiming the range camera (behind the tee, following the ball, down the
/// range ...). `CGolfCamera` owns one object of each behaviour and runs the current one's
/// `CameraUpdate` once per frame, after every other object has moved. A behaviour does nothing
/// while it has no target ball. Main thread only.
class IBehaviorInterface
{
  public:
    /// Moves the camera whose transform is given; the transform must outlive the behaviour.
    explicit IBehaviorInterface(engine::Transform& cameraTransform);
    virtual ~IBehaviorInterface() = default;
    IBehaviorInterface(const IBehaviorInterface&) = delete;
    IBehaviorInterface& operator=(const IBehaviorInterface&) = delete;

    [[nodiscard]] virtual CBall* GetTarget() const;
    /// Keeps the ball; null changes nothing.
    virtual void SetTarget(CBall* ball);
    /// Keeps the transform; null changes nothing.
    virtual void SetCameraTransform(engine::Transform* cameraTransform);
    virtual void LookAtTarget(bool status) { m_lookAtTarget = status; }
    /// Prepares the behaviour for a ball (may be null) and the session's flights.
    virtual void Init(CBall* ball, FlightsModel* model) = 0;
    /// Moves the camera for one frame.
    virtual void CameraUpdate() = 0;
    /// Position and rotation offsets of the view; only the static user perspective applies them.
    virtual void SetOffset(const engine::Vector3& posOffset, const engine::Vector3& rotationOffset)
    {
        (void)posOffset;
        (void)rotationOffset;
    }

    /// Camera rotation back to identity: looking along +z, down the range.
    void ResetAngle();
    void SetFollowAngle(float value) { m_followAngle = value; }
    void SetDamping(float value) { m_damping = value; }
    void SetFollowRadius(float value) { m_followRadius = value; }
    void SetFollowHeight(float value) { m_followHeight = value; }
    void SetFollowRate(float value) { m_followRate = value; }
    void SetFollowHeightRate(float value) { m_followHeightRate = value; }
    void SetFollowRotationRate(float value) { m_followRotationRate = value; }
    void SetFollowTransitionAcceleration(float value) { m_transitionAcceleration = value; }
    void SetFollowLookAtRotationRate(float value) { m_lookAtRate = value; }

    [[nodiscard]] engine::Transform& CameraTransform() const { return *m_cameraTransform; }
    [[nodiscard]] float TransitionAcceleration() const { return m_transitionAcceleration; }

    engine::Ref<CBall> targetBall;
    float m_damping = 0.0f;
    float m_followAngle = 0.0f;
    float m_followRadius = 0.0f;
    float m_followHeight = 0.0f;
    float m_followRate = 0.0f;
    float m_followHeightRate = 0.0f;
    float m_followRotationRate = 0.0f;
    float m_transitionAcceleration = 0.0f;
    float m_lookAtRate = 0.0f;
    bool m_lookAtTarget = false;
    /// The session's flights, given at `Init`. Not owned.
    FlightsModel* flightDataStorage = nullptr;

  protected:
    /// The target ball's world position; the zero vector without one.
    [[nodiscard]] engine::Vector3 BallPosition() const;
    /// The rotation that looks from `from` at `to` with world up; `fallback` when they coincide.
    [[nodiscard]] static engine::Quaternion LookAt(const engine::Vector3& from, const engine::Vector3& to,
                                                   const engine::Quaternion& fallback);
    /// Turns the camera to look at a point.
    void LookAtPoint(const engine::Vector3& point);
    /// Where a camera at `camera` goes this frame when it follows the ball at `ball`: pulled along
    /// the line to the ball by its distance less `radius` (plus 1) and towards the follow height
    /// above it, both at the follow rates times the transition acceleration `ta` and the smoothed
    /// frame time `sdt`.
    [[nodiscard]] engine::Vector3 FollowPull(const engine::Vector3& camera, const engine::Vector3& ball, float radius,
                                             float ta, float sdt) const;

    engine::Transform* m_cameraTransform;
};

} // namespace simulation
