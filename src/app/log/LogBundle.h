#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace app
{

/// The support bundle: the application log of this or the previous start (decoded to plain
/// text), the local database, the device logs and an enciphered block of user details, packed
/// into one zip archive protected with the traditional PKWARE encryption and posted to the
/// account service as the request `SendLogReport`.
///
/// Settings (engine::Config): "log_bundle.zip_password" and "log_bundle.user_details_pass_phrase".
/// The archive is deleted once the service has it; after a failed send it is kept until
/// `DiscardUnsentBundles` (the log-sending screen calls it when the user leaves).
class LogBundle
{
  public:
    using Action = std::function<void()>;

    static constexpr int kCompressionLevel = 3;

    /// The serial numbers the bundle names: the device's and the one used before.
    struct SerialNumbers
    {
        std::string esn;
        std::optional<std::string> previousEsn;
    };

    LogBundle() = delete;

    /// Builds and queues the bundle of this start (`currentLog`) or the previous one. Nothing
    /// happens when that start's log does not exist. `success` or `error` runs later on the main
    /// thread; a bundle that cannot be built runs `error` too (and nothing is sent).
    static void SendLogsToServer(bool currentLog, std::string_view comment, Action success, Action error);

    /// Packs the archive and returns its path (a fresh name in the data folder, extension
    /// "package"). Throws on any failure, leaving no archive behind.
    [[nodiscard]] static std::filesystem::path
    ZipData(bool currentLogs, const std::filesystem::path& appLogPath, const std::filesystem::path& wrapperLogPath,
            const std::filesystem::path& sdkLogPath, const std::filesystem::path& databasePath,
            const std::filesystem::path& sdkLogFolder, std::string_view userName, std::string_view token,
            std::string_view esn, std::string_view previousEsn);

    /// The four values, each followed by a carriage return, enciphered under the pass phrase.
    [[nodiscard]] static std::string GenerateEncryptedUserDetails(std::string_view userName, std::string_view token,
                                                                  std::string_view esn, std::string_view previousEsn);

    /// The log file as plain text: its header line, then every later line decoded from Base64,
    /// each ended by a line break. Throws `std::runtime_error` for a line that is not Base64.
    [[nodiscard]] static std::string DecryptLogFile(const std::filesystem::path& path);

    /// Deletes the archives of sends that failed.
    static void DiscardUnsentBundles();

    /// Where the serial numbers come from (the application data manager sets it).
    static void SetSerialNumberSource(std::function<SerialNumbers()> source);
};

} // namespace app
