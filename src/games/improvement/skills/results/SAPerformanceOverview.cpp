/*
 * Draws a game's targets on a vertical distance strip and writes the same targets into a table
 * with an average row and summary labels. Init takes the pixel scale from the graph's height,
 * keeps the game and calls UpdateView, which clears the old drawing, has the game recalculate,
 * then walks the targets once. On that walk a target adds an ellipse to a list, clones its markers
 * from the templates and fills its row; the ellipses are drawn together afterwards. Target
 * distances and offsets are converted to the distance unit before the scale is applied.
 */
#include "games/improvement/skills/results/SAPerformanceOverview.h"

#include "app/core/ExtensionsMethods.h"
#include "app/settings/UnitsConverter.h"
#include "app/widgets/drawing/EllipseData.h"
#include "app/widgets/drawing/EllipseImage.h"
#include "engine/math/Rounding.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectGeometry.h"
#include "engine/ui/Text.h"
#include "games/improvement/common/ResultsPageParts.h"
#include "games/improvement/skills/SkillsAssessmentData.h"
#include "games/improvement/skills/results/SAPerformanceRows.h"

#include <cmath>
#include <string>

namespace games
{

using namespace results_page;

namespace
{

/// RGB 38, 125, 250 at alpha 80/255.
constexpr engine::Color kEllipseColor{0.14901961f, 0.49019608f, 0.98039216f, 0.3137255f};

// Gives null when the object has no RectTransform, so callers test the result.
engine::RectTransform* RectOf(engine::SceneObject& object) { return object.GetComponent<engine::RectTransform>(); }

} // namespace

float SAPerformanceOverview::GraphHeight() const { return results_page::SizeOf(_graphTransform).y; }

void SAPerformanceOverview::Init(const std::shared_ptr<SAGameData>& gameData)
{
    // The comparison is by pointer: a game whose shots changed in place is not redrawn here and
    // needs UpdateView, or Deinit before the next Init.
    if (!gameData || gameData == _gameData)
        return;
    // Must come before UpdateView, which places the markers with this scale, and needs the graph
    // to have its final height by now. A height of 700 gives 700 / 350 = 2 pixels per unit.
    yardsToPixelsCoef = GraphHeight() / static_cast<float>(MaxDistance);
    _gameData = gameData;
    UpdateView();
}

// Drops this page's share of the game but leaves the drawing in place until the next UpdateView
// clears it.
void SAPerformanceOverview::Deinit() { _gameData.reset(); }

void SAPerformanceOverview::OnDestroy() { ForgetDrawnObjects(); }

// Hides the rows too, since a game with fewer targets than the last one would otherwise leave old
// rows showing; UpdateTableRow switches the needed ones back on.
void SAPerformanceOverview::Clear()
{
    ClearDrawnObjects();
    for (const engine::Ref<SAFinalScreenTargetTableRow>& row : _shotInfos)
        SetShown(row, false);
    SetShown(_averageShotInfo, false);
    if (app::EllipseImage* ellipse = _dispersionEllipse.Get())
        ellipse->Clear();
}

void SAPerformanceOverview::UpdateView()
{
    Clear();
    // Counted before the empty check, so blanking the page counts as a drawing as well.
    ++_drawCount;
    if (!_gameData || _gameData->Targets.empty())
    {
        SetText(_accuracyLabel, "");
        SetText(_dispersionLabel, "");
        SetText(_tendencyLabel, "");
        SetText(_handicapLabel, "");
        return;
    }
    SAGameData& game = *_gameData;
    game.CalculatePerformance();

    std::vector<app::EllipseData> ellipses;
    for (std::size_t i = 0; i < game.Targets.size(); ++i)
    {
        SkillAssessmentTargetSetup& target = game.Targets[i];
        target.CheckCalculated();
        // The rounded distance is shared by the green, tendency point and ellipse so that they
        // line up, while the table row prints the unrounded one: 150.4 yards is drawn at 150 and
        // listed as 150.4.
        const auto d = static_cast<float>(results_page::Whole(Display(target.Distance)));
        // A target without an ellipse still adds an entry of zero size, so the list keeps one
        // entry per target.
        ellipses.push_back(GetEllipseData(target, d));
        DrawTarget(target, static_cast<int>(i), d);
        UpdateTableRow(target, static_cast<int>(i));
    }
    if (app::EllipseImage* ellipse = _dispersionEllipse.Get())
    {
        ellipse->DrawEllipses(ellipses);
        // Moved last once the clones exist, so that the translucent ellipses lie over the greens.
        ellipse->Owner().SetAsLastSibling();
        ellipse->Owner().SetActive(true);
    }
    UpdateAvgTableRow();

    SetText(_accuracyLabel, std::to_string(sa_results::WholePercent(game.AvgAccuracy())));
    SetText(_dispersionLabel, sa_results::DistanceText(game.AvgDispersion()));
    SetText(_dispersionUnits, app::UnitsConverter::CurrentDistanceUnitsShort());
    SetText(_handicapLabel, SkillAssessmentTargetSetup::GetHandicapString(game.AvgHandicap()));
    SetText(_tendencyLabel, SkillAssessmentTargetSetup::GetTendency(game.AvgLeftRight(), game.AvgShortLong()));
}

app::EllipseData SAPerformanceOverview::GetEllipseData(SkillAssessmentTargetSetup& target, float d) const
{
    const float k = yardsToPixelsCoef;
    // No ellipse without three shots, nor when the shots give no second semi-axis.
    if (target.Shots().size() < 3 || !target.HasEllipse())
        return app::EllipseData(0.0f, 0.0f, 0.0f, {0.0f, 0.0f});
    // The offsets around a green are shown in the distance unit, like the green's distance.
    const engine::Vector2 centre = target.EllipseCenterPoint();
    // The centre's height is first found from the bottom edge, then shifted by half the graph.
    // With a height of 700, k = 2, d = 150 and a centre 5 units long, y is 300 - 350 + 10 = -40.
    app::EllipseData data(Display(target.EllipseAYards()) * k, Display(target.EllipseBYards()) * k,
                          target.EllipseAngle(),
                          {Display(centre.x) * k, d * k - GraphHeight() / 2.0f + Display(centre.y) * k});
    data.SetEllipseColor(kEllipseColor);
    return data;
}

// Heights here run from the graph's bottom edge, matching the bottom-centre anchors the layout
// gives the templates, unlike GetEllipseData. A missing template skips just its own marker.
void SAPerformanceOverview::DrawTarget(SkillAssessmentTargetSetup& target, int index, float d)
{
    const float k = yardsToPixelsCoef;
    if (engine::Image* greenTemplate = _greenTarget.Get())
    {
        engine::Image* green = DrawFrom(*greenTemplate);
        engine::SceneObject& object = green->Owner();
        if (object.ChildCount() > 0)
            if (auto* number = object.Child(0)->GetComponent<engine::Text>())
                number->text = std::to_string(index + 1);
        if (engine::RectTransform* rect = RectOf(object))
        {
            rect->anchoredPosition = {0.0f, k * d};
            rect->sizeDelta = {GreenSize * k, GreenSize * k};
        }
        object.SetActive(true);
    }
    // Starts at the green's centre, so without a tendency template the line below gets zero
    // length.
    engine::Vector2 point{0.0f, k * d};
    if (engine::Image* tendencyTemplate = _tendencyPoint.Get())
    {
        engine::Image* tendency = DrawFrom(*tendencyTemplate);
        point = {k * Display(target.AvgLeftRight()), (d + Display(target.AvgShortLong())) * k};
        if (engine::RectTransform* rect = RectOf(tendency->Owner()))
            rect->anchoredPosition = point;
        tendency->Owner().SetActive(true);
    }
    if (engine::Image* lineTemplate = _tendencyConnectLine.Get())
    {
        engine::Image* line = DrawFrom(*lineTemplate);
        const float base = k * d;
        // From the green to the tendency point. With base 300 and point {6, 308} this is {6, 8}:
        // the line is 10 long and sits at the midpoint {3, 304}.
        const engine::Vector2 along{point.x, point.y - base};
        line->Owner().GetTransform().SetLocalEulerAngles({0.0f, 0.0f, app::EllipseImage::CalculateAngle(along)});
        if (engine::RectTransform* rect = RectOf(line->Owner()))
        {
            rect->sizeDelta = {std::sqrt(along.x * along.x + along.y * along.y), 2.0f};
            rect->anchoredPosition = {point.x / 2.0f, base + along.y / 2.0f};
        }
        line->Owner().SetActive(true);
    }
}

void SAPerformanceOverview::UpdateTableRow(SkillAssessmentTargetSetup& target, int index)
{
    // Targets beyond the table's rows stay on the strip but get no row.
    if (static_cast<std::size_t>(index) >= _shotInfos.size())
        return;
    SAFinalScreenTargetTableRow* row = _shotInfos[static_cast<std::size_t>(index)].Get();
    if (row == nullptr)
        return;
    SetText(row->TargetNumber, std::to_string(index + 1));
    SetText(row->TargetDistance, sa_results::DistanceText(target.Distance));
    SetText(row->DistanceToPin, sa_results::PinDistanceText(target.AvgDistanceToPin()));
    SetText(row->GreenAccuracy, std::to_string(sa_results::WholePercent(target.GreenAccuracy())) + "%");
    SetText(row->ShotDispersion, sa_results::DistanceText(target.Dispersion()));
    row->SetDynamicHandicap(SkillAssessmentTargetSetup::GetHandicapString(target.AvgHandicapValue()));
    SetText(row->LeftRight, sa_results::OffsetText(target.AvgLeftRight()));
    SetText(row->LongShort, sa_results::OffsetText(target.AvgShortLong()));
    row->Owner().SetActive(true);
}

// Needs a game to be set; UpdateView returns before this call when there is none or it has no
// targets. TargetNumber is left alone because the layout has already written AVG there.
void SAPerformanceOverview::UpdateAvgTableRow()
{
    SAFinalScreenTargetTableRow* row = _averageShotInfo.Get();
    if (row == nullptr)
        return;
    SAGameData& game = *_gameData;
    SetText(row->TargetDistance, sa_results::DistanceText(game.AvgTargetDistance()));
    SetText(row->DistanceToPin, sa_results::PinDistanceText(game.AvgDistanceToPin()));
    SetText(row->GreenAccuracy, std::to_string(sa_results::WholePercent(game.AvgAccuracy())) + "%");
    SetText(row->ShotDispersion, sa_results::DistanceText(game.AvgDispersion()));
    SetText(row->DynamicHandicap, SkillAssessmentTargetSetup::GetHandicapString(game.AvgHandicap()));
    SetText(row->LeftRight, sa_results::OffsetText(game.AvgLeftRight()));
    SetText(row->LongShort, sa_results::OffsetText(game.AvgShortLong()));
    row->Owner().SetActive(true);
}

} // namespace games
