#pragma once

#include "simulation/camera/IBehaviorInterface.h"
#include "simulation/flight/TFlightData.h"

#include <optional>

namespace simulation
{

/// Follows the ball from behind: the camera is drawn towards a point a little behind and above
/// the ball with a critically damped spring and turns to look at it. For a shot too short to
/// follow (carry and roll under 1.75 follow radii) it holds its anchor facing down the range.
class CBehaviorFollowBehind : public IBehaviorInterface
{
  public:
    static constexpr float kMetersPerYard = 0.9144f;

    explicit CBehaviorFollowBehind(engine::Transform& cameraTransform);

    /// Reads the most recent flight's carry and roll (yards).
    void Init(CBall* ball, FlightsModel* model) override;
    void CameraUpdate() override;

    engine::Vector3 m_initialPosition;
    /// Carry + roll of the most recent flight, yards as the shot record holds them; 0 without one.
    float m_distanceToBall = 0.0f;
    std::optional<TFlightData> _mostRecentFlight;
    engine::Vector3 _velocity;
};

} // namespace simulation
