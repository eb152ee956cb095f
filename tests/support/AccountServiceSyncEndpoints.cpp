/*
 * Keeps the rows a client uploads and gives them back as tables, separately for each account. A
 * request passes the same gates in turn, first a known path, then a valid session, then readable
 * data, before its endpoint stores or collects rows. Uploads fill the maps that the list and the
 * fetch read. The caller holds the server's mutex throughout, while the two methods for tests lock
 * it themselves.
 */
#include "support/AccountServiceSyncEndpoints.h"

#include "support/AccountServiceTestServer.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace test
{

namespace
{

// The character goes through unsigned char because tolower is undefined for negative values.
std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Values that are not text are written out as JSON, so the number 7 and the text "7" give the same
// key. A missing member, or a value that is no object, gives an empty string.
std::string Text(const nlohmann::json& object, const char* member)
{
    if (!object.is_object() || !object.contains(member))
        return {};
    const nlohmann::json& value = object.at(member);
    return value.is_string() ? value.get<std::string>() : value.dump();
}

/// The object inside the "data" form field's "data" member; null when it is not JSON.
nlohmann::json InnerData(const AccountServiceTestServer::RecordedRequest& request)
{
    // An inner member that is itself null looks the same to the caller as a missing one.
    const nlohmann::json data = nlohmann::json::parse(request.Field("data").value_or(""), nullptr, false);
    if (data.is_discarded() || !data.is_object() || !data.contains("data"))
        return nullptr;
    return data.at("data");
}

// The rows come out in the order of their keys, which keeps the tables the same from run to run.
std::vector<nlohmann::json> Values(const std::map<std::string, nlohmann::json>& rows)
{
    std::vector<nlohmann::json> values;
    for (const auto& [key, row] : rows)
        values.push_back(row);
    return values;
}

} // namespace

// Later rows are fitted to the first one: a member they lack becomes empty text and an extra one
// is dropped. Rows {a: 1, b: "x"} and {b: "y", c: 2} give the columns a and b with the data ["1",
// "x"] and ["", "y"]. No rows give no columns.
nlohmann::json SyncEndpointsState::ToTable(const std::vector<nlohmann::json>& rows)
{
    nlohmann::json columns = nlohmann::json::array();
    if (!rows.empty())
        for (const auto& [name, value] : rows.front().items())
            columns.push_back(name);
    nlohmann::json data = nlohmann::json::array();
    for (const nlohmann::json& row : rows)
    {
        nlohmann::json values = nlohmann::json::array();
        for (const nlohmann::json& name : columns)
            values.push_back(Text(row, name.get<std::string>().c_str()));
        data.push_back(std::move(values));
    }
    return {{"COLUMNS", columns}, {"DATA", data}};
}

// The edit runs under the lock, so a request sees either all of it or nothing.
void AccountServiceTestServer::EditSyncState(const std::function<void(SyncEndpointsState&)>& edit)
{
    const std::lock_guard lock(_mutex);
    edit(_sync);
}

SyncEndpointsState AccountServiceTestServer::SyncState() const
{
    const std::lock_guard lock(_mutex);
    return _sync;
}

// Returns nothing for a path that belongs to no endpoint here, before the session is looked at, so
// the caller can go on.
std::optional<AccountServiceTestServer::Reply>
AccountServiceTestServer::AnswerSyncEndpoints(const RecordedRequest& request)
{
    const std::string_view path = request.path;
    const bool addShots = path.ends_with("/morvane/session/add_shots.php");
    const bool updateActivity = path.ends_with("/morvane/session/update_activity.php");
    const bool updateSession = path.ends_with("/morvane/session/update_session.php");
    const bool sessionsList = path.ends_with("/morvane/session/get_remote_session_data.php");
    const bool fetch = path.ends_with("/morvane/session/get_remote_session_obj.php");
    if (!addShots && !updateActivity && !updateSession && !sessionsList && !fetch)
        return std::nullopt;

    const std::string token = request.Field("session").value_or("");
    // The map entry is looked for, not just the account, because its key, the user name, also keys
    // the rows. An empty token never matches.
    const auto owner = std::find_if(_accounts.begin(), _accounts.end(),
                                    [&](const auto& entry) { return !token.empty() && entry.second.token == token; });
    if (owner == _accounts.end())
        return Error("3001", "Invalid session");
    // An account's first valid request creates its empty set of rows.
    SyncEndpointsState::AccountRows& rows = _sync.accounts[owner->first];

    const nlohmann::json data = InnerData(request);
    if (data.is_null())
        return Error("3003", "Missing data");

    if (addShots)
    {
        if (!data.is_object() || !data.contains("COLUMNS") || !data.contains("DATA"))
            return Error("3003", "Missing shots table");
        const nlohmann::json& columns = data.at("COLUMNS");
        // Each list of values becomes an object by pairing it with the columns up to the shorter
        // of the two. A shot sent again with the same "shotId" overwrites the first, so repeating
        // an upload adds no duplicates.
        for (const nlohmann::json& values : data.at("DATA"))
        {
            nlohmann::json row = nlohmann::json::object();
            for (std::size_t i = 0; i < columns.size() && i < values.size(); ++i)
                row[columns[i].get<std::string>()] = values[i];
            rows.shots[Text(row, "shotId")] = row;
        }
        return Success();
    }
    if (updateActivity || updateSession)
    {
        auto& table = updateActivity ? rows.activities : rows.sessions;
        // Session ids are stored in lower case because the fetch compares them that way; activity
        // ids are kept exactly as sent.
        const std::string key = updateActivity ? Text(data, "esnActivityId") : Lower(Text(data, "device_SessionUuid"));
        if (key.empty())
            return Error("3003", "Missing key");
        // An "add" of a row the service holds already is refused with 3002.
        if (Text(data, "action") == "add" && table.contains(key))
            return Error("3002", "Already exists");
        // Any action other than "add" creates the row if it is new and otherwise replaces it
        // whole.
        table[key] = data;
        return Success();
    }
    if (sessionsList)
        return Success({{"data", SyncEndpointsState::ToTable(Values(rows.sessions))}});

    // The fetch: the wanted sessions with their activities and those activities' shots.
    std::set<std::string> wanted;
    std::string uuids = Text(data, "device_SessionUuid");
    // Splits at commas and skips empty pieces. For "A1,,b2" the pieces end at 2, 3 and 6, which
    // gives "a1", nothing and "b2"; start then becomes 7, past the size of 6, and the loop ends.
    // Spaces are not trimmed.
    for (std::size_t start = 0; start <= uuids.size();)
    {
        const std::size_t comma = std::min(uuids.find(',', start), uuids.size());
        if (comma > start)
            wanted.insert(Lower(uuids.substr(start, comma - start)));
        start = comma + 1;
    }
    std::vector<nlohmann::json> sessions;
    std::vector<nlohmann::json> activities;
    std::vector<nlohmann::json> shots;
    std::set<std::string> activityIds;
    for (const auto& [uuid, session] : rows.sessions)
        if (wanted.contains(uuid))
            sessions.push_back(session);
    // Activities have to be chosen before the shots, since a shot names only its activity and not
    // its session. The ids gathered here are what links the two.
    for (const auto& [id, activity] : rows.activities)
        if (wanted.contains(Lower(Text(activity, "sessionUuid"))))
        {
            activities.push_back(activity);
            activityIds.insert(id);
        }
    for (const auto& [id, shot] : rows.shots)
        if (activityIds.contains(Text(shot, "esnActivityId")))
            shots.push_back(shot);
    return Success({{"session", SyncEndpointsState::ToTable(sessions)},
                    {"activities", SyncEndpointsState::ToTable(activities)},
                    {"shots", SyncEndpointsState::ToTable(shots)}});
}

} // namespace test
