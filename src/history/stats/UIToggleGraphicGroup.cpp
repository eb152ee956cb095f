/*
 * Fades graphics by scaling their captured colours, driven by a toggle. Start captures the colours
 * and subscribes, a toggle change restarts a timed run, and Update advances that run until the end
 * value has been applied.
 */
#include "history/stats/UIToggleGraphicGroup.h"

#include "engine/core/Time.h"
#include "engine/scene/CloneMap.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace history
{

// Captured colours and the subscription are left out: a copy gets its own in Start.
UIToggleGraphicGroup::UIToggleGraphicGroup(const UIToggleGraphicGroup& other)
    : Cloneable(other), Toggle(other.Toggle), ToggleTargets(other.ToggleTargets), TransitionTime(other.TransitionTime)
{
}

UIToggleGraphicGroup::~UIToggleGraphicGroup() { StopListening(); }

void UIToggleGraphicGroup::RemapReferences(const engine::CloneMap& map)
{
    Toggle = map.Remap(Toggle);
    for (auto& target : ToggleTargets)
        target = map.Remap(target);
}

void UIToggleGraphicGroup::Start()
{
    engine::Toggle* toggle = Toggle.Get();
    StartColors.clear();
    // A null target still gets an entry, so that both lists keep matching indices.
    for (const auto& target : ToggleTargets)
        StartColors.push_back(target.Get() != nullptr ? target->color : engine::Color{});
    if (toggle == nullptr)
        return;
    _listenedToggle = toggle;
    _listener = toggle->onValueChanged.AddListener([this](bool on) { StartTransition(on); });
    StartTransition(toggle->IsOn());
}

void UIToggleGraphicGroup::OnDestroy() { StopListening(); }

void UIToggleGraphicGroup::StopListening()
{
    if (engine::Toggle* toggle = _listenedToggle.Get())
        toggle->onValueChanged.RemoveListener(_listener);
    _listenedToggle = nullptr;
}

void UIToggleGraphicGroup::StartTransition(bool on)
{
    _targetOn = on;
    _t = 0.0f;
    _reachedEnd = false;
    _running = true;
    // The first step runs at once, as a routine runs up to its first wait.
    Update();
}

void UIToggleGraphicGroup::Update()
{
    if (!_running)
        return;
    if (_reachedEnd)
    {
        _running = false;
        return;
    }
    // A time of zero or less finishes in one step instead of dividing by zero.
    const float step = TransitionTime > 0.0f ? engine::Time::DeltaTime() / TransitionTime : 1.0f;
    _t = std::clamp(_t + step, 0.0f, 1.0f);
    // Off runs the ramp backwards: with 0.5 s and frames of 0.1 s, `_t` goes 0.2, 0.4, ... and the
    // factor 0.8, 0.6, ... 0.
    Apply(_targetOn ? _t : 1.0f - _t);
    _reachedEnd = _t >= 1.0f;
}

void UIToggleGraphicGroup::Apply(float t)
{
    for (std::size_t i = 0; i < ToggleTargets.size() && i < StartColors.size(); ++i)
    {
        if (engine::Graphic* target = ToggleTargets[i].Get())
            target->color = StartColors[i] * t;
    }
}

} // namespace history
