#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine
{
class Text;
}

namespace games
{

/// One row of a club page's shot table.
class BagMappingResultsShotView : public engine::Component
{
  public:
    engine::Ref<engine::Text> ShotNumber;
    engine::Ref<engine::Text> Distance;
    engine::Ref<engine::Text> Offline;
    engine::Ref<engine::Text> Shape;
};

} // namespace games
