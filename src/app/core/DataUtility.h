#pragma once

namespace simulation
{
class TFlightData;
}

namespace history
{
struct AvgShotsData;
}

namespace app
{

class DataUtility
{
  public:
    /// True when a shot lacks the newer edition's club values: shot score, club path, face to
    /// path, face to target and both impact values all exactly 0, or all exactly -1.
    [[nodiscard]] static bool IsMorvanePlusDataNotAvailable(const simulation::TFlightData& data);
    /// The same test on the averages of a group of shots.
    [[nodiscard]] static bool IsMorvanePlusDataNotAvailable(const history::AvgShotsData& data);
};

} // namespace app
