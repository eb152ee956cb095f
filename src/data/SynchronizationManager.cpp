/*
 * Exchanges sessions, activities and shots with the web service, one run at a time: a run pushes a
 * batch of dirty rows or, when there are none, pulls sessions whose contents are not here yet.
 * `RunWith` takes the in-progress flag and returns while requests are open; the finish and error
 * callbacks release it, and the finish callbacks may start the next run. State, pull budget and
 * reset flag are atomics, while the captured login and the internet check sit behind `g_mutex`.
 * The link table records the server ids of rows stored under another local id, and pushes
 * translate through it.
 */
#include "data/SynchronizationManager.h"

#include "accounts/LoginManager.h"
#include "app/core/ArgumentNullException.h"
#include "app/log/AppLog.h"
#include "app/threading/Scheduler.h"
#include "app/threading/ThreadingUtilities.h"
#include "data/Activity.h"
#include "data/ApplicationDataManager.h"
#include "data/DatabaseManager.h"
#include "data/Session.h"
#include "data/SessionAndActivityManager.h"
#include "data/Shot.h"
#include "data/User.h"
#include "data/mapper/DataEntryJson.h"
#include "data/mapper/JsonTokenReader.h"
#include "data/mapper/MapperErrors.h"
#include "data/mapper/StringParsing.h"
#include "data/mapper/TableAccess.h"
#include "data/web/WebService.h"
#include "engine/format/DateTime.h"
#include "engine/format/NumberParser.h"
#include "simulation/game/Controllers.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>

namespace data
{

namespace
{

constexpr std::string_view kPrefix = "Pennatel SynchronizationManager: ";
constexpr std::string_view kLinkTable = "SyncIdLink";

// What `State` reports; the flag below, not this value, is what keeps two runs apart.
std::atomic<SynchronizationState> g_state{SynchronizationState::Waiting};
std::atomic<bool> g_isSyncInProgress{false};
// Budget of session lists still to be asked for: an answered list costs one, a pull that brought
// activities or shots gives one back.
std::atomic<int> g_pullCount{SynchronizationManager::PullsCount};
// Set by `Reset` and consumed by the next `RunWith`; while it is set, finished requests do not
// chain another run.
std::atomic<bool> g_isReset{false};

/// Who a run works for, captured when it starts.
struct RunLogin
{
    std::string token;
    // Shared ownership keeps the user record alive until the last reply of the run, even if
    // somebody signs out meanwhile.
    std::shared_ptr<User> user;
};

std::mutex g_mutex;
RunLogin g_runLogin;                   // guarded by g_mutex
std::function<bool()> g_internetCheck; // guarded by g_mutex

void Log(std::string_view text) { app::AppLog::Log(std::string(kPrefix) + std::string(text)); }
void LogError(std::string_view text) { app::AppLog::LogError(std::string(kPrefix) + std::string(text)); }

void SetState(SynchronizationState state) { g_state.store(state); }
void ReleaseRun() { g_isSyncInProgress.store(false); }

RunLogin CapturedLogin()
{
    // Returns a copy, so a chained run works with the login its predecessor had and needs no lock
    // while it uses it.
    const std::lock_guard lock(g_mutex);
    return g_runLogin;
}

bool IsInternetAvailable()
{
    std::function<bool()> check;
    {
        // Only the copy is made under the lock; the check runs outside it, because a check that
        // called `SetInternetCheck` would otherwise lock the same mutex twice.
        const std::lock_guard lock(g_mutex);
        check = g_internetCheck;
    }
    return check ? check() : accounts::LoginManager::IsInternetAvailable();
}

/// The login state as the run's thread may read it: read here, on the thread that starts a run.
RunLogin ReadLoginState()
{
    RunLogin login;
    login.token = accounts::LoginManager::TokenPennatel().value_or(std::string());
    if (User* user = accounts::LoginManager::CurrentUserData())
    {
        try
        {
            login.user = std::static_pointer_cast<User>(user->shared_from_this());
        }
        catch (const std::bad_weak_ptr&)
        {
            login.user.reset(); // a detached row is nobody's current user
        }
    }
    return login;
}

/// The synchronisation serial: the connected unit's, else the one it used before.
std::string SyncEsn()
{
    const ApplicationDataManager* manager = simulation::Controllers::ApplicationDataManager();
    return manager != nullptr ? manager->ESN() : std::string();
}

std::string Lower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) { return Lower(a) == Lower(b); }

std::string FormatTime(const engine::DateTime& time)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", time.Year(), time.Month(), time.Day(),
                  time.Hour(), time.Minute(), time.Second());
    return text;
}

std::string ResponseCode(const WebServiceResponse& response) { return std::to_string(response.Code()); }
std::string ResponseMessage(const WebServiceResponse& response) { return response.Message().value_or(std::string()); }

WebService::PostFields BaseFields(const RunLogin& login)
{
    return {{"session", login.token}, {"dev", WebService::DevKey()}};
}

// ---- Server ids of rows stored under another local id ----------------------------------------

void EnsureLinkTable()
{
    (void)DatabaseManager::TryExecuteQuery("CREATE TABLE IF NOT EXISTS `" + std::string(kLinkTable) +
                                           "` (tableName TEXT NOT NULL, localId INTEGER NOT NULL, serverId INTEGER "
                                           "NOT NULL, PRIMARY KEY (tableName, localId));");
}

/// Local id to server id of the table's rows that carry a link.
std::map<std::int32_t, std::int32_t> LoadLinks(std::string_view table)
{
    // A query that yields nothing leaves the map empty, and ids then pass through `Mapped`
    // unchanged.
    std::map<std::int32_t, std::int32_t> links;
    const std::function<void(const DbRow&)> collect = [&](const DbRow& row) {
        links[static_cast<std::int32_t>(row.GetInt64("localId"))] = static_cast<std::int32_t>(row.GetInt64("serverId"));
    };
    (void)DatabaseManager::TryExecuteQuery("SELECT localId, serverId FROM `" + std::string(kLinkTable) +
                                               "` WHERE tableName = ?;",
                                           {DbValue(std::string(table))}, collect);
    return links;
}

