// The database file's life: found, checked, keyed, migrated or created at start-up; moved aside
// (never deleted) when it cannot be used.

#include "app/localization/LocalizationManager.h"
#include "app/log/AppLog.h"
#include "app/overlays/UIData.h"
#include "app/screens/StartupWaitPanel.h"
#include "data/Activity.h"
#include "data/DatabaseManager.h"
#include "data/Friend.h"
#include "data/Session.h"
#include "data/Shot.h"
#include "data/User.h"
#include "data/UserBag.h"
#include "data/UserClub.h"
#include "data/db/EquipmentTables.h"
#include "data/mapper/TableAccess.h"
#include "data/db/DbConnection.h"
#include "data/db/DbError.h"
#include "data/db/DbKeyStore.h"
#include "data/db/DbState.h"
#include "data/db/DbStatement.h"
#include "engine/format/Format.h"
#include "engine/io/Paths.h"
#include "engine/resources/Resources.h"
#include "engine/routine/Waits.h"
#include "engine/storage/KeyValueStore.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <iterator>
#include <system_error>

namespace data
{

namespace
{

// Brings the database file to a keyed, current-version state at start-up, or stops the start when
// that cannot be done. PlanStart looks at the file and picks a StartPlan, CarryOut acts on it by
// keying, migrating, moving aside or creating, and CarryOutAndOpen publishes the outcome as the
// ready flag. Init wraps these steps in a coroutine with a wait panel and popups, while InitNow
// runs them in one blocking call. They share the DbState singleton, used under its lock, and the
// remembered path of a file moved aside. PlanStart has to come first, since it resets the
// connection and sets the encryption flag that SetDBEncryption relies on.
constexpr const char* kCreateFailedHeaderKey = "Database_CreateFailed_Header";
constexpr const char* kCreateFailedTextKey = "Database_CreateFailed_Text";
constexpr const char* kKeyUnreadableHeaderKey = "Database_KeyUnreadable_Header";
constexpr const char* kKeyUnreadableTextKey = "Database_KeyUnreadable_Text";
constexpr const char* kMovedAsideHeaderKey = "Database_MovedAside_Header";
constexpr const char* kMovedAsideTextKey = "Database_MovedAside_Text";

// Set by MoveDatabaseAside when the moved file held data and cleared by PlanStart, so an empty
// path means there is nothing to tell the user.
std::filesystem::path& MovedAside()
{
    static std::filesystem::path path;
    return path;
}
// Set to 1 in the key-value store once the transaction in CreateTables has succeeded.
constexpr const char* kDatabaseFullyCreatedKey = "DatabaseFullyCreated";

// The companion files SQLite keeps beside the database; they travel with it when it is moved.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

// While unset, TemplatePath falls back to the file in the resources folder.
std::optional<std::filesystem::path>& TemplateOverride()
{
    static std::optional<std::filesystem::path> path;
    return path;
}

// Gives eight digits, a hyphen and six digits, 15 characters that fit the 32-byte buffer with
// their terminator. The resolution is one second, so two calls can return the same text;
// MoveDatabaseAside adds a counter for that case.
std::string LocalTimeStamp()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof(text), "%Y%m%d-%H%M%S", &local);
    return text;
}

// A missing or unreadable file counts as not empty: file_size then sets the error and returns its
// largest value. The size is compared first because error is only meaningful after the call.
bool FileIsEmpty(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::file_size(path, error) == 0 && !error;
}

// Entity tables come from the records' column descriptors.
bool CreateEntityTables()
{
    // Stops at the first table that fails; the false travels up to the transaction body in
    // CreateTables.
    for (const RecordType* type : {&Shot::StaticType(), &Activity::StaticType(), &Session::StaticType(),
                                   &User::StaticType(), &Friend::StaticType(), &UserClub::StaticType(),
                                   &UserBag::StaticType()})
    {
        if (!TableAccess::CreateTable(*type))
            return false;
    }
    return true;
}

} // namespace

std::filesystem::path DatabaseManager::DatabasePath() { return engine::Paths::DataFolder() / DatabaseFilename; }

