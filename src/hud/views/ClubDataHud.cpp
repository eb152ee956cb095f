/*
 * Builds the shot-data part of the interface in code: the help popup, the strip of numeric tiles,
 * the heat map panel and two full club data screens. ClubDataHud::Build runs the steps in order
 * and returns pointers to the parts. Small helpers create and place single widgets, and larger
 * builders assemble them, wire them into the fields of the view components and then call Init or a
 * reset where one is needed. Creation order matters throughout, since later siblings are drawn
 * above earlier ones. NewerEditionViews then shows or hides the tile strip and the heat map by
 * device edition.
 */
#include "hud/views/ClubDataHud.h"

#include "app/core/DeviceTypeUtility.h"
#include "app/core/ExtensionsMethods.h"

#include "app/screens/ShowHideSlideAnimationController.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "app/settings/UnitsLabelConverter.h"
#include "device/DervixInstructionsView.h"
#include "device/DervixSelectionScreen.h"
#include "engine/math/FloatCurve.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene3d/VideoPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "hud/BottomNumDetailPanel.h"
#include "hud/TargetPanelScript.h"
#include "hud/clubdata/ClubDataGraphView.h"
#include "hud/clubdata/ClubDataGraphicBase.h"
#include "hud/clubdata/ClubDataPanelAnimation.h"
#include "hud/clubdata/PageControl.h"
#include "hud/clubdata/ClubDataView.h"
#include "hud/clubdata/OptimizerNumDetailPanel.h"
#include "hud/clubdata/UiPolyline.h"
#include "hud/numeric/ArrowAnimation.h"
#include "hud/tiles/BallHeatMapScript.h"
#include "hud/tiles/ClubFacePanelNewScript.h"
#include "hud/tiles/ClubFacePanelTopScript.h"
#include "hud/tiles/HeatMapPanelScript.h"
#include "hud/tiles/HelpPopupPanel.h"
#include "hud/tiles/NumericDisplaySmallControl.h"
#include "hud/tiles/NumericDisplayWideControl.h"
#include "hud/views/ClubSelectionButton.h"
#include "simulation/clubs/Club.h"

#include <string>
#include <vector>

