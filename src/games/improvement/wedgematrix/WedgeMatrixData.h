#pragma once

#include "engine/format/DateTime.h"
#include "games/practice/free/ShotsDispersionData.h"
#include "history/stats/AvgShotsData.h"
#include "hud/views/SwingTypes.h"
#include "simulation/clubs/ClubInfo.h"
#include "simulation/flight/TFlightData.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace games
{

/// The swing lengths of a Wedge Matrix point; one enumeration with the HUD's pickers.
using SwingTypes = hud::SwingTypes;

/// The swing type of that name ("OneQuarter", "Half", "ThreeQuarters", "Full"); none for any other text.
[[nodiscard]] std::optional<SwingTypes> ParseSwingTypes(std::string_view name);
/// The name `ParseSwingTypes` reads back.
[[nodiscard]] std::string_view SwingTypesName(SwingTypes swing);

/// One club (a "point") of a Wedge Matrix game: the swing lengths played with it, in playing
/// order, and for each of them the shots kept, their averages and their dispersion.
///
/// The three per-swing maps always have exactly the keys of `SwingTypeList`. Averages are
/// computed lazily: adding or removing a shot marks the point stale and the next read recomputes
/// every swing length, in the user's units at that moment. The shot records are shared with the
/// flights model and the history views; the point only refers to them.
///
/// Main thread only; no locks.
class WedgeMatrixPointSetup
{
  public:
    using FlightPtr = std::shared_ptr<simulation::TFlightData>;

    /// Every swing length starts with no shots, zero averages and empty dispersion data; the
    /// first swing length is current. A point has one to four swing lengths by construction.
    WedgeMatrixPointSetup(simulation::ClubInfo clubInfo, std::vector<SwingTypes> swingTypeList);

    simulation::ClubInfo ClubInfo;
    /// The swing lengths to play, in playing order.
    std::vector<SwingTypes> SwingTypeList;

    /// `SwingTypeList[CurrentSwingNumber()]`; `OneQuarter` for a point without swing lengths.
    [[nodiscard]] SwingTypes CurrentSwing() const;
    [[nodiscard]] int CurrentSwingNumber() const { return _currentSwingNumber; }
    /// The swing length after the current one, the first one after the last.
    [[nodiscard]] SwingTypes NextSwing() const;
    /// The current swing length is the last entry of the list.
    [[nodiscard]] bool IsLastSwing() const;
    /// Advances to the next swing length and returns true; false (and no change) at the last.
    bool SetNextSwing();
    /// Makes the swing length current, appending it (with empty shots) when the point lacks it.
    void SetCurrentSwing(SwingTypes swing);

    /// Files the shot under the current swing length unless that list holds it already.
    void AddShot(FlightPtr shot);
    /// Removes the shot from the current swing length; nothing when that list does not hold it.
    void RemoveShot(const simulation::TFlightData* shot);
    /// Shots of the current swing length.
    [[nodiscard]] int ShotsCount() const;

    /// That swing length's shots in the order they were hit; empty for a swing length not played.
    [[nodiscard]] std::vector<FlightPtr> GetShots(SwingTypes swing) const;
    /// That swing length's averages, recomputed first when stale; all zero for a swing length not played.
    [[nodiscard]] history::AvgShotsData GetAvgData(SwingTypes swing);
    /// That swing length's dispersion figures; null for a swing length not played.
    [[nodiscard]] ShotsDispersionData* GetDispersionData(SwingTypes swing);
    /// The largest swing length of the list; `OneQuarter` for a point without swing lengths.
    [[nodiscard]] SwingTypes GetMaxSwing() const;
    /// The largest average carry (plus roll when `isTotal`) over the swing lengths; those
    /// without shots count as 0.
    [[nodiscard]] float MaxAvgDistance(bool isTotal);
    /// The largest single-shot carry (plus roll when `isTotal`), each term converted to the
    /// user's unit and rounded half to even; 0 for a point without shots.
    [[nodiscard]] float GetMaxShotDistance(bool isTotal) const;
    /// The current swing length's shot resting farthest from the mean rest point of its shots
    /// (the earliest on a tie); null without shots. The game drops it to keep the best shots.
    [[nodiscard]] FlightPtr GetRemotenessShot();
    /// Recomputes the averages of every swing length now.
    void CalculateAvgValues();
    [[nodiscard]] bool IsCalculated() const { return _isCalculated; }
    /// Empties every swing length and goes back to the first; the club and swing lengths stay.
    void Reset();

  private:
    void AddSwingEntry(SwingTypes swing);
    void CheckCalculated();

    std::map<SwingTypes, std::vector<FlightPtr>> _shotsDic;
    std::map<SwingTypes, history::AvgShotsData> _avgValues;
    std::map<SwingTypes, ShotsDispersionData> _dispersionDatas;
    std::int32_t _currentSwingNumber = 0;
    bool _isCalculated = false;
};

/// A Wedge Matrix game: its clubs and its start. For a live game the points are in the order of
/// the setup's club slots; for a game read from history in the order each club first appears.
class WedgeMatrixGameData
{
  public:
    WedgeMatrixGameData() = default;
    WedgeMatrixGameData(std::vector<WedgeMatrixPointSetup> points, engine::DateTime gameStartTime);

    /// Local time the game was set up or last reset.
    engine::DateTime GameStartTime;
    std::vector<WedgeMatrixPointSetup> Points;

    /// A game without points takes the given list. A running game takes only the clubs, by
    /// position; shots, swing lengths and progress stay. A list shorter than the game's points is
    /// refused (false, nothing changes): the setup cannot change the number of clubs mid-game.
    bool UpdateSetup(const std::vector<WedgeMatrixPointSetup>& pointSetups);
    /// Resets every point and restarts the clock.
    void Reset();
    /// The points ordered by the average carry (plus roll when `isTotal`) of their largest swing
    /// length, ascending; equal keys keep their order. Pointers into `Points`.
    [[nodiscard]] std::vector<WedgeMatrixPointSetup*> GetSortedPoints(bool isTotal);
};

} // namespace games
