/*
 * Turns a plain slider into a distance control whose range follows the user's unit. Start fixes
 * the range, connects the step buttons and, unless a stored value came first, applies the start
 * value. Button presses and held repeats pass through Step into the slider, and value changes end
 * in one handler that rounds, raises the event and writes the label.
 */
#include "hud/views/DistanceSlider.h"

#include "accounts/LoginManager.h"
#include "app/settings/UnitsConverter.h"
#include "app/settings/UserSettings.h"
#include "data/User.h"
#include "engine/core/Time.h"
#include "engine/scene/CloneMap.h"
#include "engine/ui/Text.h"
#include "hud/views/PointerEventSource.h"

#include <algorithm>
#include <cmath>

namespace hud
{

namespace
{

bool UsesMetres()
{
    // Without a signed-in user, or with no user data, distances stay in yards.
    if (!accounts::LoginManager::IsUserLoggedIn())
        return false;
    const data::User* user = accounts::LoginManager::CurrentUserData();
    return user != nullptr && user->Settings().IsMetricDistancesEnabled;
}

} // namespace

void DistanceSlider::Start()
{
    onValueChanged.AddListener([this](float value) { OnDistanceSliderValueChanged(value); });
    const bool metres = UsesMetres();
    const auto unit = [metres](float yards) { return metres ? app::UnitsConverter::ConvertToMeters(yards) : yards; };
    minValue = unit(MinDistanceValue);
    maxValue = unit(MaxDistanceValue);
    // Applies the current value again under the new limits. It is not converted, so a value
    // assigned before the start must already be in the user's unit.
    SetValue(Value());
    _minMaxDistance = {minValue, maxValue};
    _init = true;
    if (PointerEventSource* minus = _decreaseEventTrigger.Get())
    {
        minus->onPointerDown.AddListener(
            [this]
            {
                // The press itself makes the first step; the hold timer adds more only after its
                // delay.
                Step(-1.0f);
                _hold.Press(false, engine::Time::GameTime());
            });
        minus->onPointerUp.AddListener([this] { _hold.Release(false); });
    }
    if (PointerEventSource* plus = _increaseEventTrigger.Get())
    {
        plus->onPointerDown.AddListener(
            [this]
            {
                Step(1.0f);
                _hold.Press(true, engine::Time::GameTime());
            });
        plus->onPointerUp.AddListener([this] { _hold.Release(true); });
    }
    if (!AssignedDistanceFromSettings)
    {
        // The start value is 155 yards in the slider's unit, so a metric user starts at 142 m.
        SetValueWithoutNotify(unit(StartDistanceValue));
        // The value was set silently, so this call is what reports the start distance to the event
        // and the label.
        OnDistanceSliderValueChanged(Value());
    }
}

void DistanceSlider::Update()
{
    if (const int step = _hold.Tick(engine::Time::GameTime(), engine::Time::DeltaTime()); step != 0)
        Step(static_cast<float>(step));
}

void DistanceSlider::OnDistanceSliderValueChanged(float value)
{
    // Stored before the event is raised, so a listener that reads CurrentDistance gets the new
    // number. The slider itself keeps its fraction.
    _currentDistance = static_cast<int>(std::nearbyint(value));
    OnDistanceChangedEvent.Invoke(_currentDistance);
    if (engine::Text* text = _distanceTxt.Get())
        text->text = std::to_string(_currentDistance);
}

// Steps keep the fraction: a metric start of 141.73 goes to 142.73 and is reported as 143.
void DistanceSlider::Step(float step) { SetValue(std::clamp(Value() + step, _minMaxDistance.x, _minMaxDistance.y)); }

void DistanceSlider::AssignDistanceSliderValue(float value)
{
    SetValue(value);
    OnDistanceSliderValueChanged(Value());
    AssignedDistanceFromSettings = true;
}

void DistanceSlider::RemapReferences(const engine::CloneMap& map)
{
    Slider::RemapReferences(map);
    _distanceTxt = map.Remap(_distanceTxt);
    _decreaseEventTrigger = map.Remap(_decreaseEventTrigger);
    _increaseEventTrigger = map.Remap(_increaseEventTrigger);
    // The copy has not run its own Start yet.
    _init = false;
}

} // namespace hud