std::filesystem::path DatabaseManager::LogPathDevice() { return engine::Paths::DataFolder() / "LogTimeDevide.txt"; }

// Returns an empty string when the key cannot be had, so callers must treat empty as "no key".
// Only DbError is turned into that; other exceptions pass through.
std::string DatabaseManager::DbKey()
{
    DbState& state = DbState::Get();
    const std::lock_guard lock(state.lock);
    try
    {
        return state.KeyOrThrow();
    }
    catch (const DbError&)
    {
        return {};
    }
}

// Reports the flag kept in DbState, not a look at the file. CheckDBEncrypted does the looking, and
// PlanStart stores its answer here.
bool DatabaseManager::IsDbEncrypted()
{
    DbState& state = DbState::Get();
    const std::lock_guard lock(state.lock);
    return state.isDbEncrypted;
}

// Closes the connection before dropping the key, then clears both start flags, so IsOpen and
// IsReady answer false until the next start.
void DatabaseManager::Shutdown()
{
    DbState& state = DbState::Get();
    const std::lock_guard lock(state.lock);
    state.CloseConnection();
    state.key.reset();
    state.isDbEncrypted = false;
    state.started = false;
    state.ready = false;
}

QueryStatus DatabaseManager::Checkpoint()
{
    if (!IsReady())
        return QueryStatus{.Error = "the database is not open"};
    // TRUNCATE copies the write-ahead log into the database file and then cuts the log to zero
    // length, so the main file holds the committed data by itself.
    return TryExecuteQuery("PRAGMA wal_checkpoint(TRUNCATE);");
}

// True after CarryOut has succeeded. IsOpen is weaker: it turns true as soon as PlanStart begins
// and stays so after a failed start, until Shutdown.
bool DatabaseManager::IsReady()
{
    DbState& state = DbState::Get();
    const std::lock_guard lock(state.lock);
    return state.ready;
}

bool DatabaseManager::IsOpen()
{
    DbState& state = DbState::Get();
    const std::lock_guard lock(state.lock);
    return state.started;
}

// Passing nullopt goes back to the default template.
void DatabaseManager::SetTemplatePath(std::optional<std::filesystem::path> path) { TemplateOverride() = std::move(path); }

std::filesystem::path DatabaseManager::TemplatePath()
{
    return TemplateOverride().value_or(engine::Resources::Root() / DatabaseFilename);
}

// Tries to open the file without a key and takes any DbError as the sign of an encrypted file,
// whatever its cause. A file wrongly taken for encrypted then yields no version, which leads
// PlanStart to Recreate.
bool DatabaseManager::CheckDBEncrypted()
{
    try
    {
        const DbConnection plain(DatabasePath(), std::nullopt);
        return false;
    }
    catch (const DbError&)
    {
        app::AppLog::Log("DB is ECRYPTED!");
        return true;
    }
}

