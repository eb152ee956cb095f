/*
 * Shows one of two text objects to match a toggle's state, once at the start and again on each
 * change.
 */
#include "app/widgets/toggles/HistoryToggleControl.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"

namespace app
{

void HistoryToggleControl::RemapReferences(const engine::CloneMap& map)
{
    _toggle = map.Remap(_toggle);
    _activeText = map.Remap(_activeText);
    _notActiveText = map.Remap(_notActiveText);
}

void HistoryToggleControl::Start()
{
    // The event reports only later changes, so the initial state is applied by hand.
    OnToggled();
    const engine::Ref<HistoryToggleControl> self(this);
    _listener.Connect(_toggle.Get(), &engine::Toggle::onValueChanged,
                      [self](bool)
                      {
                          if (HistoryToggleControl* control = self.Get())
                              control->OnToggled();
                      });
}

void HistoryToggleControl::OnToggled()
{
    // Reads the state from the toggle, not from the event's argument, so both callers share one
    // path. Without a toggle both texts stay as they are.
    const engine::Toggle* toggle = _toggle.Get();
    if (toggle == nullptr)
        return;
    if (engine::SceneObject* active = _activeText.Get())
        active->SetActive(toggle->IsOn());
    if (engine::SceneObject* notActive = _notActiveText.Get())
        notActive->SetActive(!toggle->IsOn());
}

} // namespace app
