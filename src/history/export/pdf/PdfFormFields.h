#pragma once

#include "history/export/pdf/IGameExport.h"

#include <string>
#include <string_view>
#include <vector>

namespace PoDoFo
{
class PdfMemDocument;
class PdfObject;
class PdfPage;
} // namespace PoDoFo

namespace engine
{
struct RgbaImage;
}

namespace exports
{

class PdfFontSet;

/// One widget (one place on the page) of a form field.
struct PdfWidget
{
    PoDoFo::PdfObject* widget = nullptr;
    /// The terminal field the widget belongs to (the widget itself when they are merged).
    PoDoFo::PdfObject* field = nullptr;
    /// Full field name: the names of the field's ancestors joined by ".".
    std::string name;
    double left = 0.0;
    double bottom = 0.0;
    double width = 0.0;
    double height = 0.0;
    /// From the default appearance; 0 means fit the text to the field.
    double fontSize = 0.0;
    /// 0 left, 1 centred, 2 right.
    int alignment = 0;
};

/// The form fields of a page: filling with appearances drawn in the report fonts, images in place
/// of fields, and flattening into page content.
namespace PdfFormFields
{

/// The widgets of the page's form fields, in annotation order.
[[nodiscard]] std::vector<PdfWidget> Widgets(PoDoFo::PdfMemDocument& document, PoDoFo::PdfPage& page);

/// Sets each named field to its text, with an appearance showing the text; names without a field
/// are ignored. A text wider than its field is set smaller until it fits.
void Fill(PoDoFo::PdfMemDocument& document, PoDoFo::PdfPage& page, const PdfFieldValues& values, PdfFontSet& fonts);

/// Turns the named text field into a read-only push button showing the picture stretched over
/// its rectangle. False when the page has no field of that name.
bool ReplaceByImage(PoDoFo::PdfMemDocument& document, PoDoFo::PdfPage& page, std::string_view name,
                    const engine::RgbaImage& picture);

/// Draws every field's appearance into the page content and removes the fields and the form.
void Flatten(PoDoFo::PdfMemDocument& document, PoDoFo::PdfPage& page);

} // namespace PdfFormFields

} // namespace exports
