#pragma once

#include "history/export/pdf/IGameExport.h"
#include "history/export/pdf/IShotHistoryExport.h"
#include "history/export/pdf/PdfFontSet.h"
#include "history/export/pdf/PdfTableDocument.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace exports
{

/// The application's PDF writer, with a template face (`IGameExport`) and a table face
/// (`IShotHistoryExport`). One instance serves one export: its page files and its scratch file live
/// in a work folder of its own in the data folder, so exports never share files, and the folder
/// is removed with the instance. Templates and fonts are read from copies in the data folder that
/// are renewed whenever the packaged file differs. Main thread only.
class PdfExportService final : public IGameExport, public IShotHistoryExport
{
  public:
    static constexpr const char* PdfFolder = "TemplatePDFs";
    static constexpr const char* FontsFolder = "Fonts";
    static constexpr const char* UniFontName = "DejaVuSans.ttf";
    static constexpr const char* UniBoldFontName = "DejaVuSans-Bold.ttf";
    static constexpr const char* CjkFontName = "DroidSansFallback.ttf";
    static constexpr int kJpegQuality = 75;

    /// Work files go to a new folder under `dataFolder` (the application's data folder by default);
    /// packaged files are read from `resourcesFolder` (the shipped resources by default).
    PdfExportService();
    PdfExportService(std::filesystem::path dataFolder, std::filesystem::path resourcesFolder);
    ~PdfExportService() override;
    PdfExportService(const PdfExportService&) = delete;
    PdfExportService& operator=(const PdfExportService&) = delete;

    // IGameExport
    bool AddImage(int pageNumber, const engine::RgbaImage& picture, float xFraction, float yFraction,
                  float widthFraction, float heightFraction, float borderWidth) override;
    bool ReplaceTextFieldByImage(int pageNumber, std::span<const std::string> fieldNames,
                                 std::span<const engine::RgbaImage> pictures, bool flatten) override;
    int AddAndFillTemplate(std::string_view templateName, const PdfFieldValues& values, bool flatten) override;
    void AddPdfToList(const std::filesystem::path& pathToPdf) override;
    bool DrawRectangles(std::span<const GraphBarInfo> rectangles) override;
    [[nodiscard]] bool SaveFinalDocument(const std::filesystem::path& fullPath) override;

    // IShotHistoryExport
    void CreateDocument(const std::filesystem::path& pathToDocument, std::string_view activityType,
                        std::string_view activityDate, std::string_view username,
                        const engine::RgbaImage& headerImage) override;
    void CloseDocument() override;
    /// Writes a document of many rows on a worker thread (a short one at once); the document
    /// stays with the worker until it is written, even when the routine is stopped.
    engine::Routine CloseDocumentInBackground() override;
    void CreateTable(std::span<const std::pair<std::string, int>> sectionHeaderValues,
                     std::span<const std::pair<std::string, std::string>> tableHeaderValues,
                     std::span<const int> separatorsPosIdx) override;
    void CloseCurrentTable() override;
    void AddClubHeader(std::string_view clubString, std::string_view dispersionString) override;
    void AddRow(std::span<const std::string> elements, PdfColor textColor, int fontStyle, PdfColor bgColor,
                std::span<const int> separatorsPosIdx) override;
    void AddNotes(std::string_view notes) override;
    void SetOffsetStartPage(int offset) override;

    /// The page files in page order.
    [[nodiscard]] const std::vector<std::filesystem::path>& PathList() const { return _pathList; }
    /// Number of files ever appended to the page list (also the number of the next page file).
    [[nodiscard]] int LastActivePage() const { return _lastActivePage; }
    /// Pages of the last table document written by `CloseDocument`.
    [[nodiscard]] int LastDocumentPageCount() const { return _lastDocumentPageCount; }
    /// This instance's folder of page files and scratch file.
    [[nodiscard]] const std::filesystem::path& WorkFolder() const { return _workFolder; }

  private:
    const PdfFontFiles& Fonts();
    /// Ends the table and the document's rows before it is written; false when already written.
    bool PrepareClose();
    std::filesystem::path ReadPackagedFile(std::string_view name, std::string_view subPath) const;
    const std::filesystem::path& PageFile(int pageNumber) const;
    std::filesystem::path ScratchFile() const;
    bool MergePDFs(const std::vector<std::filesystem::path>& paths, const std::filesystem::path& target);
    void ClearTempFiles();
    void AddTableHeader(std::span<const std::pair<std::string, int>> sectionHeaderValues,
                        std::span<const std::pair<std::string, std::string>> tableHeaderValues,
                        std::span<const int> separatorsPosIdx);
    void RequireCurrentTable() const;

    std::filesystem::path _dataFolder;
    std::filesystem::path _resourcesFolder;
    std::filesystem::path _workFolder;
    std::optional<PdfFontFiles> _fonts;

    int _lastActivePage = 0;
    int _offsetStartPage = 0;
    std::vector<std::filesystem::path> _pathList;

    // Shared with the worker that writes a long document.
    std::shared_ptr<PdfTableDocument> _document;
    PdfPageHeader _pageHeader;
    std::filesystem::path _documentPath;
    bool _documentClosed = false;
    int _lastDocumentPageCount = 0;
    bool _hasCurrentTable = false;
    std::vector<PdfTableRow> _currentRows;
    int _currentColumns = 0;
    bool _needCreateTableHeader = true;
};

} // namespace exports
