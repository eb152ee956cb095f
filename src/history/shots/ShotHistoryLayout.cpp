#include "history/shots/ShotHistoryLayout.h"

#include "app/screens/ShowHideSlideAnimationController.h"
#include "app/widgets/ShellWidgets.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "history/shots/ShotHistoryScreen.h"
#include "history/shots/ShotHistoryTableView.h"
#include "history/shots/ShotHistoryViewDARudi.h"
#include "history/shots/graph/ShotHistoryGraphView.h"

namespace history
{

namespace ui = app::ShellWidgets;

engine::SceneObject& ShotHistoryLayout::CreateRoot(engine::SceneObject& canvas, const std::string& name)
{
    engine::SceneObject& root = ui::Panel(name, canvas, ui::Background()).Owner();
    ui::Stretch(root);
    root.SetActive(false);
    return root;
}

void ShotHistoryLayout::Populate(ShotHistoryScreen& screen, engine::SceneObject& root)
{
    engine::Image& header = ui::Panel("Header", root, ui::Surface());
    ui::Place(header.Owner(), {0.5f, 1.0f}, {0.0f, 0.0f}, {ui::kReferenceWidth, 76.0f});
    engine::Text& title = ui::Label("HeaderText", header.Owner(), "", 22, ui::TextPrimary());
    ui::Place(title.Owner(), {0.0f, 0.5f}, {84.0f, 0.0f}, {560.0f, 40.0f});
    screen._headerText = &title;
    engine::Button& back = ui::FlatButton("BackButton", header.Owner(), "<", {48.0f, 48.0f}, false);
    ui::Place(back.Owner(), {0.0f, 0.5f}, {20.0f, 0.0f}, {48.0f, 48.0f});
    screen.AddBackButton(&back.Owner());

    engine::SceneObject& content = engine::DefaultControls::CreateRect("Content", &root)->Owner();
    engine::RectTransform& contentRect = ui::Stretch(content);
    contentRect.sizeDelta = {0.0f, -76.0f};
    contentRect.anchoredPosition = {0.0f, -38.0f};
    engine::SceneObject& tableArea = engine::DefaultControls::CreateRect("TableArea", &content)->Owner();
    ui::Stretch(tableArea);
    screen.tableView = tableArea.AddComponent<ShotHistoryTableView>();
    engine::SceneObject& graphArea = engine::DefaultControls::CreateRect("GraphArea", &content)->Owner();
    ui::Stretch(graphArea);
    screen.graphView = ShotHistoryGraphView::Build(graphArea);
    graphArea.SetActive(false);
    if (auto* newer = dynamic_cast<ShotHistoryViewDARudi*>(&screen))
    {
        engine::Text& center = ui::Label("CenterHeader", header.Owner(), "SHOT HISTORY", 18, ui::TextSecondary());
        center.alignment = engine::TextAnchor::MiddleCenter;
        ui::Place(center.Owner(), {0.5f, 0.5f}, {0.0f, 0.0f}, {240.0f, 32.0f});
        newer->_centerHeader = &center.Owner();
    }
}

} // namespace history
