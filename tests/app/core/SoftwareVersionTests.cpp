#include "app/core/SoftwareVersion.h"
#include "app/core/VersionDataReader.h"
#include "app/log/ApplicationLog.h"
#include "engine/io/Paths.h"
#include "engine/resources/Resources.h"
#include "engine/storage/KeyValueStore.h"
#include "platform/crypto/Base64.h"
#include "shell/startup/UISplashScene.h"
#include "support/ScopedVersion.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{

using app::SoftwareVersion;

struct CompareCase
{
    const char* left;
    const char* right;
    int expected;
};

class CompareVersionsTest : public testing::TestWithParam<CompareCase>
{
};

TEST_P(CompareVersionsTest, OrdersPartByPartAsNumbers)
{
    const CompareCase& c = GetParam();
    EXPECT_EQ(SoftwareVersion::CompareVersions(c.left, c.right), c.expected) << c.left << " vs " << c.right;
}

INSTANTIATE_TEST_SUITE_P(Versions, CompareVersionsTest,
                         testing::Values(CompareCase{"1.8.10", "1.9.0", -1}, CompareCase{"1.9.0", "1.8.10", 1},
                                         CompareCase{"1.9.2", "1.9.2", 0}, CompareCase{"1.9.2", "1.9.3", -1},
                                         CompareCase{"1.10", "1.9.9", 1}, CompareCase{"1.9", "1.9.0", 0},
                                         CompareCase{"1.9.2.11.28.25.14", "1.9.2", 0},
                                         CompareCase{" 2 . 0 . 1 ", "2.0.1", 0}, CompareCase{"2.0.0", "10.0.0", -1}));

/// A record of the eight members written as the build writes it, with "0" shared by reference.
std::vector<std::uint8_t> RecordWithSharedString()
{
    std::vector<std::uint8_t> out;
    const auto int32 = [&](std::int32_t v)
    {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<std::uint8_t>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xff));
    };
    const auto text = [&](const std::string& s)
    {
        out.push_back(static_cast<std::uint8_t>(s.size()));
        out.insert(out.end(), s.begin(), s.end());
    };
    out.push_back(0);
    int32(1);
    int32(-1);
    int32(1);
    int32(0);
    out.push_back(5);
    int32(1);
    text("VersionData");
    const char* names[] = {"MajorVersion",    "MinorVersion",     "PatchVersion",   "BuildMonthVersion",
                           "BuildDayVersion", "BuildYearVersion", "BuildHhVersion", "BuildNumber"};
    int32(8);
    for (const char* name : names)
        text(name);
    for (int i = 0; i < 8; ++i)
        out.push_back(1);
    int32(2);
    const char* values[] = {"2", "0", nullptr, "3", "14", "26", "9", nullptr};
    for (int i = 0; i < 8; ++i)
    {
        if (values[i] == nullptr)
        {
            out.push_back(9); // the "0" of the minor version, by reference
            int32(11);
            continue;
        }
        out.push_back(6);
        int32(10 + i);
        text(values[i]);
    }
    out.push_back(11);
    return out;
}

TEST(VersionDataReaderTest, ReadsMembersByNameWithSharedStrings)
{
    std::string error;
    const auto data = app::VersionDataReader::Read(RecordWithSharedString(), error);
    ASSERT_TRUE(data.has_value()) << error;
    EXPECT_EQ(data->ToString(), "2.0.0.3.14.26.9");
    EXPECT_EQ(data->BuildNumber, "0");
}

TEST(VersionDataReaderTest, RefusesTruncatedAndForeignRecords)
{
    std::vector<std::uint8_t> bytes = RecordWithSharedString();
    std::string error;
    for (const std::size_t length : {std::size_t{0}, std::size_t{5}, bytes.size() - 1})
    {
        const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_FALSE(app::VersionDataReader::Read(cut, error).has_value()) << length;
    }
    bytes[22] = 'X'; // the class name no longer reads VersionData
    EXPECT_FALSE(app::VersionDataReader::Read(bytes, error).has_value());
}

TEST(VersionResourceTest, BuildWritesTheProjectVersion)
{
    engine::Resources::SetRoot(std::filesystem::path(MORVANE_TEST_RESOURCES));
    const auto text = engine::Resources::ReadText("Version/Version");
    ASSERT_TRUE(text.has_value()) << "the build writes Version/Version.txt";
    const auto bytes = platform::Base64::Decode(*text);
    ASSERT_TRUE(bytes.has_value());
    std::string error;
    const auto data = app::VersionDataReader::Read(*bytes, error);
    ASSERT_TRUE(data.has_value()) << error;
    EXPECT_EQ(data->MajorVersion + "." + data->MinorVersion + "." + data->PatchVersion,
              std::string(MORVANE_PROJECT_VERSION));
    EXPECT_EQ(data->BuildYearVersion.size(), 2u);
    const app::VersionData read = app::VersionData::ThisBuild();
    EXPECT_EQ(read.ToString(), data->ToString());
    engine::Resources::SetRoot(std::nullopt);
}

