#pragma once

#include "engine/scene/Component.h"

#include <memory>

namespace engine
{
class Image;
class Material;
} // namespace engine

namespace games::practice
{

/// The dog-leg fairway on the 2D offline panel, its parameters in the user's distance unit.
class FairwaysOfflineView : public engine::Cloneable<FairwaysOfflineView>
{
  public:
    static constexpr float FieldSize = 365.76f;
    static constexpr float DefaultDistanceToLowerThreshold = 68.58f;
    static constexpr float MetricVerticalLimit = 0.1f;
    static constexpr float YardsVerticalLimit = 0.015750896f;
    static constexpr float kCenterPointSize1 = 0.025f;
    static constexpr float kCenterPointSize2 = 0.01f;

    /// The fairway image; set in the scene, not owned. Its sprite's picture is what the panel's
    /// material draws into.
    engine::Image* _fairwayImage = nullptr;
    /// Border and side margin of the panel's fairway, texture units.
    float _borderTextureWidth = 0.008f;
    float _targetHorizontalLimit = 0.05f;

    void Show(bool show);
    /// Width and bend distance in the user's distance unit, angle in degrees.
    void SetDogTargetParams(float width, float distance, float angle);

    /// The image's material (taken once).
    [[nodiscard]] std::shared_ptr<engine::Material> Material();

  protected:
    void Start() override;

  private:
    std::shared_ptr<engine::Material> _material;
};

} // namespace games::practice
