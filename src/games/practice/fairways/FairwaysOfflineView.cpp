/*
 * Paints the dog-leg fairway into a texture that the panel's image shows as its sprite. The
 * material holds the shape values and is built once, by Start or by the first call that needs it.
 * SetDogTargetParams writes a new shape into that material and repaints the texture from it, while
 * Show only switches the image's object.
 */
#include "games/practice/fairways/FairwaysOfflineView.h"

#include "app/core/ExtensionsMethods.h"
#include "app/settings/UnitsConverter.h"
#include "engine/assets/Material.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "games/practice/area/PracticeFieldTextures.h"
#include "games/practice/fairways/DogTargetHelper.h"

namespace games::practice
{

void FairwaysOfflineView::Start() { (void)Material(); }

std::shared_ptr<engine::Material> FairwaysOfflineView::Material()
{
    // Every caller has to get this same material, since its texture is the one behind the sprite.
    if (_material != nullptr)
        return _material;
    _material = std::make_shared<engine::Material>("FairwaysOffline");
    _material->SetFloat(DogLegParams::kBorderTextureWidth, _borderTextureWidth);
    _material->SetFloat(DogLegParams::kTargetHorizontalLimit, _targetHorizontalLimit);
    auto texture = std::make_shared<engine::Texture2D>(PracticeFieldTextures::kFairwayTextureSize / 2,
                                                       PracticeFieldTextures::kFairwayTextureSize / 2);
    texture->name = "FairwaysOffline";
    texture->wrapMode = engine::TextureWrapMode::Clamp;
    _material->mainTexture = texture;
    // The sprite is assigned only while the material is being built, so the image must be set
    // before the first call.
    if (_fairwayImage != nullptr)
        _fairwayImage->sprite = engine::Sprite::FromTexture(texture);
    return _material;
}

void FairwaysOfflineView::Show(bool show)
{
    if (_fairwayImage != nullptr)
        _fairwayImage->Owner().SetActive(show);
}

void FairwaysOfflineView::SetDogTargetParams(float width, float distance, float angle)
{
    const std::shared_ptr<engine::Material> material = Material();
    const DogLegParams params =
        DogLegParams::ForFairway(DogLegParams::FromMaterial(*material), width, distance, angle, FieldSize);
    params.WriteShapeTo(*material);
    material->SetFloat(DogLegParams::kTargetVerticalLimit,
                       app::UnitsConverter::Instance().IsMetricsEnabled() ? MetricVerticalLimit : YardsVerticalLimit);
    // An angle that rounds to zero counts as straight, and then both centre point sizes become 0.
    const bool straight = app::ExtensionsMethods::NearEquals(angle, 0.0f, 4);
    material->SetFloat(DogLegParams::kCenterPointSize1, straight ? 0.0f : kCenterPointSize1);
    material->SetFloat(DogLegParams::kCenterPointSize2, straight ? 0.0f : kCenterPointSize2);
    // Painting comes last because it reads the values back from the material; a limit or size set
    // after it would not show until the next call.
    PracticeFieldTextures::PaintDogLeg(*material->mainTexture, DogLegParams::FromMaterial(*material),
                                       material->GetFloat(DogLegParams::kCenterPointSize1),
                                       material->GetFloat(DogLegParams::kCenterPointSize2));
}

} // namespace games::practice
