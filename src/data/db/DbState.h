#pragma once

#include "data/db/DbConnection.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace data
{

/// The query layer's shared state, private to DatabaseManager's sources. Everything but `lock`
/// is read and written only with `lock` held.
struct DbState
{
    std::recursive_mutex lock;
    std::unique_ptr<DbConnection> connection;
    std::optional<std::string> key;
    bool isDbEncrypted = false;
    int transactionDepth = 0;
    bool transactionFailed = false;
    std::string transactionError;
    int changesAtBegin = 0;
    /// Off while start-up looks at a file it may still move aside: switching the journal mode
    /// writes to the file, and a file set aside must keep the bytes it was found with.
    bool writeAheadLog = true;
    /// Set once start-up has begun with the file; before that no statement may open (and so
    /// create) a file.
    bool started = false;
    /// Set when start-up has a current, keyed file in place.
    bool ready = false;

    [[nodiscard]] static DbState& Get();
    /// The key, resolved once; throws DbError when none can be had.
    [[nodiscard]] const std::string& KeyOrThrow();
    /// The shared connection to the current file, opened (and keyed when the file is) on first use.
    [[nodiscard]] DbConnection& Connection();
    /// Closes the shared connection (files are about to be moved or replaced).
    void CloseConnection() { connection.reset(); }
    /// Allows the write-ahead log again and switches the open connection to it.
    void EnableWriteAheadLog();
};

} // namespace data
