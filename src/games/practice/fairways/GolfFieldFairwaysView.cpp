/*
 * Swaps the range between its normal and its fairway ground and keeps the dog-leg's shape in the
 * target's material. The public show methods go through ShowFairwayField, which changes the field
 * objects and the ground material together. SetDogTargetParams and SetWedgeMatrixParams write to
 * the same target material, so the later call decides its shape values.
 */
#include "games/practice/fairways/GolfFieldFairwaysView.h"

#include "app/core/ExtensionsMethods.h"
#include "engine/assets/Material.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene3d/MeshRenderer.h"
#include "games/practice/area/PracticeFieldTextures.h"
#include "games/practice/fairways/DogTargetHelper.h"

namespace games::practice
{

void GolfFieldFairwaysView::Start() { (void)DogTargetMaterial(); }

std::shared_ptr<engine::Material> GolfFieldFairwaysView::DogTargetMaterial()
{
    // A missing target or renderer leaves the pointer null, so the next call looks again and
    // callers have to check for null. The renderer's own material is taken, not a copy, so values
    // written to it reach the drawn target.
    if (_dogTargetMaterial == nullptr && _dogTarget != nullptr)
        if (const auto* renderer = _dogTarget->GetComponentInChildren<engine::MeshRenderer>(true))
            _dogTargetMaterial = renderer->sharedMaterial;
    return _dogTargetMaterial;
}

void GolfFieldFairwaysView::ShowFairwayField(bool show)
{
    _fairwayFieldShown = show;
    if (_normalField != nullptr)
        _normalField->SetActive(!show);
    if (_fairwayField != nullptr)
        _fairwayField->SetActive(show);
    if (_groundRenderer != nullptr)
    {
        const auto& material = show ? _fairwayGroundMaterial : _normalGroundMaterial;
        // With no material set for the wanted look, the ground keeps its present one.
        if (material != nullptr)
            _groundRenderer->sharedMaterial = material;
    }
}

void GolfFieldFairwaysView::ShowFairways(bool show, bool showFlag)
{
    ShowFairwayField(show);
    if (_dogTarget != nullptr)
        _dogTarget->SetActive(show);
    // The column follows showFlag alone, so hiding everything takes false for both arguments.
    if (_bendColumn != nullptr)
        _bendColumn->SetActive(showFlag);
}

void GolfFieldFairwaysView::ShowRoughGameField(bool show) { ShowFairwayField(show); }

void GolfFieldFairwaysView::SetDogTargetParams(float widthMeters, float distanceMeters, float angle)
{
    const std::shared_ptr<engine::Material> material = DogTargetMaterial();
    if (material == nullptr)
        return;
    DogLegParams::ForFairway(DogLegParams::FromMaterial(*material), widthMeters, distanceMeters, angle, MaxDistance)
        .WriteShapeTo(*material);
    if (_bendColumn != nullptr)
    {
        // The angle decides here and the flag decides in ShowFairways, so whichever is called last
        // sets the column's visibility.
        _bendColumn->SetActive(!app::ExtensionsMethods::NearEquals(angle, 0.0f, 4));
        engine::Transform& column = _bendColumn->GetTransform();
        const engine::Vector3 local = column.LocalPosition();
        // Only z moves with the bend: at 182.88 metres it becomes 182.88 - 178.7 = 4.18.
        column.SetLocalPosition({local.x, local.y, distanceMeters + DogTargetColumnZeroPosZ});
    }
    Repaint();
}

void GolfFieldFairwaysView::ShowWedgeMatrix(bool /*show*/)
{
    // ShowFairways brings up the ground but also the dog-leg target, so the target has to be
    // switched off after this call, not before.
    ShowFairways(true, false);
    if (_dogTarget != nullptr)
        _dogTarget->SetActive(false);
}

void GolfFieldFairwaysView::SetWedgeMatrixParams(float widthMeters, float /*lengthMeters*/)
{
    const std::shared_ptr<engine::Material> material = DogTargetMaterial();
    if (material == nullptr)
        return;
    if (_wedgeMatrixTexture != nullptr)
        material->mainTexture = _wedgeMatrixTexture;
    // The width is stored as a share of the field length: 36.576 metres gives 0.1.
    material->SetFloat(DogLegParams::kWidth, widthMeters / MaxDistance);
    material->SetFloat(DogLegParams::kDistance, 0.0f);
    material->SetFloat(DogLegParams::kAngle, DogLegParams::kAngleOffset);
    material->SetFloat(DogLegParams::kTargetVerticalLimit, kWedgeMatrixVerticalLimit);
}

void GolfFieldFairwaysView::Repaint()
{
    // What the fairway shader does on the graphics card, done once per change on the material's
    // own picture: the drawn shape and the hit test read the same parameters.
    const std::shared_ptr<engine::Material> material = DogTargetMaterial();
    // The wedge matrix picture comes ready-made from the scene, and painting into it would destroy
    // it.
    if (material == nullptr || material->mainTexture == nullptr || material->mainTexture == _wedgeMatrixTexture)
        return;
    PracticeFieldTextures::PaintDogLeg(*material->mainTexture, DogLegParams::FromMaterial(*material));
}

} // namespace games::practice
