/*
 * Averages rounded carry and roll over the shots comparable with the newest one. Both getters walk
 * the recent flights afresh through one summing helper, so nothing has to be invalidated when a
 * shot is added or removed.
 */
#include "simulation/game/controllers/FlightsController.h"

#include "app/settings/UnitsConverter.h"
#include "engine/math/Rounding.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/game/models/FlightsModel.h"

namespace simulation
{

namespace
{

struct RoundedSums
{
    long long carry = 0;
    long long roll = 0;
    long long count = 0;
};

RoundedSums SumCountedShots(const FlightsModel& flightsModel)
{
    RoundedSums sums;
    const auto reference = flightsModel.GetMostRecentFlight();
    if (!reference)
        return sums;
    const app::UnitsConverter& units = app::UnitsConverter::Instance();
    for (const auto& flight : flightsModel.RecentFlights())
    {
        // The newest flight counts by identity. Others need an equal club and either no event
        // player or the same one.
        const bool counts =
            flight == reference || (flight->ClubInfo.Equals(reference->ClubInfo) &&
                                    (flight->eventPlayer.empty() || flight->eventPlayer == reference->eventPlayer));
        if (!counts)
            continue;
        // Rounding comes after unit conversion and before summing; halves go to the even number,
        // so 2.5 adds 2 and 3.5 adds 4.
        sums.carry += engine::rounding::RoundHalfEvenToInt(units.GetDistance(flight->carry));
        sums.roll += engine::rounding::RoundHalfEvenToInt(units.GetDistance(flight->roll));
        ++sums.count;
    }
    return sums;
}

} // namespace

float FlightsController::GetAVGTotalDistance() const
{
    const RoundedSums sums = SumCountedShots(_flightsModel);
    if (sums.count == 0)
        return 0.0f;
    // Carries 100 and 101 with rolls 10 and 11 give 201 / 2 + 21 / 2 = 100 + 10 = 110.
    return static_cast<float>(sums.carry / sums.count + sums.roll / sums.count);
}

float FlightsController::GetAVGTotalCarry() const
{
    const RoundedSums sums = SumCountedShots(_flightsModel);
    if (sums.count == 0)
        return 0.0f;
    return static_cast<float>(sums.carry) / static_cast<float>(sums.count);
}

} // namespace simulation
