#pragma once

#include "simulation/camera/IBehaviorInterface.h"

namespace simulation
{

/// The static user perspective: the camera stands at its anchor (where it was when the behaviour
/// was made) plus the user's position offset, facing down the range turned by the offset yaw.
class CBehaviorStatic : public IBehaviorInterface
{
  public:
    explicit CBehaviorStatic(engine::Transform& cameraTransform);

    void Init(CBall* ball, FlightsModel* model) override;
    void CameraUpdate() override;
    void SetOffset(const engine::Vector3& posOffset, const engine::Vector3& rotationOffset) override;
    /// Moves the anchor to the transform's position.
    void ResetCameraAnchorPosition(const engine::Transform& newTransform);

    engine::Vector3 m_initialPosition;
    engine::Vector3 m_offset;
    engine::Vector3 m_rotationOffset;
};

} // namespace simulation
