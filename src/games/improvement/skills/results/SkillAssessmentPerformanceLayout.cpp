// The look of the Skills Assessment results screen: a header with the date, the page number,
// paging, export and close; the overview page (distance strip, target table, summary figures) and
// the target page (top view of the green, shot table, the target's figures) below it.
#include "app/core/ExtensionsMethods.h"
#include "app/widgets/drawing/EllipseImage.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "games/improvement/common/ResultsLayoutBuilders.h"
#include "games/improvement/skills/results/SAPerformanceIndividualView.h"
#include "games/improvement/skills/results/SAPerformanceOverview.h"
#include "games/improvement/skills/results/SAPerformanceRows.h"
#include "games/improvement/skills/results/SkillAssessmentPerformanceView.h"

#include <array>
#include <memory>
#include <string>

namespace games
{

namespace
{

namespace ui = app::ShellWidgets;

// Rows built for both the target table and the shot table. It also sets where the average rows go,
// so raising it pushes them further down the page.
constexpr int kTableRows = 10;
const engine::Color kGreenColor = engine::Color::FromBytes(58, 150, 72);
const engine::Color kGridColor = engine::Color::FromBytes(52, 60, 72);
/// Table texts sit on light rows, so the handicap cell's red and black both read.
const engine::Color kRowColor = engine::Color::FromBytes(226, 230, 236);
// Dark text for data cells on their light panels; header cells have no panel behind them and use
// the secondary text colour instead.
const engine::Color kRowText = engine::Color::FromBytes(20, 24, 30);

using results_layout::PointTemplate;
using results_layout::Rect;
using results_layout::Text;

/// A titled figure: returns its value text; `unit` (when asked for) receives the unit text.
engine::Text& Figure(engine::SceneObject& column, const std::string& name, std::string_view titleKey, float x,
                     engine::Text** unit = nullptr)
{
    // The title takes the top 20 units and the value starts at 22, so a figure is 50 units tall.
    // Containers passed as the column need at least that height.
    Text(name + "Title", column, {0.0f, 1.0f}, {x, 0.0f}, {150.0f, 20.0f}, 13, ui::TextSecondary(), titleKey)
        .alignment = engine::TextAnchor::MiddleLeft;
    engine::Text& value =
        Text(name + "Value", column, {0.0f, 1.0f}, {x, -22.0f}, {90.0f, 28.0f}, 22, ui::TextPrimary());
    value.alignment = engine::TextAnchor::MiddleLeft;
    // The unit starts 2 units after the 90-wide value and ends 142 from x, so figures with a unit
    // need columns wider than that.
    if (unit != nullptr)
    {
        *unit = &Text(name + "Unit", column, {0.0f, 1.0f}, {x + 92.0f, -22.0f}, {50.0f, 28.0f}, 13,
                      ui::TextSecondary());
        (*unit)->alignment = engine::TextAnchor::MiddleLeft;
    }
    return value;
}

/// A light table row of text cells at the given x positions; `keys` (when given) fill it as a header.
template <std::size_t N>
std::array<engine::Text*, N> Row(engine::SceneObject& row, const std::array<const char*, N>& names,
                                 const std::array<float, N>& xs, float width,
                                 const std::array<std::string_view, N>* keys = nullptr)
{
    // Cells come back in the order of the names, and TargetRow and ShotRow rely on that order when
    // they wire the cells by index.
    std::array<engine::Text*, N> cells{};
    for (std::size_t i = 0; i < N; ++i)
    {
        // A cell reaches to the next column's start and the last one to the table's edge, so the
        // positions must ascend. In the target table the second cell is 150 - 60 = 90 wide and the
        // last 660 - 580 = 80.
        const float cellWidth = i + 1 < N ? xs[i + 1] - xs[i] : width - xs[i];
        engine::Text& text = Text(names[i], row, {0.0f, 0.5f}, {xs[i], 0.0f}, {cellWidth, 22.0f},
                                  keys != nullptr ? 11 : 14, keys != nullptr ? ui::TextSecondary() : kRowText);
        text.alignment = engine::TextAnchor::MiddleCenter;
        // An empty key leaves its header cell blank.
        if (keys != nullptr && !(*keys)[i].empty())
            app::ExtensionsMethods::SetLocalizedText(text, (*keys)[i]);
        cells[i] = &text;
    }
    return cells;
}

// Header and data rows take the same width and column positions, which keeps the titles above
// their values.
constexpr float kOverviewTableWidth = 660.0f;
// The order is tied to three other places: the positions, the header keys and the indices in
// TargetRow. Moving a column means changing them together.
constexpr std::array<const char*, 8> kTargetCells{"TargetNumber", "TargetDistance", "DistanceToPin", "LeftRight",
                                                  "LongShort",    "GreenAccuracy",  "ShotDispersion",
                                                  "DynamicHandicap"};
constexpr std::array<float, 8> kTargetX{0.0f, 60.0f, 150.0f, 240.0f, 330.0f, 420.0f, 500.0f, 580.0f};
constexpr std::array<std::string_view, 8> kTargetKeys{
    "SkillsAssessment_Target",      "ChallengesMisc_Distance",      "SkillsAssessment_DistanceToPin",
    "SkillsAssessment_LeftRight",   "SkillsAssessment_ShortLong",    "SkillsAssessment_GreenAccuracy",
    "SkillsAssessment_ShotDispersion", "SkillsAssessment_DynamicHandicap"};

// Builds one row of the target table, also used for the average row. The y is measured down from
// the table's top and is therefore negative.
SAFinalScreenTargetTableRow& TargetRow(engine::SceneObject& table, const std::string& name, float y)
{
    engine::Image& background = ui::Panel(name, table, kRowColor);
    ui::Place(background.Owner(), {0.0f, 1.0f}, {0.0f, y}, {kOverviewTableWidth, 24.0f});
    // The background is decoration and should not catch pointer input.
    background.raycastTarget = false;
    auto* row = background.Owner().AddComponent<SAFinalScreenTargetTableRow>();
    const auto cells = Row(background.Owner(), kTargetCells, kTargetX, kOverviewTableWidth);
    // Indices follow kTargetCells; a mismatch would compile and put figures under the wrong
    // titles.
    row->TargetNumber = cells[0];
    row->TargetDistance = cells[1];
    row->DistanceToPin = cells[2];
    row->LeftRight = cells[3];
    row->LongShort = cells[4];
    row->GreenAccuracy = cells[5];
    row->ShotDispersion = cells[6];
    row->DynamicHandicap = cells[7];
    return *row;
}

constexpr float kShotTableWidth = 520.0f;
// As with the target table, this order is shared with kShotX, kShotKeys and the indices in
// ShotRow.
constexpr std::array<const char*, 7> kShotCells{"ShotNumber", "DistanceToPin", "LeftRight", "LongShort",
                                                "Hit",        "Miss",          "DynamicHandicap"};
// Hit and Miss get narrow columns of 50 units, and the last column has 520 - 430 = 90.
constexpr std::array<float, 7> kShotX{0.0f, 50.0f, 150.0f, 240.0f, 330.0f, 380.0f, 430.0f};
constexpr std::array<std::string_view, 7> kShotKeys{
    "SkillsAssessment_Shot",      "SkillsAssessment_DistanceToPin", "SkillsAssessment_LeftRight",
    "SkillsAssessment_ShortLong", "SkillsAssessment_Hit",           "SkillsAssessment_Miss",
    "SkillsAssessment_DynamicHandicap"};

// The shot table's counterpart of TargetRow: a light panel carrying the row component, with its
// seven cells wired by index.
SAPerformanceShotView& ShotRow(engine::SceneObject& table, const std::string& name, float y)
{
    engine::Image& background = ui::Panel(name, table, kRowColor);
    ui::Place(background.Owner(), {0.0f, 1.0f}, {0.0f, y}, {kShotTableWidth, 24.0f});
    background.raycastTarget = false;
    auto* row = background.Owner().AddComponent<SAPerformanceShotView>();
    const auto cells = Row(background.Owner(), kShotCells, kShotX, kShotTableWidth);
    row->ShotNumber = cells[0];
    row->DistanceToPin = cells[1];
    row->LeftRight = cells[2];
    row->LongShort = cells[3];
    row->Hit = cells[4];
    row->Miss = cells[5];
    row->DynamicHandicap = cells[6];
    return *row;
}

// Builds the overview page and fills the references that SAPerformanceOverview draws through; the
// view has no game until its Init is called.
SAPerformanceOverview& BuildOverview(engine::SceneObject& parent)
{
    engine::SceneObject& body = Rect("SAPerformanceOverview", parent);
    // Fills the parent except for 64 units at the top, kept for the header.
    ui::Anchor(body, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, -64.0f});
    auto* view = body.AddComponent<SAPerformanceOverview>();

