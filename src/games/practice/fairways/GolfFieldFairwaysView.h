#pragma once

#include "engine/scene/Component.h"

#include <memory>

namespace engine
{
class Material;
class MeshRenderer;
class SceneObject;
class Texture2D;
} // namespace engine

namespace games::practice
{

/// Switches the range ground between the normal field, the rough field and the fairway field with
/// the dog-leg target, and sets the dog-leg's parameters (in metres) on the target's material.
/// Serves target greens and fairways, closest to the pin and the Wedge Matrix.
class GolfFieldFairwaysView : public engine::Cloneable<GolfFieldFairwaysView>
{
  public:
    static constexpr float MaxDistance = 365.76f;
    static constexpr float DefaultDistanceToLowerThreshold = 68.58f;
    /// Local z of the bend column for a bend at the tee.
    static constexpr float DogTargetColumnZeroPosZ = -178.7f;
    static constexpr float kWedgeMatrixVerticalLimit = 0.45f;

    /// Set in the scene; not owned. The normal field is what only the range's own ground shows
    /// (its greens); the fairway field what shows only over the plain rough. Both may be absent.
    engine::SceneObject* _normalField = nullptr;
    engine::SceneObject* _fairwayField = nullptr;
    engine::SceneObject* _dogTarget = nullptr;
    engine::SceneObject* _bendColumn = nullptr;
    std::shared_ptr<engine::Texture2D> _wedgeMatrixTexture;
    /// The range ground and its two looks: the normal field's, and plain rough (whose texture
    /// marks no green, so the range's own greens stop counting while a target is shown).
    engine::MeshRenderer* _groundRenderer = nullptr;
    std::shared_ptr<engine::Material> _normalGroundMaterial;
    std::shared_ptr<engine::Material> _fairwayGroundMaterial;

    [[nodiscard]] bool IsFairwayFieldShown() const { return _fairwayFieldShown; }

    /// Fairway field and dog-leg target when `show`, else the normal field; bend column per `showFlag`.
    void ShowFairways(bool show, bool showFlag);
    /// Fairway field (plain rough) when `show`, else the normal field; the dog-leg target stays.
    void ShowRoughGameField(bool show);
    /// Shape of a fairway `widthMeters` wide bending by `angle` degrees `distanceMeters` from the tee.
    void SetDogTargetParams(float widthMeters, float distanceMeters, float angle);
    /// The fairway field without the dog-leg target.
    void ShowWedgeMatrix(bool show);
    void SetWedgeMatrixParams(float widthMeters, float lengthMeters);

    /// The dog-leg target's material (taken from its renderer once).
    [[nodiscard]] std::shared_ptr<engine::Material> DogTargetMaterial();

  protected:
    void Start() override;

  private:
    void ShowFairwayField(bool show);
    void Repaint();

    std::shared_ptr<engine::Material> _dogTargetMaterial;
    bool _fairwayFieldShown = false;
};

} // namespace games::practice
