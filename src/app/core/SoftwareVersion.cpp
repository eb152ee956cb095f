/*
 * Holds the running build's version and its build manifest in two process-wide optionals behind
 * one mutex, and derives texts and numbers from them. The version comes through Current, which on
 * first use takes the packaged resource text through Base64 and VersionDataReader, and falls back
 * to the local clock when that fails. The manifest is filled by ReadBuildInfo, so BuildManifest
 * gives nothing until that has run. IsVersionChanged compares the full version text with the one
 * in the key-value store and, on a difference, clears the store but for a few keys.
 */
#include "app/core/SoftwareVersion.h"

#include "app/core/VersionDataReader.h"
#include "app/log/AppLog.h"
#include "app/log/ApplicationLog.h"
#include "engine/io/JsonText.h"
#include "engine/resources/Resources.h"
#include "engine/storage/KeyValueStore.h"
#include "platform/crypto/Base64.h"

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <ctime>
#include <mutex>
#include <vector>

namespace app
{

namespace
{

// Not recursive, so it is held just long enough to copy or assign: logging under it could ask for
// the version and lock it again.
std::mutex versionMutex;
std::optional<VersionData> versionData;         // guarded by versionMutex; read on first use
std::optional<BuildManifestData> buildManifest; // guarded by versionMutex

// The log's path keys survive a version change: without them the log cannot find, and so never
// removes, the files of the starts before the change.
constexpr std::array kKeysKeptOnVersionChange = {
    ApplicationLog::kCurrentLogFilePathKey,    ApplicationLog::kPrevLogFilePathKey,
    ApplicationLog::kCurrentWrapperLogPathKey, ApplicationLog::kPrevWrapperLogPathKey,
    ApplicationLog::kCurrentSdkLogPathKey,     ApplicationLog::kPrevSdkLogPathKey,
};

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// The views point into the caller's text, which must outlive them. There is one part more than
// there are dots: "1..2" gives "1", "" and "2", and an empty text gives one empty part.
std::vector<std::string_view> SplitAtDots(std::string_view version)
{
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;)
    {
        const std::size_t dot = version.find('.', start);
        parts.push_back(
            Trim(version.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start)));
        if (dot == std::string_view::npos)
            break;
        start = dot + 1;
    }
    return parts;
}

// A part counts only when all of it is a number that fits: "10" gives 10, while "10b", an empty
// part or a missing one gives 0.
long long PartNumber(const std::vector<std::string_view>& parts, std::size_t index)
{
    if (index >= parts.size())
        return 0;
    long long value = 0;
    const std::string_view part = parts[index];
    const auto [last, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    return error == std::errc() && last == part.data() + part.size() ? value : 0;
}

VersionData Current()
{
    {
        const std::lock_guard lock(versionMutex);
        if (versionData)
            return *versionData;
    }
    // Read outside the lock: reading logs, and the log header asks for the version.
    VersionData read = VersionData::ThisBuild();
    const std::lock_guard lock(versionMutex);
    // Another thread may have stored its record, or SetVersionData a replacement, during the read.
    // What was stored first is kept, so callers agree on one version.
    if (!versionData)
        versionData = std::move(read);
    return *versionData;
}

} // namespace

VersionData VersionData::MadeNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    VersionData data;
    data.BuildMonthVersion = std::to_string(local.tm_mon + 1);
    data.BuildDayVersion = std::to_string(local.tm_mday);
    // tm_year counts from 1900, so 2005 is 105 and leaves 5, padded to "05". Only the year is
    // padded: 7 March 2005 at nine gives "3", "7", "05" and "9".
    const int year = local.tm_year % 100;
    data.BuildYearVersion = (year < 10 ? "0" : "") + std::to_string(year);
    data.BuildHhVersion = std::to_string(local.tm_hour);
    return data;
}

VersionData VersionData::ThisBuild()
{
    const std::string name = std::string(SoftwareVersion::VersionFolder) + "/" + SoftwareVersion::VersionFilenameBin;
    const auto text = engine::Resources::ReadText(name);
    // An absent resource falls back without a log line; the two failures below are logged.
    if (!text)
        return MadeNow();
    const auto bytes = platform::Base64::Decode(*text);
    if (!bytes)
    {
        AppLog::LogError("The version resource is not Base64 text; using a version made now");
        return MadeNow();
    }
    std::string error;
    auto data = VersionDataReader::Read(*bytes, error);
    if (!data)
    {
        AppLog::LogError("The version resource cannot be read (" + error + "); using a version made now");
        return MadeNow();
    }
    return *data;
}

// BuildNumber is left out, so builds that differ in nothing else count as the same version in
// IsVersionChanged.
std::string VersionData::ToString() const
{
    return MajorVersion + "." + MinorVersion + "." + PatchVersion + "." + BuildMonthVersion + "." + BuildDayVersion +
           "." + BuildYearVersion + "." + BuildHhVersion;
}

std::string SoftwareVersion::Version() { return Current().ToString(); }

