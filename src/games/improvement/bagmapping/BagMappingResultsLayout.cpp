// The look of the Bag Mapping results screen: a header with the date, the page number, paging,
// export and close; the carry/total switch; and the three page bodies over the rest of the screen.
#include "app/core/ExtensionsMethods.h"
#include "app/widgets/drawing/CoordinateAxisTexture.h"
#include "app/widgets/drawing/EllipseImage.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "games/improvement/bagmapping/BagMappingIndividualResultsView.h"
#include "games/improvement/bagmapping/BagMappingResultsClubView.h"
#include "games/improvement/bagmapping/BagMappingResultsShotView.h"
#include "games/improvement/bagmapping/BagMappingResultsView.h"
#include "games/improvement/bagmapping/BagMappingShotMarkerView.h"
#include "games/improvement/bagmapping/BagMappingSideFinalResultsView.h"
#include "games/improvement/bagmapping/BagMappingTopFinalResultsView.h"
#include "games/improvement/common/ResultsLayoutBuilders.h"
#include "hud/tiles/GraphCurve.h"

#include <memory>
#include <string>

namespace games
{

namespace
{

namespace ui = app::ShellWidgets;

// Number of list rows on each overview page, built once in BuildOverview. At 28 units a row the
// last one starts 336 below the top of the list.
constexpr int kClubItems = 13;
// The average row's place is derived from this as well, so that row moves down when the count
// grows.
constexpr int kShotRows = 10;
// The alpha of 0.35 lets what lies behind a gap area show through.
const engine::Color kBadGapColor{0.85f, 0.2f, 0.2f, 0.35f};

using results_layout::Rect;
using results_layout::Text;

/// A titled value with its unit, one line of a figures column; returns (value, unit).
std::pair<engine::Text*, engine::Text*> Figure(engine::SceneObject& column, const std::string& name,
                                               std::string_view titleKey, float y)
{
    // Puts the title at y and the value 24 below it, with the unit beside the value: the value is
    // 110 wide, so the unit starts at 112. For y = -10, value and unit stand at -34. The object
    // names are the given name plus Title, Value or Unit; since only value and unit are returned,
    // a caller that needs the title has to find it by that name.
    Text(name + "Title", column, {0.0f, 1.0f}, {0.0f, y}, {200.0f, 22.0f}, 14, ui::TextSecondary(), titleKey)
        .alignment = engine::TextAnchor::MiddleLeft;
    engine::Text& value =
        Text(name + "Value", column, {0.0f, 1.0f}, {0.0f, y - 24.0f}, {110.0f, 26.0f}, 20, ui::TextPrimary());
    value.alignment = engine::TextAnchor::MiddleLeft;
    engine::Text& unit =
        Text(name + "Unit", column, {0.0f, 1.0f}, {112.0f, y - 24.0f}, {90.0f, 26.0f}, 14, ui::TextSecondary());
    unit.alignment = engine::TextAnchor::MiddleLeft;
    return {&value, &unit};
}

/// The photographed card and the plotting rectangle inside it.
std::pair<engine::RectTransform*, engine::SceneObject*> GraphCard(engine::SceneObject& body, engine::Vector2 min,
                                                                  engine::Vector2 max)
{
    // The plot is inset by 12 at the sides and the bottom but by 36 at the top, which leaves room
    // for the overview's header label, 26 high and 4 below the card's edge.
    const results_layout::GraphCard card = results_layout::BuildGraphCard(
        body, "FullGraphArea", "GraphArea", {1.0f, 1.0f}, min, max, {12.0f, 12.0f}, {-12.0f, -36.0f});
    return {card.card, card.plot};
}

// Builds the inactive curve that an overview page holds as its template. It fills the plot.
// topView picks the view type and the axis direction together, and both have to agree with the way
// the page lays out its distance axis: upwards in the top view, to the right in the side view.
hud::GraphCurve& CurveTemplate(engine::SceneObject& plot, bool topView)
{
    engine::SceneObject& object = Rect("CurveTemplate", plot);
    ui::Anchor(object, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    auto* curve = object.AddComponent<hud::GraphCurve>();
    // The curve covers the whole plot, so as a raycast target it would catch pointer input meant
    // for what lies behind it.
    curve->raycastTarget = false;
    curve->_viewType = topView ? hud::GraphCurve::ViewType::TopView : hud::GraphCurve::ViewType::FrontView;
    curve->_axisDirection = topView ? 1 : 0;
    curve->_graphTransform = plot.GetComponent<engine::RectTransform>();
    engine::Image& dot = ui::Panel("EndDot", object, engine::Color::White());
    // Both anchors sit in the curve's lower-left corner and the offsets run from -0.25 to 0.25, so
    // the dot is a square of 0.5 centred on that corner.
    ui::Anchor(dot.Owner(), {0.0f, 0.0f}, {0.0f, 0.0f}, {-0.25f, -0.25f}, {0.25f, 0.25f});
    dot.raycastTarget = false;
    curve->_endDot = &dot.Owner();
    curve->SetLineThickness(2.0f, 4.0f);
    object.SetActive(false);
    return *curve;
}

/// Club names are longer in some languages ("7ER-EISEN") and some are long in all ("PITCHING WEDGE"):
/// such a name shrinks, down to 8 points, to fit its place.
void ShrinkToFit(engine::Text& name)
{
    // The present font size becomes the upper limit, so this has to run after the size is set: a
    // label made with size 14 ranges from 8 to 14.
    name.resizeTextMaxSize = name.fontSize;
    name.resizeTextMinSize = 8;
    name.resizeTextForBestFit = true;
}

// Builds the inactive club-name marker. The given position leaves the coordinate along the
// distance axis at 0 and fixes the other one: 40 from the left edge in the top view, 24 above the
// bottom edge in the side view.
BagMappingShotMarkerView& MarkerTemplate(engine::SceneObject& plot, engine::Vector2 at)
{
    engine::Image& image = ui::Panel("MarkerTemplate", plot, engine::Color::White());
    ui::Place(image.Owner(), {0.0f, 0.0f}, at, {52.0f, 22.0f});
    // With a central pivot the position names the middle of the 52 by 22 box: at x = 40 it reaches
    // from 14 to 66.
    image.Owner().GetComponent<engine::RectTransform>()->pivot = {0.5f, 0.5f};
    auto* marker = image.Owner().AddComponent<BagMappingShotMarkerView>();
    engine::Text& name = ui::Label("ClubName", image.Owner(), "", 13, engine::Color::White());
    name.alignment = engine::TextAnchor::MiddleCenter;
    ShrinkToFit(name);
    ui::Stretch(name.Owner());
    // These two references are the ones RemapReferences exchanges for a clone's own parts.
    marker->_clubName = &name;
    marker->_image = &image;
    image.Owner().SetActive(false);
    return *marker;
}

/// A tick with its number (second child), at the distance axis's origin.
engine::SceneObject& AxisMarkTemplate(engine::SceneObject& plot, engine::Vector2 anchor, bool vertical)
{
    engine::SceneObject& mark = Rect("AxisMarkTemplate", plot);
    ui::Place(mark, anchor, {0.0f, 0.0f}, {40.0f, 20.0f});
    mark.GetComponent<engine::RectTransform>()->pivot = {0.5f, 0.5f};
    engine::Image& tick = ui::Panel("Tick", mark, ui::TextSecondary());
    // The tick lies across the distance axis: 12 wide and 1 high when that axis is vertical, 1
    // wide and 12 high when it is horizontal.
    ui::Anchor(tick.Owner(), {0.5f, 0.5f}, {0.5f, 0.5f},
               vertical ? engine::Vector2{-6.0f, -0.5f} : engine::Vector2{-0.5f, -6.0f},
               vertical ? engine::Vector2{6.0f, 0.5f} : engine::Vector2{0.5f, 6.0f});
    // Made after the tick, because the number has to be the second child.
    engine::Text& label = ui::Label("Label", mark, "", 12, ui::TextSecondary());
    label.alignment = engine::TextAnchor::MiddleCenter;
    // Equal offsets at both corners move the label without resizing it, so it stays as large as
    // the 40 by 20 mark: shifted 20 to the right for a vertical axis, 14 up for a horizontal one.
    ui::Anchor(label.Owner(), {0.0f, 0.0f}, {1.0f, 1.0f},
               vertical ? engine::Vector2{20.0f, 0.0f} : engine::Vector2{0.0f, 14.0f},
               vertical ? engine::Vector2{20.0f, 0.0f} : engine::Vector2{0.0f, 14.0f});
    mark.SetActive(false);
    return mark;
}

// Builds one row of the club list and hands its parts to the view. Rows are 26 high at a pitch of
// 28, which leaves 2 between them; index 3 stands at -84.
BagMappingResultsClubView& ClubItem(engine::SceneObject& list, int index)
{
    engine::Image& background = ui::Panel("Club" + std::to_string(index), list, ui::SurfaceRaised());
    ui::Place(background.Owner(), {0.0f, 1.0f}, {0.0f, -28.0f * static_cast<float>(index)}, {230.0f, 26.0f});
    auto* item = background.Owner().AddComponent<BagMappingResultsClubView>();
    engine::Image& colour = ui::Panel("Color", background.Owner(), engine::Color::White());
    ui::Place(colour.Owner(), {0.0f, 0.5f}, {6.0f, 0.0f}, {12.0f, 12.0f});
    item->_colorSprite = &colour;
    engine::Text& name =
        Text("Name", background.Owner(), {0.0f, 0.5f}, {24.0f, 0.0f}, {90.0f, 24.0f}, 14, ui::TextPrimary());
    name.alignment = engine::TextAnchor::MiddleLeft;
    // The name has 90 units, from 24 to 114, before the distance begins at 116, so a long one has
    // to shrink.
    ShrinkToFit(name);
    item->_clubName = &name;
    engine::Text& distance =
        Text("Distance", background.Owner(), {0.0f, 0.5f}, {116.0f, 0.0f}, {70.0f, 24.0f}, 14, ui::TextSecondary());
    distance.alignment = engine::TextAnchor::MiddleLeft;
    item->_distance = &distance;
    // Takes exactly the name's place; Setup with a club shows the name and hides this label, Reset
    // does the reverse.
    engine::Text& na = Text("NotAvailable", background.Owner(), {0.0f, 0.5f}, {24.0f, 0.0f}, {90.0f, 24.0f}, 14,
                            ui::TextSecondary(), "Practice_NA");
    item->_notAvailable = &na;
    engine::Toggle* toggle = engine::DefaultControls::CreateToggle("Toggle", &background.Owner(), "", {24.0f, 24.0f});
    ui::Place(toggle->Owner(), {1.0f, 0.5f}, {-4.0f, 0.0f}, {24.0f, 24.0f});
    item->_toggle = toggle;
    return *item;
}

// Builds one overview page for either view type, which has to offer the members filled here.
// topView sets the direction of the distance axis for the gap areas, axis marks, curve and markers
// alike, so it has to match the View given. These four templates stay inactive in the plot.
template <typename View> View& BuildOverview(engine::SceneObject& parent, const std::string& name, bool topView)
{
    engine::SceneObject& body = Rect(name, parent);
    // The body stretches over the screen except for the top 80 units, which stay free for the
    // header and the carry/total switch. BuildIndividual uses the same margin, so the two have to
    // change together.
    ui::Anchor(body, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, -80.0f});
    auto* view = body.AddComponent<View>();

    // Figures on the left.
    engine::SceneObject& figures = Rect("Figures", body);
    ui::Anchor(figures, {0.0f, 0.0f}, {0.0f, 1.0f}, {16.0f, 16.0f}, {226.0f, -8.0f});
    auto [intended, intendedUnit] = Figure(figures, "IntendedGap", "BagMapping_Gap", -10.0f);
    auto [tolerance, toleranceUnit] = Figure(figures, "GapTolerance", "BagMapping_GapTolerance", -64.0f);
    auto [avgGap, avgGapUnit] = Figure(figures, "AvgClubGap", "BagMapping_AvgGap", -118.0f);
    auto [dispersion, dispersionUnit] = Figure(figures, "AvgDispersion", "BagMapping_AvgDispersion", -172.0f);
    // The closest and farthest gaps have a third line for their clubs, 48 below the title (-226 to
    // -274), so the next figure follows after 72 units instead of the usual 54.
    auto [closest, closestUnit] = Figure(figures, "ClosestGap", "BagMapping_ClosestGap", -226.0f);
    auto [farthest, farthestUnit] = Figure(figures, "FarthestGap", "BagMapping_FarthestGap", -298.0f);
    view->_intendedGapLabel = intended;
    view->_gapToleranceLabel = tolerance;
    (void)intendedUnit;
    (void)toleranceUnit;
    view->_avgClubGapLabel = avgGap;
    view->_avgClubGapUnitLabel = avgGapUnit;
    view->_avgDispersionLabel = dispersion;
    view->_avgDispersionUnitLabel = dispersionUnit;
    view->_closestGapLabel = closest;
    view->_closestGapUnitLabel = closestUnit;
    view->_farthestGapLabel = farthest;
    view->_farthestGapUnitLabel = farthestUnit;
    view->_closestGapClubsLabel =
        &Text("ClosestGapClubs", figures, {0.0f, 1.0f}, {0.0f, -274.0f}, {210.0f, 20.0f}, 13, ui::TextSecondary());
    view->_farthestGapClubsLabel =
        &Text("FarthestGapClubs", figures, {0.0f, 1.0f}, {0.0f, -346.0f}, {210.0f, 20.0f}, 13, ui::TextSecondary());

    // Club list on the right.
    engine::SceneObject& list = Rect("ClubList", body);
    ui::Anchor(list, {1.0f, 0.0f}, {1.0f, 1.0f}, {-246.0f, 16.0f}, {-16.0f, -8.0f});
    // The items go in from top to bottom, so an index in _clubItems is also the row number.
    for (int i = 0; i < kClubItems; ++i)
        view->_clubItems.emplace_back(&ClubItem(list, i));

    // The card fills what the two columns leave, with 16 units on either side: the figures end at
    // 226 and the card starts at 242; it stops 262 from the right edge, and the list starts 246
    // from it.
    auto [fullArea, plot] = GraphCard(body, {242.0f, 16.0f}, {-262.0f, -8.0f});
    view->_fullGraphArea = fullArea;
    view->_graphArea = plot->GetComponent<engine::RectTransform>();
    view->_graphHeaderLabel =
        &Text("GraphHeader", fullArea->Owner(), {0.0f, 1.0f}, {12.0f, -4.0f}, {400.0f, 26.0f}, 16, ui::TextSecondary());
    view->_graphHeaderLabel.Get()->alignment = engine::TextAnchor::MiddleLeft;

    engine::Image& bad = ui::Panel("BadAreaTemplate", *plot, kBadGapColor);
    // The anchoring below gives the final shape: the full plot across the distance axis and no
    // length along it. The pivot lies on the edge where the axis starts, the bottom in the top
    // view and the left in the side view, so an area given a length extends from its position
    // along the axis.
    ui::Place(bad.Owner(), {0.0f, 0.0f}, {0.0f, 0.0f},
              topView ? engine::Vector2{2000.0f, 0.0f} : engine::Vector2{0.0f, 2000.0f});
    // Across the distance axis the area covers the plot.
    if (topView)
        ui::Anchor(bad.Owner(), {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}).pivot = {0.5f, 0.0f};
    else
        ui::Anchor(bad.Owner(), {0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}).pivot = {0.0f, 0.5f};
    bad.raycastTarget = false;
    bad.Owner().SetActive(false);
    view->_badAreaTemplate = &bad;
    // The marks are anchored to the middle of the bottom edge in the top view, where the distance
    // axis is the plot's vertical centre line, and to the lower-left corner in the side view.
    view->_axisMarkTemplate =
        &AxisMarkTemplate(*plot, topView ? engine::Vector2{0.5f, 0.0f} : engine::Vector2{0.0f, 0.0f}, topView);
    view->_curveTemplate = &CurveTemplate(*plot, topView);
    view->_markerTemplate =
        &MarkerTemplate(*plot, topView ? engine::Vector2{40.0f, 0.0f} : engine::Vector2{0.0f, 24.0f});
    return *view;
}

// Builds one table row, used for single shots and for the average alike so that their columns line
// up.
BagMappingResultsShotView& ShotRow(engine::SceneObject& table, const std::string& name, float y)
{
    engine::SceneObject& row = Rect(name, table);
    ui::Place(row, {0.0f, 1.0f}, {0.0f, y}, {320.0f, 22.0f});
    auto* view = row.AddComponent<BagMappingResultsShotView>();
    // Each column starts 4 after the previous one ends, and the last ends at the row's width: 0 to
    // 40, 44 to 124, 128 to 208 and 212 to 320.
    const auto cell = [&row](const char* cellName, float x, float width)
    {
        engine::Text& text = Text(cellName, row, {0.0f, 0.5f}, {x, 0.0f}, {width, 22.0f}, 14, ui::TextPrimary());
        text.alignment = engine::TextAnchor::MiddleLeft;
        return &text;
    };
    view->ShotNumber = cell("ShotNumber", 0.0f, 40.0f);
    view->Distance = cell("Distance", 44.0f, 80.0f);
    view->Offline = cell("Offline", 128.0f, 80.0f);
    view->Shape = cell("Shape", 212.0f, 108.0f);
    return *view;
}

// Builds the page of a single club: figures on the left, the plot in the middle and the shot table
// on the right. In place of the overviews' curve and gap areas, its plot gets a dispersion ellipse
// and templates for points and distance markers.
BagMappingIndividualResultsView& BuildIndividual(engine::SceneObject& parent)
{
    engine::SceneObject& body = Rect("BagMappingIndividualResultsView", parent);
    ui::Anchor(body, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, -80.0f});
    auto* view = body.AddComponent<BagMappingIndividualResultsView>();

