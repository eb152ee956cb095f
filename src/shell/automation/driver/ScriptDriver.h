#pragma once

#include "shell/automation/driver/ScriptCommand.h"

#include <filesystem>
#include <functional>
#include <istream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace app
{
class AppHost;
}

namespace app::automation
{

/// Outcome of a script run: exit status 0 when every command succeeded, 1 otherwise, with the
/// failure's message ("line N: ...").
struct ScriptResult
{
    int exitStatus = 0;
    std::string message;
};

/// What `--help` says of a command.
struct CommandInfo
{
    std::string name;
    /// The arguments after the name, e.g. "NAME [SECONDS]"; empty for none.
    std::string arguments;
    /// What the command does, in one line.
    std::string summary;
};

/// Runs a script of one command a line against a table of named commands. `#` at the start of a
/// line or after a blank starts a comment, and blank lines are ignored. A command's handler throws
/// `ScriptError` (or any exception) to fail the run; an unknown command fails it too.
/// Commands are added with `Register`, so each subsystem can bring its own; the table also gives
/// the command list of `--help`, so a new command is listed there by itself.
class ScriptDriver
{
  public:
    using Handler = std::function<void(const ScriptCommand&)>;

    /// `host` is the running application the commands act on; without one the table can be built
    /// and listed, and a command that needs the application fails.
    explicit ScriptDriver(AppHost* host = nullptr) : _host(host) {}

    /// Adds a command. Throws `std::logic_error` when the name is taken, empty or holds a blank,
    /// when the summary is empty, or when the handler is empty.
    void Register(CommandInfo info, Handler handler);

    [[nodiscard]] bool HasCommand(std::string_view name) const;
    /// The running application; throws `ScriptError` when the driver has none.
    [[nodiscard]] AppHost& Host() const;

    /// The commands in the order registered.
    [[nodiscard]] const std::vector<CommandInfo>& Commands() const { return _infos; }
    /// Every command in the order registered, one a line: name and arguments, then the summary.
    [[nodiscard]] std::string Help() const;

    /// Runs the script until its end, a failure, or `RequestStop()` (the `quit` command). A read
    /// error of the stream fails the run.
    [[nodiscard]] ScriptResult Run(std::istream& script);
    [[nodiscard]] ScriptResult RunText(std::string_view script);
    /// Runs the script file. A path that is no readable file (a directory, a device, a socket)
    /// fails the run before any command; a pipe is read like a file.
    [[nodiscard]] ScriptResult RunFile(const std::filesystem::path& file);

    /// Ends the run after the current command, as a success.
    void RequestStop() { _stopRequested = true; }

    /// Splits one script line; false for blank and comment lines.
    [[nodiscard]] static bool ParseLine(std::string_view text, int line, ScriptCommand& out);

  private:
    AppHost* _host = nullptr;
    std::map<std::string, Handler, std::less<>> _commands;
    std::vector<CommandInfo> _infos;
    bool _stopRequested = false;
};

} // namespace app::automation
