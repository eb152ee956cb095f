#pragma once

namespace app::automation
{

class ScriptDriver;

/// Script commands of the local database and the shot save path (their help texts are in the
/// command table).
class DatabaseCommands
{
  public:
    DatabaseCommands() = delete;

    static void Register(ScriptDriver& driver);
};

} // namespace app::automation
