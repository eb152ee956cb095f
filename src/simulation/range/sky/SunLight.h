#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace simulation
{

/// A plain directional sun: while its object is active it lights the scene from its direction.
class SunLight : public engine::Cloneable<SunLight>
{
  public:
    engine::Vector3 direction{-0.35f, -0.8f, 0.5f}; ///< the way the light travels
    engine::Color color{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity = 1.0f;

  protected:
    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }

  private:
    void Apply() const;
};

} // namespace simulation
