/*
 * Describes the session table to the mapper and keeps a session and its activities linked from
 * both sides. `AddActivity` and `RemoveActivity` first look at the activity's own side: if it does
 * not agree yet, they just call `SetSession`, and the list changes in a call made once it agrees.
 * The list holds weak pointers, so a session does not keep its activities alive.
 */
#include "data/Session.h"

#include "data/Activity.h"
#include "data/mapper/MapperErrors.h"
#include "data/mapper/PropertyBuilders.h"

#include <algorithm>
#include <cctype>

namespace data
{

namespace
{

using properties::Accessor;
using properties::C;
using properties::Field;
using properties::S;

std::vector<PropertyInfo> SessionProperties()
{
    std::vector<PropertyInfo> p;
    p.push_back(properties::AutoincrementId());
    // Writing through `SetUuid` puts mapped values in lower case too.
    p.push_back(Accessor<Session, std::string>(
        "Uuid", [](const Session& s) { return s.Uuid(); }, [](Session& s, std::string uuid) { s.SetUuid(uuid); },
        C("uuid"), S("device_SessionUuid")));
    p.push_back(Field("Esn", &Session::Esn, C("esn"), S("ESN")));
    p.push_back(Field("IsPulled", &Session::IsPulled, C("isPulled")));
    p.push_back(Field("TimeStamp", &Session::TimeStamp, C("timeStamp"), S("device_TimeStamp")));
    p.push_back(Accessor<Session, std::string>("Action", [](const Session& s) { return s.Action(); }, {},
                                               std::nullopt, S("action")));
    p.push_back(Field("StartTime", &Session::StartTime, C("startTime"), S("sessionStartTime")));
    p.push_back(Field("EndTime", &Session::EndTime, C("endTime"), S("sessionEndTime")));
    // Derived from the two times, so it has no setter and no `C` name; a stored copy could
    // disagree with them.
    p.push_back(Accessor<Session, std::int32_t>("Duration", [](const Session& s) { return s.Duration(); }, {},
                                                std::nullopt, S("sessionDurationSeconds")));
    for (PropertyInfo& flag : properties::CommonFlags())
        p.push_back(std::move(flag));
    return p;
}

template <class Table> auto FindId(Table& table, std::int32_t id)
{
    return std::find_if(table.begin(), table.end(), [id](const auto& item) { return item.first == id; });
}

const bool kRegistered = (Session::StaticType(), true);

} // namespace

const RecordType& Session::StaticType()
{
    static const RecordType type = properties::MakeRecordType<Session>("Session", "Session", SessionProperties());
    static const bool registered = (DataEntry::RegisterRecordType(type), true);
    (void)registered;
    return type;
}

void Session::SetUuid(std::string_view uuid)
{
    _uuid.assign(uuid);
    // The `unsigned char` parameter matters, as `std::tolower` is undefined for negative values
    // other than EOF.
    std::transform(_uuid.begin(), _uuid.end(), _uuid.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
}

// A fraction is cut off, not rounded: 59.9 seconds give 59.
std::int32_t Session::Duration() const { return static_cast<std::int32_t>(EndTime.SecondsSince(StartTime)); }

std::vector<std::shared_ptr<Activity>> Session::Activities() const
{
    std::vector<std::shared_ptr<Activity>> alive;
    for (const auto& [id, weak] : _activities)
    {
        // An activity that no longer exists gives a null pointer and is left out of the result.
        if (std::shared_ptr<DataEntry> entry = weak.lock())
            alive.push_back(std::static_pointer_cast<Activity>(std::move(entry)));
    }
    return alive;
}

void Session::AddActivity(Activity& activity)
{
    // Duplicates are found by id, before either side is changed.
    if (FindId(_activities, activity.Id) != _activities.end())
        throw DataEntryException("Activity with ID " + std::to_string(activity.Id) +
                                 " is already added to session with ID " + std::to_string(Id));
    // `shared_from_this` requires that a `shared_ptr` already owns this session. Returning here
    // keeps the activity from being appended twice.
    if (activity.Session().get() != this)
    {
        activity.SetSession(std::static_pointer_cast<Session>(shared_from_this()));
        return;
    }
    _activities.emplace_back(activity.Id, activity.weak_from_this());
}

void Session::RemoveActivity(Activity& activity)
{
    const auto found = FindId(_activities, activity.Id);
    if (found == _activities.end())
        throw DataEntryException("Activity with ID " + std::to_string(activity.Id) +
                                 " is not added to session with ID " + std::to_string(Id));
    // The activity's side is cleared first. The return also keeps `found` from being used after
    // `SetSession`, which may have changed the list.
    if (activity.Session().get() == this)
    {
        activity.SetSession(nullptr);
        return;
    }
    _activities.erase(found);
}

// The target keeps its own id, `IsPulled` value and activities.
void Session::CopyTo(Session& session) const
{
    session.SetUuid(_uuid);
    session.Esn = Esn;
    session.TimeStamp = TimeStamp;
    session.StartTime = StartTime;
    session.EndTime = EndTime;
}

} // namespace data
