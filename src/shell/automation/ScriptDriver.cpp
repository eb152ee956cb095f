/*
 * Turns script text into calls of registered handlers, and their exceptions into a result. Run()
 * reads a line, ParseLine() strips and splits it, and the name is looked up in the command map.
 * The first failure ends the run with a numbered message, and RequestStop() ends it before the
 * next line is read.
 */
#include "shell/automation/ScriptDriver.h"

#include "shell/automation/ScriptError.h"

#include <sstream>
#include <stdexcept>

namespace app::automation
{

namespace
{

// The carriage return is included because getline leaves it at the end of lines from a script with
// Windows line ends.
constexpr std::string_view kBlanks = " \t\r\n";

// The result points into the caller's text and must not outlive it.
std::string_view Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

std::string LinePrefix(int line) { return "line " + std::to_string(line) + ": "; }

} // namespace

void ScriptDriver::Register(std::string name, Handler handler)
{
    // ParseLine() ends a name at the first blank, so a name containing one could not be matched.
    if (name.empty() || name.find_first_of(kBlanks) != std::string::npos)
        throw std::logic_error("A script command needs a name without blanks");
    if (!handler)
        throw std::logic_error("Script command '" + name + "' needs a handler");
    if (_commands.contains(name))
        throw std::logic_error("Script command '" + name + "' is registered twice; pick another name");
    _commands.emplace(std::move(name), std::move(handler));
}

bool ScriptDriver::HasCommand(std::string_view name) const { return _commands.find(name) != _commands.end(); }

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

    // Resets a reused object, so no words carry over from an earlier line.
    out = ScriptCommand{};
    out.line = line;
    const auto nameEnd = text.find_first_of(kBlanks);
    out.name = std::string(text.substr(0, nameEnd));
    if (nameEnd != std::string_view::npos)
        out.argument = std::string(Trim(text.substr(nameEnd)));

    // The argument keeps its inner blanks for handlers that take names with spaces; words holds
    // the same text split at them.
    std::istringstream words(out.argument);
    for (std::string word; words >> word;)
        out.words.push_back(word);
    return true;
}

ScriptResult ScriptDriver::Run(std::istream& script)
{
    // Without this, a stop requested in an earlier run would end this one before its first line.
    _stopRequested = false;
    int lineNumber = 0;
    for (std::string text; !_stopRequested && std::getline(script, text);)
    {
        // Counted before parsing, so blank and comment lines count too.
        ++lineNumber;
        ScriptCommand command;
        if (!ParseLine(text, lineNumber, command))
            continue;

        const auto found = _commands.find(command.name);
        if (found == _commands.end())
            return {1, LinePrefix(lineNumber) + "unknown command '" + command.name + "'"};
        try
        {
            found->second(command);
        }
        catch (const std::exception& error)
        {
            return {1, LinePrefix(lineNumber) + command.name + ": " + error.what()};
        }
        catch (...)
        {
            return {1, LinePrefix(lineNumber) + command.name + ": unknown failure"};
        }
    }
    return {};
}

ScriptResult ScriptDriver::RunText(std::string_view script)
{
    std::istringstream stream{std::string(script)};
    return Run(stream);
}

} // namespace app::automation
