#pragma once

#include "engine/core/Object.h"
#include "simulation/camera/IBehaviorInterface.h"

namespace engine
{
class SceneObject;
}

namespace simulation
{

/// The cut behind the ball: the camera stands 6 m beyond its anchor on the line from the pin
/// through the anchor, 3 m above the ground, and looks at the ball. Needs the pin.
class CBehaviorStaticCutPin : public IBehaviorInterface
{
  public:
    static constexpr float kDistanceBehindAnchor = 6.0f;
    static constexpr float kCameraHeight = 3.0f;

    explicit CBehaviorStaticCutPin(engine::Transform& cameraTransform);

    /// Takes the ball only when both the ball and the pin exist.
    void Init(CBall* ball, FlightsModel* model) override;
    void CameraUpdate() override;
    void SetInitialPosition(const engine::Vector3& initialPosition) { m_initialPosition = initialPosition; }
    void ResetCameraAnchorPosition(const engine::Transform& newTransform);
    /// The pin object.
    void SetSecondTarget(engine::SceneObject* target) { m_SecondTarget = target; }

    engine::Vector3 m_initialPosition;
    engine::Ref<engine::SceneObject> m_SecondTarget;
};

} // namespace simulation
