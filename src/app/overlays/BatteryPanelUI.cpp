/*
 * Gives the battery indicator its view operations: setting the fill, finding its canvas and
 * showing the second-device mark. The mark follows DervixBLEManager through a subscription held
 * only while the component is enabled.
 */
#include "app/overlays/BatteryPanelUI.h"

#include "device/DervixBLEManager.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace app
{

void BatteryPanelUI::RemapReferences(const engine::CloneMap& map)
{
    Root = map.Remap(Root);
    BatteryLevel = map.Remap(BatteryLevel);
    BatteryPercentage = map.Remap(BatteryPercentage);
    Charging = map.Remap(Charging);
    BatteryIcon = map.Remap(BatteryIcon);
    BatteryFill = map.Remap(BatteryFill);
    SecondDeviceIndicator = map.Remap(SecondDeviceIndicator);
    // The copy must find its own canvas and must not keep the source's subscription number, which
    // its OnDisable would otherwise cancel.
    _canvas.Reset();
    _statusSubscription = 0;
}

// Out-of-range levels are clamped, so 1.2 is stored and drawn as 1.
void BatteryPanelUI::SetLevel(float level)
{
    _level = std::clamp(level, 0.0f, 1.0f);
    if (auto* fill = BatteryFill.Get())
    {
        fill->type = engine::Image::Type::Filled;
        fill->fillMethod = engine::Image::FillMethod::Horizontal;
        fill->SetFillAmount(_level);
    }
}

engine::Canvas* BatteryPanelUI::GetCanvas()
{
    if (_canvas.Get() == nullptr)
        _canvas = Owner().GetComponentInChildren<engine::Canvas>(true);
    return _canvas.Get();
}

void BatteryPanelUI::OnEnable()
{
    // The callback holds a Ref and checks it, so a status arriving after the view is gone does
    // nothing.
    _statusSubscription = device::DervixBLEManager::SubscribeStatusChanged(
        [ui = engine::Ref<BatteryPanelUI>(this)](bool ready)
        {
            if (auto* live = ui.Get())
                live->ApplySecondDeviceStatus(ready);
        });
    // Takes over the current status at once, since it may have changed while the view was
    // disabled.
    ApplySecondDeviceStatus(device::DervixBLEManager::IsReady);
}

void BatteryPanelUI::OnDisable()
{
    device::DervixBLEManager::UnsubscribeStatusChanged(_statusSubscription);
    _statusSubscription = 0;
}

void BatteryPanelUI::ApplySecondDeviceStatus(bool ready)
{
    if (auto* indicator = SecondDeviceIndicator.Get())
        indicator->SetActive(device::DervixBLEManager::IsRunning && ready);
}

} // namespace app
