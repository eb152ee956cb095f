// The history reads of the database: the history list with its fold of sub-activities, the
// sub-activities and flight records of one history item, the game-improvement results and the
// statistics reports.

#include "app/log/AppLog.h"
#include "data/Activity.h"
#include "data/ActivityReportData.h"
#include "data/DatabaseManager.h"
#include "data/HistoryActivityData.h"
#include "data/ShotFlightDataConverter.h"
#include "data/StoredDataReads.h"
#include "data/mapper/MapperErrors.h"
#include "data/mapper/StringParsing.h"
#include "data/mapper/TableAccess.h"
#include "data/web/WebServiceRequestTypesExtentions.h"
#include "games/improvement/GameImprovementResults.h"
#include "games/practice/performance/PraciceAreaTools.h"
#include "simulation/flight/TFlightData.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>

namespace data
{

namespace
{

using Rules = simulation::GAME_RULES_TYPE;

// Reads stored activities and shots back as history records, flight data, improvement-game results
// and report points. A main activity has groupId 0 and its sub-activities carry the main's id in
// groupId; much of the code here folds those two levels together. HistoryActivityIds expands one
// history item into its activities for the flight and count reads, and FlightOf turns stored shots
// into flight data. The improvement reads share one joined statement whose row order two of them
// use for grouping. The Async variants hand the plain reads to RunQueryAsync together with the
// callbacks.
constexpr std::int64_t kImprovementsTypeId = static_cast<std::int64_t>(Activity::Type::GameImprovements);

// A value outside the enum comes back as its number, so the exception text still identifies it.
std::string QueryTypeText(DatabaseManager::QueryType queryType)
{
    switch (queryType)
    {
    case DatabaseManager::QueryType::Practices:
        return "Practices";
    case DatabaseManager::QueryType::Challenges:
        return "Challenges";
    case DatabaseManager::QueryType::GameImprovements:
        return "GameImprovements";
    }
    return std::to_string(static_cast<std::int32_t>(queryType));
}

// Being noreturn, it lets the switches that end in it finish without a return value.
[[noreturn]] void ThrowUnsupportedQueryType(DatabaseManager::QueryType queryType)
{
    throw NotSupportedException("History query type " + QueryTypeText(queryType) + " is not supported");
}

/// The sub-activities of a game-improvement main activity of one sub type, joined to their
/// non-deleted shots, with one more activity column; the shot's own columns make the record.
std::string ImprovementRowsStatement(std::string_view extraColumn)
{
    // The column name becomes part of the SQL text, because a name cannot be bound as a value;
    // pass only fixed column names. The aliases keep the sub-activity's id apart from the id in
    // Shot.*. Sorting by Sub.id keeps the shots of one sub-activity together, which the
    // skill-assessment and bag-mapping reads depend on.
    return "SELECT Sub.id AS subActivityId, Sub." + std::string(extraColumn) +
           " AS subActivityExtra, Shot.* "
           "FROM Activity AS Sub JOIN Shot ON Shot.activityId = Sub.id "
           "WHERE Sub.groupId = ? AND Sub.typeId = ? AND Sub.subTypeId = ? AND Sub.isDeleted = 0 AND Shot.isDeleted = "
           "0 "
           "ORDER BY Sub.id, Shot.id;";
}

// The order follows the placeholders: activity id, type, sub type. GetHistoryBagMapping reuses it
// for the main activity's own row, where the first value is matched against id instead of groupId.
std::vector<DbValue> ImprovementRowsParams(std::int32_t mainActivityId, Activity::GameImprovementsSubType subType)
{
    return {std::int64_t{mainActivityId}, kImprovementsTypeId, static_cast<std::int64_t>(subType)};
}

simulation::TFlightData FlightOf(const Shot& shot) { return Converters::ShotFlightDataConverter().Convert(shot); }

/// A number of the JSON object: a JSON number, or a text read in the invariant form; 0 when missing.
float NumberField(const nlohmann::json& json, const char* name)
{
    // The number 12.5 and the text "12.5" both give 12.5, while a missing or null field gives 0.
    // Other JSON kinds, such as true or an array, throw a FormatException.
    const auto field = json.find(name);
    if (field == json.end() || field->is_null())
        return 0.0f;
    if (field->is_number())
        return field->get<float>();
    if (field->is_string())
        return StringParsing::ParseFloat(field->get<std::string>());
    throw FormatException(std::string("Couldn't parse float: '") + field->dump() + "'");
}

} // namespace

// ---- History list ------------------------------------------------------------------------------

std::int32_t DatabaseManager::GetActivityTypeIdByQueryType(QueryType queryType)
{
    // One rule stands for each kind, because only the type id is wanted. This holds as long as the
    // rules that HistoryQueryTypeToSqlCondition lists for a kind share one type id.
    switch (queryType)
    {
    case QueryType::Practices:
        return Activity::GetTypeIdForGameRulesType(Rules::Practice);
    case QueryType::Challenges:
        return Activity::GetTypeIdForGameRulesType(Rules::Bullseye);
    case QueryType::GameImprovements:
        return Activity::GetTypeIdForGameRulesType(Rules::SkillsAssessment);
    }
    ThrowUnsupportedQueryType(queryType);
}

// Unlike GetActivityTypeIdByQueryType, this names the single games of a kind, so the condition
// also fixes the sub type.
DatabaseManager::SqlCondition DatabaseManager::HistoryQueryTypeToSqlCondition(QueryType queryType)
{
    switch (queryType)
    {
    case QueryType::Practices:
        return GameRulesToSqlCondition({Rules::Practice});
    case QueryType::Challenges:
        return GameRulesToSqlCondition({Rules::Bullseye, Rules::ClosestToPin, Rules::LongDrive});
    case QueryType::GameImprovements:
        return GameRulesToSqlCondition({Rules::SkillsAssessment, Rules::BagMapping, Rules::WedgeMatrix});
    }
    ThrowUnsupportedQueryType(queryType);
}

DatabaseManager::SqlCondition
DatabaseManager::GameRulesToSqlCondition(const std::vector<simulation::GAME_RULES_TYPE>& rules)
{
    // Two rules give "((typeId = ? AND subTypeId = ?) OR (typeId = ? AND subTypeId = ?))" and four
    // parameters in the same order. The outer brackets let the text be joined to other conditions
    // with AND. An empty list gives an empty text, which the caller must not place after an AND.
    SqlCondition condition;
    for (const Rules rule : rules)
    {
        // Empty text marks the first rule, which opens the outer bracket; later ones are joined
        // with OR.
        condition.Text += condition.Text.empty() ? "(" : " OR ";
        condition.Text += "(typeId = ? AND subTypeId = ?)";
        condition.Params.emplace_back(std::int64_t{Activity::GetTypeIdForGameRulesType(rule)});
        condition.Params.emplace_back(std::int64_t{Activity::GetSubTypeIdForGameRulesType(rule)});
    }
    if (!condition.Text.empty())
        condition.Text += ")";
    return condition;
}

std::vector<HistoryActivityData> DatabaseManager::GetHistoryActivityDataByUser(std::string_view morvaneId,
                                                                               QueryType queryType)
{
    // Without an account there is no history. This comes before the type lookup, so an unsupported
    // query type throws only when an account is given.
    if (morvaneId.empty())
        return {};
    const std::int64_t typeId = GetActivityTypeIdByQueryType(queryType);
    const std::string accountId(morvaneId);

    // Main activities with a sub-activity holding the account's shots, once per club of their own
    // shots (only the account's: another account's club names stay out), and each activity of the
    // kind holding the account's shots, once per club (a row per shot would cost a long history
    // its opening time). The parents are gathered once, not searched for per main activity.
    static constexpr std::string_view kStatement =
        "SELECT * FROM ("
        "SELECT DISTINCT Main.id AS id, Main.typeId AS typeId, Main.subTypeId AS subTypeId, Main.groupId AS groupId, "
        "Main.startTime AS startTime, Main.endTime AS endTime, Own.clubName AS clubName, Own.clubTypeId AS clubTypeId "
        "FROM Activity AS Main LEFT JOIN Shot AS Own ON Own.activityId = Main.id AND Own.morvaneId = ? "
        "WHERE Main.groupId = 0 AND Main.typeId = ? AND Main.isDeleted = 0 AND Main.id IN ("
        "SELECT Sub.groupId FROM Activity AS Sub JOIN Shot AS SubShot ON SubShot.activityId = Sub.id "
        "WHERE SubShot.morvaneId = ?) "
        "UNION ALL "
        "SELECT DISTINCT Played.id, Played.typeId, Played.subTypeId, Played.groupId, Played.startTime, Played.endTime, "
        "Shot.clubName, Shot.clubTypeId "
        "FROM Shot JOIN Activity AS Played ON Played.id = Shot.activityId "
        "WHERE Shot.morvaneId = ? AND Shot.isDeleted = 0 AND Played.typeId = ?"
        ") ORDER BY startTime DESC;";

    // Records keep the order in which their keys first appear, newest start time first. The map
    // stores positions, not pointers, because the vector may move its elements as it grows.
    std::vector<HistoryActivityData> records;
    std::map<std::int32_t, std::size_t> indexOfKey;
    (void)TryExecuteQuery(
        kStatement, {accountId, typeId, accountId, accountId, typeId},
        [&](const DbRow& row)
        {
            const std::int32_t id = reads::Int(row, "id");
            const std::int32_t groupId = reads::Int(row, "groupId");
            // A sub-activity with id 15 and groupId 12 gets key 12, and so does main activity 12
            // with groupId 0, so both end up in one record.
            const std::int32_t key = groupId != 0 ? groupId : id;
            const engine::DateTime start = StringParsing::ParseDateTime(row.GetText("startTime").value_or(""));
            const engine::DateTime end = StringParsing::ParseDateTime(row.GetText("endTime").value_or(""));
            auto found = indexOfKey.find(key);
            // The first row of a key creates the record and lends it its times. A later
            // sub-activity row leaves them alone, but the main activity's own row replaces them.
            // With rows sorted by descending start, sub-activity 15 from 10:20 can open record 12,
            // and main activity 12 from 10:00 then sets the true times.
            if (found == indexOfKey.end())
            {
                found = indexOfKey.emplace(key, records.size()).first;
                records.emplace_back(key);
                records.back().SetTime(start, end);
            }
            else if (groupId == 0)
                records[found->second].SetTime(start, end);
            HistoryActivityData& record = records[found->second];
            // A shot without a club name is listed under its club type id; with neither, the row
            // adds no club.
            std::string club = reads::Text(row, "clubName");
            if (club.empty())
                club = reads::Text(row, "clubTypeId");
            if (!club.empty())
                record.AddClub(club);
            record.SetActivityType(
                Activity::GetGameRulesForTypeId(reads::Int(row, "typeId"), reads::Int(row, "subTypeId")));
        });
    return records;
}

// The id is taken as a string and moved into the work, because the view used by the synchronous
// read would not keep the text alive until the query runs.
void DatabaseManager::GetHistoryActivityDataByUserAsync(std::string morvaneId, QueryType queryType,
                                                        HistoryCallback callback, ErrorCallback onError)
{
    RunQueryAsync<std::vector<HistoryActivityData>>([morvaneId = std::move(morvaneId), queryType]
                                                    { return GetHistoryActivityDataByUser(morvaneId, queryType); },
                                                    std::move(callback), std::move(onError));
}

// ---- One history item --------------------------------------------------------------------------

bool DatabaseManager::QueryExistsSubActivity(std::int32_t activityId)
{
    // Counts sub-activities by group alone, whichever account their shots belong to.
    // HistoryActivityIds uses it as a cheap test before loading the activities themselves. Without
    // a signed-in account, or when no count comes back, the answer is false.
    if (!reads::SignedInAccountId())
        return false;
    const auto counts =
        TryExecuteQuery<std::int64_t>("SELECT count(*) AS n FROM Activity WHERE groupId = ?;",
                                      {std::int64_t{activityId}}, [](const DbRow& row) { return row.GetInt64("n"); });
    return !counts.Rows.empty() && counts.Rows.front() > 0;
}

// EXISTS returns a sub-activity once however many shots it holds, where a join would repeat it per
// shot. Sub-activities without shots of the signed-in account are left out, and with nobody signed
// in the list is empty.
std::vector<std::shared_ptr<Activity>> DatabaseManager::GetSubactivitiesForParentActivity(std::int32_t activityId)
{
    const std::optional<std::string> accountId = reads::SignedInAccountId();
    if (!accountId)
        return {};
    const auto rows = TryExecuteQuery<std::shared_ptr<Activity>>(
        "SELECT Activity.* FROM Activity WHERE Activity.groupId = ? AND EXISTS ("
        "SELECT 1 FROM Shot WHERE Shot.activityId = Activity.id AND Shot.morvaneId = ?) ORDER BY Activity.id;",
        {std::int64_t{activityId}, *accountId},
        [](const DbRow& row) { return TableAccess::GetInstanceIfExistsOrCreateOnQueryStep<Activity>(row); });
    return rows.Rows;
}

// The main activity comes first, then its sub-activities by id: main 12 with subs 15 and 16 gives
// 12, 15, 16. A main activity without subs gives just itself, so callers need no separate case for
// it.
std::vector<std::int32_t> DatabaseManager::HistoryActivityIds(std::int32_t mainActivityId)
{
    std::vector<std::int32_t> activityIds{mainActivityId};
    if (QueryExistsSubActivity(mainActivityId))
    {
        for (const std::shared_ptr<Activity>& sub : GetSubactivitiesForParentActivity(mainActivityId))
            activityIds.push_back(sub->Id);
    }
    return activityIds;
}

std::vector<simulation::TFlightData> DatabaseManager::GetHistoryShotsAsFlightData(std::int32_t mainActivityId)
{
    // Only the signed-in user's shots: an activity may also hold rows of other accounts.
    const std::optional<std::string> accountId = reads::SignedInAccountId();
    if (!accountId)
        return {};
    // Flights are grouped by activity in the order of HistoryActivityIds, and by shot id within
    // each activity.
    std::vector<simulation::TFlightData> flights;
    for (const std::int32_t activityId : HistoryActivityIds(mainActivityId))
    {
        const auto shots = TryExecuteQuery<std::shared_ptr<Shot>>(
            "SELECT * FROM Shot WHERE activityId = ? AND morvaneId = ? AND isDeleted = 0 ORDER BY id;",
            {std::int64_t{activityId}, *accountId},
            [](const DbRow& row) { return TableAccess::GetInstanceIfExistsOrCreateOnQueryStep<Shot>(row); });
        for (const std::shared_ptr<Shot>& shot : shots.Rows)
            flights.push_back(FlightOf(*shot));
    }
    return flights;
}

std::map<std::int32_t, std::int32_t>
DatabaseManager::CountHistoryShots(const std::vector<std::int32_t>& mainActivityIds)
{
    // Without a signed-in account the map stays empty, which differs from an entry of 0 for an
    // activity without shots.
    std::map<std::int32_t, std::int32_t> counts;
    const std::optional<std::string> accountId = reads::SignedInAccountId();
    if (!accountId || mainActivityIds.empty())
        return counts;
    // One pass over the shots for all the activities asked about and their sub-activities.
    std::map<std::int32_t, std::int32_t> mainOf;
    // Maps each activity back to the main activity it counts for. The account id goes in first
    // because its placeholder stands before the IN list.
    std::vector<DbValue> params{*accountId};
    std::string placeholders;
    for (const std::int32_t mainId : mainActivityIds)
    {
        // Entered before the query, since GROUP BY returns no row for an activity without shots.
        counts[mainId] = 0;
        for (const std::int32_t activityId : HistoryActivityIds(mainId))
        {
            // An activity already listed, for example because a main id was passed twice, is not
            // bound again and stays with the main activity that claimed it first.
            if (!mainOf.emplace(activityId, mainId).second)
                continue;
            // Three activities give "?,?,?". The list is never empty here, because the input has
            // at least one id and HistoryActivityIds includes the main activity itself.
            placeholders += placeholders.empty() ? "?" : ",?";
            params.emplace_back(std::int64_t{activityId});
        }
    }
    const auto rows = TryExecuteQuery<std::pair<std::int32_t, std::int64_t>>(
        "SELECT activityId, count(*) AS n FROM Shot WHERE morvaneId = ? AND isDeleted = 0 AND activityId IN (" +
            placeholders + ") GROUP BY activityId;",
        std::move(params),
        [](const DbRow& row) { return std::pair{reads::Int(row, "activityId"), row.GetInt64("n")}; });
    // Adds the counts per activity up to their main activity: 2 shots in main 12 and 4 in its
    // sub-activity 15 give 6 for 12.
    for (const auto& [activityId, n] : rows.Rows)
        if (const auto main = mainOf.find(activityId); main != mainOf.end())
            counts[main->second] += static_cast<std::int32_t>(n);
    return counts;
}

void DatabaseManager::GetHistoryShotsAsFlightDataAsync(std::int32_t mainActivityId, FlightDataCallback callback,
                                                       ErrorCallback onError)
{
    // The account is looked up inside the read, so the one signed in when the work runs decides
    // which shots come back.
    RunQueryAsync<std::vector<simulation::TFlightData>>([mainActivityId]
                                                        { return GetHistoryShotsAsFlightData(mainActivityId); },
                                                        std::move(callback), std::move(onError));
}

void DatabaseManager::CheckPracticeAreaGameTypes(std::int32_t mainActivityId, bool& greensAvailable,
                                                 bool& fairwaysAvailable)
{
    // Both results are reset first, so they are defined even when there are no sub-activities.
    greensAvailable = false;
    fairwaysAvailable = false;
    for (const std::shared_ptr<Activity>& sub : GetSubactivitiesForParentActivity(mainActivityId))
    {
        if (sub->AdditionalData.empty())
            continue;
        // Looks for the marker as plain text and does not parse the data. Once a flag is true it
        // stays true, so one matching sub-activity is enough; a single one may also set both.
        greensAvailable = greensAvailable || sub->AdditionalData.find("PracticeGreens") != std::string::npos;
        fairwaysAvailable = fairwaysAvailable || sub->AdditionalData.find("Fairways") != std::string::npos;
    }
}

std::vector<games::practice::PerformanceData>
DatabaseManager::GetPracticeAreaPerformanceForParentActivity(std::int32_t parentActivityId)
{
    // With nobody signed in this is empty, and the grouping below gets an empty list.
    const std::vector<std::shared_ptr<Activity>> subActivities = GetSubactivitiesForParentActivity(parentActivityId);
    // Reading a sub-activity's shots links them to it, where the grouping finds them.
    for (const std::shared_ptr<Activity>& sub : subActivities)
        (void)GetActivityShots(*sub);
    return games::practice::PraciceAreaTools::GetPerformanceDatas(subActivities);
}

// Reads the shots of this one activity, not those of its sub-activities;
// GetHistoryShotsAsFlightData covers both. The result is in shot id order and empty without a
// signed-in account.
std::vector<std::shared_ptr<Shot>> DatabaseManager::GetActivityShots(const Activity& activity)
{
    const std::optional<std::string> accountId = reads::SignedInAccountId();
    if (!accountId)
        return {};
    const auto rows = TryExecuteQuery<std::shared_ptr<Shot>>(
        "SELECT * FROM Shot WHERE activityId = ? AND morvaneId = ? AND isDeleted = 0 ORDER BY id;",
        {std::int64_t{activity.Id}, *accountId},
        [](const DbRow& row) { return TableAccess::GetInstanceIfExistsOrCreateOnQueryStep<Shot>(row); });
    return rows.Rows;
}

// ---- Game-improvement results ------------------------------------------------------------------

games::SAGameData DatabaseManager::GetHistorySkillAssessments(std::int32_t mainActivityId,
                                                              const engine::DateTime& activityStartTime)
{
    // The two lists grow together: targetIds remembers which sub-activity the target at the same
    // position came from.
    std::vector<games::SkillAssessmentTargetSetup> targets;
    std::vector<std::int32_t> targetIds;
    (void)TryExecuteQuery(
        ImprovementRowsStatement("distanceToTarget"),
        ImprovementRowsParams(mainActivityId, Activity::GameImprovementsSubType::SkillsAssessmentSubActivity),
        [&](const DbRow& row)
        {
            const std::shared_ptr<Shot> shot = TableAccess::GetInstanceIfExistsOrCreateOnQueryStep<Shot>(row);
            const std::int32_t subId = reads::Int(row, "subActivityId");
            // Rows arrive sorted by sub-activity, so comparing with the last id is enough. Sub ids
            // 15, 15, 16 give two targets, with two shots and one. Without that sorting a
            // returning id would open a second target for the same sub-activity.
            if (targetIds.empty() || targetIds.back() != subId)
            {
                targetIds.push_back(subId);
                // The target distance comes from the sub-activity's row and the club from its
                // first shot.
                targets.emplace_back(reads::Float(row, "subActivityExtra"), shot->ClubInfo());
            }
            // The distance to pin is rebuilt from the kept offsets; the stored score is not read back.
            targets.back().AddShot(std::make_shared<games::SkillAssessmentShotData>(
                std::sqrt(shot->XOffset * shot->XOffset + shot->YOffset * shot->YOffset), shot->XOffset, shot->YOffset,
                std::make_shared<simulation::TFlightData>(FlightOf(*shot))));
        });
    return games::SAGameData(std::move(targets), activityStartTime);
}

games::BagMappingGameData DatabaseManager::GetHistoryBagMapping(std::int32_t mainActivityId,
                                                                const engine::DateTime& activityStartTime)
{
    // Grouped as in GetHistorySkillAssessments: one point per sub-activity, recognised by a change
    // of id in the sorted rows.
    std::vector<games::BagMappingPointSetup> points;
    std::vector<std::int32_t> pointIds;
    (void)TryExecuteQuery(
        ImprovementRowsStatement("additionalData"),
        ImprovementRowsParams(mainActivityId, Activity::GameImprovementsSubType::BagMappingSubActivity),
        [&](const DbRow& row)
        {
            const std::shared_ptr<Shot> shot = TableAccess::GetInstanceIfExistsOrCreateOnQueryStep<Shot>(row);
            const std::int32_t subId = reads::Int(row, "subActivityId");
            if (pointIds.empty() || pointIds.back() != subId)
            {
                pointIds.push_back(subId);
                // The first shot's club stands for the whole point; clubs of later shots in the
                // same sub-activity are not compared with it.
                points.emplace_back(shot->ClubInfo());
            }
            points.back().AddShot(std::make_shared<games::BagMappingShotData>(
                std::make_shared<simulation::TFlightData>(FlightOf(*shot)),
                engine::Vector2{shot->TotalPosX, shot->TotalPosY}, engine::Vector2{shot->CarryPosX, shot->CarryPosY}));
        });

    // The gap settings sit on the main activity, so they need a query of their own. Both stay 0
    // when that row is missing, deleted or has no additional data, and a single missing field also
    // reads as 0.
    float intendedGap = 0.0f;
    float gapTolerance = 0.0f;
    (void)TryExecuteQuery("SELECT additionalData FROM Activity WHERE id = ? AND typeId = ? AND subTypeId = ? "
                          "AND isDeleted = 0;",
                          ImprovementRowsParams(mainActivityId, Activity::GameImprovementsSubType::BagMappingMain),
                          [&](const DbRow& row)
                          {
                              const std::string additionalData = reads::Text(row, "additionalData");
                              if (additionalData.empty())
                                  return;
                              const nlohmann::json json = reads::ParseAdditionalData(additionalData);
                              intendedGap = NumberField(json, "IntendedGap");
                              gapTolerance = NumberField(json, "GapTolerance");
                          });
    return games::BagMappingGameData(std::move(points), intendedGap, gapTolerance, activityStartTime);
}

games::WedgeMatrixGameData DatabaseManager::GetHistoryWedgeMatrix(std::int32_t mainActivityId,
                                                                  const engine::DateTime& activityStartTime)
{
    // Collected per club instead of per sub-activity, since one club can be played with several
    // swings, each in its own sub-activity.
    std::vector<games::WedgeMatrixPointSetup> points;
    (void)TryExecuteQuery(
        ImprovementRowsStatement("additionalData"),
        ImprovementRowsParams(mainActivityId, Activity::GameImprovementsSubType::WedgeMatrixSubActivity),
        [&](const DbRow& row)
        {
            const std::shared_ptr<Shot> shot = TableAccess::GetInstanceIfExistsOrCreateOnQueryStep<Shot>(row);
            // This default holds when the additional data is empty or its swing field is missing,
            // not a string or blank. A name that is present but unknown throws instead, so shots
            // are not filed under a wrong swing.
            games::SwingTypes swing = games::SwingTypes::OneQuarter;
            if (const std::string additionalData = reads::Text(row, "subActivityExtra"); !additionalData.empty())
            {
                const nlohmann::json json = reads::ParseAdditionalData(additionalData);
                const auto field = json.find("WMSwingType");
                if (field != json.end() && field->is_string() && !field->get_ref<const std::string&>().empty())
                {
                    // A reference into json, valid only within this block; the parsed value is
                    // copied out to swing before the block ends.
                    const auto& name = field->get_ref<const std::string&>();
                    const std::optional<games::SwingTypes> parsed = games::ParseSwingTypes(name);
                    if (!parsed)
                        throw ArgumentException("Requested value '" + name + "' was not found.");
                    swing = *parsed;
                }
            }
            // Points are keyed by the club's identity (name, brand, model, user club), so
            // same-named clubs of different brands stay apart.
            const simulation::ClubInfo club = shot->ClubInfo();
            const auto sameClub = [&club](const games::WedgeMatrixPointSetup& held) { return held.ClubInfo == club; };
            // A linear search that keeps the points in the order their clubs first appear. insert
            // returns a valid iterator even when the vector has to reallocate, so point can be
            // used in both cases.
            auto point = std::find_if(points.begin(), points.end(), sameClub);
            if (point == points.end())
                point = points.insert(points.end(), games::WedgeMatrixPointSetup(club, {swing}));
            // Has to come before AddShot, which is given the flight but not the swing. If
            // sub-activities 15 and 16 use the same club with different swings, their shots go to
            // one point, and this call switches the swing between them.
            point->SetCurrentSwing(swing);
            point->AddShot(std::make_shared<simulation::TFlightData>(FlightOf(*shot)));
        });
    return games::WedgeMatrixGameData(std::move(points), activityStartTime);
}

// ---- Statistics reports ------------------------------------------------------------------------

std::vector<DataPoint> DatabaseManager::GetActivitiesReport(ActivitiesReportQuery query)
{
    // Only fixed text goes into the condition; the type is bound as a value. It must be the first
    // parameter, because its placeholder stands before the account's in the finished statement.
    std::string condition;
    std::vector<DbValue> params;
    switch (query)
    {
    case ActivitiesReportQuery::Practice:
        condition = "typeId = ?";
        params.emplace_back(std::int64_t{static_cast<std::int32_t>(Activity::Type::Practice)});
        break;
    case ActivitiesReportQuery::Challenges:
        condition = "typeId = ?";
        params.emplace_back(std::int64_t{static_cast<std::int32_t>(Activity::Type::Challenges)});
        break;
    case ActivitiesReportQuery::All:
        // Takes activities of any type above 0; type 0 is left out.
        condition = "typeId > ?";
        params.emplace_back(std::int64_t{0});
        break;
    default:
        // Thrown before the account is looked up, so an unsupported report fails even when nobody
        // is signed in.
        throw NotSupportedException("Report type " + std::to_string(static_cast<std::int32_t>(query)) +
                                    " is not supported");
    }
    const std::optional<std::string> accountId = reads::SignedInAccountId();
    if (!accountId)
        return {};
    params.emplace_back(*accountId);
    // DISTINCT works on the pair of times, so two activities with the same start and end give one
    // point. EXISTS checks for the account's shots without repeating an activity per shot.
    const auto rows = TryExecuteQuery<DataPoint>(
        "SELECT DISTINCT startTime, endTime FROM Activity WHERE groupId = 0 AND isDeleted = 0 AND " + condition +
            " AND EXISTS (SELECT 1 FROM Shot WHERE Shot.activityId = Activity.id AND Shot.morvaneId = ?) "
            "ORDER BY startTime, endTime;",
        std::move(params),
        [](const DbRow& row)
        {
            // The start goes in first and the end second; Summarise takes the difference of the
            // two.
            return DataPoint{StringParsing::ParseDateTime(row.GetText("startTime").value_or("")),
                             StringParsing::ParseDateTime(row.GetText("endTime").value_or(""))};
        });
    return rows.Rows;
}

std::vector<DataPoint> DatabaseManager::GetReportForPractice()
{
    return GetActivitiesReport(ActivitiesReportQuery::Practice);
}

std::vector<DataPoint> DatabaseManager::GetReportForChallenge()
{
    return GetActivitiesReport(ActivitiesReportQuery::Challenges);
}

std::vector<DataPoint> DatabaseManager::GetReportForAll() { return GetActivitiesReport(ActivitiesReportQuery::All); }

namespace
{

// Time is the sum of the lengths in seconds: points of 60 and 90 seconds give a Count of 2 and add
// 150 to Time. Overlapping points are each counted in full.
DataSummary Summarise(const std::vector<DataPoint>& points)
{
    DataSummary summary;
    summary.Count = static_cast<std::int32_t>(points.size());
    for (const DataPoint& point : points)
        summary.Time += static_cast<float>(point.End.SecondsSince(point.Start));
    return summary;
}

} // namespace

DataSummary DatabaseManager::GetActivitiesReportForPractice() { return Summarise(GetReportForPractice()); }

// Non-practice means the Challenges type here; game improvements are not part of this sum.
DataSummary DatabaseManager::GetActivitiesReportForNonPractice() { return Summarise(GetReportForChallenge()); }

} // namespace data
