/*
 * Builds the shot history screen's object tree in code and hands the screen references to the
 * parts it drives. CreateRoot makes a switched-off root; Populate then adds a sliding panel with a
 * header bar and, below the bar, a content area where the table and the graph fill the same space.
 * The starting state is set to match: the table tab is on and the graph area is off. What the
 * tabs, export and new-session buttons do is not set here; the screen only receives pointers to
 * them.
 */
#include "history/shots/ShotHistoryLayout.h"

#include "app/screens/ShowHideSlideAnimationController.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "history/shots/ShotHistoryScreen.h"
#include "history/shots/ShotHistoryTableView.h"
#include "history/shots/ShotHistoryViewDARudi.h"
#include "history/shots/graph/ShotHistoryGraphView.h"

namespace history
{

namespace
{

namespace ui = app::ShellWidgets;

// Used both for the header's own height and for the strip that the content area leaves free, so
// the two cannot drift apart.
constexpr float kHeaderHeight = 76.0f;

/// A tab of the header: a toggle whose background carries the accent while it is on.
engine::Toggle& Tab(const std::string& name, engine::SceneObject& parent, std::string_view key, float x)
{
    engine::Image& background = ui::Panel(name, parent, ui::SurfaceRaised());
    ui::Place(background.Owner(), {1.0f, 0.5f}, {x, 0.0f}, {120.0f, 44.0f});
    engine::Image& mark = ui::Panel("On", background.Owner(), ui::Accent());
    ui::Place(mark.Owner(), {0.5f, 0.0f}, {0.0f, 0.0f}, {120.0f, 4.0f});
    // The mark and the text lie over the background. With raycasts off they leave the pointer to
    // it, so the whole tab can be clicked.
    mark.raycastTarget = false;
    engine::Text& text = ui::LocalizedLabel("Text", background.Owner(), key, 18, ui::TextPrimary());
    text.alignment = engine::TextAnchor::MiddleCenter;
    text.raycastTarget = false;
    ui::Stretch(text.Owner());
    auto* toggle = background.Owner().AddComponent<engine::Toggle>();
    toggle->targetGraphic = &background;
    toggle->graphic = &mark;
    return *toggle;
}

} // namespace

engine::SceneObject& ShotHistoryLayout::CreateRoot(engine::SceneObject& canvas, const std::string& name)
{
    engine::SceneObject& root = engine::DefaultControls::CreateRect(name, &canvas)->Owner();
    ui::Stretch(root);
    // Switched off before Build adds the screen component and Populate sets its fields, so the
    // screen does not wake with its references still unset.
    root.SetActive(false);
    return root;
}

void ShotHistoryLayout::Populate(ShotHistoryScreen& screen, engine::SceneObject& root)
{
    // The sliding panel over the whole screen: a dark background with the header card on top.
    engine::Image& panel = ui::Panel("Panel", root, ui::Background());
    engine::RectTransform& panelRect = ui::Stretch(panel.Owner());
    // The slide moves the panel, not the root, by a whole reference width sideways.
    screen._slideAnimation =
        app::ShowHideSlideAnimationController::AddTo(root, panelRect, {ui::kReferenceWidth, 0.0f});

    engine::Image& header = ui::Panel("Header", panel.Owner(), ui::Surface());
    ui::Place(header.Owner(), {0.5f, 1.0f}, {0.0f, 0.0f}, {ui::kReferenceWidth, kHeaderHeight});
    engine::Button& back = ui::FlatButton("BackButton", header.Owner(), "<", {48.0f, 48.0f}, false);
    ui::Place(back.Owner(), {0.0f, 0.5f}, {20.0f, 0.0f}, {48.0f, 48.0f});
    screen.AddBackButton(&back.Owner());
    engine::Text& title = ui::Label("HeaderText", header.Owner(), "", 20, ui::TextPrimary());
    title.alignment = engine::TextAnchor::MiddleLeft;
    ui::Place(title.Owner(), {0.0f, 0.5f}, {84.0f, 0.0f}, {420.0f, 40.0f});
    screen._headerText = &title;
    // Populate takes the base class for every edition, so the cast picks out the one that has a
    // centre title. For other screens it gives null and no title is made.
    if (auto* newer = dynamic_cast<ShotHistoryViewDARudi*>(&screen))
    {
        engine::Text& center =
            ui::LocalizedLabel("CenterHeader", header.Owner(), "ProfileHistory_ShotHistory", 18, ui::TextSecondary());
        center.alignment = engine::TextAnchor::MiddleCenter;
        ui::Place(center.Owner(), {0.5f, 0.5f}, {-40.0f, 0.0f}, {200.0f, 32.0f});
        newer->_centerHeader = &center.Owner();
    }
    engine::Button& newSession = ui::FlatButton("NewSessionButton", header.Owner(), "", {160.0f, 44.0f}, true);
    ui::LocalizeCaption(newSession, "ProfileHistory_NewSession");
    ui::Place(newSession.Owner(), {1.0f, 0.5f}, {-590.0f, 0.0f}, {160.0f, 44.0f});
    // Starts hidden, and nothing in this function shows it; the screen can do so through the
    // pointer it gets next.
    newSession.Owner().SetActive(false);
    screen._newSessionButton = &newSession;
    engine::Button& exportButton = ui::FlatButton("ExportButton", header.Owner(), "", {120.0f, 44.0f}, false);
    ui::LocalizeCaption(exportButton, "ProfileHistory_ExportTitle");
    ui::Place(exportButton.Owner(), {1.0f, 0.5f}, {-20.0f, 0.0f}, {120.0f, 44.0f});
    screen._exportButton = &exportButton;
    // The main menu's battery display stands over the header left of the export button: the tabs
    // keep clear of it.
    auto* tabs = header.Owner().AddComponent<engine::ToggleGroup>();
    // The tabs are 120 wide and their offsets differ by 132 (-440 and -308), which leaves a gap of
    // 12 between them.
    engine::Toggle& tableTab = Tab("TableTab", header.Owner(), "ProfileHistory_Table", -440.0f);
    engine::Toggle& graphTab = Tab("GraphTab", header.Owner(), "ProfileHistory_Graph", -308.0f);
    // The shared group makes the tabs exclusive: switching one on switches the other off.
    tableTab.SetGroup(tabs);
    graphTab.SetGroup(tabs);
    // Set without notifying, because the table and graph areas are only built further down and the
    // screen's pointers to them are not set yet.
    tableTab.SetIsOnWithoutNotify(true);
    screen._tableTabToggle = &tableTab;
    screen._graphTabToggle = &graphTab;

    engine::SceneObject& content = engine::DefaultControls::CreateRect("Content", &panel.Owner())->Owner();
    engine::RectTransform& contentRect = ui::Stretch(content);
    contentRect.anchorMin = {0.0f, 0.0f};
    contentRect.anchorMax = {1.0f, 1.0f};
    // The anchors span the whole panel, so a negative size delta shortens the area by the header's
    // height. Moving its centre down by half of that puts the entire gap at the top. At a height
    // of 720 the area is 644 high and its centre sits 38 lower: its top edge is 76 below the
    // panel's and its bottom edge meets the panel's.
    contentRect.sizeDelta = {0.0f, -kHeaderHeight};
    contentRect.anchoredPosition = {0.0f, -kHeaderHeight / 2.0f};
    engine::SceneObject& tableArea = engine::DefaultControls::CreateRect("TableArea", &content)->Owner();
    engine::RectTransform& tableRect = ui::Stretch(tableArea);
    tableRect.anchorMin = {0.0f, 0.0f};
    tableRect.anchorMax = {1.0f, 1.0f};
    tableRect.sizeDelta = {0.0f, 0.0f};
    auto* table = tableArea.AddComponent<ShotHistoryTableView>();
    // The table's inner parts are built before the screen gets its pointer.
    table->BuildLayout();
    screen.tableView = table;
    engine::SceneObject& graphArea = engine::DefaultControls::CreateRect("GraphArea", &content)->Owner();
    engine::RectTransform& graphRect = ui::Stretch(graphArea);
    graphRect.anchorMin = {0.0f, 0.0f};
    graphRect.anchorMax = {1.0f, 1.0f};
    graphRect.sizeDelta = {0.0f, 0.0f};
    screen.graphView = ShotHistoryGraphView::Build(graphArea);
    // Switched off only after the graph is built, to agree with the table tab being the one that
    // starts on.
    graphArea.SetActive(false);
}

} // namespace history
