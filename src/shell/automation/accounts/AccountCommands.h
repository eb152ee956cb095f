#pragma once

namespace app::automation
{

class ScriptDriver;

/// Script commands of the account sign-in: `login`, `logout` and `expect-user`.
class AccountCommands
{
  public:
    AccountCommands() = delete;

    static void Register(ScriptDriver& driver);
};

} // namespace app::automation
