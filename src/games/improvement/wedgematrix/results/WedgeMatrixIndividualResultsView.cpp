/*
 * Fills one club's results page: a table with a row per swing length, and a graph of distance
 * marks, shot dots and dispersion ellipses. UpdateView clears the page and then runs the steps in
 * order, because DrawAxis sets the pixel scale that both the dots and the ellipses use. One flag
 * selects total or carry for the whole page, so table and graph agree. Positions go through
 * ToGraph, which puts the tee at the middle of the graph's foot.
 */
#include "games/improvement/wedgematrix/results/WedgeMatrixIndividualResultsView.h"

#include "app/core/ExtensionsMethods.h"
#include "app/localization/LocalizationManager.h"
#include "app/settings/UnitsConverter.h"
#include "app/widgets/drawing/CoordinateAxisTexture.h"
#include "app/widgets/drawing/EllipseData.h"
#include "app/widgets/drawing/EllipseImage.h"
#include "engine/format/Format.h"
#include "engine/math/Rounding.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectGeometry.h"
#include "engine/ui/Text.h"
#include "games/improvement/common/ResultsPageParts.h"
#include "games/improvement/wedgematrix/results/WedgeMatrixResultsSupport.h"
#include "games/practice/free/ShotsDispersionData.h"
#include "history/stats/AvgShotsData.h"
#include "simulation/flight/TFlightData.h"

#include <cmath>
#include <string>

