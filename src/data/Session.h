#pragma once

#include "data/mapper/DataEntry.h"
#include "engine/format/DateTime.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace data
{

class Activity;

/// One period of play of the logged-in user, a row of the table "Session". The id is the
/// table's own autoincrement key. A session made on this device counts as pulled.
class Session : public DataEntry
{
  public:
    Session() : Session(0) {}
    explicit Session(std::int32_t id) : DataEntry(id) {}

    [[nodiscard]] static const RecordType& StaticType();
    [[nodiscard]] const RecordType& Type() const override { return StaticType(); }

    /// Globally unique session key, kept lower-case.
    [[nodiscard]] const std::string& Uuid() const { return _uuid; }
    void SetUuid(std::string_view uuid);
    [[nodiscard]] std::string Action() const { return IsOnServer ? "update" : "add"; }
    /// Whole seconds from start to end, truncated toward zero.
    [[nodiscard]] std::int32_t Duration() const;
    /// The session's activities in the order they were added.
    [[nodiscard]] std::vector<std::shared_ptr<Activity>> Activities() const;

    /// Keep the activity table and the activity's `Session` consistent; `DataEntryException` for
    /// an activity added twice or removed without being added.
    void AddActivity(Activity& activity);
    void RemoveActivity(Activity& activity);
    /// Copies uuid, serial, time stamp, start and end into the other session.
    void CopyTo(Session& session) const;

    std::string Esn;
    /// False while its activities and shots still have to be fetched from the server.
    bool IsPulled = true;
    /// Unix time of the start as decimal text.
    std::string TimeStamp;
    engine::DateTime StartTime;
    engine::DateTime EndTime;

  private:
    std::string _uuid;
    std::vector<std::pair<std::int32_t, std::weak_ptr<DataEntry>>> _activities;
};

} // namespace data