// Table name and local id form the primary key, so a local id has at most one server id and a
// newer link replaces the older one. Several local ids may still point to one server id.
void AddLink(std::string_view table, std::int32_t localId, std::int32_t serverId)
{
    (void)DatabaseManager::TryExecuteQuery("INSERT OR REPLACE INTO `" + std::string(kLinkTable) +
                                               "` (tableName, localId, serverId) VALUES (?, ?, ?);",
                                           {DbValue(std::string(table)), DbValue(static_cast<std::int64_t>(localId)),
                                            DbValue(static_cast<std::int64_t>(serverId))});
}

std::int32_t Mapped(const std::map<std::int32_t, std::int32_t>& map, std::int32_t id)
{
    // An id without an entry stands for itself: with 57 linked to 12, 57 gives 12 and 58 gives 58.
    // The direction depends on the map passed in; pushes go from local to server, pulls from
    // server to local.
    const auto found = map.find(id);
    return found != map.end() ? found->second : id;
}

/// Replaces an id-valued member (a JSON string of decimal text) through the map.
void MapIdText(nlohmann::ordered_json& value, const std::map<std::int32_t, std::int32_t>& map)
{
    if (map.empty() || !value.is_string())
        return;
    const std::optional<int> id = engine::number_parse::ParseInt32(value.get<std::string>());
    if (id && map.contains(*id))
        value = std::to_string(map.at(*id));
}

// ---- Columns-and-data tables as texts --------------------------------------------------------

struct TextTable
{
    std::vector<std::string> names;
    // Each row's values line up with `names` by position; a row may be longer, but not shorter,
    // once `ReadTable` has returned.
    std::vector<std::vector<std::string>> rows;
    mutable std::vector<std::string> lowerNames; // cache of `names` in lower case

    /// Position of a member, any letter case.
    [[nodiscard]] std::optional<std::size_t> Find(std::string_view name) const
    {
        // The cache is rebuilt only when the number of names differs, so names must not be changed
        // in place after the first look-up.
        if (lowerNames.size() != names.size())
        {
            lowerNames.clear();
            for (const std::string& each : names)
                lowerNames.push_back(Lower(each));
        }
        const std::string wanted = Lower(name);
        for (std::size_t i = 0; i < lowerNames.size(); ++i)
            if (lowerNames[i] == wanted)
                return i;
        return std::nullopt;
    }
    [[nodiscard]] std::string Value(std::size_t row, std::string_view name) const
    {
        const std::optional<std::size_t> at = Find(name);
        // An unknown column reads as empty text, the same as an empty value; callers that must
        // tell the two apart use `Find`.
        return at && *at < rows[row].size() ? rows[row][*at] : std::string();
    }
};

void Expect(JsonTokenReader& reader, JsonToken token)
{
    if (!reader.Read() || reader.TokenType() != token)
        throw JsonReaderException("Token " + std::string(JsonTokenName(token)) + " expected");
}

/// The table at the reader's position (the reader stands before its opening brace).
TextTable ReadTable(JsonTokenReader& reader, std::string_view tableName)
{
    TextTable table;
    Expect(reader, JsonToken::StartObject);
    // These remember that a member was present, since a table without any rows is valid but one
    // without its data member is not.
    bool columns = false;
    bool data = false;
    while (reader.Read() && reader.TokenType() == JsonToken::PropertyName)
    {
        const std::string name = Lower(reader.Value());
        if (!reader.Read())
            break;
        if (name == "columns")
        {
            table.names = DataEntryJson::ParseStringsArray(reader);
            columns = true;
        }
        else if (name == "data")
        {
            if (reader.TokenType() != JsonToken::StartArray)
                throw JsonReaderException("Token " + std::string(JsonTokenName(JsonToken::StartArray)) + " expected");
            // Each pass reads the start of one row; the loop relies on `ParseStringsArray` leaving
            // the reader at that row's closing bracket, so the next closing bracket seen here ends
            // the whole list.
            while (reader.Read() && reader.TokenType() != JsonToken::EndArray)
            {
                table.rows.push_back(DataEntryJson::ParseStringsArray(reader));
                if (table.rows.size() % 10 == 0)
                    app::AppLog::Log(std::string(tableName) + " " + std::to_string(table.rows.size()) + " is parsed");
            }
            data = true;
        }
        else
            throw JsonReaderException("Unexpected member " + name + " in a table");
    }
    // The loop also ends when the text runs out, and only a closing brace shows that the table was
    // complete.
    if (reader.TokenType() != JsonToken::EndObject)
        throw JsonReaderException("Token " + std::string(JsonTokenName(JsonToken::EndObject)) + " expected");
    if (!columns)
        throw FormatException("Couldn't find COLUMNS field in data JSON");
    if (!data)
        throw FormatException("Couldn't find DATA field in data JSON");
    // Checked after the loop because the two members may come in either order. `ApplyRow` indexes
    // rows by column position without a check of its own and depends on this; surplus values are
    // ignored.
    for (const std::vector<std::string>& row : table.rows)
        if (row.size() < table.names.size())
            throw FormatException("A row of data JSON holds " + std::to_string(row.size()) + " values for " +
                                  std::to_string(table.names.size()) + " columns");
    return table;
}

TextTable ReadTable(const nlohmann::json& json, std::string_view tableName)
{
    const std::string text = json.dump();
    JsonTokenReader reader(text);
    return ReadTable(reader, tableName);
}

