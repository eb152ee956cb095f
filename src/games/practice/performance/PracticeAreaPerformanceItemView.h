#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "games/practice/area/PracticeAreaFieldType.h"
#include "games/practice/performance/IPerformaceItem.h"

#include <vector>

namespace engine
{
class RectTransform;
class SceneObject;
class Text;
} // namespace engine

namespace games::practice
{

/// A performance row of a fixed-distance target (target greens in standard mode, all fairways):
/// target, club, distance, shots, hits, misses and accuracy with the field's icon.
class PracticeAreaPerformanceItemView : public engine::Cloneable<PracticeAreaPerformanceItemView>,
                                        public IPerformaceItem
{
  public:
    /// x of the distance column header: fairway rows leave room for the dog-leg icon.
    static constexpr float kFairwayDistanceHeaderX = -15.0f;

    engine::Ref<engine::Text> _targetText;
    engine::Ref<engine::Text> _clubText;
    engine::Ref<engine::Text> _distanceText;
    engine::Ref<engine::Text> _shotsText;
    engine::Ref<engine::Text> _hitsText;
    engine::Ref<engine::Text> _missesText;
    engine::Ref<engine::Text> _accuracyText;
    engine::Ref<engine::RectTransform> _distanceHeader;
    engine::Ref<engine::SceneObject> _dogLegIcon;
    /// Nine icons each, in field order.
    std::vector<engine::Ref<engine::SceneObject>> _greensIcons;
    std::vector<engine::Ref<engine::SceneObject>> _fairwaysIcons;

    /// Throws std::out_of_range "Index of field is higher than count in field images" for a field
    /// beyond the icons.
    void FillData(const PerformanceData& data) override;
    void DestroyItem() override;

    /// Builds the row template (inactive) under `parent`.
    static PracticeAreaPerformanceItemView* Build(engine::SceneObject& parent);

    void RemapReferences(const engine::CloneMap& map) override;
};

} // namespace games::practice
