#pragma once

#include "engine/core/Object.h"
#include "simulation/camera/IBehaviorInterface.h"

namespace engine
{
class SceneObject;
}

namespace simulation
{

/// Flies with the ball towards the pin and looks at the pin. Needs the pin.
class CBehaviorFollowFrontPin : public IBehaviorInterface
{
  public:
    using IBehaviorInterface::IBehaviorInterface;

    /// Takes the ball only when the pin exists.
    void Init(CBall* ball, FlightsModel* model) override;
    void CameraUpdate() override;
    void SetSecondTarget(engine::SceneObject* target) { m_SecondTarget = target; }

    engine::Ref<engine::SceneObject> m_SecondTarget;
};

} // namespace simulation
