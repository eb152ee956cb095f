#pragma once

#include "data/Shot.h"
#include "simulation/flight/TFlightData.h"

namespace data::Converters
{

/// Converts between shot records and stored shot rows. First form: the distances only.
class ShotFlightDataConverter
{
  public:
    /// A stored shot with the record's carry, roll and their sum as the total.
    [[nodiscard]] Shot Convert(const simulation::TFlightData& flightData) const;
    /// A shot record whose carry and roll are the shot's.
    [[nodiscard]] simulation::TFlightData Convert(const Shot& shot) const;
};

} // namespace data::Converters
