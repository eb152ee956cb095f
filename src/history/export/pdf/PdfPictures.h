#pragma once

#include <filesystem>
#include <memory>

namespace PoDoFo
{
class PdfDocument;
class PdfImage;
} // namespace PoDoFo

namespace engine
{
struct RgbaImage;
}

namespace exports
{

/// Pictures as image objects of a document.
namespace PdfPictures
{

/// Lossless (deflated RGB), with a soft mask when the picture has transparent pixels. Throws
/// PdfExportError for an empty picture.
[[nodiscard]] std::unique_ptr<PoDoFo::PdfImage> Lossless(PoDoFo::PdfDocument& document,
                                                         const engine::RgbaImage& picture);
/// JPEG of `quality` (alpha dropped), encoded through `scratchFile`. Throws PdfExportError for an
/// empty picture or when the scratch file cannot be written.
[[nodiscard]] std::unique_ptr<PoDoFo::PdfImage> Jpeg(PoDoFo::PdfDocument& document, const engine::RgbaImage& picture,
                                                     int quality, const std::filesystem::path& scratchFile);

} // namespace PdfPictures

} // namespace exports
