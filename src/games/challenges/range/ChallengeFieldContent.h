#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

#include <array>
#include <cstdint>
#include <memory>

namespace engine
{
class Material;
class SceneObject;
} // namespace engine

namespace games::challenges
{

enum class TARGET_RINGS : std::int32_t;

/// The fairway-width markups of long drive: boundary lines and posts for each of the widths 50,
/// 75 and 100, built in yards and scaled so that with metric distances they span the same number
/// of metres.
class LongDriveMarkupView : public engine::Cloneable<LongDriveMarkupView>
{
  public:
    static constexpr float _originZOffset = 200.0f;

    engine::Ref<engine::SceneObject> _50yardsMarkup;
    engine::Ref<engine::SceneObject> _75yardsMarkup;
    engine::Ref<engine::SceneObject> _100yardsMarkup;

    /// Builds the markups in the scene, centred on the range's centre line.
    static LongDriveMarkupView* Create();
    /// Shows only the markup of `width` (50, 75 or 100).
    void SetMarkup(int width);
    void DestroyView();
    /// The markup shown, 0 for none.
    [[nodiscard]] int ShownWidth() const;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void ApplyUnits();
    engine::SubscriptionId _unitsHandle = 0;
};

/// The billboards behind the long-drive fairway.
class LongDriveBigboardsView : public engine::Cloneable<LongDriveBigboardsView>
{
  public:
    engine::Vector3 _initPosition;

    static LongDriveBigboardsView* Create();
    void DestroyView();

  protected:
    void Start() override;
};

/// The materials of the target rings: each ring plain, and each ring lit.
struct TargetRingMaterials
{
    /// The bullseye, ring 1 and ring 2 (the rings object's children, inner first).
    std::array<std::shared_ptr<engine::Material>, 3> plain;
    std::array<std::shared_ptr<engine::Material>, 3> glow;

    [[nodiscard]] static TargetRingMaterials Make();
    /// Lights `ring` on the rings object; `OB_NOGLOW` lights none; any other value changes nothing.
    void Apply(engine::SceneObject* rings, TARGET_RINGS ring) const;
};

} // namespace games::challenges
