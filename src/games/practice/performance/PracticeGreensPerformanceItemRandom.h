#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "games/practice/performance/IPerformaceItem.h"

#include <vector>

namespace engine
{
class SceneObject;
class Text;
} // namespace engine

namespace games::practice
{

class PracticeGreensPerformanceShotItem;

/// A performance row of target greens in randomizer mode: target, distance range and figures,
/// then one line per shot with the distance that shot was aimed at.
class PracticeGreensPerformanceItemRandom : public engine::Cloneable<PracticeGreensPerformanceItemRandom>,
                                            public IPerformaceItem
{
  public:
    engine::Ref<engine::Text> _targetText;
    engine::Ref<engine::Text> _distanceText;
    engine::Ref<engine::Text> _shotsText;
    engine::Ref<engine::Text> _hitsText;
    engine::Ref<engine::Text> _missesText;
    engine::Ref<engine::Text> _accuracyText;
    /// The template of a shot line; its copies go under the template's parent.
    engine::Ref<PracticeGreensPerformanceShotItem> _shotItemTemplate;
    /// Nine icons, in field order.
    std::vector<engine::Ref<engine::SceneObject>> _greensIcons;

    /// Throws std::out_of_range "Index of field is higher than count in field images" for a field
    /// beyond the icons.
    void FillData(const PerformanceData& data) override;
    /// Destroys the shot lines, then the row.
    void DestroyItem() override;

    [[nodiscard]] const std::vector<engine::Ref<PracticeGreensPerformanceShotItem>>& ShotItems() const
    {
        return _shotItems;
    }

    /// Builds the row template (inactive) with its shot-line template under `parent`.
    static PracticeGreensPerformanceItemRandom* Build(engine::SceneObject& parent);

    void RemapReferences(const engine::CloneMap& map) override;

  private:
    std::vector<engine::Ref<PracticeGreensPerformanceShotItem>> _shotItems;
};

} // namespace games::practice
