#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

struct ImFont;
struct ImFontAtlas;

namespace engine
{

struct FontOptions
{
    /// Latin, Greek and Cyrillic glyphs.
    std::filesystem::path primaryFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    /// Merged under the primary font for Japanese, Korean and Chinese.
    std::filesystem::path cjkFont = "/usr/share/fonts-droid-fallback/truetype/DroidSansFallback.ttf";
    /// Pixel sizes rasterised into the atlas; text of other sizes scales the nearest larger one.
    std::vector<float> sizesPx{16.0f, 32.0f, 64.0f};
};

/// The interface fonts in one atlas. The atlas holds Latin glyphs from the start and every further
/// glyph once a text containing it was announced with `RequestGlyphs`, so Korean or Chinese texts cost
/// only the glyphs they use. The atlas is rebuilt between frames; `ImFont` pointers are valid until
/// the next rebuild, so callers ask `FontFor` each frame rather than keeping them.
class FontLibrary
{
public:
    FontLibrary(ImFontAtlas& atlas, FontOptions options);
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// Marks the glyphs of a UTF-8 text as needed. Returns true when one of them is new, i.e. the
    /// next `RebuildIfNeeded` will add it.
    bool RequestGlyphs(std::string_view utf8);
    /// Rebuilds the atlas when glyphs were requested since the last build; true when it did.
    bool RebuildIfNeeded();
    [[nodiscard]] bool NeedsRebuild() const { return _dirty; }

    /// The rasterised font best suited to draw at `sizePx`: the smallest size not below it, else the largest.
    [[nodiscard]] ImFont* FontFor(float sizePx) const;
    /// True when the atlas has a real glyph (not the fallback) for the code point.
    [[nodiscard]] bool HasGlyph(char32_t codepoint) const;
    [[nodiscard]] std::size_t RequestedGlyphCount() const { return _requestedCount; }
    /// The em of a font file as a fraction of its line height (the height the atlas sizes it by);
    /// 0 when the file's tables cannot be read.
    [[nodiscard]] static float EmPerPixelHeight(const std::vector<unsigned char>& fontData);
    /// How much larger the East Asian font is rasterised so that its em equals the primary font's.
    [[nodiscard]] float CjkScale() const { return _cjkScale; }

private:
    void Build();

    ImFontAtlas& _atlas;
    FontOptions _options;
    std::vector<unsigned char> _primaryData;
    std::vector<unsigned char> _cjkData;
    std::vector<bool> _requested;            // one flag per code point of the basic plane
    std::vector<bool> _reportedMissing;      // code points the fonts lack, logged once each
    std::vector<std::uint16_t> _glyphRanges; // kept alive for the atlas, zero-terminated pairs
    std::vector<std::pair<float, ImFont*>> _fonts;
    std::size_t _requestedCount = 0;
    float _cjkScale = 1.0f;
    bool _dirty = true;
};

} // namespace engine
