#include "games/improvement/wedgematrix/WedgeMatrixPointInfoView.h"

#include "app/core/ExtensionsMethods.h"
#include "app/localization/LocalizationManager.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hud/views/SwingTypes.h"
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

float SwingFillAmount(SwingTypes swing) { return (static_cast<float>(swing) + 1.0f) * 0.25f; }

engine::Color SwingColor(SwingTypes swing)
{
    const std::uint32_t packed = hud::SwingTypesExtensions::GetSwingTypeColor(static_cast<hud::SwingTypes>(swing));
    const auto byte = [packed](int shift) { return static_cast<float>((packed >> shift) & 0xFFu) / 255.0f; };
    return {byte(24), byte(16), byte(8), byte(0)};
}

std::string WedgeMatrixPointInfoView::CurrentSwingText(SwingTypes swing)
{
    std::string text = hud::SwingTypesExtensions::GetSwingTypeString(static_cast<hud::SwingTypes>(swing));
    if (swing != SwingTypes::OneQuarter)
        text += app::LocalizationManager::GetLocalizedString("ProfileHistory_Swing");
    return text;
}

void WedgeMatrixPointInfoView::Init(std::function<void()> replayAction, std::function<void()> deleteAction)
{
    _replayAction = std::move(replayAction);
    _deleteAction = std::move(deleteAction);
    if (!_wired)
    {
        _wired = true;
        const engine::Ref<WedgeMatrixPointInfoView> self(this);
        if (engine::Button* replay = _replayButton.Get())
            replay->onClick.AddListener(
                [self]
                {
                    if (WedgeMatrixPointInfoView* live = self.Get(); live != nullptr && live->_replayAction)
                        live->_replayAction();
                });
        if (engine::Button* remove = _deleteButton.Get())
            remove->onClick.AddListener(
                [self]
                {
                    if (WedgeMatrixPointInfoView* live = self.Get(); live != nullptr && live->_deleteAction)
                        live->_deleteAction();
                });
    }
    ShowButtons(false);
}

void WedgeMatrixPointInfoView::ShowButtons(bool show)
{
    SetButtonShown(_replayButton, show);
    SetButtonShown(_deleteButton, show);
}

bool WedgeMatrixPointInfoView::AreButtonsShown() const
{
    const engine::Button* replay = _replayButton.Get();
    return replay != nullptr && replay->Owner().ActiveSelf();
}

void WedgeMatrixPointInfoView::ShowInfo(int clubNumber, int numberOfClubs, SwingTypes swing, int swingIndex,
                                        int numberOfSwings, int shotNumber, int shotsPerBlock,
                                        const std::string& clubName)
{
    UpdateInfo(clubNumber, numberOfClubs, swing, swingIndex, numberOfSwings, shotNumber, shotsPerBlock, clubName);
}

void WedgeMatrixPointInfoView::UpdateInfo(int clubNumber, int numberOfClubs, SwingTypes swing, int swingIndex,
                                          int numberOfSwings, int shotNumber, int shotsPerBlock,
                                          const std::string& clubName)
{
    if (engine::Text* line = _pointInfoLine.Get())
        app::ExtensionsMethods::SetLocalizedTextFormat(
            *line, "WedgeMatrix_Club3",
            {clubNumber, numberOfClubs, simulation::Club::GetLocalizedClubName(clubName).value_or("")});
    if (engine::Text* line = _swinginfoLine.Get())
        app::ExtensionsMethods::SetLocalizedTextFormat(*line, "WedgeMatrix_SwingOf", {swingIndex + 1, numberOfSwings});
    if (engine::Text* line = _shotNumberLine.Get())
        app::ExtensionsMethods::SetLocalizedTextFormat(*line, "WedgeMatrix_ShotOf", {shotNumber, shotsPerBlock});
    if (engine::Image* fill = _swingTypeFill.Get())
    {
        fill->SetFillAmount(SwingFillAmount(swing));
        fill->color = SwingColor(swing);
    }
}

void WedgeMatrixPointInfoView::UpdatePanel(int, int, SwingTypes swing)
{
    if (engine::Text* label = _currentSwingLabel.Get())
    {
        app::ExtensionsMethods::ResetLocalization(*label);
        label->text = CurrentSwingText(swing);
    }
}

WedgeMatrixPointInfoView& WedgeMatrixPointInfoView::Build(engine::SceneObject& parent)
{
    engine::Image& panel = ui::Panel("WedgeMatrixPointInfoView", parent, ui::Surface());
    ui::Place(panel.Owner(), {0.5f, 1.0f}, {0.0f, -56.0f}, {460.0f, 96.0f});
    auto* view = panel.Owner().AddComponent<WedgeMatrixPointInfoView>();
    engine::Text& pointLine = ui::Label("PointInfoLine", panel.Owner(), "", 19, ui::TextPrimary());
    ui::Place(pointLine.Owner(), {0.0f, 1.0f}, {140.0f, -18.0f}, {270.0f, 28.0f});
    engine::Text& swingLine = ui::Label("SwingInfoLine", panel.Owner(), "", 15, ui::TextSecondary());
    ui::Place(swingLine.Owner(), {0.0f, 0.5f}, {140.0f, 0.0f}, {270.0f, 24.0f});
    engine::Text& shotLine = ui::Label("ShotNumberLine", panel.Owner(), "", 15, ui::TextSecondary());
    ui::Place(shotLine.Owner(), {0.0f, 0.0f}, {140.0f, 18.0f}, {270.0f, 24.0f});
    engine::Image& track = ui::Panel("SwingTypeTrack", panel.Owner(), ui::SurfaceRaised());
    ui::Place(track.Owner(), {1.0f, 1.0f}, {-80.0f, -18.0f}, {140.0f, 12.0f});
    engine::Image& fill = ui::Panel("SwingTypeFill", track.Owner(), engine::Color::White());
    ui::Stretch(fill.Owner());
    fill.type = engine::Image::Type::Filled;
    fill.fillMethod = engine::Image::FillMethod::Horizontal;
    fill.fillOrigin = 0;
    engine::Text& swingLabel = ui::Label("CurrentSwingLabel", panel.Owner(), "", 15, ui::TextPrimary());
    ui::Place(swingLabel.Owner(), {1.0f, 1.0f}, {-80.0f, -40.0f}, {140.0f, 22.0f});
    engine::Button& replay = ui::FlatButton("ReplayButton", panel.Owner(), "", {66.0f, 32.0f}, false);
    ui::Place(replay.Owner(), {1.0f, 0.0f}, {-116.0f, 24.0f}, {66.0f, 32.0f});
    if (engine::Text* label = replay.Owner().GetComponentInChildren<engine::Text>())
        app::ExtensionsMethods::SetLocalizedText(*label, "PauseMenu_Replay");
    engine::Button& remove = ui::FlatButton("DeleteButton", panel.Owner(), "", {66.0f, 32.0f}, false);
    ui::Place(remove.Owner(), {1.0f, 0.0f}, {-44.0f, 24.0f}, {66.0f, 32.0f});
    if (engine::Text* label = remove.Owner().GetComponentInChildren<engine::Text>())
        app::ExtensionsMethods::SetLocalizedText(*label, "PauseMenu_Delete");
    view->_pointInfoLine = &pointLine;
    view->_swinginfoLine = &swingLine;
    view->_shotNumberLine = &shotLine;
    view->_swingTypeFill = &fill;
    view->_currentSwingLabel = &swingLabel;
    view->_replayButton = &replay;
    view->_deleteButton = &remove;
    panel.Owner().SetActive(false);
    return *view;
}

} // namespace games
