#pragma once

#include "engine/render/RgbaImage.h"

#include <filesystem>
#include <optional>
#include <string>

namespace engine
{

/// PNG (and JPEG) files of RGBA images. Writing goes through a temporary file beside the target, so a failed
/// write never leaves a half-written picture under the final name.
class PngFile
{
public:
    [[nodiscard]] static bool Write(const RgbaImage& image, const std::filesystem::path& path,
                                    std::string* error = nullptr);
    /// The same as a JPEG picture (alpha dropped) of `quality` 1..100, written the same safe way.
    [[nodiscard]] static bool WriteJpeg(const RgbaImage& image, const std::filesystem::path& path, int quality = 90,
                                        std::string* error = nullptr);
    /// Reads any PNG as RGBA; null when the file is missing or not a picture.
    [[nodiscard]] static std::optional<RgbaImage> Read(const std::filesystem::path& path, std::string* error = nullptr);
    /// Decodes PNG (or another picture format stb_image knows) bytes in memory.
    [[nodiscard]] static std::optional<RgbaImage> Decode(const void* data, std::size_t size,
                                                         std::string* error = nullptr);
};

} // namespace engine
