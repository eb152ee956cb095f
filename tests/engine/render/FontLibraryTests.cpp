#include "engine/io/FileReader.h"
#include "engine/render/FontLibrary.h"

#include <gtest/gtest.h>
#include <imgui.h>

namespace engine
{
namespace
{

class FontLibraryTest : public testing::Test
{
protected:
    ImFontAtlas _atlas;
};

TEST_F(FontLibraryTest, AddsRequestedGlyphsOnlyOnceAndOnlyOnRebuild)
{
    FontLibrary fonts(_atlas, {});
    EXPECT_TRUE(fonts.HasGlyph(U'ü'));
    EXPECT_FALSE(fonts.HasGlyph(U'한'));
    const std::size_t before = fonts.RequestedGlyphCount();

    EXPECT_TRUE(fonts.RequestGlyphs("한글 text"));
    EXPECT_FALSE(fonts.RequestGlyphs("글한")) << "already requested";
    EXPECT_EQ(fonts.RequestedGlyphCount(), before + 2);
    EXPECT_FALSE(fonts.HasGlyph(U'한')) << "not before the rebuild";
    EXPECT_TRUE(fonts.RebuildIfNeeded());
    EXPECT_TRUE(fonts.HasGlyph(U'한'));
    EXPECT_FALSE(fonts.RebuildIfNeeded());
}

TEST_F(FontLibraryTest, AGlyphNoFontHasCausesOneRebuildOnly)
{
    FontLibrary fonts(_atlas, {});
    EXPECT_TRUE(fonts.RequestGlyphs("\xEE\x80\x80")); // U+E000, private use
    EXPECT_TRUE(fonts.RebuildIfNeeded());
    EXPECT_FALSE(fonts.HasGlyph(U'\uE000'));
    EXPECT_FALSE(fonts.RequestGlyphs("\xEE\x80\x80"));
    EXPECT_FALSE(fonts.NeedsRebuild());
}

TEST_F(FontLibraryTest, IgnoresMalformedAndOutOfPlaneText)
{
    FontLibrary fonts(_atlas, {});
    const std::size_t before = fonts.RequestedGlyphCount();
    EXPECT_FALSE(fonts.RequestGlyphs("\xF0\x9F\x8F\x8C")); // U+1F3CC beyond the basic plane
    fonts.RequestGlyphs("\xC3");                          // cut-off sequence
    EXPECT_LE(fonts.RequestedGlyphCount(), before + 1);
}

TEST_F(FontLibraryTest, PicksTheSmallestSizeNotBelowTheRequest)
{
    FontOptions options;
    options.sizesPx = {32.0f, 16.0f};
    FontLibrary fonts(_atlas, options);
    EXPECT_FLOAT_EQ(fonts.FontFor(10.0f)->FontSize, 16.0f);
    EXPECT_FLOAT_EQ(fonts.FontFor(16.0f)->FontSize, 16.0f);
    EXPECT_FLOAT_EQ(fonts.FontFor(20.0f)->FontSize, 32.0f);
    EXPECT_FLOAT_EQ(fonts.FontFor(100.0f)->FontSize, 32.0f);
}

TEST_F(FontLibraryTest, MissingFontFilesFallBackToTheBuiltInFont)
{
    FontOptions options;
    options.primaryFont = "/nonexistent/font.ttf";
    options.cjkFont = "/nonexistent/cjk.ttf";
    FontLibrary fonts(_atlas, options);
    EXPECT_TRUE(fonts.HasGlyph(U'A'));
    EXPECT_GT(fonts.FontFor(16.0f)->CalcTextSizeA(16.0f, 1e9f, 0.0f, "Hello").x, 10.0f);
}

} // namespace
} // namespace engine

namespace engine
{
namespace
{

std::vector<unsigned char> ReadWholeFile(const std::filesystem::path& path)
{
    const FileContent content = ReadRegularFile(path, kMaxResourceFileBytes);
    return content.Ok() ? std::vector<unsigned char>(content.bytes.begin(), content.bytes.end())
                        : std::vector<unsigned char>{};
}

/// Pixel height of a glyph as the atlas holds it for `font`.
float GlyphHeight(const ImFont& font, char32_t codepoint)
{
    const ImFontGlyph* glyph = font.FindGlyphNoFallback(static_cast<ImWchar>(codepoint));
    return glyph != nullptr ? glyph->Y1 - glyph->Y0 : 0.0f;
}

TEST_F(FontLibraryTest, EastAsianGlyphsShareTheEmOfTheLatinOnes)
{
    FontLibrary fonts(_atlas, {});
    if (!fonts.HasGlyph(U'A') || fonts.CjkScale() == 1.0f)
        GTEST_SKIP() << "the interface fonts are not installed";
    fonts.RequestGlyphs("設웨H");
    fonts.RebuildIfNeeded();
    const ImFont& font = *fonts.FontFor(64.0f);
    // An ideograph fills about its em; a capital of this font about 0.73 of it. Drawn at the
    // fallback font's own line height, the ideograph came out hardly taller than the capital.
    EXPECT_GT(GlyphHeight(font, U'設'), GlyphHeight(font, U'H') * 1.18f);
    EXPECT_GT(GlyphHeight(font, U'웨'), GlyphHeight(font, U'H') * 1.18f);
    const float em = 64.0f * FontLibrary::EmPerPixelHeight(ReadWholeFile(FontOptions{}.primaryFont));
    EXPECT_NEAR(font.FindGlyphNoFallback(static_cast<ImWchar>(U'設'))->AdvanceX, em, 1.5f)
        << "a full-width character advances by one em";
}

TEST(FontLibraryMetrics, UnreadableFontDataHasNoEm)
{
    EXPECT_EQ(FontLibrary::EmPerPixelHeight({}), 0.0f);
    EXPECT_EQ(FontLibrary::EmPerPixelHeight(std::vector<unsigned char>(64, 0xFF)), 0.0f);
}

} // namespace
} // namespace engine
