#include "games/improvement/wedgematrix/WedgeMatrixData.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace games
{

std::optional<SwingTypes> ParseSwingTypes(std::string_view name)
{
    static constexpr std::array<std::pair<std::string_view, SwingTypes>, 4> kNames = {{
        {"OneQuarter", SwingTypes::OneQuarter},
        {"Half", SwingTypes::Half},
        {"ThreeQuarters", SwingTypes::ThreeQuarters},
        {"Full", SwingTypes::Full},
    }};
    for (const auto& [text, value] : kNames)
    {
        if (text == name)
            return value;
    }
    return std::nullopt;
}

void WedgeMatrixPointSetup::SetCurrentSwing(SwingTypes swing)
{
    CurrentSwing = swing;
    if (std::find(Swings.begin(), Swings.end(), swing) == Swings.end())
        Swings.push_back(swing);
}

void WedgeMatrixPointSetup::AddShot(simulation::TFlightData flightData)
{
    _shots.emplace_back(CurrentSwing, std::move(flightData));
}

std::vector<simulation::TFlightData> WedgeMatrixPointSetup::ShotsOf(SwingTypes swing) const
{
    std::vector<simulation::TFlightData> shots;
    for (const auto& [shotSwing, flight] : _shots)
    {
        if (shotSwing == swing)
            shots.push_back(flight);
    }
    return shots;
}

} // namespace games
