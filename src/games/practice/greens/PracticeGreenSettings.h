#pragma once

#include "games/practice/area/PracticeAreaFieldType.h"

namespace games::practice
{

/// One setting of the target greens: the field and the distance range in yards (both bounds
/// equal at a fixed distance). All zero while the target is off.
struct PracticeGreenSettings
{
    PracticeAreaFieldType FieldType{};
    float MinDistance = 0.0f;
    float MaxDistance = 0.0f;
    bool IsRandomizerActive = false;

    /// Same field and mode, and both distances within 0.0001 yards.
    [[nodiscard]] bool operator==(const PracticeGreenSettings& other) const;
    /// The bounds are equal to four decimal places: one distance for every ball.
    [[nodiscard]] bool IsFixedDistance() const;
};

} // namespace games::practice
