/*
 * Formats the figures as one line of text, independent of the user's locale; a missing shot list
 * prints nothing, which sets it apart from an empty list's 0.
 */
#include "games/practice/performance/PerformanceData.h"

#include "engine/format/Format.h"

namespace games::practice
{

std::string PerformanceData::ToString() const
{
    const std::string shots = Shots ? std::to_string(Shots->size()) : std::string();
    return engine::FormatInvariant("TARGET:{0}, MIN DISTANCE:{1}, MAX DISTANCE:{2}, SHOTS:{3}, HITS:{4}, MISSES:{5}, "
                                   "ACCURACY:{6}",
                                   std::string(FieldName(FieldType)), MinDistance, MaxDistance, shots, Hits, Misses,
                                   Accuracy);
}

} // namespace games::practice
