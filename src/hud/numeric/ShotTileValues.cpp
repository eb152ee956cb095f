/*
 * Turns raw shot values into display units and passes them to tiles, so that panels need no unit
 * code of their own. Speeds and distances go through the shared converters, and club speed and its
 * colour both depend on whether the flight has a partner speed. The tile helpers hold no state and
 * accept a null tile.
 */
#include "hud/numeric/ShotTileValues.h"

#include "app/core/ExtensionsMethods.h"
#include "app/settings/ClubData3pSettings.h"
#include "app/settings/UnitsConverter.h"
#include "engine/math/Rounding.h"
#include "hud/numeric/NumericData.h"
#include "simulation/flight/TFlightData.h"

namespace hud::ShotTileValues
{

float Speed(float mph) { return app::ExtensionsMethods::GetSpeed(mph); }

// The cap takes the same conversion as the values, so a tile's value and maximum stay in one unit.
int SpeedMax() { return app::ExtensionsMethods::GetSpeed(kSpeedMaxCap); }

float Distance(float yards) { return app::UnitsConverter::Instance().GetDistance(yards); }

float ClubSpeed(const simulation::TFlightData& flight)
{
    return Speed(flight.clubHeadSpeed3p.has_value() ? *flight.clubHeadSpeed3p : flight.clubSpeed);
}

engine::Color ClubSpeedColor(const simulation::TFlightData& flight, engine::Color defColor)
{
    if (!flight.clubHeadSpeed3p.has_value())
        return defColor;
    const simulation::Color32 partner = app::ClubData3pSettings::GetTextColorByPartnerId(flight.partnerId3p);
    return engine::Color::FromBytes(partner.r, partner.g, partner.b, partner.a);
}

// Carry and roll are rounded before they are added, so the shown total equals the shown parts.
// Converted values of 100.5 and 10.5 give 100 + 10 = 110, not 111. A null flight gives zeros.
Distances RoundedDistances(const simulation::TFlightData* flight)
{
    if (flight == nullptr)
        return {};
    const int carry = engine::rounding::RoundHalfEvenToInt(static_cast<double>(Distance(flight->carry)));
    const int roll = engine::rounding::RoundHalfEvenToInt(static_cast<double>(Distance(flight->roll)));
    return {carry, carry + roll};
}

void Show(NumericData* tile, float value, int maximum, engine::Color color, float centre, bool canCenter)
{
    if (tile != nullptr)
        tile->UpdateData(value, maximum, color, centre, canCenter);
}

void Count(NumericData* tile, float value, int maximum, engine::Color color, float centre, bool canCenter)
{
    if (tile != nullptr)
        tile->AnimateData(value, maximum, color, centre, canCenter);
}

void ResetTile(NumericData* tile)
{
    if (tile != nullptr)
        tile->Reset();
}

} // namespace hud::ShotTileValues
