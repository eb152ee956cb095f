#pragma once

#include "engine/format/DateTime.h"
#include "simulation/clubs/ClubInfo.h"
#include "simulation/flight/TFlightData.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace games
{

/// The swing lengths of a Wedge Matrix point.
enum class SwingTypes : std::int32_t
{
    OneQuarter = 0,
    Half = 1,
    ThreeQuarters = 2,
    Full = 3,
};

/// The swing type of that name; none for any other text.
[[nodiscard]] std::optional<SwingTypes> ParseSwingTypes(std::string_view name);

/// One club of a Wedge Matrix game: the swing lengths played with it and the shots of each.
class WedgeMatrixPointSetup
{
  public:
    WedgeMatrixPointSetup(simulation::ClubInfo club, std::vector<SwingTypes> swings)
        : Club(std::move(club)), Swings(std::move(swings))
    {
    }

    /// The swing the next shots belong to; a swing not yet in the list is added to it.
    void SetCurrentSwing(SwingTypes swing);
    /// Files the shot under the current swing.
    void AddShot(simulation::TFlightData flightData);
    /// The shots of one swing, in the order they were added.
    [[nodiscard]] std::vector<simulation::TFlightData> ShotsOf(SwingTypes swing) const;

    simulation::ClubInfo Club;
    std::vector<SwingTypes> Swings;
    SwingTypes CurrentSwing = SwingTypes::OneQuarter;

  private:
    std::vector<std::pair<SwingTypes, simulation::TFlightData>> _shots;
};

/// A Wedge Matrix game: its clubs in play order and its start.
class WedgeMatrixGameData
{
  public:
    WedgeMatrixGameData() = default;
    WedgeMatrixGameData(std::vector<WedgeMatrixPointSetup> points, engine::DateTime gameStartTime)
        : Points(std::move(points)), GameStartTime(gameStartTime)
    {
    }

    std::vector<WedgeMatrixPointSetup> Points;
    engine::DateTime GameStartTime;
};

} // namespace games
