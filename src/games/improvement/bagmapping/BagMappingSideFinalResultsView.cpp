/*
 * Fills a results page from a finished game: gap and dispersion labels, the club list, and a graph
 * of average curves with markers and shaded gaps. Init stores the game, subscribes to its
 * total/carry switch and to the club rows, then calls UpdateView, which rewrites everything; a
 * switch between total and carry runs UpdateView again. Curves and markers are kept in sorted club
 * order, and the shading and the row toggles find them by that index. DrawGraph and
 * DrawGraphAxises are virtual, so a derived page can reuse the same steps with distance running
 * upwards instead of sideways.
 */
#include "games/improvement/bagmapping/BagMappingSideFinalResultsView.h"

#include "app/core/ExtensionsMethods.h"
#include "app/localization/LocalizationManager.h"
#include "app/settings/UnitsConverter.h"
#include "engine/format/Format.h"
#include "engine/math/Rounding.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectGeometry.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "games/improvement/bagmapping/BagMappingGameData.h"
#include "games/improvement/bagmapping/BagMappingResultsClubView.h"
#include "games/improvement/bagmapping/BagMappingShotMarkerView.h"
#include "games/improvement/common/ResultsPageParts.h"
#include "hud/tiles/GraphCurve.h"
#include "simulation/clubs/Club.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace games
{

using namespace results_page;

namespace
{

// A club without a localised name gives empty text, so a pair with no names at all reads "( - )".
std::string LocalizedClub(const std::string& name) { return simulation::Club::GetLocalizedClubName(name).value_or(""); }

std::string PairClubs(const BagMappingGameData::ClubPairGap& pair)
{
    return "(" + LocalizedClub(pair.FirstClub) + " - " + LocalizedClub(pair.SecondClub) + ")";
}

// The anchored position of the curve's end dot, or (0, 0) when the dot or its rectangle is
// missing. Callers use it directly as an anchored position, so markers and shaded areas need the
// same origin as the curves.
engine::Vector2 EndPointOf(const hud::GraphCurve& curve)
{
    if (const engine::SceneObject* dot = curve._endDot.Get())
        if (const auto* rect = dot->GetComponent<engine::RectTransform>())
            return rect->anchoredPosition;
    return {};
}

} // namespace

void BagMappingSideFinalResultsView::Init(const std::shared_ptr<BagMappingGameData>& gameData)
{
    // Passing the game already shown does nothing, even if its data has changed; call UpdateView
    // for that, or Deinit first.
    if (!gameData || gameData->Points.empty() || gameData == _gameData)
        return;
    // Must run before _gameData is replaced, because the handle belongs to the old game's event.
    Unsubscribe();
    _gameData = gameData;
    Subscribe();
    UpdateView();
}

void BagMappingSideFinalResultsView::Subscribe()
{
    // The callback looks the view up through a Ref and does nothing once the view is gone.
    _totalChangedHandle = _gameData->OnIsTotalChanged.Subscribe(
        [self = engine::Ref<BagMappingSideFinalResultsView>(this)]
        {
            if (BagMappingSideFinalResultsView* live = self.Get())
                live->UpdateView();
        });
    // These handlers hold a plain `this`, so they have to be removed before the view goes away;
    // OnDestroy does that. The row is stored beside its handle so that Unsubscribe can find the
    // right event.
    for (const engine::Ref<BagMappingResultsClubView>& item : _clubItems)
        if (BagMappingResultsClubView* live = item.Get())
            _itemHandles.emplace_back(item, live->OnToggled.Subscribe([this](bool isOn, BagMappingPointSetup* club)
                                                                      { OnClubToggled(isOn, club); }));
}

void BagMappingSideFinalResultsView::Unsubscribe()
{
    if (_gameData)
        _gameData->OnIsTotalChanged.Unsubscribe(_totalChangedHandle);
    _totalChangedHandle = 0;
    // A row may have been destroyed before the page, so each one is looked up again before its
    // handler is removed.
    for (auto& [item, handle] : _itemHandles)
        if (BagMappingResultsClubView* live = item.Get())
            live->OnToggled.Unsubscribe(handle);
    _itemHandles.clear();
}

void BagMappingSideFinalResultsView::Deinit()
{
    // Comes before the reset, since Unsubscribe reaches the event through _gameData.
    Unsubscribe();
    _gameData.reset();
}

void BagMappingSideFinalResultsView::OnDestroy() { Unsubscribe(); }

float BagMappingSideFinalResultsView::SelectedAverage(BagMappingPointSetup& point) const
{
    return _gameData->IsTotalSelected() ? point.AvgTotal() : point.AvgCarry();
}

int BagMappingSideFinalResultsView::ColorIndexOf(const BagMappingPointSetup& point) const
{
    // A club keeps the colour of its place in the setup, whatever the sorted order.
    const auto& points = _gameData->Points;
    // Clubs are matched by address, not by name or value: the argument must be an element of
    // Points itself. A copy is not found and gets index 0.
    for (std::size_t i = 0; i < points.size(); ++i)
        if (&points[i] == &point)
            return static_cast<int>(i);
    return 0;
}

void BagMappingSideFinalResultsView::UpdateGapLabels()
{
    BagMappingGameData& data = *_gameData;
    data.CheckCalculated();
    const bool isTotal = data.IsTotalSelected();
    const app::UnitsConverter& units = app::UnitsConverter::Instance();
    const std::string shortUnit = app::UnitsConverter::CurrentDistanceUnitsShort();
    const std::string longUnit = app::UnitsConverter::CurrentDistanceUnitsLong();

    if (engine::Text* header = _graphHeaderLabel.Get())
        app::ExtensionsMethods::SetLocalizedTextFormat(
            *header, "BagMapping_AvgDistance",
            {app::LocalizationManager::GetLocalizedString(isTotal ? "BagMapping_Total" : "BagMapping_Carry")});
    // Rounded to a whole number with halves going to the even neighbour: 6.5 reads 6 and 7.5 reads
    // 8.
    SetText(_intendedGapLabel,
            engine::Format("{0} {1}", engine::rounding::RoundHalfEvenToInt(units.GetDistance(data.IntendedGap)),
                           shortUnit));
    SetText(_gapToleranceLabel,
            engine::Format("+/- {0} {1}", engine::rounding::RoundHalfEvenToInt(units.GetDistance(data.GapTolerance)),
                           shortUnit));
    // One club has no neighbour, so no mean gap.
    const std::optional<float> avgGap = isTotal ? data.AvgTotalGAP() : data.AvgCarryGAP();
    // The gap figures are printed as the game returns them, while the dispersion below still
    // passes through GetDistance.
    SetText(_avgClubGapLabel,
            avgGap ? engine::Format("{0:F1}", *avgGap) : app::LocalizationManager::GetLocalizedString("Practice_NA"));
    SetText(_avgClubGapUnitLabel, avgGap ? longUnit : std::string());
    const float dispersion = isTotal ? data.AvgTotalDispersion() : data.AvgCarryDispersion();
    SetText(_avgDispersionLabel, engine::Format("{0:F1}", units.GetDistance(dispersion)));
    SetText(_avgDispersionUnitLabel, longUnit);
    const BagMappingGameData::ClubPairGap closest = data.ClosestGap();
    const BagMappingGameData::ClubPairGap farthest = data.FarthestGap();
    // With a single club the two pairs fetched above are ignored: the figures show the
    // "Practice_NA" text, and the units and club names are emptied so that nothing from an earlier
    // game stays on screen.
    const bool hasPairs = data.Points.size() > 1;
    SetText(_closestGapLabel, hasPairs ? engine::Format("{0:F1}", closest.GapDistance)
                                       : app::LocalizationManager::GetLocalizedString("Practice_NA"));
    SetText(_closestGapUnitLabel, hasPairs ? longUnit : std::string());
    SetText(_closestGapClubsLabel, hasPairs ? PairClubs(closest) : std::string());
    SetText(_farthestGapLabel, hasPairs ? engine::Format("{0:F1}", farthest.GapDistance)
                                        : app::LocalizationManager::GetLocalizedString("Practice_NA"));
    SetText(_farthestGapUnitLabel, hasPairs ? longUnit : std::string());
    SetText(_farthestGapClubsLabel, hasPairs ? PairClubs(farthest) : std::string());
}

void BagMappingSideFinalResultsView::UpdateClubList()
{
    // All rows are cleared first, because a game with fewer clubs would otherwise leave old
    // entries in the rows it does not fill.
    for (const engine::Ref<BagMappingResultsClubView>& item : _clubItems)
        if (BagMappingResultsClubView* live = item.Get())
            live->Reset();
    const std::vector<BagMappingPointSetup*>& sorted = _gameData->SortedPoints();
    // Stops at the shorter of the two lists: clubs beyond the available rows are left out of the
    // list but still get a curve in the graph.
    for (std::size_t i = 0; i < sorted.size() && i < _clubItems.size(); ++i)
        if (BagMappingResultsClubView* live = _clubItems[i].Get())
            live->Setup(sorted[i], simulation::Club::GetClubColorByIndex(ColorIndexOf(*sorted[i])),
                        _gameData->IsTotalSelected());
}

void BagMappingSideFinalResultsView::UpdateView()
{
    if (!_gameData)
        return;
    UpdateGapLabels();
    UpdateClubList();
    // A virtual call, so a derived page draws its own graph here after the shared labels and list.
    DrawGraph();
}

void BagMappingSideFinalResultsView::ClearDrawing()
{
    // The lists are emptied along with the drawn objects, because DrawOverview appends one entry
    // per club and relies on index 0 being the first sorted club.
    ClearDrawnObjects();
    _curves.clear();
    _markers.clear();
    _marks.clear();
    _badAreaCount = 0;
}

void BagMappingSideFinalResultsView::DrawGraph() { DrawOverview(true); }

void BagMappingSideFinalResultsView::DrawGraphAxises(bool isSideView)
{
    float largest = 0.0f;
    for (BagMappingPointSetup* point : _gameData->SortedPoints())
        largest = std::max(largest, SelectedAverage(*point));
    // Rounds the axis up to a full step: a longest average of 163 gives ceil(6.52) = 7 steps and
    // an end of 175, while exactly 150 stays at 150. If every average is 0 there are no steps and
    // no marks.
    const int count = static_cast<int>(std::ceil(largest / static_cast<float>(GraphStep)));
    _endDistance = count * GraphStep;
    const engine::Vector2 size = results_page::SizeOf(_graphArea);
    // The side view keeps one spare step past the end, so its divisor is at least 25: a width of
    // 800 with an end of 175 gives 800 / 200 = 4 per unit. The other view uses the full height
    // without a spare step and needs the check against division by zero.
    if (isSideView)
        _factor = size.x / static_cast<float>(_endDistance + GraphStep);
    else
        _factor = _endDistance > 0 ? size.y / static_cast<float>(_endDistance) : 0.0f;

    engine::SceneObject* markTemplate = _axisMarkTemplate.Get();
    for (int k = 1; k <= count; ++k)
    {
        const int distance = GraphStep * k;
        // Recorded even when there is no mark template, since a derived page can draw its axis
        // from this list.
        _marks.push_back(distance);
        if (markTemplate == nullptr)
            continue;
        engine::SceneObject* mark = DrawFrom(*markTemplate);
        mark->SetActive(true);
        // The number goes into the template's second child; a mark with fewer children is placed
        // without one.
        if (mark->ChildCount() > 1)
            if (auto* text = mark->Child(1)->GetComponent<engine::Text>())
                text->text = std::to_string(distance);
        if (auto* rect = mark->GetComponent<engine::RectTransform>())
            rect->anchoredPosition = isSideView ? engine::Vector2{_factor * static_cast<float>(distance), 0.0f}
                                                : engine::Vector2{0.0f, _factor * static_cast<float>(distance)};
    }
}

void BagMappingSideFinalResultsView::DrawOverview(bool isSideView)
{
    ClearDrawing();
    if (!_gameData)
        return;
    // Repeated here because DrawGraph is public and can run without UpdateGapLabels before it.
    _gameData->CheckCalculated();
    // Has to come before maxDistance is worked out, since it sets _endDistance.
    DrawGraphAxises(isSideView);
    const std::vector<BagMappingPointSetup*>& sorted = _gameData->SortedPoints();
    const bool isTotal = _gameData->IsTotalSelected();
    // The same span DrawGraphAxises divides by, spare step included, so that curves and axis marks
    // cover the same range.
    const float maxDistance = static_cast<float>(isSideView ? _endDistance + GraphStep : _endDistance);

    hud::GraphCurve* curveTemplate = _curveTemplate.Get();
    BagMappingShotMarkerView* markerTemplate = _markerTemplate.Get();
    for (BagMappingPointSetup* point : sorted)
    {
        const int colorIndex = ColorIndexOf(*point);
        const engine::Color color = simulation::Club::GetClubColorByIndex(colorIndex);
        hud::GraphCurve* curve = nullptr;
        if (curveTemplate != nullptr)
        {
            curve = DrawFrom(*curveTemplate);
            curve->Owner().SetActive(true);
            curve->RenderLine(isTotal ? point->AvgTotalTrajectory() : point->AvgCarryTrajectory(), color, false,
                              GraphScale, DotGraphScale, false, maxDistance);
        }
        // Added even when null: skipping an entry would shift every later club and break the index
        // shared with the sorted list. The markers follow the same rule.
        _curves.emplace_back(curve);
        BagMappingShotMarkerView* marker = nullptr;
        if (markerTemplate != nullptr)
        {
            marker = DrawFrom(*markerTemplate);
            marker->Owner().SetActive(true);
            marker->Setup(point->ClubInfo.ClubName.value_or(""), color, colorIndex);
            auto* rect = marker->Owner().GetComponent<engine::RectTransform>();
            const auto* templateRect = markerTemplate->Owner().GetComponent<engine::RectTransform>();
            if (rect != nullptr && templateRect != nullptr && curve != nullptr)
            {
                const engine::Vector2 end = EndPointOf(*curve);
                // The marker follows the curve's end along the distance axis only and takes the
                // other coordinate from the template, which keeps all the labels on one line.
                rect->anchoredPosition = isSideView ? engine::Vector2{end.x, templateRect->anchoredPosition.y}
                                                    : engine::Vector2{templateRect->anchoredPosition.x, end.y};
            }
        }
        _markers.emplace_back(marker);
    }

    // Neighbours whose gap is off the tolerance get a shaded area between their curve ends.
    engine::Image* badTemplate = _badAreaTemplate.Get();
    // Written as i + 1 < size because size - 1 would wrap round to a huge number for an empty
    // list.
    for (std::size_t i = 0; i + 1 < sorted.size(); ++i)
    {
        const float gap = isTotal ? sorted[i]->GAPTotalNextPoint() : sorted[i]->GAPCarryNextPoint();
        if (_gameData->IsGapWithinTolerance(gap))
            continue;
        // Counted before the template and curve checks, so BadAreaCount reports the gaps that are
        // off even where no area can be drawn.
        ++_badAreaCount;
        hud::GraphCurve* first = _curves[i].Get();
        hud::GraphCurve* second = _curves[i + 1].Get();
        if (badTemplate == nullptr || first == nullptr || second == nullptr)
            continue;
        engine::Image* area = DrawFrom(*badTemplate);
        area->Owner().SetActive(true);
        area->Owner().SetSiblingIndex(0);
        const engine::Vector2 a = EndPointOf(*first);
        const engine::Vector2 b = EndPointOf(*second);
        const float start = (isSideView ? a.x : a.y) + BadAreaPadding;
        // Padding is taken off at both ends: curve ends at 100 and 140 give a start of 102 and a
        // length of 36, so the area stops at 138. The start comes from the first club of the pair,
        // which counts on sorted clubs running from short to long. Ends closer than 4 give a
        // negative length, raised to 0 below.
        const float length = std::abs(isSideView ? b.x - a.x : b.y - a.y) - 2.0f * BadAreaPadding;
        if (auto* rect = area->Owner().GetComponent<engine::RectTransform>())
        {
            const auto* templateRect = badTemplate->Owner().GetComponent<engine::RectTransform>();
            // The size and position across the distance axis come from the template; without a
            // rectangle on it they are zero and the area has no thickness.
            const engine::Vector2 templateSize = templateRect != nullptr ? templateRect->sizeDelta : engine::Vector2{};
            const engine::Vector2 templatePos =
                templateRect != nullptr ? templateRect->anchoredPosition : engine::Vector2{};
            if (isSideView)
            {
                rect->sizeDelta = {std::max(length, 0.0f), templateSize.y};
                rect->anchoredPosition = {start, templatePos.y};
            }
            else
            {
                rect->sizeDelta = {templateSize.x, std::max(length, 0.0f)};
                rect->anchoredPosition = {templatePos.x, start};
            }
        }
    }
}

// Switching a row on hides that club's curve and marker, and switching it off shows them again.
// Shaded areas and BadAreaCount are not touched.
void BagMappingSideFinalResultsView::OnClubToggled(bool isOn, BagMappingPointSetup* club)
{
    if (!_gameData || club == nullptr)
        return;
    const std::vector<BagMappingPointSetup*>& sorted = _gameData->SortedPoints();
    for (std::size_t i = 0; i < sorted.size() && i < _curves.size(); ++i)
    {
        if (sorted[i] != club)
            continue;
        if (hud::GraphCurve* curve = _curves[i].Get())
            curve->Owner().SetActive(!isOn);
        if (i < _markers.size())
            if (BagMappingShotMarkerView* marker = _markers[i].Get())
                marker->Owner().SetActive(!isOn);
    }
}

} // namespace games
