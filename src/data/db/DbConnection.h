#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;

namespace data
{

/// One open connection to a database file, closed in its destructor. Opening with a key keys the
/// connection at once and reads the schema, so a wrong key or a file that is no database fails
/// here and not at the first statement. Not shared between threads unless the caller serialises
/// every use (the database lock does).
class DbConnection
{
  public:
    /// Throws DbError when the file cannot be opened or read with this key (none: unkeyed).
    DbConnection(const std::filesystem::path& path, std::optional<std::string_view> key);
    ~DbConnection();
    DbConnection(const DbConnection&) = delete;
    DbConnection& operator=(const DbConnection&) = delete;

    /// Runs statements without parameters or rows (pragmas, transaction control); throws DbError.
    void Execute(std::string_view sql);

    [[nodiscard]] sqlite3* Handle() const { return _db; }
    [[nodiscard]] const std::filesystem::path& Path() const { return _path; }

  private:
    sqlite3* _db = nullptr;
    std::filesystem::path _path;
};

} // namespace data
