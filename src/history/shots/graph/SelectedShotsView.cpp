/*
 * Keeps one button per selected row, paired with the row's address, and places the buttons under
 * the club header. The first button fills the header and shows the panel, and removing the last
 * one hides it. Each time the panel is enabled a routine switches the parent's column layout off
 * for a moment and on again, which makes the column arrange its panels anew. Disabling the panel
 * meanwhile restores the layout at once.
 */
#include "history/shots/graph/SelectedShotsView.h"

#include "engine/routine/Waits.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutGroup.h"
#include "history/shots/ShotHistoryRowView.h"
#include "history/shots/graph/ShotHistoryClubGraphView.h"
#include "simulation/flight/TFlightData.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace history
{

namespace
{

/// The row number a shot row's text holds; 0 when it is none.
int RowNumber(const std::string& text)
{
    int number = 0;
    // Reading stops at the first character that is no digit, so "12" and "12 m" both give 12.
    // Empty text, text starting with a letter and a number too large for an int give 0.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
    return result.ec == std::errc() ? number : 0;
}

} // namespace

ShotHistoryShotGraphButton* SelectedShotsView::ButtonOf(const ShotHistoryRowView& rowView) const
{
    for (const auto& [row, button] : _selectedShots)
        if (row == &rowView)
            return button.Get();
    return nullptr;
}

void SelectedShotsView::AddShotView(ShotHistoryRowView& rowView)
{
    if (ButtonOf(rowView) != nullptr)
        return;
    ShotHistoryShotGraphButton* buttonTemplate = _shotButtonTemplate.Get();
    if (buttonTemplate == nullptr)
        return;
    // Also true for a panel that was emptied and hidden earlier, so the header is written afresh
    // from the row that brings it back.
    if (_selectedShots.empty())
    {
        if (ShotHistoryClubGraphView* header = _clubView.Get(); header != nullptr && rowView.FlightData != nullptr)
            header->UpdateView(*rowView.FlightData);
        Owner().SetActive(true);
    }

    engine::SceneObject* parent = buttonTemplate->Owner().Parent();
    // The copy has to be a sibling of the header, because the index set below counts from it.
    // Without a header the template's own parent serves.
    if (ShotHistoryClubGraphView* header = _clubView.Get())
        parent = header->Owner().Parent();
    ShotHistoryShotGraphButton* button = engine::Instantiate(*buttonTemplate, parent);
    button->SetSelectionColor(rowView.IsAvg ? AvgShotColor : ShotColor);
    button->Init(&rowView, _graphShotSelectedAction);
    button->Owner().SetActive(true);
    // The header is sibling 0, so shot row n stands at index n; an average row goes last.
    if (rowView.IsAvg)
        button->Owner().SetAsLastSibling();
    else
        button->Owner().SetSiblingIndex(RowNumber(rowView.ShotNumber));
    _selectedShots.emplace_back(&rowView, button);
}

void SelectedShotsView::RemoveShowView(ShotHistoryRowView& rowView)
{
    const auto found = std::find_if(_selectedShots.begin(), _selectedShots.end(),
                                    [&rowView](const auto& entry) { return entry.first == &rowView; });
    if (found == _selectedShots.end())
        return;
    if (ShotHistoryShotGraphButton* button = found->second.Get())
    {
        // Gone at once, so that a panel shown again in this frame lays out without it.
        button->Owner().SetActive(false);
        engine::Destroy(&button->Owner());
    }
    _selectedShots.erase(found);
    // Switching off and on again is deliberate: it runs OnDisable and OnEnable, and so starts a
    // new layout refresh for the shorter panel. An empty panel stays off.
    Owner().SetActive(false);
    if (!_selectedShots.empty())
        Owner().SetActive(true);
}

std::vector<ShotHistoryShotGraphButton*> SelectedShotsView::ButtonsInOrder() const
{
    std::vector<ShotHistoryShotGraphButton*> buttons;
    for (const auto& entry : _selectedShots)
        if (ShotHistoryShotGraphButton* button = entry.second.Get())
            buttons.push_back(button);
    // The list itself is in the order of selection. Rows 5, 2 and the average selected in turn
    // come out as 2, 5, average.
    std::sort(buttons.begin(), buttons.end(),
              [](const ShotHistoryShotGraphButton* a, const ShotHistoryShotGraphButton* b)
              { return a->Owner().SiblingIndex() < b->Owner().SiblingIndex(); });
    return buttons;
}

void SelectedShotsView::OnEnable() { StartRoutine(RefreshParentLayout()); }

void SelectedShotsView::OnDisable()
{
    // A refresh cut short must not leave the column without its layout.
    if (engine::VerticalLayoutGroup* column = _pausedLayout.Get())
        column->SetEnabled(true);
    _pausedLayout = nullptr;
}

engine::Routine SelectedShotsView::RefreshParentLayout()
{
    engine::SceneObject* parent = Owner().Parent();
    auto* layout = parent != nullptr ? parent->GetComponent<engine::VerticalLayoutGroup>() : nullptr;
    if (layout == nullptr)
        co_return;
    // Remembered before the layout is switched off, so that OnDisable can switch it back on if the
    // wait is cut short.
    _pausedLayout = layout;
    layout->SetEnabled(false);
    co_await engine::WaitForSeconds(kLayoutRefreshSeconds);
    // Fetched anew through the reference, as the layout may have gone during the wait.
    if (engine::VerticalLayoutGroup* column = _pausedLayout.Get())
        column->SetEnabled(true);
    _pausedLayout = nullptr;
}

void SelectedShotsView::RemapReferences(const engine::CloneMap& map)
{
    _clubView = map.Remap(_clubView);
    _shotButtonTemplate = map.Remap(_shotButtonTemplate);
    // The copied entries belong to the original's rows and buttons, so a copy starts empty.
    _selectedShots.clear();
    _graphShotSelectedAction = nullptr;
    _pausedLayout = nullptr;
}

} // namespace history