namespace hud
{

namespace
{

namespace ui = app::ShellWidgets;
using Kind = NumericDisplayControl::DisplayType;

const engine::Color kScreenColor{0.93f, 0.94f, 0.95f, 1.0f};
const engine::Color kCardColor{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Color kInk = engine::Color::FromBytes(50, 50, 50, 255);
const engine::Color kMuted = engine::Color::FromBytes(110, 110, 110, 255);
const engine::Color kLine = engine::Color::FromBytes(3, 120, 200, 255);
/// Width of one page of the club drawings.
constexpr float kDrawingPage = 270.0f;
const engine::Color kStripColor{0.06f, 0.07f, 0.09f, 0.85f};

// The base of the layout helpers: an empty object without a picture, for holders and areas. The
// anchor is a fraction of the parent, with {0, 1} as its top left corner, so positions below a top
// anchor have a negative y.
engine::SceneObject& Rect(const std::string& name, engine::SceneObject& parent, engine::Vector2 anchor,
                          engine::Vector2 position, engine::Vector2 size)
{
    engine::SceneObject& object = engine::DefaultControls::CreateRect(name, &parent)->Owner();
    ui::Place(object, anchor, position, size);
    return object;
}

// Rich text is switched on because arrows reach these labels as the sprite tags defined in
// TileRules, which would otherwise appear as plain characters.
engine::Text& Label(engine::SceneObject& parent, const std::string& name, const std::string& text, int size,
                    engine::Color color, engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 box,
                    engine::TextAnchor align = engine::TextAnchor::MiddleCenter)
{
    engine::Text& label = ui::Label(name, parent, text, size, color);
    label.alignment = align;
    label.supportRichText = true;
    ui::Place(label.Owner(), anchor, position, box);
    return label;
}

/// `Label` showing the key's text in every language.
engine::Text& LocalizedLabel(engine::SceneObject& parent, const std::string& name, std::string_view key, int size,
                             engine::Color color, engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 box,
                             engine::TextAnchor align = engine::TextAnchor::MiddleCenter)
{
    engine::Text& label = Label(parent, name, "", size, color, anchor, position, box, align);
    app::ExtensionsMethods::SetLocalizedText(label, key);
    return label;
}

// Like Rect, but with a filled image. It returns the image, and callers reach the object through
// Owner() to add children or components.
engine::Image& Box(engine::SceneObject& parent, const std::string& name, engine::Color color, engine::Vector2 anchor,
                   engine::Vector2 position, engine::Vector2 size)
{
    engine::Image& image = ui::Panel(name, parent, color);
    ui::Place(image.Owner(), anchor, position, size);
    return image;
}

// The holder carries the animation and the mark inside it is what moves and fades, so the
// animation can shift the mark without changing the holder's place in the card. The mark's
// references are set before SetArrowAlpha, which starts the arrow invisible until a value gives it
// a direction.
ArrowAnimation* Arrow(engine::SceneObject& parent, const std::string& name, engine::Vector2 anchor,
                      engine::Vector2 position)
{
    engine::SceneObject& holder = Rect(name, parent, anchor, position, {40.0f, 14.0f});
    auto* arrow = holder.AddComponent<ArrowAnimation>();
    engine::Image& mark = Box(holder, "Mark", kInk, {0.5f, 0.5f}, {0.0f, 0.0f}, {12.0f, 12.0f});
    arrow->_arrow = &mark;
    arrow->_arrowTransform = mark.Owner().GetComponent<engine::RectTransform>();
    arrow->SetArrowAlpha(0.0f);
    return arrow;
}

/// A white card with a caption and a large value.
struct Card
{
    // The pointers refer to widgets owned by the scene, so a Card can be a short-lived local while
    // the widgets live on.
    engine::Image* background = nullptr;
    engine::Text* value = nullptr;
    engine::Text* caption = nullptr;
};

// The default size fits the screen's grid: columns are 160 apart and leave gaps of 10 between
// cards 150 wide, and rows are 100 apart and leave 14 between cards 86 high. Both texts are 8
// narrower than the card, which keeps them off its edges.
Card MakeCard(engine::SceneObject& parent, const std::string& name, const std::string& captionKey,
              engine::Vector2 position, engine::Vector2 size = {150.0f, 86.0f})
{
    Card card;
    card.background = &Box(parent, name, kCardColor, {0.0f, 1.0f}, position, size);
    engine::SceneObject& c = card.background->Owner();
    card.caption = &LocalizedLabel(c, "Caption", captionKey, 13, kMuted, {0.5f, 1.0f}, {0.0f, -4.0f},
                          {size.x - 8.0f, 20.0f});
    card.value = &Label(c, "Value", "0", 30, kInk, {0.5f, 0.5f}, {0.0f, -6.0f}, {size.x - 8.0f, 40.0f});
    card.value->fontStyle = engine::FontStyle::Bold;
    return card;
}

// A square image that is filled as a pie slice around its centre. The fill begins at 0, so nothing
// shows until the view sets an angle.
engine::Image& Sector(engine::SceneObject& parent, const std::string& name, engine::Color color)
{
    engine::Image& sector = Box(parent, name, color, {0.5f, 0.5f}, {0.0f, 0.0f}, {150.0f, 150.0f});
    sector.type = engine::Image::Type::Filled;
    sector.fillMethod = engine::Image::FillMethod::Radial360;
    sector.SetFillAmount(0.0f);
    // Sectors lie on top of one another and cover much of the drawing, so they must not take
    // pointer input.
    sector.raycastTarget = false;
    return sector;
}

/// A thin line from the drawing's centre, turned by its rotation.
engine::SceneObject& Line(engine::SceneObject& parent, const std::string& name, engine::Color color, float length)
{
    // The returned object is the small pivot at the centre, not the stroke. The stroke starts at
    // the pivot, so turning the pivot swings the line around the drawing's centre like a clock
    // hand.
    engine::SceneObject& pivot = Rect(name, parent, {0.5f, 0.5f}, {0.0f, 0.0f}, {2.0f, 2.0f});
    Box(pivot, "Stroke", color, {0.0f, 0.5f}, {0.0f, 0.0f}, {length, 3.0f});
    return pivot;
}

/// The five club pictures: a shaft with a head, each holding its drawing as first child.
template <typename View> void ClubPictures(View& view, engine::SceneObject& area)
{
    // A template because the side view and the top view are different types that share the names
    // of the five club fields. Both get the same pictures.
    const struct
    {
        const char* name;
        float headWidth;
        float angle;
    } kinds[] = {{"Driver", 34.0f, 10.0f}, {"Wood", 28.0f, 14.0f}, {"Hybrid", 24.0f, 18.0f},
                 {"Iron", 18.0f, 24.0f},   {"Putter", 30.0f, 4.0f}};
    engine::SceneObject* pictures[5] = {};
    for (int i = 0; i < 5; ++i)
    {
        engine::SceneObject& picture = Rect(std::string(kinds[i].name) + "Club", area, {0.5f, 0.5f}, {0.0f, 0.0f},
                                            {120.0f, 120.0f});
        // The drawing is a separate child so that its tilt does not touch the picture around it:
        // the picture's own rotation stays at zero and free for the view.
        engine::SceneObject& drawing = Rect("Drawing", picture, {0.5f, 0.5f}, {0.0f, 0.0f}, {120.0f, 120.0f});
        drawing.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, -kinds[i].angle});
        Box(drawing, "Shaft", engine::Color::FromBytes(90, 90, 90, 255), {0.5f, 0.0f}, {0.0f, 10.0f}, {4.0f, 100.0f});
        Box(drawing, "Head", engine::Color::FromBytes(40, 40, 40, 255), {0.5f, 0.0f}, {0.0f, 0.0f},
            {kinds[i].headWidth, 14.0f});
        // All five pictures share one place and start hidden, so that the view can show the one
        // that fits the club.
        picture.SetActive(false);
        pictures[i] = &picture;
    }
    // The indexes follow the order of the table above. Reordering the table without these lines
    // would assign the wrong pictures.
    view._driverClub = pictures[0];
    view._woodClub = pictures[1];
    view._hybridClub = pictures[2];
    view._ironClub = pictures[3];
    view._putterClub = pictures[4];
}

// Builds one numeric tile of either type. The common labels go to the fields both types share, and
// the branch at the end adds what only one type has. `dark` selects the colours for the strip over
// the game view; otherwise the tile looks like a white card.
template <typename Tile>
Tile* MakeTile(engine::SceneObject& parent, Kind kind, engine::Vector2 anchor, engine::Vector2 position,
               engine::Vector2 size, bool dark)
{
    const engine::Color ink = dark ? ui::TextPrimary() : kInk;
    const engine::Color muted = dark ? ui::TextSecondary() : kMuted;
    // The object name carries the number of the kind, for example "Tile3", so tiles that share a
    // place still have different names.
    engine::Image& background = Box(parent, "Tile" + std::to_string(static_cast<int>(kind)),
                                    dark ? engine::Color{0.12f, 0.13f, 0.16f, 0.9f} : kCardColor, anchor, position,
                                    size);
    engine::SceneObject& object = background.Owner();
    auto* tile = object.AddComponent<Tile>();
    // Set straight after the component is created, because the base and both tile types choose
    // their texts, units and ranges by this field.
    tile->displayType = kind;
    // The title keeps clear of the help button at the top right; long titles and units (German,
    // French) shrink to their boxes.
    tile->titleText = &Label(object, "Title", "", 11, muted, {0.0f, 1.0f}, {2.0f, -2.0f}, {size.x - 22.0f, 16.0f});
    tile->titleText->resizeTextForBestFit = true;
    tile->titleText->resizeTextMinSize = 7;
    tile->titleText->resizeTextMaxSize = 11;
    tile->valueText = &Label(object, "Value", "0", 22, ink, {0.5f, 0.5f}, {0.0f, 0.0f}, {size.x - 24.0f, 28.0f});
    tile->valueText->fontStyle = engine::FontStyle::Bold;
    tile->valueArrow = &Label(object, "Arrow", "", 14, ink, {0.0f, 0.5f}, {2.0f, 0.0f}, {18.0f, 20.0f});
    tile->UOMText = &Label(object, "Unit", "", 10, muted, {1.0f, 0.5f}, {-2.0f, 0.0f}, {34.0f, 16.0f});
    ui::ShrinkToFit(*tile->titleText.Get());
    engine::Text& unit = *tile->UOMText.Get();
    ui::ShrinkToFit(unit);
    // Heights and speeds follow the profile's distance and speed units.
    if (kind == Kind::MaxHeight)
        app::UnitsLabelConverter::Attach(unit, "M");
    else if (kind == Kind::BallSpeed || kind == Kind::ClubSpeed)
        app::UnitsLabelConverter::Attach(unit, "KPH");
    engine::Button& help = ui::FlatButton("Help", object, "?", {16.0f, 16.0f}, false);
    // Places the button in the tile's top right corner, in the space the title leaves free by
    // being 22 units narrower than the tile.
    ui::Place(help.Owner(), {1.0f, 1.0f}, {-1.0f, -1.0f}, {16.0f, 16.0f});
    // The button's usual caption inset leaves no room in a 16-unit button: the mark takes it all.
    if (engine::SceneObject* mark = help.Owner().FindChild("Text"))
    {
        ui::Stretch(*mark);
        if (auto* text = mark->GetComponent<engine::Text>())
            text->fontSize = 12;
    }
    tile->helpButton = &help;
    // Decided at compile time, since each branch uses fields that the other tile type does not
    // have.
    if constexpr (std::is_same_v<Tile, NumericDisplayWideControl>)
    {
        // The tile's own background doubles as the coloured field, so the range colour fills the
        // whole tile. Title and value turn white to stay readable on it.
        tile->valueBackground = &background;
        tile->titleText->color = engine::Color::White();
        tile->valueText->color = engine::Color::White();
        tile->rangeText = &Label(object, "Range", "0-0", 11, ink, {0.5f, 0.0f}, {0.0f, 2.0f}, {size.x - 4.0f, 16.0f});
    }
    else
    {
        // The bottom row holds the average at the left, its arrow directly after it (4 + 40 = 44)
        // and the deviation at the right edge. Keeping the arrow in its own label lets the number
        // stay in place when the arrow disappears.
        tile->avgValueText = &Label(object, "Average", "0", 11, muted, {0.0f, 0.0f}, {4.0f, 2.0f}, {40.0f, 14.0f},
                                    engine::TextAnchor::MiddleLeft);
        tile->arrowAvgValueText = &Label(object, "AverageArrow", "", 10, muted, {0.0f, 0.0f}, {44.0f, 2.0f},
                                         {14.0f, 14.0f});
        tile->errorValueText = &Label(object, "Deviation", "0", 11, muted, {1.0f, 0.0f}, {-4.0f, 2.0f},
                                      {40.0f, 14.0f}, engine::TextAnchor::MiddleRight);
    }
    return tile;
}

/// The two club drawings as pages of a pager: a clipped window one page wide over both pages, with
/// page buttons and indicators below it. Returns the content holding the pages.
engine::SceneObject& BuildDrawingPager(engine::SceneObject& parent)
{
    // The window is one page wide and its mask clips the rest, while the content below it is two
    // pages wide, 540 units. Moving the content by one page width brings the other drawing into
    // view.
    engine::SceneObject& window = Rect("ClubViews", parent, {0.0f, 1.0f}, {980.0f, -70.0f}, {kDrawingPage, 180.0f});
    window.AddComponent<engine::RectMask2D>();
    engine::SceneObject& pages = Rect("Pages", window, {0.0f, 1.0f}, {0.0f, 0.0f}, {2.0f * kDrawingPage, 180.0f});
    auto* pager = window.AddComponent<PageControl>();
    pager->_pagesContent = pages.GetComponent<engine::RectTransform>();
    // Must equal the width of the two drawings that BuildDrawings puts on the pages, otherwise a
    // page would stop off-centre in the window.
    pager->_pageWidth = kDrawingPage;
    pager->_activeColor = kLine;
    pager->_inactiveColor = {0.8f, 0.8f, 0.8f, 1.0f};
    // Buttons and indicators are children of the parent, not of the window, because the mask would
    // cut them off. They start at -256, 6 units below the window's lower edge at -250.
    engine::Button& previous = ui::FlatButton("PreviousClubView", parent, "<", {40.0f, 28.0f}, false);
    ui::Place(previous.Owner(), {0.0f, 1.0f}, {980.0f, -256.0f}, {40.0f, 28.0f});
    engine::Button& next = ui::FlatButton("NextClubView", parent, ">", {40.0f, 28.0f}, false);
    ui::Place(next.Owner(), {0.0f, 1.0f}, {980.0f + kDrawingPage - 40.0f, -256.0f}, {40.0f, 28.0f});
    pager->_leftButton = &previous;
    pager->_rightButton = &next;
    // The window runs from 980 to 1250, so its middle is 1115. The indicators cover 1099 to 1109
    // and 1121 to 1131, which leaves 6 units on each side of the middle.
    const float middle = 980.0f + kDrawingPage / 2.0f;
    pager->_firstPageIndicator =
        &Box(parent, "FirstPageIndicator", kLine, {0.0f, 1.0f}, {middle - 16.0f, -265.0f}, {10.0f, 10.0f});
    pager->_secondPageIndicator =
        &Box(parent, "SecondPageIndicator", kLine, {0.0f, 1.0f}, {middle + 6.0f, -265.0f}, {10.0f, 10.0f});
    return pages;
}

// Puts the side view on the first page and the top view on the second. For both, sectors are made
// first, then lines, then clubs, so that the lines stay visible above the translucent sectors.
// Init comes last, when the references it may need are set.
void BuildDrawings(ClubDataView& view, engine::SceneObject& parent)
{
    engine::SceneObject& pages = BuildDrawingPager(parent);
    // Side view: dynamic loft and angle of attack.
    engine::Image& leftArea =
        Box(pages, "ClubSideView", kCardColor, {0.0f, 1.0f}, {0.0f, 0.0f}, {kDrawingPage, 180.0f});
    auto* left = leftArea.Owner().AddComponent<ClubDataLeftGraphicView>();
    left->_dynamicLoftSector = &Sector(leftArea.Owner(), "DynamicLoftSector", {0.2f, 0.6f, 1.0f, 0.5f});
    // Positive and negative angles have separate sectors, so each can keep its own colour and fill
    // direction.
    left->_angleOfAttackSectorPositive = &Sector(leftArea.Owner(), "AttackPositive", {0.1f, 0.8f, 0.3f, 0.5f});
    left->_angleOfAttackSectorNegaitive = &Sector(leftArea.Owner(), "AttackNegative", {0.9f, 0.3f, 0.2f, 0.5f});
    left->_dynamicLoftLine = &Line(leftArea.Owner(), "DynamicLoftLine", kLine, 70.0f);
    left->_angleOfAttackLine = &Line(leftArea.Owner(), "AttackLine", kInk, 70.0f);
    ClubPictures(*left, leftArea.Owner());
    left->Init();
    view._leftGraphView = left;

    // Top view: swing path and face to path.
    engine::Image& rightArea =
        Box(pages, "ClubTopView", kCardColor, {0.0f, 1.0f}, {kDrawingPage, 0.0f}, {kDrawingPage, 180.0f});
    // The second page begins one page width to the right, outside the window until the pager moves
    // the content.
    auto* right = rightArea.Owner().AddComponent<ClubDataRightGraphicView>();
    // Three vertical lines at x = -30, 0 and 30, named Grid0 to Grid2. They are made before the
    // sectors and so lie behind them. The view gets the holders, whose strokes are children.
    for (int i = -1; i <= 1; ++i)
    {
        engine::SceneObject& grid = Rect("Grid" + std::to_string(i + 1), rightArea.Owner(), {0.5f, 0.5f},
                                         {static_cast<float>(i) * 30.0f, 0.0f}, {1.0f, 160.0f});
        Box(grid, "Stroke", {0.8f, 0.8f, 0.8f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {1.0f, 160.0f});
        right->_verticalGrid.emplace_back(&grid);
    }
    right->_swingPathSectorPositive = &Sector(rightArea.Owner(), "PathPositive", {0.9f, 0.3f, 0.2f, 0.5f});
    right->_swingPathSectorNegative = &Sector(rightArea.Owner(), "PathNegative", {0.1f, 0.8f, 0.3f, 0.5f});
    right->_faceToPathSectorPositive = &Sector(rightArea.Owner(), "FacePositive", {0.9f, 0.6f, 0.1f, 0.5f});
    right->_faceToPathSectorNegaitive = &Sector(rightArea.Owner(), "FaceNegative", {0.2f, 0.6f, 1.0f, 0.5f});
    right->_swingPathLine = &Line(rightArea.Owner(), "SwingPathLine", kInk, 70.0f);
    right->_faceToPathLine = &Line(rightArea.Owner(), "FaceToPathLine", kLine, 70.0f);
    ClubPictures(*right, rightArea.Owner());
    right->Init();
    view._rightGraphView = right;
}

// Builds the card at the lower left with the flight curve seen from the side and from above and
// the six flight numbers. Each graph has an area with fixed axis parts, a group for the curve and
// a group for the markers, so curve and markers can be faded apart from each other.
void BuildGraphs(ClubDataView& view, engine::SceneObject& parent)
{
    engine::Image& card = Box(parent, "Graphs", kCardColor, {0.0f, 0.0f}, {24.0f, 24.0f}, {760.0f, 250.0f});
    auto* graphs = card.Owner().AddComponent<ClubDataGraphView>();
    engine::SceneObject& c = card.Owner();

    // Side view: height over distance.
    engine::SceneObject& leftArea = Rect("SideArea", c, {0.0f, 0.0f}, {40.0f, 40.0f}, {480.0f, 180.0f});
    graphs->_leftGraphArea = leftArea.GetComponent<engine::RectTransform>();
    Box(leftArea, "Ground", kMuted, {0.0f, 0.0f}, {0.0f, 0.0f}, {480.0f, 1.0f});
    // The pattern of a height line, with a label at its left and a stroke across the area. It
    // stays inactive itself, and the graph view receives it through the template field.
    engine::SceneObject& lineTemplate = Rect("HorizontalLine", leftArea, {0.0f, 0.0f}, {0.0f, 0.0f}, {480.0f, 1.0f});
    Label(lineTemplate, "Label", "0", 10, kMuted, {0.0f, 0.5f}, {-34.0f, 0.0f}, {30.0f, 14.0f},
          engine::TextAnchor::MiddleRight);
    Box(lineTemplate, "Stroke", {0.85f, 0.85f, 0.85f, 1.0f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {480.0f, 1.0f});
    lineTemplate.SetActive(false);
    graphs->_horizontalLineTemplate = &lineTemplate;
    engine::SceneObject& leftLines = Rect("SideLines", leftArea, {0.0f, 0.0f}, {0.0f, 0.0f}, {480.0f, 180.0f});
    graphs->_leftGraphGroup1 = leftLines.AddComponent<engine::CanvasGroup>();
    // The polyline fills the same rectangle as the area, so its points can be given in the area's
    // coordinates with the origin at the lower left.
    auto* leftLine = leftLines.AddComponent<UiPolyline>();
    leftLine->color = kLine;
    leftLine->raycastTarget = false;
    graphs->_leftGraph = leftLine;
    engine::SceneObject& leftMarks = Rect("SideMarkers", leftArea, {0.0f, 0.0f}, {0.0f, 0.0f}, {480.0f, 180.0f});
    graphs->_leftGraphGroup2 = leftMarks.AddComponent<engine::CanvasGroup>();
    engine::Image& top = Box(leftMarks, "MaxHeightPoint", kInk, {0.0f, 0.0f}, {0.0f, 0.0f}, {8.0f, 8.0f});
    // With a centred pivot, setting the marker's position to a point of the curve puts the middle
    // of the 8-unit square on that point. The other two markers need the same.
    top.GetComponent<engine::RectTransform>()->pivot = {0.5f, 0.5f};
    engine::Image& end = Box(leftMarks, "MaxFlightPoint", kInk, {0.0f, 0.0f}, {0.0f, 0.0f}, {8.0f, 8.0f});
    end.GetComponent<engine::RectTransform>()->pivot = {0.5f, 0.5f};
    graphs->_maxHeightPoint = top.GetComponent<engine::RectTransform>();
    graphs->_maxFlightPoint = end.GetComponent<engine::RectTransform>();
    // Four labels at fifths of the 480-unit width: 96, 192, 288 and 384. Taking off 15, half the
    // label's width, centres each one on its place.
    for (int i = 0; i < 4; ++i)
    {
        engine::Text& label = Label(leftArea, "DistanceLabel" + std::to_string(i), "0", 10, kMuted, {0.0f, 0.0f},
                                    {static_cast<float>(i + 1) * 96.0f - 15.0f, -18.0f}, {30.0f, 14.0f});
        graphs->_yAxisesLeft.emplace_back(&label);
    }

    // Top view: distance over lateral offset, the start at the bottom centre.
    engine::SceneObject& rightArea = Rect("TopArea", c, {0.0f, 0.0f}, {560.0f, 40.0f}, {180.0f, 180.0f});
    // The top area begins at 560, 40 units after the side area ends at 520. Its distance labels
    // use that gap, as they reach 34 units to the left.
    graphs->_rightGraphArea = rightArea.GetComponent<engine::RectTransform>();
    Box(rightArea, "Centre", {0.85f, 0.85f, 0.85f, 1.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {1.0f, 180.0f});
    engine::SceneObject& rightLines = Rect("TopLines", rightArea, {0.5f, 0.0f}, {0.0f, 0.0f}, {180.0f, 180.0f});
    // Anchored at the bottom centre with the pivot in the lower left corner, the rectangle has its
    // origin on the centre line. A lateral offset of 0 is then x = 0, and shots to the left get a
    // negative x. The marker group below must use the same pivot to match the curve.
    rightLines.GetComponent<engine::RectTransform>()->pivot = {0.0f, 0.0f};
    graphs->_rightGraphGroup1 = rightLines.AddComponent<engine::CanvasGroup>();
    auto* rightLine = rightLines.AddComponent<UiPolyline>();
    rightLine->color = kLine;
    rightLine->raycastTarget = false;
    graphs->_rightGraph = rightLine;
    engine::SceneObject& rightMarks = Rect("TopMarkers", rightArea, {0.5f, 0.0f}, {0.0f, 0.0f}, {180.0f, 180.0f});
    rightMarks.GetComponent<engine::RectTransform>()->pivot = {0.0f, 0.0f};
    graphs->_rightGraphGroup2 = rightMarks.AddComponent<engine::CanvasGroup>();
    engine::Image& total = Box(rightMarks, "TotalPoint", kInk, {0.0f, 0.0f}, {0.0f, 0.0f}, {8.0f, 8.0f});
    total.GetComponent<engine::RectTransform>()->pivot = {0.5f, 0.5f};
    graphs->_totalPoint = total.GetComponent<engine::RectTransform>();
    // The same division along the height: steps of 36 are fifths of 180, and taking off 7, half
    // the label's height, centres each label on its distance.
    for (int i = 0; i < 4; ++i)
    {
        engine::Text& label = Label(rightArea, "DistanceLabel" + std::to_string(i), "0", 10, kMuted, {0.0f, 0.0f},
                                    {-34.0f, static_cast<float>(i + 1) * 36.0f - 7.0f}, {30.0f, 14.0f},
                                    engine::TextAnchor::MiddleRight);
        graphs->_xAxisesRight.emplace_back(&label);
    }

    // The shot's flight numbers.
    const char* keys[] = {"Practice_MaxHeight", "ClubData_FlightTime", "Menu_Carry",
                          "ProfileHistory_Roll",      "Menu_Total",          "Units_Offline"};
    // Runs parallel to the keys above: entry i of one belongs to entry i of the other. It holds
    // addresses of the view's fields, so the loop can assign each new label directly.
    engine::Ref<engine::Text>* targets[] = {&graphs->_maxHeight,    &graphs->_flightTime, &graphs->_carryDistance,
                                            &graphs->_rollDistance, &graphs->_totalDistance, &graphs->_offline};
    for (int i = 0; i < 6; ++i)
    {
        // Six columns of 124 units start at 8, and the last one ends at 748 of the card's 760.
        // Within a column the number starts 70 units after the caption and takes the remaining 50.
        const engine::Vector2 at{8.0f + static_cast<float>(i) * 124.0f, -4.0f};
        LocalizedLabel(c, std::string("Caption") + std::to_string(i), keys[i], 10, kMuted, {0.0f, 1.0f}, at,
              {120.0f, 14.0f}, engine::TextAnchor::MiddleLeft);
        *targets[i] = &Label(c, std::string("Number") + std::to_string(i), "0.0", 13, kInk, {0.0f, 1.0f},
                             {at.x + 70.0f, at.y}, {50.0f, 14.0f}, engine::TextAnchor::MiddleLeft);
    }
    // Called only when the labels, lines and markers are assigned, so the reset finds the parts it
    // works on.
    graphs->ResetView();
    view._graphView = graphs;
}

/// The panel rises 40 units into its place and fades in over 0.4 s when started.
ClubDataPanelAnimation& RiseAndFadeIn(engine::SceneObject& panel)
{
    // The curve holds absolute heights, so the panel must already stand in its final place. Both
    // panels that use this rest at y = 24 and therefore move from -16 to 24. Moving a panel later
    // without rebuilding the curve would make it jump back.
    auto* animation = panel.AddComponent<ClubDataPanelAnimation>();
    const float restY = panel.GetComponent<engine::RectTransform>()->anchoredPosition.y;
    animation->_moveCurve = engine::FloatCurve::EaseInOut(0.0f, restY - 40.0f, 0.4f, restY);
    animation->_alphaCurve = engine::FloatCurve::Linear(0.0f, 0.0f, 0.4f, 1.0f);
    // An existing canvas group is reused, so the fade does not add a second one to the same
    // object.
    engine::CanvasGroup* group = panel.GetComponent<engine::CanvasGroup>();
    animation->_canvasGroup = group != nullptr ? group : panel.AddComponent<engine::CanvasGroup>();
    return *animation;
}

// Builds the panel at the lower right with a row of wide tiles and two rows of small ones. Its
// help popup is not set here; ClubDataHud::Build adds it after both screens exist.
OptimizerNumDetailPanel* BuildOptimizerPanel(engine::SceneObject& parent)
{
    engine::SceneObject& panelObject = Rect("OptimizerNumDetailPanel", parent, {1.0f, 0.0f}, {-24.0f, 24.0f},
                                            {460.0f, 250.0f});
    auto* panel = panelObject.AddComponent<OptimizerNumDetailPanel>();
    const engine::Vector2 wideSize{148.0f, 74.0f};
    // Three tiles of 148 at steps of 156 fill the panel exactly: the last one starts at 312 and
    // ends at 460.
    const Kind wide[] = {Kind::LaunchAngle, Kind::BackSpin, Kind::DescentAngle};
    for (int i = 0; i < 3; ++i)
        MakeTile<NumericDisplayWideControl>(panelObject, wide[i], {0.0f, 1.0f},
                                            {static_cast<float>(i) * 156.0f, 0.0f}, wideSize, false);
    // Total spin takes the third place, the same as descent angle, and being created later it lies
    // on top while active.
    MakeTile<NumericDisplayWideControl>(panelObject, Kind::TotalSpin, {0.0f, 1.0f}, {312.0f, 0.0f}, wideSize, false);
    const Kind small[] = {Kind::SmashFactor, Kind::ClubPath,  Kind::FaceToPath, Kind::FaceToTarget,
                          Kind::MaxHeight,   Kind::SideAngle, Kind::SideSpin,   Kind::SpinAxis};
    for (int i = 0; i < 8; ++i)
    {
        // The last two kinds share a place: i = 7 is treated as 6, so spin axis lies on side spin
        // in column 2 of row 1, at x = 232 and y = -164. Without this, spin axis would get the
        // eighth place for itself.
        const int column = (i < 7 ? i : 6) % 4;
        const int row = (i < 7 ? i : 6) / 4;
        MakeTile<NumericDisplaySmallControl>(
            panelObject, small[i], {0.0f, 1.0f},
            {static_cast<float>(column) * 116.0f, -82.0f - static_cast<float>(row) * 82.0f}, {110.0f, 76.0f}, false);
    }
    return panel;
}

/// The screen's club button also shows the current club: its picture (or the none-icon) and name.
ClubSelectionButton* MakeClubDisplay(engine::Button& button)
{
    auto* club = button.Owner().AddComponent<ClubSelectionButton>();
    engine::Image& icon = ui::Panel("Icon", button.Owner(), ui::Accent());
    ui::Place(icon.Owner(), {0.0f, 0.5f}, {6.0f, 0.0f}, {28.0f, 28.0f});
    icon.raycastTarget = false;
    // Lies exactly on the club icon, as one of the two is meant to be seen at a time.
    engine::Image& none = ui::Panel("NoneIcon", button.Owner(), ui::TextSecondary());
    ui::Place(none.Owner(), {0.0f, 0.5f}, {6.0f, 0.0f}, {28.0f, 28.0f});
    none.raycastTarget = false;
    // Reuses the button's own caption as the club name instead of adding a second text. Icon and
    // none-icon are plain images, so the caption is the text this search can find.
    engine::Text* name = button.Owner().GetComponentInChildren<engine::Text>(true);
    if (name != nullptr)
    {
        name->alignment = engine::TextAnchor::MiddleCenter;
        // The name is 156 wide and 4 from the right edge of the 200-unit button, so it starts at
        // 40 and stays clear of the icon, which ends at 34.
        ui::Place(name->Owner(), {1.0f, 0.5f}, {-4.0f, 0.0f}, {156.0f, 36.0f});
        ui::ShrinkToFit(*name);
    }
    club->_clubIcon = &icon;
    club->_clubNoneIcon = &none.Owner();
    club->_clubName = name;
    // Comes after the fields are set, so the button starts in its state without a club instead of
    // with the widgets' raw look.
    club->SetClub(simulation::Club::UndefinedClubInfo());
    return club;
}

// Builds one complete club data screen. The two view types differ, but the fields filled here have
// the same names in both. The optimizer panel and the club button come back through the reference
// parameters, because the caller has to connect them further.
template <typename View> View* BuildScreen(engine::SceneObject& canvas, const std::string& name,
                                          OptimizerNumDetailPanel*& optimizer, ClubSelectionButton*& clubDisplay)
{
    engine::SceneObject& object = engine::DefaultControls::CreateRect(name, &canvas)->Owner();
    ui::Stretch(object);
    auto* view = object.AddComponent<View>();
    view->NameOfScreen = name;
    engine::Image& background = ui::Panel("Background", object, kScreenColor);
    ui::Stretch(background.Owner());
    // The background is also the parent of the content, so fading or sliding it takes the whole
    // screen along.
    engine::SceneObject& content = background.Owner();
    view->_contentObject = &content;
    view->_dataContent = content.AddComponent<engine::CanvasGroup>();

    engine::Text& title = Label(content, "Title", "", 24, kInk, {0.0f, 1.0f}, {24.0f, -16.0f}, {500.0f, 36.0f},
                                engine::TextAnchor::MiddleLeft);
    app::ExtensionsMethods::SetLocalizedText(title, "PauseMenu_ShotOptimizer");
    engine::Button& close = ui::FlatButton("Close", content, "X", {48.0f, 48.0f}, false);
    ui::Place(close.Owner(), {1.0f, 1.0f}, {-16.0f, -12.0f}, {48.0f, 48.0f});
    // The view receives the close button as a back button and so handles leaving the screen
    // itself; no listener is added here.
    view->AddBackButton(&close.Owner());
    // Its caption names the chosen club (see ClubSelectionButton).
    engine::Button& club = ui::FlatButton("ClubButton", content, "", {200.0f, 40.0f}, true);
    ui::Place(club.Owner(), {1.0f, 1.0f}, {-80.0f, -16.0f}, {200.0f, 40.0f});
    view->_clubButton = &club;
    clubDisplay = MakeClubDisplay(club);
    engine::Button& remove =
        ui::FlatButton("DeleteShot", content, "", {120.0f, 40.0f}, false);
    ui::LocalizeCaption(remove, "PauseMenu_Delete");
    // The top row is laid out from the right edge with gaps of 16: close ends at 64, the club
    // button covers 80 to 280, this one 296 to 416 and the data source 432 to 572.
    ui::Place(remove.Owner(), {1.0f, 1.0f}, {-296.0f, -16.0f}, {120.0f, 40.0f});
    ui::ShrinkCaptionToFit(remove);
    view->_deleteShotButton = &remove;
    // The data source (this unit; outside sources are added when they exist), the second device's
    // switch and the screen of its settings.
    engine::Dropdown* source = engine::DefaultControls::CreateDropdown("DataSource", &content);
    // Removes any entries the control comes with, so the list holds only sources that are added
    // later.
    source->ClearOptions();
    ui::Place(source->Owner(), {1.0f, 1.0f}, {-432.0f, -20.0f}, {140.0f, 32.0f});
    view->_dataSourceDropdown = source;
    engine::Button& dervix =
        ui::FlatButton("DervixButton", content, "", {150.0f, 40.0f}, false);
    ui::LocalizeCaption(dervix, "ClubSelection_EnableDervix");
    // Beside the club values, clear of the range's title pill above the screen's top row.
    ui::Place(dervix.Owner(), {0.0f, 1.0f}, {824.0f, -70.0f}, {150.0f, 40.0f});
    ui::ShrinkCaptionToFit(dervix);
    view->_dervixButton = &dervix;
    // The caption is handed over as well, so the view can change its wording when the state of the
    // device changes.
    view->_dervixButtonLabel = dervix.Owner().GetComponentInChildren<engine::Text>(true);
    engine::Button& settings = ui::FlatButton("SettingsButton", content, "...", {40.0f, 40.0f}, false);
    // Row 1 has five cards, which leaves the sixth column at 824 free. The two buttons fill it
    // from -70 to -156, above the side spin card that starts at -170 in the same column.
    ui::Place(settings.Owner(), {0.0f, 1.0f}, {824.0f, -116.0f}, {40.0f, 40.0f});
    view->_settingsButton = &settings;

    // Club values.
    const float row1 = -70.0f;
    // The cards are locals used for wiring only: the view keeps the value labels, and for some
    // cards also the background, the caption or an added label.
    Card clubSpeed = MakeCard(content, "ClubSpeed", "NumericDisplay_ClubSpeed_Title", {24.0f, row1});
    Card loft = MakeCard(content, "DynamicLoft", "ClubData_DynamicLoft", {184.0f, row1});
    Card attack = MakeCard(content, "AngleOfAttack", "ClubData_AngleOfAttack", {344.0f, row1});
    Card swing = MakeCard(content, "SwingPath", "ClubData_SwingPath", {504.0f, row1});
    Card face = MakeCard(content, "FaceToPath", "NumericDisplay_FaceToPath_Title", {664.0f, row1});
    view->_clubSpeed = clubSpeed.value;
    view->_dynamicLoftValue = loft.value;
    view->_angleOfAttackValue = attack.value;
    view->_swingPathValue = swing.value;
    view->_faceToPathValue = face.value;
    // Attack, swing path and face to path get a second text at the bottom of the card for the
    // direction, since the large number alone does not tell it.
    view->_attackOfAngleStringValue =
        &Label(attack.background->Owner(), "Direction", "", 11, kMuted, {0.5f, 0.0f}, {0.0f, 4.0f}, {140.0f, 16.0f});
    view->_swingPathStringValue =
        &Label(swing.background->Owner(), "Direction", "", 11, kMuted, {0.5f, 0.0f}, {0.0f, 4.0f}, {140.0f, 16.0f});
    view->_faceToPathStringValue =
        &Label(face.background->Owner(), "Direction", "", 11, kMuted, {0.5f, 0.0f}, {0.0f, 4.0f}, {140.0f, 16.0f});
    view->_angleOfAttackArrow = Arrow(attack.background->Owner(), "Arrow", {0.0f, 0.5f}, {6.0f, -6.0f});

    // Ball values with their optimal ranges.
    const float row2 = -170.0f;
    Card ballSpeed = MakeCard(content, "BallSpeed", "NumericDisplay_BallSpeed_Title", {24.0f, row2});
    Card launch = MakeCard(content, "LaunchAngle", "NumericDisplay_LaunchAngle_Title", {184.0f, row2});
    Card back = MakeCard(content, "BackSpin", "NumericDisplay_BackSpin_Title", {344.0f, row2});
    Card descent = MakeCard(content, "DescentAngle", "NumericDisplay_DescentAngle_Title", {504.0f, row2});
    Card side = MakeCard(content, "SideAngle", "NumericDisplay_SideAngle_Title", {664.0f, row2});
    Card spin = MakeCard(content, "SideSpin", "ClubSelection_Side", {824.0f, row2});
    view->_ballSpeed = ballSpeed.value;
    view->_launchAngle = launch.value;
    // The three cards with an optimal range also hand over their background, which the view can
    // colour by how well the value fits.
    view->_launchAngleBg = launch.background;
    view->_backSpin = back.value;
    view->_backSpinBg = back.background;
    view->_descentAngle = descent.value;
    view->_descentAngleBg = descent.background;
    // White replaces the dark ink and the muted caption colour so that both stay readable on a
    // coloured background.
    for (Card* card : {&launch, &back, &descent})
    {
        card->value->color = engine::Color::White();
        card->caption->color = engine::Color::White();
    }
    view->_launchAngleOptimalRange = &Label(launch.background->Owner(), "Range", "0-0", 12, engine::Color::White(),
                                            {0.5f, 0.0f}, {0.0f, 4.0f}, {140.0f, 16.0f});
    view->_backSpinOptimalRange = &Label(back.background->Owner(), "Range", "0-0", 12, engine::Color::White(),
                                         {0.5f, 0.0f}, {0.0f, 4.0f}, {140.0f, 16.0f});
    view->_descentAngleOptimalRange = &Label(descent.background->Owner(), "Range", "0-0", 12, engine::Color::White(),
                                             {0.5f, 0.0f}, {0.0f, 4.0f}, {140.0f, 16.0f});
    view->_sideAngle = side.value;
    view->_sideAngleArrow = Arrow(side.background->Owner(), "Arrow", {0.0f, 0.5f}, {6.0f, -6.0f});
    view->_sideSpin = spin.value;
    // Caption and unit label are given to the view too, unlike on the other cards, so this card
    // can switch to another spin value with its own heading and unit.
    view->_sideSpinHeader = spin.caption;
    view->_sideSpinUnits =
        &Label(spin.background->Owner(), "Units", "", 11, kMuted, {0.5f, 0.0f}, {0.0f, 4.0f}, {140.0f, 16.0f});
    view->_sideSpinArrow = Arrow(spin.background->Owner(), "Arrow", {0.0f, 0.5f}, {6.0f, -6.0f});

    // Flight values.
    const float row3 = -270.0f;
    Card offline = MakeCard(content, "Offline", "Units_Offline", {24.0f, row3});
    Card carry = MakeCard(content, "Carry", "Menu_Carry", {184.0f, row3});
    Card roll = MakeCard(content, "Roll", "ProfileHistory_Roll", {344.0f, row3});
    Card total = MakeCard(content, "Total", "Menu_Total", {504.0f, row3});
    view->_offline = offline.value;
    view->_offlineArrow = Arrow(offline.background->Owner(), "Arrow", {0.0f, 0.5f}, {6.0f, -6.0f});
    view->_carry = carry.value;
    view->_roll = roll.value;
    view->_total = total.value;

    // The graphs and the optimizer panel must exist and be placed before the loop below reads
    // their owners and resting heights.
    BuildDrawings(*view, content);
    BuildGraphs(*view, content);
    optimizer = BuildOptimizerPanel(content);
    view->_bottomNumDetailPanelOptimizer = optimizer;
    for (engine::SceneObject* panel : {&view->_graphView->Owner(), &optimizer->Owner()})
        view->_panelAnimations.emplace_back(&RiseAndFadeIn(*panel));

    // Covers the screen while no club is selected.
    engine::Image& block = ui::Panel("BlockWindow", content, engine::Color{0.0f, 0.0f, 0.0f, 0.6f});
    // Created after the rest of the content and stretched over it, so it covers what came before.
    ui::Stretch(block.Owner());
    engine::Text& blockText =
        Label(block.Owner(), "Text", "", 22, engine::Color::White(), {0.5f, 0.5f}, {0.0f, 0.0f}, {600.0f, 40.0f});
    app::ExtensionsMethods::SetLocalizedText(blockText, "ClubData_SelectClub");
    // The view gets the whole window object and can switch it as one, together with its text.
    view->_blockWindow = &block.Owner();
    // The club button and the close button stay reachable above it: a club is picked from here.
    for (engine::SceneObject* reachable : {&club.Owner(), &close.Owner()})
        reachable->SetSiblingIndex(static_cast<int>(content.ChildCount()) - 1);

    // The offset is one reference width to the right with no vertical part, so the screen slides
    // in from the side as a whole.
    view->_showHideSlideAnimationController = app::ShowHideSlideAnimationController::AddTo(
        object, *background.Owner().GetComponent<engine::RectTransform>(), {ui::kReferenceWidth, 0.0f});
    // The screen is built active and hidden as the last step; opening it is left to the view.
    object.SetActive(false);
    return view;
}

// The holder stays active and only the inner popup is switched. The component sits on the holder,
// so it can open the popup and run its layout routine while the popup is closed.
HelpPopupPanel* BuildHelpPopup(engine::SceneObject& canvas)
{
    engine::SceneObject& holder = engine::DefaultControls::CreateRect("HelpPopupPanel", &canvas)->Owner();
    ui::Stretch(holder);
    auto* help = holder.AddComponent<HelpPopupPanel>();
    engine::Image& popup = Box(holder, "Popup", ui::Surface(), {0.5f, 0.5f}, {0.0f, 0.0f}, {560.0f, 460.0f});
    engine::SceneObject& p = popup.Owner();
    help->_popup = &p;
    help->_title = &Label(p, "Title", "", 22, ui::TextPrimary(), {0.5f, 1.0f}, {0.0f, -12.0f}, {520.0f, 32.0f});
    engine::SceneObject& content = Rect("Content", p, {0.5f, 1.0f}, {0.0f, -52.0f}, {520.0f, 340.0f});
    // Video and text are children of this object, so DisplayPanel can refresh the layout of both
    // by switching it off and on. Title and buttons lie outside it and are not affected.
    help->_contentSizeFitter = &content;
    engine::SceneObject& video = Rect("Video", content, {0.5f, 1.0f}, {0.0f, 0.0f}, {400.0f, 225.0f});
    // Image and player share one object. They are joined only in DisplayPanel, which gives the
    // player's texture to the image each time a topic opens.
    help->_videoImage = video.AddComponent<engine::RawImage>();
    help->_videoPlayer = video.AddComponent<engine::VideoPlayer>();
    help->_text = &Label(content, "Text", "", 14, ui::TextSecondary(), {0.5f, 0.0f}, {0.0f, 0.0f}, {500.0f, 100.0f},
                         engine::TextAnchor::UpperLeft);
    engine::Button& replay = ui::FlatButton("Replay", p, "↻", {48.0f, 40.0f}, false);
    ui::Place(replay.Owner(), {0.0f, 0.0f}, {16.0f, 12.0f}, {48.0f, 40.0f});
    help->_replayButton = &replay;
    // The listener keeps a Ref and looks the panel up at each click, so it does nothing once the
    // panel is gone. The close button below works the same way.
    replay.onClick.AddListener(
        [ref = engine::Ref<HelpPopupPanel>(help)]
        {
            if (HelpPopupPanel* live = ref.Get())
                live->ReplayVideo();
        });
    engine::Button& close = ui::FlatButton("Close", p, "", {120.0f, 40.0f}, true);
    ui::LocalizeCaption(close, "Menu_Ok");
    ui::Place(close.Owner(), {1.0f, 0.0f}, {-16.0f, 12.0f}, {120.0f, 40.0f});
    close.onClick.AddListener(
        [ref = engine::Ref<HelpPopupPanel>(help)]
        {
            if (HelpPopupPanel* live = ref.Get())
                live->OnClose();
        });
    p.SetActive(false);
    return help;
}

// Builds the dark strip with thirteen places for sixteen tiles. Three tiles share a place with
// another one, and the tiles' own switching methods decide which of the two is seen.
BottomNumDetailPanel* BuildBottomStrip(engine::SceneObject& hudObject, HelpPopupPanel* help)
{
    engine::Image& strip = Box(hudObject, "BottomNumDetailPanel", kStripColor, {0.5f, 1.0f}, {0.0f, -80.0f},
                               {1184.0f, 86.0f});
    auto* panel = strip.Owner().AddComponent<BottomNumDetailPanel>();
    panel->helpPopupPanel = help;
    const engine::Vector2 size{86.0f, 78.0f};
    int column = 0;
    // Each call returns the current place and moves on by one column of 90 units, so the order of
    // the calls sets the order of the tiles. With tiles 86 wide, the gaps are 4 units.
    const auto at = [&]() { return engine::Vector2{4.0f + static_cast<float>(column++) * 90.0f, -4.0f}; };
    for (const Kind kind : {Kind::LaunchAngle, Kind::BackSpin, Kind::DescentAngle})
        MakeTile<NumericDisplayWideControl>(strip.Owner(), kind, {0.0f, 1.0f}, at(), size, true);
    // Placed by hand in column 1, on top of back spin, because using the counter would push the
    // small tiles one column to the right.
    MakeTile<NumericDisplayWideControl>(strip.Owner(), Kind::TotalSpin, {0.0f, 1.0f}, {4.0f + 90.0f, -4.0f}, size,
                                        true);
    // These ten kinds continue with columns 3 to 12, which puts side spin in column 8 and shot
    // score in column 12. The fixed places below rely on this order.
    for (const Kind kind : {Kind::MaxHeight, Kind::SmashFactor, Kind::BallSpeed, Kind::ClubSpeed, Kind::SideAngle,
                            Kind::SideSpin, Kind::ClubPath, Kind::FaceToPath, Kind::FaceToTarget, Kind::ShotScore})
        MakeTile<NumericDisplaySmallControl>(strip.Owner(), kind, {0.0f, 1.0f}, at(), size, true);
    // Spin axis shares the side-spin place, shots remaining the shot score's.
    MakeTile<NumericDisplaySmallControl>(strip.Owner(), Kind::SpinAxis, {0.0f, 1.0f},
                                         {4.0f + 8.0f * 90.0f, -4.0f}, size, true);
    // ShotScoreDisplay keeps one tile of this pair active and hides the other, so the overlap is
    // not seen once it has run.
    MakeTile<NumericDisplaySmallControl>(strip.Owner(), Kind::ShotRemaining, {0.0f, 1.0f},
                                         {4.0f + 12.0f * 90.0f, -4.0f}, size, true);
    return panel;
}

// Builds the panel with the map of landing points, the target marker, the club-face views and the
// club display. The components refer to one another, so each is created first and connected when
// its partner exists. The club display is also returned through the reference parameter.
HeatMapPanelScript* BuildHeatMap(engine::SceneObject& hudObject, ClubFaceSet*& clubFaceSet)
{
    engine::Image& card = Box(hudObject, "HeatMapPanel", kStripColor, {0.0f, 0.0f}, {16.0f, 226.0f},
                              {360.0f, 300.0f});
    engine::SceneObject& c = card.Owner();
    auto* panel = c.AddComponent<HeatMapPanelScript>();

    // The map: 374 × 530 map pixels, shown at 0.6.
    engine::SceneObject& mapArea = Rect("BallHeatMap", c, {0.0f, 0.0f}, {8.0f, 8.0f}, {374.0f, 530.0f});
    // The scale lets the children keep map pixels as coordinates while the map takes only about
    // 168 by 239 units of the card. It ends near x = 176, just where the club-face panel begins.
    mapArea.GetTransform().SetLocalScale({0.45f, 0.45f, 1.0f});
    Box(mapArea, "Fairway", engine::Color::FromBytes(46, 110, 52, 255), {0.5f, 0.5f}, {0.0f, 0.0f}, {374.0f, 530.0f});
    for (int yards = 100; yards < 410; yards += 100)
    {
        // The map's 530 pixels stand for 410 yards with the zero line at the lower edge, 265 below
        // the centre. The line for 100 yards lies at about -136 and the one for 400 at about 252.
        const float y = static_cast<float>(yards) / 410.0f * 530.0f - 265.0f;
        Box(mapArea, "Line" + std::to_string(yards), {1.0f, 1.0f, 1.0f, 0.25f}, {0.5f, 0.5f}, {0.0f, y},
            {374.0f, 2.0f});
    }
    // Created after the fairway and the yard lines and before the ball, so the heat covers the
    // ground and the ball stays visible. It has the full map size, because the heat picture spans
    // the whole map whatever its own resolution.
    engine::SceneObject& picture = Rect("Heat", mapArea, {0.5f, 0.5f}, {0.0f, 0.0f}, {374.0f, 530.0f});
    auto* raw = picture.AddComponent<engine::RawImage>();
    raw->raycastTarget = false;
    auto* heatMap = mapArea.AddComponent<BallHeatMapScript>();
    heatMap->_image = raw;
    engine::Image& ball = Box(mapArea, "BallPoint", engine::Color::White(), {0.5f, 0.5f}, {0.0f, 0.0f},
                              {16.0f, 16.0f});
    // Centred, so a position in map pixels puts the middle of the ball on the landing point.
    ball.GetComponent<engine::RectTransform>()->pivot = {0.5f, 0.5f};
    heatMap->_ballPoint = &ball.Owner();
    // The offline value and its arrow belong to the card, not to the map, so the map's scale does
    // not shrink them.
    heatMap->_offlineValue =
        &Label(c, "OfflineValue", "0", 18, ui::TextPrimary(), {1.0f, 1.0f}, {-60.0f, -40.0f}, {60.0f, 24.0f});
    heatMap->_arrowText = &Label(c, "OfflineArrow", "", 14, ui::TextPrimary(), {1.0f, 1.0f}, {-124.0f, -40.0f},
                                 {24.0f, 24.0f});
    panel->_ballHeatMap = heatMap;

    // Target marker beside the map.
    engine::SceneObject& targetArea = Rect("TargetPanel", mapArea, {0.5f, 0.0f}, {0.0f, 0.0f}, {374.0f, 530.0f});
    auto* target = targetArea.AddComponent<TargetPanelScript>();
    engine::SceneObject& marker = Rect("Marker", targetArea, {0.5f, 0.0f}, {0.0f, 0.0f}, {374.0f, 4.0f});
    // Two bars of 180, centred at -90 and 90, meet in the middle and together cover -180 to 180.
    // They are separate objects so the panel can treat each half by itself.
    engine::Image& barLeft = Box(marker, "FillLeft", {1.0f, 0.85f, 0.1f, 0.9f}, {0.5f, 0.5f}, {-90.0f, 0.0f},
                                 {180.0f, 4.0f});
    engine::Image& barRight = Box(marker, "FillRight", {1.0f, 0.85f, 0.1f, 0.9f}, {0.5f, 0.5f}, {90.0f, 0.0f},
                                  {180.0f, 4.0f});
    target->_marker = &marker;
    target->_fillBar1 = &barLeft.Owner();
    target->_fillBar2 = &barRight.Owner();
    // The size of 28 looks like about 12.6, since the marker lies inside the map and is scaled by
    // 0.45 with it.
    target->_valueText = &Label(marker, "Value", "0", 28, engine::Color::White(), {1.0f, 0.5f}, {-4.0f, 20.0f},
                                {80.0f, 32.0f});
    panel->_targetPanel = target;

    // Club-face panel with its two views.
    engine::SceneObject& face = Rect("ClubFacePanel", c, {1.0f, 0.0f}, {-4.0f, 8.0f}, {180.0f, 150.0f});
    auto* facePanel = face.AddComponent<ClubFacePanelNewScript>();
    engine::Dropdown* dropdown = engine::DefaultControls::CreateDropdown("ViewDropdown", &face);
    // The dropdown takes the top 28 of the panel's 150 units, which leaves room for the views, 118
    // high and anchored at the bottom.
    ui::Place(dropdown->Owner(), {0.5f, 1.0f}, {0.0f, 0.0f}, {160.0f, 28.0f});
    facePanel->_dropdown = dropdown;
    engine::SceneObject& topView = Rect("TopView", face, {0.5f, 0.0f}, {0.0f, 0.0f}, {180.0f, 118.0f});
    auto* topScript = topView.AddComponent<ClubFacePanelTopScript>();
    engine::SceneObject& topFacePanel = Rect("FacePanel", topView, {0.5f, 0.5f}, {0.0f, 0.0f}, {120.0f, 110.0f});
    engine::Image& topIcon = Box(topFacePanel, "Icon", {0.75f, 0.75f, 0.8f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f},
                                 {90.0f, 14.0f});
    topScript->_facePanel = &topFacePanel;
    topScript->_clubFace = &topIcon.Owner();
    // Both arrows are pivots made by Line, so the script can show an angle by turning them. They
    // are children of the face panel and follow it when it is moved or turned.
    topScript->_clubPathArrow = &Line(topFacePanel, "ClubPathArrow", {0.55f, 0.77f, 0.0f, 1.0f}, 50.0f);
    topScript->_faceToTargetArrow = &Line(topFacePanel, "FaceArrow", engine::Color::White(), 50.0f);
    topScript->_clubPathText = &Label(topView, "ClubPath", "", 12, ui::TextPrimary(), {0.0f, 0.0f}, {2.0f, 2.0f},
                                      {88.0f, 40.0f});
    topScript->_faceToTargetText = &Label(topView, "FaceToTarget", "", 12, ui::TextPrimary(), {1.0f, 0.0f},
                                          {-2.0f, 2.0f}, {88.0f, 40.0f});
    // Lies in the same place as the top view. The face panel script receives both views and can
    // show the one chosen in the dropdown.
    engine::SceneObject& sideView = Rect("SideView", face, {0.5f, 0.0f}, {0.0f, 0.0f}, {180.0f, 118.0f});
    auto* sideScript = sideView.AddComponent<ClubFaceSidePanelScript>();
    engine::SceneObject& sideFacePanel = Rect("FacePanel", sideView, {0.5f, 0.5f}, {0.0f, 0.0f}, {120.0f, 110.0f});
    engine::Image& sideIcon = Box(sideFacePanel, "Icon", {0.75f, 0.75f, 0.8f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f},
                                  {14.0f, 80.0f});
    sideScript->_facePanel = &sideFacePanel;
    sideScript->_launchAngleArrow = &Line(sideFacePanel, "LaunchArrow", {0.55f, 0.77f, 0.0f, 1.0f}, 50.0f);
    // Title and value sit in a group of their own, so the script can hide both with one switch.
    // The two spin groups follow the same pattern.
    engine::SceneObject& launchGroup = Rect("LaunchAngle", sideView, {0.0f, 0.0f}, {2.0f, 2.0f}, {88.0f, 40.0f});
    sideScript->_launchAngleGroup = &launchGroup;
    sideScript->_launchAngleTitle = &Label(launchGroup, "Title", "", 10, ui::TextSecondary(), {0.5f, 1.0f},
                                           {0.0f, 0.0f}, {88.0f, 14.0f});
    sideScript->_launchAngleText = &Label(launchGroup, "Value", "", 14, ui::TextPrimary(), {0.5f, 0.0f},
                                          {0.0f, 0.0f}, {88.0f, 24.0f});
    engine::SceneObject& backGroup = Rect("BackSpin", sideView, {1.0f, 0.0f}, {-2.0f, 2.0f}, {88.0f, 40.0f});
    sideScript->_backSpinGroup = &backGroup;
    sideScript->_backSpinTitle = &Label(backGroup, "Title", "", 10, ui::TextSecondary(), {0.5f, 1.0f},
                                        {0.0f, 0.0f}, {88.0f, 14.0f});
    sideScript->_backSpinText = &Label(backGroup, "Value", "", 14, ui::TextPrimary(), {0.5f, 0.0f}, {0.0f, 0.0f},
                                       {88.0f, 24.0f});
    // Shares its place with the back spin group, so the two are meant to be shown in turn.
    engine::SceneObject& totalGroup = Rect("TotalSpin", sideView, {1.0f, 0.0f}, {-2.0f, 2.0f}, {88.0f, 40.0f});
    sideScript->_totalSpinGroup = &totalGroup;
    sideScript->_totalSpinTitle = &Label(totalGroup, "Title", "", 10, ui::TextSecondary(), {0.5f, 1.0f},
                                         {0.0f, 0.0f}, {88.0f, 14.0f});
    sideScript->_totalSpinText = &Label(totalGroup, "Value", "", 14, ui::TextPrimary(), {0.5f, 0.0f},
                                        {0.0f, 0.0f}, {88.0f, 24.0f});
    // The side view also gets the dropdown's object, which belongs to the face panel and not to
    // this view.
    sideScript->_dropdown = &dropdown->Owner();
    facePanel->_topView = &topView;
    facePanel->_sideView = &sideView;
    facePanel->_topPanel = topScript;
    facePanel->_sidePanel = sideScript;
    facePanel->_topIcon = &topIcon;
    facePanel->_sideIcon = &sideIcon;
    panel->_clubFacePanel = facePanel;

    // Club display and reset button at the top.
    engine::SceneObject& clubObject = Rect("ClubFaceSet", c, {1.0f, 1.0f}, {-40.0f, -6.0f}, {130.0f, 28.0f});
    auto* set = clubObject.AddComponent<ClubFaceSet>();
    set->_clubName = &Label(clubObject, "Name", "", 13, ui::TextPrimary(), {1.0f, 0.5f}, {0.0f, 0.0f},
                            {90.0f, 24.0f}, engine::TextAnchor::MiddleRight);
    set->_clubImage = &Box(clubObject, "Club", {0.8f, 0.8f, 0.8f, 1.0f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {24.0f, 24.0f});
    set->_clubBackground =
        &Box(clubObject, "ClubBackground", {0.2f, 0.2f, 0.2f, 1.0f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {26.0f, 26.0f});
    // Shares the place and size of the club image, as the two stand for no club and a chosen club.
    set->_noneIcon = &Box(clubObject, "None", {0.5f, 0.5f, 0.5f, 1.0f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {24.0f, 24.0f})
                          .Owner();
    set->_heatMapPanel = panel;
    set->_clubFacePanel = facePanel;
    clubFaceSet = set;
    // Closes the loop of references: the display knows the heat map and the face panel, and the
    // heat map knows the display. That is why this link can only be set here, after the display
    // exists.
    panel->_clubFaceSet = set;
    engine::Button& reset = ui::FlatButton("ResetHeatMap", c, "↺", {28.0f, 28.0f}, false);
    ui::Place(reset.Owner(), {1.0f, 1.0f}, {-6.0f, -6.0f}, {28.0f, 28.0f});
    // The reset script brings its own behaviour and needs only the panel it resets, so no click
    // listener is added here.
    reset.Owner().AddComponent<ButtonResetScript>()->_heatMapPanel = panel;
    return panel;
}

} // namespace

// After cloning, the stored references still point to the views of the source; each is replaced by
// what the map gives for it.
void NewerEditionViews::RemapReferences(const engine::CloneMap& map)
{
    for (auto& view : _views)
        view = map.Remap(view);
}

void NewerEditionViews::Apply()
{
    // Only on a change of edition: within the newer edition the numeric panel switches between
    // its overview and its detail view itself.
    const bool newer = !app::DeviceTypeUtility::IsOriginalMorvane();
    if (_appliedNewer == newer)
        return;
    // Stored before the views and the callback run, so a call to Apply from inside the callback
    // returns at once instead of repeating the change.
    _appliedNewer = newer;
    // A view that already has the wanted state is left alone, which avoids switching it
    // needlessly. Views that no longer exist are skipped.
    for (const auto& view : _views)
        if (engine::SceneObject* live = view.Get(); live != nullptr && live->ActiveSelf() != newer)
            live->SetActive(newer);
    // Runs after the views are switched, so a listener sees the new state.
    if (OnEditionChanged)
        OnEditionChanged();
}

// Creates the parts in the order of their needs: the popup first, as the strip takes a pointer to
// it, then the panels on the HUD object and finally the screens on the canvas. Order among the
// canvas children also decides what covers what.
ClubDataHud ClubDataHud::Build(engine::SceneObject& canvas, engine::SceneObject& hudObject)
{
    ClubDataHud hud;
    hud.helpPopup = BuildHelpPopup(canvas);
    hud.bottomPanel = BuildBottomStrip(hudObject, hud.helpPopup);
    hud.heatMapPanel = BuildHeatMap(hudObject, hud.clubFaceSet);
    auto* edition = hudObject.AddComponent<NewerEditionViews>();
    hud.editionViews = edition;
    // Only the strip and the heat map follow the edition. The two club data screens are not in the
    // list and keep their own visibility.
    edition->_views = {&hud.bottomPanel->Owner(), &hud.heatMapPanel->Owner()};
    edition->Apply();
    hud.clubDataView = BuildScreen<ClubDataView>(canvas, "ClubDataView", hud.optimizerPanel, hud.clubButton);
    hud.clubDataViewDARudi = BuildScreen<ClubDataViewDARudi>(canvas, "ClubDataViewDARudi", hud.optimizerPanelDARudi,
                                                             hud.clubButtonDARudi);
    // The second device's screens, which the club data screens open, lie above them: the
    // selection screens, then the instructions that a selection screen opens.
    device::DervixSelectionScreen::Build(canvas, device::DervixSelectionScreen::kScreenName);
    device::DervixSelectionScreen::Build(canvas, device::DervixSelectionScreen::kScreenNameDARudi);
    // One instructions view serves both club data screens, so it is built once and handed to both
    // below.
    device::DervixInstructionsView& instructions = device::DervixInstructionsView::Build(canvas);
    // Set here because BuildScreen has no access to the popup. All help buttons, those of the
    // strip and of both screens, lead to the same one.
    for (OptimizerNumDetailPanel* panel : {hud.optimizerPanel, hud.optimizerPanelDARudi})
        panel->helpPopupPanel = hud.helpPopup;
    hud.clubDataView->_instructionsView = &instructions;
    hud.clubDataViewDARudi->_instructionsView = &instructions;
    // The popup is drawn above every screen.
    hud.helpPopup->Owner().SetSiblingIndex(static_cast<int>(canvas.ChildCount()) - 1);
    return hud;
}

} // namespace hud
