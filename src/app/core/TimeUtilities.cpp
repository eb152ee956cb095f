/*
 * Converts between wall-clock times and whole seconds since 1970 by tick arithmetic, and finds the
 * day a week starts on.
 */
#include "app/core/TimeUtilities.h"

namespace app
{

int TimeUtilities::GetEposhTime() { return GetEposhTimeFor(engine::DateTime::Now()); }

int TimeUtilities::GetEposhTimeFor(const engine::DateTime& time)
{
    return static_cast<int>((time.Ticks() - eposhStart.Ticks()) / engine::DateTime::kTicksPerSecond);
}

engine::DateTime TimeUtilities::GetDateTimeFromEposh(int epochTime)
{
    // Widened to 64 bits first, as the product would overflow an int.
    return eposhStart.AddTicks(static_cast<std::int64_t>(epochTime) * engine::DateTime::kTicksPerSecond);
}

engine::DateTime DateTimeExtensions::StartOfWeek(const engine::DateTime& dt, engine::DayOfWeek startOfWeek)
{
    // Adding 7 keeps the remainder from going negative: day 0 with start 1 gives 6 days back.
    const int diff = (7 + static_cast<int>(dt.DayOfWeek()) - static_cast<int>(startOfWeek)) % 7;
    return dt.AddDays(-diff).Date();
}

} // namespace app
