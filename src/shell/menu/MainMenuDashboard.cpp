/*
 * Rewrites the menu header's texts and dot colour on each Update by polling the device service and
 * the login state, so no event has to be subscribed. An unset reference just skips its part.
 */
#include "shell/menu/MainMenuDashboard.h"

#include "accounts/LoginManager.h"
#include "app/localization/LocalizationManager.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "data/User.h"
#include "device/service/RudurezuDovoridOredoru.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace app
{

void MainMenuDashboard::Update()
{
    const device::IMorvaneSW* service = device::RudurezuDovoridOredoru::Instance();
    const bool connected = service != nullptr && service->IsConnected();
    if (engine::Text* status = _deviceStatus.Get())
        status->text =
            LocalizationManager::GetLocalizedString(connected ? "Dashboard_Connected" : "Dashboard_NotConnected");
    if (engine::Image* dot = _deviceStatusDot.Get())
        dot->color = connected ? ShellWidgets::Success() : ShellWidgets::Warning();
    if (engine::Text* user = _userName.Get())
    {
        // Null covers both nobody logged in and no user data; an empty nickname falls back to the
        // guest text as well.
        const data::User* current =
            accounts::LoginManager::IsUserLoggedIn() ? accounts::LoginManager::CurrentUserData() : nullptr;
        user->text = current != nullptr && !current->NickName.empty() ? current->NickName : app::LocalizationManager::GetLocalizedString("Profile_Guest");
    }
}

} // namespace app
