#pragma once

#include "app/widgets/layout/ShellWidgets.h"
#include "engine/math/Color.h"
#include "engine/scene/SceneObject.h"
#include "games/practice/area/PracticeAreaFieldType.h"

namespace games::practice
{

/// Where the performance list puts its columns, in the list's row: the field's icon, target, club,
/// distance, shots, hits, misses and accuracy, from the left.
namespace performance_columns
{

struct Column
{
    float x;
    float width;
};

inline constexpr Column kIcon{0.0f, 24.0f};
inline constexpr Column kTarget{32.0f, 260.0f};
inline constexpr Column kClub{300.0f, 200.0f};
inline constexpr Column kDistance{500.0f, 160.0f};
inline constexpr Column kShots{670.0f, 90.0f};
inline constexpr Column kHits{760.0f, 90.0f};
inline constexpr Column kMisses{850.0f, 90.0f};
inline constexpr Column kAccuracy{940.0f, 120.0f};
/// A row's first line; a randomizer row's shot lines follow it.
inline constexpr float kRowHeight = 36.0f;
inline constexpr float kShotLineHeight = 26.0f;

/// The colour of a field's icon: its difficulty's, as on the practice-area strip (easy blue,
/// medium amber, hard purple).
[[nodiscard]] inline engine::Color FieldColour(int fieldIndex)
{
    switch (fieldIndex / kFieldsPerComplexity)
    {
    case 0:
        return engine::Color::FromBytes(84, 181, 249);
    case 1:
        return engine::Color::FromBytes(225, 148, 5);
    default:
        return engine::Color::FromBytes(139, 62, 146);
    }
}

/// Places a cell of a line `height` high, `top` below the row's top.
inline void Place(engine::SceneObject& cell, Column column, float top = 0.0f, float height = kRowHeight)
{
    app::ShellWidgets::Place(cell, {0.0f, 1.0f}, {column.x, -top}, {column.width, height});
}

} // namespace performance_columns

} // namespace games::practice
