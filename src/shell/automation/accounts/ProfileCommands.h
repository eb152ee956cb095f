#pragma once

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
};

} // namespace app::automation
