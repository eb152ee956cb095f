#include "engine/io/JsonText.h"

namespace engine
{

bool JsonNestsDeeperThan(std::string_view text, int maxDepth)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text)
    {
        if (inString)
        {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c)
        {
        case '"':
            inString = true;
            break;
        case '[':
        case '{':
            if (++depth > maxDepth)
                return true;
            break;
        case ']':
        case '}':
            --depth;
            break;
        default:
            break;
        }
    }
    return false;
}

std::string DescribeJsonError(const nlohmann::json::exception& error)
{
    std::string message = error.what();
    // "[json.exception.parse_error.101] parse error at ...; last read: '<text>'; expected ..."
    if (const auto prefixEnd = message.find("] ");
        message.starts_with("[json.exception.") && prefixEnd != std::string::npos)
        message.erase(0, prefixEnd + 2);
    if (const auto lastRead = message.find("; last read:"); lastRead != std::string::npos)
        message.erase(lastRead);
    return message;
}

} // namespace engine