/// Writes the pulled columns of one row into a record. `mapReference` turns the id text of a
/// reference column into the local id text. Without it (a check on a detached record) reference
/// columns and computed members, which would attach the record to others, are left out.
void ApplyRow(DataEntry& record, const TextTable& table, std::size_t row,
              const std::function<std::string(const DataEntryColumn&, const std::string&)>& mapReference)
{
    for (const DataEntryColumn& column : DataEntryJson::GetSynchronizableColumns(record.Type()))
    {
        // The primary key is skipped because the record's local id was settled beforehand and may
        // differ from the server's.
        if (!column.Synchronizable->Pull || (column.Column && column.Column->IsPrimaryKey))
            continue;
        // A column the server did not send leaves the record's present value alone.
        const std::optional<std::size_t> at = table.Find(column.SynchronizableName);
        if (!at)
            continue;
        std::string text = table.rows[row][*at];
        if (column.Property->Type == ColumnType::Reference)
        {
            if (!mapReference)
                continue;
            text = mapReference(column, text);
        }
        else if (!mapReference && !column.Column)
            continue; // a computed member (a session's uuid on an activity) links records
        try
        {
            column.SetValue(record, text);
        }
        catch (const std::exception& error)
        {
            throw SynchronizationException(DataEntryJson::FillErrorMessage(
                column.SynchronizableName, text, record.Type().Name, record.Id, error.what()));
        }
    }
}

/// Checks every row's values before any record is touched.
void CheckTable(const RecordType& type, const TextTable& table)
{
    for (std::size_t row = 0; row < table.rows.size(); ++row)
    {
        // A fresh detached record per row takes the values and is dropped; a value that does not
        // convert throws here, before the callers store anything.
        std::shared_ptr<DataEntry> probe = type.Construct(0);
        ApplyRow(*probe, table, row, {});
    }
}

std::int32_t KeyOf(const TextTable& table, std::size_t row, std::string_view keyName)
{
    return StringParsing::ParseInt(table.Value(row, keyName));
}

// A record that lives only in memory also occupies its id, so both places are asked.
bool RowExists(const RecordType& type, std::int32_t id)
{
    return DataEntry::InstanceExists(type, id) || TableAccess::Exists(type, id);
}

/// The local id of a pulled row with the server id: the row already here when `isSameRow` says it
/// is the same one (under its server id or a linked local id), else the server id when it is free,
/// else a fresh local id linked to the server id.
std::int32_t LocalIdFor(const RecordType& type, std::int32_t serverId,
                        const std::map<std::int32_t, std::int32_t>& links,
                        const std::function<bool(DataEntry&)>& isSameRow)
{
    const std::string_view table = *type.TableName;
    bool serverIdTaken = false;
    // The server id is tried first, then local ids linked to it. Example: server row 12 arrives
    // while local 12 is another row, so it gets a free id, say 57, and the link 57 to 12; the next
    // pull tries 12, then 57, and finds it there.
    std::vector<std::int32_t> candidates = {serverId};
    for (const auto& [local, server] : links)
        if (server == serverId && local != serverId)
            candidates.push_back(local);
    for (const std::int32_t candidate : candidates)
    {
        // The row here under that id was itself pulled under a fresh id for another server row.
        if (candidate == serverId && links.contains(serverId))
        {
            serverIdTaken = true;
            continue;
        }
        if (!RowExists(type, candidate))
            continue;
        if (isSameRow(*DataEntry::GetInstance(type, candidate)))
            return candidate;
        // Only the server id itself matters here; a linked local row that turns out different just
        // moves the search on.
        if (candidate == serverId)
            serverIdTaken = true;
    }
    if (!serverIdTaken && !RowExists(type, serverId))
        return serverId;
    // Without the stored link a later push would send the local id, and a later pull would not
    // recognise the row.
    const std::int32_t local = TableAccess::FirstFreeId(type, serverId);
    AddLink(table, local, serverId);
    app::AppLog::Log(std::string(kPrefix) + "Pulled " + std::string(type.Name) + " " + std::to_string(serverId) +
                     " is stored as " + std::to_string(local) + ": the id is taken here");
    return local;
}

// ---- One push ------------------------------------------------------------------------------------

struct PushContext
{
    // Requests still open: one for all shots together plus one for each activity or session.
    std::atomic<int> counter{0};
    // Raised by the first failure, after which further failures are not reported and the finish
    // callback stays out.
    std::atomic<bool> errored{false};
    SynchronizationManager::FinishCallback onFinish;
    SynchronizationManager::ErrorCallback onError;
    // Copied for the whole push, so late replies do not depend on who is signed in by then.
    RunLogin login;
    std::string esn;
};

void Complete(const std::shared_ptr<PushContext>& push)
{
    // The reply that brings the counter to zero ends the push; a failed request does not count
    // down, so a push with a failure cannot reach the finish callback.
    if (--push->counter == 0 && !push->errored.load())
        push->onFinish();
}

void Fail(const std::shared_ptr<PushContext>& push, const std::string& message)
{
    // The exchange lets only the first of several failing replies report, even when they arrive on
    // different threads.
    if (!push->errored.exchange(true))
        push->onError(message);
}

/// Runs a reply handler; an exception in it fails the push instead of leaving it open.
void Guarded(const std::shared_ptr<PushContext>& push, const std::function<void()>& body)
{
    try
    {
        body();
    }
    catch (const std::exception& error)
    {
        Fail(push, error.what());
    }
}

