/*
 * Picks log files from a folder tree and passes them to a callback. Each folder is judged on its
 * own: ProcessDirectory sorts its files by write time, chooses at most one, then descends into the
 * subfolders. A path that names a file is passed on directly, whatever its age.
 */
#include "app/log/RecursiveFileProcessor.h"

#include "app/log/AppLog.h"

#include <algorithm>
#include <vector>

namespace app
{

void RecursiveFileProcessor::ProcessPath(const std::filesystem::path& path, bool currentLogs, FileAction onFinish)
{
    _onFinish = std::move(onFinish);
    _currentLogs = currentLogs;
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error))
        ProcessFile(path);
    else if (std::filesystem::is_directory(path, error))
        ProcessDirectory(path);
    else
        AppLog::Log(path.string() + " is not a valid file or directory.");
}

void RecursiveFileProcessor::ProcessDirectory(const std::filesystem::path& folder)
{
    std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> files;
    std::vector<std::filesystem::path> folders;
    // Throws if the folder cannot be read, which also ends the caller's work.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        if (entry.is_regular_file())
            files.emplace_back(entry.last_write_time(), entry.path());
        else if (entry.is_directory())
            folders.push_back(entry.path());
    }
    // Oldest first.
    std::stable_sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // With write times 10, 20 and 30, the current log is the file of 30 and the previous one that
    // of 20. A lone file has no predecessor and is skipped when previous logs are wanted.
    if (_currentLogs && !files.empty())
        ProcessFile(files.back().second);
    else if (!_currentLogs && files.size() >= 2)
        ProcessFile(files[files.size() - 2].second);
    for (const std::filesystem::path& subfolder : folders)
        ProcessDirectory(subfolder);
}

void RecursiveFileProcessor::ProcessFile(const std::filesystem::path& file)
{
    // An exception from the callback passes through, so the line below is logged only after it
    // succeeded.
    if (_onFinish)
        _onFinish(file);
    AppLog::Log("Processed file '" + file.string() + "'.");
}

} // namespace app
