#pragma once

#include "shell/automation/ScriptCommand.h"

#include <functional>
#include <istream>
#include <map>
#include <string>
#include <string_view>

namespace app::automation
{

/// Outcome of a script run: exit status 0 when every command succeeded, 1 otherwise, with the
/// failure's message ("line N: ...").
struct ScriptResult
{
    int exitStatus = 0;
    std::string message;
};

/// Runs a script of one command a line against a table of named commands. `#` at the start of a
/// line or after a blank starts a comment, and blank lines are ignored. A command's handler throws
/// `ScriptError` (or any exception) to fail the run; an unknown command fails it too.
/// Commands are added with `Register`, so each subsystem can bring its own.
class ScriptDriver
{
  public:
    using Handler = std::function<void(const ScriptCommand&)>;

    /// Adds a command. Throws `std::logic_error` when the name is taken or empty, or the handler is empty.
    void Register(std::string name, Handler handler);

    [[nodiscard]] bool HasCommand(std::string_view name) const;

    /// Runs the script until its end, a failure, or `RequestStop()` (the `quit` command).
    [[nodiscard]] ScriptResult Run(std::istream& script);
    [[nodiscard]] ScriptResult RunText(std::string_view script);

    /// Ends the run after the current command, as a success.
    void RequestStop() { _stopRequested = true; }

    /// Splits one script line; false for blank and comment lines.
    [[nodiscard]] static bool ParseLine(std::string_view text, int line, ScriptCommand& out);

  private:
    std::map<std::string, Handler, std::less<>> _commands;
    bool _stopRequested = false;
};

} // namespace app::automation