void PushShots(const std::vector<std::shared_ptr<Shot>>& shots, const std::shared_ptr<PushContext>& push)
{
    if (shots.empty())
    {
        // `Push` counts one slot for shots even when there are none, so the slot is given back
        // here.
        Complete(push);
        return;
    }
    // Rows go out under their server ids, so both the shot's own id and its activity's are
    // translated.
    const std::map<std::int32_t, std::int32_t> shotLinks = LoadLinks("Shot");
    const std::map<std::int32_t, std::int32_t> activityLinks = LoadLinks("Activity");
    nlohmann::ordered_json table = DataEntryJson::SerializeToColumnsAndDataJson<Shot>(std::span(shots));
    if (!shotLinks.empty() || !activityLinks.empty())
    {
        const nlohmann::ordered_json& names = table[std::string(DataEntry::ColumnsFieldJsonName)];
        // A column's position in the names is also its position in every data row. With "shotId"
        // at position 0 and local 57 linked to 12, "57" at position 0 of that row becomes "12".
        for (std::size_t i = 0; i < names.size(); ++i)
        {
            const std::string name = names[i].get<std::string>();
            const auto* map = name == "shotId" ? &shotLinks : name == "esnActivityId" ? &activityLinks : nullptr;
            if (map != nullptr)
                for (nlohmann::ordered_json& row : table[std::string(DataEntry::DataFieldJsonName)])
                    MapIdText(row[i], *map);
        }
    }
    nlohmann::ordered_json data;
    data["ESN"] = push->esn;
    data["useVersion"] = "1";
    data["data"] = std::move(table);

    // Marked before the request is queued: a fast reply must find the rows push-started, or its
    // "pushed" would be undone and the rows sent again.
    for (const std::shared_ptr<Shot>& shot : shots)
        SynchronizationManager::MarkPushStarted(*shot);

    WebService::PostFields fields = BaseFields(push->login);
    fields.emplace_back("useVersion", "0");
    fields.emplace_back("data", data.dump());
    WebService::CallWebService(
        ServerRequest::AddShots, fields,
        [push, shots](const WebServiceResponse& response)
        {
            Guarded(push,
                    [&]
                    {
                        if (!response.Success())
                        {
                            Fail(push, std::string(kPrefix) + "Error occured while pushing shots. Code: " +
                                           ResponseCode(response) + ". Message: " + ResponseMessage(response));
                            return;
                        }
                        // One answer covers the whole batch, so either all its shots are marked or
                        // none.
                        for (const std::shared_ptr<Shot>& shot : shots)
                            SynchronizationManager::MarkPushed(*shot);
                        Complete(push);
                    });
        },
        true);
}

/// One activity or session; a 3002 answer (the server holds the row) is answered once by sending
/// the row again as an update.
void PushRow(const std::shared_ptr<DataEntry>& row, const std::shared_ptr<PushContext>& push, bool isResend)
{
    // Comparing addresses relies on `StaticType` handing out one object per type; a row that is
    // not an activity is treated as a session.
    const bool isActivity = &row->Type() == &Activity::StaticType();
    nlohmann::ordered_json object = DataEntryJson::SerializeToJson(row->Type(), *row);
    if (isActivity)
    {
        // An activity's group is itself an activity, so both members go through the same links.
        // Sessions need none, being matched by their uuid.
        const std::map<std::int32_t, std::int32_t> links = LoadLinks("Activity");
        for (const char* member : {"esnActivityId", "groupId"})
            if (object.contains(member))
                MapIdText(object[member], links);
    }
    nlohmann::ordered_json data;
    data["data"] = std::move(object);

    SynchronizationManager::MarkPushStarted(*row);

    WebService::PostFields fields = BaseFields(push->login);
    fields.emplace_back("data", data.dump());
    const auto failure = [row, isActivity](const WebServiceResponse& response)
    {
        if (isActivity)
            return std::string(kPrefix) + "Error occured while pushing activity " + std::to_string(row->Id) +
                   ". Code: " + ResponseCode(response) + ". Message: " + ResponseMessage(response);
        const auto* session = static_cast<const Session*>(row.get());
        return std::string(kPrefix) + "Error occured while pushing session " + std::to_string(row->Id) + " (" +
               session->Uuid() + "). Code: " + ResponseCode(response) + ". Message: " + ResponseMessage(response);
    };
    WebService::CallWebService(
        isActivity ? ServerRequest::UpdateActivity : ServerRequest::UpdateSession, fields,
        [row, push, isResend, failure](const WebServiceResponse& response)
        {
            Guarded(push,
                    [&]
                    {
                        if (response.Success())
                        {
                            SynchronizationManager::MarkPushed(*row);
                            Complete(push);
                        }
                        else if (response.Code() == 3002 && !isResend)
                        {
                            // Flagged and stored before the row is serialised again. The resend
                            // takes over this row's place in the counter, so `Complete` is not
                            // called here; its last argument makes a second 3002 a plain failure,
                            // which rules out an endless exchange.
                            row->IsOnServer = true;
                            (void)TableAccess::Update(*row);
                            PushRow(row, push, true);
                        }
                        else
                            Fail(push, failure(response));
                    });
        },
        true);
}

// ---- Pull ------------------------------------------------------------------------------------------

struct PullContext
{
    // A pull has one request open at a time, first the list and then the contents, so unlike a
    // push it needs no counter.
    SynchronizationManager::FinishCallback onFinish;
    SynchronizationManager::ErrorCallback onError;
    RunLogin login;
    std::string esn;
};

void PullSessions(const std::vector<std::shared_ptr<Session>>& sessions, const std::shared_ptr<PullContext>& pull);