/// Runs as build 1.9.2.11.28.25.14 on an emptied key-value store.
class VersionChangeTest : public testing::Test
{
  protected:
    VersionChangeTest() { Store().DeleteAll(); }
    ~VersionChangeTest() override { Store().DeleteAll(); }
    static engine::KeyValueStore& Store() { return engine::KeyValueStore::Instance(); }

  private:
    test::ScopedVersion _runningVersion;
};

TEST_F(VersionChangeTest, SameVersionLeavesTheStoreAlone)
{
    Store().SetString("SoftwareVersion", "1.9.2.11.28.25.14");
    Store().SetString("Localization", "German");
    EXPECT_FALSE(SoftwareVersion::IsVersionChanged());
    EXPECT_EQ(Store().GetString("Localization"), "German");
    EXPECT_FALSE(Store().HasKey("PrevSoftwareVersion"));
}

TEST_F(VersionChangeTest, FirstInstallationWritesOnlyTheVersion)
{
    EXPECT_TRUE(SoftwareVersion::IsVersionChanged());
    EXPECT_EQ(Store().GetString("SoftwareVersion"), "1.9.2.11.28.25.14");
    EXPECT_FALSE(Store().HasKey("PrevSoftwareVersion"));
    EXPECT_EQ(SoftwareVersion::PrevVersion(), "");
    EXPECT_FALSE(SoftwareVersion::IsVersionChanged()) << "the next start finds the same version";
}

TEST_F(VersionChangeTest, UpdateClearsTheStoreButKeepsTheLogPaths)
{
    Store().SetString("SoftwareVersion", "1.9.1.10.2.25.9");
    Store().SetString("Localization", "German");
    Store().SetString("DebugPanelSettings", "{}");
    Store().SetString(app::ApplicationLog::kCurrentLogFilePathKey, "/logs/current.log");
    Store().SetString(app::ApplicationLog::kPrevLogFilePathKey, "/logs/previous.log");
    Store().SetString(app::ApplicationLog::kPrevSdkLogPathKey, "/logs/sdk-previous.log");

    EXPECT_TRUE(SoftwareVersion::IsVersionChanged());
    EXPECT_EQ(Store().GetString("SoftwareVersion"), "1.9.2.11.28.25.14");
    EXPECT_EQ(SoftwareVersion::PrevVersion(), "1.9.1.10.2.25.9");
    EXPECT_FALSE(Store().HasKey("Localization"));
    EXPECT_FALSE(Store().HasKey("DebugPanelSettings"));
    // Without these the log could never remove the files of the starts before the update.
    EXPECT_EQ(Store().GetString(app::ApplicationLog::kCurrentLogFilePathKey), "/logs/current.log");
    EXPECT_EQ(Store().GetString(app::ApplicationLog::kPrevLogFilePathKey), "/logs/previous.log");
    EXPECT_EQ(Store().GetString(app::ApplicationLog::kPrevSdkLogPathKey), "/logs/sdk-previous.log");
}

TEST_F(VersionChangeTest, ShortVersionWithoutPatchHasNoTrailingDot)
{
    app::VersionData version;
    version.MajorVersion = "3";
    version.MinorVersion = "4";
    version.PatchVersion = "";
    SoftwareVersion::SetVersionData(version);
    EXPECT_EQ(SoftwareVersion::ShortVersion(), "3.4");
    EXPECT_EQ(SoftwareVersion::VersionWithPlatform(), "V3.4_");
}

TEST(DeviceCacheCleanUpTest, DeletesOnlyTheCacheFilesDirectlyInTheFolder)
{
    const std::filesystem::path folder = engine::Paths::DataFolder() / "cache-clean-up";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "nested");
    for (const char* name : {"unit-cache.sqlite", "cache.sqlite-wal", "WymGolf.db", "prefs.json"})
        std::ofstream(folder / name) << "x";
    std::ofstream(folder / "nested" / "cache.sqlite") << "x";

    EXPECT_EQ(app::UISplashScene::DeleteDeviceCacheFiles(folder), 2);
    EXPECT_FALSE(std::filesystem::exists(folder / "unit-cache.sqlite"));
    EXPECT_FALSE(std::filesystem::exists(folder / "cache.sqlite-wal"));
    EXPECT_TRUE(std::filesystem::exists(folder / "WymGolf.db"));
    EXPECT_TRUE(std::filesystem::exists(folder / "nested" / "cache.sqlite")) << "only files directly in the folder";
    EXPECT_EQ(app::UISplashScene::DeleteDeviceCacheFiles(folder / "missing"), 0) << "a missing folder is logged";
    std::filesystem::remove_all(folder);
}

} // namespace
