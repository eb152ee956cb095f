/*
 * Describes the properties by which an activity is stored, keeps its links to session, parent,
 * sub-activities and shots in step, and translates between game rules and stored type ids. The
 * record type is built from the property list and registered while the program starts. Links to
 * owners are strong and links to children weak, so reads of the child tables skip records that are
 * gone. The save hooks bring older rows up to date: type ids before the save, game mode flag and
 * additional data after it, and the shots' swing type both times.
 */
#include "data/Activity.h"

#include "accounts/LoginManager.h"
#include "app/core/SoftwareVersion.h"
#include "data/Session.h"
#include "data/Shot.h"
#include "data/User.h"
#include "data/mapper/CurrentDevice.h"
#include "data/mapper/MapperErrors.h"
#include "data/mapper/PropertyBuilders.h"
#include "data/mapper/StringParsing.h"
#include "data/mapper/TableAccess.h"
#include "engine/format/Format.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <map>

namespace data
{

namespace
{

using properties::Accessor;
using properties::C;
using properties::Field;
using properties::Reference;
using properties::S;
using Rules = simulation::GAME_RULES_TYPE;

// `AdditionalData` is kept with its quotes escaped, so it must pass through here before it is
// parsed as JSON. Only a backslash directly before a quote is removed; other backslashes stay.
std::string Unescape(const std::string& text) { return engine::ReplaceAll(text, "\\\"", "\""); }

std::string Escape(const std::string& text) { return engine::ReplaceAll(text, "\"", "\\\""); }

std::string RulesText(Rules rules)
{
    const auto value = static_cast<std::int32_t>(rules);
    return value >= 0 && value <= 7 ? std::string(simulation::ToString(rules)) : std::to_string(value);
}

/// `SwingTypes` by name (or by number, as the enumeration's parser also reads).
std::int32_t ParseSwingType(const std::string& text)
{
    static const std::map<std::string, std::int32_t, std::less<>> kNames = {
        {"OneQuarter", 0}, {"Half", 1}, {"ThreeQuarters", 2}, {"Full", 3}};
    if (const auto found = kNames.find(text); found != kNames.end())
        return found->second;
    // Digits only: `2` gives 2, while a sign or a space ends in the exception. The cast is needed
    // because `std::isdigit` is undefined for negative `char` values.
    if (!text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return StringParsing::ParseInt(text);
    throw ArgumentException("Requested value '" + text + "' was not found.");
}

// Entries with `{}` for the setter are computed and can only be read through this list.
// `SessionUuid` does have a setter, but it looks the session up and changes the link instead of
// storing the text.
std::vector<PropertyInfo> ActivityProperties()
{
    std::vector<PropertyInfo> p;
    p.push_back(properties::BaseId(S("esnActivityId")));
    p.push_back(Reference<Activity, Session>(
        "Session", [](const Activity& a) { return a.Session(); },
        [](Activity& a, std::shared_ptr<Session> s) { a.SetSession(std::move(s)); }, C("sessionId")));
    p.push_back(Field("Esn", &Activity::Esn, C("esn"), S("ESN")));
    p.push_back(Accessor<Activity, std::string>(
        "SessionUuid", [](const Activity& a) { return a.SessionUuid(); },
        [](Activity& a, std::string uuid) { a.SetSessionUuid(uuid); }, std::nullopt, S("sessionUuid")));
    p.push_back(Field("TypeId", &Activity::TypeId, C("typeId"), S("activityTypeId")));
    p.push_back(Field("SubTypeId", &Activity::SubTypeId, C("subTypeId"), S("activitySubTypeId")));
    p.push_back(Field("CourseId", &Activity::CourseId, C("courseId"), S("courseId")));
    p.push_back(Field("CourseConditionsId", &Activity::CourseConditionsId, C("courseConditionsId"),
                      S("courseConditionsId")));
    p.push_back(Field("TeePositionId", &Activity::TeePositionId, C("teePositionId"), S("teePositionId")));
    p.push_back(Reference<Activity, Activity>(
        "Parent", [](const Activity& a) { return a.Parent(); },
        [](Activity& a, std::shared_ptr<Activity> parent) { a.SetParent(std::move(parent)); },
        C("groupId", std::int32_t{0}), S("groupId")));
    p.push_back(Field("DistanceToTarget", &Activity::DistanceToTarget, C("distanceToTarget"), S("challengeTarget")));
    p.push_back(Field("MinTargetDistance", &Activity::MinTargetDistance, C("minTargetDistance"), S("targetMin")));
    p.push_back(Field("MaxTargetDistance", &Activity::MaxTargetDistance, C("maxTargetDistance"), S("targetMax")));
    p.push_back(Accessor<Activity, std::string>("FirmwareVersion", [](const Activity&) { return Activity::FirmwareVersion(); },
                                                {}, C("versionFirmware"), S("versionFirmware")));
    p.push_back(Accessor<Activity, std::string>("SoftwareVersion", [](const Activity&) { return Activity::SoftwareVersion(); },
                                                {}, std::nullopt, S("versionSoftware")));
    p.push_back(Accessor<Activity, std::string>("Action", [](const Activity& a) { return a.Action(); }, {},
                                                std::nullopt, S("action")));
    p.push_back(Accessor<Activity, std::string>("ServerCalcChallenge", [](const Activity&) { return std::string("no"); },
                                                {}, std::nullopt, S("serverCalcChallenge")));
    p.push_back(Field("StartTime", &Activity::StartTime, C("startTime"), S("activityStartTime")));
    p.push_back(Field("EndTime", &Activity::EndTime, C("endTime"), S("activityEndTime")));
    p.push_back(Accessor<Activity, std::int32_t>("Duration", [](const Activity& a) { return a.Duration(); }, {},
                                                 std::nullopt, S("activityDurationSeconds")));
    p.push_back(Field("AdditionalData", &Activity::AdditionalData, C("additionalData"), S("additionalData")));
    p.push_back(Accessor<Activity, bool>(
        "IsEvent", [](const Activity& a) { return a.IsEvent(); }, [](Activity& a, bool value) { a.SetIsEvent(value); },
        C("isEvent", false), S("isEvent")));
    p.push_back(Field("EventName", &Activity::EventName, C("eventName"), S("eventName")));
    p.push_back(Field("GameModeFlag", &Activity::GameModeFlag, C("gameModeFlag", std::int32_t{0})));
    p.push_back(Field("IsIncludeShotScore", &Activity::IsIncludeShotScore, C("includedShotScore", true),
                      S("includedShotScore")));
    for (PropertyInfo& flag : properties::CommonFlags())
        p.push_back(std::move(flag));
    return p;
}

template <class T>
std::vector<std::shared_ptr<T>> Alive(const std::vector<std::pair<std::int32_t, std::weak_ptr<DataEntry>>>& table)
{
    std::vector<std::shared_ptr<T>> alive;
    for (const auto& [id, weak] : table)
    {
        // Expired entries stay in the table and are only skipped here. The cast is unchecked, so
        // each table must hold records of the one type its caller names.
        if (std::shared_ptr<DataEntry> entry = weak.lock())
            alive.push_back(std::static_pointer_cast<T>(std::move(entry)));
    }
    return alive;
}

template <class Table> auto FindId(Table& table, std::int32_t id)
{
    return std::find_if(table.begin(), table.end(), [id](const auto& item) { return item.first == id; });
}

// Runs `StaticType` while the program starts, so the type is registered even if no activity has
// been made by then.
const bool kRegistered = (Activity::StaticType(), true);

} // namespace

const RecordType& Activity::StaticType()
{
    static const RecordType type = properties::MakeRecordType<Activity>("Activity", "Activity", ActivityProperties());
    static const bool registered = (DataEntry::RegisterRecordType(type), true);
    (void)registered;
    return type;
}

void Activity::SetSession(std::shared_ptr<data::Session> session)
{
    if (session == _session)
        return;
    // `_session` is cleared before the old session is told, so if `RemoveActivity` reads or resets
    // this activity's session, it finds it already detached. `AddActivity` likewise runs after the
    // new session is in place.
    if (std::shared_ptr<data::Session> old = std::exchange(_session, nullptr))
        old->RemoveActivity(*this);
    _session = std::move(session);
    if (_session)
        _session->AddActivity(*this);
}

std::string Activity::SessionUuid() const { return _session ? _session->Uuid() : std::string(); }

void Activity::SetSessionUuid(const std::string& uuid)
{
    std::string lower = uuid;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::vector<std::shared_ptr<data::Session>> sessions = TableAccess::SelectWhere<data::Session>("uuid", lower);
    SetSession(sessions.empty() ? nullptr : sessions.front());
}

void Activity::SetParent(std::shared_ptr<Activity> parent)
{
    if (_parent)
    {
        // The old parent's entry goes first, since `_parent` may be the last owner of that parent
        // and is overwritten below.
        if (const auto found = FindId(_parent->_subactivities, Id); found != _parent->_subactivities.end())
            _parent->_subactivities.erase(found);
    }
    _parent = std::move(parent);
    // The weak entry needs this activity to be owned by a `shared_ptr`; otherwise it would be
    // expired from the start. The id check keeps a second entry with the same id out.
    if (_parent && FindId(_parent->_subactivities, Id) == _parent->_subactivities.end())
        _parent->_subactivities.emplace_back(Id, weak_from_this());
}

std::string Activity::FirmwareVersion() { return CurrentDevice::GetFirmwareVersion(); }

std::string Activity::SoftwareVersion() { return app::SoftwareVersion::VersionWithPlatform(); }

std::int32_t Activity::Duration() const { return static_cast<std::int32_t>(EndTime.SecondsSince(StartTime)); }

void Activity::SetIsEvent(bool isEvent)
{
    if (isEvent)
        GameModeFlag = 1;
    else if (GameModeFlag == 1)
        GameModeFlag = 0;
}

std::vector<std::shared_ptr<Shot>> Activity::Shots() const { return Alive<Shot>(_shots); }

std::vector<std::shared_ptr<Activity>> Activity::Subactivities() const { return Alive<Activity>(_subactivities); }

std::shared_ptr<Shot> Activity::LastShot() const
{
    for (auto it = _shots.rbegin(); it != _shots.rend(); ++it)
        if (std::shared_ptr<DataEntry> entry = it->second.lock())
            return std::static_pointer_cast<Shot>(std::move(entry));
    return nullptr;
}

// With three entries of which the first has expired, the third is at index 2, one live entry
// stands before it, and the result is 2. `std::prev` is needed because the base of a reverse
// iterator lies one past its element.
std::int32_t Activity::ShotNumberOf(std::int32_t shotId) const
{
    const auto found = std::find_if(_shots.rbegin(), _shots.rend(), [shotId](const auto& item) { return item.first == shotId; });
    if (found == _shots.rend() || found->second.expired())
        return 0;
    // Shots whose records are gone do not count, as in `Shots()`.
    const auto position = std::prev(found.base());
    const auto alive = std::count_if(_shots.begin(), position, [](const auto& item) { return !item.second.expired(); });
    return static_cast<std::int32_t>(alive) + 1;
}

std::vector<std::shared_ptr<Activity>> Activity::GetSubactivitiesRecursively(bool includeCurrent)
{
    std::vector<std::shared_ptr<Activity>> result;
    if (includeCurrent)
        result.push_back(std::static_pointer_cast<Activity>(shared_from_this()));
    // Siblings are listed together and the last one is expanded first: children A and B, with one
    // child each, give A, B, B1, A1. The raw pointers stay valid because `result` owns each child
    // on the stack. No visited set is kept, so the parent links must not form a loop.
    std::vector<const Activity*> stack{this};
    while (!stack.empty())
    {
        const Activity* current = stack.back();
        stack.pop_back();
        for (std::shared_ptr<Activity>& child : current->Subactivities())
        {
            // The pointer is taken before the move empties `child`.
            stack.push_back(child.get());
            result.push_back(std::move(child));
        }
    }
    return result;
}

void Activity::AddShot(Shot& shot)
{
    if (FindId(_shots, shot.Id) != _shots.end())
        throw DataEntryException("Shot with ID " + std::to_string(shot.Id) + " is already added to activity with ID " +
                                 std::to_string(Id));
    // A shot that points elsewhere is passed to its own `SetActivity`, and this call enters
    // nothing itself. The entry is made by a call that arrives when the shot already points here.
    if (shot.Activity().get() != this)
    {
        shot.SetActivity(std::static_pointer_cast<Activity>(shared_from_this()));
        return;
    }
    _shots.emplace_back(shot.Id, shot.weak_from_this());
}

void Activity::RemoveShot(Shot& shot)
{
    const auto found = FindId(_shots, shot.Id);
    if (found == _shots.end())
        throw DataEntryException("Shot with ID " + std::to_string(shot.Id) + " is not added to activity with ID " +
                                 std::to_string(Id));
    // While the shot still points here, it is told to detach and this call erases nothing; a call
    // made after that removes the entry. The return matters, as `found` may be stale once
    // `SetActivity` has run.
    if (shot.Activity().get() == this)
    {
        shot.SetActivity(nullptr);
        return;
    }
    _shots.erase(found);
}

// Ids are converted first; one that cannot be converted throws before any shot is touched.
void Activity::WillBeSavedToDatabase()
{
    ConvertOldTypeIds();
    CopySwingTypeIntoShots();
}

void Activity::WasSavedToDatabase()
{
    CopySwingTypeIntoShots();
    CorrectGameModeFlag();
    CorrectAdditionalData();
}

void Activity::ConvertOldTypeIds()
{
    if (TypeId > 100)
        return;
    // Old type to new type and sub type. A sub type of 201 here is a base to which the old sub
    // type is added: old 11 with sub type 1 becomes 103 with 201 + 1 = 202. For the other rows the
    // old sub type is dropped. An id up to 100 that is not listed, the default 0 included, throws.
    static const std::map<std::int32_t, std::pair<std::int32_t, std::int32_t>> kOldIds = {
        {1, {101, 101}}, {3, {102, 101}}, {4, {102, 102}}, {5, {102, 103}},
        {6, {103, 101}}, {10, {101, 201}}, {11, {103, 201}}};
    const auto found = kOldIds.find(TypeId);
    if (found == kOldIds.end())
        throw NotSupportedException("Type ID " + std::to_string(TypeId) +
                                    " is not supported and cannot be converted to conform to the new standard");
    const std::int32_t oldSubTypeId = SubTypeId;
    TypeId = found->second.first;
    SubTypeId = found->second.second;
    if (SubTypeId == 201)
        SubTypeId = 201 + oldSubTypeId;
}

void Activity::CopySwingTypeIntoShots()
{
    if (AdditionalData.empty() || AdditionalData.find("WMSwingType") == std::string::npos)
        return;
    // With exceptions turned off, text that is not JSON gives a discarded value, which is no
    // object, so the swing type stays empty and the shots are left alone.
    const nlohmann::json json = nlohmann::json::parse(Unescape(AdditionalData), nullptr, false);
    std::string swingType;
    if (json.is_object())
        if (const auto found = json.find("WMSwingType"); found != json.end() && found->is_string())
            swingType = found->get<std::string>();
    if (swingType.empty())
        return;
    // Parsed before the user is looked up, so an unknown name throws even when nobody is logged
    // in.
    const std::int32_t swingLength = ParseSwingType(swingType);
    const data::User* user = accounts::LoginManager::IsUserLoggedIn() ? accounts::LoginManager::CurrentUserData() : nullptr;
    if (user == nullptr)
        return;
    for (const std::shared_ptr<Shot>& shot : TableAccess::SelectWhere<Shot>("activityId", std::to_string(Id)))
    {
        // Deleted shots, and shots without a user or of another user, keep their swing length.
        if (shot->IsDeleted || !shot->User() || shot->User()->Id != user->Id)
            continue;
        shot->SwingLength = swingLength;
        (void)TableAccess::InsertOrUpdate(*shot);
    }
}

void Activity::CorrectGameModeFlag()
{
    if (AdditionalData.empty() || AdditionalData.find("GameModeFlag") == std::string::npos)
        return;
    const nlohmann::json json = nlohmann::json::parse(Unescape(AdditionalData), nullptr, false);
    // Zero stands when the text does not parse or the key holds no whole number, and then replaces
    // the field's value below.
    std::int32_t flag = 0;
    if (json.is_object())
        if (const auto found = json.find("GameModeFlag"); found != json.end() && found->is_number_integer())
            flag = found->get<std::int32_t>();
    // Equal values end here without a write, so a second run after the correction changes nothing.
    if (flag == GameModeFlag)
        return;
    GameModeFlag = flag;
    (void)TableAccess::InsertOrUpdate(*this);
}

void Activity::CorrectAdditionalData()
{
    if (AdditionalData.empty())
        return;
    const std::string text = Unescape(AdditionalData);
    // The older form is the bare mode name. The JSON written below matches neither word, so a
    // later save leaves it alone. `TopScore` with flag 2 becomes
    // `{"ScoringMode":"TopScore","GameModeFlag":2}` before its quotes are escaped; `ordered_json`
    // keeps the keys in this order.
    if (text != "TopScore" && text != "Cumulative")
        return;
    nlohmann::ordered_json json;
    json["ScoringMode"] = text;
    json["GameModeFlag"] = GameModeFlag;
    AdditionalData = Escape(json.dump());
    (void)TableAccess::InsertOrUpdate(*this);
}

// Gives the first half of a stored pair; `GetSubTypeIdForGameRulesType` gives the second, and
// `GetGameRulesForTypeId` turns the pair back. A rule added to one of them needs a case in the
// others.
std::int32_t Activity::GetTypeIdForGameRulesType(simulation::GAME_RULES_TYPE rules)
{
    switch (rules)
    {
    case Rules::Practice: return 101;
    case Rules::LongDrive:
    case Rules::ClosestToPin:
    case Rules::Bullseye: return 102;
    case Rules::SkillsAssessment:
    case Rules::BagMapping:
    case Rules::WedgeMatrix: return 103;
    default: throw NotSupportedException("Game rules type " + RulesText(rules) + " is not supported");
    }
}

std::int32_t Activity::GetSubTypeIdForGameRulesType(simulation::GAME_RULES_TYPE rules)
{
    // Sub type ids are unique only within a type: 101 is returned for three rules, which are told
    // apart by their types 101, 102 and 103.
    switch (rules)
    {
    case Rules::Practice: return 101;
    case Rules::LongDrive: return 102;
    case Rules::ClosestToPin: return 101;
    case Rules::Bullseye: return 103;
    case Rules::SkillsAssessment: return 101;
    case Rules::BagMapping: return 102;
    case Rules::WedgeMatrix: return 103;
    default: throw NotSupportedException("Game rules type " + RulesText(rules) + " is not supported");
    }
}

Activity::ChallengesSubType Activity::GetChallengesSubTypeForGameRulesType(simulation::GAME_RULES_TYPE rules)
{
    // The numbers behind these results equal the sub type ids given above for the same three
    // rules.
    switch (rules)
    {
    case Rules::LongDrive: return ChallengesSubType::LongestDrive;
    case Rules::ClosestToPin: return ChallengesSubType::ClosestToPin;
    case Rules::Bullseye: return ChallengesSubType::TargetPractice;
    default:
        throw ArgumentException("Game rules type " + RulesText(rules) + " has no match for challenges sub types");
    }
}

simulation::GAME_RULES_TYPE Activity::GetGameRulesForTypeId(std::int32_t typeId, std::int32_t subTypeId)
{
    const auto unknownSubType = [&] {
        return NotSupportedException("Sub type ID " + std::to_string(subTypeId) + " for type ID " +
                                     std::to_string(typeId) + " is not supported");
    };
    switch (typeId)
    {
    // Practice ignores the sub type, so 101 and 201 both end here.
    case 101: return Rules::Practice;
    case 102:
        switch (subTypeId)
        {
        case 101: return Rules::ClosestToPin;
        case 102: return Rules::LongDrive;
        case 103: return Rules::Bullseye;
        default: throw unknownSubType();
        }
    case 103:
        switch (subTypeId)
        {
        // A main activity and its sub-activities share their rules, so the way back is not exact:
        // 103 with 201 gives `SkillsAssessment`, which maps to 103 with 101.
        case 101:
        case 201: return Rules::SkillsAssessment;
        case 102:
        case 202: return Rules::BagMapping;
        case 103:
        case 203: return Rules::WedgeMatrix;
        default: throw unknownSubType();
        }
    default: throw NotSupportedException("Type ID " + std::to_string(typeId) + " is not supported");
    }
}

} // namespace data
