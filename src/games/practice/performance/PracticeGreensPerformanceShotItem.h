#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine
{
class Text;
}

namespace games::practice
{

/// One shot line of a randomizer row: number, club, target distance and hit or miss.
class PracticeGreensPerformanceShotItem : public engine::Cloneable<PracticeGreensPerformanceShotItem>
{
  public:
    engine::Ref<engine::Text> ShotNumber;
    engine::Ref<engine::Text> ClubName;
    engine::Ref<engine::Text> Distance;
    engine::Ref<engine::Text> HitMiss;

    void RemapReferences(const engine::CloneMap& map) override;
};

} // namespace games::practice
