#include "games/improvement/skills/SkillsAssessmentTargetInfoView.h"

#include "app/core/ExtensionsMethods.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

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

void SetText(const engine::Ref<engine::Text>& label, const std::string& text)
{
    if (engine::Text* live = label.Get())
        live->text = text;
}

} // namespace

void SkillsAssessmentTargetInfoView::Init(std::function<void()> onReplayButtonClick,
                                          std::function<void()> onDeleteButtonClick)
{
    _replayAction = std::move(onReplayButtonClick);
    _deleteAction = std::move(onDeleteButtonClick);
    if (!_wired)
    {
        _wired = true;
        const engine::Ref<SkillsAssessmentTargetInfoView> self(this);
        if (engine::Button* replay = _replayButton.Get())
            replay->onClick.AddListener(
                [self]
                {
                    if (SkillsAssessmentTargetInfoView* live = self.Get(); live != nullptr && live->_replayAction)
                        live->_replayAction();
                });
        if (engine::Button* remove = _deleteButton.Get())
            remove->onClick.AddListener(
                [self]
                {
                    if (SkillsAssessmentTargetInfoView* live = self.Get(); live != nullptr && live->_deleteAction)
                        live->_deleteAction();
                });
    }
    ShowButtons(false);
}

void SkillsAssessmentTargetInfoView::ShowButtons(bool show)
{
    SetButtonShown(_replayButton, show);
    SetButtonShown(_deleteButton, show);
}

bool SkillsAssessmentTargetInfoView::AreButtonsShown() const
{
    const engine::Button* replay = _replayButton.Get();
    return replay != nullptr && replay->Owner().ActiveSelf();
}

void SkillsAssessmentTargetInfoView::UpdateInfo(const std::string& targetDistance, int shotNumber, int maxShots,
                                                const std::string& distanceToPinString,
                                                const std::string& handicapString)
{
    SetText(_targetDistance, targetDistance);
    if (engine::Text* line = _shotLine.Get())
        app::ExtensionsMethods::SetLocalizedTextFormat(*line, "BagMapping_ShotOf", {shotNumber, maxShots});
    SetText(_distanceToPin, distanceToPinString);
    SetText(_handicap, handicapString);
}

SkillsAssessmentTargetInfoView& SkillsAssessmentTargetInfoView::Build(engine::SceneObject& parent)
{
    engine::Image& panel = ui::Panel("SkillsAssessmentTargetInfoView", parent, ui::Surface());
    ui::Place(panel.Owner(), {0.5f, 1.0f}, {0.0f, -56.0f}, {520.0f, 96.0f});
    auto* view = panel.Owner().AddComponent<SkillsAssessmentTargetInfoView>();
    const auto caption = [&panel](const char* name, const char* key, float x)
    {
        engine::Text& text = ui::Label(name, panel.Owner(), "", 13, ui::TextSecondary());
        app::ExtensionsMethods::SetLocalizedText(text, key);
        ui::Place(text.Owner(), {0.0f, 1.0f}, {x, -16.0f}, {120.0f, 22.0f});
    };
    const auto value = [&panel](const char* name, float x, float y, int size)
    {
        engine::Text& text = ui::Label(name, panel.Owner(), "", size, ui::TextPrimary());
        ui::Place(text.Owner(), {0.0f, 1.0f}, {x, y}, {120.0f, 30.0f});
        return &text;
    };
    caption("TargetCaption", "SkillsAssessment_Target", 70.0f);
    caption("DistanceToPinCaption", "SkillsAssessment_DistanceToPin", 190.0f);
    caption("HandicapCaption", "SkillsAssessment_DynamicHandicap", 310.0f);
    view->_targetDistance = value("TargetDistance", 70.0f, -44.0f, 20);
    view->_distanceToPin = value("DistanceToPin", 190.0f, -44.0f, 20);
    view->_handicap = value("Handicap", 310.0f, -44.0f, 20);
    view->_shotLine = value("ShotLine", 70.0f, -76.0f, 14);
    engine::Button& replay = ui::FlatButton("ReplayButton", panel.Owner(), "", {70.0f, 34.0f}, false);
    ui::Place(replay.Owner(), {1.0f, 0.5f}, {-120.0f, 0.0f}, {70.0f, 34.0f});
    if (engine::Text* label = replay.Owner().GetComponentInChildren<engine::Text>())
        app::ExtensionsMethods::SetLocalizedText(*label, "PauseMenu_Replay");
    engine::Button& remove = ui::FlatButton("DeleteButton", panel.Owner(), "", {70.0f, 34.0f}, false);
    ui::Place(remove.Owner(), {1.0f, 0.5f}, {-42.0f, 0.0f}, {70.0f, 34.0f});
    if (engine::Text* label = remove.Owner().GetComponentInChildren<engine::Text>())
        app::ExtensionsMethods::SetLocalizedText(*label, "PauseMenu_Delete");
    view->_replayButton = &replay;
    view->_deleteButton = &remove;
    panel.Owner().SetActive(false);
    return *view;
}

} // namespace games
