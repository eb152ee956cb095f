#include "engine/render/PngFile.h"

#include "engine/io/FileReader.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

namespace engine
{

namespace
{

void SetError(std::string* error, std::string text)
{
    if (error != nullptr)
        *error = std::move(text);
}

void AppendBytes(void* context, void* data, int size)
{
    auto& bytes = *static_cast<std::vector<unsigned char>*>(context);
    const auto* begin = static_cast<const unsigned char*>(data);
    bytes.insert(bytes.end(), begin, begin + size);
}

bool WriteBytes(const std::vector<unsigned char>& bytes, const std::filesystem::path& path, std::string* error)
{
    std::filesystem::path temporary = path;
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out)
        {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            SetError(error, "cannot write " + path.string());
            return false;
        }
    }
    std::error_code renameError;
    std::filesystem::rename(temporary, path, renameError);
    if (renameError)
    {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        SetError(error, "cannot write " + path.string() + ": " + renameError.message());
        return false;
    }
    return true;
}

} // namespace

bool PngFile::Write(const RgbaImage& image, const std::filesystem::path& path, std::string* error)
{
    if (!image.IsValid())
    {
        SetError(error, "the image is empty or its pixel buffer does not match its size");
        return false;
    }
    std::vector<unsigned char> bytes;
    if (stbi_write_png_to_func(AppendBytes, &bytes, image.width, image.height, 4, image.pixels.data(),
                               image.width * 4) == 0)
    {
        SetError(error, "PNG encoding failed");
        return false;
    }
    return WriteBytes(bytes, path, error);
}

bool PngFile::WriteJpeg(const RgbaImage& image, const std::filesystem::path& path, int quality, std::string* error)
{
    if (!image.IsValid())
    {
        SetError(error, "the image is empty or its pixel buffer does not match its size");
        return false;
    }
    std::vector<unsigned char> bytes;
    if (stbi_write_jpg_to_func(AppendBytes, &bytes, image.width, image.height, 4, image.pixels.data(),
                               std::clamp(quality, 1, 100)) == 0)
    {
        SetError(error, "JPEG encoding failed");
        return false;
    }
    return WriteBytes(bytes, path, error);
}

std::optional<RgbaImage> PngFile::Read(const std::filesystem::path& path, std::string* error)
{
    const FileContent content = ReadRegularFile(path, kMaxResourceFileBytes);
    if (!content.Ok())
    {
        SetError(error, path.string() + " " + content.reason);
        return std::nullopt;
    }
    auto image = Decode(content.bytes.data(), content.bytes.size(), error);
    if (!image && error != nullptr)
        *error = path.string() + ": " + *error;
    return image;
}

std::optional<RgbaImage> PngFile::Decode(const void* data, std::size_t size, std::string* error)
{
    if (data == nullptr || size == 0 || size > static_cast<std::size_t>(INT32_MAX))
    {
        SetError(error, "no picture data");
        return std::nullopt;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* decoded = stbi_load_from_memory(static_cast<const stbi_uc*>(data), static_cast<int>(size), &width,
                                             &height, &channels, 4);
    if (decoded == nullptr)
    {
        SetError(error, std::string("not a readable picture (") + stbi_failure_reason() + ")");
        return std::nullopt;
    }
    RgbaImage image;
    image.width = width;
    image.height = height;
    image.pixels.assign(decoded, decoded + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(decoded);
    return image;
}

} // namespace engine
