#include "games/practice/PerformanceData.h"

#include "engine/format/Format.h"

#include <array>

namespace games::practice
{

namespace
{

constexpr std::array<std::string_view, 9> kFieldNames{"Easy1", "Easy2", "Easy3", "Med1", "Med2",
                                                      "Med3",  "Hard1", "Hard2", "Hard3"};

} // namespace

bool IsPracticeAreaField(int value)
{
    const int index = value - static_cast<int>(PracticeAreaFieldType::Easy1);
    return index >= 0 && index < static_cast<int>(kFieldNames.size());
}

std::string_view FieldName(PracticeAreaFieldType field)
{
    if (!IsPracticeAreaField(static_cast<int>(field)))
        return "Unknown";
    return kFieldNames[static_cast<std::size_t>(ToIndex(field))];
}

std::string PerformanceData::ToString() const
{
    const std::string shots = Shots ? std::to_string(Shots->size()) : std::string();
    return engine::FormatInvariant("TARGET:{0}, MIN DISTANCE:{1}, MAX DISTANCE:{2}, SHOTS:{3}, HITS:{4}, MISSES:{5}, "
                                   "ACCURACY:{6}",
                                   std::string(FieldName(FieldType)), MinDistance, MaxDistance, shots, Hits, Misses,
                                   Accuracy);
}

} // namespace games::practice
