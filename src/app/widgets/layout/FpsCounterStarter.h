#pragma once

#include "engine/scene/Component.h"

namespace app
{

/// Hides its own object as soon as it is created, so the frame-rate counter placed with it
/// starts hidden.
class FpsCounterStarter : public engine::Cloneable<FpsCounterStarter>
{
  protected:
    void Awake() override { Owner().SetActive(false); }
};

} // namespace app
