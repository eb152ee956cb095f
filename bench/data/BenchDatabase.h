#pragma once

#include "data/DatabaseManager.h"
#include "data/mapper/DataEntry.h"
#include "engine/config/Config.h"
#include "engine/io/Paths.h"

#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace bench
{

/// A fresh data folder with a new database file (keyed with a fixed bench key), removed at the end.
class BenchDatabase
{
  public:
    static constexpr const char* kKey = "0x0123456789abcdef0123456789abcdef";

    BenchDatabase()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "morvane-bench-XXXXXX").string();
        _folder = ::mkdtemp(pattern.data());
        engine::Paths::SetDataFolder(_folder);
        engine::Paths::SetConfigFolder(_folder);
        engine::Config::Instance().Set("db.key", kKey);
        data::DatabaseManager::Shutdown();
        data::DataEntry::ClearInstances();
        if (!data::DatabaseManager::InitNow())
            throw std::runtime_error("the database could not be made");
    }
    ~BenchDatabase()
    {
        data::DatabaseManager::Shutdown();
        data::DataEntry::ClearInstances();
        std::filesystem::remove_all(_folder);
    }
    BenchDatabase(const BenchDatabase&) = delete;
    BenchDatabase& operator=(const BenchDatabase&) = delete;

  private:
    std::filesystem::path _folder;
};

} // namespace bench