namespace games
{

using namespace results_page;

namespace
{

// The ellipses are drawn over the dots, so they are kept translucent, at about 0.39, to let the
// dots show through.
constexpr float kEllipseAlpha = 100.0f / 255.0f;
const engine::Color kRingColor{0.95f, 0.95f, 0.95f, 1.0f};
constexpr int kRingThickness = 2;
constexpr const char* kNoValue = "--";
// The smallest number of shots for both the table's dispersion value and an ellipse; two points
// only define a line.
constexpr int kShotsForDispersion = 3;

ShotsDispersionData DispersionOf(const std::vector<wm_results::FlightPtr>& shots)
{
    ShotsDispersionData dispersion;
    for (const wm_results::FlightPtr& shot : shots)
        dispersion.AddShot(shot);
    return dispersion;
}

} // namespace

WedgeMatrixIndividualResultsView::Axis WedgeMatrixIndividualResultsView::AxisFor(float m)
{
    constexpr int kTop = (AxisCount + 1) * Multiplicity;
    Axis axis;
    // Each pass raises the top by AxisCount + 1 times what it adds to the step, so a longer range
    // spreads the marks further apart and does not simply add more of them. A distance equal to
    // the top ends the loop and still fits.
    while (m > static_cast<float>(axis.top))
    {
        axis.top += kTop;
        axis.step += Multiplicity;
    }
    return axis;
}

void WedgeMatrixIndividualResultsView::UpdateView(WedgeMatrixPointSetup& point, bool isTotal)
{
    // Clearing comes first, since the drawing steps below append to the lists it empties. DrawAxis
    // must stay ahead of DrawShots and DrawDispersionEllipses: with an old scale they would place
    // everything wrongly.
    Clear();
    SetText(_clubLabel, wm_results::LocalizedClubName(point));
    FillTable(point, isTotal);
    DrawAxis(point, isTotal);
    DrawShots(point, isTotal);
    DrawDispersionEllipses(point, isTotal);
}

void WedgeMatrixIndividualResultsView::CleanUp() { ReleaseAxisTexture(); }

void WedgeMatrixIndividualResultsView::OnDestroy() { CleanUp(); }

void WedgeMatrixIndividualResultsView::Clear()
{
    ClearDrawnObjects();
    _axisDistances.clear();
    _drawnShotPoints.clear();
    _ellipseCount = 0;
    if (app::EllipseImage* ellipse = _dispersionEllipse.Get())
        ellipse->Clear();
}

engine::Vector2 WedgeMatrixIndividualResultsView::ToGraph(engine::Vector2 yards) const
{
    // The tee's position is converted to yards before it is subtracted, to match the shot's unit.
    // The result is measured from the tee: x is negative to one side and positive to the other, y
    // grows with distance. Despite its name, the coefficient is pixels per unit of the axis, so
    // Display() is applied before scaling.
    const float teeYards = app::UnitsConverter::ConvertToYards(BallStartingPositionX);
    return {Display(yards.x - teeYards) * _metersToPixelCoef, Display(yards.y) * _metersToPixelCoef};
}

void WedgeMatrixIndividualResultsView::FillTable(WedgeMatrixPointSetup& point, bool isTotal)
{
    const std::string kind =
        app::LocalizationManager::GetLocalizedString(isTotal ? "WedgeMatrix_Total" : "WedgeMatrix_Carry");
    for (WMIndividualSwingUIData& row : _swingData)
    {
        const std::vector<wm_results::FlightPtr> shots = wm_results::ShotsOf(point, row.Type);
        const history::AvgShotsData averages = history::AvgShotsData::Get(shots);
        // Total is carry plus roll: averages of 80 and 5 give 85 for total and 80 for carry.
        const float distance = averages.carryAvg + (isTotal ? averages.rollAvg : 0.0f);
        SetText(row.AvgDistance, std::to_string(Whole(distance)));
        // The units label is found by name beside the value, under the same parent; a row without
        // one is skipped.
        if (engine::Text* value = row.AvgDistance.Get(); value != nullptr && value->Owner().Parent() != nullptr)
            if (engine::SceneObject* units = value->Owner().Parent()->FindChild("AvgDistanceUnits"))
                if (auto* text = units->GetComponent<engine::Text>())
                    text->text = app::UnitsConverter::CurrentDistanceUnitsShort();
        if (engine::Text* title = row.AvgDistanceTitle.Get())
            app::ExtensionsMethods::SetLocalizedTextFormat(*title, "WedgeMatrix_AverageDistance", {kind});
        SetText(row.OfflineTendency, std::to_string(Whole(averages.offlineAvg)));
        // An average of exactly zero shows neither arrow.
        SetShown(row.OfflineTendencyArrowLeft, averages.offlineAvg < 0.0f);
        SetShown(row.OfflineTendencyArrowRight, averages.offlineAvg > 0.0f);
        if (static_cast<int>(shots.size()) >= kShotsForDispersion)
        {
            ShotsDispersionData dispersion = DispersionOf(shots);
            const float yards = isTotal ? dispersion.ShotTotalDispersion() : dispersion.ShotCarryDispersion();
            SetText(row.Dispersion, engine::Format("{0:F1}", Display(yards)));
        }
        else
            SetText(row.Dispersion, kNoValue);
    }
}

void WedgeMatrixIndividualResultsView::DrawAxis(WedgeMatrixPointSetup& point, bool isTotal)
{
    const Axis axis = AxisFor(point.GetMaxShotDistance(isTotal));
    _maxGraphDistance = axis.top;
    const engine::Vector2 size = results_page::SizeOf(_graphTransform);
    // Pixels per axis unit: a graph 600 high with a top of 150 gives 4. A top of 0 gives 0 and
    // avoids the division.
    _metersToPixelCoef = axis.top > 0 ? size.y / static_cast<float>(axis.top) : 0.0f;

    // The top itself gets no mark. With a step of 30 and a top of 120 the marks are 30, 60 and 90;
    // at 4 pixels per unit the label for 30 sits at 4 * 30 - 15 = 105, just under its line.
    for (int d = axis.step; d < axis.top; d += axis.step)
    {
        _axisDistances.push_back(d);
        DrawDistanceMarker(d, {5.0f, _metersToPixelCoef * static_cast<float>(d) - 15.0f});
    }
    // Skipped while the graph measures less than one pixel either way, as the sizes are cut to
    // whole pixels and would give an empty texture.
    if (app::CoordinateAxisTexture* rings = _axisTexture.Get(); rings != nullptr && size.x >= 1.0f && size.y >= 1.0f)
        rings->DrawTexture(static_cast<int>(size.x), static_cast<int>(size.y), 0, axis.top, _axisDistances,
                           app::AxisDirection::Vertical, kRingColor, kRingThickness);
}

void WedgeMatrixIndividualResultsView::DrawShots(WedgeMatrixPointSetup& point, bool isTotal)
{
    const engine::Vector2 size = results_page::SizeOf(_graphTransform);
    // Goes through every swing type, while the ellipses follow only the point's own list.
    for (SwingTypes swing : wm_results::kAllSwings)
    {
        const engine::Color colour = wm_results::SwingColor(swing);
        for (const wm_results::FlightPtr& shot : wm_results::ShotsOf(point, swing))
        {
            const engine::Vector2 yards = isTotal ? engine::Vector2{shot->totalPosX, shot->totalPosY}
                                                  : engine::Vector2{shot->carryPosX, shot->carryPosY};
            const engine::Vector2 pixel = ToGraph(yards);
            // Off the graph: not drawn, though it still counts in the table and the ellipse.
            if (std::abs(pixel.x) > size.x * 0.5f || std::abs(pixel.y) > size.y)
                continue;
            // Holds only the shots that passed the bounds check, in drawing order.
            _drawnShotPoints.push_back(pixel);
            if (engine::Image* dot = DrawShotPoint(pixel))
                dot->color = colour;
        }
    }
}

void WedgeMatrixIndividualResultsView::DrawDispersionEllipses(WedgeMatrixPointSetup& point, bool isTotal)
{
    app::EllipseImage* drawer = _dispersionEllipse.Get();
    if (drawer == nullptr)
        return;
    std::vector<app::EllipseData> ellipses;
    for (SwingTypes swing : point.SwingTypeList)
    {
        const std::vector<wm_results::FlightPtr> shots = wm_results::ShotsOf(point, swing);
        if (static_cast<int>(shots.size()) < kShotsForDispersion)
            continue;
        ShotsDispersionData dispersion = DispersionOf(shots);
        // Shots along one line give no minor axis: no ellipse to draw.
        if (isTotal ? !dispersion.HasTotalEllipse() : !dispersion.HasCarryEllipse())
            continue;
        // The axes get the same unit conversion and scale as the dots, so an ellipse matches the
        // shots it describes.
        const float a = Display(isTotal ? dispersion.EllipseTotalAYards() : dispersion.EllipseCarryAYards());
        const float b = Display(isTotal ? dispersion.EllipseTotalBYards() : dispersion.EllipseCarryBYards());
        const float angle = isTotal ? dispersion.EllipseTotalAngle() : dispersion.EllipseCarryAngle();
        engine::Vector2 centre =
            ToGraph(isTotal ? dispersion.EllipseTotalCenterPoint() : dispersion.EllipseCarryCenterPoint());
        // The drawer's origin is its centre, the graph's the tee.
        centre.y -= drawer->Height() * 0.5f;
        // The angle is turned the other way round for the drawer: 30 degrees becomes 330.
        app::EllipseData ellipse(a * _metersToPixelCoef, b * _metersToPixelCoef, 360.0f - angle, centre);
        engine::Color colour = wm_results::SwingColor(swing);
        colour.a = kEllipseAlpha;
        ellipse.SetEllipseColor(colour);
        ellipses.push_back(ellipse);
    }
    // Counts the ellipses actually drawn, without the swing lengths skipped above.
    _ellipseCount = static_cast<int>(ellipses.size());
    // Moves the drawer to the end of its siblings, after the dots that were just added, so the
    // ellipses lie on top.
    drawer->Owner().SetAsLastSibling();
    drawer->DrawEllipses(ellipses);
}

} // namespace games
