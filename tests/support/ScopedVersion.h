#pragma once

#include "app/core/SoftwareVersion.h"

namespace test
{

/// Makes the application run as build 1.9.2.11.28.25.14 while the object lives, and as this
/// build again afterwards.
class ScopedVersion
{
  public:
    ScopedVersion()
    {
        app::VersionData version;
        version.MajorVersion = "1";
        version.MinorVersion = "9";
        version.PatchVersion = "2";
        version.BuildMonthVersion = "11";
        version.BuildDayVersion = "28";
        version.BuildYearVersion = "25";
        version.BuildHhVersion = "14";
        app::SoftwareVersion::SetVersionData(version);
    }
    ~ScopedVersion() { app::SoftwareVersion::SetVersionData(app::VersionData::ThisBuild()); }
    ScopedVersion(const ScopedVersion&) = delete;
    ScopedVersion& operator=(const ScopedVersion&) = delete;
};

} // namespace test
