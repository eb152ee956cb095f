/*
 * Shows which club and which shot are being played. Build creates the panel with two empty text
 * lines and attaches the view; UpdateInfo later writes both lines through the shared helpers, so
 * it can be called after each shot without rebuilding anything.
 */
#include "games/improvement/bagmapping/BagMappingPointInfoView.h"

#include "app/widgets/layout/ShellWidgets.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace games
{

namespace ui = app::ShellWidgets;

void BagMappingPointInfoView::UpdateInfo(int pointNumber, int numberOfPoints, int shotNumber, int numberOfShots,
                                         const std::string& clubName)
{
    ShowClubLine(_pointInfoLine, "BagMapping_ClubOf", pointNumber, numberOfPoints, clubName);
    ShowShotLine(_shotNumberLine, "BagMapping_ShotOf", shotNumber, numberOfShots);
}

BagMappingPointInfoView& BagMappingPointInfoView::Build(engine::SceneObject& parent)
{
    engine::Image& panel = BuildPanel("BagMappingPointInfoView", parent, {0.0f, -kPanelTop}, {420.0f, 84.0f});
    auto* view = panel.Owner().AddComponent<BagMappingPointInfoView>();
    engine::Text& pointLine = ui::Label("PointInfoLine", panel.Owner(), "", 20, ui::TextPrimary());
    ui::Place(pointLine.Owner(), {0.0f, 1.0f}, {20.0f, -10.0f}, {200.0f, 30.0f});
    engine::Text& shotLine = ui::Label("ShotNumberLine", panel.Owner(), "", 16, ui::TextSecondary());
    ui::Place(shotLine.Owner(), {0.0f, 0.0f}, {20.0f, 12.0f}, {200.0f, 26.0f});
    // Both references are stored before FinishPanel receives the view, so the view is complete as
    // far as its own lines go when the shared part is added.
    view->_pointInfoLine = &pointLine;
    view->_shotNumberLine = &shotLine;
    FinishPanel(*view, kRightEdgeButtons);
    return *view;
}

} // namespace games
