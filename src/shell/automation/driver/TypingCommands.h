#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace app
{
class AppHost;
}

namespace app::automation
{

class ScriptDriver;

/// Script commands that use the keyboard as a person does: `type PATH TEXT` (click the input
/// field at PATH unless it has the focus, then type) and `key` (back, Enter, the editing keys,
/// letters and digits).
class TypingCommands
{
  public:
    TypingCommands() = delete;

    static void Register(ScriptDriver& driver);

    /// Types `text` into the input field at `path` as `type` does: a tap on the field unless it
    /// has the focus, then the keys. Refused when the field cannot be reached or takes none of it.
    static void TypeInto(AppHost& host, const std::string& path, const std::string& text);

    /// The text a `type` command types: escapes "\n", "\r", "\t", "\s" (a blank, for blanks at
    /// the ends, which a script line loses), "\#" (a '#' after a blank would start a comment),
    /// "\\" and "\xNN" (one byte) stand for what they name; any other byte stands for itself.
    /// Nothing for an unknown or cut-off escape.
    [[nodiscard]] static std::optional<std::string> Unescape(std::string_view text);
};

} // namespace app::automation
