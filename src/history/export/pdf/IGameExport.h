#pragma once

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

/// Field values of one template page, applied in list order.
using PdfFieldValues = std::vector<std::pair<std::string, std::string>>;

/// The template report writer: every page is a form template filled into a page file of its own;
/// pictures, images in place of fields and filled rectangles are stamped onto page files already
/// written; `SaveFinalDocument` joins the page files in list order into the report. Pages are
/// addressed by their position in the page list, counted from 1. Main thread only; one instance
/// serves one report.
class IGameExport
{
  public:
    virtual ~IGameExport() = default;

    /// Stamps the picture (as JPEG) onto the first page of page file `pageNumber`, scaled
    /// uniformly to fit a box of page width x `widthFraction` by page height x `heightFraction`
    /// whose lower-left corner is at (page width x `xFraction`, page height x `yFraction`), and
    /// centred in that box, with a white border of `borderWidth` points. False (and logged) when the page file cannot be
    /// rewritten; it is then unchanged. Throws std::out_of_range for a page outside the list.
    virtual bool AddImage(int pageNumber, const engine::RgbaImage& picture, float xFraction, float yFraction,
                          float widthFraction, float heightFraction, float borderWidth) = 0;
    /// Replaces each named text field of page file `pageNumber` by picture i stretched over the
    /// field's rectangle; `flatten` makes all fields fixed page content. False (and logged) on
    /// failure, the page file then unchanged. Throws std::out_of_range for a page outside the list.
    virtual bool ReplaceTextFieldByImage(int pageNumber, std::span<const std::string> fieldNames,
                                         std::span<const engine::RgbaImage> pictures, bool flatten) = 0;
    /// Appends a page file filled from the packaged template: each (field, text) sets the field;
    /// a name that is no field of the template is ignored. `flatten` true: the fields become fixed
    /// page content; false: they stay form fields showing their values. Returns the page's
    /// position. Throws PdfExportError when the template or the fonts cannot be read or the page
    /// cannot be written (the page then stays out of the list).
    virtual int AddAndFillTemplate(std::string_view templateName, const PdfFieldValues& values, bool flatten) = 0;
    /// Appends an existing PDF file (a finished table document) to the page list; it is deleted
    /// with the page files when the report is saved.
    virtual void AddPdfToList(const std::filesystem::path& pathToPdf) = 0;
    /// Draws filled rectangles without border on the first page of the last page file. False
    /// (and logged) on failure, the page file then unchanged. Throws std::out_of_range on an empty
    /// list.
    virtual bool DrawRectangles(std::span<const GraphBarInfo> rectangles) = 0;
    /// Writes all page files in list order into `fullPath` and deletes them. False (and logged)
    /// when a page file cannot be read or the report cannot be written: no report is left at
    /// `fullPath` then, and the caller must not hand it on.
    [[nodiscard]] virtual bool SaveFinalDocument(const std::filesystem::path& fullPath) = 0;
};

} // namespace exports
