#pragma once

#include "simulation/camera/IBehaviorInterface.h"

namespace simulation
{

/// The view from down the range: the camera stands 12 m beyond the end of the flight, 1.8 m up,
/// and watches the ball come in.
class CBehaviorStaticDownrange : public IBehaviorInterface
{
  public:
    static constexpr float CameraPositionHeightOffset = 1.8f;
    static constexpr float CameraPositionZDistanceOffset = 12.0f;

    using IBehaviorInterface::IBehaviorInterface;

    void Init(CBall* ball, FlightsModel* model) override;
    void CameraUpdate() override;
    void SetInitialPosition(const engine::Vector3& initialPosition)
    {
        m_initialPosition = initialPosition + _camOffset;
    }

    engine::Vector3 m_initialPosition{118.5f, 20.0f, 360.0f};

  private:
    engine::Vector3 _newCameraPosition;
    engine::Vector3 _camOffset{0.0f, 5.0f, 10.0f};
    bool _isPositionCalculated = false;
};

} // namespace simulation
