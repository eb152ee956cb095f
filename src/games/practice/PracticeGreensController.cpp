#include "games/practice/PracticeGreensController.h"

#include "app/settings/UnitsConverter.h"

#include <array>

namespace games::practice
{

namespace
{

/// Green sizes in yards, by field index.
constexpr std::array<float, 9> kFieldSizeYards{50.0f, 60.0f, 70.0f, 35.0f, 45.0f, 35.0f, 20.0f, 20.0f, 15.0f};

} // namespace

engine::Vector3 PracticeGreensController::GetFieldSize(PracticeAreaFieldType field)
{
    const int index = ToIndex(field);
    if (index < 0 || index >= static_cast<int>(kFieldSizeYards.size()))
        return engine::Vector3::One();
    const float size = app::UnitsConverter::Instance().GetDistance(kFieldSizeYards[static_cast<std::size_t>(index)]);
    return {size, size, 1.0f};
}

} // namespace games::practice
