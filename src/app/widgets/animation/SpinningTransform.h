#pragma once

#include "engine/scene/Component.h"

namespace app
{

/// Turns its object about its own forward axis, one full turn per second in the negative sense
/// (a busy indicator).
class SpinningTransform : public engine::Cloneable<SpinningTransform>
{
  public:
    static constexpr float kDegreesPerSecond = -360.0f;

  protected:
    void Update() override;
};

} // namespace app
