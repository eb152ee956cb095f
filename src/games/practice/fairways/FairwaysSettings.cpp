/*
 * Derives a fairway's width and bend from its field index: the quotient by the tab size picks the
 * width, the remainder the shape.
 */
#include "games/practice/fairways/FairwaysSettings.h"

#include "app/core/ExtensionsMethods.h"

#include <array>

namespace games::practice
{

namespace
{

/// Width in yards by difficulty tab.
constexpr std::array<float, 3> kWidthYards{65.0f, 40.0f, 20.0f};

} // namespace

bool FairwaysSettings::operator==(const FairwaysSettings& other) const
{
    return FieldType == other.FieldType && app::ExtensionsMethods::NearEquals(Distance, other.Distance, 4);
}

float FairwaysSettings::GetWidth(PracticeAreaFieldType field)
{
    if (!IsKnownField(field))
        return kWidthYards[0];
    // Index 5 gives 5 / 3 = 1, so 40 yards. The check above keeps unknown fields from reading past
    // the table.
    return kWidthYards[static_cast<std::size_t>(ToIndex(field) / kFieldsPerComplexity)];
}

float FairwaysSettings::GetAngle(PracticeAreaFieldType field)
{
    if (!IsKnownField(field))
        return 0.0f;
    // Index 3 leaves 0 and bends by -30, index 5 leaves 2 and bends by +30.
    switch (ToIndex(field) % kFieldsPerComplexity)
    {
    case 0:
        return -kBendDegrees;
    case 2:
        return kBendDegrees;
    default:
        return 0.0f;
    }
}

bool FairwaysSettings::HasBend(PracticeAreaFieldType field)
{
    return IsKnownField(field) && ToIndex(field) % kFieldsPerComplexity != 1;
}

} // namespace games::practice
