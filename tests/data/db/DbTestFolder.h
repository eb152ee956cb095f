#pragma once

#include "data/DatabaseManager.h"
#include "data/mapper/DataEntry.h"
#include "engine/config/Config.h"
#include "engine/io/Paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace data::test
{

/// A fixed key for tests that read the file from outside; the application never ships one.
inline constexpr const char* kTestDbKey = "0x00112233445566778899aabbccddeeff";

/// Gives a test its own data folder, so that "WymGolf.db" starts absent, and a known key. The
/// shared connection is closed before and after, so no test sees another's file.
class DbTestFolder : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        data::DatabaseManager::Shutdown();
        std::string pattern = (std::filesystem::path(::testing::TempDir()) / "morvane-db-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        _folder = pattern;
        _previousData = engine::Paths::DataFolder();
        _previousConfig = engine::Paths::ConfigFolder();
        engine::Paths::SetDataFolder(_folder / "data");
        engine::Paths::SetConfigFolder(_folder / "config");
        engine::Config::Instance().Set("db.key", kTestDbKey);
        data::DataEntry::ClearInstances();
    }

    void TearDown() override
    {
        data::DatabaseManager::Shutdown();
        data::DataEntry::ClearInstances();
        engine::Config::Instance().Unset("db.key");
        engine::Paths::SetDataFolder(_previousData);
        engine::Paths::SetConfigFolder(_previousConfig);
        std::error_code error;
        std::filesystem::remove_all(_folder, error);
    }

    [[nodiscard]] const std::filesystem::path& Folder() const { return _folder; }

  private:
    std::filesystem::path _folder;
    std::filesystem::path _previousData;
    std::filesystem::path _previousConfig;
};

} // namespace data::test
