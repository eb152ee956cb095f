#pragma once

#include "engine/render/PngFile.h"
#include "engine/render/RgbaImage.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

namespace test::pdf
{

/// Standard output of a shell command; the exit status goes to `status`.
inline std::string Capture(const std::string& command, int* status = nullptr)
{
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return output;
    std::array<char, 4096> buffer{};
    std::size_t read = 0;
    while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        output.append(buffer.data(), read);
    const int result = ::pclose(pipe);
    if (status != nullptr)
        *status = result;
    return output;
}

inline std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

/// qpdf's structural check passes (exit 0, or 3 for warnings only is not accepted).
inline bool QpdfCheck(const std::filesystem::path& path, std::string* report = nullptr)
{
    int status = -1;
    const std::string output = Capture("qpdf --check " + Quoted(path) + " 2>&1", &status);
    if (report != nullptr)
        *report = output;
    return status == 0;
}

inline int PageCount(const std::filesystem::path& path)
{
    return std::atoi(Capture("qpdf --show-npages " + Quoted(path) + " 2>/dev/null").c_str());
}

/// The text of one page (from 1), or of all pages with page 0.
inline std::string PageText(const std::filesystem::path& path, int page = 0)
{
    const std::string range = page > 0 ? " -f " + std::to_string(page) + " -l " + std::to_string(page) : "";
    return Capture("pdftotext -enc UTF-8" + range + " " + Quoted(path) + " - 2>/dev/null");
}

/// Full names of the form fields as qpdf reads them.
inline std::set<std::string> FieldNames(const std::filesystem::path& path)
{
    std::set<std::string> names;
    const auto json = nlohmann::json::parse(
        Capture("qpdf --json --json-key=acroform " + Quoted(path) + " 2>/dev/null"), nullptr, false);
    if (json.is_discarded() || !json.contains("acroform"))
        return names;
    for (const auto& field : json["acroform"]["fields"])
        names.insert(field["fullname"].get<std::string>());
    return names;
}

/// A field's value as qpdf reads it; nothing when there is no such field.
inline std::optional<std::string> FieldValue(const std::filesystem::path& path, const std::string& name)
{
    const auto json = nlohmann::json::parse(
        Capture("qpdf --json --json-key=acroform " + Quoted(path) + " 2>/dev/null"), nullptr, false);
    if (json.is_discarded() || !json.contains("acroform"))
        return std::nullopt;
    for (const auto& field : json["acroform"]["fields"])
        if (field["fullname"] == name)
        {
            // qpdf writes text strings as "u:" followed by the text.
            std::string value = field["value"].is_string() ? field["value"].get<std::string>() : std::string();
            return value.rfind("u:", 0) == 0 ? value.substr(2) : value;
        }
    return std::nullopt;
}

/// Page `page` rendered at 72 dpi (one pixel per point, rows from the top).
inline std::optional<engine::RgbaImage> Render(const std::filesystem::path& path, int page,
                                               const std::filesystem::path& scratchFolder)
{
    const std::filesystem::path stem = scratchFolder / "render";
    Capture("pdftoppm -r 72 -png -singlefile -f " + std::to_string(page) + " -l " + std::to_string(page) + " " +
            Quoted(path) + " " + Quoted(stem) + " 2>/dev/null");
    return engine::PngFile::Read(stem.string() + ".png");
}

/// The pixel at PDF point (x, y) of a page rendered by `Render`.
inline std::array<std::uint8_t, 4> PixelAt(const engine::RgbaImage& image, double x, double y)
{
    return image.At(static_cast<int>(x), image.height - 1 - static_cast<int>(y));
}

} // namespace test::pdf
