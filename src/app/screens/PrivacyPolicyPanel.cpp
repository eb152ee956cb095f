/*
 * Subscribes to its buttons' clicks while enabled, pairing buttons and subscription ids by their
 * position in two lists.
 */
#include "app/screens/PrivacyPolicyPanel.h"

#include "app/network/SystemBrowser.h"
#include "engine/scene/CloneMap.h"
#include "engine/ui/Button.h"

namespace app
{

void PrivacyPolicyPanel::OpenPrivacyUrl() { SystemBrowser::OpenConfiguredUrl(kPrivacyPolicyUrlKey); }

void PrivacyPolicyPanel::RemapReferences(const engine::CloneMap& map)
{
    for (auto& button : _privacyPolicyButton)
        button = map.Remap(button);
    // Ids held at this point do not belong to the remapped buttons.
    _listeners.clear();
}

void PrivacyPolicyPanel::OnEnable()
{
    _listeners.clear();
    for (const auto& button : _privacyPolicyButton)
    {
        auto* live = button.Get();
        // A missing button stores 0 to keep the positions aligned: if the second of three is
        // missing, the third's id still sits at index 2.
        _listeners.push_back(live != nullptr ? live->onClick.AddListener([] { OpenPrivacyUrl(); }) : 0);
    }
}

void PrivacyPolicyPanel::OnDisable()
{
    for (std::size_t i = 0; i < _privacyPolicyButton.size() && i < _listeners.size(); ++i)
        if (auto* live = _privacyPolicyButton[i].Get())
            live->onClick.RemoveListener(_listeners[i]);
    _listeners.clear();
}

} // namespace app
