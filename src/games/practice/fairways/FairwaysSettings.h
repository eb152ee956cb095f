#pragma once

#include "games/practice/area/PracticeAreaFieldType.h"

namespace games::practice
{

/// One setting of the target fairways: the field (width and shape) and the distance in yards
/// from the tee to the bend. Zero while the target is off.
struct FairwaysSettings
{
    static constexpr float kYardsToMeters = 0.9144f;
    /// The bend of a dog-leg, degrees either side.
    static constexpr float kBendDegrees = 30.0f;

    PracticeAreaFieldType FieldType{};
    float Distance = 0.0f;

    /// Same field and distances within 0.0001 yards.
    [[nodiscard]] bool operator==(const FairwaysSettings& other) const;

    /// Fairway width in yards: 65 easy, 40 medium, 20 hard (65 for a value that is no field).
    [[nodiscard]] float Width() const { return GetWidth(FieldType); }
    [[nodiscard]] float WidthMeters() const { return Width() * kYardsToMeters; }
    /// Bend angle in degrees: -30, 0 or +30 by the field's place in its tab (0 for no field).
    [[nodiscard]] float Angle() const { return GetAngle(FieldType); }

    [[nodiscard]] static float GetWidth(PracticeAreaFieldType field);
    [[nodiscard]] static float GetAngle(PracticeAreaFieldType field);
    /// A bent fairway: the first or third field of its tab (the bend column shows).
    [[nodiscard]] static bool HasBend(PracticeAreaFieldType field);
};

} // namespace games::practice