// First stage of a pull: picks from the server's list the sessions whose contents are still to be
// fetched and hands them to `PullSessions`. Exceptions thrown here are caught by the reply handler
// in `Pull`.
void GetSessionsListCallback(const WebServiceResponse& response, const std::shared_ptr<PullContext>& pull)
{
    // Only an answered list spends the budget: a failed request is tried again by the next run
    // instead of ending the pulls until the next sign-in.
    if (!response.Success())
    {
        pull->onError(std::string(kPrefix) + "Error occured while pulling the sessions list. Code: " +
                      ResponseCode(response) + ". Message: " + ResponseMessage(response));
        return;
    }
    --g_pullCount;
    const nlohmann::json data = response.Data();
    if (!data.is_object() || !data.contains("data"))
        throw FormatException("The sessions list holds no table");
    // The remote sessions stay texts: only those that become rows here are made into records, so
    // nothing is kept for the rest of the list once it is walked.
    const TextTable remote = ReadTable(data["data"], "Session");
    // A bad value anywhere in the list ends the pull before the first new session is stored.
    CheckTable(Session::StaticType(), remote);

    std::vector<std::shared_ptr<Session>> local =
        TableAccess::SelectAll<Session>().value_or(std::vector<std::shared_ptr<Session>>{});
    std::vector<std::shared_ptr<Session>> candidates;
    const auto gathered = [&](const std::string& uuid)
    {
        return std::any_of(candidates.begin(), candidates.end(),
                           [&](const std::shared_ptr<Session>& s) { return EqualsIgnoringCase(s->Uuid(), uuid); });
    };
    // Sessions already pulled do not count towards the limit, so each pull gets further down the
    // list; what lies beyond the limit is left to the next pull.
    for (std::size_t row = 0;
         row < remote.rows.size() &&
         candidates.size() < static_cast<std::size_t>(SynchronizationManager::MaxSessionsToBePulledPerPull);
         ++row)
    {
        const std::string uuid = remote.Value(row, "device_SessionUuid");
        const auto found =
            std::find_if(local.begin(), local.end(),
                         [&](const std::shared_ptr<Session>& s) { return EqualsIgnoringCase(s->Uuid(), uuid); });
        if (found != local.end())
        {
            // A session known here but not yet pulled is requested too, for instance one stored
            // from an earlier list whose contents did not arrive.
            if (!(*found)->IsPulled && !gathered(uuid))
                candidates.push_back(*found);
            continue;
        }
        // Takes a local id that is free here; sessions are recognised by uuid, not by number.
        std::shared_ptr<Session> session = DataEntry::Create<Session>(DataEntry::GetAvailableId<Session>());
        // The identity function is needed although it changes nothing: with an empty one
        // `ApplyRow` would leave out references and computed members.
        ApplyRow(*session, remote, row, [](const DataEntryColumn&, const std::string& text) { return text; });
        // Only the list entry is here so far; `SavePulledRows` sets this to true once the contents
        // have been handled.
        session->IsPulled = false;
        SynchronizationManager::MarkPulled(*session, false);
        if (const QueryStatus status = TableAccess::Insert(*session); !status)
            LogError("Remote session " + session->Uuid() + " could not be stored: " + status.Error);
        local.push_back(session);
        if (!gathered(uuid))
            candidates.push_back(session);
    }
    if (candidates.empty())
    {
        pull->onFinish();
        return;
    }
    // Sessions without a serial are stored but not requested. If that empties the list,
    // `PullSessions` finishes the pull at once.
    std::erase_if(candidates, [](const std::shared_ptr<Session>& s) { return s->IsPulled || s->Esn.empty(); });
    SetState(SynchronizationState::Pulling);
    PullSessions(candidates, pull);
}

// Stores one pull reply in dependency order: activities get local ids, then come their values, the
// shots, and the sessions last. As `IsPulled` is set only at the end, an exception on the way
// leaves the sessions to be requested again.
void SavePulledRows(const TextTable& sessions, const TextTable& activities, const TextTable& shots,
                    const std::vector<std::shared_ptr<Session>>& requested, const RunLogin& login)
{
    CheckTable(Session::StaticType(), sessions);
    CheckTable(Activity::StaticType(), activities);
    CheckTable(Shot::StaticType(), shots);

    // Activities first take their local ids, so that the shots and sub-activities find them.
    const std::map<std::int32_t, std::int32_t> activityLinks = LoadLinks("Activity");
    std::map<std::int32_t, std::int32_t> activityIds; // server id to local id
    std::vector<std::shared_ptr<Activity>> pulledActivities;
    for (std::size_t row = 0; row < activities.rows.size(); ++row)
    {
        const std::int32_t serverId = KeyOf(activities, row, "esnActivityId");
        const std::string sessionUuid = activities.Value(row, "sessionUuid");
        // An activity already here is the same one when it belongs to the same session; the number
        // alone proves nothing, since another row may hold it.
        const std::int32_t local =
            LocalIdFor(Activity::StaticType(), serverId, activityLinks,
                       [&](DataEntry& entry)
                       { return EqualsIgnoringCase(static_cast<Activity&>(entry).SessionUuid(), sessionUuid); });
        activityIds[serverId] = local;
        pulledActivities.push_back(DataEntry::GetInstance<Activity>(local));
    }
    std::map<std::int32_t, std::int32_t> serverToLocal; // earlier pulls' links, then this pull's
    for (const auto& [local, server] : activityLinks)
        serverToLocal[server] = local;
    // This pull's ids come second and so override an older link for the same server id.
    for (const auto& [server, local] : activityIds)
        serverToLocal[server] = local;
    // Id 0 is "no activity" (a main activity's group), never a record of its own.
    const auto mapActivity = [&](const DataEntryColumn&, const std::string& text)
    {
        // Unreadable text counts as no activity too. With server 12 stored as 57, "12" becomes
        // "57"; an id without an entry stays as it is.
        const std::optional<int> id = engine::number_parse::ParseInt32(text);
        if (!id || *id == 0)
            return std::string();
        return std::to_string(Mapped(serverToLocal, *id));
    };
    // A second pass, because a group id may name an activity that comes later in the table.
    for (std::size_t row = 0; row < activities.rows.size(); ++row)
        ApplyRow(*pulledActivities[row], activities, row, mapActivity);

    app::AppLog::Log(std::string(kPrefix) + "Saving shots to DB...");
    const std::map<std::int32_t, std::int32_t> shotLinks = LoadLinks("Shot");
    for (std::size_t row = 0; row < shots.rows.size(); ++row)
    {
        const std::int32_t serverId = KeyOf(shots, row, "shotId");
        const std::optional<int> activityServerId = engine::number_parse::ParseInt32(shots.Value(row, "esnActivityId"));
        // Translated to the local id, because the check below compares it with the owner of a shot
        // already here.
        const std::int32_t activityId = activityServerId ? Mapped(serverToLocal, *activityServerId) : 0;
        const std::int32_t local = LocalIdFor(Shot::StaticType(), serverId, shotLinks,
                                              [&](DataEntry& entry)
                                              {
                                                  const std::shared_ptr<Activity> owner =
                                                      static_cast<Shot&>(entry).Activity();
                                                  return owner != nullptr && owner->Id == activityId;
                                              });
        std::shared_ptr<Shot> shot = DataEntry::GetInstance<Shot>(local);
        ApplyRow(*shot, shots, row, mapActivity);
        // The user captured at the start of the run becomes the owner, whoever is signed in by
        // now.
        shot->SetUser(login.user);
        SynchronizationManager::MarkPulled(*shot, true);
    }

    app::AppLog::Log(std::string(kPrefix) + "Saving activities to DB...");
    for (const std::shared_ptr<Activity>& activity : pulledActivities)
        if (activity->Session() != nullptr)
            SynchronizationManager::MarkPulled(*activity, false);
    for (const std::shared_ptr<Activity>& activity : pulledActivities)
        if (const QueryStatus status = TableAccess::InsertOrUpdate(*activity); !status)
            LogError("Pulled activity " + std::to_string(activity->Id) + " could not be stored: " + status.Error);

    app::AppLog::Log(std::string(kPrefix) + "Saving sessions to DB...");
    for (std::size_t row = 0; row < sessions.rows.size(); ++row)
    {
        const std::string uuid = sessions.Value(row, "device_SessionUuid");
        const auto found =
            std::find_if(requested.begin(), requested.end(),
                         [&](const std::shared_ptr<Session>& s) { return EqualsIgnoringCase(s->Uuid(), uuid); });
        if (found == requested.end())
            continue;
        // Read into a temporary first, so the requested record changes only after each column has
        // converted.
        Session pulled;
        ApplyRow(pulled, sessions, row, [](const DataEntryColumn&, const std::string& text) { return text; });
        pulled.CopyTo(**found);
        (*found)->IsPulled = true;
        if (const QueryStatus status = TableAccess::Update(**found); !status)
            LogError("Pulled session " + uuid + " could not be stored: " + status.Error);
    }
}

