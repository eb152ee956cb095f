#include "device/host/PackagedAssets.h"

#include "engine/io/FileReader.h"
#include "engine/resources/Resources.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <mutex>
#include <stdexcept>

namespace device
{

namespace
{
std::mutex gMutex;
std::optional<std::filesystem::path> gFolder;
} // namespace

std::filesystem::path PackagedAssets::Folder()
{
    const std::lock_guard lock(gMutex);
    return gFolder.value_or(engine::Resources::Root() / "StreamingAssets");
}

void PackagedAssets::SetFolder(std::optional<std::filesystem::path> folder)
{
    const std::lock_guard lock(gMutex);
    gFolder = std::move(folder);
}

std::optional<std::vector<std::uint8_t>> PackagedAssets::ReadBytes(const std::filesystem::path& path,
                                                                   std::string& error)
{
    const engine::FileContent content = engine::ReadRegularFile(path, engine::kMaxResourceFileBytes);
    if (!content.Ok())
    {
        error = path.string() + " " + content.reason;
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(content.bytes.begin(), content.bytes.end());
}

void WriteFileAtomically(const std::filesystem::path& target, const std::vector<std::uint8_t>& bytes)
{
    static std::atomic<unsigned> counter = 0;
    const auto temporary = std::filesystem::path(target).concat(".part-" + std::to_string(::getpid()) + "-" +
                                                                std::to_string(counter.fetch_add(1)));
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out)
        {
            out.close();
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            throw std::runtime_error("Cannot write " + temporary.string());
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, target, error);
    if (error)
    {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw std::runtime_error("Cannot rename " + temporary.string() + " to " + target.string() + ": " +
                                 error.message());
    }
}

} // namespace device
