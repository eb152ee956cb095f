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

} // namespace

FontLibrary::FontLibrary(ImFontAtlas& atlas, FontOptions options)
    : _atlas(atlas), _options(std::move(options)), _requested(kBasicPlaneSize, false),
      _reportedMissing(kBasicPlaneSize, false)
{
    if (_options.sizesPx.empty())
        _options.sizesPx.push_back(16.0f);
    std::sort(_options.sizesPx.begin(), _options.sizesPx.end());
    _primaryData = ReadFontFile(_options.primaryFont);
    _cjkData = ReadFontFile(_options.cjkFont);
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
            _atlas.AddFontFromMemoryTTF(_cjkData.data(), static_cast<int>(_cjkData.size()), size, &merge);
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
