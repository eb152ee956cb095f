/*
 * Shows a question and runs a stored action on confirmation. The click listener is attached once
 * and calls Confirm, which looks up the action at that moment, so Init can replace it without
 * rewiring.
 */
#include "games/improvement/setup/ConfirmPopup.h"

#include "engine/scene/CloneMap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace games
{

void ConfirmPopup::Init(const std::string& text, std::function<void()> action)
{
    if (engine::Text* label = _infoLabel.Get())
        label->text = text;
    _confirmAction = std::move(action);
}

void ConfirmPopup::Confirm()
{
    if (_confirmAction)
        _confirmAction();
}

void ConfirmPopup::OnEnable()
{
    // Wired when the popup first becomes active, so a click in the frame it opens already counts.
    engine::Button* button = _confirmButton.Get();
    // Enabling again must not add a second listener, which would run the action twice per click.
    if (_wired || button == nullptr)
        return;
    _wired = true;
    button->onClick.AddListener(
        [self = engine::Ref<ConfirmPopup>(this)]
        {
            if (ConfirmPopup* live = self.Get())
                live->Confirm();
        });
}

void ConfirmPopup::RemapReferences(const engine::CloneMap& map)
{
    UIScreen::RemapReferences(map);
    _infoLabel = map.Remap(_infoLabel);
    _confirmButton = map.Remap(_confirmButton);
    // The flag describes the source's button, so the clone has to wire its own.
    _wired = false;
}

} // namespace games
