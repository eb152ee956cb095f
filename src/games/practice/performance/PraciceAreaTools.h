#pragma once

#include "games/practice/performance/PerformanceData.h"

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace data
{
class Activity;
class Shot;
} // namespace data

namespace games::practice
{

/// Turns practice-area sub-activities into performance rows grouped the way they were played:
/// by game type (the sub-activity's additional data), target field, and for fixed-distance
/// targets also by club and whole-yard distance. Deleted shots count nowhere; a group left empty
/// gives no row.
class PraciceAreaTools
{
  public:
    using ShotList = std::vector<std::shared_ptr<data::Shot>>;
    /// Groups keyed by text, in order of first appearance.
    using KeyedGroups = std::vector<std::pair<std::string, ShotList>>;
    /// One slot per field in field order; a slot may be empty.
    using FieldGroups = std::array<ShotList, 9>;

    PraciceAreaTools() = delete;

    /// All standard rows (fixed-distance sub-activities) first, then all randomizer rows.
    [[nodiscard]] static std::vector<PerformanceData>
    GetPerformanceDatas(const std::vector<std::shared_ptr<data::Activity>>& activities);
    /// The figures of one group of shots; distances from the first shot's sub-activity. The game
    /// type is the "GameType" field of additionalData read as JSON (`PracticeGreens` when missing).
    [[nodiscard]] static PerformanceData GetPerformance(const ShotList& shots, int fieldIndex,
                                                        const std::string& additionalData);
    [[nodiscard]] static ShotList WithoutDeletedShots(const ShotList& shots);

    static void FillPerformanceForStandardMode(const ShotList& shots, std::vector<PerformanceData>& rows);
    static void FillPerformanceForRandomizerMode(const ShotList& shots, std::vector<PerformanceData>& rows);

    /// Key: the sub-activity's additional data with each backslash-quote turned back into a quote,
    /// or "Empty".
    [[nodiscard]] static KeyedGroups SplitShotsByGameType(const ShotList& shots);
    /// Shots whose sub-activity's sub type is no field are left out.
    [[nodiscard]] static FieldGroups SplitShotsByTargetField(const ShotList& shots,
                                                             const std::vector<std::pair<int, int>>& fieldToIndex);
    [[nodiscard]] static KeyedGroups SplitShotsByClubName(const ShotList& shots);
    /// By the whole-yard part of the sub-activity's `DistanceToTarget` (the fraction cut off).
    [[nodiscard]] static std::vector<std::pair<int, ShotList>> SplitShotsByDistance(const ShotList& shots);

    /// Minimum and maximum equal to four decimal places: a fixed-distance target.
    [[nodiscard]] static bool IsFixedDistance(float minDistance, float maxDistance);
};

} // namespace games::practice
