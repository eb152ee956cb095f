#pragma once

#include "engine/render/RgbaImage.h"
#include "history/export/pdf/GraphBarInfo.h"
#include "history/export/pdf/PdfFontSet.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace exports
{

/// One cell of a table row.
struct PdfTableCell
{
    std::string text;
    /// A second, smaller line below the text (the unit under a column title).
    std::string secondLine;
    int colspan = 1;
    double fontSize = 9.0;
    double secondLineFontSize = 6.0;
    bool bold = false;
    PdfColor textColor = PdfColors::Black;
    std::optional<PdfColor> background;
    /// Border widths (0: none) in the border colour.
    double borderTop = 0.5;
    double borderLeft = 0.5;
    double borderRight = 0.5;
    double borderBottom = 0.5;
    PdfColor borderColor = PdfColors::Black;
    double minHeight = 0.0;
    double paddingTop = 2.0;
    double paddingBottom = 2.0;
    /// Text centred horizontally, else left-aligned after `paddingLeft`.
    bool centred = true;
    /// Text in the middle of the cell, else at the top.
    bool middle = true;
    double paddingLeft = 2.0;
};

using PdfTableRow = std::vector<PdfTableCell>;

/// The page header of every page: the logo, three labels with their values, and the page number.
struct PdfPageHeader
{
    engine::RgbaImage logo;
    std::string activityLabel;
    std::string dateLabel;
    std::string playerLabel;
    std::string activityType;
    std::string activityDate;
    std::string username;
    /// x of the three values (they depend on the language of the labels).
    double activityX = 57.0;
    double dateX = 43.0;
    double usernameX = 53.0;
    std::string pageLabel;
    /// Format of the page number: {0} the page, {1} the total.
    std::string pageOfFormat = "{0} / {1}";
    int offsetStartPage = 0;
};

/// A landscape A4 table document laid out at once: a table whose header rows repeat at the top of
/// every page it runs onto, rows kept whole (a row that does not fit starts a new page), then the
/// notes box. The page count is known before anything is drawn, so every page carries "n of m".
class PdfTableDocument
{
  public:
    static constexpr double kPageWidth = 842.0;
    static constexpr double kPageHeight = 595.0;
    static constexpr double kMarginLeft = 15.0;
    static constexpr double kMarginRight = 15.0;
    static constexpr double kMarginTop = 50.0;
    static constexpr double kMarginBottom = 15.0;

    void SetColumnCount(int columns) { _columns = columns; }
    [[nodiscard]] int ColumnCount() const { return _columns; }
    void AddHeaderRow(PdfTableRow row) { _headerRows.push_back(std::move(row)); }
    void AddRow(PdfTableRow row) { _rows.push_back(std::move(row)); }
    [[nodiscard]] std::size_t RowCount() const { return _rows.size(); }
    void SetNotes(std::string header, std::string notes)
    {
        _notesHeader = std::move(header);
        _notes = std::move(notes);
        _hasNotes = true;
    }

    /// Lays out and writes the document; returns its page count. Throws PdfExportError when the
    /// file cannot be written. Touches nothing but the document and the file, so it may run on a
    /// worker thread while nothing else uses the document.
    int Write(const std::filesystem::path& path, const PdfPageHeader& header, const PdfFontFiles& fonts) const;

  private:
    int _columns = 0;
    std::vector<PdfTableRow> _headerRows;
    std::vector<PdfTableRow> _rows;
    bool _hasNotes = false;
    std::string _notesHeader;
    std::string _notes;
};

} // namespace exports