    engine::SceneObject& info = Rect("ClubInfo", body);
    ui::Anchor(info, {0.0f, 0.0f}, {0.0f, 1.0f}, {16.0f, 16.0f}, {356.0f, -8.0f});
    view->_clubPositionLabel =
        &Text("ClubPosition", info, {0.0f, 1.0f}, {0.0f, -4.0f}, {340.0f, 24.0f}, 16, ui::TextSecondary());
    // Name and brand are 240 wide, which keeps them clear of the 80-unit picture at the right edge
    // of the 340-unit column.
    view->_clubNameLabel =
        &Text("ClubName", info, {0.0f, 1.0f}, {0.0f, -30.0f}, {240.0f, 30.0f}, 24, ui::TextPrimary());
    view->_brandModelLabel =
        &Text("BrandModel", info, {0.0f, 1.0f}, {0.0f, -60.0f}, {240.0f, 20.0f}, 13, ui::TextSecondary());
    engine::Image& picture = ui::Panel("ClubImage", info, ui::SurfaceRaised());
    ui::Place(picture.Owner(), {1.0f, 1.0f}, {0.0f, -4.0f}, {80.0f, 80.0f});
    view->_clubImage = &picture;
    // No title key is given here; the view receives the title label itself, along with value and
    // unit.
    auto [avg, avgUnit] = Figure(info, "AvgDistance", {}, -94.0f);
    view->_avgDistanceLabel = avg;
    view->_avgDistanceUnitLabel = avgUnit;
    // Figure does not return the title, so it is found by the name built there from AvgDistance
    // plus Title. If either part changes, the lookup finds nothing and the call on its result
    // fails.
    view->_avgDistanceHeaderLabel = info.FindChild("AvgDistanceTitle")->GetComponent<engine::Text>();
    auto [dispersion, dispersionUnit] = Figure(info, "Dispersion", "SkillsAssessment_ShotDispersion", -146.0f);
    view->_dispersionLabel = dispersion;
    view->_dispersionUnitLabel = dispersionUnit;
    auto [offline, offlineUnit] = Figure(info, "Offline", "BagMapping_OfflineTendency", -198.0f);
    view->_offlineLabel = offline;
    view->_offlineUnitLabel = offlineUnit;
    // Makes a plain 12 by 12 square in the accent colour, for the direction arrows as well as the
    // gap marks, and returns its scene object, which is what the view's members refer to.
    const auto arrow = [&info](const char* name, float x, float y)
    {
        engine::Image& image = ui::Panel(name, info, ui::Accent());
        ui::Place(image.Owner(), {0.0f, 1.0f}, {x, y}, {12.0f, 12.0f});
        return &image.Owner();
    };
    // A mark sits 28 below the title of its figure, beside the value: -198 gives -226 here, and
    // the shape and gap figures follow the same rule. The two of a pair are 16 apart, which leaves
    // 4 between the squares.
    view->_offlineLeftArrow = arrow("OfflineLeftArrow", 210.0f, -226.0f);
    view->_offlineRightArrow = arrow("OfflineRightArrow", 226.0f, -226.0f);
    auto [shape, shapeUnit] = Figure(info, "Shape", "BagMapping_ShotShapeTendency", -250.0f);
    view->_shapeLabel = shape;
    (void)shapeUnit;
    view->_shapeLeftArrow = arrow("ShapeLeftArrow", 210.0f, -278.0f);
    view->_shapeRightArrow = arrow("ShapeRightArrow", 226.0f, -278.0f);
    auto [gapNext, gapNextUnit] = Figure(info, "GapNext", "BagMapping_GapNextClub", -302.0f);
    view->_gapNextLabel = gapNext;
    view->_gapNextUnitLabel = gapNextUnit;
    view->_gapNextOkMark = arrow("GapNextOk", 250.0f, -330.0f);
    view->_gapNextWarningMark = arrow("GapNextWarning", 266.0f, -330.0f);
    // The helper paints each mark in the accent colour, so the warning mark has to be recoloured
    // afterwards to differ from the OK mark.
    view->_gapNextWarningMark.Get()->GetComponent<engine::Image>()->color = ui::Warning();
    auto [gapPrev, gapPrevUnit] = Figure(info, "GapPrev", "BagMapping_GapFromPrevious", -354.0f);
    view->_gapPrevLabel = gapPrev;
    view->_gapPrevUnitLabel = gapPrevUnit;
    view->_gapPrevOkMark = arrow("GapPrevOk", 250.0f, -382.0f);
    view->_gapPrevWarningMark = arrow("GapPrevWarning", 266.0f, -382.0f);
    view->_gapPrevWarningMark.Get()->GetComponent<engine::Image>()->color = ui::Warning();

