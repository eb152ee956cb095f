/*
 * Shows the target distance as a marker with a height, two fill bars and a number. Setting a
 * distance only stores the value and raises a flag; Update takes the flag and redraws, so several
 * changes between two frames cost one redraw. One panel at a time is registered as the shared
 * instance.
 */
#include "hud/TargetPanelScript.h"

#include "engine/scene/CloneMap.h"
#include "engine/math/Rounding.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "hud/tiles/HeatMapRules.h"

#include <string>

namespace hud
{

namespace
{
std::atomic<TargetPanelScript*> gInstance{nullptr};

void ScaleX(engine::SceneObject* bar, float scale)
{
    if (bar == nullptr)
        return;
    // Reads the whole scale back first so that y and z keep their values.
    engine::Vector3 local = bar->GetTransform().LocalScale();
    local.x = scale;
    bar->GetTransform().SetLocalScale(local);
}
} // namespace

TargetPanelScript* TargetPanelScript::Instance() { return gInstance.load(); }

void TargetPanelScript::RemapReferences(const engine::CloneMap& map)
{
    _marker = map.Remap(_marker);
    _valueText = map.Remap(_valueText);
    _fillBar1 = map.Remap(_fillBar1);
    _fillBar2 = map.Remap(_fillBar2);
}

void TargetPanelScript::Init()
{
    TargetPanelScript* none = nullptr;
    // Registers only if the slot is empty, so a second panel leaves the first in place.
    gInstance.compare_exchange_strong(none, this);
    if (engine::SceneObject* marker = _marker.Get())
        marker->SetActive(false);
    if (engine::Text* text = _valueText.Get())
        text->text = "0";
}

void TargetPanelScript::SetTargetDistanceData(float targetValue)
{
    // The value is written before the flag, so whoever sees the flag also sees the new distance.
    _targetValue = targetValue;
    _needsRedraw = true;
}

void TargetPanelScript::Update()
{
    // The flag is cleared before the value is read, so a distance set during Redraw raises it
    // again for the next frame.
    if (_needsRedraw.exchange(false))
        Redraw();
}

void TargetPanelScript::Redraw()
{
    const float target = _targetValue;
    engine::SceneObject* marker = _marker.Get();
    engine::Text* text = _valueText.Get();
    if (target == 0.0f)
    {
        if (marker != nullptr)
            marker->SetActive(false);
        if (text != nullptr)
            text->text = "0";
        return;
    }
    if (marker != nullptr)
    {
        marker->SetActive(true);
        if (auto* rect = marker->GetComponent<engine::RectTransform>())
            rect->anchoredPosition.y = HeatMapRules::TargetHeight(target);
    }
    const float fill = HeatMapRules::TargetFillScale(target);
    ScaleX(_fillBar1.Get(), fill);
    ScaleX(_fillBar2.Get(), fill);
    // Halves go to the even number: 2.5 shows "2" and 3.5 shows "4".
    if (text != nullptr)
        text->text = std::to_string(engine::rounding::RoundHalfEvenToInt(target));
}

TargetPanelScript::~TargetPanelScript()
{
    TargetPanelScript* self = this;
    gInstance.compare_exchange_strong(self, nullptr);
}

void TargetPanelScript::OnDestroy()
{
    // The exchange succeeds only if this panel is the registered one, so destroying another panel
    // leaves the instance alone.
    TargetPanelScript* self = this;
    gInstance.compare_exchange_strong(self, nullptr);
}

} // namespace hud