    // The distance strip on the left, 350 yards over its height.
    const results_layout::GraphCard card = results_layout::BuildGraphCard(
        body, "FullGraphArea", "GraphArea", {0.0f, 1.0f}, {16.0f, 16.0f}, {296.0f, -12.0f}, {10.0f, 10.0f},
        {-10.0f, -10.0f});
    engine::SceneObject* plot = card.plot;
    // Two areas are kept apart: the whole card is what the report captures, while the inner plot's
    // height gives the view its scale.
    view->_fullGraphTransform = card.card;
    view->_graphTransform = plot->GetComponent<engine::RectTransform>();
    engine::Image& centreLine = ui::Panel("CentreLine", *plot, kGridColor);
    ui::Anchor(centreLine.Owner(), {0.5f, 0.0f}, {0.5f, 1.0f}, {-1.0f, 0.0f}, {1.0f, 0.0f});
    centreLine.raycastTarget = false;
    // The bottom-centre anchor puts distance 0 at the plot's lower edge, as DrawTarget expects
    // when it sets a height of k * d. The size here is a placeholder that DrawTarget replaces with
    // the scaled one.
    engine::Image& green = PointTemplate("GreenTarget", *plot, {0.5f, 0.0f}, {30.0f, 30.0f}, kGreenColor);
    // Must stay the green's first child, because DrawTarget writes the target number through
    // Child(0).
    engine::Text& number = ui::Label("Number", green.Owner(), "", 13, engine::Color::White());
    number.alignment = engine::TextAnchor::MiddleCenter;
    number.raycastTarget = false;
    ui::Stretch(number.Owner());
    view->_greenTarget = &green;
    // DrawTarget sets length, angle and position on the clones; the anchor has to match the
    // green's, since both are placed from the same base.
    view->_tendencyConnectLine = &PointTemplate("TendencyConnectLine", *plot, {0.5f, 0.0f}, {10.0f, 2.0f},
                                           engine::Color::White());
    view->_tendencyPoint = &PointTemplate("TendencyPoint", *plot, {0.5f, 0.0f}, {8.0f, 8.0f}, engine::Color::White());
    view->_dispersionEllipse = &results_layout::EllipseLayer(*plot, "DispersionEllipse", false);