    engine::SceneObject& table = Rect("ShotTable", body);
    ui::Anchor(table, {1.0f, 0.0f}, {1.0f, 1.0f}, {-346.0f, 16.0f}, {-16.0f, -8.0f});
    // Starts at 44 with a width of 80, like the distance cells under it.
    engine::Text& header =
        Text("DistanceHeader", table, {0.0f, 1.0f}, {44.0f, 0.0f}, {80.0f, 22.0f}, 13, ui::TextSecondary());
    header.alignment = engine::TextAnchor::MiddleLeft;
    view->_distanceColumnHeader = &header;
    // Rows stand 24 apart, starting below the 22-unit header: Shot1 at -26, Shot10 at -242. The
    // order in _shotRows is the order on the screen.
    for (int i = 0; i < kShotRows; ++i)
        view->_shotRows.emplace_back(
            &ShotRow(table, "Shot" + std::to_string(i + 1), -26.0f - 24.0f * static_cast<float>(i)));
    // Set off from the shots by 4 more than the usual step: with ten rows it stands at -270, 28
    // below the last shot.
    BagMappingResultsShotView& average = ShotRow(table, "Average", -30.0f - 24.0f * kShotRows);
    average.ShotNumber.Get()->text = "AVG";
    view->_averageRow = &average;

