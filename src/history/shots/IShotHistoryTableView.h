#pragma once

namespace simulation
{
class TFlightData;
}

namespace history
{

class ShotHistoryRowView;

/// What a club block and its rows report to the table that holds them.
class IShotHistoryTableView
{
  public:
    virtual ~IShotHistoryTableView() = default;

    virtual void OnShotSelected(bool isSelected, ShotHistoryRowView& rowView) = 0;
    /// The user deleted the shot in the range; raised before the shot leaves its group.
    virtual void OnShotDeleted(simulation::TFlightData& flightData) = 0;
};

} // namespace history
