/*
 * Turns yard values into the short texts the results tables show and colours handicap cells.
 */
#include "games/improvement/skills/results/SAPerformanceRows.h"

#include "app/settings/UnitsConverter.h"
#include "engine/format/Format.h"
#include "engine/math/Rounding.h"
#include "engine/ui/Text.h"
#include "games/improvement/common/ResultsPageParts.h"

namespace games
{

void SetHandicapCell(engine::Text* cell, const std::string& text)
{
    if (cell == nullptr)
        return;
    results_page::SetText(*cell, text);
    cell->color = text.starts_with('+') ? engine::Color{1.0f, 0.0f, 0.0f, 1.0f} : engine::Color{0.0f, 0.0f, 0.0f, 1.0f};
}

namespace sa_results
{

// The plus is chosen from the yards before rounding, so 0.04 yards gives +0.0; a minus comes from
// the number itself and 0 gets no sign.
std::string OffsetText(float yards)
{
    const float shown = app::UnitsConverter::Instance().GetDistance(yards);
    return engine::Format("{0}{1:F1}", yards > 0.0f ? "+" : "", shown);
}

std::string PinDistanceText(float yards)
{
    const app::UnitsConverter& units = app::UnitsConverter::Instance();
    // Three feet to the yard: 4.5 yards reads 13.5 without metric units.
    const float shown = units.IsMetricsEnabled() ? units.GetDistance(yards) : yards * 3.0f;
    return engine::Format("{0:F1}", shown);
}

std::string DistanceText(float yards)
{
    return engine::Format("{0:F1}", app::UnitsConverter::Instance().GetDistance(yards));
}

// Exact halves go to the even neighbour: 0.625 gives 62 and 0.375 gives 38.
int WholePercent(float fraction) { return engine::rounding::RoundHalfEvenToInt(fraction * 100.0f); }

} // namespace sa_results

} // namespace games