    // Again 16 units remain on either side: the info column ends at 356, and the table starts 346
    // from the right edge.
    auto [fullArea, plot] = GraphCard(body, {372.0f, 16.0f}, {-362.0f, -8.0f});
    view->_fullGraphArea = fullArea;
    view->_graphArea = plot->GetComponent<engine::RectTransform>();

    // The axis is created before the ellipse and the point templates, so it comes ahead of them
    // among the plot's children.
    view->_axisTexture = &results_layout::AxisTexture(*plot);
    view->_dispersionEllipse = &results_layout::EllipseLayer(*plot, "Ellipse", false);
    // Shot and tendency points are anchored to the middle of the bottom edge, so x counts to
    // either side of the vertical centre line and y upwards from the bottom.
    view->_shotPoint =
        &results_layout::PointTemplate("ShotPointTemplate", *plot, {0.5f, 0.0f}, {8.0f, 8.0f}, engine::Color::White());
    view->_tendencyPoint =
        &results_layout::PointTemplate("TendencyPoint", *plot, {0.5f, 0.0f}, {14.0f, 14.0f}, ui::Accent());
    view->_distanceMarkerTemplate = &results_layout::DistanceMarkerTemplate(*plot);
    return *view;
}

} // namespace

// Builds the whole screen under the parent and returns its view. Header and switch come before the
// frame, which takes both, and the pages before the view's page members are filled at the end.
BagMappingResultsView& BagMappingResultsView::Build(engine::SceneObject& parent)
{
    engine::SceneObject& root = results_layout::ScreenRoot("BagMappingResultsView", parent);
    results_layout::HeaderSpec spec;
    spec.titleKey = "BagMapping_OverallResults";
    // Room for a club page's title ("Club 3 of 5: PITCHING WEDGE") left of the page number.
    spec.titleWidth = 420.0f;
    spec.dateName = "PageDate";
    spec.pageName = "PageNumber";
    spec.prevName = "PrevPageButton";
    spec.nextName = "NextPageButton";
    const results_layout::Header header = results_layout::BuildHeader(root, spec);
    // The page buttons' first child is a bar under the arrow, white while the button can be used.
    for (engine::Button* button : {header.prev, header.next})
    {
        engine::Image& picture = ui::Panel("Picture", button->Owner(), engine::Color::White());
        ui::Place(picture.Owner(), {0.5f, 0.0f}, {0.0f, 4.0f}, {20.0f, 3.0f});
        picture.raycastTarget = false;
        // The header builder has already given the button its content, so the bar has to be moved
        // to the front to become the first child.
        picture.Owner().SetSiblingIndex(0);
    }
    const results_layout::CarryTotalSwitch toggles =
        results_layout::BuildCarryTotalSwitch(root, "BagMapping_Carry", "BagMapping_Total", 70.0f);

    // Both overviews come from the same builder; flag and view type belong together, false for the
    // side and true for the top.
    auto& side = BuildOverview<BagMappingSideFinalResultsView>(root, "BagMappingSideFinalResultsView", false);
    auto& top = BuildOverview<BagMappingTopFinalResultsView>(root, "BagMappingTopFinalResultsView", true);
    // The top view's direction tendencies sit under its figures.
    engine::SceneObject& tendencies = *top.Owner().FindChild("Figures");
    // Continues the column under the last line BuildOverview puts there, 20 high at -346, and goes
    // on in steps of 26. A further figure in BuildOverview would run into these labels unless they
    // move down too.
    top._sideAngleTendencyLabel =
        &Text("SideAngleTendency", tendencies, {0.0f, 1.0f}, {0.0f, -380.0f}, {210.0f, 22.0f}, 15, ui::TextPrimary());
    top._shotShapeTendencyLabel =
        &Text("ShotShapeTendency", tendencies, {0.0f, 1.0f}, {0.0f, -406.0f}, {210.0f, 22.0f}, 15, ui::TextPrimary());
    // Value, unit and direction share one line: the value takes 0 to 70, the unit 72 to 112, and
    // the direction starts at 112.
    top._offlineTendencyLabel =
        &Text("OfflineTendency", tendencies, {0.0f, 1.0f}, {0.0f, -432.0f}, {70.0f, 22.0f}, 15, ui::TextPrimary());
    top._offlineTendencyUnitLabel = &Text("OfflineTendencyUnit", tendencies, {0.0f, 1.0f}, {72.0f, -432.0f},
                                          {40.0f, 22.0f}, 13, ui::TextSecondary());
    top._offlineDirectionLabel = &Text("OfflineDirection", tendencies, {0.0f, 1.0f}, {112.0f, -432.0f}, {100.0f, 22.0f},
                                       13, ui::TextSecondary());
    // Reaches the plot through its child: the object of _graphArea holds the axis mark template,
    // whose parent is the plot. The name has to stay the one given when that template is built.
    engine::SceneObject& topPlot = *top._graphArea.Get()->Owner().FindChild("AxisMarkTemplate")->Parent();
    app::CoordinateAxisTexture& topAxis = results_layout::AxisTexture(topPlot);
    // BuildOverview has already put its templates into the plot, so the axis is moved ahead of
    // them, the order the individual page gets by creating it first.
    topAxis.Owner().SetSiblingIndex(0);
    top._axisTexture = &topAxis;
    // Both members refer to the same object, so a change made to the template through one shows
    // through the other.
    top._topAxisMarkTemplate = top._axisMarkTemplate;
    BagMappingIndividualResultsView& individual = BuildIndividual(root);

    results_layout::Frame frame{header, toggles};
    // Progress bar and block panel are added to the root after the page bodies and so follow them
    // among its children.
    frame.progressBar = &results_layout::ExportProgressBar(root, "PdfExportProgressBar");
    frame.blockPanel = &results_layout::BlockPanel(root, 0.35f);

    // AttachScreen takes the shared frame and the member table; the title label and the three
    // pages are assigned separately below.
    auto* view = &results_layout::AttachScreen(root, frame, kBagMappingResultsMembers);
    view->_titleLabel = header.title;
    view->_individualView = &individual;
    view->_sideView = &side;
    view->_topView = &top;
    return *view;
}

} // namespace games
