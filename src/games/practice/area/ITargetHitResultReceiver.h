#pragma once

namespace games::practice
{

/// Receives the judgement of a ball that came to rest against a practice target.
class ITargetHitResultReceiver
{
  public:
    virtual ~ITargetHitResultReceiver() = default;
    virtual void SetBallHitResult(bool hit) = 0;
};

} // namespace games::practice
