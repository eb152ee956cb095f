#pragma once

#include "engine/core/Event.h"

#include <cstdint>

namespace simulation
{

/// A countdown advanced by hand with the step time of its caller, with a state and a do-once flag.
class CKitchenTimer
{
  public:
    enum class COUNTER_STATE : std::int32_t
    {
        READY = 0,
        COUNTING = 1,
        DONE = 2,
        DONOTHING = 3,
    };

    explicit CKitchenTimer(float timeToWait) : _timeToWaitFor(timeToWait) {}

    /// Counts the engine's step time of the current call (the fixed step when called from a fixed
    /// update, the frame time otherwise), then updates the state.
    void UpdateDeltaTime();
    /// Counts `deltaSeconds`, then updates the state.
    void UpdateDeltaTime(float deltaSeconds);

    /// True once the counted time is strictly greater than the wait.
    [[nodiscard]] bool isDone() const { return _timeToWaitFor < _timerChecker; }

    /// Starts counting again from 0 and re-arms the do-once flag.
    void Reset();

    /// A finished timer then reports `DONOTHING` instead of `DONE` until the next `Reset()`.
    void DoOnce() { _doOnce = false; }

    void OverideTimerToWaitValue(float newValue) { _timeToWaitFor = newValue; }

    [[nodiscard]] COUNTER_STATE CurrentState() const { return _currentState; }
    [[nodiscard]] float TimeToWaitFor() const { return _timeToWaitFor; }
    [[nodiscard]] float TimerChecker() const { return _timerChecker; }

    /// Raised with the new state whenever the state changes.
    engine::Event<COUNTER_STATE> OnStateChanged;

  private:
    void UpdateState();

    float _timeToWaitFor;
    float _timerChecker = 0.0f;
    bool _doOnce = true;
    COUNTER_STATE _currentState = COUNTER_STATE::READY;
};

} // namespace simulation
