#pragma once

#include "games/practice/free/ShotsDispersionData.h"

#include <optional>

namespace history
{

/// The dispersion state of one shot group of a history: the figures of all its shots, of the
/// shots selected in the table, and whether the group's average row is selected.
struct HistoryDispersionData
{
    /// Every shot of the group; filled by `ShotGroups::CalcDispersion` (empty until then).
    games::ShotsDispersionData FullDispersionData;
    /// The group's shots selected in the table; none until the first selection.
    std::optional<games::ShotsDispersionData> SelectedShotsDispData;
    bool IsAvgSelected = false;
};

} // namespace history
