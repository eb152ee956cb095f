#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace data
{

/// The kinds of token the streaming reader reports.
enum class JsonToken
{
    None,
    StartObject,
    StartArray,
    PropertyName,
    String,
    Integer,
    Float,
    Boolean,
    Null,
    EndObject,
    EndArray,
};

[[nodiscard]] std::string_view JsonTokenName(JsonToken token);

/// A pull reader over JSON text: each `Read` moves to the next token and reports whether there is
/// one. Strings come unescaped; numbers, booleans and null keep their text. Malformed text throws
/// `JsonReaderException`. The text must outlive the reader; one reader belongs to one thread.
class JsonTokenReader
{
  public:
    explicit JsonTokenReader(std::string_view text) : _text(text) {}

    /// False at the end of the input.
    bool Read();
    [[nodiscard]] JsonToken TokenType() const { return _token; }
    /// The token's text: a property name or string unescaped, a number or literal as written.
    [[nodiscard]] const std::string& Value() const { return _value; }

  private:
    void SkipWhiteSpace();
    void SkipSeparator();
    [[nodiscard]] std::string ReadString();
    void ReadLiteral();

    std::string_view _text;
    std::size_t _position = 0;
    JsonToken _token = JsonToken::None;
    std::string _value;
};

} // namespace data
