#pragma once

#include "simulation/camera/IBehaviorInterface.h"

namespace simulation
{

/// A fixed high view over the middle of the range; it turns to the ball when told to look at it.
class CBehavior45DegreesZoom : public IBehaviorInterface
{
  public:
    using IBehaviorInterface::IBehaviorInterface;

    void Init(CBall* ball, FlightsModel* model) override;
    void CameraUpdate() override;

    engine::Vector3 m_initialPosition{162.0f, 76.0f, 158.0f};
    engine::Vector3 m_CamRotation{61.0f, 342.0f, 355.0f};
};

} // namespace simulation
