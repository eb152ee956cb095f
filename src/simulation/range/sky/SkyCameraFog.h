#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace simulation
{

/// The sky renderer's atmospheric haze on the range camera: while enabled it sets a linear fog
/// in the horizon's colour each frame, so the far end of the range fades into the sky.
class SkyCameraFog : public engine::Cloneable<SkyCameraFog>
{
  public:
    float startDistance = 180.0f; ///< metres
    float endDistance = 1100.0f;
    engine::Color color{0.74f, 0.83f, 0.92f, 1.0f};

  protected:
    void OnEnable() override { ApplyFog(); }
    void LateUpdate() override { ApplyFog(); }

  private:
    void ApplyFog() const;
};

} // namespace simulation
