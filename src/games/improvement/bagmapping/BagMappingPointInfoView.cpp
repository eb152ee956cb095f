#include "games/improvement/bagmapping/BagMappingPointInfoView.h"

#include "app/core/ExtensionsMethods.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "simulation/clubs/Club.h"

namespace games
{

namespace ui = app::ShellWidgets;

namespace
{

void SetButtonShown(const engine::Ref<engine::Button>& button, bool show)
{
    if (engine::Button* live = button.Get())
        live->Owner().SetActive(show);
}

} // namespace

void BagMappingPointInfoView::Init(std::function<void()> replayAction, std::function<void()> deleteAction)
{
    _replayAction = std::move(replayAction);
    _deleteAction = std::move(deleteAction);
    if (!_wired)
    {
        _wired = true;
        const engine::Ref<BagMappingPointInfoView> self(this);
        if (engine::Button* replay = _replayButton.Get())
            replay->onClick.AddListener(
                [self]
                {
                    if (BagMappingPointInfoView* live = self.Get(); live != nullptr && live->_replayAction)
                        live->_replayAction();
                });
        if (engine::Button* remove = _deleteButton.Get())
            remove->onClick.AddListener(
                [self]
                {
                    if (BagMappingPointInfoView* live = self.Get(); live != nullptr && live->_deleteAction)
                        live->_deleteAction();
                });
    }
    ShowButtons(false);
}

void BagMappingPointInfoView::ShowButtons(bool show)
{
    SetButtonShown(_replayButton, show);
    SetButtonShown(_deleteButton, show);
}

bool BagMappingPointInfoView::AreButtonsShown() const
{
    const engine::Button* replay = _replayButton.Get();
    return replay != nullptr && replay->Owner().ActiveSelf();
}

void BagMappingPointInfoView::UpdateInfo(int pointNumber, int numberOfPoints, int shotNumber, int numberOfShots,
                                         const std::string& clubName)
{
    if (engine::Text* line = _pointInfoLine.Get())
        app::ExtensionsMethods::SetLocalizedTextFormat(
            *line, "BagMapping_ClubOf",
            {pointNumber, numberOfPoints, simulation::Club::GetLocalizedClubName(clubName).value_or("")});
    if (engine::Text* line = _shotNumberLine.Get())
        app::ExtensionsMethods::SetLocalizedTextFormat(*line, "BagMapping_ShotOf", {shotNumber, numberOfShots});
}

BagMappingPointInfoView& BagMappingPointInfoView::Build(engine::SceneObject& parent)
{
    engine::Image& panel = ui::Panel("BagMappingPointInfoView", parent, ui::Surface());
    ui::Place(panel.Owner(), {0.5f, 1.0f}, {0.0f, -50.0f}, {420.0f, 84.0f});
    auto* view = panel.Owner().AddComponent<BagMappingPointInfoView>();
    engine::Text& pointLine = ui::Label("PointInfoLine", panel.Owner(), "", 20, ui::TextPrimary());
    ui::Place(pointLine.Owner(), {0.0f, 1.0f}, {130.0f, -20.0f}, {250.0f, 30.0f});
    engine::Text& shotLine = ui::Label("ShotNumberLine", panel.Owner(), "", 16, ui::TextSecondary());
    ui::Place(shotLine.Owner(), {0.0f, 0.0f}, {130.0f, 22.0f}, {250.0f, 26.0f});
    engine::Button& replay = ui::FlatButton("ReplayButton", panel.Owner(), "", {70.0f, 34.0f}, false);
    ui::Place(replay.Owner(), {1.0f, 0.5f}, {-120.0f, 0.0f}, {70.0f, 34.0f});
    if (engine::Text* label = replay.Owner().GetComponentInChildren<engine::Text>())
        app::ExtensionsMethods::SetLocalizedText(*label, "PauseMenu_Replay");
    engine::Button& remove = ui::FlatButton("DeleteButton", panel.Owner(), "", {70.0f, 34.0f}, false);
    ui::Place(remove.Owner(), {1.0f, 0.5f}, {-42.0f, 0.0f}, {70.0f, 34.0f});
    if (engine::Text* label = remove.Owner().GetComponentInChildren<engine::Text>())
        app::ExtensionsMethods::SetLocalizedText(*label, "PauseMenu_Delete");
    view->_pointInfoLine = &pointLine;
    view->_shotNumberLine = &shotLine;
    view->_replayButton = &replay;
    view->_deleteButton = &remove;
    panel.Owner().SetActive(false);
    return *view;
}

} // namespace games