// Returns nothing: callers must ask IsDbEncrypted afterwards to learn whether it worked. A call on
// a file already flagged as encrypted does nothing, so repeated calls are harmless.
void DatabaseManager::SetDBEncryption()
{
    DbState& state = DbState::Get();
    const std::lock_guard lock(state.lock);
    if (state.isDbEncrypted)
        return;
    const std::filesystem::path path = DatabasePath();
    std::error_code error;
    // An absent or empty file is keyed by its first write.
    if (!std::filesystem::exists(path, error) || FileIsEmpty(path))
    {
        state.isDbEncrypted = true;
        return;
    }
    // SQLCipher cannot key a plain file in place: copy it into a keyed file and put that in its place.
    const std::filesystem::path keyed = path.string() + ".keyed";
    // A copy left by an interrupted run would be attached as it is, and the export would collide
    // with the tables already in it.
    std::filesystem::remove(keyed, error);
    try
    {
        // The shared connection must not keep the plain file open while that file is copied and
        // replaced.
        state.CloseConnection();
        {
            // This scope ends before the rename, so the plain connection is closed by the time its
            // file is replaced.
            DbConnection plain(path, std::nullopt);
            const std::string& key = state.KeyOrThrow();
            {
                // Path and key are bound as values, so a quote in either cannot break the
                // statement. The inner scope finalizes the statement before the export and the
                // detach.
                DbStatement attach(plain.Handle(), "ATTACH DATABASE ? AS keyed KEY ?;",
                                   std::vector<DbValue>{keyed.string(), key});
                (void)attach.Step();
            }
            // Copies schema and rows into the attached file. The version is an ordinary row of the
            // Version table, so it comes along.
            plain.Execute("SELECT sqlcipher_export('keyed');");
            // Detaching closes the keyed copy, so that it is complete on disk before it is
            // renamed.
            plain.Execute("DETACH DATABASE keyed;");
        }
        // The plain file stays in place until this step. If anything up to here throws, the
        // handler removes the copy and the flag stays false.
        std::filesystem::rename(keyed, path);
        // These belonged to the plain file; SQLite would otherwise take them for companions of the
        // keyed one.
        for (const char* suffix : kCompanionSuffixes)
            std::filesystem::remove(path.string() + suffix, error);
        state.isDbEncrypted = true;
        app::AppLog::Log("The database file was keyed");
    }
    catch (const std::exception& failure)
    {
        std::filesystem::remove(keyed, error);
        app::AppLog::LogError(std::string("The database file could not be keyed: ") + failure.what());
    }
}

// Leaves storedVersion empty when no row comes back, which PlanStart reads as "no usable version"
// and answers with Recreate instead of Migrate.
bool DatabaseManager::IsDatabaseLastVersion(std::string& storedVersion)
{
    const auto rows = TryExecuteQuery<std::string>("SELECT VersionId FROM Version;", {},
                                                   [](const DbRow& row) { return GetStringFromDb(row, "VersionId"); });
    storedVersion = rows.Rows.empty() ? std::string() : rows.Rows.back();
    return !rows.Rows.empty() && rows.Rows.front() == DatabaseVersion;
}

// Deleting before inserting leaves exactly one row, with the flag at 0, even when the table was
// already there. CreateTables calls this inside its own transaction, so RunInTransaction has to
// cope with nesting.
bool DatabaseManager::CreateDeviceTable()
{
    return RunInTransaction(
               []
               {
                   return TryExecuteQuery("CREATE TABLE IF NOT EXISTS Device (isRememberedCleared BOOLEAN);").Ok &&
                          TryExecuteQuery("DELETE FROM Device;").Ok &&
                          TryExecuteQuery("INSERT INTO Device (isRememberedCleared) VALUES (?);", {std::int64_t{0}})
                              .Ok;
               })
        .Ok;
}

bool DatabaseManager::CreateTables()
{
    app::AppLog::Log("creating tables");
    const bool created =
        RunInTransaction(
            []
            {
                // The chain stops at the first failure. The version row goes in last because
                // IsDatabaseLastVersion takes its presence for a finished file.
                return CreateEntityTables() &&
                       TryExecuteQuery("CREATE TABLE IF NOT EXISTS Version (VersionId NVARCHAR);").Ok &&
                       CreateDeviceTable() &&
                       TryExecuteQuery("INSERT INTO Version (VersionId) VALUES (?);", {std::string(DatabaseVersion)})
                           .Ok;
            })
            .Ok;
    if (created)
    {
        engine::KeyValueStore::Instance().SetInt(kDatabaseFullyCreatedKey, 1);
        (void)engine::KeyValueStore::Instance().Save();
    }
    return created;
}

// No row, or a value other than 1, reads as not cleared.
bool DatabaseManager::IsRememberedUserCleared()
{
    const auto rows = TryExecuteQuery<std::int64_t>("SELECT isRememberedCleared FROM Device;", {},
                                                    [](const DbRow& row) { return row.GetInt64("isRememberedCleared"); });
    return !rows.Rows.empty() && rows.Rows.front() == 1;
}

// Replaces the row instead of updating it, so it also works when Device is empty. One transaction
// covers both steps, so a failed insert should not cost the old row.
void DatabaseManager::SetRememberedClearedTrue()
{
    (void)RunInTransaction(
        []
        {
            return TryExecuteQuery("DELETE FROM Device;").Ok &&
                   TryExecuteQuery("INSERT INTO Device (isRememberedCleared) VALUES (?);", {std::int64_t{1}}).Ok;
        });
}

