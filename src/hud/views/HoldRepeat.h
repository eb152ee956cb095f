#pragma once

namespace hud
{

/// The minus and plus buttons of a distance control: a press held for 0.8 s starts repeating at
/// 20 steps per second, at most one step per button and frame.
struct HoldRepeat
{
    static constexpr float StartChangingDelay = 0.8f;
    static constexpr float ChangingSpeed = 20.0f;

    bool _decreaseBtnPressed = false;
    bool _increaseBtnPressed = false;
    float _startChangingTime = 0.0f;
    float _value = 0.0f;

    void Press(bool increase, float now)
    {
        (increase ? _increaseBtnPressed : _decreaseBtnPressed) = true;
        _startChangingTime = now;
    }
    void Release(bool increase) { (increase ? _increaseBtnPressed : _decreaseBtnPressed) = false; }

    /// The step this frame makes: -1, +1, or 0 (none, or both buttons held).
    [[nodiscard]] int Tick(float now, float deltaTime)
    {
        if (!_decreaseBtnPressed && !_increaseBtnPressed)
            return 0;
        if (now - _startChangingTime < StartChangingDelay)
            return 0;
        _value += deltaTime * ChangingSpeed;
        if (_value < 1.0f)
            return 0;
        _value = 0.0f;
        return (_increaseBtnPressed ? 1 : 0) - (_decreaseBtnPressed ? 1 : 0);
    }
};

} // namespace hud
