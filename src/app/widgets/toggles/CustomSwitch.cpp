#include "app/widgets/toggles/CustomSwitch.h"

namespace app
{

namespace
{

/// Values up to this one mean left-handed.
constexpr float kLeftHandedUpTo = 0.5f;

CustomSwitch::HandednessHandler& RangeHandler()
{
    static CustomSwitch::HandednessHandler handler;
    return handler;
}

} // namespace

void CustomSwitch::SetRangeHandednessHandler(HandednessHandler handler) { RangeHandler() = std::move(handler); }

bool CustomSwitch::HasRangeHandednessHandler() { return static_cast<bool>(RangeHandler()); }

void CustomSwitch::Start()
{
    // The switch's own event: the listener lives and dies with this component.
    onValueChanged.AddListener([this](float value) { OnValue(value); });
    OnValue(Value());
}

void CustomSwitch::OnValue(float value) const
{
    if (!_isPlayer)
        return;
    // Copied first: the handler may replace itself.
    const HandednessHandler handler = RangeHandler();
    if (handler)
        handler(value <= kLeftHandedUpTo);
}

} // namespace app
