#include "platform/crypto/TextEncoding.h"

#include <initializer_list>
#include <optional>

namespace platform
{
void TextEncoding::AppendUtf8(std::string& out, char32_t codePoint)
{
    if (codePoint < 0x80)
    {
        out += static_cast<char>(codePoint);
    }
    else if (codePoint < 0x800)
    {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    else if (codePoint < 0x10000)
    {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

namespace
{

constexpr char32_t kReplacement = 0xFFFD;

struct Decoded
{
    std::optional<char32_t> codePoint; // empty for a malformed sequence
    std::size_t length = 1;            // bytes consumed
};

// Decodes one UTF-8 sequence at `bytes[pos]`. A malformed sequence consumes its maximal valid
// prefix (at least one byte), so that each one is replaced by exactly one character.
Decoded NextUtf8(std::span<const std::uint8_t> bytes, std::size_t pos)
{
    const std::uint8_t lead = bytes[pos];
    if (lead < 0x80)
    {
        return {lead, 1};
    }
    std::size_t needed = 0;
    char32_t value = 0;
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF)
    {
        needed = 1;
        value = lead & 0x1F;
    }
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        needed = 2;
        value = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        needed = 3;
        value = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;  // no overlong forms
        high = lead == 0xF4 ? 0x8F : 0xBF; // nothing above U+10FFFF
    }
    else
    {
        return {std::nullopt, 1};
    }
    std::size_t length = 1;
    for (std::size_t i = 0; i < needed; ++i)
    {
        if (pos + length >= bytes.size())
        {
            return {std::nullopt, length};
        }
        const std::uint8_t next = bytes[pos + length];
        if (next < low || next > high)
        {
            return {std::nullopt, length};
        }
        value = (value << 6) | (next & 0x3F);
        low = 0x80;
        high = 0xBF;
        ++length;
    }
    return {value, length};
}

bool IsValidScalar(char32_t value) { return value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF); }

std::string DecodeUtf16(std::span<const std::uint8_t> bytes, bool bigEndian)
{
    std::string out;
    out.reserve(bytes.size());
    auto unitAt = [&](std::size_t i) -> char32_t
    { return bigEndian ? (char32_t{bytes[i]} << 8) | bytes[i + 1] : (char32_t{bytes[i + 1]} << 8) | bytes[i]; };
    std::size_t i = 0;
    while (i + 2 <= bytes.size())
    {
        const char32_t unit = unitAt(i);
        i += 2;
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 2 <= bytes.size())
        {
            const char32_t next = unitAt(i);
            if (next >= 0xDC00 && next <= 0xDFFF)
            {
                i += 2;
                TextEncoding::AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
                continue;
            }
        }
        TextEncoding::AppendUtf8(out, unit >= 0xD800 && unit <= 0xDFFF ? kReplacement : unit);
    }
    if (i < bytes.size())
    {
        TextEncoding::AppendUtf8(out, kReplacement); // a dangling odd byte
    }
    return out;
}

std::string DecodeUtf32(std::span<const std::uint8_t> bytes, bool bigEndian)
{
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    for (; i + 4 <= bytes.size(); i += 4)
    {
        const char32_t value = bigEndian ? (char32_t{bytes[i]} << 24) | (char32_t{bytes[i + 1]} << 16) |
                                               (char32_t{bytes[i + 2]} << 8) | bytes[i + 3]
                                         : (char32_t{bytes[i + 3]} << 24) | (char32_t{bytes[i + 2]} << 16) |
                                               (char32_t{bytes[i + 1]} << 8) | bytes[i];
        TextEncoding::AppendUtf8(out, IsValidScalar(value) ? value : kReplacement);
    }
    if (i < bytes.size())
    {
        TextEncoding::AppendUtf8(out, kReplacement);
    }
    return out;
}

bool StartsWith(std::span<const std::uint8_t> bytes, std::initializer_list<std::uint8_t> prefix)
{
    if (bytes.size() < prefix.size())
    {
        return false;
    }
    std::size_t i = 0;
    for (const std::uint8_t b : prefix)
    {
        if (bytes[i++] != b)
        {
            return false;
        }
    }
    return true;
}

} // namespace

std::string TextEncoding::ToAscii(std::string_view utf8)
{
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(utf8.data()), utf8.size());
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < bytes.size();)
    {
        const Decoded decoded = NextUtf8(bytes, pos);
        out += decoded.codePoint && *decoded.codePoint < 0x80 ? static_cast<char>(*decoded.codePoint) : '?';
        pos += decoded.length;
    }
    return out;
}

std::string TextEncoding::DecodeUtf8(std::span<const std::uint8_t> bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t pos = 0; pos < bytes.size();)
    {
        const Decoded decoded = NextUtf8(bytes, pos);
        if (decoded.codePoint)
        {
            // Valid sequences are copied as they stand.
            out.append(reinterpret_cast<const char*>(bytes.data() + pos), decoded.length);
        }
        else
        {
            TextEncoding::AppendUtf8(out, kReplacement);
        }
        pos += decoded.length;
    }
    return out;
}

std::string TextEncoding::DecodeDetectingByteOrderMark(std::span<const std::uint8_t> bytes)
{
    // The four-byte UTF-32 little-endian mark begins with the UTF-16 one, so it is tested first.
    if (StartsWith(bytes, {0xFF, 0xFE, 0x00, 0x00}))
    {
        return DecodeUtf32(bytes.subspan(4), false);
    }
    if (StartsWith(bytes, {0x00, 0x00, 0xFE, 0xFF}))
    {
        return DecodeUtf32(bytes.subspan(4), true);
    }
    if (StartsWith(bytes, {0xFF, 0xFE}))
    {
        return DecodeUtf16(bytes.subspan(2), false);
    }
    if (StartsWith(bytes, {0xFE, 0xFF}))
    {
        return DecodeUtf16(bytes.subspan(2), true);
    }
    if (StartsWith(bytes, {0xEF, 0xBB, 0xBF}))
    {
        return DecodeUtf8(bytes.subspan(3));
    }
    return DecodeUtf8(bytes);
}

} // namespace platform
