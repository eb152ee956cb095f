#include "engine/render/FontLibrary.h"

#include "engine/core/EngineLog.h"
#include "engine/io/FileReader.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cstdio>

namespace engine
{

namespace
{

constexpr std::size_t kBasicPlaneSize = 0x10000;

// Glyphs every language of the interface needs from the start: Latin with its supplements
// (German, French, Spanish...), general punctuation, the euro sign and the replacement character.
constexpr std::pair<char32_t, char32_t> kBaseRanges[] = {
    {0x0020, 0x007E}, {0x00A0, 0x017F}, {0x2010, 0x2027}, {0x2030, 0x203A}, {0x20AC, 0x20AC}, {0xFFFD, 0xFFFD},
};

std::vector<unsigned char> ReadFontFile(const std::filesystem::path& path)
{
    std::vector<unsigned char> bytes;
    if (path.empty())
        return bytes;
    const FileContent content = ReadRegularFile(path, kMaxResourceFileBytes);
    if (!content.Ok())
    {
        EngineLog::Warning("Font " + path.string() + " " + content.reason);
        return bytes;
    }
    bytes.assign(content.bytes.begin(), content.bytes.end());
    return bytes;
}

std::uint16_t ReadU16(const std::vector<unsigned char>& data, std::size_t at)
{
    return static_cast<std::uint16_t>((data[at] << 8) | data[at + 1]);
}

std::uint32_t ReadU32(const std::vector<unsigned char>& data, std::size_t at)
{
    return (static_cast<std::uint32_t>(ReadU16(data, at)) << 16) | ReadU16(data, at + 2);
}

/// Offset of a table of a TrueType/OpenType file, or 0 when it is missing or cut off.
std::size_t FindTable(const std::vector<unsigned char>& data, std::string_view tag, std::size_t minimumLength)
{
    if (data.size() < 12)
        return 0;
    const std::size_t count = ReadU16(data, 4);
    for (std::size_t i = 0; i < count && 12 + i * 16 + 16 <= data.size(); ++i)
    {
        const std::size_t record = 12 + i * 16;
        if (std::string_view(reinterpret_cast<const char*>(&data[record]), 4) != tag)
            continue;
        const std::size_t offset = ReadU32(data, record + 8);
        return offset + minimumLength <= data.size() ? offset : 0;
    }
    return 0;
}

} // namespace

float FontLibrary::EmPerPixelHeight(const std::vector<unsigned char>& fontData)
{
    // The atlas sizes a font by its line height (ascender minus descender of "hhea"); fonts differ in
    // how much of that height their em takes.
    const std::size_t head = FindTable(fontData, "head", 54);
    const std::size_t hhea = FindTable(fontData, "hhea", 36);
    if (head == 0 || hhea == 0)
        return 0.0f;
    const float unitsPerEm = ReadU16(fontData, head + 18);
    const float ascender = static_cast<std::int16_t>(ReadU16(fontData, hhea + 4));
    const float descender = static_cast<std::int16_t>(ReadU16(fontData, hhea + 6));
    const float lineHeight = ascender - descender;
    if (unitsPerEm <= 0.0f || lineHeight <= 0.0f)
        return 0.0f;
    return unitsPerEm / lineHeight;
}

FontLibrary::FontLibrary(ImFontAtlas& atlas, FontOptions options)
    : _atlas(atlas), _options(std::move(options)), _requested(kBasicPlaneSize, false),
      _reportedMissing(kBasicPlaneSize, false)
{
    if (_options.sizesPx.empty())
        _options.sizesPx.push_back(16.0f);
    std::sort(_options.sizesPx.begin(), _options.sizesPx.end());
    _primaryData = ReadFontFile(_options.primaryFont);
    _cjkData = ReadFontFile(_options.cjkFont);
    const float primaryEm = EmPerPixelHeight(_primaryData);
    const float cjkEm = EmPerPixelHeight(_cjkData);
    if (primaryEm > 0.0f && cjkEm > 0.0f)
        _cjkScale = primaryEm / cjkEm;
    for (const auto& [first, last] : kBaseRanges)
        for (char32_t c = first; c <= last; ++c)
            _requested[c] = true;
    _requestedCount = static_cast<std::size_t>(std::count(_requested.begin(), _requested.end(), true));
    Build();
}

bool FontLibrary::RequestGlyphs(std::string_view utf8)
{
    bool added = false;
    const char* text = utf8.data();
    const char* end = text + utf8.size();
    while (text < end)
    {
        unsigned int codepoint = 0;
        const int length = ImTextCharFromUtf8(&codepoint, text, end);
        if (length <= 0)
            break;
        text += length;
        // Code points beyond the basic plane are not kept by this atlas (16-bit glyph ranges).
        if (codepoint >= kBasicPlaneSize || codepoint < 0x20 || _requested[codepoint])
            continue;
        _requested[codepoint] = true;
        ++_requestedCount;
        added = true;
    }
    _dirty = _dirty || added;
    return added;
}

bool FontLibrary::RebuildIfNeeded()
{
    if (!_dirty)
        return false;
    Build();
    return true;
}

ImFont* FontLibrary::FontFor(float sizePx) const
{
    for (const auto& [size, font] : _fonts)
        if (size >= sizePx)
            return font;
    return _fonts.back().second;
}

bool FontLibrary::HasGlyph(char32_t codepoint) const
{
    if (codepoint >= kBasicPlaneSize)
        return false;
    return _fonts.front().second->FindGlyphNoFallback(static_cast<ImWchar>(codepoint)) != nullptr;
}

void FontLibrary::Build()
{
    _atlas.Clear();
    _fonts.clear();
    _glyphRanges.clear();
    for (std::size_t c = 0; c < kBasicPlaneSize; ++c)
    {
        if (!_requested[c])
            continue;
        if (!_glyphRanges.empty() && _glyphRanges.back() + 1u == c)
            _glyphRanges.back() = static_cast<std::uint16_t>(c);
        else
            _glyphRanges.insert(_glyphRanges.end(), {static_cast<std::uint16_t>(c), static_cast<std::uint16_t>(c)});
    }
    _glyphRanges.push_back(0);

    const bool hasPrimary = !_primaryData.empty();
    const bool hasCjk = !_cjkData.empty();
    for (const float size : _options.sizesPx)
    {
        ImFontConfig config;
        config.SizePixels = size;
        config.FontDataOwnedByAtlas = false; // the bytes stay with this library across rebuilds
        config.OversampleH = 2;
        config.OversampleV = 1;
        config.GlyphRanges = _glyphRanges.data();
        ImFont* font = nullptr;
        if (hasPrimary || hasCjk)
        {
            auto& data = hasPrimary ? _primaryData : _cjkData;
            font = _atlas.AddFontFromMemoryTTF(data.data(), static_cast<int>(data.size()), size, &config);
        }
        if (font == nullptr)
            font = _atlas.AddFontDefault(&config); // no font file: the built-in bitmap font, Latin only
        else if (hasPrimary && hasCjk)
        {
            ImFontConfig merge = config;
            merge.MergeMode = true;  // glyphs the primary font already has are kept
            merge.OversampleH = 1;   // CJK glyphs are dense; oversampling would double the atlas
            // Both fonts share one em: East Asian glyphs would otherwise come out a good deal smaller
            // than the Latin ones of the same size, as the fallback font's line height is taller.
            _atlas.AddFontFromMemoryTTF(_cjkData.data(), static_cast<int>(_cjkData.size()), size * _cjkScale, &merge);
        }
        _fonts.emplace_back(size, font);
    }
    if (!_atlas.Build())
        EngineLog::Error("The interface font atlas could not be built");
    _dirty = false;
    // A requested character that neither font has is drawn as the replacement glyph: named once.
    for (std::size_t c = 0x21; c < kBasicPlaneSize; ++c)
    {
        if (!_requested[c] || _reportedMissing[c] || HasGlyph(static_cast<char32_t>(c)))
            continue;
        _reportedMissing[c] = true;
        char name[16];
        std::snprintf(name, sizeof name, "U+%04zX", c);
        EngineLog::Warning(std::string("The interface fonts have no glyph for ") + name +
                           "; it is drawn as a replacement");
    }
}

} // namespace engine
