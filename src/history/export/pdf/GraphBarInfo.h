#pragma once

#include <cstdint>

namespace exports
{

/// An 8-bit RGB colour of a report.
struct PdfColor
{
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    /// From fractions 0..1: each times 255, plus 0.5, truncated.
    [[nodiscard]] static constexpr PdfColor FromFractions(float red, float green, float blue)
    {
        return {static_cast<std::uint8_t>(red * 255.0f + 0.5f), static_cast<std::uint8_t>(green * 255.0f + 0.5f),
                static_cast<std::uint8_t>(blue * 255.0f + 0.5f)};
    }

    bool operator==(const PdfColor&) const = default;
};

namespace PdfColors
{
inline constexpr PdfColor White{255, 255, 255};
inline constexpr PdfColor Black{0, 0, 0};
inline constexpr PdfColor Grey{128, 128, 128};
inline constexpr PdfColor LightGrey{192, 192, 192};
inline constexpr PdfColor DarkGrey{64, 64, 64};
inline constexpr PdfColor HeaderGreen = PdfColor::FromFractions(0.651f, 0.91f, 0.08f);
inline constexpr PdfColor ColumnTitleGrey = PdfColor::FromFractions(0.867f, 0.867f, 0.867f);
} // namespace PdfColors

/// One filled rectangle drawn onto a report page: corners in PDF points, origin at the page's
/// lower left.
struct GraphBarInfo
{
    float llx = 0.0f;
    float lly = 0.0f;
    float urx = 0.0f;
    float ury = 0.0f;
    PdfColor color;
};

} // namespace exports
