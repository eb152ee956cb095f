#pragma once

#include "simulation/camera/IBehaviorInterface.h"

namespace simulation
{

/// The view near the landing: the camera stays where it was and only turns after the ball until
/// the ball is within a quarter of the carry of its landing point; it then stands 15 m to the side
/// of the middle between landing and rest, on the side facing the tee line, 1 m up, and climbs
/// towards 5 m once the ball is within 100 m of it.
class CBehaviorDynamic : public IBehaviorInterface
{
  public:
    static constexpr float StartCameraHeight = 1.0f;
    static constexpr float EndCameraHeight = 5.0f;
    static constexpr float StartCameraLiftingDistance = 100.0f;
    static constexpr float CameraLiftSmoothing = 1.0f;
    static constexpr float CameraOffsetMultiplier = 15.0f;
    static constexpr float CameraChangeDistance = 25.0f; ///< percent of the carry
    static constexpr float CameraLookAtSpeed = 4.0f;

    using IBehaviorInterface::IBehaviorInterface;

    void Init(CBall* ball, FlightsModel* model) override;
    void CameraUpdate() override;
    void ResetCameraAnchorPosition(const engine::Transform& newTransform);

    [[nodiscard]] const engine::Vector3& BallCarryMidpoint() const { return _ballCarryMidpoint; }
    [[nodiscard]] const engine::Vector3& OffsetVector() const { return _offsetVector; }
    [[nodiscard]] bool IsBallLanded() const { return _ballIsLanded; }

    engine::Vector3 m_initialPosition;

  private:
    void UpdateCameraPoints();

    engine::Vector3 _offsetVector;
    engine::Vector3 _ballCarryMidpoint;
    bool _ballIsLanded = false;
    bool _isPointsUpdated = false;
    bool _isPointed = false;
    engine::Vector3 _lastGoodStartLocation;
    engine::Vector3 _lastGoodBallLanding;
    engine::Vector3 _lastGoodBallResting;
};

} // namespace simulation
