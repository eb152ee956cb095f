/*
 * Keeps the current ball in the model's list of previous balls, takes balls out of it again and
 * turns scene metres into yards. Balls are matched by address, never by content.
 */
#include "simulation/game/services/BallService.h"

#include "simulation/game/models/BallModel.h"
#include "simulation/game/models/GameModel.h"
#include "simulation/game/services/GolfFieldService.h"
#include "simulation/range/CBall.h"

#include <algorithm>

namespace simulation
{

void BallService::AddCurrentBallToPrevBalls()
{
    if (_gameModel.IsReplay)
        return;
    CBall* current = _ballModel.CurrentBall.Get();
    if (current == nullptr)
        return;
    auto& previous = _ballModel.PreviousBalls;
    // The search keeps a ball from entering twice, so calling this again for the same shot changes
    // nothing.
    if (std::none_of(previous.begin(), previous.end(),
                     [&](const engine::Ref<CBall>& ball) { return ball.Get() == current; }))
        previous.emplace_back(current);
}

void BallService::RemovePrevBall(const CBall* ball)
{
    if (ball == nullptr)
        return;
    auto& previous = _ballModel.PreviousBalls;
    const auto found = std::find_if(previous.begin(), previous.end(),
                                    [&](const engine::Ref<CBall>& kept) { return kept.Get() == ball; });
    if (found != previous.end())
        previous.erase(found);
}

engine::Vector2 BallService::GetRelativeBallPos(const engine::Vector3& ballPos)
{
    // Height is dropped: x becomes the lateral value and z the downrange one, so z = 100 m gives
    // 109.361 yards.
    return {ballPos.x * GolfFieldService::kYardsPerMetre, ballPos.z * GolfFieldService::kYardsPerMetre};
}

} // namespace simulation
