/*
 * Builds and fills one row of the shot table, for a single shot or for a group's average. Create
 * lays out one text cell per ShotHistoryColumn and hooks the selection toggle; InitItem or
 * InitAvgItem later fills the cells through SetCell. A change of the toggle goes to the table view
 * given at that time and then out through OnRowSelectUpdated. Cells are stored by enum value but
 * placed by DisplayIndex, so storage order and screen order are independent.
 */
#include "history/shots/ShotHistoryRowView.h"

#include "app/widgets/layout/ShellWidgets.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "history/shots/IShotHistoryTableView.h"
#include "history/shots/ShotHistoryCellFormats.h"
#include "history/shots/ShotHistoryTableMetrics.h"
#include "history/stats/AvgShotsData.h"
#include "hud/GameSettings.h"
#include "simulation/flight/TFlightData.h"

namespace history
{

namespace
{

namespace ui = app::ShellWidgets;
namespace metrics = ShotHistoryTableMetrics;

/// The selection toggle's colours of odd and even rows.
engine::ColorBlock RowColors(bool even)
{
    engine::ColorBlock colors;
    // Even rows get a grey and odd rows a white of the same opacity, which makes the stripes.
    // Normal and highlighted colours are equal, so hovering does not change a row.
    if (even)
    {
        colors.normalColor = engine::Color(0.7f, 0.7f, 0.7f, 0.3f);
        colors.highlightedColor = engine::Color(0.7f, 0.7f, 0.7f, 0.3f);
        colors.pressedColor = engine::Color(0.5f, 0.5f, 0.5f, 0.5f);
        colors.disabledColor = engine::Color(0.5f, 0.5f, 0.5f, 0.5f);
    }
    else
    {
        colors.normalColor = engine::Color(1.0f, 1.0f, 1.0f, 0.3f);
        colors.highlightedColor = engine::Color(1.0f, 1.0f, 1.0f, 0.3f);
        colors.pressedColor = engine::Color(0.6f, 0.6f, 0.6f, 0.5f);
        colors.disabledColor = engine::Color(0.6f, 0.6f, 0.6f, 0.5f);
    }
    // Fully transparent for both kinds of row.
    colors.selectedColor = engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
    colors.colorMultiplier = 1.0f;
    colors.fadeDuration = 0.1f;
    return colors;
}

engine::Color ToColor(simulation::Color32 color) { return engine::Color::FromBytes(color.r, color.g, color.b, color.a); }

} // namespace

ShotHistoryRowView* ShotHistoryRowView::Create(engine::SceneObject& parent, const std::string& name, bool even)
{
    engine::SceneObject& row = engine::DefaultControls::CreateRect(name, &parent)->Owner();
    // Built switched off, so the toggle first shows its state with the row's own colours.
    row.SetActive(false);
    ui::Place(row, {0.0f, 1.0f}, {0.0f, 0.0f}, {metrics::ValuesWidth(true), metrics::kRowHeight});
    auto* background = row.AddComponent<engine::Image>();
    // A white base lets the tints from RowColors show as given.
    background->color = engine::Color::White();
    auto* toggle = row.AddComponent<engine::Toggle>();
    toggle->targetGraphic = background;
    toggle->colors = RowColors(even);
    // The selected look: an accent band under the row's values.
    engine::Image& mark = ui::Panel("Selected", row, ui::Accent());
    ui::Place(mark.Owner(), {0.0f, 0.0f}, {0.0f, 0.0f}, {metrics::ValuesWidth(true), 3.0f});
    // Raycasts are off here and on the cells below, so a click anywhere on the row reaches its
    // toggle.
    mark.raycastTarget = false;
    toggle->graphic = &mark;
    toggle->SetIsOnWithoutNotify(false);
    auto* view = row.AddComponent<ShotHistoryRowView>();
    // Must be set before Subscribe, which returns without doing anything when there is no toggle.
    view->_rowSelectionToggle = toggle;
    view->_defaultTextColor = ui::TextPrimary();
    for (std::size_t i = 0; i < kShotHistoryColumnCount; ++i)
    {
        const auto column = static_cast<ShotHistoryColumn>(i);
        engine::Text& cell =
            ui::Label(std::string("Cell_") + std::string(ShotHistoryColumnName(column)), row, "", 17, ui::TextPrimary());
        cell.alignment = engine::TextAnchor::MiddleCenter;
        cell.raycastTarget = false;
        // The x offset is the cell width times the display index, so a column with display index 2
        // starts two cell widths from the left.
        ui::Place(cell.Owner(), {0.0f, 0.5f},
                  {metrics::kCellWidth * static_cast<float>(metrics::DisplayIndex(column)), 0.0f},
                  {metrics::kCellWidth, metrics::kRowHeight});
        // Stored by enum value, not by display index; the lookups by column rely on this.
        view->_cells[i] = &cell;
    }
    view->Subscribe();
    row.SetActive(true);
    return view;
}

void ShotHistoryRowView::RemapReferences(const engine::CloneMap& map)
{
    for (auto& cell : _cells)
        cell = map.Remap(cell);
    _rowSelectionToggle = map.Remap(_rowSelectionToggle);
    // A copied nonzero id would make Subscribe return early and leave the clone's own toggle
    // unhooked.
    _toggleListener = 0;
    // The clone reports to no table until InitItem or InitAvgItem gives it one.
    _parentView = nullptr;
}

void ShotHistoryRowView::Awake() { Subscribe(); }

// Called from both Create and Awake. The nonzero id marks the row as hooked, so the second call
// adds no second listener and a toggle change is reported once.
void ShotHistoryRowView::Subscribe()
{
    engine::Toggle* toggle = _rowSelectionToggle.Get();
    if (toggle == nullptr || _toggleListener != 0)
        return;
    _toggleListener = toggle->onValueChanged.AddListener(
        [self = engine::Ref<ShotHistoryRowView>(this)](bool isOn)
        {
            if (ShotHistoryRowView* live = self.Get())
                live->OnToggleChanged(isOn);
        });
}

void ShotHistoryRowView::OnDestroy()
{
    // The toggle may already be gone at this point, so it is looked up again before the listener
    // is removed.
    if (engine::Toggle* toggle = _rowSelectionToggle.Get(); toggle != nullptr && _toggleListener != 0)
        toggle->onValueChanged.RemoveListener(_toggleListener);
    _toggleListener = 0;
}

bool ShotHistoryRowView::IsSelected() const
{
    const engine::Toggle* toggle = _rowSelectionToggle.Get();
    return toggle != nullptr && toggle->IsOn();
}

// This is the text shown in the cell, not a number, and it is empty if the cell is missing.
std::string ShotHistoryRowView::TotalDistance() const { return CellText(ShotHistoryColumn::Total); }

std::string ShotHistoryRowView::CellText(ShotHistoryColumn column) const
{
    const engine::Text* cell = _cells[static_cast<std::size_t>(column)].Get();
    return cell != nullptr ? cell->text : std::string();
}

// Reads the switch that EnableShotScore sets; the cell may hold text while it is hidden.
bool ShotHistoryRowView::IsShotScoreShown() const
{
    const engine::Text* cell = _cells[static_cast<std::size_t>(ShotHistoryColumn::ShotScore)].Get();
    return cell != nullptr && cell->Owner().ActiveSelf();
}

void ShotHistoryRowView::InitItem(IShotHistoryTableView* parentView, std::shared_ptr<simulation::TFlightData> data,
                                  int rowNumber, const hud::GameSettings* gameSettings)
{
    _parentView = parentView;
    FlightData = std::move(data);
    ShotNumber = std::to_string(rowNumber);
    IsAvg = false;
    // Without data the parent, number and average flag are already updated, but the cells keep
    // their earlier texts.
    if (FlightData == nullptr)
        return;
    // Made once so that all cells of the row are formatted under the same settings. Missing
    // settings count as an inactive spin axis.
    const ShotCellContext context =
        ShotCellContext::Current(gameSettings != nullptr && gameSettings->IsSpinAxisActive());
    for (std::size_t i = 0; i < kShotHistoryColumnCount; ++i)
    {
        const auto column = static_cast<ShotHistoryColumn>(i);
        const ShotCell cell = ShotHistoryCellFormats::ShotRowCell(column, *FlightData, context);
        // A colour that comes with the cell wins over the default text colour.
        SetCell(column, cell.text, cell.partnerColor.has_value() ? ToColor(*cell.partnerColor) : _defaultTextColor);
    }
}

void ShotHistoryRowView::InitAvgItem(IShotHistoryTableView* parentView,
                                     const std::vector<std::shared_ptr<simulation::TFlightData>>& shotList,
                                     const hud::GameSettings* gameSettings)
{
    _parentView = parentView;
    // The average row carries the group's first shot as its FlightData, and the cell formatter
    // gets it along with the averages. It is therefore one real shot, not averaged data; IsAvg
    // tells the two kinds of row apart.
    FlightData = shotList.empty() ? nullptr : shotList.front();
    ShotNumber = "AVG";
    IsAvg = true;
    if (FlightData == nullptr)
        return;
    const ShotCellContext context =
        ShotCellContext::Current(gameSettings != nullptr && gameSettings->IsSpinAxisActive());
    // Computed once before the loop, so the shot list is not averaged again for each column.
    const AvgShotsData averages = AvgShotsData::Get(shotList);
    for (std::size_t i = 0; i < kShotHistoryColumnCount; ++i)
    {
        const auto column = static_cast<ShotHistoryColumn>(i);
        SetCell(column, ShotHistoryCellFormats::AverageRowCell(column, averages, *FlightData, context),
                _defaultTextColor);
    }
}

// Refreshes the score cell alone, leaving the other averages as they are. Visibility is set before
// the check for an empty list, so it is updated even when there is no score to write.
void ShotHistoryRowView::UpdateAvgShotScore(const std::vector<std::shared_ptr<simulation::TFlightData>>& shotList)
{
    EnableShotScore(AvgShotsData::GetIncludeShotScore(shotList));
    if (shotList.empty())
        return;
    SetCell(ShotHistoryColumn::ShotScore,
            ShotHistoryCellFormats::AverageShotScore(AvgShotsData::GetShotScore(shotList),
                                                     AvgShotsData::GetClubType(shotList)),
            _defaultTextColor);
}

void ShotHistoryRowView::ApplyColors(bool even)
{
    if (engine::Toggle* toggle = _rowSelectionToggle.Get())
        toggle->colors = RowColors(even);
}

// Goes through the notifying setter, so the table and the watchers hear of it as they do of a
// click. A row that is already on is skipped and sends no repeat; DeselectRow mirrors this.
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

// Switches only the cell's object. SetCell still writes to a hidden cell, so its text is current
// when it is shown again.
void ShotHistoryRowView::EnableShotScore(bool active)
{
    if (engine::Text* cell = _cells[static_cast<std::size_t>(ShotHistoryColumn::ShotScore)].Get())
        cell->Owner().SetActive(active);
}

void ShotHistoryRowView::DeleteRow()
{
    // Deselecting comes first, while the row is still whole, so that the table and the watchers
    // are told it is no longer selected. Switching it off then hides it at once, whenever the
    // destruction takes effect. Callers must not use the row afterwards.
    DeselectRow();
    Owner().SetActive(false);
    engine::Destroy(&Owner());
}

void ShotHistoryRowView::OnToggleChanged(bool isOn)
{
    // The table is told first, so OnRowSelectUpdated subscribers run after it has handled the
    // change. Without a table only the event goes out.
    if (_parentView != nullptr)
        _parentView->OnShotSelected(isOn, *this);
    OnRowSelectUpdated.Invoke();
}

void ShotHistoryRowView::SetCell(ShotHistoryColumn column, const std::string& text, engine::Color color)
{
    // A missing cell is skipped, so the loops that fill a row need no check of their own.
    if (engine::Text* cell = _cells[static_cast<std::size_t>(column)].Get())
    {
        cell->text = text;
        cell->color = color;
    }
}

} // namespace history
