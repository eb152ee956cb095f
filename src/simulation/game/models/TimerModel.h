#pragma once

#include "simulation/game/CKitchenTimer.h"

namespace simulation
{

/// The countdowns of the shot cycle and the current mode's watch-ball time (one per range scene).
/// Modes replace a timer with one of their own wait when they are built.
struct TimerModel
{
    /// The challenges' winner screen.
    CKitchenTimer KtWatchWinnerScreen{2.0f};
    /// How long the finished shot stays in view before the post-shot step.
    CKitchenTimer KtWatchBall{2.0f};
    /// The challenges' next-player popup.
    CKitchenTimer KtWatchNextUp{2.0f};
    /// Delay before the follow-behind camera starts following.
    CKitchenTimer KtWaitBeforeFollowing{0.9f};
    /// The current mode's watch-ball time, seconds.
    float TimeWatchBall = 0.0f;
};

} // namespace simulation
