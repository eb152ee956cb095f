#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace games::practice
{

/// Which target of the practice area a sub-activity played.
enum class PracticeAreaGameType : std::int32_t
{
    PracticeGreens = 0,
    Fairways = 1,
};

/// "PracticeGreens" or "Fairways", as stored in a sub-activity's additional data.
[[nodiscard]] constexpr std::string_view ToName(PracticeAreaGameType type)
{
    return type == PracticeAreaGameType::Fairways ? "Fairways" : "PracticeGreens";
}

/// The game type of a stored name (exact spelling); none for any other text.
[[nodiscard]] constexpr std::optional<PracticeAreaGameType> ParsePracticeAreaGameType(std::string_view name)
{
    if (name == "PracticeGreens")
        return PracticeAreaGameType::PracticeGreens;
    if (name == "Fairways")
        return PracticeAreaGameType::Fairways;
    return std::nullopt;
}

} // namespace games::practice
