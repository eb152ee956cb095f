#include "engine/resources/Resources.h"

#include "engine/core/EngineLog.h"
#include "engine/io/FileReader.h"
#include "engine/io/Paths.h"

#include <algorithm>
#include <mutex>
#include <system_error>
#include <type_traits>

namespace engine
{

namespace
{

std::mutex& RootMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::optional<std::filesystem::path>& ChosenRoot()
{
    static std::optional<std::filesystem::path> root;
    return root;
}

// A name stays inside the resources folder: relative, and no part of it is "..".
bool IsSafeName(const std::filesystem::path& name)
{
    if (name.empty() || name.is_absolute() || name.has_root_name() || name.has_root_directory())
        return false;
    return std::none_of(name.begin(), name.end(), [](const auto& part) { return part == ".."; });
}

template <typename Container> std::optional<Container> ReadFile(const std::filesystem::path& path)
{
    FileContent content = ReadRegularFile(path, kMaxResourceFileBytes);
    if (!content.Ok())
    {
        EngineLog::Warning("Resource " + path.string() + " " + content.reason);
        return std::nullopt;
    }
    if constexpr (std::is_same_v<Container, std::string>)
        return std::move(content.bytes);
    else
        return Container(content.bytes.begin(), content.bytes.end());
}

} // namespace

std::filesystem::path Resources::Root()
{
    {
        std::lock_guard lock(RootMutex());
        if (ChosenRoot())
            return *ChosenRoot();
    }
    return Paths::ResourcesFolder();
}

void Resources::SetRoot(std::optional<std::filesystem::path> root)
{
    std::lock_guard lock(RootMutex());
    ChosenRoot() = std::move(root);
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view name)
{
    const std::filesystem::path relative(name);
    if (!IsSafeName(relative))
    {
        EngineLog::Warning("The resource name \"" + std::string(name) +
                           "\" is refused: it must stay inside the "
                           "resources folder.");
        return std::nullopt;
    }
    const std::filesystem::path exact = Root() / relative;
    std::error_code error;
    if (std::filesystem::is_regular_file(exact, error))
        return exact;

    // Without an extension: the first file of that folder, in name order, whose stem matches.
    const std::filesystem::path folder = exact.parent_path();
    const std::string stem = exact.filename().string();
    if (!std::filesystem::is_directory(folder, error))
        return std::nullopt;
    std::vector<std::filesystem::path> matches;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file(error) && entry.path().stem().string() == stem)
            matches.push_back(entry.path());
    if (matches.empty())
        return std::nullopt;
    std::sort(matches.begin(), matches.end());
    return matches.front();
}

std::optional<std::string> Resources::ReadText(std::string_view name)
{
    const auto path = Resolve(name);
    return path ? ReadFile<std::string>(*path) : std::nullopt;
}

std::optional<std::vector<std::uint8_t>> Resources::ReadBytes(std::string_view name)
{
    const auto path = Resolve(name);
    return path ? ReadFile<std::vector<std::uint8_t>>(*path) : std::nullopt;
}

} // namespace engine
