#pragma once

#include "engine/routine/Routine.h"
#include "history/export/pdf/GraphBarInfo.h"

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine
{
struct RgbaImage;
}

namespace exports
{

/// The table document writer: a landscape A4 document with a running page header (logo,
/// activity, date, player), one table whose two header rows repeat on every page, group header
/// rows, data rows, an optional notes box and "page n of m" numbers. Rows are laid out and the
/// file is written by `CloseDocument`, when the page count is known. Calls out of order throw
/// PdfExportError with a message naming the missing call. Main thread only.
class IShotHistoryExport
{
  public:
    enum FontStyle : int
    {
        Normal = 0,
        Bold = 1,
    };

    virtual ~IShotHistoryExport() = default;

    /// Starts the document that `CloseDocument` writes to `pathToDocument`. Throws PdfExportError
    /// when the fonts cannot be read.
    virtual void CreateDocument(const std::filesystem::path& pathToDocument, std::string_view activityType,
                                std::string_view activityDate, std::string_view username,
                                const engine::RgbaImage& headerImage) = 0;
    /// Lays out the pages, writes the page numbers and writes the file. Throws PdfExportError when
    /// there is no document or the file cannot be written (nothing is left at the path then).
    virtual void CloseDocument() = 0;
    /// `CloseDocument` as a routine to await, for long documents: a writer that can lay out and
    /// write off the main thread does so, so that frames go on meanwhile. Failures end the routine
    /// with the same errors.
    virtual engine::Routine CloseDocumentInBackground();
    /// Starts the table: one equal-width column per (title, unit) of `tableHeaderValues`; four
    /// (title, column span) section entries whose spans add up to the column count; columns listed
    /// in `separatorsPosIdx` get a heavy left rule. The header rows are built for the first table
    /// of an instance only.
    virtual void CreateTable(std::span<const std::pair<std::string, int>> sectionHeaderValues,
                             std::span<const std::pair<std::string, std::string>> tableHeaderValues,
                             std::span<const int> separatorsPosIdx) = 0;
    /// Adds the current table to the document.
    virtual void CloseCurrentTable() = 0;
    /// A group header row: the club text in the middle, the dispersion text on the right (the
    /// table needs at least 9 columns).
    virtual void AddClubHeader(std::string_view clubString, std::string_view dispersionString) = 0;
    /// One data row, one cell per element; `fontStyle` 0 normal, 1 bold.
    virtual void AddRow(std::span<const std::string> elements, PdfColor textColor, int fontStyle, PdfColor bgColor,
                        std::span<const int> separatorsPosIdx) = 0;
    /// The notes box below the table.
    virtual void AddNotes(std::string_view notes) = 0;
    /// Page numbers of the next document count from `offset + 1` and the total grows by `offset`
    /// (the document follows `offset` other pages in a merged report).
    virtual void SetOffsetStartPage(int offset) = 0;
};

} // namespace exports
