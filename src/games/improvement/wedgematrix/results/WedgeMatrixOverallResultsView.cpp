/*
 * Fills a matrix of average distances and a bar chart of the same numbers from one wedge game, for
 * either carry or total. Init stores where the game comes from and indexes the cells by swing
 * length, so the cell lists must be complete before it runs. UpdateView first works out a shared
 * scale from the longest average and then writes the rows, because the bars are divided by that
 * scale. Rows are matched by index: the name, cells and bars at one index belong to the same club.
 */
#include "games/improvement/wedgematrix/results/WedgeMatrixOverallResultsView.h"

#include "app/settings/UnitsConverter.h"
#include "engine/math/Rounding.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "games/improvement/GameImprovementModel.h"
#include "games/improvement/common/ResultsPageParts.h"
#include "games/improvement/wedgematrix/results/WedgeMatrixResultsSupport.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace games
{

using namespace results_page;

namespace
{

constexpr const char* kUnitsChild = "Units";
// An average this close to zero counts as missing and leaves the cell at kNoValue.
constexpr float kEmptyValue = 0.0001f;
constexpr const char* kNoValue = "--";

/// The cell's unit label: a child named "Units" of the cell's parent.
void ShowUnits(const engine::Text& cell, bool shown)
{
    // The label is looked up by name under the parent, so each cell needs a parent of its own;
    // cells sharing one would switch the same label.
    if (engine::SceneObject* parent = cell.Owner().Parent())
        if (engine::SceneObject* units = parent->FindChild(kUnitsChild))
        {
            units->SetActive(shown);
            // The text is rewritten whenever the label is shown, so a changed distance unit
            // appears with the next update.
            if (auto* text = units->GetComponent<engine::Text>(); text != nullptr && shown)
                text->text = app::UnitsConverter::CurrentDistanceUnitsShort();
        }
}

/// An empty bar shows no fill at all: a fill of no height would still be drawn as a line.
void SetBar(engine::Slider* bar, float fraction)
{
    if (bar == nullptr)
        return;
    bar->SetValueWithoutNotify(fraction);
    if (engine::RectTransform* fill = bar->fillRect.Get())
        fill->Owner().SetActive(fraction > 0.0f);
}

} // namespace

engine::Slider* WMClubGraph::SliderOf(SwingTypes swing) const
{
    switch (swing)
    {
    case SwingTypes::OneQuarter:
        return OneQuarterSwingSlider.Get();
    case SwingTypes::Half:
        return HalfSwingSlider.Get();
    case SwingTypes::ThreeQuarters:
        return ThreeQuartersSwingSlider.Get();
    case SwingTypes::Full:
        return FullSwingSlider.Get();
    }
    // Reached only with a value outside the four swing lengths; SetBar accepts the null.
    return nullptr;
}

// Bar and step grow together, so the labels keep their heights and only their numbers change. With
// 12 labels the unit is 65: for x = 150 the bar goes 65, 130, 195 and the step 5, 10, 15, which
// makes the top label 180. An x of exactly 65 stays at 65, and 0 gives the smallest scale. The
// label count must not be negative, since a unit of 0 would never reach a positive x.
WedgeMatrixOverallResultsView::Scale WedgeMatrixOverallResultsView::ScaleFor(float x, int labels)
{
    const float unit = static_cast<float>(Multiplicity * labels + Multiplicity);
    Scale scale{unit, Multiplicity};
    while (x > scale.fullBar)
    {
        scale.fullBar += unit;
        scale.step += Multiplicity;
    }
    return scale;
}

void WedgeMatrixOverallResultsView::Init(GameImprovementModel* model)
{
    _model = model;
    // Dropped so that a game from an earlier Init cannot be used as the fallback in Game.
    _gameData.reset();
    BuildSwingsDic();
}

void WedgeMatrixOverallResultsView::Init(std::shared_ptr<WedgeMatrixGameData> gameData)
{
    _model = nullptr;
    _gameData = std::move(gameData);
    BuildSwingsDic();
}

std::shared_ptr<WedgeMatrixGameData> WedgeMatrixOverallResultsView::Game() const
{
    // The model is asked on each call, so a game it receives after Init is found by the next
    // update.
    if (_model != nullptr && _model->WedgeMatrixGameData)
        return _model->WedgeMatrixGameData;
    return _gameData;
}

void WedgeMatrixOverallResultsView::BuildSwingsDic()
{
    _clubSwingsDic.clear();
    for (const WMClubSwingData& row : _clubSwings)
    {
        // A row is added even when it has no cells, which keeps the indexes equal to those of
        // _clubSwings.
        auto& cells = _clubSwingsDic.emplace_back();
        for (const WMSwingData& cell : row.Swings)
            cells[cell.Type] = cell.Value;
    }
}

engine::Text* WedgeMatrixOverallResultsView::CellOf(std::size_t row, SwingTypes swing) const
{
    if (row >= _clubSwingsDic.size())
        return nullptr;
    const auto found = _clubSwingsDic[row].find(swing);
    return found != _clubSwingsDic[row].end() ? found->second.Get() : nullptr;
}

void WedgeMatrixOverallResultsView::UpdateView(bool isTotal)
{
    FillAxises(isTotal);
    FillMatrix(isTotal);
}

void WedgeMatrixOverallResultsView::FillAxises(bool isTotal)
{
    float largest = 0.0f;
    if (const std::shared_ptr<WedgeMatrixGameData> game = Game())
        for (WedgeMatrixPointSetup& point : game->Points)
            largest = std::max(largest, point.MaxAvgDistance(isTotal));
    const Scale scale = ScaleFor(largest, static_cast<int>(_axises.size()));
    _maxDistance = scale.fullBar;
    for (std::size_t i = 0; i < _axises.size(); ++i)
        if (engine::Text* label = _axises[i].Get())
            SetText(*label, std::to_string(scale.step * static_cast<int>(i + 1)));
}

void WedgeMatrixOverallResultsView::FillMatrix(bool isTotal)
{
    // The rows are blanked first, since those past the last club are not written again below;
    // without a game the page stays in this state.
    for (std::size_t row = 0; row < std::max(_clubSwingsDic.size(), _clubGraphs.size()); ++row)
    {
        if (row < _clubGraphs.size())
        {
            for (SwingTypes swing : wm_results::kAllSwings)
                SetBar(_clubGraphs[row].SliderOf(swing), 0.0f);
            if (engine::Text* name = _clubGraphs[row].ClubName.Get())
                SetText(*name, "");
        }
        if (row < _clubSwingsDic.size())
            for (const auto& [swing, cell] : _clubSwingsDic[row])
                if (engine::Text* text = cell.Get())
                {
                    SetText(*text, kNoValue);
                    text->color = DisabledTextColor;
                    ShowUnits(*text, false);
                }
        if (row < _clubs.size())
            if (engine::Text* name = _clubs[row].Get())
                SetText(*name, "");
    }

    const std::shared_ptr<WedgeMatrixGameData> game = Game();
    if (!game)
        return;
    const std::vector<WedgeMatrixPointSetup*> sorted = wm_results::SortedPoints(*game, isTotal);
    for (std::size_t row = 0; row < sorted.size(); ++row)
    {
        WedgeMatrixPointSetup& point = *sorted[row];
        for (SwingTypes swing : wm_results::kAllSwings)
        {
            const float value = wm_results::AverageDistance(point, swing, isTotal);
            // The bar takes the unrounded average: 97.5 on a full bar of 130 fills 0.75. It is set
            // before the empty check, which skips only the cell.
            if (row < _clubGraphs.size())
                SetBar(_clubGraphs[row].SliderOf(swing), _maxDistance > 0.0f ? value / _maxDistance : 0.0f);
            engine::Text* cell = CellOf(row, swing);
            if (cell == nullptr || std::abs(value) <= kEmptyValue)
                continue;
            // Halves go to the even neighbour: 82.5 shows as 82 and 83.5 as 84.
            SetText(*cell, std::to_string(engine::rounding::RoundHalfEvenToInt(value)));
            cell->color = ActiveTextColor;
            ShowUnits(*cell, true);
        }
        const std::string name = wm_results::LocalizedClubName(point);
        if (row < _clubs.size())
            if (engine::Text* label = _clubs[row].Get())
                SetText(*label, name);
        if (row < _clubGraphs.size())
            if (engine::Text* label = _clubGraphs[row].ClubName.Get())
                SetText(*label, name);
    }
}

} // namespace games
