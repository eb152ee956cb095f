#include "data/web/WebServiceLogText.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace data
{

namespace
{

constexpr std::array<std::string_view, 9> kCredentialFields = {
    "session", "dev", "friendsessionid", "hashedpw", "hashed_pw", "hashPassword", "hashedEsn", "key", "x-api-key",
};

constexpr std::array<std::string_view, 2> kRedactedAnswerMembers = {"session-guid", "token"};

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) {
                                                  return std::tolower(static_cast<unsigned char>(x)) ==
                                                         std::tolower(static_cast<unsigned char>(y));
                                              });
}

template <typename Writer>
std::string JoinFields(const WebServiceLogText::Fields& fields, std::string_view separator, Writer write)
{
    std::string out;
    bool first = true;
    for (const auto& [name, value] : fields)
    {
        if (WebServiceLogText::IsCredentialField(name))
            continue;
        if (!first)
            out += separator;
        first = false;
        write(out, name, value.value_or("null"));
    }
    return out;
}

void SkipSpaces(std::string_view text, std::size_t& at)
{
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
}

/// End (one past) of the JSON value starting at `at`: a string with its escapes, or a bare token.
std::size_t ValueEnd(std::string_view text, std::size_t at)
{
    if (at < text.size() && text[at] == '"')
    {
        std::size_t i = at + 1;
        while (i < text.size() && text[i] != '"')
            i += text[i] == '\\' ? 2 : 1;
        return std::min(i + 1, text.size());
    }
    std::size_t i = at;
    while (i < text.size() && text[i] != ',' && text[i] != '}' && text[i] != ']' &&
           !std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    return i;
}

} // namespace

bool WebServiceLogText::IsCredentialField(std::string_view name)
{
    return std::any_of(kCredentialFields.begin(), kCredentialFields.end(),
                       [name](std::string_view credential) { return EqualsIgnoringCase(name, credential); });
}

std::string WebServiceLogText::FieldsForRequestLine(const Fields& fields)
{
    return JoinFields(fields, ",\n",
                      [](std::string& out, std::string_view name, std::string_view value)
                      { out.append("{ ").append(name).append(", ").append(value).append(" }"); });
}

std::string WebServiceLogText::QueryForRequestLine(const Fields& fields)
{
    return JoinFields(fields, "&",
                      [](std::string& out, std::string_view name, std::string_view value)
                      { out.append(name).append("=").append(value); });
}

std::string WebServiceLogText::GetFieldsString(const Fields& fields)
{
    return JoinFields(fields, ",\n",
                      [](std::string& out, std::string_view name, std::string_view value)
                      { out.append("{ ").append(name).append(" : ").append(value).append(" }"); });
}

std::string WebServiceLogText::CapForLog(std::string_view text, std::size_t limitBytes)
{
    if (text.size() <= limitBytes)
        return std::string(text);
    std::size_t cut = limitBytes;
    // Back to the first byte of a character: continuation bytes are 10xxxxxx.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return std::string(text.substr(0, cut)) + " ... (" + std::to_string(text.size() - cut) + " more bytes)";
}

std::string WebServiceLogText::RedactAnswer(std::string_view answer)
{
    std::string out;
    out.reserve(answer.size());
    std::size_t copied = 0;
    std::size_t at = 0;
    while (at < answer.size())
    {
        const std::size_t quote = answer.find('"', at);
        if (quote == std::string_view::npos)
            break;
        const std::size_t nameEnd = ValueEnd(answer, quote);
        const std::string_view name = answer.substr(quote + 1, nameEnd - quote >= 2 ? nameEnd - quote - 2 : 0);
        std::size_t next = nameEnd;
        SkipSpaces(answer, next);
        const bool isMember = next < answer.size() && answer[next] == ':';
        const bool redact = isMember && std::any_of(kRedactedAnswerMembers.begin(), kRedactedAnswerMembers.end(),
                                                    [name](std::string_view m) { return EqualsIgnoringCase(name, m); });
        if (!redact)
        {
            at = nameEnd;
            continue;
        }
        ++next;
        SkipSpaces(answer, next);
        const std::size_t valueEnd = ValueEnd(answer, next);
        out.append(answer.substr(copied, next - copied)).append("\"\"");
        copied = valueEnd;
        at = valueEnd;
    }
    out.append(answer.substr(std::min(copied, answer.size())));
    return out;
}

std::string WebServiceLogText::TryRemoveURL(std::string_view text)
{
    const std::size_t start = text.find("http");
    if (start == std::string_view::npos)
        return std::string(text);
    const std::size_t end = text.find('"', start);
    std::string out(text.substr(0, start));
    out += "Hide";
    if (end != std::string_view::npos)
        out += text.substr(end);
    return out;
}

std::string WebServiceLogText::ShowURL(std::string_view address, bool showAddresses)
{
    if (!showAddresses)
        return "Hide";
    const std::size_t query = address.find('?');
    if (query == std::string_view::npos)
        return std::string(address);
    std::string out(address.substr(0, query + 1));
    std::string_view rest = address.substr(query + 1);
    bool first = true;
    while (!rest.empty())
    {
        const std::size_t amp = rest.find('&');
        const std::string_view pair = rest.substr(0, amp);
        if (!first)
            out += '&';
        first = false;
        out.append(pair.substr(0, pair.find('='))).append("=Hide");
        if (amp == std::string_view::npos)
            break;
        rest = rest.substr(amp + 1);
    }
    return out;
}

} // namespace data