// Returns the new path, or an empty one both when there was nothing to move and when the rename
// failed. MoveAsideOrKeep tells those two cases apart.
std::filesystem::path DatabaseManager::MoveDatabaseAside(std::string_view reason)
{
    DbState& state = DbState::Get();
    const std::lock_guard lock(state.lock);
    state.CloseConnection();
    const std::filesystem::path path = DatabasePath();
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return {};
    // The first choice ends in the stamp and ".bak"; if that is taken, "-1.bak" and "-2.bak"
    // follow. The search matters because a rename can silently replace an existing file.
    const std::string base = path.string() + "." + LocalTimeStamp();
    std::filesystem::path aside = base + ".bak";
    for (int n = 1; std::filesystem::exists(aside, error); ++n)
        aside = base + "-" + std::to_string(n) + ".bak";
    // Measured before the rename: afterwards the path is gone, FileIsEmpty would answer false, and
    // an empty file would count as holding data.
    const bool holdsData = !FileIsEmpty(path);
    std::filesystem::rename(path, aside, error);
    if (error)
    {
        app::AppLog::LogError("The database file could not be moved aside (" + std::string(reason) +
                              "): " + error.message());
        return {};
    }
    // Each companion takes the new name plus its own suffix, the pairing SQLite looks for. Left
    // behind, an old log would sit beside the next database created at this path.
    for (const char* suffix : kCompanionSuffixes)
    {
        const std::filesystem::path companion = path.string() + suffix;
        if (std::filesystem::exists(companion, error))
            std::filesystem::rename(companion, aside.string() + suffix, error);
    }
    app::AppLog::LogWarning("The database file " + std::string(reason) + "; it was moved aside to " + aside.string());
    // An empty file is moved without being remembered, so the user gets no popup about it.
    if (holdsData)
        MovedAside() = aside;
    return aside;
}

std::filesystem::path DatabaseManager::MovedAsideThisStart() { return MovedAside(); }

// True means the path is free for a new file. symlink_status looks at the link itself, so a link
// to a missing target still counts as occupying the path, where a plain exists would not see it.
bool DatabaseManager::MoveAsideOrKeep(std::string_view reason)
{
    if (!MoveDatabaseAside(reason).empty())
        return true;
    // Not moved: a new file cannot take its place, and it is not deleted either.
    std::error_code error;
    return !std::filesystem::exists(std::filesystem::symlink_status(DatabasePath(), error));
}

