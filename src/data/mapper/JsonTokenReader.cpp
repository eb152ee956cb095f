/*
 * Splits JSON text into tokens, one per `Read` call, without building a document. `Read` skips a
 * separator, looks at the next character and either reports a bracket or hands over to the string
 * or literal scanner; all of them advance the shared `_position` and set the current token and its
 * text. Nesting is not tracked, so the caller checks that tokens come in the order it needs.
 */
#include "data/mapper/JsonTokenReader.h"

#include "data/mapper/MapperErrors.h"
#include "platform/crypto/TextEncoding.h"

#include <cctype>

namespace data
{

std::string_view JsonTokenName(JsonToken token)
{
    switch (token)
    {
    case JsonToken::None: return "None";
    case JsonToken::StartObject: return "StartObject";
    case JsonToken::StartArray: return "StartArray";
    case JsonToken::PropertyName: return "PropertyName";
    case JsonToken::String: return "String";
    case JsonToken::Integer: return "Integer";
    case JsonToken::Float: return "Float";
    case JsonToken::Boolean: return "Boolean";
    case JsonToken::Null: return "Null";
    case JsonToken::EndObject: return "EndObject";
    case JsonToken::EndArray: return "EndArray";
    }
    // Reached only by a value outside the enumeration, since every named token returns above.
    return "None";
}

void JsonTokenReader::SkipWhiteSpace()
{
    while (_position < _text.size() && std::isspace(static_cast<unsigned char>(_text[_position])) != 0)
        ++_position;
}

// Steps over one comma or colon at most. In [1,,2] the second comma therefore reaches
// `ReadLiteral`, which finds an empty literal and throws.
void JsonTokenReader::SkipSeparator()
{
    SkipWhiteSpace();
    if (_position < _text.size() && (_text[_position] == ',' || _text[_position] == ':'))
    {
        ++_position;
        SkipWhiteSpace();
    }
}

// False means the end of the text; malformed input throws instead. The previous token's text is
// cleared first, so brackets have an empty value.
bool JsonTokenReader::Read()
{
    SkipSeparator();
    _value.clear();
    if (_position >= _text.size())
    {
        _token = JsonToken::None;
        return false;
    }
    const char c = _text[_position];
    switch (c)
    {
    case '{': ++_position; _token = JsonToken::StartObject; return true;
    case '}': ++_position; _token = JsonToken::EndObject; return true;
    case '[': ++_position; _token = JsonToken::StartArray; return true;
    case ']': ++_position; _token = JsonToken::EndArray; return true;
    case '"':
    {
        _value = ReadString();
        SkipWhiteSpace();
        // Only a following colon tells a member name from a string value. The colon stays unread
        // for the next call to skip: "DATA" : [ gives PropertyName, then StartArray.
        _token = _position < _text.size() && _text[_position] == ':' ? JsonToken::PropertyName : JsonToken::String;
        return true;
    }
    default: ReadLiteral(); return true;
    }
}

// Must start on the opening quote and ends just after the closing one. Unescaped bytes are copied
// as they are.
std::string JsonTokenReader::ReadString()
{
    std::string out;
    ++_position; // opening quote
    while (_position < _text.size())
    {
        const char c = _text[_position++];
        if (c == '"')
            return out;
        if (c != '\\')
        {
            out += c;
            continue;
        }
        if (_position >= _text.size())
            break;
        const char escaped = _text[_position++];
        switch (escaped)
        {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'u':
        {
            if (_position + 4 > _text.size())
                throw JsonReaderException("Bad escape in JSON string");
            unsigned codePoint = std::stoul(std::string(_text.substr(_position, 4)), nullptr, 16);
            _position += 4;
            if (codePoint >= 0xD800 && codePoint < 0xDC00 && _position + 6 <= _text.size() &&
                _text.substr(_position, 2) == "\\u")
            {
                const unsigned low = std::stoul(std::string(_text.substr(_position + 2, 4)), nullptr, 16);
                if (low >= 0xDC00 && low < 0xE000)
                {
                    codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (low - 0xDC00);
                    _position += 6;
                }
            }
            platform::TextEncoding::AppendUtf8(out, static_cast<char32_t>(codePoint));
            break;
        }
        // Covers the quote, backslash and slash, which stand for themselves.
        default: out += escaped; break;
        }
    }
    // The text ended before a closing quote, or right after a backslash.
    throw JsonReaderException("JSON is finished unexpectedly");
}

void JsonTokenReader::ReadLiteral()
{
    const std::size_t start = _position;
    while (_position < _text.size())
    {
        const char c = _text[_position];
        // The delimiter is left unread, so a bracket right after a number becomes the next token.
        if (c == ',' || c == ']' || c == '}' || c == ':' || std::isspace(static_cast<unsigned char>(c)) != 0)
            break;
        ++_position;
    }
    _value = std::string(_text.substr(start, _position - start));
    if (_value == "true" || _value == "false")
        _token = JsonToken::Boolean;
    else if (_value == "null")
        _token = JsonToken::Null;
    else if (!_value.empty() && (std::isdigit(static_cast<unsigned char>(_value[0])) != 0 || _value[0] == '-'))
        _token = _value.find_first_of(".eE") == std::string::npos ? JsonToken::Integer : JsonToken::Float;
    else
        throw JsonReaderException("Unexpected character in JSON: " + _value.substr(0, 16));
}

} // namespace data
