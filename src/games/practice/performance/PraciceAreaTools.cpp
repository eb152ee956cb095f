/*
 * Groups the shots of practice sub-activities and computes one performance row per group.
 * GetPerformanceDatas sorts the shots into fixed-distance and randomizer lists and hands each list
 * to its fill method. Both fill methods go through ForEachFieldGroup, which drops deleted shots
 * and splits the rest by game type and then by target field; the standard mode splits further by
 * club and whole yards. GetPerformance turns each final group into a row. Nothing is stored
 * between calls, and group order follows first appearance, except for fields, which follow their
 * index.
 */
#include "games/practice/performance/PraciceAreaTools.h"

#include "data/Activity.h"
#include "data/Shot.h"
#include "engine/io/JsonText.h"
#include "engine/math/Rounding.h"

#include <algorithm>

namespace games::practice
{

namespace
{

// Stands in as the group key for shots without additional data. It is not a JSON object, so
// GameTypeOf turns it into PracticeGreens.
constexpr const char* kEmptyGameTypeKey = "Empty";

// Pairs each field's enumeration value with its index, the form in which SplitShotsByTargetField
// looks up a sub type.
std::vector<std::pair<int, int>> FieldIndexMap()
{
    std::vector<std::pair<int, int>> map;
    for (int index = 0; index < kFieldCount; ++index)
        map.emplace_back(static_cast<int>(FromIndexToPracticeAreaField(index)), index);
    return map;
}

// Turns {\"GameType\":\"X\"} into {"GameType":"X"} so that GameTypeOf can parse the key. A
// backslash before another character, or at the very end, is kept.
std::string UnescapeQuotes(const std::string& text)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '"')
        {
            result += '"';
            ++i;
        }
        else
            result += text[i];
    }
    return result;
}

// Searches linearly instead of using a map, which keeps groups in order of first appearance and so
// fixes the order of the rows.
template <typename Key>
void AddToGroup(std::vector<std::pair<Key, PraciceAreaTools::ShotList>>& groups, const Key& key,
                const std::shared_ptr<data::Shot>& shot)
{
    auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& entry) { return entry.first == key; });
    if (group == groups.end())
        groups.emplace_back(key, PraciceAreaTools::ShotList{shot});
    else
        group->second.push_back(shot);
}

// Relies on the field values following Easy1 without gaps: a sub type of Easy1 + 3 gives index 3.
// Without an activity the result is -1.
int FieldIndexOf(const data::Shot& shot)
{
    const auto activity = shot.Activity();
    return activity ? activity->SubTypeId - static_cast<int>(PracticeAreaFieldType::Easy1) : -1;
}

// Text that does not parse, a value that is no object, a missing or non-string field and an
// unknown name all end in PracticeGreens, so a row always gets a game type.
PracticeAreaGameType GameTypeOf(const std::string& additionalData)
{
    std::string reason;
    const auto json = engine::ParseJsonText(additionalData, reason);
    if (!json || !json->is_object())
        return PracticeAreaGameType::PracticeGreens;
    const auto field = json->find("GameType");
    if (field == json->end() || !field->is_string())
        return PracticeAreaGameType::PracticeGreens;
    return ParsePracticeAreaGameType(field->get<std::string>()).value_or(PracticeAreaGameType::PracticeGreens);
}

/// Runs `perField` for each non-empty field group of each game-type group of the live shots.
template <typename PerField> void ForEachFieldGroup(const PraciceAreaTools::ShotList& shots, PerField perField)
{
    const auto fieldMap = FieldIndexMap();
    // Filtering has to come first: it also removes null shots, and the splitting methods
    // dereference shots without a check. The groups are returned by value, so they outlive the
    // filtered temporary list.
    for (const auto& [gameTypeKey, gameTypeShots] :
         PraciceAreaTools::SplitShotsByGameType(PraciceAreaTools::WithoutDeletedShots(shots)))
    {
        for (const auto& fieldShots : PraciceAreaTools::SplitShotsByTargetField(gameTypeShots, fieldMap))
        {
            // The callbacks call front() on the group, so an empty slot must not reach them.
            if (!fieldShots.empty())
                perField(gameTypeKey, fieldShots);
        }
    }
}

} // namespace

bool PraciceAreaTools::IsFixedDistance(float minDistance, float maxDistance)
{
    // Rounding absorbs float noise: 100 and 100.00001 count as one distance, 100 and 100.001 as a
    // range.
    return engine::rounding::RoundHalfEven(static_cast<double>(minDistance), 4) ==
           engine::rounding::RoundHalfEven(static_cast<double>(maxDistance), 4);
}

std::vector<PerformanceData>
PraciceAreaTools::GetPerformanceDatas(const std::vector<std::shared_ptr<data::Activity>>& activities)
{
    ShotList standardShots;
    ShotList randomizerShots;
    for (const auto& activity : activities)
    {
        if (activity == nullptr)
            continue;
        ShotList& target =
            IsFixedDistance(activity->MinTargetDistance, activity->MaxTargetDistance) ? standardShots : randomizerShots;
        // Held in a local so that both iterators below come from the same list.
        const ShotList shots = activity->Shots();
        target.insert(target.end(), shots.begin(), shots.end());
    }
    std::vector<PerformanceData> rows;
    FillPerformanceForStandardMode(standardShots, rows);
    FillPerformanceForRandomizerMode(randomizerShots, rows);
    return rows;
}

