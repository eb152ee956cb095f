#pragma once

#include "data/Shot.h"
#include "simulation/flight/TFlightData.h"

#include <memory>

namespace data::Converters
{

/// Converts between a completed shot record and its stored shot row. Stateless.
class ShotFlightDataConverter
{
  public:
    virtual ~ShotFlightDataConverter() = default;

    /// The shared shot row of the record's `esnShotId` (in memory, stored, else new) with the
    /// record's measured and derived values, club, date, handedness and positions. Leaves its
    /// activity, user, score and flags alone; writes nothing to the database.
    [[nodiscard]] virtual std::shared_ptr<Shot> Convert(const simulation::TFlightData& flightData) const;
    /// Copies the record's values into a shot, as `Convert` does; for a detached shot value.
    void Fill(Shot& shot, const simulation::TFlightData& flightData) const;
    /// A new shot record with the row's values.
    [[nodiscard]] virtual simulation::TFlightData Convert(const Shot& shot) const;
};

} // namespace data::Converters
