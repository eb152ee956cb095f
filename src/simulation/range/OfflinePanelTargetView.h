#pragma once

#include "engine/scene/Component.h"
#include "games/practice/area/PracticeAreaFieldType.h"

#include <vector>

namespace engine
{
class RectTransform;
class SceneObject;
} // namespace engine

namespace simulation
{

/// The top-down offline panel: one target green drawn at its distance, the panel's height spanning
/// 350 units of the user's distance unit.
class OfflinePanelTargetView : public engine::Component
{
  public:
    static constexpr float MaxDistance = 350.0f;
    /// The offline target shows the field's green a little larger than its size.
    static constexpr float kFieldSizeFactor = 1.1f;
    /// A Skills Assessment circle is drawn this much wider than its diameter.
    static constexpr float kCircleSizeFactor = 1.275f;

    /// Set in the scene; not owned. Sprites are indexed by the field's index.
    engine::RectTransform* _panelArea = nullptr;
    std::vector<engine::SceneObject*> _targetSprites;

    /// Shows only the field's green at `yardsDistance`.
    void CreateTarget(games::practice::PracticeAreaFieldType greenField, float yardsDistance);
    /// Shows only a round target of `circleDiameter` (the Easy1 sprite) at `yardsDistance`.
    void CreateSATarget(float circleDiameter, float yardsDistance);
    void RemoveTarget();

  private:
    void ShowSprite(int index, float width, float height, float yardsDistance);
};

} // namespace simulation
