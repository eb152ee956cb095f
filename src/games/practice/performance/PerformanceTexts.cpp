/*
 * Builds the display strings shared by the performance rows, taking names and patterns from the
 * localisation lookup and rounding numbers half to even.
 */
#include "games/practice/performance/PerformanceTexts.h"

#include "app/localization/LocalizationManager.h"
#include "app/settings/UnitsConverter.h"
#include "engine/format/Format.h"
#include "engine/math/Rounding.h"
#include "simulation/clubs/Club.h"

namespace games::practice::performance_texts
{

std::string TargetText(PracticeAreaFieldType field)
{
    const std::string name = app::LocalizationManager::GetLocalizedString(FieldName(field));
    return engine::Format(app::LocalizationManager::GetLocalizedString("Practice_Target"), name);
}

std::string ClubText(const std::string& clubName, bool withPattern)
{
    // A club the lookup does not know is shown under its raw name.
    const std::string name = simulation::Club::GetLocalizedClubName(clubName).value_or(clubName);
    return withPattern ? engine::Format(app::LocalizationManager::GetLocalizedString("Practice_Club"), name) : name;
}

std::string WholeDistance(float yards)
{
    // Conversion comes before rounding, so the number is rounded once, in the unit shown.
    return engine::Format("{0}",
                          engine::rounding::RoundHalfEvenToInt(app::UnitsConverter::Instance().GetDistance(yards)));
}

std::string WholePercent(float accuracy)
{
    // 0.125 becomes 12.5 and shows as 12, while 0.375 becomes 37.5 and shows as 38.
    return engine::Format("{0}", engine::rounding::RoundHalfEvenToInt(accuracy * 100.0f));
}

} // namespace games::practice::performance_texts
