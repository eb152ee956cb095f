/*
 * Keeps a table of named commands and runs scripts against it one line at a time. RunFile and
 * RunText only prepare a stream for Run, which parses each line, looks up the name and calls the
 * handler, stopping at the first failure. Handlers live in a map for lookup, while their
 * descriptions sit in a vector that preserves registration order for the help text. During a run
 * with a host, the pointer code's frame runner is tied to that host.
 */
#include "shell/automation/driver/ScriptDriver.h"

#include "shell/AppHost.h"
#include "shell/automation/driver/Pointer.h"
#include "shell/automation/driver/ScriptError.h"
#include "shell/automation/driver/ScriptText.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace app::automation
{

namespace
{

// The carriage return is included because files are read in binary mode; without it, lines ending
// in CR LF would carry it into names and arguments.
constexpr std::string_view kBlanks = " \t\r\n";

// The result is a view into the caller's text, so it must not outlive that text.
std::string_view Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

std::string LinePrefix(int line) { return "line " + std::to_string(line) + ": "; }

/// Why `path` cannot be run as a script, or nothing when it may be opened. A directory opens
/// as an empty stream and a device as an endless one, so both are turned away by their type.
std::optional<std::string> NotAScript(const std::filesystem::path& path)
{
    // stat follows symbolic links, so a link to a directory is turned away as a directory.
    struct stat info = {};
    if (::stat(path.c_str(), &info) != 0)
        return "cannot read the script: " + std::string(std::strerror(errno));
    std::string_view kind;
    if (S_ISDIR(info.st_mode))
        kind = "a directory";
    else if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
        kind = "a device";
    else if (S_ISSOCK(info.st_mode))
        kind = "a socket";
    else if (!S_ISREG(info.st_mode) && !S_ISFIFO(info.st_mode))
        kind = "a special file";
    if (kind.empty())
        return std::nullopt;
    return "cannot run the script: it is " + std::string(kind) + ", not a file of commands";
}

} // namespace

// All checks come before either container is touched, so a refused command leaves no trace in the
// table.
void ScriptDriver::Register(CommandInfo info, Handler handler)
{
    const std::string& name = info.name;
    if (name.empty() || name.find_first_of(kBlanks) != std::string::npos)
        throw std::logic_error("A script command needs a name without blanks");
    if (info.summary.empty())
        throw std::logic_error("Script command '" + name + "' needs a summary for --help");
    if (!handler)
        throw std::logic_error("Script command '" + name + "' needs a handler");
    if (_commands.contains(name))
        throw std::logic_error("Script command '" + name + "' is registered twice; pick another name");
    // The name is a reference into info, so the map has to take its copy before info is moved away
    // on the next step.
    _commands.emplace(name, std::move(handler));
    _infos.push_back(std::move(info));
}

bool ScriptDriver::HasCommand(std::string_view name) const { return _commands.find(name) != _commands.end(); }

AppHost& ScriptDriver::Host() const
{
    if (_host == nullptr)
        throw ScriptError("needs a running application");
    return *_host;
}

std::string ScriptDriver::Help() const
{
    // Summaries line up after the longest usage that still leaves them room.
    constexpr std::size_t kWidestColumn = 30;
    const auto usage = [](const CommandInfo& info)
    { return info.arguments.empty() ? info.name : info.name + " " + info.arguments; };
    // Usages 4, 12 and 45 wide give a column of 12: the last is over the limit and is ignored, so
    // one long usage does not push all summaries to the right.
    std::size_t column = 0;
    for (const CommandInfo& info : _infos)
    {
        const std::size_t width = usage(info).size();
        if (width <= kWidestColumn)
            column = std::max(column, width);
    }
    // Summaries wrap at blanks to stay within a terminal's width.
    constexpr std::size_t kLineWidth = 100;
    // Two blanks stand before the usage and at least two after it. A column of 12 puts the
    // summaries at 16.
    const std::size_t indent = column + 4;
    std::string text;
    for (const CommandInfo& info : _infos)
    {
        const std::string left = "  " + usage(info);
        text += left;
        // A usage wider than the column keeps a line to itself, and its summary starts on the next
        // one at the common indent.
        if (left.size() > column + 2)
            text += "\n" + std::string(indent, ' ');
        else
            text += std::string(indent - left.size(), ' ');
        std::size_t lineLength = indent;
        std::istringstream words(info.summary);
        bool first = true;
        for (std::string word; words >> word; first = false)
        {
            // The 1 is the blank before the word: at length 94 a word of 5 ends at 100 and stays,
            // while a word of 6 wraps. The first word is exempt, so an overlong one never leaves
            // an empty line before it.
            if (!first && lineLength + 1 + word.size() > kLineWidth)
            {
                text += "\n" + std::string(indent, ' ');
                lineLength = indent;
            }
            else if (!first)
            {
                text += ' ';
                ++lineLength;
            }
            text += word;
            lineLength += word.size();
        }
        text += "\n";
    }
    return text;
}

// Given "click Canvas/My Button # go", the name is "click", the argument "Canvas/My Button" and
// the words "Canvas/My" and "Button". When the result is false, the output is left untouched.
bool ScriptDriver::ParseLine(std::string_view text, int line, ScriptCommand& out)
{
    // A '#' at the start of the line or after a blank starts a comment, so "Shot#3" stays a text.
    for (std::size_t at = text.find('#'); at != std::string_view::npos; at = text.find('#', at + 1))
    {
        if (at == 0 || kBlanks.find(text[at - 1]) != std::string_view::npos)
        {
            text = text.substr(0, at);
            break;
        }
    }
    text = Trim(text);
    if (text.empty())
        return false;

    // Clears what an earlier line left behind, above all the words, which are appended below.
    out = ScriptCommand{};
    out.line = line;
    const auto nameEnd = text.find_first_of(kBlanks);
    out.name = std::string(text.substr(0, nameEnd));
    if (nameEnd != std::string_view::npos)
        out.argument = std::string(Trim(text.substr(nameEnd)));

    std::istringstream words(out.argument);
    for (std::string word; words >> word;)
        out.words.push_back(word);
    return true;
}

// Commands are checked only when reached, so those before a failing line have already taken
// effect.
ScriptResult ScriptDriver::Run(std::istream& script)
{
    // A stop requested in an earlier run must not end this one before its first line.
    _stopRequested = false;
    // Presses wait for a moving screen on this run's application, and only while it runs; a
    // driver without one leaves the frame runner its caller set.
    struct RunnerScope
    {
        explicit RunnerScope(AppHost* host) : owns(host != nullptr)
        {
            if (owns)
                Pointer::SetFrameRunner([host](double seconds, const std::function<bool()>& settled)
                                        { return host->RunFramesUntil(seconds, settled); });
        }
        ~RunnerScope()
        {
            // The runner holds the host pointer, so it is cleared on every way out, early returns
            // included. It is emptied, not set back to what was there before.
            if (owns)
                Pointer::SetFrameRunner({});
        }
        bool owns;
        // A copy would clear the runner when it is destroyed, while the run is still going.
        RunnerScope(const RunnerScope&) = delete;
        RunnerScope& operator=(const RunnerScope&) = delete;
    } runnerScope(_host);
    int lineNumber = 0;
    // The stop flag is tested before reading, so no further line is taken from the stream after a
    // stop.
    for (std::string text; !_stopRequested && std::getline(script, text);)
    {
        // Counted before parsing, so blank and comment lines keep the numbers in step with the
        // script.
        ++lineNumber;
        ScriptCommand command;
        if (!ParseLine(text, lineNumber, command))
            continue;

        const auto found = _commands.find(command.name);
        if (found == _commands.end())
            return {1, LinePrefix(lineNumber) + "unknown command " + ScriptText::Quote(command.name)};
        try
        {
            found->second(command);
        }
        catch (const std::exception& error)
        {
            // The handlers quote script text through ScriptText; a message from further down may
            // still carry a control byte.
            return {1, LinePrefix(lineNumber) + command.name + ": " + ScriptText::EscapeControls(error.what())};
        }
        catch (...)
        {
            return {1, LinePrefix(lineNumber) + command.name + ": unknown failure"};
        }
    }
    // Reaching the end of the script also ends the loop but does not set this flag. The line that
    // failed was never counted, hence the added 1.
    if (script.bad())
        return {1, LinePrefix(lineNumber + 1) + "cannot read the script"};
    return {};
}

ScriptResult ScriptDriver::RunFile(const std::filesystem::path& file)
{
    // The type is checked before opening, because a directory or device could open without an
    // error.
    if (auto reason = NotAScript(file))
        return {1, std::move(*reason)};
    std::ifstream script(file, std::ios::binary);
    if (!script)
        return {1, "cannot read the script: " + std::string(std::strerror(errno))};
    return Run(script);
}

ScriptResult ScriptDriver::RunText(std::string_view script)
{
    std::istringstream stream{std::string(script)};
    return Run(stream);
}

} // namespace app::automation
