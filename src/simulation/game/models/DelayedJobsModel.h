#pragma once

#include "simulation/game/DelayedJob.h"

#include <deque>
#include <optional>

namespace simulation
{

/// The queue of delayed jobs and the one counting down (one per range scene).
struct DelayedJobsModel
{
    /// First in, first out.
    std::deque<DelayedJob> DelayedJobs;
    std::optional<DelayedJob> CurrentDelayedJob;
};

} // namespace simulation
