#pragma once

namespace history
{

class ShotHistoryRowView;

/// What the shot table knows of the graph tab: every change of a row's selection is passed on,
/// for the row's flight paths and its group's dispersion.
class IShotHistoryGraphView
{
  public:
    virtual ~IShotHistoryGraphView() = default;

    /// `rowView` is a shot row or a group's average row of the table.
    virtual void OnShotSelected(bool isSelected, ShotHistoryRowView& rowView) = 0;
};

} // namespace history
