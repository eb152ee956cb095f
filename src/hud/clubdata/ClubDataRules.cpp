/*
 * Computes the colours, axis steps and point subsets for the club data screen and its graphs. The
 * functions keep no state and depend only on their arguments. For a colour, BandOf turns a range
 * row into green limits and margins, and ColorFor places the rounded value against them.
 */
#include "hud/clubdata/ClubDataRules.h"

#include "engine/math/Rounding.h"
#include "simulation/clubs/Club.h"
#include "simulation/flight/TFlightData.h"

namespace hud::ClubDataRules
{

float FaceToPathOf(const simulation::TFlightData& flight) { return flight.faceToPath3p.value_or(flight.faceAngle); }

RangeBand BandOf(const simulation::OptimalShotRanges& r, RangeValue value)
{
    switch (value)
    {
    case RangeValue::LaunchAngle:
        // The margins are widths, not limits: a yellow low of 10 and a green low of 12 give a
        // closeLow of 2.
        return {r.LowGreenLA, r.HighGreenLA, r.LowGreenLA - r.LowYellowLA, r.HighYellowLA - r.HighGreenLA};
    case RangeValue::BackSpin:
        return {r.LowGreenBS, r.HighGreenBS, r.LowGreenBS - r.LowYellowBS, r.HighYellowBS - r.HighGreenBS};
    case RangeValue::DescentAngle:
        return {r.LowGreenDA, r.HighGreenDA, r.LowGreenDA - r.LowYellowDA, r.HighYellowDA - r.HighGreenDA};
    }
    return {};
}

RangeColor ColorFor(float value, const RangeBand& band)
{
    // With a green band of 10.5 to 14.5 the limits become 10 and 14. A value of 8.6 rounds to 9,
    // so below is 1: yellow with a closeLow of 2, red with one of 0.5.
    const int lo = engine::rounding::RoundHalfEvenToInt(band.greenLow);
    const int hi = engine::rounding::RoundHalfEvenToInt(band.greenHigh);
    const int v = engine::rounding::RoundHalfEvenToInt(value);
    const auto below = static_cast<float>(lo - v);
    const auto above = static_cast<float>(v - hi);
    if ((below > 0.0f && below <= band.closeLow) || (above > 0.0f && above <= band.closeHigh))
        return RangeColor::Yellow;
    if (lo <= v && v <= hi)
        return RangeColor::Green;
    return RangeColor::Red;
}

RangeColor ColorFor(float value, const std::optional<simulation::OptimalShotRanges>& ranges, RangeValue which)
{
    if (!ranges)
        return RangeColor::Grey;
    return ColorFor(value, BandOf(*ranges, which));
}

int GetStep(int maxPoint, int sliceCount, int minStep)
{
    if (sliceCount <= 0 || minStep <= 0)
        return minStep;
    // For maxPoint 100, sliceCount 4 and minStep 10 this gives 25 / 10 + 1 = 3 units, a step of
    // 30. Four steps leave 20 beyond the end, less than 0.8 * 30 = 24, so the step grows to 40.
    int step = minStep * ((maxPoint / sliceCount) / minStep + 1);
    if (0.8f * static_cast<float>(step) > static_cast<float>(sliceCount * step - maxPoint))
        step += minStep;
    return step;
}

std::vector<simulation::TFlightPoint> TrajectorySubset(const std::vector<simulation::TFlightPoint>& all)
{
    std::vector<simulation::TFlightPoint> subset;
    if (all.empty())
        return subset;
    // The division truncates, so up to 299 points are all kept; 400 points give a divisor of 2.
    const std::size_t divisor = all.size() > 150 ? all.size() / 150 : 1;
    subset.reserve(all.size() / divisor + 2);
    subset.push_back(all.front());
    for (std::size_t i = 0; i < all.size(); i += divisor)
        subset.push_back(all[i]);
    return subset;
}

engine::Color ColorValue(RangeColor color)
{
    const auto bytes = [](int r, int g, int b) {
        return engine::Color{static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                             static_cast<float>(b) / 255.0f, 1.0f};
    };
    switch (color)
    {
    case RangeColor::Green:
        return bytes(0x03, 0xAC, 0x13);
    case RangeColor::Yellow:
        return bytes(0xE1, 0x94, 0x05);
    case RangeColor::Red:
        return bytes(0xC0, 0x00, 0x00);
    case RangeColor::Grey:
        break;
    }
    return bytes(169, 169, 169);
}

float GraphUnitFactor(bool metric) { return metric ? 1.0f : 1.09361f; }

} // namespace hud::ClubDataRules