    // The summary figures above the table.
    engine::SceneObject& figures = Rect("Figures", body);
    // Starts 20 units right of the card's edge at 296 and is 52 units high, just enough for the 50
    // units of a figure.
    ui::Anchor(figures, {0.0f, 1.0f}, {1.0f, 1.0f}, {316.0f, -64.0f}, {-16.0f, -12.0f});
    view->_accuracyLabel = &Figure(figures, "Accuracy", "SkillsAssessment_GreenAccuracy", 0.0f);
    engine::Text* dispersionUnit = nullptr;
    view->_dispersionLabel = &Figure(figures, "Dispersion", "SkillsAssessment_ShotDispersion", 170.0f, &dispersionUnit);
    view->_dispersionUnits = dispersionUnit;
    view->_tendencyLabel = &Figure(figures, "Tendency", "SkillsAssessment_Tendency", 340.0f);
    // The tendency is a phrase and not a short number, so it gets more width and a smaller font.
    // It ends at 340 + 160 = 500, before the handicap figure at 510.
    view->_tendencyLabel.Get()->Owner().GetComponent<engine::RectTransform>()->sizeDelta = {160.0f, 28.0f};
    view->_tendencyLabel.Get()->fontSize = 16;
    view->_handicapLabel = &Figure(figures, "Handicap", "SkillsAssessment_DynamicHandicap", 510.0f);

    // The target table.
    engine::SceneObject& table = Rect("TargetTable", body);
    // Fixed to the left with the table's own width, stretching with the page's height. Its top is
    // 16 units below the figures, which end at -64.
    ui::Anchor(table, {0.0f, 0.0f}, {0.0f, 1.0f}, {316.0f, 16.0f}, {316.0f + kOverviewTableWidth, -80.0f});
    engine::SceneObject& header = Rect("Header", table);
    ui::Place(header, {0.0f, 1.0f}, {0.0f, 0.0f}, {kOverviewTableWidth, 30.0f});
    (void)Row(header, kTargetCells, kTargetX, kOverviewTableWidth, &kTargetKeys);
    // Rows are 24 high at a step of 26, leaving gaps of 2. The first is at -32, just under the
    // 30-unit header, and the tenth at -32 - 234 = -266.
    for (int i = 0; i < kTableRows; ++i)
        view->_shotInfos.emplace_back(
            &TargetRow(table, "Target" + std::to_string(i + 1), -32.0f - 26.0f * static_cast<float>(i)));
    // At -36 - 260 = -296, which is 6 units below the end of the tenth row at -290, so the average
    // stands apart from the targets.
    SAFinalScreenTargetTableRow& average = TargetRow(table, "Average", -36.0f - 26.0f * kTableRows);
    // Written once here, as UpdateAvgTableRow does not touch this cell.
    average.TargetNumber.Get()->text = "AVG";
    view->_averageShotInfo = &average;
    // Rows start hidden so that no blank ones show before the first drawing; UpdateTableRow and
    // UpdateAvgTableRow show the rows they fill.
    for (const engine::Ref<SAFinalScreenTargetTableRow>& row : view->_shotInfos)
        row.Get()->Owner().SetActive(false);
    average.Owner().SetActive(false);
    return *view;
}

// Builds the page for a single target and wires it like the overview, but with markers placed
// around the plot's centre instead of up from its bottom edge.
SAPerformanceIndividualView& BuildIndividual(engine::SceneObject& parent)
{
    engine::SceneObject& body = Rect("SAPerformanceIndividualView", parent);
    ui::Anchor(body, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, -64.0f});
    auto* view = body.AddComponent<SAPerformanceIndividualView>();

