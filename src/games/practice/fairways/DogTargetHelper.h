#pragma once

#include "engine/scene/Component.h"

#include <memory>
#include <string_view>

namespace engine
{
class Material;
}

namespace games::practice
{

/// The dog-leg fairway's shape parameters as its material holds them, all in fairway-target
/// texture units (u across, v down the range, 0..1 over a 400-yard square) except the angle.
struct DogLegParams
{
    static constexpr std::string_view kWidth = "_Width";
    static constexpr std::string_view kDistance = "_Distance";
    static constexpr std::string_view kBorderTextureWidth = "_BorderTextureWidth";
    static constexpr std::string_view kFirstBoneLength = "_FirsBoneLength";
    static constexpr std::string_view kAngle = "_Angle";
    static constexpr std::string_view kTargetHorizontalLimit = "_TargetHorizontalLimit";
    static constexpr std::string_view kTargetVerticalLimit = "_TargetVerticalLimit";
    static constexpr std::string_view kTestShootX = "_TestShootX";
    static constexpr std::string_view kTestShootY = "_TestShootY";
    static constexpr std::string_view kCenterPointSize1 = "_CenterPointSize1";
    static constexpr std::string_view kCenterPointSize2 = "_CenterPointSize2";

    /// Side of the fairway-target square in metres (400 yards).
    static constexpr float kFieldSize = 365.76f;
    /// Where the first leg's start circle sits in front of the tee, metres (75 yards).
    static constexpr float kDefaultDistanceToLowerThreshold = 68.58f;
    /// Added to every angle so that the shape's cotangents stay finite.
    static constexpr float kAngleOffset = 0.001f;

    float width = 0.0f;           ///< w: fairway width
    float distance = 0.0f;        ///< D: start offset of the first leg
    float borderWidth = 0.0f;     ///< b: border round the fairway
    float firstBoneLength = 0.0f; ///< L: first leg from its start circle to the bend
    float angle = kAngleOffset;   ///< theta: bend, degrees
    float horizontalLimit = 0.0f; ///< h: side margin
    float verticalLimit = 0.0f;   ///< t: top margin

    /// The parameters a material holds (absent ones read 0).
    [[nodiscard]] static DogLegParams FromMaterial(const engine::Material& material);

    /// Width, start offset, angle and first-leg length of a fairway `width` wide bending by
    /// `angleDegrees` at `bendDistance` from the tee, both in `fieldSize`'s unit; border, margins
    /// are kept from `base`. The bend then sits at bendDistance / fieldSize on the tee line.
    [[nodiscard]] static DogLegParams ForFairway(const DogLegParams& base, float width, float bendDistance,
                                                 float angleDegrees, float fieldSize = kFieldSize);
    /// Writes width, start offset, angle and first-leg length into the material.
    void WriteShapeTo(engine::Material& material) const;
};

/// The shape test of the dog-leg fairway target, in fairway-target coordinates (u across, v down
/// the range, 0..1 over the target's square). Lives on the dog-leg target object and reads its
/// material at every test, so the test always matches what the fairway shows.
class DogTargetHelper : public engine::Cloneable<DogTargetHelper>
{
  public:
    /// The dog-leg target's material; not owned alone. Without one no point lies inside.
    std::shared_ptr<engine::Material> _material;

    /// True when (x, y) lies inside the fairway target; writes the point to "_TestShootX" and
    /// "_TestShootY" of the material.
    [[nodiscard]] virtual bool CheckTarget(float x, float y) const;

    /// The shape itself: round start, straight first leg, mitred bend, second leg with a round
    /// end that stops a top margin or a side margin inside the square. A point on an edge is
    /// inside.
    [[nodiscard]] static bool CheckTarget(const DogLegParams& params, float x, float y);
};

} // namespace games::practice
