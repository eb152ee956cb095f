/*
 * Collects an activity's club names without repeats and derives its duration and a text form from
 * the current fields, so the times have to be set before either is asked for.
 */
#include "data/HistoryActivityData.h"

#include "engine/format/Culture.h"
#include "engine/format/DateFormatter.h"

#include <algorithm>
#include <cmath>

namespace data
{

void HistoryActivityData::AddClub(const std::string& name)
{
    if (std::find(_clubsUsed.begin(), _clubsUsed.end(), name) == _clubsUsed.end())
        _clubsUsed.push_back(name);
}

std::int32_t HistoryActivityData::DurationInSeconds() const
{
    const auto seconds = static_cast<float>(EndTime.SecondsSince(StartTime));
    // Under the default rounding mode, 2.5 seconds give 2 and 3.5 give 4.
    return static_cast<std::int32_t>(std::nearbyint(seconds));
}

std::string HistoryActivityData::ToString() const
{
    std::string clubs;
    for (const std::string& club : _clubsUsed)
        clubs += (clubs.empty() ? "" : ", ") + club;
    const engine::Culture& culture = engine::Culture::Current();
    return "Activity { ID: " + std::to_string(MainActivityId) + ", Start: " +
           engine::date_format::Format(StartTime, "G", culture) + ", End: " +
           engine::date_format::Format(EndTime, "G", culture) + ", Clubs: " + clubs + " }";
}

} // namespace data
