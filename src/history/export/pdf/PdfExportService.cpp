/*
 * Builds PDF reports in two modes. In template mode each page becomes a file in a list; stamping
 * calls load such a file, change it and write it back through a scratch file, and
 * SaveFinalDocument merges the list and deletes its files. In table mode CreateDocument comes
 * first, then CreateTable, rows are collected until the table is closed, and closing the document
 * lays it out and writes it. A finished table document can join a report through AddPdfToList.
 * Both modes share the font files, which are copied from the resources on first use.
 */
#include "history/export/pdf/PdfExportService.h"

#include "app/localization/LocalizationManager.h"
#include "app/log/AppLog.h"
#include "app/threading/ThreadingUtilities.h"
#include "engine/io/Paths.h"
#include "engine/render/RgbaImage.h"
#include "engine/routine/Waits.h"
#include "history/export/pdf/PackagedFile.h"
#include "history/export/pdf/PdfExportError.h"
#include "history/export/pdf/PdfFormFields.h"
#include "history/export/pdf/PdfPictures.h"

#include <podofo/podofo.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace exports
{

namespace
{

constexpr const char* kWorkFolderName = "ExportWork";
constexpr const char* kScratchName = "Tmp.pdf";

/// The library's own debug output goes to stdout; the service reports failures itself.
void QuietLibrary()
{
    // The static's initialiser runs once per process, however many services are constructed.
    static const bool quiet = []
    {
        PoDoFo::PdfError::EnableDebug(false);
        PoDoFo::PdfError::EnableLogging(false);
        return true;
    }();
    (void)quiet;
}

// Process id and counter give each service its own folder, such as ExportWork/4211-0 and then
// ExportWork/4211-1, so their scratch files cannot collide. This builds the path only; the folder
// is created when something is first written.
std::filesystem::path NewWorkFolder(const std::filesystem::path& dataFolder)
{
    static std::atomic<unsigned> counter{0};
    return dataFolder / kWorkFolderName / (std::to_string(::getpid()) + "-" + std::to_string(counter++));
}

/// A loaded document with the bytes it was read from (the library may read them lazily).
struct LoadedDocument
{
    // Must stay declared before the document: members are destroyed in reverse order, so the bytes
    // outlive the document that may still read from them.
    std::vector<char> bytes;
    PoDoFo::PdfMemDocument document;
};

// Callers may use GetPage(0) without a check, because a document with no page is refused here.
// Unreadable or empty files raise PdfExportError, while a malformed PDF raises the library's own
// PdfError, which is why callers handle both.
std::unique_ptr<LoadedDocument> Load(const std::filesystem::path& path)
{
    auto loaded = std::make_unique<LoadedDocument>();
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw PdfExportError("Cannot open " + path.string());
    loaded->bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    if (loaded->bytes.empty())
        throw PdfExportError(path.string() + " is empty");
    loaded->document.LoadFromBuffer(loaded->bytes.data(), static_cast<long>(loaded->bytes.size()));
    if (loaded->document.GetPageCount() < 1)
        throw PdfExportError(path.string() + " has no page");
    return loaded;
}

/// Writes the document to the scratch file and moves it over `target`.
void WriteOver(PoDoFo::PdfMemDocument& document, const std::filesystem::path& scratch,
               const std::filesystem::path& target)
{
    document.EmbedSubsetFonts();
    document.Write(scratch.c_str());
    std::error_code error;
    // Until this rename the target keeps its old content, so an error while writing the scratch
    // file leaves the page file as it was.
    std::filesystem::rename(scratch, target, error);
    if (error)
    {
        std::filesystem::remove(scratch, error);
        throw PdfExportError("Cannot replace " + target.string());
    }
}

std::string Message(const PoDoFo::PdfError& failure) { return failure.what(); }

// Common base of the section titles and the group header rows, which differ from it in colours,
// text and borders. Column titles and data rows start from a plain cell instead.
PdfTableCell TitleCell()
{
    PdfTableCell cell;
    cell.minHeight = 15.0;
    cell.paddingBottom = 5.0;
    cell.paddingTop = -1.0;
    return cell;
}

std::string L(std::string_view key) { return app::LocalizationManager::GetLocalizedString(key); }

bool Contains(std::span<const int> list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }

} // namespace

PdfExportService::PdfExportService() : PdfExportService(engine::Paths::DataFolder(), engine::Paths::ResourcesFolder())
{
}

// The work folder is derived from the member and not from the parameter, which has been moved from
// by then. This relies on _dataFolder being declared before _workFolder in the class.
PdfExportService::PdfExportService(std::filesystem::path dataFolder, std::filesystem::path resourcesFolder)
    : _dataFolder(std::move(dataFolder)), _resourcesFolder(std::move(resourcesFolder)),
      _workFolder(NewWorkFolder(_dataFolder))
{
    QuietLibrary();
}

// Removes page files of a report that was not saved as well. PDFs added from outside the work
// folder stay where they are, and errors are ignored because a destructor must not throw.
PdfExportService::~PdfExportService()
{
    std::error_code ignored;
    std::filesystem::remove_all(_workFolder, ignored);
}

// ---- files ----

std::filesystem::path PdfExportService::ReadPackagedFile(std::string_view name, std::string_view subPath) const
{
    const std::filesystem::path fileName(name);
    // A name with a directory part, such as "a/b.pdf", differs from its own filename "b.pdf" and
    // is refused; folders are given through subPath.
    if (fileName.filename() != fileName || fileName.empty())
        throw PdfExportError("Not a packaged file name: " + std::string(name));
    // Copies land directly in the data folder without subPath, so packaged files need distinct
    // names even across resource folders, or they would replace each other's copy.
    return PackagedFile::EnsureCopy(_resourcesFolder / subPath / fileName, _dataFolder / fileName);
}

// The three copies are checked once per service and their paths remembered. If one of them throws,
// _fonts stays empty and the next call tries again.
const PdfFontFiles& PdfExportService::Fonts()
{
    if (!_fonts.has_value())
        _fonts = PdfFontFiles{ReadPackagedFile(UniFontName, FontsFolder), ReadPackagedFile(UniBoldFontName, FontsFolder),
                              ReadPackagedFile(CjkFontName, FontsFolder)};
    return *_fonts;
}

// Positions count from 1: with three files, 1 maps to index 0, and 0 or 4 throws. Callers run this
// check before their try block, so a wrong page number reaches their caller as an exception
// instead of a false result. The returned reference holds only until the page list changes.
const std::filesystem::path& PdfExportService::PageFile(int pageNumber) const
{
    if (pageNumber < 1 || pageNumber > static_cast<int>(_pathList.size()))
        throw std::out_of_range("Page " + std::to_string(pageNumber) + " is not in the page list of " +
                                std::to_string(_pathList.size()) + " files");
    return _pathList[static_cast<std::size_t>(pageNumber - 1)];
}

// One scratch name serves all rewrites of this service, so they have to run one after another. The
// folder is created on demand because the constructor only chooses its path.
std::filesystem::path PdfExportService::ScratchFile() const
{
    std::filesystem::create_directories(_workFolder);
    return _workFolder / kScratchName;
}

// ---- template mode ----

void PdfExportService::AddPdfToList(const std::filesystem::path& pathToPdf)
{
    // Used for naming page files, not for positions. It is not lowered when a page is dropped
    // after an error or when the list is cleared, so a later page does not reuse an earlier file
    // name.
    ++_lastActivePage;
    _pathList.push_back(pathToPdf);
}

// The filled page goes to a new file and the template's copy in the data folder is only read, so
// the same template can serve several pages. With _lastActivePage at 3 the page is written to
// Temp3.pdf and the counter moves to 4.
int PdfExportService::AddAndFillTemplate(std::string_view templateName, const PdfFieldValues& values, bool flatten)
{
    std::filesystem::create_directories(_workFolder);
    const std::filesystem::path destination = _workFolder / ("Temp" + std::to_string(_lastActivePage) + ".pdf");
    // The page takes its list position before it is written.
    AddPdfToList(destination);
    try
    {
        const PdfFontFiles& fonts = Fonts();
        const std::unique_ptr<LoadedDocument> loaded = Load(ReadPackagedFile(templateName, PdfFolder));
        PoDoFo::PdfMemDocument& document = loaded->document;
        PdfFontSet fontSet(document, fonts);
        PoDoFo::PdfPage* page = document.GetPage(0);
        // Filling has to come before flattening, since flattening turns the fields into fixed
        // content that can no longer be set by name.
        PdfFormFields::Fill(document, *page, values, fontSet);
        if (flatten)
            PdfFormFields::Flatten(document, *page);
        WriteOver(document, ScratchFile(), destination);
    }
    catch (const PoDoFo::PdfError& failure)
    {
        // Takes back the list entry made above; otherwise the merge would later fail on a page
        // file that was not written. Library errors are translated to PdfExportError, others pass
        // on unchanged.
        _pathList.pop_back();
        throw PdfExportError("Cannot fill " + std::string(templateName) + ": " + Message(failure));
    }
    catch (...)
    {
        _pathList.pop_back();
        throw;
    }
    // The page was appended last, so the list size is its position counted from 1.
    return static_cast<int>(_pathList.size());
}

bool PdfExportService::AddImage(int pageNumber, const engine::RgbaImage& picture, float xFraction, float yFraction,
                                float widthFraction, float heightFraction, float borderWidth)
{
    const std::filesystem::path& pageFile = PageFile(pageNumber);
    try
    {
        const std::unique_ptr<LoadedDocument> loaded = Load(pageFile);
        PoDoFo::PdfMemDocument& document = loaded->document;
        // Only the first page of the page file survives.
        if (document.GetPageCount() > 1)
            document.DeletePages(1, document.GetPageCount() - 1);
        PoDoFo::PdfPage* page = document.GetPage(0);
        PoDoFo::PdfRect size = page->GetMediaBox();
        double pageWidth = size.GetWidth();
        double pageHeight = size.GetHeight();
        // A page turned by 90 or 270 degrees is seen with its sides exchanged, and the fractions
        // refer to the page as seen.
        if (page->GetRotation() % 180 != 0)
            std::swap(pageWidth, pageHeight);

        const std::unique_ptr<PoDoFo::PdfImage> image =
            PdfPictures::Jpeg(document, picture, kJpegQuality, _workFolder / "Stamp.jpg");
        const double border = std::max(0.0f, borderWidth);
        // The border is taken off the box on both sides before the picture is fitted. On a 600 x
        // 800 page, fractions 0.5 x 0.25 with a border of 5 give a 300 x 200 box and 290 x 190 for
        // the picture.
        const double boxWidth = pageWidth * widthFraction - 2.0 * border;
        const double boxHeight = pageHeight * heightFraction - 2.0 * border;
        // The smaller ratio keeps the whole picture inside. A 580 x 190 picture in 290 x 190 gets
        // min(0.5, 1) = 0.5 and is drawn 290 x 95, leaving 47.5 points above and below. A border
        // wider than the box makes a side negative; the scale then becomes 0 instead of mirroring
        // the picture.
        const double scale = std::max(0.0, std::min(boxWidth / picture.width, boxHeight / picture.height));
        // Fitted into its frame and centred in it: the side the picture does not fill is shared
        // equally on both sides instead of all left over at the top or the right.
        const double x = pageWidth * xFraction + std::max(0.0, (boxWidth - picture.width * scale) / 2.0);
        const double y = pageHeight * yFraction + std::max(0.0, (boxHeight - picture.height * scale) / 2.0);

        PoDoFo::PdfPainter painter;
        painter.SetPage(page);
        if (border > 0.0)
        {
            painter.SetColor(1.0, 1.0, 1.0);
            // The white area is drawn first and the picture on top of it, moved in by the border,
            // so that a frame of equal width remains on all four sides.
            painter.Rectangle(x, y, picture.width * scale + 2.0 * border, picture.height * scale + 2.0 * border);
            painter.Fill();
        }
        painter.DrawImage(x + border, y + border, image.get(), scale, scale);
        // Ends the drawing so that the page content is complete before the document is written.
        painter.FinishPage();
        WriteOver(document, ScratchFile(), pageFile);
        return true;
    }
    catch (const PoDoFo::PdfError& failure)
    {
        app::AppLog::LogError("Exception during AddImage: " + Message(failure));
    }
    catch (const std::exception& failure)
    {
        app::AppLog::LogError(std::string("Exception during AddImage: ") + failure.what());
    }
    return false;
}

bool PdfExportService::ReplaceTextFieldByImage(int pageNumber, std::span<const std::string> fieldNames,
                                               std::span<const engine::RgbaImage> pictures, bool flatten)
{
    const std::filesystem::path& pageFile = PageFile(pageNumber);
    // Checked outside the try block: a mismatch is a mistake of the caller and is thrown, not
    // logged and returned as false.
    if (fieldNames.size() != pictures.size())
        throw std::invalid_argument("ReplaceTextFieldByImage needs one picture per field name");
    try
    {
        const std::unique_ptr<LoadedDocument> loaded = Load(pageFile);
        PoDoFo::PdfMemDocument& document = loaded->document;
        PoDoFo::PdfPage* page = document.GetPage(0);
        // A name without a field is logged and skipped; the remaining pictures are still placed
        // and the call still returns true. Flattening waits until after this loop because the
        // fields must still exist to be found.
        for (std::size_t i = 0; i < fieldNames.size(); ++i)
            if (!PdfFormFields::ReplaceByImage(document, *page, fieldNames[i], pictures[i]))
                app::AppLog::LogWarning("ReplaceTextFieldByImage: no field " + fieldNames[i]);
        if (flatten)
            PdfFormFields::Flatten(document, *page);
        WriteOver(document, ScratchFile(), pageFile);
        return true;
    }
    catch (const PoDoFo::PdfError& failure)
    {
        app::AppLog::LogError("Exception during ReplaceTextFieldByImage: " + Message(failure));
    }
    catch (const std::exception& failure)
    {
        app::AppLog::LogError(std::string("Exception during ReplaceTextFieldByImage: ") + failure.what());
    }
    return false;
}

bool PdfExportService::DrawRectangles(std::span<const GraphBarInfo> rectangles)
{
    if (_pathList.empty())
        throw std::out_of_range("DrawRectangles needs a page in the page list");
    const std::filesystem::path& pageFile = _pathList.back();
    try
    {
        const std::unique_ptr<LoadedDocument> loaded = Load(pageFile);
        PoDoFo::PdfMemDocument& document = loaded->document;
        PoDoFo::PdfPainter painter;
        painter.SetPage(document.GetPage(0));
        for (const GraphBarInfo& bar : rectangles)
        {
            // The painter takes fractions from 0 to 1, so 128 becomes about 0.502.
            painter.SetColor(bar.color.r / 255.0, bar.color.g / 255.0, bar.color.b / 255.0);
            // The painter wants a corner and a size, whereas the bar holds two corners: llx 100
            // and urx 130 give a width of 30. Later bars cover earlier ones where they overlap.
            painter.Rectangle(bar.llx, bar.lly, bar.urx - bar.llx, bar.ury - bar.lly);
            painter.Fill();
        }
        painter.FinishPage();
        WriteOver(document, ScratchFile(), pageFile);
        return true;
    }
    catch (const PoDoFo::PdfError& failure)
    {
        app::AppLog::LogError("Exception during DrawRectangles: " + Message(failure));
    }
    catch (const std::exception& failure)
    {
        app::AppLog::LogError(std::string("Exception during DrawRectangles: ") + failure.what());
    }
    return false;
}

// The merge must come first because clearing deletes its sources. They are deleted after a failed
// merge too, so a second attempt has to build the pages again.
bool PdfExportService::SaveFinalDocument(const std::filesystem::path& fullPath)
{
    const bool merged = MergePDFs(_pathList, fullPath);
    ClearTempFiles();
    return merged;
}

// The report is written in full inside the work folder and then renamed to the target. An empty
// list, an unreadable part and a failed write or rename all end in the handlers below, which log
// the reason and fall through to the clean-up.
bool PdfExportService::MergePDFs(const std::vector<std::filesystem::path>& paths, const std::filesystem::path& target)
{
    const std::filesystem::path temporary = _workFolder / "Merged.pdf";
    try
    {
        if (paths.empty())
            throw PdfExportError("The report has no pages");
        std::filesystem::create_directories(_workFolder);
        PoDoFo::PdfMemDocument output;
        for (const std::filesystem::path& path : paths)
        {
            // Each source document is released before the next one is loaded; the pages already
            // appended belong to the output.
            const std::unique_ptr<LoadedDocument> part = Load(path);
            output.Append(part->document);
        }
        output.Write(temporary.c_str());
        std::error_code error;
        std::filesystem::rename(temporary, target, error);
        if (error)
            throw PdfExportError("Cannot write " + target.string() + ": " + error.message());
        return true;
    }
    catch (const PoDoFo::PdfError& failure)
    {
        app::AppLog::LogError("Exception during MergePDFs: " + Message(failure));
    }
    catch (const std::exception& failure)
    {
        app::AppLog::LogError(std::string("Exception during MergePDFs: ") + failure.what());
    }
    // No partial report is left for anyone to hand on.
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    // This also removes a file that stood at the target before the call, so after a false result
    // nothing old can be mistaken for the new report.
    std::filesystem::remove(target, ignored);
    return false;
}

// A file that is already gone is logged like one that cannot be deleted, since remove returns
// false for both. One failure does not stop the loop, and the emptied list makes page positions
// start at 1 again.
void PdfExportService::ClearTempFiles()
{
    for (const std::filesystem::path& path : _pathList)
    {
        std::error_code error;
        if (!std::filesystem::remove(path, error) || error)
            app::AppLog::LogError("File " + path.string() + " has not been deleted!");
    }
    _pathList.clear();
}

// ---- table mode ----

void PdfExportService::SetOffsetStartPage(int offset) { _offsetStartPage = offset; }

void PdfExportService::CreateDocument(const std::filesystem::path& pathToDocument, std::string_view activityType,
                                      std::string_view activityDate, std::string_view username,
                                      const engine::RgbaImage& headerImage)
{
    // Called for its exception: if a font is missing, this throws before the current document is
    // replaced.
    Fonts();
    _document = std::make_shared<PdfTableDocument>();
    _documentPath = pathToDocument;
    _documentClosed = false;

    PdfPageHeader header;
    header.logo = headerImage;
    header.activityLabel = L("ProfileHistory_Activity");
    header.dateLabel = L("ProfileHistory_Date2");
    header.playerLabel = L("ProfileHistory_Player");
    header.activityType = std::string(activityType);
    header.activityDate = std::string(activityDate);
    header.username = std::string(username);
    header.pageLabel = L("ProfileHistory_Page");
    header.pageOfFormat = L("ProfileHistory_Of");
    // Copied at this point, so SetOffsetStartPage has to be called before CreateDocument; a later
    // call affects the next document.
    header.offsetStartPage = _offsetStartPage;
    using Language = app::LocalizationManager::Localization;
    // Three languages set their own positions for the header values; the others keep the defaults
    // of PdfPageHeader.
    switch (app::LocalizationManager::CurrentLocalization())
    {
    case Language::Japanese:
        header.activityX = 80.0;
        header.dateX = 40.0;
        header.usernameX = 66.0;
        break;
    case Language::Korean:
        header.activityX = 40.0;
        header.dateX = 40.0;
        header.usernameX = 53.0;
        break;
    case Language::SimplifiedChinese:
        header.activityX = 40.0;
        header.dateX = 40.0;
        header.usernameX = 40.0;
        break;
    default:
        break;
    }
    _pageHeader = std::move(header);
}

// Shared first half of both closing methods. It returns true once per CreateDocument; further
// calls return false, so closing twice does not write the file a second time.
bool PdfExportService::PrepareClose()
{
    if (_document == nullptr)
        throw PdfExportError("Current document is null");
    if (_documentClosed)
        return false;
    // Rows of a table that was not closed are kept rather than dropped.
    for (PdfTableRow& row : _currentRows)
        _document->AddRow(std::move(row));
    _currentRows.clear();
    _hasCurrentTable = false;
    _documentClosed = true;
    return true;
}

void PdfExportService::CloseDocument()
{
    if (PrepareClose())
        _lastDocumentPageCount = _document->Write(_documentPath, _pageHeader, Fonts());
}

// Default for writers without background work: it runs the virtual CloseDocument to its end,
// without waiting in between.
engine::Routine IShotHistoryExport::CloseDocumentInBackground()
{
    CloseDocument();
    co_return;
}

engine::Routine PdfExportService::CloseDocumentInBackground()
{
    // Below this many rows the document is written at once: it takes less than a frame's budget.
    constexpr std::size_t kRowsWrittenAtOnce = 64;
    // Pending rows of an open table count too: a total of 63 is written here, 64 goes to the
    // worker. Without a document the test is false and PrepareClose below throws the usual error.
    if (_document != nullptr && !_documentClosed && _document->RowCount() + _currentRows.size() < kRowsWrittenAtOnce)
    {
        CloseDocument();
        co_return;
    }
    if (!PrepareClose())
        co_return;
    struct WriteJob
    {
        std::atomic<bool> done = false;
        int pages = 0;
        std::exception_ptr error;
    };
    // Shared with the callbacks, so the job outlives this routine if the routine is dropped while
    // the worker is still writing.
    auto job = std::make_shared<WriteJob>();
    // The worker owns what it reads: the document (shared), and copies of the header and fonts.
    const PdfFontFiles fonts = Fonts();
    (void)app::ThreadingUtilities::Run(
        [job, document = _document, path = _documentPath, header = _pageHeader, fonts]
        { job->pages = document->Write(path, header, fonts); },
        [job] { job->done.store(true, std::memory_order_release); },
        [job](std::exception_ptr error)
        {
            // The error is stored before the flag is released, and the routine reads it only after
            // acquiring the flag. The page count relies on the same order, so neither needs a
            // lock.
            job->error = std::move(error);
            job->done.store(true, std::memory_order_release);
        });
    auto written = [job] { return job->done.load(std::memory_order_acquire); };
    co_await engine::WaitUntil(written);
    // Brings the worker's failure back into the routine, where the awaiting code can handle it.
    // The page count below is then left at its previous value.
    if (job->error != nullptr)
        std::rethrow_exception(job->error);
    _lastDocumentPageCount = job->pages;
}

void PdfExportService::CreateTable(std::span<const std::pair<std::string, int>> sectionHeaderValues,
                                   std::span<const std::pair<std::string, std::string>> tableHeaderValues,
                                   std::span<const int> separatorsPosIdx)
{
    if (_document == nullptr)
        throw PdfExportError("Call CreateDocument before call CreateTable");
    _hasCurrentTable = true;
    _currentColumns = static_cast<int>(tableHeaderValues.size());
    // The first table fixes the document's column count, so further tables of the same document
    // must have as many columns.
    if (_document->ColumnCount() == 0)
        _document->SetColumnCount(_currentColumns);
    if (_needCreateTableHeader)
    {
        AddTableHeader(sectionHeaderValues, tableHeaderValues, separatorsPosIdx);
        _needCreateTableHeader = false;
    }
}

void PdfExportService::AddTableHeader(std::span<const std::pair<std::string, int>> sectionHeaderValues,
                                      std::span<const std::pair<std::string, std::string>> tableHeaderValues,
                                      std::span<const int> separatorsPosIdx)
{
    // The styling below depends on the position among exactly four entries: the first is blank and
    // the last closes the row on the right. The spans have to cover all columns, for example 2 + 5
    // + 3 + 2 for a table of 12.
    if (sectionHeaderValues.size() != 4)
        throw std::invalid_argument("CreateTable needs exactly four section header entries");
    PdfTableRow sections;
    for (std::size_t i = 0; i < sectionHeaderValues.size(); ++i)
    {
        PdfTableCell cell = TitleCell();
        cell.colspan = sectionHeaderValues[i].second;
        if (i == 0)
        {
            // A blank white cell: its title is not shown.
            cell.background = PdfColors::White;
            cell.borderTop = cell.borderLeft = cell.borderRight = cell.borderBottom = 0.0;
        }
        else
        {
            cell.text = sectionHeaderValues[i].first;
            cell.fontSize = 8.0;
            cell.bold = true;
            cell.textColor = PdfColors::White;
            cell.background = PdfColors::HeaderGreen;
            cell.borderColor = PdfColors::Grey;
            // Each titled section begins with a heavy left rule; only the last one also draws a
            // right edge, since its neighbours are closed by the next section's rule.
            cell.borderLeft = 1.3;
            cell.borderBottom = 0.0;
            cell.borderRight = 0.0;
            if (i == 3)
            {
                cell.borderTop = 0.3;
                cell.borderRight = 0.5;
            }
        }
        sections.push_back(std::move(cell));
    }
    _document->AddHeaderRow(std::move(sections));

    PdfTableRow titles;
    for (std::size_t j = 0; j < tableHeaderValues.size(); ++j)
    {
        PdfTableCell cell;
        cell.text = tableHeaderValues[j].first;
        cell.secondLine = tableHeaderValues[j].second;
        cell.fontSize = 7.0;
        cell.secondLineFontSize = 6.0;
        cell.bold = true;
        cell.background = PdfColors::ColumnTitleGrey;
        cell.minHeight = 30.0;
        cell.paddingTop = -2.0;
        cell.borderColor = PdfColors::Grey;
        cell.borderTop = cell.borderRight = cell.borderBottom = 0.3;
        // Separator indices count columns from 0. Data rows use the same two widths, so passing
        // the same list to both makes the heavy rules run through the whole table.
        cell.borderLeft = Contains(separatorsPosIdx, static_cast<int>(j)) ? 1.3 : 0.3;
        titles.push_back(std::move(cell));
    }
    _document->AddHeaderRow(std::move(titles));
}

void PdfExportService::RequireCurrentTable() const
{
    if (!_hasCurrentTable)
        throw PdfExportError("Current table is null. Create table first.");
}

// Until this call the rows exist only in _currentRows; here they move to the document in the order
// they were added. Another CreateTable is then needed before more rows are accepted.
void PdfExportService::CloseCurrentTable()
{
    if (!_hasCurrentTable)
        throw PdfExportError("Current table is null");
    if (_document == nullptr)
        throw PdfExportError("Document is null");
    for (PdfTableRow& row : _currentRows)
        _document->AddRow(std::move(row));
    _currentRows.clear();
    _hasCurrentTable = false;
}

void PdfExportService::AddClubHeader(std::string_view clubString, std::string_view dispersionString)
{
    RequireCurrentTable();
    // The outer cells span 4 columns each and the middle one takes the rest: 12 columns give 4 + 4
    // + 4, and 9 give 4 + 1 + 4. With 8 or fewer nothing would be left for the middle.
    if (_currentColumns < 9)
        throw std::invalid_argument("A group header row needs a table of at least 9 columns");
    PdfTableRow row;
    auto cell = [](int span)
    {
        PdfTableCell c = TitleCell();
        c.colspan = span;
        c.background = PdfColors::DarkGrey;
        c.textColor = PdfColors::White;
        c.borderTop = c.borderLeft = c.borderRight = c.borderBottom = 0.0;
        return c;
    };
    row.push_back(cell(4));
    PdfTableCell club = cell(_currentColumns - 8);
    club.text = std::string(clubString);
    club.fontSize = 7.0;
    club.bold = true;
    row.push_back(std::move(club));
    PdfTableCell dispersion = cell(4);
    dispersion.text = std::string(dispersionString);
    dispersion.fontSize = 8.0;
    row.push_back(std::move(dispersion));
    _currentRows.push_back(std::move(row));
}

void PdfExportService::AddRow(std::span<const std::string> elements, PdfColor textColor, int fontStyle,
                              PdfColor bgColor, std::span<const int> separatorsPosIdx)
{
    RequireCurrentTable();
    PdfTableRow row;
    // A short row is completed with empty cells, so that the rows below stay aligned.
    for (int i = 0; i < _currentColumns; ++i)
    {
        PdfTableCell cell;
        if (static_cast<std::size_t>(i) < elements.size())
            cell.text = elements[static_cast<std::size_t>(i)];
        cell.fontSize = 9.0;
        cell.bold = fontStyle == Bold;
        cell.textColor = textColor;
        cell.background = bgColor;
        cell.borderColor = PdfColors::LightGrey;
        cell.borderTop = cell.borderRight = cell.borderBottom = 0.3;
        cell.borderLeft = Contains(separatorsPosIdx, i) ? 1.3 : 0.3;
        row.push_back(std::move(cell));
    }
    _currentRows.push_back(std::move(row));
}

// Needs a document but no open table, so notes can be set before or after the rows.
void PdfExportService::AddNotes(std::string_view notes)
{
    if (_document == nullptr)
        throw PdfExportError("Document is null");
    _document->SetNotes(L("ProfileHistory_Notes"), std::string(notes));
}

} // namespace exports
