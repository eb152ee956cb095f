#pragma once

#include <functional>

namespace simulation
{

/// An action to run after a delay, queued by the improvement modes.
struct DelayedJob
{
    std::function<void()> MethodToCall;
    /// Seconds left before `MethodToCall` runs.
    float Delay = 0.0f;
};

} // namespace simulation
