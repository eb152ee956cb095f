#pragma once

#include <filesystem>
#include <functional>

namespace app
{

/// Picks the device library's log files of one start from its log folder: in every folder level
/// the newest file (this start) or the second newest (the previous start).
class RecursiveFileProcessor
{
  public:
    using FileAction = std::function<void(const std::filesystem::path& file)>;

    /// A file is taken as it is; a folder is searched level by level; anything else is logged as
    /// " is not a valid file or directory.". `onFinish` runs for every file taken.
    void ProcessPath(const std::filesystem::path& path, bool currentLogs, FileAction onFinish);

  private:
    void ProcessDirectory(const std::filesystem::path& folder);
    void ProcessFile(const std::filesystem::path& file);

    FileAction _onFinish;
    bool _currentLogs = true;
};

} // namespace app
