#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace platform
{

/// Conversions between the byte forms of texts that the cipher formats use. Texts in the program
/// are UTF-8 std::strings.
class TextEncoding
{
  public:
    /// 7-bit ASCII of a UTF-8 text: every character outside ASCII, and every malformed sequence,
    /// becomes one "?".
    [[nodiscard]] static std::string ToAscii(std::string_view utf8);

    /// Reads bytes as UTF-8; each malformed sequence becomes U+FFFD. A leading byte-order mark is kept.
    [[nodiscard]] static std::string DecodeUtf8(std::span<const std::uint8_t> bytes);

    /// Reads bytes as text whose encoding a leading byte-order mark selects (UTF-8, UTF-16 or
    /// UTF-32, either byte order), UTF-8 without one. The mark itself is dropped; malformed
    /// sequences become U+FFFD. The result is UTF-8.
    [[nodiscard]] static std::string DecodeDetectingByteOrderMark(std::span<const std::uint8_t> bytes);

    /// Appends the UTF-8 bytes of one code point.
    static void AppendUtf8(std::string& out, char32_t codePoint);
};

} // namespace platform