// Second stage of a pull: collects the three tables and stores them. It catches its own
// exceptions, since `PullSessions` passes replies on without a guard.
void PullSessionCallback(const WebServiceResponse& response, const std::vector<std::shared_ptr<Session>>& requested,
                         const std::shared_ptr<PullContext>& pull)
{
    if (!response.Success())
    {
        pull->onError(std::string(kPrefix) + "Error occured while pulling sessions. Code: " + ResponseCode(response) +
                      ". Message: " + ResponseMessage(response));
        return;
    }
    try
    {
        std::optional<TextTable> sessions;
        std::optional<TextTable> activities;
        std::optional<TextTable> shots;
        const std::string text = response.RawResponse().value_or(std::string());
        JsonTokenReader reader(text);
        // Scans for the tables at whatever depth they stand. `ReadTable` consumes a table whole,
        // so names inside it are not seen by this loop.
        while (reader.Read())
        {
            if (reader.TokenType() != JsonToken::PropertyName)
                continue;
            const std::string name = Lower(reader.Value());
            if (name == "session")
            {
                sessions = ReadTable(reader, "Session");
                Log(std::to_string(sessions->rows.size()) + " sessions are pulled");
            }
            else if (name == "activities")
            {
                activities = ReadTable(reader, "Activity");
                Log(std::to_string(activities->rows.size()) + " activities are pulled");
            }
            else if (name == "shots")
            {
                shots = ReadTable(reader, "Shot");
                Log(std::to_string(shots->rows.size()) + " shots are pulled");
            }
        }
        // All three tables have to be present, even if empty; nothing is stored from a partial
        // reply.
        if (!sessions)
            throw std::runtime_error(std::string(kPrefix) + "Session JSON not found in response to get sessions");
        if (!activities)
            throw std::runtime_error(std::string(kPrefix) + "Activities JSON not found in response to get sessions");
        if (!shots)
            throw std::runtime_error(std::string(kPrefix) + "Shots JSON not found in response to get sessions");

        EnsureLinkTable();
        SavePulledRows(*sessions, *activities, *shots, requested, pull->login);
        // Gives back what the list cost, so pulling goes on while contents arrive: a budget of 2
        // drops to 1 with the list and returns to 2 here, but stays at 1 after an empty reply.
        if (!shots->rows.empty() || !activities->rows.empty())
            ++g_pullCount;
    }
    catch (const std::exception& error)
    {
        app::AppLog::LogError(error.what());
        pull->onError(error.what());
        return;
    }
    // Outside the try block, so that an exception from the finish callback does not also report an
    // error for the same pull.
    pull->onFinish();
}

void PullSessions(const std::vector<std::shared_ptr<Session>>& sessions, const std::shared_ptr<PullContext>& pull)
{
    if (sessions.empty())
    {
        pull->onFinish();
        return;
    }
    Log("Pulling " + std::to_string(sessions.size()) + " sessions...");
    std::string uuids;
    // Joined with commas and none at the end: two sessions give "u1,u2".
    for (const std::shared_ptr<Session>& session : sessions)
        uuids += (uuids.empty() ? "" : ",") + session->Uuid();
    nlohmann::ordered_json inner;
    inner["ESN"] = pull->esn;
    inner["device_SessionUuid"] = uuids;
    nlohmann::ordered_json data;
    data["data"] = std::move(inner);
    WebService::PostFields fields = BaseFields(pull->login);
    fields.emplace_back("data", data.dump());
    WebService::CallWebService(
        ServerRequest::GetRemoteSessionObj, fields,
        [sessions, pull](const WebServiceResponse& response) { PullSessionCallback(response, sessions, pull); }, true);
}

// ---- The run's steps -------------------------------------------------------------------------

void StartRun(RunLogin login);

/// A current session takes the end time of its activity that ended last.
void UpdateCurrentSessionEndTime()
{
    const SessionAndActivityManager* manager = SessionAndActivityManager::ExistingInstance();
    const std::shared_ptr<Session> session = manager != nullptr ? manager->CurrentSessionData() : nullptr;
    if (session == nullptr)
        return;
    std::shared_ptr<Activity> latest;
    for (const std::shared_ptr<Activity>& activity : session->Activities())
        if (latest == nullptr || activity->EndTime.Ticks() > latest->EndTime.Ticks())
            latest = activity;
    // Stopping when the times already agree keeps the session from becoming dirty at every push.
    if (latest == nullptr || latest->EndTime.Ticks() == session->EndTime.Ticks())
        return;
    // The run's batch was collected before this, so a session not in it has to wait for a later
    // run, which the dirty mark brings about.
    session->EndTime = latest->EndTime;
    session->IsDirty = true;
    if (const QueryStatus status = TableAccess::Update(*session); !status)
        LogError("The current session's end time could not be stored: " + status.Error);
}

