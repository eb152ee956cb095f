/*
 * Builds and refreshes a small panel of captions and values for the shot on show. Build creates
 * the panel, adds the view to it and stores the value labels in the view's references; UpdateInfo
 * later rewrites only those labels, so it can run for every shot without building anything.
 * Captions get their localized text once, in Build, and no reference to them is kept.
 */
#include "games/improvement/skills/SkillsAssessmentTargetInfoView.h"

#include "app/core/ExtensionsMethods.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace games
{

namespace ui = app::ShellWidgets;

namespace
{

// A label that is not set is skipped, so a view with only some labels wired can still be updated.
void SetText(const engine::Ref<engine::Text>& label, const std::string& text)
{
    if (engine::Text* live = label.Get())
        live->text = text;
}

} // namespace

void SkillsAssessmentTargetInfoView::UpdateInfo(const std::string& targetDistance, int shotNumber, int maxShots,
                                                const std::string& distanceToPinString,
                                                const std::string& handicapString)
{
    SetText(_targetDistance, targetDistance);
    // The other three texts arrive ready to show; this line is made from a text key and the two
    // numbers.
    ShowShotLine(_shotLine, "BagMapping_ShotOf", shotNumber, maxShots);
    SetText(_distanceToPin, distanceToPinString);
    SetText(_handicap, handicapString);
}

SkillsAssessmentTargetInfoView& SkillsAssessmentTargetInfoView::Build(engine::SceneObject& parent)
{
    engine::Image& panel = BuildPanel("SkillsAssessmentTargetInfoView", parent, {0.0f, -kPanelTop}, {600.0f, 96.0f});
    auto* view = panel.Owner().AddComponent<SkillsAssessmentTargetInfoView>();
    // Columns start 132 apart (16, 148, 280) and each label is 126 wide, which leaves a gap of 6.
    const auto caption = [&panel](const char* name, const char* key, float x)
    {
        engine::Text& text = ui::Label(name, panel.Owner(), "", 13, ui::TextSecondary());
        app::ExtensionsMethods::SetLocalizedText(text, key);
        ui::Place(text.Owner(), {0.0f, 1.0f}, {x, -16.0f}, {126.0f, 22.0f});
    };
    const auto value = [&panel](const char* name, float x, float y, int size)
    {
        engine::Text& text = ui::Label(name, panel.Owner(), "", size, ui::TextPrimary());
        ui::Place(text.Owner(), {0.0f, 1.0f}, {x, y}, {126.0f, 30.0f});
        return &text;
    };
    // Three columns left of the replay and delete buttons.
    caption("TargetCaption", "SkillsAssessment_Target", 16.0f);
    caption("DistanceToPinCaption", "SkillsAssessment_DistanceToPin", 148.0f);
    caption("HandicapCaption", "SkillsAssessment_DynamicHandicap", 280.0f);
    view->_targetDistance = value("TargetDistance", 16.0f, -44.0f, 20);
    view->_distanceToPin = value("DistanceToPin", 148.0f, -44.0f, 20);
    view->_handicap = value("Handicap", 280.0f, -44.0f, 20);
    view->_shotLine = value("ShotLine", 16.0f, -76.0f, 14);
    FinishPanel(*view, kRightEdgeButtons);
    return *view;
}

} // namespace games