bool DatabaseManager::CreateDatabase()
{
    const std::filesystem::path target = DatabasePath();
    std::error_code error;
    if (std::filesystem::exists(target, error))
        return true;
    // A failure here is not checked on its own; it shows when the target cannot be written.
    std::filesystem::create_directories(target.parent_path(), error);
    const std::filesystem::path templatePath = TemplatePath();
    app::AppLog::Log("asset path is: " + templatePath.string());
    std::ifstream source(templatePath, std::ios::binary);
    if (!source)
    {
        app::AppLog::LogError("The database template cannot be read: " + templatePath.string());
        return false;
    }
    // The whole template is read before the target is opened. The extra parentheses around the
    // first iterator keep this from being parsed as a function declaration.
    const std::string bytes((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
    {
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing explicitly flushes the buffer, so a full disk shows in the stream state tested
        // next. The partial file is then removed, because the exists check above would accept it
        // as a database.
        out.close();
        if (!out)
        {
            app::AppLog::LogError("The database template cannot be copied to " + target.string());
            std::filesystem::remove(target, error);
            return false;
        }
    }
    app::AppLog::Log("Copy database from streaminAssets to persistentDataPath: " + target.string());
    {
        DbState& state = DbState::Get();
        const std::lock_guard lock(state.lock);
        // The copied template is treated as plain. If the flag were still true from the previous
        // file, SetDBEncryption would return at once and leave the copy unkeyed.
        state.CloseConnection();
        state.isDbEncrypted = false;
    }
    SetDBEncryption();
    // Tables are created only once the file is keyed, so no rows are written to a plain file here.
    if (!IsDbEncrypted() || !CreateTables())
    {
        app::AppLog::LogError("The new database file could not be set up: " + target.string());
        return false;
    }
    return true;
}

void DatabaseManager::ShowCreateFailedPopup()
{
    app::MenuPopupData::MenuPopupParams popup;
    popup.Header = app::LocalizationManager::GetLocalizedString(kCreateFailedHeaderKey);
    popup.Content = app::LocalizationManager::GetLocalizedString(kCreateFailedTextKey);
    popup.DefaultOkButton = true;
    app::UIData::menuPopupData.Show(std::move(popup));
}

// The text names the key file's full path, so the user can find the file that has to be mended.
void DatabaseManager::ShowKeyUnavailablePopup()
{
    app::MenuPopupData::MenuPopupParams popup;
    popup.Header = app::LocalizationManager::GetLocalizedString(kKeyUnreadableHeaderKey);
    popup.Content = engine::Format(app::LocalizationManager::GetLocalizedString(kKeyUnreadableTextKey),
                                   DbKeyStore::KeyFilePath().string());
    popup.DefaultOkButton = true;
    app::UIData::menuPopupData.Show(std::move(popup));
}

// Shows the file name without its folder.
void DatabaseManager::ShowMovedAsidePopup(const std::filesystem::path& aside)
{
    app::MenuPopupData::MenuPopupParams popup;
    popup.Header = app::LocalizationManager::GetLocalizedString(kMovedAsideHeaderKey);
    popup.Content =
        engine::Format(app::LocalizationManager::GetLocalizedString(kMovedAsideTextKey), aside.filename().string());
    popup.DefaultOkButton = true;
    app::UIData::menuPopupData.Show(std::move(popup));
}

// Chooses the plan and fills storedVersion, which CarryOut needs for Migrate. The file's content
// is not changed here; the one change on disk to an existing file is moving a zero-length one
// aside. The lock is taken in short blocks because the helpers called in between take it
// themselves.
DatabaseManager::StartPlan DatabaseManager::PlanStart(std::string& storedVersion)
{
    storedVersion.clear();
    {
        DbState& state = DbState::Get();
        const std::lock_guard lock(state.lock);
        state.CloseConnection();
        state.isDbEncrypted = false;
        state.writeAheadLog = false;
        state.started = true;
        state.ready = false;
        // Without the key nothing may be moved or made: the file may be healthy, and a new one
        // keyed with something else would leave it unused once the key file is mended.
        try
        {
            (void)state.KeyOrThrow();
        }
        catch (const std::exception&)
        {
            app::AppLog::LogError("No database key can be read from " + DbKeyStore::KeyFilePath().string() +
                                  "; the database is left as it is");
            return StartPlan::KeyUnavailable;
        }
    }
    // Forgets a file moved aside by an earlier start, so it is not reported again.
    MovedAside().clear();
    const std::filesystem::path path = DatabasePath();
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    bool exists = std::filesystem::exists(path, error);
    // Nothing but a regular file is opened: a pipe in its place would block the start for ever.
    if (exists && !std::filesystem::is_regular_file(path, error))
        return StartPlan::ReplaceNonFile;
    // If this move fails, ReplaceNonFile lets CarryOut try it once more and stop the start when
    // the path is still taken.
    if (exists && FileIsEmpty(path))
    {
        // A zero-length file holds nothing, but no file is ever deleted: it goes aside as well.
        if (MoveDatabaseAside("is empty").empty())
            return StartPlan::ReplaceNonFile;
        exists = false;
    }
    if (!exists)
        return StartPlan::Create;

    // The answer is stored before IsDatabaseLastVersion runs the first query of this start.
    const bool encrypted = CheckDBEncrypted();
    {
        DbState& state = DbState::Get();
        const std::lock_guard lock(state.lock);
        state.isDbEncrypted = encrypted;
    }
    if (IsDatabaseLastVersion(storedVersion))
        return StartPlan::Current;
    // A stored version that differs from DatabaseVersion leads to Migrate, whether older or newer;
    // no version at all leads to Recreate.
    return storedVersion.empty() ? StartPlan::Recreate : StartPlan::Migrate;
}

// Cases that break out of the switch have left the path free and go on to CreateDatabase; the
// others return their result directly.
bool DatabaseManager::CarryOut(StartPlan plan, const std::string& storedVersion)
{
    switch (plan)
    {
    case StartPlan::Current:
        // A file at the current version may still be plain. For a keyed one this returns at once.
        SetDBEncryption();
        return IsDbEncrypted();
    case StartPlan::Migrate:
    {
        // Still plain: keyed first, so the migrated rows never reach the disk in the clear.
        SetDBEncryption();
        // If keying failed, the migration is skipped and the file is handled like one that could
        // not be migrated: moved aside and replaced.
        const bool migrated = IsDbEncrypted() && MigrateDB(storedVersion);
        app::AppLog::Log(std::string(migrated ? "True" : "False") + "Result MigrationDB!");
        if (migrated)
            return true;
        if (!MoveAsideOrKeep("at version \"" + storedVersion + "\" could not be migrated"))
            return false;
        break;
    }
    case StartPlan::Recreate:
        if (!MoveAsideOrKeep("has no readable version"))
            return false;
        break;
    case StartPlan::ReplaceNonFile:
    {
        std::error_code error;
        // The directory test only chooses the wording for the log; both kinds are moved in the
        // same way.
        if (!MoveAsideOrKeep(std::filesystem::is_directory(DatabasePath(), error) ? "is a directory"
                                                                                   : "is not a regular file"))
            return false;
        break;
    }
    case StartPlan::Create:
        break;
    case StartPlan::KeyUnavailable:
        return false;
    }
    app::AppLog::Log("Create new DB");
    return CreateDatabase();
}

// The lock is taken after CarryOut, whose helpers lock for themselves. A failure to switch on the
// write-ahead log is logged but does not change the result.
bool DatabaseManager::CarryOutAndOpen(StartPlan plan, const std::string& storedVersion)
{
    const bool ready = CarryOut(plan, storedVersion);
    DbState& state = DbState::Get();
    const std::lock_guard lock(state.lock);
    state.ready = ready;
    try
    {
        state.EnableWriteAheadLog();
    }
    catch (const std::exception& failure)
    {
        app::AppLog::LogError(std::string("The database's write-ahead log could not be switched on: ") + failure.what());
    }
    return ready;
}

// Does the same work as Init, but without panel, wait or popups, so the caller has to act on a
// false result.
bool DatabaseManager::InitNow()
{
    std::string storedVersion;
    const StartPlan plan = PlanStart(storedVersion);
    return CarryOutAndOpen(plan, storedVersion);
}

engine::Routine DatabaseManager::Init(std::function<void()> onFinish)
{
    app::StartupWaitPanel::SetStatus(true);
    std::string storedVersion;
    const StartPlan plan = PlanStart(storedVersion);
    // Hands control back for half a second while the wait panel is up, because the migration that
    // follows runs without yielding.
    if (plan == StartPlan::Migrate)
        co_await engine::WaitForSeconds(0.5f);
    const bool ready = CarryOutAndOpen(plan, storedVersion);
    // onFinish runs only after a successful start, and before the popup about a file moved aside.
    if (ready)
    {
        if (onFinish)
            onFinish();
        if (const std::filesystem::path aside = MovedAsideThisStart(); !aside.empty())
            ShowMovedAsidePopup(aside);
    }
    else
    {
        // Going on without a usable file would lose every shot of this run: stop here and say so.
        app::AppLog::LogError("The local database could not be opened or created; start-up stops");
        if (plan == StartPlan::KeyUnavailable)
            ShowKeyUnavailablePopup();
        else
            ShowCreateFailedPopup();
    }
    // Reached on success and on failure alike, so the panel does not stay over an error popup.
    app::StartupWaitPanel::SetStatus(false);
}

} // namespace data
