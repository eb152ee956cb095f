#pragma once

namespace app::automation
{

class ScriptDriver;

/// The command table of a `--script` run: every group of commands, in the order `--help` lists
/// them. A new group of commands is added here once.
class ScriptCommands
{
  public:
    ScriptCommands() = delete;

    static void RegisterAll(ScriptDriver& driver);
};

} // namespace app::automation
