#pragma once

#include "app/widgets/layout/ShellWidgets.h"
#include "engine/scene/SceneObject.h"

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

/// Places a cell of a line `height` high, `top` below the row's top.
inline void Place(engine::SceneObject& cell, Column column, float top = 0.0f, float height = kRowHeight)
{
    app::ShellWidgets::Place(cell, {0.0f, 1.0f}, {column.x, -top}, {column.width, height});
}

} // namespace performance_columns

} // namespace games::practice
