#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace data
{

/// The texts the web request client writes to the application log. Credentials never reach
/// them: the credential fields are left out of every field list and query, the values of
/// "session-guid" and "token" are emptied in logged answers, and logged addresses either are
/// hidden or have their query values hidden.
class WebServiceLogText
{
  public:
    using Fields = std::vector<std::pair<std::string, std::optional<std::string>>>;

    WebServiceLogText() = delete;

    /// "session", "dev", "friendsessionid", "hashedpw", "hashed_pw", "hashPassword", "hashedEsn"
    /// (compared ignoring case), and every name a query of an outside service carries its key in.
    [[nodiscard]] static bool IsCredentialField(std::string_view name);

    /// "{ name, value }" joined by ",\n": the "Data:" block of the request line.
    [[nodiscard]] static std::string FieldsForRequestLine(const Fields& fields);
    /// "name=value" joined by "&": the query shown on the request line.
    [[nodiscard]] static std::string QueryForRequestLine(const Fields& fields);
    /// "{ name : value }" joined by ",\n": the field list of error lines.
    [[nodiscard]] static std::string GetFieldsString(const Fields& fields);

    /// The answer with the values of the members "session-guid" and "token" emptied.
    [[nodiscard]] static std::string RedactAnswer(std::string_view answer);
    /// The most of an answer a log line shows: a reply can be megabytes long, the log must not be.
    static constexpr std::size_t kAnswerLogLimitBytes = 2048;
    /// The text cut to at most `limitBytes` (never inside a UTF-8 character) followed by
    /// " ... (N more bytes)", or the text as it is when it fits.
    [[nodiscard]] static std::string CapForLog(std::string_view text, std::size_t limitBytes = kAnswerLogLimitBytes);
    /// The first part of the text that begins with "http", up to the next double quote (or the
    /// end), replaced by "Hide".
    [[nodiscard]] static std::string TryRemoveURL(std::string_view text);
    /// The address as logs may show it: "Hide" unless addresses are shown (debug builds); shown
    /// addresses have every query value replaced by "Hide", so no key is ever written.
    [[nodiscard]] static std::string ShowURL(std::string_view address, bool showAddresses);
};

} // namespace data
