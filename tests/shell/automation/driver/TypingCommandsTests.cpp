/*
 * Checks how TypingCommands::Unescape turns a script's escapes into the text to type, and that it
 * gives nullopt for an escape it cannot read.
 */
#include "shell/automation/driver/TypingCommands.h"

#include <gtest/gtest.h>

namespace app::automation
{
namespace
{

TEST(TypingCommandsTest, UnescapeReadsTheEscapesAndRefusesUnknownOrCutOnes)
{
    // Raw strings hand over the backslashes untouched. \x needs two hex digits, in either case.
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"plain text", "plain text"},
        {R"(a\nb\r\tc)", "a\nb\r\tc"},
        {R"(\sends\s)", " ends "},
        {R"(\# not a comment \\)", "# not a comment \\"},
        {R"(\x01\x7F\xc3\xA9)", "\x01\x7f\xc3\xa9"},
        {"日本語 Ελληνικά", "日本語 Ελληνικά"},
        {R"(cut\)", std::nullopt},
        {R"(\q)", std::nullopt},
        {R"(\x4)", std::nullopt},
        {R"(\xg1)", std::nullopt},
    };
    for (const auto& [script, typed] : cases)
        EXPECT_EQ(TypingCommands::Unescape(script), typed) << script;
}

} // namespace
} // namespace app::automation
