#include "simulation/game/CKitchenTimer.h"

#include "engine/core/Time.h"

namespace simulation
{

void CKitchenTimer::UpdateDeltaTime() { UpdateDeltaTime(engine::Time::DeltaTime()); }

void CKitchenTimer::UpdateDeltaTime(float deltaSeconds)
{
    _timerChecker += deltaSeconds;
    UpdateState();
}

void CKitchenTimer::Reset()
{
    _doOnce = true;
    _timerChecker = 0.0f;
    UpdateState();
}

void CKitchenTimer::UpdateState()
{
    COUNTER_STATE state = COUNTER_STATE::READY;
    if (_timerChecker > _timeToWaitFor)
        state = _doOnce ? COUNTER_STATE::DONE : COUNTER_STATE::DONOTHING;
    else if (_timerChecker > 0.0f && _timerChecker < _timeToWaitFor)
        state = COUNTER_STATE::COUNTING;
    // Exactly at the wait the timer reads READY: it has not run out yet, and it is not counting.

    if (state == _currentState)
        return;
    _currentState = state;
    OnStateChanged.Invoke(state);
}

} // namespace simulation
