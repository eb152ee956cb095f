#include "games/improvement/wedgematrix/results/WedgeMatrixResultsSupport.h"

#include "hud/views/SwingTypes.h"
#include "simulation/clubs/Club.h"
#include "simulation/flight/TFlightData.h"

#include <type_traits>

namespace games::wm_results
{

namespace
{

[[maybe_unused]] FlightPtr AsPointer(const FlightPtr& shot) { return shot; }
[[maybe_unused]] FlightPtr AsPointer(const simulation::TFlightData& shot)
{
    return std::make_shared<simulation::TFlightData>(shot);
}

[[maybe_unused]] WedgeMatrixPointSetup* AsPoint(WedgeMatrixPointSetup* point) { return point; }
[[maybe_unused]] WedgeMatrixPointSetup* AsPoint(WedgeMatrixPointSetup& point) { return &point; }

} // namespace

std::vector<WedgeMatrixPointSetup*> SortedPoints(WedgeMatrixGameData& game, bool isTotal)
{
    std::vector<WedgeMatrixPointSetup*> sorted;
    for (auto&& point : game.GetSortedPoints(isTotal))
        if (WedgeMatrixPointSetup* live = AsPoint(point))
            sorted.push_back(live);
    return sorted;
}

std::vector<FlightPtr> ShotsOf(const WedgeMatrixPointSetup& point, SwingTypes swing)
{
    std::vector<FlightPtr> shots;
    for (const auto& shot : point.GetShots(swing))
        if (FlightPtr live = AsPointer(shot))
            shots.push_back(std::move(live));
    return shots;
}

float AverageDistance(WedgeMatrixPointSetup& point, SwingTypes swing, bool isTotal)
{
    const auto& averages = point.GetAvgData(swing);
    return averages.carryAvg + (isTotal ? averages.rollAvg : 0.0f);
}

engine::Color SwingColor(SwingTypes swing)
{
    const std::uint32_t packed =
        hud::SwingTypesExtensions::GetSwingTypeColor(static_cast<hud::SwingTypes>(static_cast<int>(swing)));
    const auto byte = [packed](int shift) { return static_cast<float>((packed >> shift) & 0xFFu) / 255.0f; };
    return {byte(24), byte(16), byte(8), 1.0f};
}

std::string LocalizedClubName(const WedgeMatrixPointSetup& point)
{
    return simulation::Club::GetLocalizedClubName(point.ClubInfo.ClubName).value_or("");
}

} // namespace games::wm_results
