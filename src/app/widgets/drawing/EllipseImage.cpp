/*
 * Fits and draws dispersion ellipses by handing their geometry to pooled images as shader inputs.
 * Each draw call ends in Draw, which gets an image from ImageForIndex, enables it and writes the
 * ellipse into that image's own material as fractions of this rectangle's size. ShaderImage later
 * scales those fractions back up when it paints. The template must be set before the first draw,
 * and the pool never shrinks: clearing only disables images.
 */
#include "app/widgets/drawing/EllipseImage.h"

#include "app/widgets/drawing/EllipseData.h"
#include "app/widgets/drawing/ShaderImage.h"
#include "engine/assets/Material.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectGeometry.h"

#include "engine/core/Assert.h"

#include <algorithm>
#include <cmath>

namespace app
{

float EllipseImage::CalculateAngle(engine::Vector2 direction)
{
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    engine::Vector2 unit{0.0f, 0.0f};
    // A direction shorter than this stays a zero vector, fails the denominator test below and
    // gives 0 degrees instead of dividing by zero.
    if (length > 0.00001f)
        unit = {direction.x / length, direction.y / length};
    // Angle between the unit vector and +x, as the engine's vector angle works it out.
    const float denominator = static_cast<float>(std::sqrt(static_cast<double>(1.0f * unit.SqrMagnitude())));
    float angle = 0.0f;
    if (denominator >= 1e-15f)
    {
        const float cosine = std::clamp(unit.x / denominator, -1.0f, 1.0f);
        angle = static_cast<float>(std::acos(static_cast<double>(cosine))) * 57.29578f;
    }
    // The angle to +x carries no sign, so a downward direction is turned round: (1, -1) measures
    // 45 and returns 135, the orientation of (-1, 1).
    return direction.y < 0.0f ? 180.0f - angle : angle;
}

// Rotates the point into the ellipse's own axes and solves u² + (v / b)² = 1 for b. With the
// centre at the origin, angle 0 and ellipseA 5, the point (3, 4) gives u = 0.6 and v = 4, so b =
// sqrt(16 / 0.64) = 5.
float EllipseImage::CalcEllipseB(float x, float y, float h, float k, float angle, float ellipseA)
{
    const float theta = angle * 0.017453292f;
    const float c = static_cast<float>(std::cos(static_cast<double>(theta)));
    const float s = static_cast<float>(std::sin(static_cast<double>(theta)));
    const float dx = x - h;
    const float dy = y - k;
    const float u = (dx * c + dy * s) / ellipseA;
    const float v = dy * c - dx * s;
    return std::sqrt(v * v / (1.0f - u * u));
}

// The template and the pooled images are both remapped, so that a copy of the display works with
// its own images and not with those of its source.
void EllipseImage::RemapReferences(const engine::CloneMap& map)
{
    ellipseTemplate = map.Remap(ellipseTemplate);
    for (auto& image : _activeEllipseImages)
        image = map.Remap(image);
}

float EllipseImage::Width() const { return engine::RectGeometry::Size(Owner()).x; }
float EllipseImage::Height() const { return engine::RectGeometry::Size(Owner()).y; }

ShaderImage* EllipseImage::PooledImage(std::size_t index) const
{
    return index < _activeEllipseImages.size() ? _activeEllipseImages[index].Get() : nullptr;
}

void EllipseImage::DrawEllipse(const EllipseData& ellipseData)
{
    Clear();
    Draw(0, ellipseData);
}

void EllipseImage::DrawEllipses(const std::vector<EllipseData>& ellipseDatas)
{
    Clear();
    for (std::size_t i = 0; i < ellipseDatas.size(); ++i)
        Draw(static_cast<int>(i), ellipseDatas[i]);
}

void EllipseImage::DrawEllipseWithIndex(int idx, int clubColorIndex, const EllipseData& ellipseData)
{
    (void)clubColorIndex;
    Draw(idx, ellipseData);
}

void EllipseImage::HideEllipseWithIndex(int idx)
{
    // A negative index becomes a huge unsigned value, which PooledImage answers with null, so no
    // element is read before the sign is tested.
    if (auto* image = PooledImage(static_cast<std::size_t>(idx)); idx >= 0 && image != nullptr)
        image->SetEnabled(false);
}

void EllipseImage::Clear()
{
    for (const auto& image : _activeEllipseImages)
        if (auto* live = image.Get())
            live->SetEnabled(false);
}

ShaderImage& EllipseImage::ImageForIndex(int idx)
{
    auto* source = ellipseTemplate.Get();
    engine::Assert(source != nullptr, "EllipseImage needs its template image: set ellipseTemplate when building it");
    const auto wanted = static_cast<std::size_t>(std::max(idx, 0));
    // Fills every gap up to the wanted index, because an image's place in the pool is its ellipse
    // number: index 3 with one image present clones images 1, 2 and 3.
    while (_activeEllipseImages.size() <= wanted)
    {
        auto& templateObject = source->Owner();
        auto* copy = engine::Instantiate(templateObject, templateObject.Parent());
        auto* image = copy->GetComponent<ShaderImage>();
        // Each pooled image owns its material, so ellipses never share shader inputs.
        image->material = std::make_shared<engine::Material>(
            source->material ? *source->material : engine::Material(std::string(ShaderImage::kEllipseShader)));
        // The template is kept switched off, so its copy has to be switched on.
        copy->SetActive(true);
        image->SetEnabled(true);
        _activeEllipseImages.emplace_back(image);
    }
    return *_activeEllipseImages[wanted].Get();
}

void EllipseImage::Draw(int idx, const EllipseData& ellipseData)
{
    auto& image = ImageForIndex(idx);
    // A reused image may have been disabled by Clear or HideEllipseWithIndex.
    image.SetEnabled(true);
    const float width = Width();
    const float height = Height();
    auto& material = *image.material;
    material.SetFloatArray("_TexSize", {width, height, 0.0f, 0.0f});
    material.SetFloat("_EllipseA", ellipseData.EllipseA / width);
    material.SetFloat("_EllipseB", ellipseData.EllipseB / width); // both semi-axes are fractions of the width
    material.SetFloat("_EllipseAngle", ellipseData.RotateAngle);
    // Moves the origin from the middle of the rectangle to its lower-left corner: at width 200, x
    // = 0 becomes 0.5 and x = 50 becomes 0.75.
    material.SetFloatArray("_EllipseCenter", {(ellipseData.CenterPoint.x + width / 2.0f) / width,
                                              (ellipseData.CenterPoint.y + height / 2.0f) / height, 0.0f, 0.0f});
    material.SetColor("_EllipseColor", ellipseData.EllipseColor());
}

} // namespace app
