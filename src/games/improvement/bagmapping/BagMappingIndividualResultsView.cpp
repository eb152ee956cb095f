/*
 * Fills one club's results page from a BagMappingPointSetup: labels, shot table and dispersion
 * graph. Init is the entry point; it stores its inputs, clears the previous drawing, makes the
 * setup calculate and then runs the three update steps, which all dereference the stored setup.
 * Two kinds of value meet here: averages, longest and shortest shots arrive as whole numbers of
 * the display unit, while offline, dispersion, ball positions and ellipse axes are in yards and go
 * through Display first. The graph turns both into pixels with one scale factor, measured from the
 * low end of the range.
 */
#include "games/improvement/bagmapping/BagMappingIndividualResultsView.h"

#include "app/core/ExtensionsMethods.h"
#include "app/localization/LocalizationManager.h"
#include "app/settings/UnitsConverter.h"
#include "app/widgets/drawing/CoordinateAxisTexture.h"
#include "app/widgets/drawing/EllipseData.h"
#include "app/widgets/drawing/EllipseImage.h"
#include "engine/format/Format.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/improvement/bagmapping/BagMappingPointSetup.h"
#include "games/improvement/bagmapping/BagMappingResultsShotView.h"
#include "games/improvement/common/ClubPictures.h"
#include "games/improvement/common/ResultsPageParts.h"
#include "simulation/clubs/Club.h"
#include "simulation/flight/TFlightData.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace games
{

using namespace results_page;

namespace
{

/// The ball's starting lateral position in range yards: shots are drawn relative to it.
constexpr float kStartLateralYards = BagMappingIndividualResultsView::BallStartingPositionX / 0.9144f;

std::string Localized(std::string_view key) { return app::LocalizationManager::GetLocalizedString(key); }

/// Within [intended - tolerance, intended + tolerance] of the display unit, bounds included.
bool IsGoodGap(float gap, float intendedYards, float toleranceYards)
{
    // The gap is compared as given, so only the two yard values are converted. With an intended
    // gap of 10 and a tolerance of 3, shown in yards, 7 and 13 still pass and 13.1 does not.
    const float intended = Display(intendedYards);
    const float tolerance = Display(toleranceYards);
    return intended - tolerance <= gap && gap <= intended + tolerance;
}

} // namespace

// Widens a band around the centre until it spans at least 40 units, then picks a mark step that is
// a multiple of MinStep. For centre 150, shortest 140 and longest 158 the spread is 10 + 5 = 15,
// giving 135 to 165; one widening makes it 130 to 170 with step 5. A span of 120 gives 15, then 3,
// so a step of 15.
BagMappingIndividualResultsView::GraphRange
BagMappingIndividualResultsView::CalculateRange(float centre, float shortest, float longest)
{
    const float spread = std::max(std::abs(centre - longest), std::abs(centre - shortest)) + 5.0f;
    GraphRange range;
    range.high = static_cast<int>(centre + spread);
    range.low = std::max(0, static_cast<int>(centre - spread));
    // The low end stops at zero, so a short club grows upwards only: a centre of 10 with no spread
    // starts at 5 to 15 and ends at 0 to 40. The high end rises on each pass, which ends the loop.
    while (range.high - range.low < 40)
    {
        range.high += 5;
        range.low = std::max(0, range.low - 5);
    }
    const int rounded = Whole(static_cast<float>(range.high - range.low) * 0.125f);
    range.step = MinStep * Whole(static_cast<float>(rounded) / 5.0f);
    if (range.step == 0)
        range.step = MinStep;
    return range;
}

// With a null setup only the drawing is cleared and the callback run. The setup pointer is kept
// without ownership.
void BagMappingIndividualResultsView::Init(BagMappingPointSetup* setup, int pointNumber, int maxPoints, bool isTotal,
                                           float intendedGap, float gapTolerance,
                                           const std::function<void()>& viewIsDoneAction)
{
    _setup = setup;
    _pointNumber = pointNumber;
    _maxPoints = maxPoints;
    _intendedGap = intendedGap;
    _gapTolerance = gapTolerance;
    // Must come before drawing, because DrawGraph appends to the mark and shot lists and only ever
    // switches the ellipse on.
    ClearDrawing();
    if (_setup != nullptr)
    {
        // TotalDispersion and CarryDispersion read stored results without calculating, so the
        // results are brought up to date before any label is written.
        _setup->CheckCalculated();
        UpdateLabels(isTotal);
        UpdateTable(isTotal);
        DrawGraph(isTotal);
    }
    // Runs last, so the callback finds the page already filled and drawn.
    if (viewIsDoneAction)
        viewIsDoneAction();
}

// OnDestroy calls this too, so the release can be reached twice for one view.
void BagMappingIndividualResultsView::Deinit() { ReleaseAxisTexture(); }

void BagMappingIndividualResultsView::OnDestroy() { Deinit(); }

// Reads the ellipse object's own active state, which ClearDrawing turns off and DrawGraph turns
// on, so no separate flag has to be kept in step.
bool BagMappingIndividualResultsView::IsEllipseShown() const
{
    const app::EllipseImage* ellipse = _dispersionEllipse.Get();
    return ellipse != nullptr && ellipse->Owner().ActiveSelf();
}

// Writes the texts and arrows for either the total or the carry figures. Offline, shape and the
// club's name do not depend on that choice.
void BagMappingIndividualResultsView::UpdateLabels(bool isTotal)
{
    BagMappingPointSetup& point = *_setup;
    const std::string clubName = point.ClubInfo.ClubName.value_or("");
    const std::string localizedName = simulation::Club::GetLocalizedClubName(clubName).value_or("");
    const std::string shortUnit = app::UnitsConverter::CurrentDistanceUnitsShort();
    const std::string longUnit = app::UnitsConverter::CurrentDistanceUnitsLong();

    if (engine::Text* position = _clubPositionLabel.Get())
        app::ExtensionsMethods::SetLocalizedTextFormat(*position, "BagMapping_ClubOf",
                                                       {_pointNumber, _maxPoints, localizedName});
    SetText(_clubNameLabel, localizedName);
    if (engine::Image* picture = _clubImage.Get())
        ClubPictures::Show(*picture, clubName);
    const std::string brand = point.ClubInfo.ClubBrand.value_or("");
    // A brand made only of spaces and tabs counts as no brand, and its label is then hidden rather
    // than left blank.
    const bool hasBrand = brand.find_first_not_of(" \t") != std::string::npos;
    if (engine::Text* label = _brandModelLabel.Get())
    {
        label->Owner().SetActive(hasBrand);
        if (hasBrand)
            SetText(_brandModelLabel, point.ClubInfo.GetLimitedBrandModelString(20));
    }

    // The average is already in the display unit; passing it through Display would convert it
    // twice. The dispersion below is in yards and does need it.
    SetText(_avgDistanceLabel, std::to_string(Whole(isTotal ? point.AvgTotal() : point.AvgCarry())));
    SetText(_avgDistanceUnitLabel, longUnit);
    if (engine::Text* header = _avgDistanceHeaderLabel.Get())
        app::ExtensionsMethods::SetLocalizedTextFormat(*header, "BagMapping_Avg",
                                                       {Localized(isTotal ? "BagMapping_Total" : "BagMapping_Carry")});
    SetText(_dispersionLabel,
            std::to_string(Whole(Display(isTotal ? point.TotalDispersion() : point.CarryDispersion()))));
    SetText(_dispersionUnitLabel, longUnit);

    const float offline = point.AvgOffline();
    SetText(_offlineLabel, engine::Format("{0:F1}", Display(offline)));
    SetText(_offlineUnitLabel, shortUnit);
    // Exactly one arrow of each pair is shown. A value of zero falls to the right arrow, for the
    // offline distance and for the shape alike.
    SetShown(_offlineLeftArrow, offline < 0.0f);
    SetShown(_offlineRightArrow, !(offline < 0.0f));
    SetText(_shapeLabel, point.TendencyString());
    SetShown(_shapeLeftArrow, point.AvgTendency() < 0.0f);
    SetShown(_shapeRightArrow, !(point.AvgTendency() < 0.0f));

    // Shared by the next and previous gap. Without a neighbour it shows the "not available" text,
    // an empty unit and neither mark; with one, exactly one of the two marks appears.
    const auto gapLine = [&](bool has, float gap, const engine::Ref<engine::Text>& value,
                             const engine::Ref<engine::Text>& unit, const engine::Ref<engine::SceneObject>& ok,
                             const engine::Ref<engine::SceneObject>& warning)
    {
        SetText(value, has ? engine::Format("{0:F1}", gap) : Localized("Practice_NA"));
        SetText(unit, has ? shortUnit : std::string());
        const bool good = has && IsGoodGap(gap, _intendedGap, _gapTolerance);
        SetShown(ok, has && good);
        SetShown(warning, has && !good);
    };
    gapLine(point.HasNextPoint(), isTotal ? point.GAPTotalNextPoint() : point.GAPCarryNextPoint(), _gapNextLabel,
            _gapNextUnitLabel, _gapNextOkMark, _gapNextWarningMark);
    gapLine(point.HasPrevPoint(), isTotal ? point.GAPTotalPrevPoint() : point.GAPCarryPrevPoint(), _gapPrevLabel,
            _gapPrevUnitLabel, _gapPrevOkMark, _gapPrevWarningMark);
}

// Maps shots to the fixed set of rows by index. Surplus rows are hidden, and shots beyond the last
// row get none, though they still count in the average row.
void BagMappingIndividualResultsView::UpdateTable(bool isTotal)
{
    BagMappingPointSetup& point = *_setup;
    if (engine::Text* header = _distanceColumnHeader.Get())
        app::ExtensionsMethods::SetLocalizedText(*header, isTotal ? "BagMapping_Total" : "BagMapping_Carry");
    const auto& shots = point.Shots();
    for (std::size_t i = 0; i < _shotRows.size(); ++i)
    {
        BagMappingResultsShotView* row = _shotRows[i].Get();
        if (row == nullptr)
            continue;
        row->Owner().SetActive(i < shots.size());
        if (i >= shots.size())
            continue;
        const simulation::TFlightData& flight = shots[i]->ShotFlightData();
        // Carry and roll are made whole separately and then added, as the setup does for its own
        // totals: 150.4 and 10.4 show 160, although their sum is 160.8.
        int distance = Whole(Display(flight.carry));
        if (isTotal)
            distance += Whole(Display(flight.roll));
        SetText(row->ShotNumber, std::to_string(i + 1));
        SetText(row->Distance, std::to_string(distance));
        SetText(row->Offline, engine::Format("{0:F1}", Display(flight.offline)));
        SetText(row->Shape, shots[i]->GetTendency());
    }
    if (BagMappingResultsShotView* average = _averageRow.Get())
    {
        // Taken from the setup's averages, not computed from the visible rows.
        SetText(average->Distance, std::to_string(Whole(isTotal ? point.AvgTotal() : point.AvgCarry())));
        SetText(average->Offline, engine::Format("{0:F1}", Display(point.AvgOffline())));
        SetText(average->Shape, point.TendencyString());
    }
}

// Returns the graph to an empty state, hiding the tendency point and ellipse so that they stay
// hidden unless DrawGraph finds something to show.
void BagMappingIndividualResultsView::ClearDrawing()
{
    ClearDrawnObjects();
    _marks.clear();
    _shotPoints.clear();
    _drawnShotPoints = 0;
    SetShown(_tendencyPoint, false);
    if (app::EllipseImage* ellipse = _dispersionEllipse.Get())
    {
        ellipse->Clear();
        ellipse->Owner().SetActive(false);
    }
}

// Works in a fixed order: the range and scale come first, since marks, shots, tendency point and
// ellipse are all placed with them.
void BagMappingIndividualResultsView::DrawGraph(bool isTotal)
{
    BagMappingPointSetup& point = *_setup;
    const engine::Vector2 size = results_page::SizeOf(_graphArea);
    const engine::Vector2 centre = isTotal ? point.TotalCenterPoint() : point.CarryCenterPoint();
    const float longest = isTotal ? point.LongestShotTotal() : point.LongestShotCarry();
    const float shortest = isTotal ? point.ShortestShotTotal() : point.ShortestShotCarry();
    const bool hasShots = !point.Shots().empty();
    // The centre is in yards and is converted; the longest and shortest shots already are. An
    // empty club has no fresh extremes, so the centre replaces both, and a zero centre gives a
    // range of 0 to 40.
    const GraphRange range = CalculateRange(Display(centre.y), hasShots ? shortest : Display(centre.y),
                                            hasShots ? longest : Display(centre.y));
    _low = range.low;
    _high = range.high;
    // Pixels per display unit, used for both axes so that angles and shapes are not distorted. A
    // height of 400 over 130 to 170 gives 10. CalculateRange keeps the span at 40 or more, so the
    // divisor is not zero.
    _factor = size.y / static_cast<float>(_high - _low);

    // Starts at the first multiple of 5 strictly above the low end and stays below the high end: a
    // low of 130 or 132 both start at 135.
    for (int mark = (_low / 5) * 5 + 5; mark < _high; mark += range.step)
    {
        _marks.push_back(mark);
        DrawDistanceMarker(mark, {10.0f, _factor * static_cast<float>(mark - _low) + 10.0f});
    }
    if (app::CoordinateAxisTexture* axis = _axisTexture.Get())
        axis->DrawTexture(static_cast<int>(size.x), static_cast<int>(size.y), _low, _high, _marks,
                          app::AxisDirection::Vertical, engine::Color{0.95f, 0.95f, 0.95f, 1.0f}, 2);

    for (const BagMappingPointSetup::ShotPtr& shot : point.Shots())
    {
        const engine::Vector2 position = isTotal ? shot->TotalBallPosition() : shot->CarryBallPosition();
        // Sideways distance is taken from the ball's start, height from the low end. With factor
        // 10 and low 130, a shot at 150 lies 200 pixels up.
        const engine::Vector2 pixel{_factor * Display(position.x - kStartLateralYards),
                                    _factor * (Display(position.y) - static_cast<float>(_low))};
        _shotPoints.push_back(pixel);
        // Shots outside the graph are recorded but not drawn.
        if (std::abs(pixel.x) > size.x * 0.5f || std::abs(pixel.y) > size.y)
            continue;
        if (DrawShotPoint(pixel) != nullptr)
            ++_drawnShotPoints;
    }

    if (engine::Image* tendency = _tendencyPoint.Get(); tendency != nullptr && hasShots)
    {
        const float average = isTotal ? point.AvgTotal() : point.AvgCarry();
        // Only the offline value is converted here, as the average distance is already in the
        // display unit.
        engine::Vector2 pixel{_factor * Display(point.AvgOffline()), _factor * (average - static_cast<float>(_low))};
        const bool inside = std::abs(pixel.x) <= size.x * 0.5f && std::abs(pixel.y) <= size.y;
        // On the carry graph the point moves sideways to the mean of the recorded shot pixels,
        // including shots too far out to be drawn: -20, 10 and 40 give 10. The bounds test has
        // already been made with the average offline value.
        if (inside && !isTotal && !_shotPoints.empty())
        {
            float sum = 0.0f;
            for (const engine::Vector2& shotPixel : _shotPoints)
                sum += shotPixel.x;
            pixel.x = sum / static_cast<float>(_shotPoints.size());
        }
        tendency->Owner().SetActive(inside);
        if (inside)
            Place(tendency->Owner(), pixel);
    }

    // An ellipse needs 3 shots and a minor axis; shots along one line have none.
    app::EllipseImage* ellipse = _dispersionEllipse.Get();
    const bool drawEllipse = ellipse != nullptr && point.Shots().size() >= 3 &&
                             (isTotal ? point.HasTotalEllipse() : point.HasCarryEllipse());
    if (!drawEllipse)
        return;
    const float a = Display(isTotal ? point.TotalEllipseAYards() : point.CarryEllipseAYards()) * _factor;
    const float b = Display(isTotal ? point.TotalEllipseBYards() : point.CarryEllipseBYards()) * _factor;
    const float angle = isTotal ? point.TotalEllipseAngle() : point.CarryEllipseAngle();
    const engine::Vector2 offset = isTotal ? point.TotalEllipseCenterPoint() : point.CarryEllipseCenterPoint();
    // The ellipse offset is relative to the mean of the shots, so both are added. Its height is
    // measured from the middle of the graph, not the bottom as for shots: with height 400, factor
    // 10 and low 130, a centre at 150 gives 200 - 200 = 0.
    const engine::Vector2 ellipseCentre{_factor * Display(centre.x + offset.x - kStartLateralYards),
                                        _factor * (Display(centre.y + offset.y) - static_cast<float>(_low)) -
                                            size.y * 0.5f};
    ellipse->Owner().SetActive(true);
    ellipse->DrawEllipse(app::EllipseData(a, b, angle, ellipseCentre));
}

} // namespace games
