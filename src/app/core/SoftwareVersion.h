#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace app
{

/// The version parts of the running build, all texts.
struct VersionData
{
    std::string MajorVersion = "0";
    std::string MinorVersion = "0";
    std::string PatchVersion = "0";
    std::string BuildMonthVersion = "0";
    std::string BuildDayVersion = "0";
    std::string BuildYearVersion = "0";
    std::string BuildHhVersion = "0";
    std::string BuildNumber = "0";

    /// The record of the packaged resource "Version/Version", or `MadeNow()` when there is none
    /// or it cannot be read (the reason is logged).
    [[nodiscard]] static VersionData ThisBuild();
    /// A record made without the resource: "0" for the version and build number, and the month,
    /// day, two-digit year and hour of the local time now.
    [[nodiscard]] static VersionData MadeNow();

    /// The seven parts joined by dots: major, minor, patch, month, day, year, hour.
    [[nodiscard]] std::string ToString() const;
};

/// What the build wrote about itself next to the version (resource "Version/BuildManifest").
struct BuildManifestData
{
    std::string scmCommitId;
    std::string scmBranch;
    std::string buildNumber;
    std::string buildStartTime;
    std::string projectId;
    std::string bundleId;
    std::string engineVersion;
    std::string xcodeVersion;
    std::string cloudBuildTargetName;
};

/// The version of the running build, read from the packaged resource on first use. Tests may
/// replace it with `SetVersionData`.
class SoftwareVersion
{
  public:
    static constexpr const char* VersionFolder = "Version";
    static constexpr const char* VersionFilenameBin = "Version";
    static constexpr const char* BuildManifestName = "BuildManifest";
    static constexpr const char* SoftwareVersionKey = "SoftwareVersion";
    static constexpr const char* PrevSoftwareVersionKey = "PrevSoftwareVersion";

    SoftwareVersion() = delete;

    /// The full seven-part form; what the key-value store and the log header keep.
    [[nodiscard]] static std::string Version();
    /// "major.minor", followed by "." and the patch part when that is not empty.
    [[nodiscard]] static std::string ShortVersion();
    /// The stored previous version, or the empty string.
    [[nodiscard]] static std::string PrevVersion();
    [[nodiscard]] static std::string BuildNumber();
    /// "V" + short version + "_" + the platform suffix (empty on this platform).
    [[nodiscard]] static std::string VersionWithPlatform();

    /// Major, minor and patch digits written one after another as one number ("1.8.10" gives
    /// 1810, "1.9" gives 190); 0 when the result is not a number. Not an order of versions: use
    /// `CompareVersions` for that.
    [[nodiscard]] static int GerShortVersionNumeric(std::string_view version);
    /// Orders two versions by major, minor and patch, each compared as a number (missing parts
    /// count as 0): negative when `left` is older, 0 when equal, positive when newer. So 1.8.10 is
    /// older than 1.9.0. A part that is not a number counts as 0.
    [[nodiscard]] static int CompareVersions(std::string_view left, std::string_view right);

    /// True when the store does not hold this build's version. Then the whole key-value store is
    /// cleared except the log files' path keys (so the log still removes the files of earlier
    /// starts), "SoftwareVersion" is set to `Version()` and, when a version was stored before,
    /// "PrevSoftwareVersion" to it. Has these effects on every call that finds a change.
    [[nodiscard]] static bool IsVersionChanged();

    /// Reads the build manifest (when packaged) and logs its date, branch and commit.
    static void ReadBuildInfo();
    /// The manifest read by `ReadBuildInfo`, or nothing.
    [[nodiscard]] static std::optional<BuildManifestData> BuildManifest();

    static void SetVersionData(VersionData data);
};

} // namespace app
