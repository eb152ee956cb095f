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

/// A data and configuration folder of a test's own, so that "WymGolf.db" starts absent, and a
/// known key. The shared connection is closed on entering and leaving, so no test sees another's
/// file. For fixtures that derive from another base; others use `DbTestFolder`.
class ScopedDbFolder
{
  public:
    /// False when no temporary folder could be made.
    [[nodiscard]] bool Enter(const std::string& prefix = "morvane-db")
    {
        data::DatabaseManager::Shutdown();
        std::string pattern = (std::filesystem::path(::testing::TempDir()) / (prefix + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr)
            return false;
        _folder = pattern;
        _previousData = engine::Paths::DataFolder();
        _previousConfig = engine::Paths::ConfigFolder();
        engine::Paths::SetDataFolder(_folder / "data");
        engine::Paths::SetConfigFolder(_folder / "config");
        engine::Config::Instance().Set("db.key", kTestDbKey);
        data::DataEntry::ClearInstances();
        return true;
    }

    void Leave()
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

/// A test with its own database folder (see `ScopedDbFolder`).
class DbTestFolder : public ::testing::Test
{
  protected:
    void SetUp() override { ASSERT_TRUE(_db.Enter()); }
    void TearDown() override { _db.Leave(); }

    [[nodiscard]] const std::filesystem::path& Folder() const { return _db.Folder(); }

  private:
    ScopedDbFolder _db;
};

} // namespace data::test
