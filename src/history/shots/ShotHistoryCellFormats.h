#pragma once

#include "history/shots/ShotHistoryColumn.h"
#include "simulation/flight/Color32.h"

#include <functional>
#include <optional>
#include <string>

namespace simulation
{
class TFlightData;
}

namespace history
{

struct AvgShotsData;

/// What a cell's text depends on besides the shot: the unit conversions and the spin display.
struct ShotCellContext
{
    /// Miles per hour to the current speed unit.
    std::function<float(float)> speed;
    /// Yards to the current distance unit.
    std::function<float(float)> distance;
    /// The range's spin-axis display: total spin and spin axis in place of back and side spin.
    bool spinAxisActive = false;

    /// The current units of the user (`UnitsConverter`), with the given spin display.
    [[nodiscard]] static ShotCellContext Current(bool spinAxisActive);
};

/// One cell's text and, for a value delivered by a partner club-data source, that source's colour.
struct ShotCell
{
    std::string text;
    std::optional<simulation::Color32> partnerColor;

    bool operator==(const ShotCell&) const = default;
};

/// The texts of the shot history table's cells: one pure function per column for a shot row and
/// one for an average row. Whole values are rounded half to even and written without decimals;
/// "F0", "F1" and "F2" are fixed-point texts of the current culture.
namespace ShotHistoryCellFormats
{

inline constexpr const char* kUnavailable = "--";
inline constexpr const char* kUndefinedClubType = "Undefined";

/// A shot row's cell of `column`.
[[nodiscard]] ShotCell ShotRowCell(ShotHistoryColumn column, const simulation::TFlightData& shot,
                                   const ShotCellContext& context);
/// An average row's cell of `column` from the group's averages; `firstShot` is the group's first
/// shot (its club type decides whether the newer edition's values are shown).
[[nodiscard]] std::string AverageRowCell(ShotHistoryColumn column, const AvgShotsData& averages,
                                         const simulation::TFlightData& firstShot, const ShotCellContext& context);
/// The average row's shot-score text: the average as "F0", "--" when it is 0 or the club type is
/// "Undefined".
[[nodiscard]] std::string AverageShotScore(float shotScoreAverage, const std::string& clubType);

/// Rounded half to even, written without decimals.
[[nodiscard]] std::string Whole(float value);
/// Fixed-point with `decimals` decimals ("F0", "F1", "F2") in the current culture.
[[nodiscard]] std::string Fixed(float value, int decimals);

} // namespace ShotHistoryCellFormats

} // namespace history
