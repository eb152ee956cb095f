#pragma once

// Small helpers the three results views share: the game's records as the views read them.
#include "engine/math/Color.h"
#include "games/improvement/wedgematrix/WedgeMatrixData.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace simulation
{
class TFlightData;
}

namespace games::wm_results
{

using FlightPtr = std::shared_ptr<simulation::TFlightData>;

/// The four swing lengths in their order on every page.
inline constexpr std::array<SwingTypes, 4> kAllSwings{SwingTypes::OneQuarter, SwingTypes::Half,
                                                      SwingTypes::ThreeQuarters, SwingTypes::Full};

/// The game's points ordered for carry or total; the pointers refer into `game.Points`.
[[nodiscard]] std::vector<WedgeMatrixPointSetup*> SortedPoints(WedgeMatrixGameData& game, bool isTotal);
/// The shots of one swing length of the point, in the order they were kept.
[[nodiscard]] std::vector<FlightPtr> ShotsOf(const WedgeMatrixPointSetup& point, SwingTypes swing);
/// The average carry (plus roll for total) of a swing length, display units; 0 without shots.
[[nodiscard]] float AverageDistance(WedgeMatrixPointSetup& point, SwingTypes swing, bool isTotal);
/// The swing length's colour (opaque).
[[nodiscard]] engine::Color SwingColor(SwingTypes swing);
/// The club's name in the current language.
[[nodiscard]] std::string LocalizedClubName(const WedgeMatrixPointSetup& point);

} // namespace games::wm_results
