#pragma once

#include "simulation/camera/IBehaviorInterface.h"

namespace simulation
{

/// The side view: the camera stands on the tee line to the right of the range at the height of
/// the ball's apex and looks back across the flight, far enough out for the flight plus 50 m to
/// fill the picture's width. It glides to each new goal; a new shot starts from where the last
/// one left the camera.
class CBehavior45Degrees : public IBehaviorInterface
{
  public:
    static constexpr float initialXPos = 262.6f;
    static constexpr float initialYPos = 60.0f;
    static constexpr float initialZPos = 22.8f;
    static constexpr float initialXLook = 8.4f;
    static constexpr float initialYLook = -58.3f;
    static constexpr float initialZLook = 0.0f;
    static constexpr float MaxXPositionLimit = 225.0f;
    static constexpr float MinXPositionLimit = 140.0f;
    static constexpr float MaxZDistanceLimit = 350.0f;
    static constexpr float ExtraZLenght = 50.0f;
    static constexpr float LastCameraAngle = 23.0f;
    static constexpr float CameraZOffset = -0.5f;
    static constexpr float CameraPositionSmoothing = 1.0f;
    static constexpr float CameraRotationSmoothing = 1.0f;
    static constexpr float CameraMinYPos = 0.3f;

    explicit CBehavior45Degrees(engine::Transform& cameraTransform);

    void Init(CBall* ball, FlightsModel* model) override;
    void CameraUpdate() override;

    /// The goal for a flight from `start` to `end` with apex height `height`.
    void CalculateGoal(const engine::Vector3& start, const engine::Vector3& end, float height);

    [[nodiscard]] const engine::Vector3& GoalPosition() const { return _cameraNewPosition; }
    [[nodiscard]] const engine::Quaternion& GoalRotation() const { return _cameraNewRotation; }
    [[nodiscard]] bool IsPositionCalculated() const { return _isPositionCalculated; }

    engine::Vector3 m_initialPosition{initialXPos, initialYPos, initialZPos};
    engine::Vector3 m_worldLook{initialXLook, initialYLook, initialZLook};

  private:
    void TryNewGoal();

    engine::Vector3 _cameraNewPosition;
    engine::Quaternion _cameraNewRotation;
    bool _isFirstInit = true;
    bool _isPositionCalculated = false;
    bool _isLastPositionFromHistory = false;
};

} // namespace simulation
