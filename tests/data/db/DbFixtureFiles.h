#pragma once

#include "data/db/DbConnection.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace data::test
{

/// Writes a database file from SQL text, keyed with `key` or plain without one.
inline void WriteDatabase(const std::filesystem::path& path, std::string_view sql, std::optional<std::string_view> key)
{
    std::filesystem::create_directories(path.parent_path());
    DbConnection connection(path, key);
    connection.Execute(sql);
}

/// What the sqlcipher command-line reader prints for `commands` on the file (stdout and stderr).
inline std::string RunSqlcipher(const std::filesystem::path& path, const std::string& commands)
{
    const std::filesystem::path script = path.string() + ".commands";
    {
        std::FILE* file = std::fopen(script.c_str(), "w");
        std::fputs(commands.c_str(), file);
        std::fclose(file);
    }
    const std::string command = "sqlcipher '" + path.string() + "' < '" + script.string() + "' 2>&1";
    std::string output;
    if (std::FILE* pipe = ::popen(command.c_str(), "r"))
    {
        char buffer[512];
        while (std::fgets(buffer, sizeof(buffer), pipe) != nullptr)
            output += buffer;
        ::pclose(pipe);
    }
    std::filesystem::remove(script);
    return output;
}

} // namespace data::test
