#pragma once

#include "engine/scene/Component.h"

namespace simulation
{

/// A developer probe: every fixed step it tests the ground below its object with the green
/// detection's texture probe (from 1 m above, 3 m down) and logs "DETECTED" over a green.
class RaycastTest : public engine::Cloneable<RaycastTest>
{
  public:
    [[nodiscard]] bool LastDetected() const { return _lastDetected; }

  protected:
    void FixedUpdate() override;

  private:
    bool _lastDetected = false;
};

} // namespace simulation
