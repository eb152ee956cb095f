#pragma once

namespace app::automation
{

class ScriptDriver;

/// Script commands of the registration and about screens: opening them as their callers do,
/// choosing a dropdown option, and checking whether a control is usable and a graphic's colour.
class RegistrationCommands
{
  public:
    RegistrationCommands() = delete;

    static void Register(ScriptDriver& driver);
};

} // namespace app::automation
