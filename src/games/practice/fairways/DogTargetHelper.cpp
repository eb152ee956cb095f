/*
 * Turns a fairway's width, bend distance and angle into texture-unit parameters, stores them in a
 * material and tests points against the resulting shape. ForFairway computes the values,
 * WriteShapeTo stores them, and the helper reads them back for each test.
 */
#include "games/practice/fairways/DogTargetHelper.h"

#include "engine/assets/Material.h"

#include <cmath>
#include <numbers>

namespace games::practice
{

namespace
{

constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;

[[nodiscard]] float Squared(float value) { return value * value; }

} // namespace

DogLegParams DogLegParams::FromMaterial(const engine::Material& material)
{
    DogLegParams params;
    params.width = material.GetFloat(kWidth);
    params.distance = material.GetFloat(kDistance);
    params.borderWidth = material.GetFloat(kBorderTextureWidth);
    params.firstBoneLength = material.GetFloat(kFirstBoneLength);
    params.angle = material.GetFloat(kAngle);
    params.horizontalLimit = material.GetFloat(kTargetHorizontalLimit);
    params.verticalLimit = material.GetFloat(kTargetVerticalLimit);
    return params;
}

// Chosen so that offset, radius, border and first leg add up to bendDistance. For width 30 and
// bend 200 m with border 0.006: 47.58 + 15 + 2.19 + 135.23 = 200.
DogLegParams DogLegParams::ForFairway(const DogLegParams& base, float width, float bendDistance, float angleDegrees,
                                      float fieldSize)
{
    DogLegParams params = base;
    params.width = width / fieldSize;
    params.distance = (kDefaultDistanceToLowerThreshold - 0.7f * width) / fieldSize;
    params.angle = angleDegrees + kAngleOffset;
    // Start circle centre plus first leg ends at bendDistance: the bend sits on the tee line there.
    params.firstBoneLength =
        (0.2f * width + (bendDistance - kDefaultDistanceToLowerThreshold) - base.borderWidth * fieldSize) / fieldSize;
    return params;
}

// Border and margins are left as the material has them, since they belong to the range and not to
// one fairway.
void DogLegParams::WriteShapeTo(engine::Material& material) const
{
    material.SetFloat(kWidth, width);
    material.SetFloat(kDistance, distance);
    material.SetFloat(kAngle, angle);
    material.SetFloat(kFirstBoneLength, firstBoneLength);
}

// Const covers only the helper: the test point is written into the shared material.
bool DogTargetHelper::CheckTarget(float x, float y) const
{
    if (_material == nullptr)
        return false;
    _material->SetFloat(DogLegParams::kTestShootX, x);
    _material->SetFloat(DogLegParams::kTestShootY, y);
    return CheckTarget(DogLegParams::FromMaterial(*_material), x, y);
}

bool DogTargetHelper::CheckTarget(const DogLegParams& p, float x, float y)
{
    const float r = p.width / 2.0f;
    const float start = p.distance + r + p.borderWidth;
    const float bend = start + p.firstBoneLength;
    const float theta = p.angle * kDegreesToRadians;
    const float sign = theta < 0.0f ? -1.0f : 1.0f;
    const float sinTheta = std::sin(theta);
    const float cosTheta = std::cos(theta);
    const float tanTheta = std::tan(theta);
    const float tanHalf = std::tan(theta / 2.0f);
    const float cotTheta = std::tan(std::numbers::pi_v<float> / 2.0f - theta);
    const float dx = x - 0.5f;

    // The second leg runs to a top margin, or to a side margin when that comes first.
    float legLength = (1.0f - p.firstBoneLength - start - r - p.borderWidth - p.verticalLimit) / cosTheta;
    const float sideRoom = 0.5f - p.horizontalLimit - r - p.borderWidth;
    const float sinAbs = std::sin(std::fabs(theta));
    // With the bend at 0.547, r = 0.041 and margins 0.04, a 60-degree leg could run 0.73 to the
    // top, but its sideways reach of 0.63 exceeds 0.413, so it is cut to 0.477.
    if (static_cast<double>(sinAbs) * static_cast<double>(legLength) > static_cast<double>(sideRoom))
        legLength = sideRoom / sinAbs;

    const float rr = r * r;
    if (Squared(dx) + Squared(y - start) <= rr)
        return true;
    const float endX = dx - legLength * sinTheta;
    if (Squared(endX) + Squared(y - bend - legLength * cosTheta) <= rr)
        return true;

    // A negative angle reverses the slope of the leg's edges, so above and below swap; sign turns
    // both edge comparisons to match.
    const bool pastOuterEdge = sign * y > sign * (bend + (dx - r * cosTheta) * cotTheta - r * sinTheta);
    const bool beyondMitre = y > bend - dx * tanHalf;
    const bool beforeEnd = y < bend + legLength * cosTheta - tanTheta * endX;
    const bool beforeInnerEdge = sign * y < sign * (bend + (dx + r * cosTheta) * cotTheta + r * sinTheta);
    if (pastOuterEdge && beyondMitre && beforeEnd && beforeInnerEdge)
        return true;

    // The first leg ends at the same slanted mitre line where the second begins.
    return dx > -r && dx < r && y > start && y < bend - dx * tanHalf;
}

} // namespace games::practice
