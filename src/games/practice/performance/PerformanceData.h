#pragma once

#include "games/practice/area/PracticeAreaFieldType.h"
#include "games/practice/area/PracticeAreaGameType.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace data
{
class Shot;
}

namespace games::practice
{

/// One row of practice-area figures: the shots of one target setting (and, for fixed targets, one
/// club and distance) with their hits, misses and accuracy. Distances in yards.
struct PerformanceData
{
    PracticeAreaGameType GameType = PracticeAreaGameType::PracticeGreens;
    PracticeAreaFieldType FieldType = PracticeAreaFieldType::Easy1;
    float MinDistance = 0.0f;
    float MaxDistance = 0.0f;
    /// The row's shots; none for the empty figures shown before a target's first shot.
    std::optional<std::vector<std::shared_ptr<data::Shot>>> Shots;
    int Hits = 0;
    int Misses = 0;
    /// Hits divided by shots, 0..1.
    float Accuracy = 0.0f;

    /// "TARGET:Easy1, MIN DISTANCE:150, MAX DISTANCE:150, SHOTS:3, HITS:2, MISSES:1, ACCURACY:0.6666667"
    /// (the shot count is empty without a shot list).
    [[nodiscard]] std::string ToString() const;
};

} // namespace games::practice
