/*
 * Reads the widgets of a page into a flat list and works on that list: filling, swapping in a
 * picture, or flattening. Both Fill and ReplaceByImage draw a form object of the widget's size
 * with its origin at the lower left corner and install it as the normal appearance. Flatten then
 * stamps these appearances at the widgets' positions and drops the widgets, so it has to come
 * last: afterwards the page has no widgets left to find by name.
 */
#include "history/export/pdf/PdfFormFields.h"

#include "engine/render/RgbaImage.h"
#include "history/export/pdf/PdfFontSet.h"
#include "history/export/pdf/PdfPictures.h"

#include <podofo/podofo.h>

#include <algorithm>
#include <sstream>

namespace exports::PdfFormFields
{

namespace
{

using PoDoFo::PdfName;
using PoDoFo::PdfObject;

constexpr double kTextInset = 2.0;
constexpr double kMinFontSize = 4.0;
constexpr long kPushButtonFlags = (1L << 16) | 1L; // push button, read-only

// Dictionary values and array entries may be stored directly or as references; this gives the
// object itself in both cases, and null stays null.
PdfObject* Resolve(PoDoFo::PdfMemDocument& document, PdfObject* object)
{
    if (object != nullptr && object->IsReference())
        return document.GetObjects().GetObject(object->GetReference());
    return object;
}

// Accepts a null node or one that is no dictionary, so lookups can be chained and only the last
// result needs a check.
PdfObject* Key(PoDoFo::PdfMemDocument& document, PdfObject* node, const char* key)
{
    if (node == nullptr || !node->IsDictionary())
        return nullptr;
    return Resolve(document, node->GetDictionary().GetKey(PdfName(key)));
}

/// The value of a key inherited along the field's ancestors.
PdfObject* Inherited(PoDoFo::PdfMemDocument& document, PdfObject* node, const char* key)
{
    // The nearest value wins, so a widget's own entry overrides its parent's. The depth limit ends
    // the walk even if the Parent links form a loop.
    for (int depth = 0; node != nullptr && depth < 32; ++depth)
    {
        if (PdfObject* value = Key(document, node, key))
            return value;
        node = Key(document, node, "Parent");
    }
    return nullptr;
}

double FontSizeOf(const std::string& defaultAppearance)
{
    // "/Helv 9 Tf 0 g": the number before "Tf".
    std::istringstream tokens(defaultAppearance);
    std::string previous;
    std::string token;
    while (tokens >> token)
    {
        // A missing or non-numeric size gives 0, and a negative one is raised to 0, which
        // DrawFieldText takes as a request to choose the size itself.
        if (token == "Tf")
            return std::max(0.0, std::atof(previous.c_str()));
        previous = token;
    }
    return 0.0;
}

// Climbs from the widget to the root and collects the names leaf first, then joins them in
// reverse. A nameless widget under "score" under "player" yields "player.score", with "score" as
// the terminal field. If no node has a name, the terminal stays null.
std::string NameOf(PoDoFo::PdfMemDocument& document, PdfObject* widget, PdfObject** terminal)
{
    std::vector<std::string> parts;
    *terminal = nullptr;
    PdfObject* node = widget;
    for (int depth = 0; node != nullptr && depth < 32; ++depth)
    {
        if (PdfObject* title = Key(document, node, "T"); title != nullptr && title->IsString())
        {
            parts.push_back(title->GetString().GetStringUtf8());
            if (*terminal == nullptr)
                *terminal = node;
        }
        node = Key(document, node, "Parent");
    }
    std::string name;
    for (auto part = parts.rbegin(); part != parts.rend(); ++part)
        name += (name.empty() ? "" : ".") + *part;
    return name;
}

PoDoFo::PdfString Utf8(std::string_view text)
{
    const std::string copy(text);
    return PoDoFo::PdfString(reinterpret_cast<const PoDoFo::pdf_utf8*>(copy.c_str()));
}

void SetAppearance(PdfObject* widget, const PoDoFo::PdfReference& appearance)
{
    // A new dictionary replaces the old one, so former rollover or pressed appearances cannot show
    // outdated content.
    PoDoFo::PdfDictionary states;
    states.AddKey(PdfName("N"), appearance);
    widget->GetDictionary().AddKey(PdfName("AP"), states);
}

void DrawFieldText(PoDoFo::PdfMemDocument& document, const PdfWidget& widget, std::string_view text,
                   PdfFontSet& fonts)
{
    // The wrapper is local, but its object belongs to the document, so the reference stored at the
    // end stays valid. An empty text still installs a blank appearance, which clears what the
    // field showed before.
    PoDoFo::PdfXObject appearance(PoDoFo::PdfRect(0.0, 0.0, widget.width, widget.height), &document);
    PoDoFo::PdfPainter painter;
    painter.SetPage(&appearance);
    if (!text.empty())
    {
        // Without a given size, 70 percent of the height is used, at most 12 points: a field 14
        // high gets 9.8.
        double size = widget.fontSize > 0.0 ? widget.fontSize : std::min(12.0, widget.height * 0.7);
        const double room = std::max(1.0, widget.width - 2 * kTextInset);
        double textWidth = fonts.Width(text, size, false);
        if (textWidth > room)
        {
            // Width grows in proportion to size, so one scaling step is enough: a text 200 wide at
            // size 12 in a room of 100 is set at 6. Shrinking stops at kMinFontSize. The width is
            // measured again because the alignment below needs the final value.
            size = std::max(kMinFontSize, size * room / textWidth);
            textWidth = fonts.Width(text, size, false);
        }
        const double x = widget.alignment == 1   ? (widget.width - textWidth) / 2.0
                         : widget.alignment == 2 ? widget.width - kTextInset - textWidth
                                                 : kTextInset;
        // Centre the capital height (about 0.72 em) in the field.
        const double baseline = (widget.height - 0.72 * size) / 2.0;
        painter.SetColor(0.0, 0.0, 0.0);
        fonts.Draw(painter, x, baseline, text, size, false);
    }
    painter.FinishPage();
    SetAppearance(widget.widget, appearance.GetObject()->Reference());
}

} // namespace

std::vector<PdfWidget> Widgets(PoDoFo::PdfMemDocument& document, PoDoFo::PdfPage& page)
{
    std::vector<PdfWidget> widgets;
    PdfObject* annots = Key(document, page.GetObject(), "Annots");
    if (annots == nullptr || !annots->IsArray())
        return widgets;
    for (PdfObject& entry : annots->GetArray())
    {
        PdfObject* annot = Resolve(document, &entry);
        PdfObject* subtype = Key(document, annot, "Subtype");
        if (subtype == nullptr || !subtype->IsName() || subtype->GetName() != PdfName("Widget"))
            continue;
        PdfWidget widget;
        widget.widget = annot;
        widget.name = NameOf(document, annot, &widget.field);
        // Without a named field there is nothing to match or to store a value in.
        if (widget.field == nullptr)
            continue;
        if (PdfObject* rect = Key(document, annot, "Rect"); rect != nullptr && rect->IsArray())
        {
            const PoDoFo::PdfRect r(rect->GetArray());
            widget.left = r.GetLeft();
            widget.bottom = r.GetBottom();
            widget.width = r.GetWidth();
            widget.height = r.GetHeight();
        }
        // Size and alignment may be set on an ancestor for several widgets at once, hence the
        // inherited lookup.
        if (PdfObject* da = Inherited(document, annot, "DA"); da != nullptr && da->IsString())
            widget.fontSize = FontSizeOf(da->GetString().GetStringUtf8());
        if (PdfObject* q = Inherited(document, annot, "Q"); q != nullptr && q->IsNumber())
            widget.alignment = static_cast<int>(q->GetNumber());
        widgets.push_back(std::move(widget));
    }
    return widgets;
}

void Fill(PoDoFo::PdfMemDocument& document, PoDoFo::PdfPage& page, const PdfFieldValues& values, PdfFontSet& fonts)
{
    const std::vector<PdfWidget> widgets = Widgets(document, page);
    for (const auto& [name, text] : values)
    {
        // No break after a match: a field may have several widgets, and each needs an appearance
        // in its own size.
        for (const PdfWidget& widget : widgets)
        {
            if (widget.name != name)
                continue;
            widget.field->GetDictionary().AddKey(PdfName("V"), Utf8(text));
            DrawFieldText(document, widget, text, fonts);
        }
    }
}

bool ReplaceByImage(PoDoFo::PdfMemDocument& document, PoDoFo::PdfPage& page, std::string_view name,
                    const engine::RgbaImage& picture)
{
    bool found = false;
    for (const PdfWidget& widget : Widgets(document, page))
    {
        if (widget.name != name)
            continue;
        found = true;
        const std::unique_ptr<PoDoFo::PdfImage> image = PdfPictures::Lossless(document, picture);
        PoDoFo::PdfXObject appearance(PoDoFo::PdfRect(0.0, 0.0, widget.width, widget.height), &document);
        PoDoFo::PdfPainter painter;
        painter.SetPage(&appearance);
        // Stretched over the whole rectangle, not kept in proportion.
        painter.DrawImage(0.0, 0.0, image.get(), widget.width / image->GetWidth(),
                          widget.height / image->GetHeight());
        painter.FinishPage();

        // The field becomes a button, so the text value and text appearance settings are removed.
        // Field and widget may be the same dictionary or two, so field keys go to one and display
        // keys to the other.
        PoDoFo::PdfDictionary& field = widget.field->GetDictionary();
        field.AddKey(PdfName("FT"), PdfName("Btn"));
        field.AddKey(PdfName("Ff"), static_cast<PoDoFo::pdf_int64>(kPushButtonFlags));
        field.RemoveKey(PdfName("V"));
        field.RemoveKey(PdfName("DA"));
        PoDoFo::PdfDictionary iconFit;
        // Scale always and without keeping proportions, matching the stretched drawing above.
        iconFit.AddKey(PdfName("SW"), PdfName("A"));
        iconFit.AddKey(PdfName("S"), PdfName("A"));
        PoDoFo::PdfDictionary characteristics;
        characteristics.AddKey(PdfName("I"), appearance.GetObject()->Reference());
        characteristics.AddKey(PdfName("TP"), static_cast<PoDoFo::pdf_int64>(1)); // icon only
        characteristics.AddKey(PdfName("IF"), iconFit);
        widget.widget->GetDictionary().AddKey(PdfName("MK"), characteristics);
        // The same drawing serves as button icon and as normal appearance, so both show the same
        // picture.
        SetAppearance(widget.widget, appearance.GetObject()->Reference());
    }
    return found;
}

void Flatten(PoDoFo::PdfMemDocument& document, PoDoFo::PdfPage& page)
{
    const std::vector<PdfWidget> widgets = Widgets(document, page);
    if (!widgets.empty())
    {
        PoDoFo::PdfPainter painter;
        painter.SetPage(&page);
        for (const PdfWidget& widget : widgets)
        {
            PdfObject* states = Key(document, widget.widget, "AP");
            PdfObject* normal = Key(document, states, "N");
            // A widget without a single appearance stream, such as one with a dictionary of
            // states, adds nothing to the page content.
            if (normal == nullptr || !normal->HasStream())
                continue;
            PoDoFo::PdfXObject appearance(normal);
            // Drawn unscaled: appearances made here start at (0, 0) and have the widget's size, so
            // moving them to its corner covers the rectangle exactly.
            painter.DrawXObject(widget.left, widget.bottom, &appearance);
        }
        painter.FinishPage();
    }

    // Keep the annotations that are no widgets (links and the like).
    PdfObject* annots = Key(document, page.GetObject(), "Annots");
    if (annots != nullptr && annots->IsArray())
    {
        // Runs after the drawing, which still needs the widgets. The original entry is kept rather
        // than the resolved object, so references stay references.
        PoDoFo::PdfArray kept;
        for (PdfObject& entry : annots->GetArray())
        {
            PdfObject* annot = Resolve(document, &entry);
            PdfObject* subtype = Key(document, annot, "Subtype");
            if (subtype == nullptr || !subtype->IsName() || subtype->GetName() != PdfName("Widget"))
                kept.push_back(entry);
        }
        if (kept.empty())
            page.GetObject()->GetDictionary().RemoveKey(PdfName("Annots"));
        else
            page.GetObject()->GetDictionary().AddKey(PdfName("Annots"), kept);
    }
    // The form is a single entry of the document's catalog, so this removes it for the whole
    // document, not just for this page.
    document.GetCatalog()->GetDictionary().RemoveKey(PdfName("AcroForm"));
}

} // namespace exports::PdfFormFields
