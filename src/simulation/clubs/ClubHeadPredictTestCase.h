#pragma once

#include "engine/scene/Component.h"

namespace simulation
{

/// Developer check of the club-head networks: loads them when added to a scene and, when it
/// starts, logs both predictions for a reference driver launch.
class ClubHeadPredictTestCase : public engine::Component
{
  protected:
    void Awake() override;
    void Start() override;
};

} // namespace simulation
