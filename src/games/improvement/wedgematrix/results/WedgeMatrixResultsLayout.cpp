// The look of the Wedge Matrix results screen: a header with the title, date, page number,
// paging, export and close; the carry/total switch; the matrix page and the club page.
#include "app/core/ExtensionsMethods.h"
#include "app/settings/UnitsConverter.h"
#include "app/widgets/drawing/CoordinateAxisTexture.h"
#include "app/widgets/drawing/EllipseImage.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "games/improvement/common/ResultsLayoutBuilders.h"
#include "games/improvement/wedgematrix/results/WedgeMatrixIndividualResultsView.h"
#include "games/improvement/wedgematrix/results/WedgeMatrixOverallResultsView.h"
#include "games/improvement/wedgematrix/results/WedgeMatrixResultsSupport.h"
#include "games/improvement/wedgematrix/results/WedgeMatrixResultsView.h"
#include "hud/views/SwingTypes.h"

#include <string>

namespace games
{

namespace
{

namespace ui = app::ShellWidgets;

/// The setup allows up to four clubs.
constexpr int kMatrixRows = 4;
// The overall view passes the number of labels built to ScaleFor, so this count also sets the
// scale: 12 labels give a smallest full bar of 5 * 12 + 5 = 65.
constexpr int kAxisLabels = 12;
/// The matrix sits on a light card so that its dark value texts read well.
const engine::Color kMatrixCard = engine::Color::FromBytes(236, 238, 241);
const engine::Color kMatrixHeader = engine::Color::FromBytes(90, 96, 106);
// Four bars side by side make a club group 64 wide; the group's offsets and the bar positions are
// both derived from this.
constexpr float kBarWidth = 16.0f;

using results_layout::Rect;
using results_layout::Text;

// The name is looked up by number, so this enum and the one in hud must give the same swing length
// the same value. Reordering only one of them would put wrong names on the columns and rows.
std::string SwingName(SwingTypes swing)
{
    return hud::SwingTypesExtensions::GetSwingTypeString(static_cast<hud::SwingTypes>(static_cast<int>(swing)));
}

/// A bar from the bottom up, filled in the swing's colour.
engine::Slider& Bar(engine::SceneObject& group, SwingTypes swing, float x)
{
    engine::SceneObject& object = Rect("Bar" + std::to_string(static_cast<int>(swing)), group);
    // The bar takes the full height of its group and a fixed width from x, so the group's height
    // is the length of the whole distance scale.
    ui::Anchor(object, {0.0f, 0.0f}, {0.0f, 1.0f}, {x, 0.0f}, {x + kBarWidth, 0.0f});
    engine::Image& fill = ui::Panel("Fill", object, wm_results::SwingColor(swing));
    fill.raycastTarget = false;
    // Both vertical anchors are 0, so the fill starts with no height at the bottom edge.
    auto& fillRect = ui::Anchor(fill.Owner(), {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    auto* slider = object.AddComponent<engine::Slider>();
    slider->direction = engine::SliderDirection::BottomToTop;
    slider->fillRect = &fillRect;
    // The slider only displays a value, so it takes no input; the fill gives up raycasts for the
    // same reason.
    slider->SetInteractable(false);
    slider->SetValueWithoutNotify(0.0f);
    return *slider;
}

// Creates the matrix on the left half and the chart on the right half, and hands each text and
// slider that changes later to the view. No game data is read here: the cells start as dashes and
// the bars at 0, and the view's Init has to run after this so that it can index the finished
// cells.
WedgeMatrixOverallResultsView& BuildOverall(engine::SceneObject& parent)
{
    engine::SceneObject& body = Rect("WedgeMatrixOverallResultsView", parent);
    ui::Anchor(body, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, -110.0f});
    auto* view = body.AddComponent<WedgeMatrixOverallResultsView>();

    // The matrix: one row per club, one column per swing length.
    engine::Image& card = ui::Panel("Matrix", body, kMatrixCard);
    ui::Anchor(card.Owner(), {0.0f, 0.0f}, {0.5f, 1.0f}, {16.0f, 16.0f}, {-8.0f, -8.0f});
    engine::SceneObject& matrix = card.Owner();
    constexpr float kNameWidth = 150.0f;
    constexpr float kCellWidth = 110.0f;
    constexpr float kRowHeight = 80.0f;
    Text("ClubHeader", matrix, {0.0f, 1.0f}, {12.0f, -10.0f}, {kNameWidth, 30.0f}, 16, kMatrixHeader,
         "WedgeMatrix_Club")
        .alignment = engine::TextAnchor::MiddleLeft;
    for (SwingTypes swing : wm_results::kAllSwings)
    {
        // The column follows from the enum's number, so the values have to run from 0 to 3 to fill
        // the four columns. Value 2 gives 12 + 150 + 220 = 382.
        const float x = 12.0f + kNameWidth + kCellWidth * static_cast<float>(static_cast<int>(swing));
        engine::Text& header = Text("SwingHeader" + std::to_string(static_cast<int>(swing)), matrix, {0.0f, 1.0f},
                                    {x, -10.0f}, {kCellWidth, 30.0f}, 16, kMatrixHeader);
        header.text = SwingName(swing);
        header.alignment = engine::TextAnchor::MiddleCenter;
        engine::Image& swatch = ui::Panel("Swatch", header.Owner(), wm_results::SwingColor(swing));
        ui::Anchor(swatch.Owner(), {0.0f, 0.0f}, {1.0f, 0.0f}, {20.0f, -4.0f}, {-20.0f, 0.0f});
        swatch.raycastTarget = false;
    }
    for (int row = 0; row < kMatrixRows; ++row)
    {
        // Rows are 80 apart, starting below the header: row 0 is at -50 and row 3 at -290. Each is
        // 74 high, which leaves a gap of 6 for the rule.
        const float y = -50.0f - kRowHeight * static_cast<float>(row);
        engine::SceneObject& line = Rect("Row" + std::to_string(row), matrix);
        ui::Place(line, {0.0f, 1.0f}, {12.0f, y}, {kNameWidth + 4.0f * kCellWidth, kRowHeight - 6.0f});
        engine::Image& rule = ui::Panel("Rule", line, engine::Color::FromBytes(205, 208, 214));
        // A line one unit thick, 2 to 3 below the row's bottom edge and so inside the gap between
        // rows.
        ui::Anchor(rule.Owner(), {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, -3.0f}, {0.0f, -2.0f});
        engine::Text& club =
            Text("ClubName", line, {0.0f, 0.5f}, {0.0f, 0.0f}, {kNameWidth, 40.0f}, 18, view->ActiveTextColor);
        club.alignment = engine::TextAnchor::MiddleLeft;
        // The club names, cell rows and club graphs are filled by the same index, so these lists
        // must be appended to in the same row order.
        view->_clubs.emplace_back(&club);
        WMClubSwingData& swings = view->_clubSwings.emplace_back();
        for (SwingTypes swing : wm_results::kAllSwings)
        {
            // Measured from the row, which itself starts at 12, so value 2 gives 370 here and
            // lines up with its header at 382.
            const float x = kNameWidth + kCellWidth * static_cast<float>(static_cast<int>(swing));
            // Each value gets its own parent because the view finds the unit label by searching
            // the value's parent for a child named "Units". Renaming that child or moving it
            // elsewhere would leave the label hidden.
            engine::SceneObject& cell = Rect("Cell" + std::to_string(static_cast<int>(swing)), line);
            ui::Place(cell, {0.0f, 0.5f}, {x, 0.0f}, {kCellWidth, 40.0f});
            // The number takes 66 of the 110 wide cell; after a gap of 4 the unit label gets the
            // remaining 40.
            engine::Text& value = Text("Value", cell, {0.0f, 0.5f}, {0.0f, 0.0f}, {kCellWidth * 0.6f, 40.0f}, 24,
                                       view->DisabledTextColor);
            value.alignment = engine::TextAnchor::MiddleRight;
            // The same placeholder the view writes for a missing average, so the cell looks empty
            // before the first update too.
            value.text = "--";
            engine::Text& units = Text("Units", cell, {0.0f, 0.5f}, {kCellWidth * 0.6f + 4.0f, -4.0f},
                                       {kCellWidth * 0.4f - 4.0f, 24.0f}, 13, kMatrixHeader);
            units.alignment = engine::TextAnchor::MiddleLeft;
            units.text = app::UnitsConverter::CurrentDistanceUnitsShort();
            // A dash carries no unit; the view shows the label once the cell has a number.
            units.Owner().SetActive(false);
            // The swing length is stored with the text because the view looks cells up by it, not
            // by their position in the row.
            swings.Swings.push_back(WMSwingData{swing, &value});
        }
    }

    // The chart: per club a group of four bars over a shared distance scale.
    engine::Image& chartCard = ui::Panel("Chart", body, ui::Surface());
    ui::Anchor(chartCard.Owner(), {0.5f, 0.0f}, {1.0f, 1.0f}, {8.0f, 16.0f}, {-16.0f, -8.0f});
    engine::Image& plot = ui::Panel("ChartArea", chartCard.Owner(), results_layout::PlotColor());
    // The larger margins on the left and at the bottom make room for the distance labels and club
    // names, which are children of the plot but sit outside its rectangle.
    ui::Anchor(plot.Owner(), {0.0f, 0.0f}, {1.0f, 1.0f}, {56.0f, 48.0f}, {-16.0f, -16.0f});
    for (int i = 1; i <= kAxisLabels; ++i)
    {
        // The full bar is 13 steps: label i sits at i / 13 of the height.
        const float at = static_cast<float>(i) / static_cast<float>(kAxisLabels + 1);
        engine::SceneObject& mark = Rect("Axis" + std::to_string(i), plot.Owner());
        // Placing the mark by fraction keeps it in line with the bars at any plot height. On a
        // full bar of 65, label 3 reads 15 and sits at 3 / 13, just where a bar of 15 / 65 ends.
        ui::Anchor(mark, {0.0f, at}, {1.0f, at}, {0.0f, -0.5f}, {0.0f, 0.5f});
        ui::Panel("Grid", mark, engine::Color::FromBytes(44, 50, 60)).raycastTarget = false;
        ui::Stretch(*mark.FindChild("Grid"));
        engine::Text& label =
            Text("Label", mark, {0.0f, 0.5f}, {-50.0f, 0.0f}, {44.0f, 18.0f}, 12, ui::TextSecondary());
        label.alignment = engine::TextAnchor::MiddleRight;
        // Appended from the bottom up, since the view numbers the labels by index: the first gets
        // one step, the second two.
        view->_axises.emplace_back(&label);
    }
    for (int row = 0; row < kMatrixRows; ++row)
    {
        // The plot is split into four equal parts and each group is centred in its own: 0.125,
        // 0.375, 0.625 and 0.875 of the width.
        const float from = (static_cast<float>(row) + 0.5f) / static_cast<float>(kMatrixRows);
        engine::SceneObject& group = Rect("ClubGraph" + std::to_string(row), plot.Owner());
        ui::Anchor(group, {from, 0.0f}, {from, 1.0f}, {-2.0f * kBarWidth, 0.0f}, {2.0f * kBarWidth, 0.0f});
        WMClubGraph graph;
        // The bars are offset by one width each, so they touch and fill the group exactly from 0
        // to 64.
        graph.OneQuarterSwingSlider = &Bar(group, SwingTypes::OneQuarter, 0.0f);
        graph.HalfSwingSlider = &Bar(group, SwingTypes::Half, kBarWidth);
        graph.ThreeQuartersSwingSlider = &Bar(group, SwingTypes::ThreeQuarters, 2.0f * kBarWidth);
        graph.FullSwingSlider = &Bar(group, SwingTypes::Full, 3.0f * kBarWidth);
        engine::Text& name =
            Text("ClubName", group, {0.5f, 0.0f}, {0.0f, -34.0f}, {130.0f, 26.0f}, 13, ui::TextPrimary());
        name.alignment = engine::TextAnchor::MiddleCenter;
        graph.ClubName = &name;
        // The list takes a copy, so the sliders and the name have to be set before this.
        view->_clubGraphs.push_back(graph);
    }
    return *view;
}

// Creates a table with one block per swing length on the left and the overhead graph in the
// remaining width, then passes the parts the view draws with to it. One page object is built, and
// its club label and values start without a club's data.
WedgeMatrixIndividualResultsView& BuildIndividual(engine::SceneObject& parent)
{
    engine::SceneObject& body = Rect("WedgeMatrixIndividualResultsView", parent);
    ui::Anchor(body, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, -80.0f});
    auto* view = body.AddComponent<WedgeMatrixIndividualResultsView>();

    engine::Image& info = ui::Panel("ClubTable", body, ui::Surface());
    ui::Anchor(info.Owner(), {0.0f, 0.0f}, {0.0f, 1.0f}, {16.0f, 16.0f}, {620.0f, -8.0f});
    view->_clubLabel =
        &Text("ClubName", info.Owner(), {0.0f, 1.0f}, {16.0f, -10.0f}, {560.0f, 36.0f}, 26, ui::TextPrimary());
    view->_clubLabel.Get()->alignment = engine::TextAnchor::MiddleLeft;
    Text("OfflineTendencyTitle", info.Owner(), {0.0f, 1.0f}, {300.0f, -56.0f}, {140.0f, 22.0f}, 13, ui::TextSecondary(),
         "WedgeMatrix_OfflineTendency");
    Text("ShotDispersionTitle", info.Owner(), {0.0f, 1.0f}, {450.0f, -56.0f}, {140.0f, 22.0f}, 13, ui::TextSecondary(),
         "WedgeMatrix_ShotDispersion");
    for (SwingTypes swing : wm_results::kAllSwings)
    {
        // The blocks are 120 apart and 110 high: value 0 starts at -84 and value 3 at -444. As in
        // the matrix, the enum's number sets the place.
        const float y = -84.0f - 120.0f * static_cast<float>(static_cast<int>(swing));
        engine::SceneObject& row = Rect("Swing" + std::to_string(static_cast<int>(swing)), info.Owner());
        ui::Place(row, {0.0f, 1.0f}, {16.0f, y}, {572.0f, 110.0f});
        engine::Image& swatch = ui::Panel("Swatch", row, wm_results::SwingColor(swing));
        ui::Place(swatch.Owner(), {0.0f, 1.0f}, {0.0f, -4.0f}, {6.0f, 100.0f});
        engine::Text& name =
            Text("SwingName", row, {0.0f, 1.0f}, {16.0f, -4.0f}, {260.0f, 26.0f}, 18, ui::TextPrimary());
        name.text = SwingName(swing);
        name.alignment = engine::TextAnchor::MiddleLeft;

        WMIndividualSwingUIData data;
        // Ties the texts to their swing length, so a reader of the list need not rely on its
        // order.
        data.Type = swing;
        data.AvgDistanceTitle =
            &Text("AvgDistanceTitle", row, {0.0f, 1.0f}, {16.0f, -34.0f}, {260.0f, 22.0f}, 13, ui::TextSecondary());
        data.AvgDistanceTitle.Get()->alignment = engine::TextAnchor::MiddleLeft;
        data.AvgDistance =
            &Text("AvgDistance", row, {0.0f, 1.0f}, {16.0f, -58.0f}, {120.0f, 40.0f}, 32, ui::TextPrimary());
        data.AvgDistance.Get()->alignment = engine::TextAnchor::MiddleLeft;
        Text("AvgDistanceUnits", row, {0.0f, 1.0f}, {140.0f, -72.0f}, {60.0f, 22.0f}, 13, ui::TextSecondary()).text =
            app::UnitsConverter::CurrentDistanceUnitsShort();
        data.OfflineTendency =
            &Text("OfflineTendency", row, {0.0f, 1.0f}, {300.0f, -50.0f}, {80.0f, 36.0f}, 24, ui::TextPrimary());
        // Builds one direction marker, inactive at first so that no tendency is indicated before
        // there is a value. The row is captured by reference, which holds because the lambda is
        // used only within this pass of the loop.
        const auto arrow = [&row](const char* arrowName, float x)
        {
            engine::Image& image = ui::Panel(arrowName, row, ui::Accent());
            ui::Place(image.Owner(), {0.0f, 1.0f}, {x, -62.0f}, {12.0f, 12.0f});
            image.raycastTarget = false;
            image.Owner().SetActive(false);
            return &image;
        };
        // The tendency text runs from 300 to 380; the two markers, each 12 wide, follow at 384 and
        // 400 with a gap of 4 between them.
        data.OfflineTendencyArrowLeft = arrow("OfflineTendencyArrowLeft", 384.0f);
        data.OfflineTendencyArrowRight = arrow("OfflineTendencyArrowRight", 400.0f);
        data.Dispersion =
            &Text("Dispersion", row, {0.0f, 1.0f}, {450.0f, -50.0f}, {110.0f, 36.0f}, 24, ui::TextPrimary());
        view->_swingData.push_back(data);
    }

    // The left offset of 636 is the table's right edge at 620 plus a gap of 16, so a change to the
    // table's width has to be made here as well.
    const results_layout::GraphCard card = results_layout::BuildGraphCard(
        body, "GraphCard", "Graph", {1.0f, 1.0f}, {636.0f, 16.0f}, {-16.0f, -8.0f}, {12.0f, 12.0f}, {-12.0f, -12.0f});
    engine::SceneObject& plot = *card.plot;
    view->_graphTransform = plot.GetComponent<engine::RectTransform>();
    view->_axisTexture = &results_layout::AxisTexture(plot);
    // The template is anchored at the bottom centre because the view gives shot positions as
    // pixels from that point; another anchor would shift the points against the tee.
    view->_shotPoint =
        &results_layout::PointTemplate("ShotPointTemplate", plot, {0.5f, 0.0f}, {10.0f, 10.0f}, engine::Color::White());
    view->_distanceMarkerTemplate = &results_layout::DistanceMarkerTemplate(plot);
    view->_dispersionEllipse = &results_layout::EllipseLayer(plot, "DispersionEllipse", true);
    return *view;
}

} // namespace

// Assembles the screen from the shared results parts and the two pages, then connects them to the
// view that controls it. The result is a screen without results: neither Init nor UpdateView of
// the matrix page is called here, so a game has to be supplied afterwards.
WedgeMatrixResultsView& WedgeMatrixResultsView::Build(engine::SceneObject& parent)
{
    engine::SceneObject& root = results_layout::ScreenRoot("WedgeMatrixResultsView", parent);
    results_layout::HeaderSpec spec;
    spec.titleKey = "WedgeMatrix_OverallResults";
    spec.titleWidth = 420.0f;
    spec.dateWidth = 420.0f;
    // The header is built from the spec at this point, so its title key and widths have to be set
    // before the call.
    const results_layout::Header header = results_layout::BuildHeader(root, spec);
    const results_layout::CarryTotalSwitch toggles =
        results_layout::BuildCarryTotalSwitch(root, "WedgeMatrix_Carry", "WedgeMatrix_Total", 74.0f);

    WedgeMatrixOverallResultsView& overall = BuildOverall(root);
    WedgeMatrixIndividualResultsView& individual = BuildIndividual(root);
    // The matrix is page 1, so the club page starts inactive; otherwise both would be visible in
    // the same area.
    individual.Owner().SetActive(false);

    // Gathers the shared controls for AttachScreen; the progress bar and block panel are added to
    // it before the frame is handed over.
    results_layout::Frame frame{header, toggles};
    frame.progressBar = &results_layout::ExportProgressBar(root, "ExportProgress");
    frame.blockPanel = &results_layout::BlockPanel(root, 0.35f);

    auto* view = &results_layout::AttachScreen(root, frame, kWedgeMatrixResultsMembers);
    // The view exists only once AttachScreen has returned it, so the members specific to this
    // screen are set after that call.
    view->_titleLabel = header.title;
    view->_overallResults = &overall;
    view->_individualResults = &individual;
    return *view;
}

} // namespace games
