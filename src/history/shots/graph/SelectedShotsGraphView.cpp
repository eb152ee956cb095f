/*
 * Sorts the rows selected in the table into panels and passes button presses back up to the graph.
 * A row's club name and swing length form a key, the key finds its panel or has one copied from
 * the template, and the panel then adds or removes the row's button. Panels stay in the list when
 * they run empty and are reused by the next selection of their key, until ClearView drops them
 * all.
 */
#include "history/shots/graph/SelectedShotsGraphView.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "history/shots/ShotHistoryRowView.h"
#include "history/shots/graph/SelectedShotsView.h"
#include "simulation/flight/TFlightData.h"

namespace history
{

std::string SelectedShotsGraphView::GetClubViewKey(const simulation::TFlightData& data)
{
    // The name "Driver" with a swing length of 2 gives "Driver2"; a missing name leaves just the
    // number, "2".
    return data.ClubInfo.ClubName.value_or("") + std::to_string(data.swingLength);
}

SelectedShotsView* SelectedShotsGraphView::PanelOf(const std::string& key) const
{
    for (const auto& [panelKey, panel] : _viewsDic)
        if (panelKey == key)
            return panel.Get();
    return nullptr;
}

std::vector<SelectedShotsView*> SelectedShotsGraphView::Panels() const
{
    std::vector<SelectedShotsView*> panels;
    for (const auto& entry : _viewsDic)
        if (SelectedShotsView* panel = entry.second.Get())
            panels.push_back(panel);
    return panels;
}

void SelectedShotsGraphView::OnShotSelected(bool isSelected, ShotHistoryRowView& rowView)
{
    if (rowView.FlightData == nullptr)
        return;
    const std::string key = GetClubViewKey(*rowView.FlightData);
    SelectedShotsView* panel = PanelOf(key);
    if (panel == nullptr)
    {
        SelectedShotsView* panelTemplate = _selectedShotsView.Get();
        if (panelTemplate == nullptr)
            return;
        // A deselection never makes a panel show: an empty panel stays hidden.
        if (!isSelected)
            return;
        panel = engine::Instantiate(*panelTemplate, panelTemplate->Owner().Parent());
        // The panel gets a forwarder and not the handler itself. The handler is looked up at each
        // press, so one set after the panel was made still works, and an unset one is skipped.
        panel->SetGraphShotSelectedAction(
            [this](bool selected, ShotHistoryRowView* row)
            {
                if (OnGraphShotSelectedAction)
                    OnGraphShotSelectedAction(selected, row);
            });
        _viewsDic.emplace_back(key, panel);
        panel->Owner().SetActive(true);
    }
    if (isSelected)
        panel->AddShotView(rowView);
    else
        panel->RemoveShowView(rowView);
}

void SelectedShotsGraphView::ClearView()
{
    for (const auto& entry : _viewsDic)
        if (SelectedShotsView* panel = entry.second.Get())
        {
            panel->Owner().SetActive(false);
            engine::Destroy(&panel->Owner());
        }
    _viewsDic.clear();
}

void SelectedShotsGraphView::RemapReferences(const engine::CloneMap& map)
{
    _selectedShotsView = map.Remap(_selectedShotsView);
    // A copy starts without panels and without a handler; whoever uses the copy has to set the
    // handler again.
    _viewsDic.clear();
    OnGraphShotSelectedAction = nullptr;
}

} // namespace history
