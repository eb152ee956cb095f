#pragma once

#include "engine/scene/Component.h"

namespace engine
{
class Transform;
}

namespace simulation
{
class GreensDetectService;
}

namespace games::practice
{

class ITargetHitResultReceiver;

/// The judge on each target green: asks the range's green detection whether the resting ball
/// lies on a green texel and tells the receiver.
class PracticeGreensTargetView : public engine::Cloneable<PracticeGreensTargetView>
{
  public:
    void Init(ITargetHitResultReceiver* receiver) { _receiver = receiver; }
    /// Destroys the green object.
    void Remove();
    /// Reports hit or miss at the ball's position; nothing without a detection service.
    void CheckBall(engine::Transform& ballTransform);

    /// Replaces the scene look-up of the detection service.
    void SetDetectService(simulation::GreensDetectService* service) { _detectService = service; }

  private:
    ITargetHitResultReceiver* _receiver = nullptr;
    simulation::GreensDetectService* _detectService = nullptr;
};

} // namespace games::practice
