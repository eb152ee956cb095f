#pragma once

#include "engine/core/Object.h"

#include <vector>

namespace simulation
{

class CBall;

/// The balls of the range: the one on the tee or in flight, those of a replay and the balls of
/// earlier shots left lying. The balls belong to the scene; these are weak references.
struct BallModel
{
    engine::Ref<CBall> CurrentBall;
    /// During a replay: the stored shot's own ball (hidden) and the ball flying the replay.
    engine::Ref<CBall> OriginalBall;
    engine::Ref<CBall> ReplayBall;
    /// Set once per shot when the watch step first sees the ball down; cleared with a new ball.
    bool BallHasLanded = false;
    std::vector<engine::Ref<CBall>> PreviousBalls;
};

} // namespace simulation
