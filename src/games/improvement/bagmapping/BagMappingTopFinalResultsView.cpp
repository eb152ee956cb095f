/*
 * Turns the side page into the view from above: it adds the direction labels, then lets the base
 * class fill the shared labels and list and draw the graph. The base calls back into DrawGraph and
 * DrawGraphAxises here, which choose the vertical distance axis and paint the axis texture.
 */
#include "games/improvement/bagmapping/BagMappingTopFinalResultsView.h"

#include "app/settings/UnitsConverter.h"
#include "app/widgets/drawing/CoordinateAxisTexture.h"
#include "engine/format/Format.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "games/improvement/bagmapping/BagMappingGameData.h"
#include "games/improvement/common/ResultsPageParts.h"

namespace games
{

using namespace results_page;

void BagMappingTopFinalResultsView::Deinit()
{
    BagMappingSideFinalResultsView::Deinit();
    ReleaseAxisTexture();
}

void BagMappingTopFinalResultsView::UpdateView()
{
    if (!_gameData)
        return;
    BagMappingGameData& data = *_gameData;
    // The base class makes this call too, but only after the labels below have been read.
    data.CheckCalculated();
    SetText(_sideAngleTendencyLabel, data.AvgSideAngleString());
    SetText(_shotShapeTendencyLabel, data.AvgTendencyString());
    const float offline = data.AvgOffline();
    SetText(_offlineTendencyLabel, engine::Format("{0:F1}", results_page::Display(offline)));
    SetText(_offlineTendencyUnitLabel, app::UnitsConverter::CurrentDistanceUnitsShort());
    // The direction word is taken from the unconverted value; only the printed number goes through
    // Display.
    SetText(_offlineDirectionLabel, engine::Format(", {0}", BagMappingPointSetup::GetOfflineString(offline)));
    BagMappingSideFinalResultsView::UpdateView();
}

void BagMappingTopFinalResultsView::DrawGraph() { DrawOverview(false); }

void BagMappingTopFinalResultsView::DrawGraphAxises(bool isSideView)
{
    BagMappingSideFinalResultsView::DrawGraphAxises(isSideView);
    app::CoordinateAxisTexture* axis = _axisTexture.Get();
    // An end distance of 0 means every average is 0, so there is no range to draw.
    if (axis == nullptr || _graphArea.Get() == nullptr || _endDistance <= 0)
        return;
    const engine::Vector2 size = results_page::SizeOf(_graphArea);
    // The range 0 to _endDistance over the full height matches the factor the base uses for this
    // view, so arcs and marks agree.
    axis->DrawTexture(static_cast<int>(size.x), static_cast<int>(size.y), 0, _endDistance, _marks,
                      app::AxisDirection::Vertical, engine::Color{1.0f, 1.0f, 1.0f, 1.0f}, 2);
}

} // namespace games
