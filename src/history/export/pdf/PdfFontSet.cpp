/*
 * Sets text by cutting it into runs that one face can show, then measuring or drawing them from
 * left to right. Width and Draw both go through ForEachRun, so a text is measured with the same
 * split it is drawn with. Fonts are created in the document on demand and kept for later calls.
 * Their size is state on these shared objects, so each run sets it again before use.
 */
#include "history/export/pdf/PdfFontSet.h"

#include "history/export/pdf/PdfExportError.h"

#include <podofo/podofo.h>

#include <string>

namespace exports
{

namespace
{

/// The code point at `i` and the length of its UTF-8 sequence; a broken byte counts as one
/// character U+FFFD.
std::pair<char32_t, std::size_t> DecodeAt(std::string_view text, std::size_t i)
{
    const auto byte = static_cast<unsigned char>(text[i]);
    std::size_t length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
    // A stray continuation byte or a sequence cut off by the end of the text advances by one byte,
    // so the caller's loop keeps moving and resumes at the next byte.
    if (length == 0 || i + length > text.size())
        return {U'\uFFFD', 1};
    if (length == 1)
        return {byte, 1};
    // The mask strips the length bits from the lead byte. For the bytes E6 97 A5 the length is 3,
    // the mask 0x0F leaves 6, and two steps of six bits give 0x197 and then 0x65E5.
    char32_t cp = byte & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k)
    {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80)
            return {U'\uFFFD', 1};
        cp = (cp << 6) | (next & 0x3F);
    }
    return {cp, length};
}

PoDoFo::PdfString Utf8(std::string_view text)
{
    // A view need not end in a zero byte, while PdfString reads up to one, hence the copy.
    const std::string copy(text);
    return PoDoFo::PdfString(reinterpret_cast<const PoDoFo::pdf_utf8*>(copy.c_str()));
}

} // namespace

PdfFontSet::PdfFontSet(PoDoFo::PdfDocument& document, PdfFontFiles files)
    : _document(document), _files(std::move(files))
{
}

PoDoFo::PdfFont* PdfFontSet::Latin(bool bold)
{
    // Bound by reference, so the new font lands in the member and each weight is created once.
    PoDoFo::PdfFont*& font = bold ? _bold : _regular;
    if (font == nullptr)
    {
        const std::string path = (bold ? _files.bold : _files.regular).string();
        font = _document.CreateFontSubset(bold ? "DejaVuSans-Bold" : "DejaVuSans", false, false, false,
                                          PoDoFo::PdfEncodingFactory::GlobalIdentityEncodingInstance(), path.c_str());
        if (font == nullptr)
            throw PdfExportError("Cannot load the font " + path);
    }
    return font;
}

PoDoFo::PdfFont* PdfFontSet::Cjk()
{
    if (_cjk == nullptr)
    {
        const std::string path = _files.cjk.string();
        _cjk = _document.CreateFontSubset("DroidSansFallback", false, false, false,
                                          PoDoFo::PdfEncodingFactory::GlobalIdentityEncodingInstance(), path.c_str());
        if (_cjk == nullptr)
            throw PdfExportError("Cannot load the font " + path);
    }
    return _cjk;
}

template <typename Visit> void PdfFontSet::ForEachRun(std::string_view utf8, bool bold, Visit&& visit)
{
    PoDoFo::PdfFont* latin = Latin(bold);
    std::size_t runStart = 0;
    PoDoFo::PdfFont* runFont = nullptr;
    for (std::size_t i = 0; i < utf8.size();)
    {
        const auto [cp, length] = DecodeAt(utf8, i);
        // Blanks and characters the Latin face has stay in it; the rest goes to the CJK face.
        const bool inLatin = cp == U' ' || latin->GetFontMetrics()->GetGlyphId(static_cast<long>(cp)) != 0;
        PoDoFo::PdfFont* font = inLatin ? latin : Cjk();
        if (font != runFont)
        {
            // A change of face ends the run before this character: three Latin letters, two
            // Japanese ones and a digit make three visits. An empty text makes none.
            if (runFont != nullptr)
                visit(runFont, utf8.substr(runStart, i - runStart));
            runFont = font;
            runStart = i;
        }
        i += length;
    }
    if (runFont != nullptr)
        visit(runFont, utf8.substr(runStart));
}

double PdfFontSet::Width(std::string_view utf8, double sizePt, bool bold)
{
    double width = 0.0;
    ForEachRun(utf8, bold,
               [&](PoDoFo::PdfFont* font, std::string_view run)
               {
                   font->SetFontSize(static_cast<float>(sizePt));
                   width += font->GetFontMetrics()->StringWidth(Utf8(run));
               });
    return width;
}

void PdfFontSet::Draw(PoDoFo::PdfPainter& painter, double x, double y, std::string_view utf8, double sizePt,
                      bool bold)
{
    ForEachRun(utf8, bold,
               [&](PoDoFo::PdfFont* font, std::string_view run)
               {
                   font->SetFontSize(static_cast<float>(sizePt));
                   painter.SetFont(font);
                   const PoDoFo::PdfString text = Utf8(run);
                   painter.DrawText(x, y, text);
                   // x is this function's own copy and serves as the pen position, so the next run
                   // starts where this one ended.
                   x += font->GetFontMetrics()->StringWidth(text);
               });
}

} // namespace exports
