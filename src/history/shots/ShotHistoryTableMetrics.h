#pragma once

#include "history/shots/ShotHistoryColumn.h"

#include <array>

namespace history::ShotHistoryTableMetrics
{

/// Sizes of the table in the 1280 x 720 reference layout.
inline constexpr float kToolbarHeight = 48.0f;
inline constexpr float kHeadingHeight = 52.0f;
inline constexpr float kLeftColumnWidth = 210.0f;
inline constexpr float kRightColumnWidth = 130.0f;
inline constexpr float kCellWidth = 112.0f;
inline constexpr float kRowHeight = 40.0f;
inline constexpr float kBlockHeaderHeight = 118.0f;
inline constexpr float kBlockGap = 14.0f;

/// The order in which the table shows the 26 cells, left to right. The last four form the
/// extended columns.
inline constexpr std::array<ShotHistoryColumn, kShotHistoryColumnCount> kDisplayOrder{
    ShotHistoryColumn::Carry,          ShotHistoryColumn::Total,          ShotHistoryColumn::Roll,
    ShotHistoryColumn::Offline,        ShotHistoryColumn::BallSpeed,      ShotHistoryColumn::ClubSpeed,
    ShotHistoryColumn::Pti,            ShotHistoryColumn::LaunchAngle,    ShotHistoryColumn::SideAngle,
    ShotHistoryColumn::BackSpin,       ShotHistoryColumn::SideSpin,       ShotHistoryColumn::Height,
    ShotHistoryColumn::DescentAngle,   ShotHistoryColumn::FlightTime,     ShotHistoryColumn::AngleOfAttack,
    ShotHistoryColumn::DynamicLoft,    ShotHistoryColumn::SwingPath,      ShotHistoryColumn::FaceToPath3p,
    ShotHistoryColumn::VImpact,        ShotHistoryColumn::HImpact,        ShotHistoryColumn::ShotScore,
    ShotHistoryColumn::ClubPath,       ShotHistoryColumn::FaceToPath,     ShotHistoryColumn::FaceToTarget,
    ShotHistoryColumn::VerticalImpact, ShotHistoryColumn::HorizontalImpact,
};
inline constexpr int kExtendedColumnCount = 4;

/// The x position of a column's cell within a row, with the extended columns shown.
[[nodiscard]] constexpr int DisplayIndex(ShotHistoryColumn column)
{
    for (int i = 0; i < static_cast<int>(kDisplayOrder.size()); ++i)
        if (kDisplayOrder[static_cast<std::size_t>(i)] == column)
            return i;
    return 0;
}

[[nodiscard]] constexpr bool IsExtended(ShotHistoryColumn column)
{
    return DisplayIndex(column) >= static_cast<int>(kShotHistoryColumnCount) - kExtendedColumnCount;
}

[[nodiscard]] constexpr float ValuesWidth(bool extended)
{
    return kCellWidth * static_cast<float>(extended ? kShotHistoryColumnCount
                                                    : kShotHistoryColumnCount - kExtendedColumnCount);
}

} // namespace history::ShotHistoryTableMetrics
