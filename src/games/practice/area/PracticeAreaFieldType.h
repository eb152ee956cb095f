#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace games::practice
{

/// The target field of the practice area (shared with the target fairways).
enum class PracticeAreaFieldType : std::int32_t
{
    Easy1 = 201,
    Easy2 = 202,
    Easy3 = 203,
    Med1 = 204,
    Med2 = 205,
    Med3 = 206,
    Hard1 = 207,
    Hard2 = 208,
    Hard3 = 209,
};

/// The difficulty tab of the practice-area settings panels.
enum class FieldComplexity : std::int32_t
{
    Easy = 0,
    Medium = 1,
    Hard = 2,
};

inline constexpr int kFieldCount = 9;
/// Fields per difficulty tab.
inline constexpr int kFieldsPerComplexity = 3;

/// Position of the field in lists and sprite arrays: value - 201.
[[nodiscard]] constexpr int ToIndex(PracticeAreaFieldType field)
{
    return static_cast<int>(field) - static_cast<int>(PracticeAreaFieldType::Easy1);
}

[[nodiscard]] constexpr PracticeAreaFieldType FromIndexToPracticeAreaField(int index)
{
    return static_cast<PracticeAreaFieldType>(index + static_cast<int>(PracticeAreaFieldType::Easy1));
}

/// True for the nine values 201..209.
[[nodiscard]] constexpr bool IsKnownField(PracticeAreaFieldType field)
{
    return ToIndex(field) >= 0 && ToIndex(field) < kFieldCount;
}

/// The field at `position` (0..2) of a difficulty tab.
[[nodiscard]] constexpr PracticeAreaFieldType FieldOf(FieldComplexity complexity, int position)
{
    return FromIndexToPracticeAreaField(static_cast<int>(complexity) * kFieldsPerComplexity + position);
}

/// The enumeration name ("Easy1" .. "Hard3"); empty for a value that is no field.
[[nodiscard]] std::string_view FieldName(PracticeAreaFieldType field);
/// The field of an enumeration name, or nothing when the text names none.
[[nodiscard]] std::optional<PracticeAreaFieldType> ParseFieldName(std::string_view name);
/// "Easy", "Medium" or "Hard".
[[nodiscard]] std::string_view ComplexityName(FieldComplexity complexity);
[[nodiscard]] std::optional<FieldComplexity> ParseComplexityName(std::string_view name);

} // namespace games::practice
