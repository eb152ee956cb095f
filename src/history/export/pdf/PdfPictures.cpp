/*
 * Turns RGBA pixels into PoDoFo image objects that belong to a given document, either as raw RGB
 * samples with the alpha in a separate grey mask, or as a JPEG that passes through a file on disk.
 * Both routes check the picture first, so an invalid one throws before the document is touched,
 * and both give the image wrapper to the caller.
 */
#include "history/export/pdf/PdfPictures.h"

#include "engine/render/PngFile.h"
#include "engine/render/RgbaImage.h"
#include "history/export/pdf/PdfExportError.h"

#include <podofo/podofo.h>

#include <string>
#include <system_error>
#include <vector>

namespace exports::PdfPictures
{

namespace
{

void RequireValid(const engine::RgbaImage& picture)
{
    if (!picture.IsValid())
        throw PdfExportError("The picture is empty");
}

} // namespace

std::unique_ptr<PoDoFo::PdfImage> Lossless(PoDoFo::PdfDocument& document, const engine::RgbaImage& picture)
{
    RequireValid(picture);
    const std::size_t count = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
    std::vector<char> rgb(count * 3);
    std::vector<char> alpha(count);
    bool transparent = false;
    // Splits the interleaved samples into two planes: pixel 2 is read from bytes 8 to 11 and goes
    // to rgb[6..8] and alpha[2].
    for (std::size_t i = 0; i < count; ++i)
    {
        rgb[i * 3] = static_cast<char>(picture.pixels[i * 4]);
        rgb[i * 3 + 1] = static_cast<char>(picture.pixels[i * 4 + 1]);
        rgb[i * 3 + 2] = static_cast<char>(picture.pixels[i * 4 + 2]);
        alpha[i] = static_cast<char>(picture.pixels[i * 4 + 3]);
        // One pixel below full opacity is enough to need the mask; a fully opaque picture gets
        // none.
        transparent = transparent || picture.pixels[i * 4 + 3] != 255;
    }
    auto image = std::make_unique<PoDoFo::PdfImage>(&document);
    image->SetImageColorSpace(PoDoFo::ePdfColorSpace_DeviceRGB);
    PoDoFo::PdfMemoryInputStream rgbStream(rgb.data(), static_cast<PoDoFo::pdf_long>(rgb.size()));
    image->SetImageData(static_cast<unsigned>(picture.width), static_cast<unsigned>(picture.height), 8, &rgbStream);
    if (transparent)
    {
        PoDoFo::PdfImage mask(&document);
        mask.SetImageColorSpace(PoDoFo::ePdfColorSpace_DeviceGray);
        PoDoFo::PdfMemoryInputStream alphaStream(alpha.data(), static_cast<PoDoFo::pdf_long>(alpha.size()));
        mask.SetImageData(static_cast<unsigned>(picture.width), static_cast<unsigned>(picture.height), 8,
                          &alphaStream);
        image->SetImageSoftmask(&mask);
    }
    return image;
}

std::unique_ptr<PoDoFo::PdfImage> Jpeg(PoDoFo::PdfDocument& document, const engine::RgbaImage& picture, int quality,
                                       const std::filesystem::path& scratchFile)
{
    RequireValid(picture);
    std::string error;
    if (!engine::PngFile::WriteJpeg(picture, scratchFile, quality, &error))
        throw PdfExportError("Cannot encode the picture: " + error);
    auto image = std::make_unique<PoDoFo::PdfImage>(&document);
    try
    {
        image->LoadFromJpeg(scratchFile.c_str());
    }
    catch (const PoDoFo::PdfError& failure)
    {
        // The error_code overload does not throw when the removal fails, so the embedding error is
        // the one that reaches the caller.
        std::error_code ignored;
        std::filesystem::remove(scratchFile, ignored);
        throw PdfExportError(std::string("Cannot embed the picture: ") + failure.what());
    }
    std::error_code ignored;
    // The image is loaded by now, so the file has done its work; a failed removal does not spoil
    // the result.
    std::filesystem::remove(scratchFile, ignored);
    return image;
}

} // namespace exports::PdfPictures
