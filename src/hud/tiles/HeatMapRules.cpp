/*
 * Holds the heat map's point ring and the stateless formulas that turn shot values into map
 * positions, scales, texts and label keys. The texts drop the sign, which the arrow and label
 * functions express instead.
 */
#include "hud/tiles/HeatMapRules.h"

#include "engine/format/Format.h"
#include "engine/math/Rounding.h"

#include <cmath>

namespace hud
{

void HeatMapRing::Add(engine::Vector2 mapPosition)
{
    // Slot 99 fills elements 297 to 299, then the count wraps to 0 and the oldest point is
    // overwritten.
    const auto slot = static_cast<std::size_t>(_hitCount) * 3;
    _hits[slot] = mapPosition.x / kScale;
    _hits[slot + 1] = mapPosition.y / kScale;
    _hits[slot + 2] = kWeight;
    _hitCount = (_hitCount + 1) % static_cast<int>(kPoints);
}

void HeatMapRing::Clear()
{
    for (std::size_t i = 0; i < kPoints; ++i)
    {
        // Equals map position -1870, far below MapY's -265 for a zero-length shot.
        _hits[i * 3] = -10.0f;
        _hits[i * 3 + 1] = -10.0f;
        _hits[i * 3 + 2] = kWeight;
    }
    _hitCount = 0;
}

namespace HeatMapRules
{

float MapY(float carry, float roll)
{
    // Each part is rounded before adding: 200.5 and 10.5 give 200 + 10 = 210, hence about 6.5.
    // Totals above 410 are not clamped.
    const int total = engine::rounding::RoundHalfEvenToInt(carry) + engine::rounding::RoundHalfEvenToInt(roll);
    return static_cast<float>(total) / kConstUnit * 530.0f - 265.0f;
}

std::string OfflineText(float offline)
{
    return std::to_string(std::abs(engine::rounding::RoundHalfEvenToInt(offline)));
}

std::string_view OfflineArrow(float offline) { return offline < 0.0f ? "<sprite=2>" : "<sprite=3>"; }

float TargetFillScale(float target)
{
    if (target < 50.0f)
        return 0.6f;
    if (target > 350.0f)
        return 1.0f;
    // A target of 150 gives 0.8.
    return target / 300.0f * 0.4f + 0.6f;
}

float TargetHeight(float target) { return target / 400.0f * 530.0f; }

std::string_view ClubPathLabelKey(float signedValue)
{
    if (signedValue > 0.0f)
        return "HeatMap_Inside";
    if (signedValue < 0.0f)
        return "HeatMap_OutSide";
    return "HeatMap_Square";
}

std::string_view FaceLabelKey(float signedValue)
{
    if (signedValue > 0.0f)
        return "HeatMap_Open";
    if (signedValue < 0.0f)
        return "HeatMap_Close";
    return "HeatMap_Square";
}

std::string OneDecimalText(float value)
{
    // -2.25 becomes "2.2".
    return engine::Format("{0}", std::fabs(engine::rounding::RoundHalfEven(value, 1)));
}

} // namespace HeatMapRules

} // namespace hud
