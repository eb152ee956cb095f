// The look of the graph tab: the selected-shots column on the left, the side view above the top
// view on the right, in the dark cards of the application's screens.
#include "app/widgets/drawing/EllipseImage.h"
#include "app/widgets/drawing/ShaderImage.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/assets/Material.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "history/shots/graph/SelectedShotsGraphView.h"
#include "history/shots/graph/SelectedShotsView.h"
#include "history/shots/graph/ShotHistoryClubGraphView.h"
#include "history/shots/graph/ShotHistoryGraphView.h"
#include "history/shots/graph/ShotHistoryShotGraphButton.h"

#include <memory>
#include <string>

namespace history
{

namespace
{

namespace ui = app::ShellWidgets;

// Sizes are in the units of the interface's layout. The column's width also fixes where the graph
// cards begin, so a change here moves both.
constexpr float kColumnWidth = 220.0f;
constexpr float kMargin = 16.0f;
// Used twice in each card, for the title's strip and for the plot's upper edge, so that the two
// meet without overlapping.
constexpr float kCardTitleHeight = 30.0f;
const engine::Color kPlotColor = engine::Color::FromBytes(16, 20, 27);
const engine::Color kCentreLineColor = engine::Color::FromBytes(52, 60, 74);

engine::LayoutElement& PreferredHeight(engine::SceneObject& object, float height)
{
    auto* element = object.AddComponent<engine::LayoutElement>();
    element->preferredHeight = height;
    // The minimum equals the preferred height, so a crowded layout group does not squeeze the row.
    element->minHeight = height;
    return *element;
}

// Builds the template for one row's button: a toggle on a raised background, with a bar, an edge
// mark and two texts above it. Later siblings are drawn over earlier ones, so the bar has to be
// made before the texts.
ShotHistoryShotGraphButton& BuildShotButton(engine::SceneObject& panel)
{
    engine::Image& background = ui::Panel("ShotButton", panel, ui::SurfaceRaised());
    engine::SceneObject& object = background.Owner();
    PreferredHeight(object, 34.0f);
    auto* toggle = object.AddComponent<engine::Toggle>();
    toggle->targetGraphic = &background;

    // The bar that grows behind the texts while the button is highlighted.
    engine::Image& bar = ui::Panel("AnimCheckmark", object, ui::Accent());
    // Both anchors lie on the left edge and the offsets are zero, so the bar starts with no width
    // at the button's full height.
    auto& barRect = ui::Anchor(bar.Owner(), {0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    // With the pivot on the left edge a wider bar grows to the right alone: at a width of 100 it
    // covers 0 to 100, where a centred pivot would give -50 to 50.
    barRect.pivot = {0.0f, 0.5f};
    barRect.anchoredPosition = {0.0f, 0.0f};
    // The bar, the mark and the texts ignore the pointer, so a press on them reaches the toggle's
    // background.
    bar.raycastTarget = false;
    // The edge mark shown while on.
    engine::Image& mark = ui::Panel("Checkmark", object, ui::Accent());
    ui::Anchor(mark.Owner(), {0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}, {5.0f, 0.0f});
    mark.raycastTarget = false;
    // As the toggle's graphic the mark follows its state; the bar is left out of that and is
    // handed to the button component below.
    toggle->graphic = &mark;
    // Set without notifying, so that building the button does not count as a press.
    toggle->SetIsOnWithoutNotify(false);

    engine::Text& number = ui::Label("ShotNumber", object, "", 16, ui::TextSecondary());
    number.alignment = engine::TextAnchor::MiddleLeft;
    number.raycastTarget = false;
    // The number has the left half and starts at 14, clear of the mark, which is 5 wide. The
    // distance has the right half and ends 10 before the edge.
    ui::Anchor(number.Owner(), {0.0f, 0.0f}, {0.5f, 1.0f}, {14.0f, 0.0f}, {0.0f, 0.0f});
    engine::Text& distance = ui::Label("ShotDistance", object, "", 16, ui::TextPrimary());
    distance.alignment = engine::TextAnchor::MiddleRight;
    distance.raycastTarget = false;
    ui::Anchor(distance.Owner(), {0.5f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {-10.0f, 0.0f});

    auto* button = object.AddComponent<ShotHistoryShotGraphButton>();
    button->_checkmarkImage = &mark;
    button->_animCheckmarkImage = &bar;
    button->_shotNumber = &number;
    button->_shotDistance = &distance;
    return *button;
}

// Builds the template panel: a card that stacks the club header and the buttons vertically. The
// header must be made first, since SelectedShotsView takes it for sibling 0 when it puts shot row
// n at index n.
SelectedShotsView& BuildPanel(engine::SceneObject& column)
{
    engine::Image& card = ui::Panel("SelectedShotsPanel", column, ui::Surface());
    engine::SceneObject& panel = card.Owner();
    auto* layout = panel.AddComponent<engine::VerticalLayoutGroup>();
    layout->padding = {8, 8, 8, 8};
    layout->spacing = 6.0f;
    // Rows keep their own heights instead of being stretched over spare room in the card.
    layout->childForceExpandHeight = false;

    engine::SceneObject& header = engine::DefaultControls::CreateRect("ClubHeader", &panel)->Owner();
    PreferredHeight(header, 26.0f);
    auto* club = header.AddComponent<ShotHistoryClubGraphView>();
    engine::Image& swatch = ui::Panel("ClubColor", header, engine::Color::White());
    // Anchored to the middle of the left edge with offsets of 7 down and 7 up, which gives a
    // square of 14 by 14.
    ui::Anchor(swatch.Owner(), {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, -7.0f}, {14.0f, 7.0f});
    engine::Text& name = ui::Label("ClubName", header, "", 18, ui::TextPrimary());
    name.alignment = engine::TextAnchor::MiddleLeft;
    // Club names run long in some languages ("KEIN SCHLÄGER"): the name shrinks to its place.
    name.resizeTextForBestFit = true;
    name.resizeTextMinSize = 10;
    name.resizeTextMaxSize = 18;
    // Starts at 22, which is the swatch's 14 and a gap of 8, and ends at 60 percent of the header,
    // where the swing text begins.
    ui::Anchor(name.Owner(), {0.0f, 0.0f}, {0.6f, 1.0f}, {22.0f, 0.0f}, {0.0f, 0.0f});
    engine::Text& swing = ui::Label("SwingLength", header, "", 14, ui::TextSecondary());
    swing.alignment = engine::TextAnchor::MiddleRight;
    ui::Anchor(swing.Owner(), {0.6f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    club->_clubName = &name;
    club->_swingLength = &swing;
    club->_clubColor = &swatch;

    ShotHistoryShotGraphButton& buttonTemplate = BuildShotButton(panel);
    // The template itself stays hidden; AddShotView switches on each copy it makes.
    buttonTemplate.Owner().SetActive(false);

    auto* view = panel.AddComponent<SelectedShotsView>();
    view->_clubView = club;
    view->_shotButtonTemplate = &buttonTemplate;
    return *view;
}

/// A card with a title and a plot area; returns the plot area.
engine::SceneObject& BuildGraphCard(const std::string& name, engine::SceneObject& parent, std::string_view titleKey,
                                    engine::Vector2 anchorMin, engine::Vector2 anchorMax, engine::Vector2 offsetMin,
                                    engine::Vector2 offsetMax, bool centreLine)
{
    engine::Image& card = ui::Panel(name, parent, ui::Surface());
    ui::Anchor(card.Owner(), anchorMin, anchorMax, offsetMin, offsetMax);
    engine::Text& title = ui::LocalizedLabel("Title", card.Owner(), titleKey, 16, ui::TextSecondary());
    title.alignment = engine::TextAnchor::MiddleLeft;
    // Hangs from the card's upper edge: 30 high, with 12 left free on either side.
    ui::Anchor(title.Owner(), {0.0f, 1.0f}, {1.0f, 1.0f}, {12.0f, -kCardTitleHeight}, {-12.0f, 0.0f});
    engine::Image& plot = ui::Panel("Plot", card.Owner(), kPlotColor);
    // Fills the card up to the title's strip, with a border of 10 on the other three sides.
    ui::Anchor(plot.Owner(), {0.0f, 0.0f}, {1.0f, 1.0f}, {10.0f, 10.0f}, {-10.0f, -kCardTitleHeight});
    if (centreLine)
    {
        engine::Image& line = ui::Panel("CentreLine", plot.Owner(), kCentreLineColor);
        // Both anchors sit at half height and the offsets run from -0.5 to 0.5, so the line is one
        // unit thick and centred on the plot.
        ui::Anchor(line.Owner(), {0.0f, 0.5f}, {1.0f, 0.5f}, {0.0f, -0.5f}, {0.0f, 0.5f});
        line.raycastTarget = false;
    }
    return plot.Owner();
}

// Builds the hidden pattern for the curves of one plot. It covers the whole plot and takes the
// plot's rectangle as its graph area, so a template belongs to the plot it was built in.
hud::GraphCurve& BuildCurveTemplate(engine::SceneObject& plot, hud::GraphCurve::ViewType view)
{
    engine::SceneObject& object = engine::DefaultControls::CreateRect("CurveTemplate", &plot)->Owner();
    ui::Anchor(object, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    auto* curve = object.AddComponent<hud::GraphCurve>();
    curve->raycastTarget = false;
    curve->_viewType = view;
    curve->_clipGraph = true;
    curve->_graphTransform = plot.GetComponent<engine::RectTransform>();
    engine::Image& dot = ui::Panel("EndDot", object, engine::Color::White());
    // The curve scales its end dot up to its drawn size.
    ui::Anchor(dot.Owner(), {0.0f, 0.0f}, {0.0f, 0.0f}, {-0.25f, -0.25f}, {0.25f, 0.25f});
    dot.raycastTarget = false;
    curve->_endDot = &dot.Owner();
    // The side view is not mirrored, since height has to run upwards there.
    if (view == hud::GraphCurve::ViewType::TopView)
    {
        // Seen from above with the distance running to the right, a shot to the right of the
        // target line lands below it: the same sense as the dispersion ellipses.
        object.GetTransform().SetLocalScale({1.0f, -1.0f, 1.0f});
    }
    object.SetActive(false);
    return *curve;
}

} // namespace

// Builds the whole tab under the parent and returns its view with the references set: the panel
// column, the ellipses, the two curve templates and the dispersion toggle. Templates are left
// switched off, so nothing of them shows until they are copied.
ShotHistoryGraphView* ShotHistoryGraphView::Build(engine::SceneObject& parent)
{
    engine::SceneObject& root = engine::DefaultControls::CreateRect("ShotHistoryGraphView", &parent)->Owner();
    ui::Stretch(root);
    auto* view = root.AddComponent<ShotHistoryGraphView>();

    // The selected-shots column.
    engine::SceneObject& column = engine::DefaultControls::CreateRect("SelectedShots", &root)->Owner();
    // Runs from 16 to 236 across, and over the parent's full height less 16 at either end.
    ui::Anchor(column, {0.0f, 0.0f}, {0.0f, 1.0f}, {kMargin, kMargin}, {kMargin + kColumnWidth, -kMargin});
    auto* columnLayout = column.AddComponent<engine::VerticalLayoutGroup>();
    columnLayout->spacing = 10.0f;
    columnLayout->childForceExpandHeight = false;
    auto* panels = column.AddComponent<SelectedShotsGraphView>();
    // Built inside the column on purpose: copies go under the template's parent, and so come under
    // the column's layout group.
    SelectedShotsView& panelTemplate = BuildPanel(column);
    panelTemplate.Owner().SetActive(false);
    panels->_selectedShotsView = &panelTemplate;
    view->_selectedShotsView = panels;

    // Side view above, top view with the ellipses below.
    const float left = 2.0f * kMargin + kColumnWidth;
    // The left edge is 2 * 16 + 220 = 252, one margin beyond the column's end at 236. This card
    // stops 8 above the middle and the lower one 8 below it, which leaves the same gap of 16
    // between them.
    engine::SceneObject& sidePlot = BuildGraphCard("SideGraph", root, "HeatMap_Side", {0.0f, 0.5f}, {1.0f, 1.0f},
                                                   {left, kMargin / 2.0f}, {-kMargin, -kMargin}, false);
    engine::SceneObject& topPlot = BuildGraphCard("TopGraph", root, "HeatMap_Top", {0.0f, 0.0f}, {1.0f, 0.5f},
                                                  {left, kMargin}, {-kMargin, -kMargin / 2.0f}, true);

    // Made before the lower plot's curve template, so the ellipses come earlier among the plot's
    // children and lie beneath the curves.
    engine::SceneObject& ellipses = engine::DefaultControls::CreateRect("Ellipses", &topPlot)->Owner();
    ui::Anchor(ellipses, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    engine::SceneObject* ellipseTemplateObject = engine::SceneObject::Create("EllipseTemplate", &ellipses);
    ui::Anchor(*ellipseTemplateObject, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    auto* ellipseTemplate = ellipseTemplateObject->AddComponent<app::ShaderImage>();
    // The material is created for this template and names the ellipse shader, which the image
    // needs to draw an ellipse.
    ellipseTemplate->material = std::make_shared<engine::Material>(std::string(app::ShaderImage::kEllipseShader));
    ellipseTemplate->raycastTarget = false;
    ellipseTemplateObject->SetActive(false);
    auto* ellipseImage = ellipses.AddComponent<app::EllipseImage>();
    ellipseImage->ellipseTemplate = ellipseTemplate;
    // The group starts hidden even though the toggle below starts on; setting that toggle does not
    // show it.
    ellipses.SetActive(false);
    view->_ellipseImage = ellipseImage;

    // "Top" and "bottom" in these names mean the place on the screen and not the view: the top
    // curves are the side view, the bottom curves the view from above.
    view->_topCurveTemplate = &BuildCurveTemplate(sidePlot, hud::GraphCurve::ViewType::FrontView);
    view->_bottomCurveTemplate = &BuildCurveTemplate(topPlot, hud::GraphCurve::ViewType::TopView);

    // Its parent is the card and not the plot, which puts it in the title's strip at the right:
    // 240 wide, ending 10 before the edge, and 24 high with 3 free above and below.
    engine::Toggle* toggle =
        engine::DefaultControls::CreateToggle("ShowDispersion", topPlot.Parent(), "", {240.0f, 24.0f});
    ui::Anchor(toggle->Owner(), {1.0f, 1.0f}, {1.0f, 1.0f}, {-250.0f, -27.0f}, {-10.0f, -3.0f});
    if (engine::Text* text = ui::LocalizeCaption(*toggle, "UserSettings_DispersionCircles"))
        text->color = ui::TextSecondary();
    // No listener hears of this starting state, so code that depends on it has to read the toggle.
    toggle->SetIsOnWithoutNotify(true);
    view->_showDispersionToggle = toggle;
    return view;
}

} // namespace history
