/*
 * Keeps one static list of open slide panels, shared by all instances: Show appends, Hide removes
 * and HideAll works from the back. Each panel forwards the visible part to the IShowable found on
 * its object at Awake, and without one only the list changes.
 */
#include "app/screens/SlideInAndOutPanel.h"

#include <algorithm>

namespace app
{

void SlideInAndOutPanel::Awake() { _showable = Owner().GetComponent<IShowable>(); }

void SlideInAndOutPanel::Show()
{
    _activePanels.emplace_back(this);
    if (_showable != nullptr)
        _showable->Show();
}

void SlideInAndOutPanel::Hide()
{
    const auto it = std::find_if(_activePanels.begin(), _activePanels.end(),
                                 [this](const engine::Ref<SlideInAndOutPanel>& panel) { return panel.Get() == this; });
    if (it != _activePanels.end())
        _activePanels.erase(it);
    if (_showable != nullptr)
        _showable->Hide();
}

void SlideInAndOutPanel::HideAll()
{
    RemoveDead();
    // Hide erases an entry of the panel before forwarding, which is what shortens the list and
    // lets this loop end.
    while (!_activePanels.empty())
    {
        auto* panel = _activePanels.back().Get();
        if (panel == nullptr)
        {
            _activePanels.pop_back();
            continue;
        }
        panel->Hide();
    }
}

void SlideInAndOutPanel::OnDestroy()
{
    std::erase_if(_activePanels, [this](const engine::Ref<SlideInAndOutPanel>& panel)
                  { return panel.Get() == this || panel.Get() == nullptr; });
}

void SlideInAndOutPanel::RemoveDead()
{
    std::erase_if(_activePanels, [](const engine::Ref<SlideInAndOutPanel>& panel) { return panel.Get() == nullptr; });
}

} // namespace app
