#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace engine
{

/// The deepest nesting of arrays and objects accepted in JSON from outside. The application's own
/// files nest a few levels; a deeper file is refused before it is parsed, so that no recursive
/// walk of it (nor the parser) can run out of stack.
inline constexpr int kMaxJsonDepth = 64;

/// True when the text nests arrays and objects deeper than `maxDepth` (brackets inside strings
/// do not count).
[[nodiscard]] bool JsonNestsDeeperThan(std::string_view text, int maxDepth);

/// The parser's message without the text it last read (which may be a secret of the file).
[[nodiscard]] std::string DescribeJsonError(const nlohmann::json::exception& error);

/// Parses JSON text that came from outside the program. On failure gives nothing and sets
/// `reason`, worded to follow the file's name: "nests deeper than 64 levels" or
/// "is malformed: parse error at line 1, column 3: ...".
template <typename Json = nlohmann::json>
[[nodiscard]] std::optional<Json> ParseJsonText(std::string_view text, std::string& reason,
                                                int maxDepth = kMaxJsonDepth)
{
    if (JsonNestsDeeperThan(text, maxDepth))
    {
        reason = "nests deeper than " + std::to_string(maxDepth) + " levels";
        return std::nullopt;
    }
    try
    {
        return Json::parse(text);
    }
    catch (const nlohmann::json::exception& error)
    {
        reason = "is malformed: " + DescribeJsonError(error);
        return std::nullopt;
    }
}

} // namespace engine
