#pragma once

#include "games/practice/area/PracticeAreaFieldType.h"

#include <string>
#include <string_view>

namespace games::practice
{

/// The texts the performance rows share: the target's name, a distance in the user's unit and a
/// whole number, all rounded half to even.
namespace performance_texts
{

/// "Practice_Target" with the localised name of the field's enumeration name ("Easy1" ..).
[[nodiscard]] std::string TargetText(PracticeAreaFieldType field);
/// The localised club name ("Practice_Club" pattern when `withPattern`).
[[nodiscard]] std::string ClubText(const std::string& clubName, bool withPattern);
/// Yards in the user's distance unit as a whole number.
[[nodiscard]] std::string WholeDistance(float yards);
/// 0..1 as a whole percentage without the sign.
[[nodiscard]] std::string WholePercent(float accuracy);

} // namespace performance_texts

} // namespace games::practice
