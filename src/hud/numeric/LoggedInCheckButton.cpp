/*
 * Adds a login check between a button's click and its actions. The state is read at each click, so
 * a login or logout takes effect without registering the listener again.
 */
#include "hud/numeric/LoggedInCheckButton.h"

#include "accounts/LoginManager.h"
#include "app/overlays/UIData.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

namespace hud
{

void LoggedInCheckButton::Awake()
{
    _button = Owner().GetComponent<engine::Button>();
    if (engine::Button* button = _button.Get())
        button->onClick.AddListener(
            [self = engine::Ref<LoggedInCheckButton>(this)]
            {
                // The weak reference turns a click into nothing once this component has been
                // destroyed.
                if (LoggedInCheckButton* live = self.Get())
                    live->OnButtonClick();
            });
}

void LoggedInCheckButton::OnButtonClick()
{
    if (accounts::LoginManager::IsUserLoggedIn())
    {
        // A copy, so an action that changes the list does not disturb the pass.
        const auto actions = _clickEvent;
        for (const auto& action : actions)
            if (action)
                action();
        return;
    }
    // Reached just without a login; the configured actions do not run.
    app::UIData::mUpgradeRequiredWindowData.Show(&Owner(), "Practice_Warning", _messageKey, kNoticeSeconds);
}

} // namespace hud