PerformanceData PraciceAreaTools::GetPerformance(const ShotList& shots, int fieldIndex,
                                                 const std::string& additionalData)
{
    // The shots must not be null here; the fill methods ensure that by filtering first. A hit is a
    // score detail of exactly 1 and the remaining shots count as misses, so three hits in four
    // shots give 3, 1 and 0.75.
    PerformanceData row;
    row.Hits = static_cast<int>(
        std::count_if(shots.begin(), shots.end(), [](const auto& shot) { return shot->ChallengeScoreDetail == 1; }));
    row.Misses = static_cast<int>(shots.size()) - row.Hits;
    // No shots, no accuracy: the ratio would be 0 / 0.
    row.Accuracy = shots.empty() ? 0.0f : static_cast<float>(row.Hits) / static_cast<float>(shots.size());
    row.GameType = GameTypeOf(additionalData);
    row.FieldType = FromIndexToPracticeAreaField(fieldIndex);
    if (!shots.empty())
    {
        // Without shots or without an activity the distances keep the defaults of PerformanceData.
        if (const auto activity = shots.front()->Activity())
        {
            row.MinDistance = activity->MinTargetDistance;
            row.MaxDistance = activity->MaxTargetDistance;
        }
    }
    row.Shots = shots;
    return row;
}

PraciceAreaTools::ShotList PraciceAreaTools::WithoutDeletedShots(const ShotList& shots)
{
    ShotList live;
    std::copy_if(shots.begin(), shots.end(), std::back_inserter(live),
                 [](const auto& shot) { return shot != nullptr && !shot->IsDeleted; });
    return live;
}

void PraciceAreaTools::FillPerformanceForStandardMode(const ShotList& shots, std::vector<PerformanceData>& rows)
{
    ForEachFieldGroup(shots,
                      [&rows](const std::string& gameTypeKey, const ShotList& fieldShots)
                      {
                          // One field played with two clubs, each at 100 and 120 yards, gives four
                          // rows. Rows of one club stay together because the club split comes
                          // before the distance split.
                          for (const auto& clubGroup : SplitShotsByClubName(fieldShots))
                          {
                              for (const auto& distanceGroup : SplitShotsByDistance(clubGroup.second))
                              {
                                  // Never empty, as AddToGroup creates a group together with its
                                  // first shot, so front() is valid.
                                  const ShotList& group = distanceGroup.second;
                                  rows.push_back(GetPerformance(group, FieldIndexOf(*group.front()), gameTypeKey));
                              }
                          }
                      });
}

void PraciceAreaTools::FillPerformanceForRandomizerMode(const ShotList& shots, std::vector<PerformanceData>& rows)
{
    // Clubs and distances stay mixed in one row per field, since the target distance varies within
    // a randomizer group.
    ForEachFieldGroup(shots, [&rows](const std::string& gameTypeKey, const ShotList& fieldShots)
                      { rows.push_back(GetPerformance(fieldShots, FieldIndexOf(*fieldShots.front()), gameTypeKey)); });
}

PraciceAreaTools::KeyedGroups PraciceAreaTools::SplitShotsByGameType(const ShotList& shots)
{
    KeyedGroups groups;
    for (const auto& shot : shots)
    {
        // A shot without an activity lands in the "Empty" group here and is dropped later by
        // SplitShotsByTargetField.
        const auto activity = shot->Activity();
        const std::string additionalData = activity ? activity->AdditionalData : std::string();
        AddToGroup(groups, additionalData.empty() ? std::string(kEmptyGameTypeKey) : UnescapeQuotes(additionalData),
                   shot);
    }
    return groups;
}

PraciceAreaTools::FieldGroups
PraciceAreaTools::SplitShotsByTargetField(const ShotList& shots, const std::vector<std::pair<int, int>>& fieldToIndex)
{
    FieldGroups groups;
    for (const auto& shot : shots)
    {
        const auto activity = shot->Activity();
        if (activity == nullptr)
            continue;
        const auto slot = std::find_if(fieldToIndex.begin(), fieldToIndex.end(),
                                       [&](const auto& entry) { return entry.first == activity->SubTypeId; });
        // The index comes from the caller's map and is used to address a fixed array, so it is
        // checked here. kFieldCount must not exceed the 9 slots of FieldGroups.
        if (slot == fieldToIndex.end() || slot->second < 0 || slot->second >= kFieldCount)
            continue;
        groups[static_cast<std::size_t>(slot->second)].push_back(shot);
    }
    return groups;
}

PraciceAreaTools::KeyedGroups PraciceAreaTools::SplitShotsByClubName(const ShotList& shots)
{
    KeyedGroups groups;
    // Compares the stored name, not the localised one, so the grouping does not depend on the
    // language.
    for (const auto& shot : shots)
        AddToGroup(groups, shot->ClubName, shot);
    return groups;
}

std::vector<std::pair<int, PraciceAreaTools::ShotList>> PraciceAreaTools::SplitShotsByDistance(const ShotList& shots)
{
    std::vector<std::pair<int, ShotList>> groups;
    for (const auto& shot : shots)
    {
        const auto activity = shot->Activity();
        // 149.2 and 149.9 share group 149, while 150.0 starts group 150. Shots without an activity
        // go under 0.
        const int wholeYards = activity ? static_cast<int>(activity->DistanceToTarget) : 0;
        AddToGroup(groups, wholeYards, shot);
    }
    return groups;
}

} // namespace games::practice
