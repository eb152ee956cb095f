#pragma once

#include "engine/core/Event.h"

#include <memory>
#include <string>
#include <vector>

namespace simulation
{

class TFlightData;

/// The shot records of the range session in shot order, the record being replayed and the
/// deletion event. Records are shared: displays, dispersion sets and games keep them too.
/// Main thread only.
class FlightsModel
{
  public:
    using FlightPtr = std::shared_ptr<TFlightData>;

    /// Raised with a record that is being deleted, before it is cleared: listeners still see its values.
    engine::Event<TFlightData&> OnFlightWasDeleted;

    /// Marks the record valid, appends it and returns its index.
    int AddFlight(FlightPtr flight);
    /// The same for a record given by value.
    int AddFlight(const TFlightData& flight);
    /// The replay record while replaying; otherwise the newest record, or null when there is none.
    [[nodiscard]] FlightPtr GetMostRecentFlight() const;
    /// The replay record while replaying; otherwise the record at the index, null outside the list.
    [[nodiscard]] FlightPtr GetFlightData(int dataIdx) const;
    /// Records in the list, those marked deleted included until they are pruned.
    [[nodiscard]] int ShotsCount() const { return static_cast<int>(recentFlights.size()); }
    [[nodiscard]] const std::vector<FlightPtr>& RecentFlights() const { return recentFlights; }
    [[nodiscard]] std::vector<FlightPtr>& GetFlights() { return recentFlights; }
    [[nodiscard]] bool IsLastFlightOk() const { return isLastFlightOk; }

    [[nodiscard]] const FlightPtr& ReplayShotData() const { return _replayShotData; }
    void ReplayShotData(FlightPtr data) { _replayShotData = std::move(data); }
    [[nodiscard]] bool IsReplay() const { return _isReplay; }
    void UpdateIsReplayValue(bool value) { _isReplay = value; }

    /// Marks the first record whose `timeOfHit` equals the text deleted: its ball hides itself,
    /// `OnFlightWasDeleted` is raised, then the record is cleared. Nothing when none matches.
    void DeleteFlight(const std::string& timeOfHit);
    /// Nothing for a null record; otherwise `DeleteFlight(flight->timeOfHit)`.
    void DeleteFlight(const TFlightData* flight);
    /// Empties the list.
    void ClearAllData() { recentFlights.clear(); }

    /// Cleared by the simulation manager's scene reset; nothing else reads it.
    bool hasLanded = false;

  private:
    bool _isReplay = false;
    FlightPtr _replayShotData;
    std::vector<FlightPtr> recentFlights;
    bool isLastFlightOk = false;
};

} // namespace simulation
