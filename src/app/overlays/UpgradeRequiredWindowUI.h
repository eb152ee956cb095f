#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine
{
class Text;
}

namespace app
{

/// The view of the notice bubble that points at a control ("Prefabs/UpgradeRequiredWindow").
class UpgradeRequiredWindowUI : public engine::Cloneable<UpgradeRequiredWindowUI>
{
  public:
    engine::Ref<engine::SceneObject> Root;
    engine::Ref<engine::Text> Header;
    engine::Ref<engine::Text> WarningText;
    /// The bubble's tip, moved onto the control it points at.
    engine::Ref<engine::SceneObject> Origin;

    void RemapReferences(const engine::CloneMap& map) override;
};

} // namespace app
