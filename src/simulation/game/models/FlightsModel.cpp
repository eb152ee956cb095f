/*
 * Stores shot records in order and serves lookups from them. During a replay both getters return
 * the replay record instead, whatever the list holds. Deleting marks a record but leaves it in the
 * list, so the indexes of other records do not shift.
 */
#include "simulation/game/models/FlightsModel.h"

#include "simulation/flight/TFlightData.h"
#include "simulation/range/CBall.h"

namespace simulation
{

int FlightsModel::AddFlight(FlightPtr flight)
{
    // The pointer is used unchecked, so callers must pass a record.
    flight->SetFlagDataIsGood();
    recentFlights.push_back(std::move(flight));
    isLastFlightOk = true;
    // Taken after the append: the third record returns 2.
    return ShotsCount() - 1;
}

// Stores a copy; the caller's own record is not flagged.
int FlightsModel::AddFlight(const TFlightData& flight) { return AddFlight(std::make_shared<TFlightData>(flight)); }

FlightsModel::FlightPtr FlightsModel::GetMostRecentFlight() const
{
    if (_isReplay)
        return _replayShotData;
    return recentFlights.empty() ? nullptr : recentFlights.back();
}

FlightsModel::FlightPtr FlightsModel::GetFlightData(int dataIdx) const
{
    if (_isReplay)
        return _replayShotData;
    if (dataIdx < 0 || dataIdx >= ShotsCount())
        return nullptr;
    return recentFlights[static_cast<std::size_t>(dataIdx)];
}

void FlightsModel::DeleteFlight(const std::string& timeOfHit)
{
    for (const FlightPtr& flight : recentFlights)
    {
        if (flight->timeOfHit != timeOfHit)
            continue;
        // Held while the listeners run: one of them may drop the list's entry.
        const FlightPtr keep = flight;
        if (engine::SceneObject* ball = keep->ballTransform.Get())
        {
            if (CBall* component = ball->GetComponent<CBall>())
                component->HideSelf();
        }
        OnFlightWasDeleted.Invoke(*keep);
        keep->MarkDataForDelete();
        // Leaving at once also matters because a listener may have changed the list, which would
        // invalidate the loop's iterator.
        return;
    }
}

void FlightsModel::DeleteFlight(const TFlightData* flight)
{
    if (flight == nullptr)
        return;
    // A copy: clearing the record empties the text it points at.
    const std::string timeOfHit = flight->timeOfHit;
    DeleteFlight(timeOfHit);
}

} // namespace simulation