// Starts no new run; the next attempt comes from the timer or a caller of `PushOrPull`. A failure
// after a reset is not shown as an error, since the state returns to Waiting.
void OnSynchronizationError(const std::string& message)
{
    app::AppLog::LogError(std::string(kPrefix) + "Error occured during the synchronization: " + message);
    ReleaseRun();
    SetState(g_isReset.load() ? SynchronizationState::Waiting : SynchronizationState::Error);
}

/// Chains the next run at once unless a reset came in meanwhile.
void ContinueOrRest()
{
    // The caller has to release the run first, or the run started here would find the flag taken
    // and stop.
    if (g_isReset.load())
    {
        SetState(SynchronizationState::Waiting);
        return;
    }
    SetState(SynchronizationState::InProgress);
    Log("Starting SynchronizationTimerCallback");
    StartRun(CapturedLogin());
}

void OnPushFinish()
{
    Log("Push-synchronization query is finished");
    ReleaseRun();
    if (g_isReset.load())
    {
        SetState(SynchronizationState::Waiting);
        return;
    }
    // With budget left another run follows, which pushes any further dirty rows before it pulls.
    // At zero the chain ends here, and rows beyond this batch wait for the next start.
    if (g_pullCount.load() != 0)
    {
        ContinueOrRest();
        return;
    }
    Log("State = Done");
    SetState(SynchronizationState::Done);
}

// Chains another run without looking at the budget; `RunWith` ends the chain once there is nothing
// dirty and no budget.
void OnPullFinish()
{
    Log("Pull-synchronization query is finished");
    ReleaseRun();
    ContinueOrRest();
}

void Push(const std::vector<std::shared_ptr<DataEntry>>& rows, SynchronizationManager::FinishCallback onFinish,
          SynchronizationManager::ErrorCallback onError, const RunLogin& login, const std::string& esn)
{
    // Checked before the state changes, so a refused call does not leave it at Pushing.
    if (!onFinish)
        throw app::ArgumentNullException("onFinish");
    if (!onError)
        throw app::ArgumentNullException("onError");
    SetState(SynchronizationState::Pushing);
    EnsureLinkTable();

    std::vector<std::shared_ptr<Shot>> shots;
    std::vector<std::shared_ptr<DataEntry>> others; // activities, then sessions, as collected
    for (const std::shared_ptr<DataEntry>& row : rows)
    {
        if (&row->Type() == &Shot::StaticType())
            shots.push_back(std::static_pointer_cast<Shot>(row));
        else
            others.push_back(row);
    }
    auto push = std::make_shared<PushContext>();
    // Set in full before the first request, as a fast reply could otherwise reach zero early. 30
    // shots, 2 activities and 1 session make 4.
    push->counter.store(static_cast<int>(others.size()) + 1);
    push->onFinish = std::move(onFinish);
    push->onError = std::move(onError);
    push->login = login;
    push->esn = esn;
    // A request that cannot even be queued fails the push like a failed reply.
    Guarded(push,
            [&]
            {
                PushShots(shots, push);
                for (const std::shared_ptr<DataEntry>& row : others)
                    PushRow(row, push, false);
            });
}

// Only asks for the list of sessions; the state becomes Pulling later, when
// `GetSessionsListCallback` has found candidates.
void Pull(SynchronizationManager::FinishCallback onFinish, SynchronizationManager::ErrorCallback onError,
          const RunLogin& login, const std::string& esn)
{
    auto pull = std::make_shared<PullContext>();
    pull->onFinish = std::move(onFinish);
    pull->onError = std::move(onError);
    pull->login = login;
    pull->esn = esn;
    nlohmann::ordered_json range;
    range["createdAfter"] = FormatTime(engine::DateTime(2012, 1, 1));
    range["createdBefore"] = FormatTime(engine::DateTime::Now());
    nlohmann::ordered_json data;
    data["data"] = std::move(range);
    WebService::PostFields fields = BaseFields(login);
    fields.emplace_back("data", data.dump());
    WebService::CallWebService(
        ServerRequest::GetRemoteSessionData, fields,
        [pull](const WebServiceResponse& response)
        {
            try
            {
                GetSessionsListCallback(response, pull);
            }
            catch (const std::exception& error)
            {
                // An unreadable list ends the pull like a failed one, so the run flag is released.
                pull->onError(std::string(kPrefix) + "Error occured while pulling the sessions list: " + error.what());
            }
        },
        true);
}

void RunWith(const RunLogin& login);

} // namespace

// ---- Public operations ---------------------------------------------------------------------------

void SynchronizationManager::StartSynchronizationTimer()
{
    (void)app::Scheduler::AddDelegate(SynchronizationTimerCallback, SynchronizationTimerPeriod);
    Log("Added SynchronizationTimerCallback to the Scheduler");
}

// The login is read before the work is handed over, so the run works with a copy taken on the
// calling thread.
void SynchronizationManager::SynchronizationTimerCallback()
{
    Log("Starting SynchronizationTimerCallback");
    StartRun(ReadLoginState());
}

SynchronizationState SynchronizationManager::State() { return g_state.load(); }

// Does not stop a run that is under way: its flag stays taken, and its callbacks see the reset and
// go to Waiting. The pull budget is renewed when the next run starts.
void SynchronizationManager::Reset()
{
    g_isReset.store(true);
    SetState(SynchronizationState::Waiting);
}

void SynchronizationManager::PushOrPull() { RunWith(ReadLoginState()); }

bool SynchronizationManager::IsSyncInProgress() { return g_isSyncInProgress.load(); }

int SynchronizationManager::PullCount() { return g_pullCount.load(); }

