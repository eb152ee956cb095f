/*
 * Builds the support archive and posts it to the account service. SendLogsToServer gathers user,
 * token and serial numbers, lets ZipData pack them with the logs and the database, reads the
 * archive back into memory and hands the bytes to the web service. The archive file is removed
 * after a successful send or a failed build; after a failed send its path joins unsentBundles,
 * which DiscardUnsentBundles empties. The mutex guards that list and the serial number source.
 */
#include "app/log/LogBundle.h"

#include "accounts/LoginManager.h"
#include "app/core/OwnFiles.h"
#include "app/log/AppLog.h"
#include "app/log/ApplicationLog.h"
#include "app/log/RecursiveFileProcessor.h"
#include "app/security/StringCipher.h"
#include "data/DatabaseManager.h"
#include "data/web/WebService.h"
#include "engine/config/Config.h"
#include "engine/core/EngineLog.h"
#include "engine/io/FileReader.h"
#include "engine/io/Paths.h"
#include "platform/crypto/Base64.h"
#include "platform/zip/ZipWriter.h"

#include <ctime>
#include <mutex>
#include <vector>

namespace app
{

namespace
{

std::mutex stateMutex;
std::function<LogBundle::SerialNumbers()> serialNumberSource; // guarded by stateMutex
std::vector<std::filesystem::path> unsentBundles;             // guarded by stateMutex

// Turns a refused read into an exception, so one unreadable file ends the whole build. The same
// size limit is passed for logs, database and finished archive.
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path)
{
    const engine::FileContent content = engine::ReadRegularFile(path, engine::kMaxLogFileBytes);
    if (!content.Ok())
        throw std::runtime_error(path.string() + " " + content.reason);
    return std::vector<std::uint8_t>(content.bytes.begin(), content.bytes.end());
}

std::string EntryName(std::string_view kind) { return ApplicationLog::GenerateNewFileName(kind); }

void AddFile(platform::ZipWriter& zip, std::string_view kind, const std::filesystem::path& path)
{
    const std::vector<std::uint8_t> bytes = ReadFile(path);
    zip.AddEntry(EntryName(kind), bytes, std::time(nullptr));
}

// Lets optional files be skipped: an empty path, a missing file or a failed query counts as absent
// and does not throw.
bool Exists(const std::filesystem::path& path)
{
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

/// Deletes a bundle this process made; the gate keeps anything else (never expected) in place.
void RemoveQuietly(const std::filesystem::path& path)
{
    const auto refusal = OwnFiles::Remove(path, AppLog::Instance().DataFolder(),
                                          [](std::string_view name) { return OwnFiles::IsGuidName(name, "package"); });
    if (refusal)
        AppLog::LogWarning("Log bundle " + path.string() + " left in place: " + *refusal);
}

/// Restores the log's file writing however the bundle ends.
class WriteToFilePause
{
  public:
    // Remembers the earlier state instead of assuming it was on, so a log that was not writing to
    // file stays that way afterwards.
    WriteToFilePause() : _previous(AppLog::Instance().IsWriteToFile()) { AppLog::SetWriteToFile(false); }
    ~WriteToFilePause() { AppLog::SetWriteToFile(_previous); }
    WriteToFilePause(const WriteToFilePause&) = delete;
    WriteToFilePause& operator=(const WriteToFilePause&) = delete;

  private:
    bool _previous;
};

} // namespace

std::string LogBundle::GenerateEncryptedUserDetails(std::string_view userName, std::string_view token,
                                                    std::string_view esn, std::string_view previousEsn)
{
    std::string block;
    // An empty value still gets its carriage return, so positions stay fixed: "ann", "t", "1" and
    // an empty last value give "ann\rt\r1\r\r".
    for (const std::string_view part : {userName, token, esn, previousEsn})
        block.append(part).push_back('\r');
    return StringCipher::Encrypt(block, engine::Config::Instance().GetOr("log_bundle.user_details_pass_phrase", ""));
}

std::string LogBundle::DecryptLogFile(const std::filesystem::path& path)
{
    const std::vector<std::uint8_t> bytes = ReadFile(path);
    const std::string text(bytes.begin(), bytes.end());
    std::size_t lineEnd = text.find('\n');
    // The header is plain text and is taken without its line break. When the file has no line
    // break at all, the whole text is the header and the loop does not run.
    std::string result = text.substr(0, lineEnd);
    while (lineEnd != std::string::npos)
    {
        const std::size_t start = lineEnd + 1;
        lineEnd = text.find('\n', start);
        // The last line may lack a line break, in which case it runs to the end of the text. In
        // "H\nSGk=" the header ends at 1, the next line starts at 2 and decodes to "Hi", giving
        // "HHi\n"; in files from the log writer the empty line after the header supplies the break
        // between them.
        const std::string_view line =
            std::string_view(text).substr(start, lineEnd == std::string::npos ? std::string::npos : lineEnd - start);
        const auto decoded = platform::Base64::Decode(line);
        if (!decoded)
            throw std::runtime_error("A line of the log " + path.filename().string() + " is not valid Base64");
        result.append(decoded->begin(), decoded->end()).push_back('\n');
    }
    return result;
}

std::filesystem::path LogBundle::ZipData(bool currentLogs, const std::filesystem::path& appLogPath,
                                         const std::filesystem::path& wrapperLogPath,
                                         const std::filesystem::path& sdkLogPath,
                                         const std::filesystem::path& databasePath,
                                         const std::filesystem::path& sdkLogFolder, std::string_view userName,
                                         std::string_view token, std::string_view esn, std::string_view previousEsn)
{
    // The archive holds the database and the user's token: never pack it without protection.
    const std::string password = engine::Config::Instance().GetOr("log_bundle.zip_password", "");
    // Checked before an archive name is made, so a missing setting leaves nothing to clean up.
    if (password.empty() || engine::Config::Instance().GetOr("log_bundle.user_details_pass_phrase", "").empty())
        throw std::runtime_error("The log bundle needs the settings log_bundle.zip_password and "
                                 "log_bundle.user_details_pass_phrase");
    const std::filesystem::path archive = AppLog::GenerateNewFilePath("package");
    try
    {
        platform::ZipWriter zip(archive, password, kCompressionLevel);
        zip.AddEntry(EntryName("z"), GenerateEncryptedUserDetails(userName, token, esn, previousEsn),
                     std::time(nullptr));
        // The application log goes in decoded, while the other files are packed byte for byte. A
        // line that is not Base64 throws and so ends the build.
        zip.AddEntry(EntryName("l"), DecryptLogFile(appLogPath), std::time(nullptr));
        // Not guarded by Exists, unlike the two logs below: a bundle without its database is a
        // failure.
        AddFile(zip, "d", databasePath);
        if (Exists(wrapperLogPath))
            AddFile(zip, "wl", wrapperLogPath);
        if (Exists(sdkLogPath))
            AddFile(zip, "sdkl", sdkLogPath);
        RecursiveFileProcessor processor;
        // Adds at most one file per folder, chosen by age according to currentLogs. The callback
        // holds a reference to zip, which is fine because ProcessPath calls it before returning.
        processor.ProcessPath(sdkLogFolder, currentLogs,
                              [&zip](const std::filesystem::path& file) { AddFile(zip, "swl", file); });
        // The archive has to be finished here, since the caller reads the file as soon as the path
        // is returned.
        zip.Close();
    }
    catch (...)
    {
        // The writer was declared inside the try block, so it is already destroyed when its file
        // is removed.
        RemoveQuietly(archive);
        throw;
    }
    return archive;
}

void LogBundle::SendLogsToServer(bool currentLog, std::string_view comment, Action success, Action error)
{
    // Neither callback runs on this path, so a caller must not wait for one.
    if (currentLog ? !AppLog::IsCurrentLogExist() : !AppLog::IsPreviousLogExist())
        return;

    std::filesystem::path archive;
    std::vector<std::uint8_t> bytes;
    std::optional<std::string> session = accounts::LoginManager::TokenPennatel();
    try
    {
        // Lives only as long as the try block. It is destroyed before a catch handler starts, so
        // the exception logged there is written under the restored setting.
        const WriteToFilePause pause;
        const std::optional<std::string> userName = accounts::LoginManager::Username();
        // Without a user name the token stays empty, and the bundle is still built.
        const std::string token = userName ? accounts::LoginManager::GetUserToken(*userName) : std::string();
        // The bundle copies the database file alone; its newest rows may still sit in the log beside it.
        (void)data::DatabaseManager::Checkpoint();
        SerialNumbers serials;
        {
            const std::lock_guard lock(stateMutex);
            // The source runs with stateMutex held, so it must not call SetSerialNumberSource or
            // DiscardUnsentBundles, which lock the same mutex.
            if (serialNumberSource)
                serials = serialNumberSource();
        }
        archive = ZipData(currentLog, currentLog ? AppLog::CurrentLogPath() : AppLog::PreviousLogPath(),
                          currentLog ? AppLog::CurrentWrapperLogPath() : AppLog::PreviousWrapperLogPath(),
                          currentLog ? AppLog::CurrentSdkLogPath() : AppLog::PreviousSdkLogPath(),
                          data::DatabaseManager::DatabasePath(), AppLog::DeviceLibraryLogFolder(),
                          userName.value_or(""), token, serials.esn, serials.previousEsn.value_or(""));
        bytes = ReadFile(archive);
    }
    catch (const std::exception& exception)
    {
        // The path is still empty if ZipData threw, as that method removes its own file; it is set
        // when reading the archive back failed.
        RemoveQuietly(archive);
        AppLog::LogException(exception);
        if (error)
            error();
        return;
    }

    data::WebService::PostFields fields = {
        {"dev", data::WebService::DevKey()}, {"session", session.value_or("Guest")}, {"platform", "Linux"}};
    if (!comment.empty())
        fields.emplace_back("note", std::string(comment));
    // The callback keeps its own copy of the path and owns both actions, because this method may
    // have returned by the time the response arrives.
    data::WebService::CallWebService(
        data::ServerRequest::SendLogReport, fields,
        [archive, success = std::move(success), error = std::move(error)](const data::WebServiceResponse& response)
        {
            if (response.Success())
            {
                // The archive holds a copy of the database: it goes as soon as the service has it.
                RemoveQuietly(archive);
                if (success)
                    success();
                return;
            }
            {
                // The lock ends with this block, before the error action runs, so that action may
                // itself call DiscardUnsentBundles.
                const std::lock_guard lock(stateMutex);
                unsentBundles.push_back(archive);
            }
            engine::EngineLog::Error(response.Message().value_or(""));
            if (error)
                error();
        },
        false, data::WebService::PostData{{"logzip", std::move(bytes)}});
}

void LogBundle::DiscardUnsentBundles()
{
    std::vector<std::filesystem::path> bundles;
    {
        const std::lock_guard lock(stateMutex);
        // Takes the whole list in one step, so deleting and logging happen without the lock and no
        // bundle is handled twice. A send still in progress is not listed yet; it adds itself if
        // it fails.
        bundles.swap(unsentBundles);
    }
    for (const std::filesystem::path& bundle : bundles)
        RemoveQuietly(bundle);
}

void LogBundle::SetSerialNumberSource(std::function<SerialNumbers()> source)
{
    const std::lock_guard lock(stateMutex);
    serialNumberSource = std::move(source);
}

} // namespace app
