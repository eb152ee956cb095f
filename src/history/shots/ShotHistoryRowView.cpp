#include "history/shots/ShotHistoryRowView.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "history/shots/IShotHistoryTableView.h"
#include "simulation/flight/TFlightData.h"

namespace history
{

void ShotHistoryRowView::RemapReferences(const engine::CloneMap& map)
{
    for (auto& cell : _cells)
        cell = map.Remap(cell);
    _rowSelectionToggle = map.Remap(_rowSelectionToggle);
    _toggleListener = 0;
}

void ShotHistoryRowView::Awake()
{
    if (engine::Toggle* toggle = _rowSelectionToggle.Get(); toggle != nullptr && _toggleListener == 0)
        _toggleListener = toggle->onValueChanged.AddListener(
            [self = engine::Ref<ShotHistoryRowView>(this)](bool isOn)
            {
                if (ShotHistoryRowView* live = self.Get())
                    live->OnToggleChanged(isOn);
            });
}

void ShotHistoryRowView::OnDestroy()
{
    if (engine::Toggle* toggle = _rowSelectionToggle.Get(); toggle != nullptr && _toggleListener != 0)
        toggle->onValueChanged.RemoveListener(_toggleListener);
    _toggleListener = 0;
}

bool ShotHistoryRowView::IsSelected() const
{
    const engine::Toggle* toggle = _rowSelectionToggle.Get();
    return toggle != nullptr && toggle->IsOn();
}

std::string ShotHistoryRowView::TotalDistance() const { return CellText(ShotHistoryColumn::Total); }

std::string ShotHistoryRowView::CellText(ShotHistoryColumn column) const
{
    const engine::Text* cell = _cells[static_cast<std::size_t>(column)].Get();
    return cell != nullptr ? cell->text : std::string();
}

bool ShotHistoryRowView::IsShotScoreShown() const
{
    const engine::Text* cell = _cells[static_cast<std::size_t>(ShotHistoryColumn::ShotScore)].Get();
    return cell != nullptr && cell->Owner().ActiveSelf();
}

void ShotHistoryRowView::InitItem(IShotHistoryTableView* parentView, std::shared_ptr<simulation::TFlightData> data,
                                  int rowNumber, const hud::GameSettings*)
{
    _parentView = parentView;
    FlightData = std::move(data);
    ShotNumber = std::to_string(rowNumber);
    IsAvg = false;
}

void ShotHistoryRowView::InitAvgItem(IShotHistoryTableView* parentView,
                                     const std::vector<std::shared_ptr<simulation::TFlightData>>& shotList,
                                     const hud::GameSettings*)
{
    _parentView = parentView;
    FlightData = shotList.empty() ? nullptr : shotList.front();
    ShotNumber = "AVG";
    IsAvg = true;
}

void ShotHistoryRowView::UpdateAvgShotScore(const std::vector<std::shared_ptr<simulation::TFlightData>>&) {}

void ShotHistoryRowView::SelectRow()
{
    if (engine::Toggle* toggle = _rowSelectionToggle.Get(); toggle != nullptr && !toggle->IsOn())
        toggle->SetIsOn(true);
}

void ShotHistoryRowView::DeselectRow()
{
    if (engine::Toggle* toggle = _rowSelectionToggle.Get(); toggle != nullptr && toggle->IsOn())
        toggle->SetIsOn(false);
}

void ShotHistoryRowView::Show(bool show) { Owner().SetActive(show); }

void ShotHistoryRowView::EnableShotScore(bool active)
{
    if (engine::Text* cell = _cells[static_cast<std::size_t>(ShotHistoryColumn::ShotScore)].Get())
        cell->Owner().SetActive(active);
}

void ShotHistoryRowView::DeleteRow()
{
    DeselectRow();
    engine::Destroy(&Owner());
}

void ShotHistoryRowView::OnToggleChanged(bool isOn)
{
    if (_parentView != nullptr)
        _parentView->OnShotSelected(isOn, *this);
    OnRowSelectUpdated.Invoke();
}

void ShotHistoryRowView::SetCell(ShotHistoryColumn column, const std::string& text, engine::Color color)
{
    if (engine::Text* cell = _cells[static_cast<std::size_t>(column)].Get())
    {
        cell->text = text;
        cell->color = color;
    }
}

} // namespace history
