#pragma once

#include "simulation/camera/IBehaviorInterface.h"

namespace simulation
{

/// Follows the ball from in front: the camera orbits the ball towards the follow angle (or keeps
/// orbiting), closes in on it with a pull that grows while the behaviour runs, and turns to it.
class CBehaviorFollowFront : public IBehaviorInterface
{
  public:
    using IBehaviorInterface::IBehaviorInterface;

    void Init(CBall* ball, FlightsModel* model) override;
    void CameraUpdate() override;
    void ShouldContinuallyOrbit(bool orbit) { m_continuallyOrbit = orbit; }
    void SetOrbitRate(float rate) { m_orbitRate = rate; }

    bool m_continuallyOrbit = false;
    float m_orbitRate = 0.0f;
};

} // namespace simulation