    // The top view of the green: a square plot spanning 100 yards each way, pin at the centre.
    const results_layout::GraphCard card = results_layout::BuildGraphCard(
        body, "GraphCard", "GraphArea", {0.0f, 1.0f}, {16.0f, 16.0f}, {576.0f, -12.0f}, {10.0f, 10.0f},
        {-10.0f, -32.0f});
    engine::SceneObject& plot = *card.plot;
    // Sits in the 32-unit strip the card leaves above the plot: it starts 4 down and is 24 high,
    // ending at 28.
    view->_graphDistanceLabel = &Text("GraphDistance", card.card->Owner(), {0.0f, 1.0f}, {12.0f, -4.0f},
                                      {300.0f, 24.0f}, 15, ui::TextSecondary());
    view->_graphDistanceLabel.Get()->alignment = engine::TextAnchor::MiddleLeft;
    view->_graphTransform = plot.GetComponent<engine::RectTransform>();
    // A grid template 2 units wide that spans the plot's full height at its centre, so a clone
    // needs just a sideways shift. It is switched off because it serves as a source for clones.
    engine::Image& vertical = ui::Panel("VerticalGridLine", plot, kGridColor);
    ui::Anchor(vertical.Owner(), {0.5f, 0.0f}, {0.5f, 1.0f}, {-1.0f, 0.0f}, {1.0f, 0.0f});
    vertical.raycastTarget = false;
    vertical.Owner().SetActive(false);
    view->_verticalGridLine = &vertical;
    // The same template turned: full width, 2 units high, to be shifted up or down.
    engine::Image& horizontal = ui::Panel("HorizontalGridLine", plot, kGridColor);
    ui::Anchor(horizontal.Owner(), {0.0f, 0.5f}, {1.0f, 0.5f}, {0.0f, -1.0f}, {0.0f, 1.0f});
    horizontal.raycastTarget = false;
    horizontal.Owner().SetActive(false);
    view->_horizontalGridLine = &horizontal;
    // The centre anchor makes position {0, 0} the pin. The shot and tendency templates below use
    // the same anchor, so offsets from the pin can be used as positions once scaled.
    view->_greenTarget = &PointTemplate("GreenTarget", plot, {0.5f, 0.5f}, {30.0f, 30.0f}, kGreenColor);
    view->_dispersionEllipse = &results_layout::EllipseLayer(plot, "DispersionEllipse", false);
    view->_shotPoint = &PointTemplate("ShotPoint", plot, {0.5f, 0.5f}, {8.0f, 8.0f}, engine::Color::White());
    // Larger than the 8-unit shot points and red, so that it stands out among the white shots.
    view->_tendencyPoint =
        &PointTemplate("TendencyPoint", plot, {0.5f, 0.5f}, {12.0f, 12.0f}, engine::Color::FromBytes(230, 60, 60));

