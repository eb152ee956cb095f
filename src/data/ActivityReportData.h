#pragma once

#include "engine/format/DateTime.h"

#include <cstdint>

namespace data
{

/// One stored main activity on the statistics graphs: when it started and ended.
struct DataPoint
{
    engine::DateTime Start;
    engine::DateTime End;
};

/// The totals of the statistics screen: how many activities and their summed duration.
struct DataSummary
{
    /// Seconds.
    float Time = 0.0f;
    std::int32_t Count = 0;
};

} // namespace data
