/*
 * Decides whether a path may be deleted and deletes it only then. Removal first drops paths that
 * name nothing, then asks for a refusal reason, and touches the disk only when there is none. An
 * empty result therefore means that nothing is left to report, and a text says why the file
 * stayed.
 */
#include "app/core/OwnFiles.h"

#include <system_error>

namespace app
{

namespace fs = std::filesystem;

namespace
{

constexpr std::string_view kGuidShape = "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx";

bool IsLowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

/// The folder with its links and dot segments resolved; none when that cannot be told.
std::optional<fs::path> Resolved(const fs::path& folder)
{
    std::error_code error;
    fs::path resolved = fs::weakly_canonical(fs::absolute(folder, error), error);
    if (error)
        return std::nullopt;
    return resolved;
}

} // namespace

std::optional<std::string> OwnFiles::Refusal(const fs::path& path, const fs::path& folder, const NamePattern& ownName)
{
    if (path.empty() || !path.has_filename())
        return "it does not name a file";
    std::error_code error;
    // Reads the entry itself without following it; a followed link would report its target's type
    // and pass as a regular file.
    const fs::file_status status = fs::symlink_status(path, error);
    if (fs::is_symlink(status))
        return "it is a link";
    if (fs::exists(status) && !fs::is_regular_file(status))
        return "it is not a regular file";
    // A bare file name has no parent, so the current folder stands in for it.
    const auto parent = Resolved(path.parent_path().empty() ? fs::path(".") : path.parent_path());
    const auto expected = Resolved(folder);
    if (!parent || !expected || *parent != *expected)
        return "it is outside the folder " + folder.string();
    // Without a pattern every name is refused.
    if (!ownName || !ownName(path.filename().string()))
        return "its name is not one the application gives its files";
    return std::nullopt;
}

std::optional<std::string> OwnFiles::Remove(const fs::path& path, const fs::path& folder, const NamePattern& ownName)
{
    std::error_code error;
    if (path.empty() || !fs::exists(fs::symlink_status(path, error)))
        return std::nullopt;
    if (auto refusal = Refusal(path, folder, ownName))
        return refusal;
    // False without an error means the file was already gone, which counts as done.
    if (!fs::remove(path, error) && error)
        return error.message();
    return std::nullopt;
}

bool OwnFiles::IsGuidName(std::string_view name, std::string_view extension)
{
    // The length test comes first, so the indexing below stays in range: for "log" the name must
    // have 36 + 1 + 3 = 40 characters.
    if (name.size() != kGuidShape.size() + 1 + extension.size() || name[kGuidShape.size()] != '.' ||
        name.substr(kGuidShape.size() + 1) != extension)
        return false;
    for (std::size_t i = 0; i < kGuidShape.size(); ++i)
        if (kGuidShape[i] == '-' ? name[i] != '-' : !IsLowerHex(name[i]))
            return false;
    return true;
}

} // namespace app