    // The target's figures and its shot table on the right.
    engine::SceneObject& info = Rect("TargetInfo", body);
    // A band 108 units high, from -12 to -120, starting 20 units right of the card's edge at 576.
    ui::Anchor(info, {0.0f, 1.0f}, {1.0f, 1.0f}, {596.0f, -120.0f}, {-16.0f, -12.0f});
    view->_targetInfoLabel =
        &Text("TargetInfo", info, {0.0f, 1.0f}, {0.0f, 0.0f}, {600.0f, 28.0f}, 20, ui::TextPrimary());
    view->_targetInfoLabel.Get()->alignment = engine::TextAnchor::MiddleLeft;
    engine::SceneObject& figures = Rect("Figures", info);
    // The top 40 units stay free for the 28-unit info line above the figures.
    ui::Anchor(figures, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, -40.0f});
    view->_greenAccuracyLabel = &Figure(figures, "GreenAccuracy", "SkillsAssessment_GreenAccuracy", 0.0f);
    engine::Text* dispersionUnit = nullptr;
    // The unit ends at 150 + 142 = 292, clear of the tendency figure at 310.
    view->_shotDispersionLabel =
        &Figure(figures, "ShotDispersion", "SkillsAssessment_ShotDispersion", 150.0f, &dispersionUnit);
    view->_shotDispersionUnits = dispersionUnit;
    view->_tendencyLabel = &Figure(figures, "Tendency", "SkillsAssessment_Tendency", 310.0f);
    // Widened for a phrase as on the overview, though only to 310 + 150 = 460, since the handicap
    // starts at 470.
    view->_tendencyLabel.Get()->Owner().GetComponent<engine::RectTransform>()->sizeDelta = {150.0f, 28.0f};
    view->_tendencyLabel.Get()->fontSize = 16;
    view->_handicapLabel = &Figure(figures, "Handicap", "SkillsAssessment_DynamicHandicap", 470.0f);

    engine::SceneObject& table = Rect("ShotTable", body);
    // Begins 10 units under the info band and ends 16 above the page's bottom, level with the
    // graph card.
    ui::Anchor(table, {0.0f, 0.0f}, {0.0f, 1.0f}, {596.0f, 16.0f}, {596.0f + kShotTableWidth, -130.0f});
    engine::SceneObject& header = Rect("Header", table);
    ui::Place(header, {0.0f, 1.0f}, {0.0f, 0.0f}, {kShotTableWidth, 28.0f});
    (void)Row(header, kShotCells, kShotX, kShotTableWidth, &kShotKeys);
    // The same step of 26 as in the target table, but starting at -30 because this header is 28
    // high; the tenth row is at -264.
    for (int i = 0; i < kTableRows; ++i)
        view->_shotInfos.emplace_back(
            &ShotRow(table, "Shot" + std::to_string(i + 1), -30.0f - 26.0f * static_cast<float>(i)));
    // At -34 - 260 = -294, again 6 units below the last shot row, which ends at -288.
    SAPerformanceShotView& average = ShotRow(table, "Average", -34.0f - 26.0f * kTableRows);
    average.ShotNumber.Get()->text = "AVG";
    view->_averageShotInfo = &average;
    return *view;
}

} // namespace

// Assembles the whole screen under the parent: header, both pages, export progress and block
// panel, then the view component that is handed all of them. The pages must exist before the last
// step, which stores pointers to them.
SkillAssessmentPerformanceView& SkillAssessmentPerformanceView::Build(engine::SceneObject& parent)
{
    engine::SceneObject& root = results_layout::ScreenRoot("SkillAssessmentPerformanceView", parent);
    results_layout::HeaderSpec spec;
    spec.titleKey = "SkillsAssessment_OverallResults";
    spec.pageName = "TargetNumber";
    spec.prevName = "PrevTargetButton";
    spec.nextName = "NextTargetButton";
    spec.exportName = "PdfExportButton";
    const results_layout::Header header = results_layout::BuildHeader(root, spec);
    // The export button starts hidden and has to be switched on elsewhere before it can be used.
    header.exportButton->Owner().SetActive(false);

    SAPerformanceOverview& overview = BuildOverview(root);
    SAPerformanceIndividualView& individual = BuildIndividual(root);
    // The screen opens on the overview, so the target page starts switched off.
    individual.Owner().SetActive(false);

    engine::Slider* progress = engine::DefaultControls::CreateSlider("PdfExportProgress", &root, {400.0f, 12.0f});
    ui::Place(progress->Owner(), {0.5f, 0.0f}, {0.0f, 4.0f}, {400.0f, 12.0f});
    // Progress is given as a fraction from 0 to 1. The slider merely displays it, so it takes no
    // input and stays hidden at first.
    progress->minValue = 0.0f;
    progress->maxValue = 1.0f;
    progress->SetInteractable(false);
    progress->Owner().SetActive(false);
    results_layout::Frame frame{header, {}};
    frame.progressSlider = progress;
    // Created after the pages and the slider, which puts it behind none of them in sibling order.
    frame.blockPanel = &results_layout::BlockPanel(root, 0.0f);

    // AttachScreen wires the common parts from the frame through the member table; the two pages
    // are particular to this screen and are set by hand afterwards.
    auto* view = &results_layout::AttachScreen(root, frame, kSkillAssessmentPerformanceMembers);
    view->_targetPerformanceView = &individual;
    view->_finalOverview = &overview;
    return *view;
}

} // namespace games
