#pragma once

#include <filesystem>
#include <string_view>

namespace PoDoFo
{
class PdfDocument;
class PdfFont;
class PdfPainter;
} // namespace PoDoFo

namespace exports
{

/// The font files a report embeds: a Latin face in two weights and a CJK face.
struct PdfFontFiles
{
    std::filesystem::path regular;
    std::filesystem::path bold;
    std::filesystem::path cjk;
};

/// The report fonts of one document, embedded as subsets with Identity-H encoding. A text is set
/// in the Latin face and every character that face lacks (Japanese, Korean, Chinese) in the CJK
/// face, run by run. Fonts are created on first use.
class PdfFontSet
{
  public:
    PdfFontSet(PoDoFo::PdfDocument& document, PdfFontFiles files);
    PdfFontSet(const PdfFontSet&) = delete;
    PdfFontSet& operator=(const PdfFontSet&) = delete;

    /// Width in points of the UTF-8 text at `sizePt`.
    [[nodiscard]] double Width(std::string_view utf8, double sizePt, bool bold);
    /// Draws the text with its baseline starting at (x, y) in the painter's current fill colour.
    void Draw(PoDoFo::PdfPainter& painter, double x, double y, std::string_view utf8, double sizePt, bool bold);

  private:
    template <typename Visit> void ForEachRun(std::string_view utf8, bool bold, Visit&& visit);
    PoDoFo::PdfFont* Latin(bool bold);
    PoDoFo::PdfFont* Cjk();

    PoDoFo::PdfDocument& _document;
    PdfFontFiles _files;
    PoDoFo::PdfFont* _regular = nullptr;
    PoDoFo::PdfFont* _bold = nullptr;
    PoDoFo::PdfFont* _cjk = nullptr;
};

} // namespace exports
