/*
 * Fills one results page for a single target: labels, a table of shots with an average row, and a
 * graph of where the shots ended relative to the pin. Init and OnEnable both lead to UpdateView,
 * which first clears the page and then either blanks it or rebuilds it from the stored target.
 * DrawGraph sets the yards-to-pixels factor that the grid, green, points and ellipse all use, so
 * it must be computed before any of them is placed. The grid is the exception to the rebuilding:
 * it is cloned once and then kept.
 */
#include "games/improvement/skills/results/SAPerformanceIndividualView.h"

#include "app/core/ExtensionsMethods.h"
#include "app/settings/UnitsConverter.h"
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
#include "games/improvement/skills/SkillsAssessmentData.h"
#include "games/improvement/skills/results/SAPerformanceRows.h"
#include "simulation/clubs/Club.h"

#include <cmath>
#include <string>

namespace games
{

using namespace results_page;

namespace
{

// RGB 38, 125, 250 at about 31% opacity, so what lies beneath the ellipse still shows through.
constexpr engine::Color kEllipseColor{0.14901961f, 0.49019608f, 0.98039216f, 0.3137255f};
/// RGB 255, 164, 0.
constexpr engine::Color kHitColor{1.0f, 0.6431373f, 0.0f, 1.0f};
/// The green is drawn a tenth larger than the target's 30 yards.
constexpr float kGreenYards = 30.0f * 1.1f;

} // namespace

engine::Vector2 SAPerformanceIndividualView::GraphSize() const { return results_page::SizeOf(_graphTransform); }

// Positions are measured from the graph's centre, so the limits are half the size on either side,
// borders included: in a graph 200 wide, x = 100 is inside and x = 101 is not.
bool SAPerformanceIndividualView::IsInGraph(engine::Vector2 point) const
{
    const engine::Vector2 size = GraphSize();
    return std::abs(point.x) <= size.x / 2.0f && std::abs(point.y) <= size.y / 2.0f;
}

// Only the pointer is stored, and OnEnable reads it again later, so the target must outlive its
// use here or be replaced through another Init. Null is allowed and gives a blank page.
void SAPerformanceIndividualView::Init(SkillAssessmentTargetSetup* target, int targetNumber)
{
    _targetSetup = target;
    _targetNumber = targetNumber;
    UpdateView();
}

void SAPerformanceIndividualView::OnEnable() { UpdateView(); }

// Hides every row, so that going from a target with five shots to one with three does not leave
// rows four and five showing old values.
void SAPerformanceIndividualView::Clear()
{
    ClearDrawnObjects();
    for (const engine::Ref<SAPerformanceShotView>& row : _shotInfos)
        SetShown(row, false);
    SetShown(_averageShotInfo, false);
}

void SAPerformanceIndividualView::UpdateView()
{
    Clear();
    // Without a target the page must not keep the previous one's texts or markers, so they are
    // emptied and hidden before returning.
    if (_targetSetup == nullptr)
    {
        for (const auto* label : {&_graphDistanceLabel, &_targetInfoLabel, &_greenAccuracyLabel, &_shotDispersionLabel,
                                  &_tendencyLabel, &_handicapLabel})
            SetText(*label, "");
        SetShown(_greenTarget, false);
        SetShown(_averageShotInfo, false);
        SetShown(_dispersionEllipse, false);
        SetShown(_tendencyPoint, false);
        return;
    }
    SkillAssessmentTargetSetup& target = *_targetSetup;
    // Called before any of the target's figures are read below.
    target.CheckCalculated();
    // The graph label and the info text share this one number, so they cannot disagree.
    const int distance = Whole(Display(target.Distance));
    SetText(_graphDistanceLabel, std::to_string(distance) + " " + app::UnitsConverter::CurrentDistanceUnitsLong());
    if (engine::Text* info = _targetInfoLabel.Get())
    {
        // Both steps may yield nothing: a missing club name is looked up as an empty string, and a
        // failed lookup shows an empty string.
        const std::string club =
            simulation::Club::GetLocalizedClubName(target.ClubInfo.ClubName.value_or("")).value_or("");
        app::ExtensionsMethods::SetLocalizedTextFormat(
            *info, "SkillsAssessment_TargetClub",
            {_targetNumber, distance, app::UnitsConverter::CurrentDistanceUnitsShort(), club});
    }
    SetText(_greenAccuracyLabel, std::to_string(sa_results::WholePercent(target.GreenAccuracy())));
    // With no shots there is no direction to describe, so the label stays empty.
    SetText(_tendencyLabel, target.Shots().empty() ? std::string() : target.TendencyString());
    SetText(_handicapLabel, SkillAssessmentTargetSetup::GetHandicapString(target.AvgHandicapValue()));
    FillTable();
    DrawGraph();
    SetText(_shotDispersionLabel, sa_results::DistanceText(target.Dispersion()));
    SetText(_shotDispersionUnits, app::UnitsConverter::CurrentDistanceUnitsShort());
}

// Relies on Clear having hidden all rows: it only switches on those it fills, and with no shots it
// returns with the average row still hidden.
void SAPerformanceIndividualView::FillTable()
{
    SkillAssessmentTargetSetup& target = *_targetSetup;
    const auto& shots = target.Shots();
    if (shots.empty())
        return;
    // Stops at the shorter of shots and rows. Shots beyond the last row are missing from the table
    // but are still drawn in the graph.
    for (std::size_t j = 0; j < shots.size() && j < _shotInfos.size(); ++j)
    {
        SAPerformanceShotView* row = _shotInfos[j].Get();
        if (row == nullptr)
            continue;
        const SkillAssessmentShotData& shot = *shots[j];
        SetText(row->ShotNumber, std::to_string(j + 1));
        SetText(row->DistanceToPin, sa_results::PinDistanceText(shot.DistanceToPin()));
        SetText(row->LeftRight, sa_results::OffsetText(shot.LeftRightDistance()));
        SetText(row->LongShort, sa_results::OffsetText(shot.ShortLongDistance()));
        // Hit and miss are written as 1 and 0 so that the columns read as counts; the last row
        // shows the target's totals there, not averages.
        SetText(row->Hit, shot.IsHit() ? "1" : "0");
        SetText(row->Miss, shot.IsHit() ? "0" : "1");
        // The handicap cell is optional in a row, so it is checked before the row's own setter is
        // used.
        if (row->DynamicHandicap.Get() != nullptr)
            row->SetDynamicHandicap(SkillAssessmentTargetSetup::GetHandicapString(shot.DynamicHandicap()));
        row->Owner().SetActive(true);
    }
    if (SAPerformanceShotView* average = _averageShotInfo.Get())
    {
        SetText(average->DistanceToPin, sa_results::PinDistanceText(target.AvgDistanceToPin()));
        SetText(average->LeftRight, sa_results::OffsetText(target.AvgLeftRight()));
        SetText(average->LongShort, sa_results::OffsetText(target.AvgShortLong()));
        SetText(average->Hit, std::to_string(target.Hits()));
        SetText(average->Miss, std::to_string(target.Misses()));
        SetText(average->DynamicHandicap, SkillAssessmentTargetSetup::GetHandicapString(target.AvgHandicapValue()));
        average->Owner().SetActive(true);
    }
}

void SAPerformanceIndividualView::DrawGrid()
{
    // UpdateView runs many times but the lines are made once. Code that removes them must also
    // reset this flag, or the grid will not come back.
    if (_gridAlreadyDrawn)
        return;
    _gridAlreadyDrawn = true;
    const float k = yardsToPixelsCoef;
    const auto line = [this](const engine::Ref<engine::Image>& lineTemplate, engine::Vector2 position)
    {
        engine::Image* source = lineTemplate.Get();
        if (source == nullptr)
            return;
        // The template itself stays untouched; each line is a copy under the same parent, switched
        // on below in case the template is inactive.
        engine::Image* clone = engine::Instantiate(*source, source->Owner().Parent());
        Place(clone->Owner(), position);
        // Behind the green and the shots.
        clone->Owner().SetSiblingIndex(0);
        clone->Owner().SetActive(true);
        _gridLines.emplace_back(&clone->Owner());
    };
    // Two vertical lines on each side of the centre and three horizontal ones above and below, at
    // whole multiples of GridStep. No line is drawn through the centre itself.
    for (int i = 1; i <= 2; ++i)
        for (const float sign : {-1.0f, 1.0f})
            line(_verticalGridLine, {sign * GridStep * static_cast<float>(i) * k, 0.0f});
    for (int i = 1; i <= 3; ++i)
        for (const float sign : {1.0f, -1.0f})
            line(_horizontalGridLine, {0.0f, sign * GridStep * static_cast<float>(i) * k});
}

void SAPerformanceIndividualView::DrawGraph()
{
    SkillAssessmentTargetSetup& target = *_targetSetup;
    // FieldWidth yards fill the graph's height. The same factor is used across, so distances keep
    // their proportions and the green stays round.
    yardsToPixelsCoef = GraphSize().y / static_cast<float>(FieldWidth);
    const float k = yardsToPixelsCoef;
    // The pin sits in the middle of the graph. The ellipse centre further down is scaled without
    // subtracting this point, so the two agree only while it is zero.
    _centerPoint = {0.0f, 0.0f};
    DrawGrid();

    if (engine::Image* green = _greenTarget.Get())
    {
        Place(green->Owner(), {-_centerPoint.x * k, -_centerPoint.y * k});
        // The side is 33 yards in pixels: at 4 pixels per yard, 132.
        if (auto* rect = green->Owner().GetComponent<engine::RectTransform>())
            rect->sizeDelta = {kGreenYards * k, kGreenYards * k};
        green->Owner().SetActive(true);
    }

    const auto& shots = target.Shots();
    if (engine::Image* tendency = _tendencyPoint.Get())
    {
        // The average left/right and short/long offsets, placed on the same scale as the single
        // shots.
        const engine::Vector2 position{(target.AvgLeftRight() - _centerPoint.x) * k,
                                       (target.AvgShortLong() - _centerPoint.y) * k};
        // Without shots, or with an average outside the graph, the marker is hidden and not moved
        // to the edge.
        const bool shown = !shots.empty() && IsInGraph(position);
        if (shown)
            Place(tendency->Owner(), position);
        tendency->Owner().SetActive(shown);
    }

    for (const SkillAssessmentTargetSetup::ShotPtr& shotPtr : shots)
    {
        const SkillAssessmentShotData& shot = *shotPtr;
        const engine::Vector2 position{(shot.LeftRightDistance() - _centerPoint.x) * k,
                                       (shot.ShortLongDistance() - _centerPoint.y) * k};
        // A shot outside the graph gets no point, though it still has its place in the table and
        // counts towards the three shots the ellipse needs.
        if (!IsInGraph(position))
            continue;
        // Only hits are recoloured; a miss keeps the colour DrawShotPoint gave it.
        if (engine::Image* point = DrawShotPoint(position); point != nullptr && shot.IsHit())
            point->color = kHitColor;
    }

    app::EllipseImage* ellipse = _dispersionEllipse.Get();
    if (ellipse == nullptr)
        return;
    // No ellipse without three shots, nor when the shots give no second semi-axis.
    const bool drawn = shots.size() >= 3 && target.HasEllipse();
    // The ellipse is a single reused object, so its visibility is set in both directions on each
    // draw.
    ellipse->Owner().SetActive(drawn);
    if (!drawn)
        return;
    const engine::Vector2 centre = target.EllipseCenterPoint();
    // Semi-axes and centre go from yards to pixels (5 yards at 4 pixels per yard is 20), while the
    // angle is passed on as it is, because equal scaling on both axes does not change it.
    app::EllipseData data(target.EllipseAYards() * k, target.EllipseBYards() * k, target.EllipseAngle(),
                          {centre.x * k, centre.y * k});
    data.SetEllipseColor(kEllipseColor);
    ellipse->DrawEllipse(data);
}

} // namespace games
