/*
 * Converts practice fields and difficulties to their names and back through two tables whose
 * positions mirror the enumerations.
 */
#include "games/practice/area/PracticeAreaFieldType.h"

#include <array>

namespace games::practice
{

namespace
{

// Must keep the enumeration's order, as the position is value - 201: Med1 is 204 and sits at 3.
constexpr std::array<std::string_view, kFieldCount> kFieldNames{"Easy1", "Easy2", "Easy3", "Med1", "Med2",
                                                                "Med3",  "Hard1", "Hard2", "Hard3"};
constexpr std::array<std::string_view, 3> kComplexityNames{"Easy", "Medium", "Hard"};

} // namespace

std::string_view FieldName(PracticeAreaFieldType field)
{
    if (!IsKnownField(field))
        return {};
    return kFieldNames[static_cast<std::size_t>(ToIndex(field))];
}

// Exact, case-sensitive match; "Med2" is found at index 4 and gives 205.
std::optional<PracticeAreaFieldType> ParseFieldName(std::string_view name)
{
    for (int index = 0; index < kFieldCount; ++index)
        if (kFieldNames[static_cast<std::size_t>(index)] == name)
            return FromIndexToPracticeAreaField(index);
    return std::nullopt;
}

std::string_view ComplexityName(FieldComplexity complexity)
{
    // A negative value becomes a huge unsigned number, so the single upper check covers both ends.
    const auto index = static_cast<std::size_t>(complexity);
    return index < kComplexityNames.size() ? kComplexityNames[index] : std::string_view{};
}

// The position is the enumeration value, so "Medium" gives 1.
std::optional<FieldComplexity> ParseComplexityName(std::string_view name)
{
    for (std::size_t index = 0; index < kComplexityNames.size(); ++index)
        if (kComplexityNames[index] == name)
            return static_cast<FieldComplexity>(index);
    return std::nullopt;
}

} // namespace games::practice
