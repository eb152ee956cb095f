#include "data/web/WebServiceEnvelope.h"

#include "app/log/AppLog.h"
#include "data/web/WebServiceLogText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <string_view>

namespace data
{

namespace
{

std::string ToLowerInvariant(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

/// The reader's description ends with the token it read last ("; last read: '...'"). In an
/// answer that breaks off inside a string that token is the string so far, which may be a
/// session token: the description is logged and passed on without it.
std::string WithoutLastReadToken(std::string_view description)
{
    return std::string(description.substr(0, description.find("; last read:")));
}

/// Streaming reader events. The depth counts open objects and arrays; it is updated by a start
/// or end token before the rules for that token are applied.
class EnvelopeReader final : public nlohmann::json_sax<nlohmann::json>
{
  public:
    explicit EnvelopeReader(WebServiceEnvelope& envelope) : _envelope(envelope) {}

    bool null() override { return Other(); }
    bool boolean(bool) override { return Other(); }
    bool number_integer(number_integer_t value) override { return Number(std::to_string(value)); }
    bool number_unsigned(number_unsigned_t value) override { return Number(std::to_string(value)); }
    bool number_float(number_float_t, const string_t& text) override { return Number(text); }
    bool binary(binary_t&) override { return Other(); }

    bool string(string_t& value) override
    {
        if (_depth == 1)
        {
            const std::string name = ToLowerInvariant(_lastName);
            if (name == "code")
                _envelope.codeText = value;
            else if (name == "status")
                _envelope.status = value;
            else if (name == "message")
                _envelope.message = value;
            else
                app::AppLog::Log("local property name: " + _lastName + " | " + name);
        }
        _lastName.clear();
        return true;
    }

    bool key(string_t& name) override
    {
        if (_depth == 1)
            _lastName = name;
        else
            _lastName.clear();
        return true;
    }

    bool start_object(std::size_t) override { return Open(); }
    bool start_array(std::size_t) override { return Open(); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override
    {
        _error = WithoutLastReadToken(error.what());
        return false;
    }

    [[nodiscard]] const std::optional<std::string>& Error() const { return _error; }

  private:
    bool Open()
    {
        ++_depth;
        if (_depth == 2 && _lastName == "data")
            _envelope.dataIsNotNull = true;
        _lastName.clear();
        return true;
    }

    bool Close()
    {
        --_depth;
        _lastName.clear();
        return true;
    }

    /// A numeric code counts like a code text.
    bool Number(const std::string& text)
    {
        if (_depth == 1 && ToLowerInvariant(_lastName) == "code")
            _envelope.codeText = text;
        return Other();
    }

    bool Other()
    {
        _lastName.clear();
        return true;
    }

    WebServiceEnvelope& _envelope;
    int _depth = 0;
    std::string _lastName;
    std::optional<std::string> _error;
};

} // namespace

WebServiceEnvelope WebServiceEnvelope::ParseStatus(std::optional<std::string_view> text)
{
    WebServiceEnvelope envelope;
    // The answer itself is logged with its request; this line only marks the step.
    app::AppLog::Log("Parsing status: " + std::to_string(text ? text->size() : 0) + " bytes");
    if (!text || text->empty())
        return envelope;

    EnvelopeReader reader(envelope);
    nlohmann::json::sax_parse(*text, &reader);
    if (reader.Error())
    {
        app::AppLog::LogError("Error parsing status: " + *reader.Error());
        envelope.message = *reader.Error();
    }
    return envelope;
}

} // namespace data
