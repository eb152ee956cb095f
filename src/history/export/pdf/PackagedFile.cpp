/*
 * Keeps working copies of packaged files up to date. A copy that already matches byte for byte is
 * left alone; otherwise a fresh one is written beside the target and renamed over it, so the
 * target path holds either the old content or the complete new one.
 */
#include "history/export/pdf/PackagedFile.h"

#include "history/export/pdf/PdfExportError.h"

#include <array>
#include <atomic>
#include <fstream>
#include <string>
#include <system_error>
#include <unistd.h>

namespace exports::PackagedFile
{

namespace
{

// A missing target fails the size query and counts as different. Equal sizes are then compared in
// 64 KiB blocks: 100,000 bytes take one read of 65,536 and one of 34,464, which reaches the end of
// both files.
bool SameBytes(const std::filesystem::path& a, const std::filesystem::path& b)
{
    std::error_code error;
    const auto sizeA = std::filesystem::file_size(a, error);
    if (error)
        return false;
    const auto sizeB = std::filesystem::file_size(b, error);
    if (error || sizeA != sizeB)
        return false;
    std::ifstream fileA(a, std::ios::binary);
    std::ifstream fileB(b, std::ios::binary);
    if (!fileA || !fileB)
        return false;
    std::array<char, 64 * 1024> bufferA{};
    std::array<char, 64 * 1024> bufferB{};
    while (fileA && fileB)
    {
        fileA.read(bufferA.data(), bufferA.size());
        fileB.read(bufferB.data(), bufferB.size());
        if (fileA.gcount() != fileB.gcount() ||
            !std::equal(bufferA.begin(), bufferA.begin() + fileA.gcount(), bufferB.begin()))
            return false;
    }
    return fileA.eof() && fileB.eof();
}

// The name stays in the target's folder because a rename cannot cross file systems; process id and
// counter keep parallel copies apart.
std::filesystem::path TemporaryName(const std::filesystem::path& target)
{
    static std::atomic<unsigned> counter{0};
    return target.parent_path() /
           (target.filename().string() + ".part-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
}

} // namespace

std::filesystem::path EnsureCopy(const std::filesystem::path& packaged, const std::filesystem::path& target)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(packaged, error))
        throw PdfExportError("Packaged file " + packaged.string() + " is missing");
    if (SameBytes(packaged, target))
        return target;

    std::filesystem::create_directories(target.parent_path(), error);
    const std::filesystem::path temporary = TemporaryName(target);
    std::filesystem::copy_file(packaged, temporary, std::filesystem::copy_options::overwrite_existing, error);
    if (!error)
        std::filesystem::rename(temporary, target, error);
    if (error)
    {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw PdfExportError("Cannot copy " + packaged.string() + " to " + target.string() + ": " + error.message());
    }
    return target;
}

} // namespace exports::PackagedFile
