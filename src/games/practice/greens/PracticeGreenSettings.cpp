/*
 * Both functions compare distances through NearEquals to four decimals, so tiny float differences
 * neither make a repeated setting look new to the controller nor turn a fixed distance into a
 * range.
 */
#include "games/practice/greens/PracticeGreenSettings.h"

#include "app/core/ExtensionsMethods.h"

namespace games::practice
{

bool PracticeGreenSettings::operator==(const PracticeGreenSettings& other) const
{
    return FieldType == other.FieldType && IsRandomizerActive == other.IsRandomizerActive &&
           app::ExtensionsMethods::NearEquals(MinDistance, other.MinDistance, 4) &&
           app::ExtensionsMethods::NearEquals(MaxDistance, other.MaxDistance, 4);
}

bool PracticeGreenSettings::IsFixedDistance() const
{
    return app::ExtensionsMethods::NearEquals(MinDistance, MaxDistance, 4);
}

} // namespace games::practice
