#include "history/shots/ShotHistoryTableView.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "history/shots/IShotHistoryGraphView.h"
#include "history/shots/ShotHistoryClubView.h"
#include "history/shots/ShotHistoryRowView.h"

namespace history
{

void ShotHistoryTableView::RemapReferences(const engine::CloneMap& map)
{
    _blockParent = map.Remap(_blockParent);
    _leftColumn = map.Remap(_leftColumn);
    _rightColumn = map.Remap(_rightColumn);
    for (auto& header : _deleteHeaders)
        header = map.Remap(header);
    _backSpinHeader = map.Remap(_backSpinHeader);
    _backSpinHeaderUnits = map.Remap(_backSpinHeaderUnits);
    _sideSpinHeader = map.Remap(_sideSpinHeader);
    _sideSpinHeaderUnits = map.Remap(_sideSpinHeaderUnits);
    _removeIncludeShotScoreToggle = map.Remap(_removeIncludeShotScoreToggle);
    _clubItems.clear();
}

void ShotHistoryTableView::Init(IShotHistoryGraphView* graphView, SessionGroups* globalSortedData,
                                simulation::ActivityContoller* activityContoller, hud::GameUIHolder* gameUiHolder,
                                bool isIncludeShotScore)
{
    _graphView = graphView;
    _activityContoller = activityContoller;
    _gameUiHolder = gameUiHolder;
    UpdateView(globalSortedData, isIncludeShotScore);
}

void ShotHistoryTableView::UpdateView(SessionGroups* globalSortedData, bool)
{
    ClearView();
    _globalSortedData = globalSortedData;
}

void ShotHistoryTableView::ClearView()
{
    for (const auto& block : _clubItems)
        if (ShotHistoryClubView* live = block.Get())
            engine::Destroy(&live->Owner());
    _clubItems.clear();
}

void ShotHistoryTableView::IncludedAllSectionShotScore(bool) {}

void ShotHistoryTableView::OnRemoveIncludeShotScore() {}

void ShotHistoryTableView::OnShotSelected(bool isSelected, ShotHistoryRowView& rowView)
{
    if (_graphView != nullptr)
        _graphView->OnShotSelected(isSelected, rowView);
}

void ShotHistoryTableView::OnShotDeleted(simulation::TFlightData& flightData) { OnShotDeletedEvent.Invoke(flightData); }

std::vector<ShotHistoryClubView*> ShotHistoryTableView::ClubItems() const
{
    std::vector<ShotHistoryClubView*> blocks;
    for (const auto& block : _clubItems)
        if (ShotHistoryClubView* live = block.Get())
            blocks.push_back(live);
    return blocks;
}

std::vector<ShotHistoryRowView*> ShotHistoryTableView::ShotRows() const
{
    std::vector<ShotHistoryRowView*> rows;
    for (ShotHistoryClubView* block : ClubItems())
        for (ShotHistoryRowView* row : block->ShotRows())
            rows.push_back(row);
    return rows;
}

std::vector<ShotHistoryRowView*> ShotHistoryTableView::AverageRows() const
{
    std::vector<ShotHistoryRowView*> rows;
    for (ShotHistoryClubView* block : ClubItems())
        if (ShotHistoryRowView* row = block->AverageRow(); row != nullptr && block->Owner().ActiveSelf())
            rows.push_back(row);
    return rows;
}

} // namespace history