std::string SoftwareVersion::ShortVersion()
{
    // One copy serves all three parts, so they cannot come from two different records.
    const VersionData data = Current();
    std::string version = data.MajorVersion + "." + data.MinorVersion;
    if (!data.PatchVersion.empty())
        version += "." + data.PatchVersion;
    return version;
}

std::string SoftwareVersion::PrevVersion()
{
    return engine::KeyValueStore::Instance().GetString(PrevSoftwareVersionKey);
}

std::string SoftwareVersion::BuildNumber() { return Current().BuildNumber; }

std::string SoftwareVersion::VersionWithPlatform()
{
    // Desktop Linux has no store suffix of its own.
    constexpr const char* kPlatformSuffix = "";
    return "V" + ShortVersion() + "_" + kPlatformSuffix;
}

int SoftwareVersion::GerShortVersionNumeric(std::string_view version)
{
    const std::vector<std::string_view> parts = SplitAtDots(version);
    std::string digits;
    // A missing part adds "0" but an empty one adds nothing: "1.9" gives "190", while "1..2" gives
    // "12".
    for (std::size_t i = 0; i < 3; ++i)
        digits += i < parts.size() ? std::string(parts[i]) : std::string("0");
    int value = 0;
    const auto [last, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Digits followed by other text, or too large for int, give 0 rather than a partial number.
    return error == std::errc() && last == digits.data() + digits.size() ? value : 0;
}

int SoftwareVersion::CompareVersions(std::string_view left, std::string_view right)
{
    const std::vector<std::string_view> leftParts = SplitAtDots(left);
    const std::vector<std::string_view> rightParts = SplitAtDots(right);
    // Parts after the third are ignored, so "1.8.10.3.7.25.9" equals "1.8.10". For 1.8.10 against
    // 1.9.0 the majors tie and 8 < 9 settles it as -1 before the patch is looked at.
    for (std::size_t i = 0; i < 3; ++i)
    {
        const long long a = PartNumber(leftParts, i);
        const long long b = PartNumber(rightParts, i);
        if (a != b)
            return a < b ? -1 : 1;
    }
    return 0;
}

// The call that finds a change also stores the new version, so a repeat returns false; a caller
// that needs the answer twice must keep it.
bool SoftwareVersion::IsVersionChanged()
{
    engine::KeyValueStore& store = engine::KeyValueStore::Instance();
    const std::string version = Version();
    if (store.HasKey(SoftwareVersionKey) && store.GetString(SoftwareVersionKey) == version)
        return false;

    // The old version and the kept keys must be read before DeleteAll wipes them.
    const std::string old = store.GetString(SoftwareVersionKey);
    std::vector<std::pair<const char*, std::string>> kept;
    for (const char* key : kKeysKeptOnVersionChange)
    {
        if (store.HasKey(key))
            kept.emplace_back(key, store.GetString(key));
    }
    store.DeleteAll();
    for (const auto& [key, value] : kept)
        store.SetString(key, value);
    store.SetString(SoftwareVersionKey, version);
    if (!old.empty())
        store.SetString(PrevSoftwareVersionKey, old);
    (void)store.Save();
    return true;
}

void SoftwareVersion::ReadBuildInfo()
{
    AppLog::Log("Reading build info ...");
    BuildManifestData manifest;
    bool found = false;
    const std::string name = std::string(VersionFolder) + "/" + BuildManifestName;
    if (const auto text = engine::Resources::ReadText(name))
    {
        std::string reason;
        // A text that fails to parse becomes a null value, which the object check below rejects
        // with the same warning.
        const nlohmann::json json = engine::ParseJsonText(*text, reason).value_or(nlohmann::json());
        if (json.is_object())
        {
            // A missing or non-text field gives an empty text, since get would throw on another
            // type. The iterator named found hides the outer flag here.
            const auto field = [&json](const char* key)
            {
                const auto found = json.find(key);
                return found != json.end() && found->is_string() ? found->get<std::string>() : std::string();
            };
            manifest.scmCommitId = field("scmCommitId");
            manifest.scmBranch = field("scmBranch");
            manifest.buildNumber = field("buildNumber");
            manifest.buildStartTime = field("buildStartTime");
            manifest.projectId = field("projectId");
            manifest.bundleId = field("bundleId");
            manifest.engineVersion = field("engineVersion");
            manifest.xcodeVersion = field("xcodeVersion");
            manifest.cloudBuildTargetName = field("cloudBuildTargetName");
            found = true;
        }
        else
        {
            AppLog::LogWarning("The build manifest is not a JSON object");
        }
    }
    {
        const std::lock_guard lock(versionMutex);
        buildManifest = found ? std::optional(manifest) : std::nullopt;
    }
    AppLog::Log("Build Date: " + manifest.buildStartTime + ", Build Branch: " + manifest.scmBranch +
                ", Build Commit: " + manifest.scmCommitId);
}

std::optional<BuildManifestData> SoftwareVersion::BuildManifest()
{
    const std::lock_guard lock(versionMutex);
    return buildManifest;
}

// Later calls of Current return this record without reading the resource.
void SoftwareVersion::SetVersionData(VersionData data)
{
    const std::lock_guard lock(versionMutex);
    versionData = std::move(data);
}

} // namespace app
