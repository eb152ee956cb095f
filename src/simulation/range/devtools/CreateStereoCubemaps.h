#pragma once

#include "engine/scene/Component.h"

namespace simulation
{

/// Used by the stereo cube-map test scene: does nothing when it starts or in any frame.
class CreateStereoCubemaps : public engine::Cloneable<CreateStereoCubemaps>
{
  protected:
    void Start() override {}
    void Update() override {}
};

} // namespace simulation