void SynchronizationManager::SetInternetCheck(std::function<bool()> check)
{
    const std::lock_guard lock(g_mutex);
    g_internetCheck = std::move(check);
}

void SynchronizationManager::ResetProcessState()
{
    // Open requests are not cancelled, so their replies would still change this state; the
    // internet check is kept.
    SetState(SynchronizationState::Waiting);
    ReleaseRun();
    g_pullCount.store(PullsCount);
    g_isReset.store(false);
    const std::lock_guard lock(g_mutex);
    g_runLogin = {};
}

void SynchronizationManager::MarkPushStarted(DataEntry& entry)
{
    try
    {
        // Cleared before the request leaves, so an edit that marks the row dirty while the request
        // is on its way is kept for a later push.
        entry.IsDirty = false;
        entry.IsSynchronized = false;
        // A failed update takes the same way as an exception: it is logged and the caller goes on.
        if (const QueryStatus status = TableAccess::Update(entry); !status)
            throw std::runtime_error(status.Error);
    }
    catch (const std::exception& error)
    {
        LogError(std::string("Exception during MarkPushStarted method") + error.what());
    }
}

void SynchronizationManager::MarkPushed(DataEntry& entry)
{
    try
    {
        // `IsDirty` is not touched, so an edit marked since the push started still counts.
        entry.IsSynchronized = true;
        entry.IsOnServer = true;
        if (const QueryStatus status = TableAccess::Update(entry); !status)
            throw std::runtime_error(status.Error);
    }
    catch (const std::exception& error)
    {
        LogError(std::string("Exception during MarkPushed method") + error.what());
    }
}

void SynchronizationManager::MarkPulled(DataEntry& entry, bool updateDatabase)
{
    try
    {
        // These flags make a row from the server look like one already pushed, so it is not sent
        // back.
        entry.IsDirty = false;
        entry.IsSynchronized = true;
        entry.IsOnServer = true;
        entry.IsReadyToBeSynchronized = true;
        if (!updateDatabase)
            return;
        if (const QueryStatus status = TableAccess::InsertOrUpdate(entry); !status)
            throw std::runtime_error(status.Error);
    }
    catch (const std::exception& error)
    {
        LogError(std::string("Exception during MarkPulled method") + error.what());
    }
}

std::int32_t SynchronizationManager::ServerIdOf(std::string_view tableName, std::int32_t localId)
{
    EnsureLinkTable();
    return Mapped(LoadLinks(tableName), localId);
}

// ---- A run ---------------------------------------------------------------------------------------

namespace
{

void StartRun(RunLogin login)
{
    (void)app::ThreadingUtilities::Run([login = std::move(login)] { RunWith(login); }, {},
                                       [](std::exception_ptr error)
                                       {
                                           try
                                           {
                                               std::rethrow_exception(error);
                                           }
                                           catch (const std::exception& exception)
                                           {
                                               LogError(std::string("Run failed: ") + exception.what());
                                           }
                                           catch (...)
                                           {
                                               LogError("Run failed");
                                           }
                                       });
}

// One run, by push or by pull. It returns as soon as the requests are queued, so the flag taken
// here is released by the callbacks on those paths and by this function on the others.
void RunWith(const RunLogin& login)
{
    // Comes before the flag is taken, so a guest changes neither flag nor state.
    if (login.token.empty() || login.user == nullptr)
    {
        Log("Can't start sync: no user is logged in or the user has no session token");
        return;
    }
    // Tests and takes the flag in one step, so of two threads arriving together only one goes on.
    if (g_isSyncInProgress.exchange(true))
    {
        app::AppLog::Log("SynchronizationManager: Can't start sync. SyncInProgress = True");
        return;
    }
    // From here on the run holds the flag: every way out releases it.
    try
    {
        // The callbacks release the flag a moment before they change the state, so a run can get
        // the flag while the state still says Pushing or Pulling; it then gives way.
        const SynchronizationState state = g_state.load();
        if (state == SynchronizationState::Pulling || state == SynchronizationState::Pushing)
        {
            ReleaseRun();
            app::AppLog::Log("SynchronizationManager: Can't start sync. State = " +
                             std::to_string(static_cast<int>(state)));
            return;
        }
        const std::string esn = SyncEsn();
        if (esn.empty())
        {
            ReleaseRun();
            SetState(SynchronizationState::Waiting);
            app::AppLog::Log("SynchronizationManager: Can't start sync. Esn = " + esn);
            return;
        }
        // Reads and clears the reset in one step, and the pull budget starts anew.
        if (g_isReset.exchange(false))
            g_pullCount.store(SynchronizationManager::PullsCount);
        {
            // Kept for `ContinueOrRest`, which starts follow-up runs from a callback.
            const std::lock_guard lock(g_mutex);
            g_runLogin = login;
        }

        const std::vector<std::shared_ptr<DataEntry>> rows = DatabaseManager::GetDirtyDataEntries(
            login.user->MorvaneId, SynchronizationManager::DataEntriesAmountPerPush);
        app::AppLog::Log("SynchronizationManager: Dirty Data Length = " + std::to_string(rows.size()));

        // Pushing goes first, so local changes are sent before a pull writes server values into
        // records here.
        if (!rows.empty())
        {
            if (!IsInternetAvailable())
            {
                SetState(SynchronizationState::NotPossible);
                ReleaseRun();
                return;
            }
            UpdateCurrentSessionEndTime();
            Log("Push-synchronization is starting");
            Push(rows, OnPushFinish, OnSynchronizationError, login, esn);
            return;
        }
        // Being offline with nothing to push is not an error: the run falls through to Done and
        // the budget is kept.
        if (g_pullCount.load() >= 1 && IsInternetAvailable())
        {
            Log("Pull-synchronization is starting");
            Pull(OnPullFinish, OnSynchronizationError, login, esn);
            return;
        }
        ReleaseRun();
        SetState(SynchronizationState::Done);
    }
    catch (const std::exception& error)
    {
        // An unexpected failure ends the run like a failed request, so later runs still start.
        OnSynchronizationError(error.what());
    }
}

} // namespace

} // namespace data
