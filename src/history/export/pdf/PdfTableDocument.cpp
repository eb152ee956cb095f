/*
 * Lays out a table and an optional notes box as lists of placed rows, one list per page, then
 * paints the pages with PoDoFo and writes the PDF. Layout measures rows with RowHeight and moves
 * down the page by subtracting from y, since PDF coordinates grow upwards. PageDrawer paints the
 * lists in two passes, while PdfRules gathers the borders so that they are stroked last, over the
 * fills. The finished file gets its real name only after it has been written completely.
 */
#include "history/export/pdf/PdfTableDocument.h"

#include "engine/format/Format.h"
#include "history/export/pdf/PdfExportError.h"
#include "history/export/pdf/PdfPictures.h"

#include <podofo/podofo.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <optional>
#include <deque>
#include <map>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace exports
{

namespace
{

// Height of a line as a multiple of its font size: a 9 point line takes 10.8 points.
constexpr double kLineFactor = 1.2;
// Distance from the top of a line to its baseline, again per point of font size: 8.37 points for
// size 9.
constexpr double kAscentFactor = 0.93;
// The y where the first row of a page starts: 595 - 50 = 545.
constexpr double kContentTop = PdfTableDocument::kPageHeight - PdfTableDocument::kMarginTop;
constexpr double kContentWidth =
    PdfTableDocument::kPageWidth - PdfTableDocument::kMarginLeft - PdfTableDocument::kMarginRight;
constexpr double kNotesWidth = kContentWidth * 0.4;
constexpr double kNotesSpaceBefore = 50.0;
constexpr double kNotesFontSize = 8.0;
constexpr double kNotesPaddingLeft = 15.0;
constexpr double kNotesBodyMinHeight = 70.0;

/// One thing drawn on a page.
struct Placed
{
    // Points into the document's own rows, which do not change during Write; null means that
    // notesRow holds the content instead.
    const PdfTableRow* row = nullptr;
    PdfTableRow notesRow; // rows of the notes box are made during layout
    // The upper edge; the row reaches down to top - height.
    double top = 0.0;
    double height = 0.0;
    double width = kContentWidth;
};

bool SameColor(PdfColor a, PdfColor b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// PoDoFo takes colour components from 0 to 1, hence the division by 255.
void SetFill(PoDoFo::PdfPainter& painter, PdfColor color)
{
    painter.SetColor(color.r / 255.0, color.g / 255.0, color.b / 255.0);
}

/// The text shortened in size until it fits `room` points.
double FittedSize(PdfFontSet& fonts, std::string_view text, double size, bool bold, double room)
{
    // Width grows in proportion to size, so one division finds the fit: text 100 points wide at
    // size 8 gets size 4 in a room of 50. The size stops at 3, so a very long text can still be
    // wider than the room.
    const double width = fonts.Width(text, size, bold);
    if (width <= room || width <= 0.0)
        return size;
    return std::max(3.0, size * room / width);
}

// Counts the main text as a single line; RowHeight adds the height of further lines, one for each
// line break.
double TextBlockHeight(const PdfTableCell& cell)
{
    double height = cell.fontSize * kLineFactor;
    if (!cell.secondLine.empty())
        height += cell.secondLineFontSize * kLineFactor;
    return height;
}

// The tallest cell sets the height of the row. With default paddings, a 9 point text with one line
// break needs 2 + 10.8 + 10.8 + 2 = 25.6 points. A row without cells has height 0.
double RowHeight(const PdfTableRow& row)
{
    double height = 0.0;
    for (const PdfTableCell& cell : row)
    {
        const double lines = std::count(cell.text.begin(), cell.text.end(), '\n');
        const double content = TextBlockHeight(cell) + lines * cell.fontSize * kLineFactor;
        height = std::max({height, cell.minHeight, cell.paddingTop + content + cell.paddingBottom});
    }
    return height;
}

/// Splits a text into lines no wider than `width` (words kept whole where they fit, explicit line
/// breaks kept).
std::vector<std::string> WrapLines(PdfFontSet& fonts, std::string_view text, double size, double width)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The comparison includes the end of the text, so an empty text still gives one empty line and
    // a trailing line break gives an empty last line.
    while (start <= text.size())
    {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view paragraph = text.substr(start, end - start);
        std::string line;
        std::size_t i = 0;
        while (i < paragraph.size())
        {
            const std::size_t blank = std::min(paragraph.find(' ', i), paragraph.size());
            const std::string word(paragraph.substr(i, blank - i));
            const std::string candidate = line.empty() ? word : line + " " + word;
            // The first word of a line is taken without measuring, so a word wider than the room
            // stands alone on its line instead of being cut or holding up the loop. Widths are
            // those of the regular face, as the notes body is not bold.
            if (line.empty() || fonts.Width(candidate, size, false) <= width)
                line = candidate;
            else
            {
                lines.push_back(line);
                line = word;
            }
            i = blank + 1;
        }
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

/// The straight rules of a page, gathered by stroke so they are drawn with few operations.
class PdfRules
{
  public:
    void Add(double x1, double y1, double x2, double y2, double lineWidth, PdfColor color)
    {
        // Exact comparison is enough to sort the lines by direction, because Border is given the
        // same value for both ends of a straight edge. Each span is stored with its smaller end
        // first, which Joined relies on.
        Pen& stroke = PenOf(lineWidth, color);
        if (y1 == y2)
            stroke.horizontal[y1].emplace_back(std::min(x1, x2), std::max(x1, x2));
        else if (x1 == x2)
            stroke.vertical[x1].emplace_back(std::min(y1, y2), std::max(y1, y2));
        else
            stroke.other.push_back({x1, y1, x2, y2});
    }

    // Builds one path per pen and strokes it once, so colour and width are set once for each pen.
    // The pens are dropped afterwards, and a second call would draw nothing.
    void Stroke(PoDoFo::PdfPainter& painter)
    {
        for (Pen& stroke : _pens)
        {
            painter.SetStrokingColor(stroke.color.r / 255.0, stroke.color.g / 255.0, stroke.color.b / 255.0);
            painter.SetStrokeWidth(stroke.width);
            for (auto& [y, spans] : stroke.horizontal)
                for (const Span& span : Joined(spans))
                {
                    painter.MoveTo(span.first, y);
                    painter.LineTo(span.second, y);
                }
            for (auto& [x, spans] : stroke.vertical)
                for (const Span& span : Joined(spans))
                {
                    painter.MoveTo(x, span.first);
                    painter.LineTo(x, span.second);
                }
            for (const auto& line : stroke.other)
            {
                painter.MoveTo(line[0], line[1]);
                painter.LineTo(line[2], line[3]);
            }
            painter.Stroke();
        }
        _pens.clear();
    }

  private:
    using Span = std::pair<double, double>;
    struct Pen
    {
        double width = 0.0;
        PdfColor color;
        // Keyed by the y the lines share, each span running from its smaller to its larger x; the
        // vertical map does the same with x and y exchanged.
        std::map<double, std::vector<Span>> horizontal;
        std::map<double, std::vector<Span>> vertical;
        std::vector<std::array<double, 4>> other;
    };

    Pen& PenOf(double lineWidth, PdfColor color)
    {
        for (Pen& stroke : _pens)
            if (stroke.width == lineWidth && SameColor(stroke.color, color))
                return stroke;
        Pen& added = _pens.emplace_back();
        added.width = lineWidth;
        added.color = color;
        return added;
    }

    /// The spans of one line merged where they overlap or touch (within a rounding error).
    static std::vector<Span> Joined(std::vector<Span>& spans)
    {
        constexpr double kTouch = 1e-6;
        // Once sorted by start, a span can only join the last one kept: 15 to 100 and 100 to 200
        // become 15 to 200. The larger end is kept because a span may lie wholly inside the one
        // before it.
        std::sort(spans.begin(), spans.end());
        std::vector<Span> joined;
        for (const Span& span : spans)
        {
            if (!joined.empty() && span.first <= joined.back().second + kTouch)
                joined.back().second = std::max(joined.back().second, span.second);
            else
                joined.push_back(span);
        }
        return joined;
    }

    /// In the order each colour and width first occurs on the page.
    std::deque<Pen> _pens;
};

class PageDrawer
{
  public:
    // Without a column count the whole content width is one column, which also avoids a division
    // by zero. Eight columns would each be 812 / 8 = 101.5 points wide.
    PageDrawer(PoDoFo::PdfPainter& painter, PdfFontSet& fonts, int columns)
        : _painter(painter), _fonts(fonts), _columnWidth(columns > 0 ? kContentWidth / columns : kContentWidth)
    {
    }

    /// A page is drawn in passes over its rows, each with few changes of colour: first the cells'
    /// backgrounds (with the borders gathered), then their texts, then the borders (`Finish`).
    enum class Pass
    {
        Backgrounds,
        Texts
    };

    // Both passes must be given the same top, height and width for a row, since each works out the
    // cell positions anew from the left margin.
    void Row(const PdfTableRow& row, double top, double height, double fullWidth, Pass pass)
    {
        double x = PdfTableDocument::kMarginLeft;
        for (const PdfTableCell& cell : row)
        {
            // Only a lone cell in a row narrower than the content, as in the notes box, takes the
            // row's own width; other cells take their colspan in columns.
            const double width = row.size() == 1 && fullWidth < kContentWidth ? fullWidth : _columnWidth * cell.colspan;
            if (pass == Pass::Backgrounds)
                Background(cell, x, top, width, height);
            else
                Text(cell, x, top, width, height);
            x += width;
        }
        // The last rectangle of the row is still pending here; without this it would be left to a
        // later row, or never be painted.
        if (pass == Pass::Backgrounds)
            FlushBackground();
    }

    /// Strokes the gathered borders over the page's cells.
    void Finish() { _rules.Stroke(_painter); }

  private:
    // A filled rectangle held back while the cells to its right may still extend it.
    struct Run
    {
        PdfColor color;
        double x = 0.0;
        double bottom = 0.0;
        double width = 0.0;
        double height = 0.0;
    };

    void Background(const PdfTableCell& cell, double x, double top, double width, double height)
    {
        const double bottom = top - height;
        if (cell.background.has_value())
        {
            // Neighbouring cells of one colour are filled as one rectangle.
            const PdfColor color = *cell.background;
            // The x check also covers cells without a background: they leave the run pending, but
            // the next coloured cell no longer touches its right edge and starts a new one.
            if (_run && SameColor(_run->color, color) && _run->bottom == bottom && _run->height == height &&
                std::abs(_run->x + _run->width - x) < 1e-6)
                _run->width = x + width - _run->x;
            else
            {
                FlushBackground();
                _run = Run{color, x, bottom, width, height};
            }
        }
        // Neighbouring cells both send their shared edge; where width and colour agree, PdfRules
        // merges the two into one line.
        Border(x, top, x + width, top, cell.borderTop, cell.borderColor);
        Border(x, bottom, x + width, bottom, cell.borderBottom, cell.borderColor);
        Border(x, bottom, x, top, cell.borderLeft, cell.borderColor);
        Border(x + width, bottom, x + width, top, cell.borderRight, cell.borderColor);
    }

    void FlushBackground()
    {
        if (!_run)
            return;
        Fill(_run->color);
        _painter.Rectangle(_run->x, _run->bottom, _run->width, _run->height);
        _painter.Fill();
        _run.reset();
    }

    /// Sets the fill colour where it changes.
    void Fill(PdfColor color)
    {
        // Valid only as long as nothing else changes the painter's fill colour while this drawer
        // is at work. Each page has its own drawer, so the remembered colour starts out empty with
        // the new page.
        if (_fill && SameColor(*_fill, color))
            return;
        SetFill(_painter, color);
        _fill = color;
    }

    void Text(const PdfTableCell& cell, double x, double top, double width, double height)
    {
        if (cell.text.empty() && cell.secondLine.empty())
            return;
        std::vector<std::pair<std::string, double>> lines;
        std::size_t start = 0;
        // An empty text still adds one blank line, which keeps a lone second line in its lower
        // place.
        while (start <= cell.text.size())
        {
            const std::size_t end = std::min(cell.text.find('\n', start), cell.text.size());
            lines.emplace_back(cell.text.substr(start, end - start), cell.fontSize);
            start = end + 1;
        }
        if (!cell.secondLine.empty())
            lines.emplace_back(cell.secondLine, cell.secondLineFontSize);
        double blockHeight = 0.0;
        for (const auto& line : lines)
            blockHeight += line.second * kLineFactor;
        const double room = height - cell.paddingTop - cell.paddingBottom;
        // In a row 30 points high with paddings of 2, a single 9 point line has 26 points of room
        // and is moved down by (26 - 10.8) / 2 = 7.6. The limit of 0 keeps a block taller than its
        // room from starting above the padding.
        double lineTop = top - cell.paddingTop - (cell.middle ? std::max(0.0, (room - blockHeight) / 2.0) : 0.0);
        Fill(cell.textColor);
        for (std::size_t i = 0; i < lines.size(); ++i)
        {
            // The second line is always regular, even in a bold cell. It can never be at index 0,
            // because the main text adds at least one entry before it.
            const bool bold = i == 0 ? cell.bold : (!cell.secondLine.empty() && i + 1 == lines.size() ? false : cell.bold);
            const auto& [text, size] = lines[i];
            const double inset = cell.centred ? 2.0 : cell.paddingLeft;
            // Leaves 2 points free at the right edge, and for centred text 2 at the left as well.
            const double fitted = FittedSize(_fonts, text, size, bold, width - inset - 2.0);
            const double textWidth = _fonts.Width(text, fitted, bold);
            const double textX = cell.centred ? x + (width - textWidth) / 2.0 : x + inset;
            // The baseline and the step to the next line use the cell's size, not the fitted one,
            // so shrinking a text does not shift the lines and the height matches RowHeight.
            _fonts.Draw(_painter, textX, lineTop - size * kAscentFactor, text, fitted, bold);
            lineTop -= size * kLineFactor;
        }
    }

    /// Borders are gathered and drawn by `Rules` once the page's cells are filled.
    void Border(double x1, double y1, double x2, double y2, double lineWidth, PdfColor color)
    {
        // In PDF a stroke width of 0 means the thinnest line the device can draw, not an absent
        // one, so such borders must be left out here.
        if (lineWidth <= 0.0)
            return;
        _rules.Add(x1, y1, x2, y2, lineWidth, color);
    }

    PoDoFo::PdfPainter& _painter;
    PdfFontSet& _fonts;
    double _columnWidth;
    PdfRules _rules;
    std::optional<Run> _run;
    std::optional<PdfColor> _fill;
};

PdfTableCell NotesHeaderCell(const std::string& text)
{
    PdfTableCell cell;
    cell.text = text;
    cell.fontSize = kNotesFontSize;
    cell.bold = true;
    cell.textColor = PdfColors::White;
    cell.background = PdfColors::HeaderGreen;
    cell.borderColor = PdfColors::Grey;
    cell.minHeight = 15.0;
    cell.paddingBottom = 5.0;
    // For a one-line title the minimum height decides: -1 + 9.6 + 5 = 13.6 points, raised to 15.
    cell.paddingTop = -1.0;
    cell.paddingLeft = kNotesPaddingLeft;
    return cell;
}

PdfTableCell NotesBodyCell(std::string text, double minHeight)
{
    PdfTableCell cell;
    cell.text = std::move(text);
    cell.fontSize = kNotesFontSize;
    cell.textColor = PdfColors::DarkGrey;
    cell.background = PdfColors::White;
    cell.borderColor = PdfColors::Grey;
    cell.minHeight = minHeight;
    cell.centred = false;
    // The text starts at the top, so a short note does not float in the middle of a box stretched
    // to its minimum height.
    cell.middle = false;
    cell.paddingLeft = kNotesPaddingLeft;
    return cell;
}

void DrawPageHeader(PoDoFo::PdfMemDocument& document, PoDoFo::PdfPainter& painter, PdfFontSet& fonts,
                    const PdfPageHeader& header, int pageIndex, int pageCount)
{
    constexpr double W = PdfTableDocument::kPageWidth;
    constexpr double H = PdfTableDocument::kPageHeight;
    if (header.logo.IsValid())
    {
        const std::unique_ptr<PoDoFo::PdfImage> logo = PdfPictures::Lossless(document, header.logo);
        // The smaller ratio keeps the proportions and fits the logo into 90 by 36 points: 300 by
        // 100 pixels scale by 0.3 to 90 by 30.
        const double scale = std::min(90.0 / header.logo.width, 36.0 / header.logo.height);
        painter.DrawImage(W - 105.0, H - 40.0, logo.get(), scale, scale);
    }
    SetFill(painter, PdfColors::Black);
    fonts.Draw(painter, 15.0, H - 10.0, header.activityLabel, 8.0, true);
    fonts.Draw(painter, 15.0, H - 20.0, header.dateLabel, 8.0, true);
    fonts.Draw(painter, 15.0, H - 30.0, header.playerLabel, 8.0, true);
    fonts.Draw(painter, header.activityX, H - 10.0, header.activityType, 8.0, false);
    fonts.Draw(painter, header.dateX, H - 20.0, header.activityDate, 8.0, false);
    fonts.Draw(painter, header.usernameX, H - 30.0, header.username, 8.0, false);

    // The page number sits in a 120 x 30 box with its lower-left corner at (0, H - 60).
    const int offset = header.offsetStartPage;
    // The page index counts from 0, and the offset moves both numbers: with an offset of 2, the
    // first of three pages reads 3 and 5. The plain format below steps in when the given one
    // cannot be used.
    const engine::FormatArg args[] = {engine::FormatArg(pageIndex + offset + 1), engine::FormatArg(pageCount + offset)};
    const std::string numbers =
        engine::TryFormatWith(engine::FormatOptions{}, header.pageOfFormat, args)
            .value_or(engine::FormatInvariant("{0} / {1}", pageIndex + offset + 1, pageCount + offset));
    SetFill(painter, PdfColors::DarkGrey);
    const double baseline = H - 60.0 + 11.0;
    // The label has 28 points, from x 15 to 43 where the numbers begin, and shrinks rather than
    // running into them.
    fonts.Draw(painter, 15.0, baseline, header.pageLabel, FittedSize(fonts, header.pageLabel, 8.0, true, 28.0), true);
    fonts.Draw(painter, 43.0, baseline, numbers, FittedSize(fonts, numbers, 8.0, false, 57.0), false);
}

// Stays in the target's directory so that the rename does not cross file systems. The process id
// and the counter keep simultaneous writes apart, as in "a.pdf.part-123-0".
std::filesystem::path TemporaryName(const std::filesystem::path& target)
{
    static std::atomic<unsigned> counter{0};
    return target.parent_path() /
           (target.filename().string() + ".part-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
}

} // namespace

int PdfTableDocument::Write(const std::filesystem::path& path, const PdfPageHeader& header,
                            const PdfFontFiles& fontFiles) const
{
    PoDoFo::PdfMemDocument document;
    PdfFontSet fonts(document, fontFiles);

    // Starts with one page, so a document without rows still has a page to carry its header.
    std::vector<std::vector<Placed>> pages(1);
    double y = kContentTop;
    bool pageHasRows = false;
    // Leaves pageHasRows alone: header rows by themselves do not count as content when a page
    // break is decided.
    auto placeHeaderRows = [&]
    {
        for (const PdfTableRow& row : _headerRows)
        {
            const double height = RowHeight(row);
            pages.back().push_back(Placed{&row, {}, y, height, kContentWidth});
            y -= height;
        }
    };
    auto newPage = [&]
    {
        pages.emplace_back();
        y = kContentTop;
        pageHasRows = false;
    };

    placeHeaderRows();
    for (const PdfTableRow& row : _rows)
    {
        const double height = RowHeight(row);
        // At y = 40 a row of 25.6 points would end at 14.4, below the margin of 15, and moves on.
        // A row too tall for any page is placed on the first one without body rows, as asking for
        // another page would not help.
        if (y - height < kMarginBottom && pageHasRows)
        {
            newPage();
            placeHeaderRows();
        }
        pages.back().push_back(Placed{&row, {}, y, height, kContentWidth});
        y -= height;
        pageHasRows = true;
    }

    if (_hasNotes)
    {
        const PdfTableRow headerRow{NotesHeaderCell(_notesHeader)};
        const double headerHeight = RowHeight(headerRow);
        const double lineHeight = kNotesFontSize * kLineFactor;
        // The 4 points taken off exceed the 2 that drawing keeps free at the right, so wrapped
        // lines are drawn at full size unless a single word is too wide.
        std::vector<std::string> lines = WrapLines(fonts, _notes, kNotesFontSize, kNotesWidth - kNotesPaddingLeft - 4.0);
        y -= kNotesSpaceBefore;
        std::size_t next = 0;
        while (next < lines.size())
        {
            // Lines that fit below the header on this page; a box that does not fit at all moves on.
            const double room = y - kMarginBottom - headerHeight - 4.0;
            // On a fresh page with a 15 point box header the room is 545 - 15 - 15 - 4 = 511
            // points, which holds 53 lines of 9.6. The 4 points are the body cell's upper and
            // lower padding.
            std::size_t fit = room > 0 ? static_cast<std::size_t>(room / lineHeight) : 0;
            const std::size_t remaining = lines.size() - next;
            const bool boxFits = y - headerHeight - std::max(kNotesBodyMinHeight, remaining * lineHeight + 4.0) >=
                                 kMarginBottom;
            // The last condition ends the search: at the top of a fresh page there is no more room
            // to gain, so the box is split there instead of asking for pages forever. These pages
            // do not repeat the table's header rows.
            if (!boxFits && (fit < remaining) && y < kContentTop)
            {
                newPage();
                continue;
            }
            // Takes at least one line in each round, so the loop always comes to an end.
            fit = std::max<std::size_t>(1, std::min(fit, remaining));
            std::string text;
            for (std::size_t i = next; i < next + fit; ++i)
                text += (i == next ? "" : "\n") + lines[i];
            next += fit;
            // Only the part that holds the last line is stretched to the minimum height; earlier
            // parts are as high as their lines.
            const double bodyMin = next == lines.size() ? kNotesBodyMinHeight : 0.0;
            PdfTableRow bodyRow{NotesBodyCell(std::move(text), bodyMin)};
            const double bodyHeight = RowHeight(bodyRow);
            // Each part of a split box gets its own copy of the header row, as the list outlives
            // this block.
            pages.back().push_back(Placed{nullptr, headerRow, y, headerHeight, kNotesWidth});
            y -= headerHeight;
            pages.back().push_back(Placed{nullptr, std::move(bodyRow), y, bodyHeight, kNotesWidth});
            y -= bodyHeight;
            if (next < lines.size())
                newPage();
        }
    }

    const int pageCount = static_cast<int>(pages.size());
    for (int i = 0; i < pageCount; ++i)
    {
        PoDoFo::PdfPage* page = document.CreatePage(PoDoFo::PdfRect(0.0, 0.0, kPageWidth, kPageHeight));
        PoDoFo::PdfPainter painter;
        painter.SetPage(page);
        PageDrawer drawer(painter, fonts, _columns);
        // The order matters: backgrounds painted after the texts would cover them, and the borders
        // must be complete before Finish strokes them.
        for (const PageDrawer::Pass pass : {PageDrawer::Pass::Backgrounds, PageDrawer::Pass::Texts})
        {
            for (const Placed& placed : pages[static_cast<std::size_t>(i)])
                drawer.Row(placed.row != nullptr ? *placed.row : placed.notesRow, placed.top, placed.height,
                           placed.width, pass);
        }
        drawer.Finish();
        // Sets its colours on the painter directly, past the drawer's remembered fill, so it has
        // to come after the drawer's last use.
        DrawPageHeader(document, painter, fonts, header, i, pageCount);
        painter.FinishPage();
    }

    // Written beside the target and renamed, so a failed write leaves no broken document.
    const std::filesystem::path temporary = TemporaryName(path);
    try
    {
        // A subset holds the glyphs that were used, so this has to wait until the text of all
        // pages is drawn.
        document.EmbedSubsetFonts();
        document.Write(temporary.c_str());
    }
    catch (const PoDoFo::PdfError& failure)
    {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw PdfExportError("Cannot write " + path.string() + ": " + failure.what());
    }
    std::error_code error;
    // Replaces a file already at the path in one step, so a reader sees either the old content or
    // the whole new document.
    std::filesystem::rename(temporary, path, error);
    if (error)
    {
        std::filesystem::remove(temporary, error);
        throw PdfExportError("Cannot write " + path.string());
    }
    return pageCount;
}

} // namespace exports
