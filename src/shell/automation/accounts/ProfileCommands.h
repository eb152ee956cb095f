#pragma once

#include <functional>

namespace app::automation
{

class ScriptDriver;

/// Script commands of the user list and the profile selection: `open-users`, `open-profiles`,
/// `wait-online`, `wait-friend`, `expect-profile-color`.
class ProfileCommands
{
  public:
    ProfileCommands() = delete;

    static void Register(ScriptDriver& driver);

    /// Opens a screen from the main menu as a person does: the header's profile button (unless the
    /// profile panel is up), then the panel's `button` (its path in the panel, e.g.
    /// "LoggedInPanel/StatisticsButton"); runs frames until `shown` holds.
    /// Refused naming `what` where a press would not reach or nothing opens.
    static void OpenFromProfilePanel(ScriptDriver& driver, const char* button, const std::function<bool()>& shown,
                                     const char* what);
};

} // namespace app::automation
