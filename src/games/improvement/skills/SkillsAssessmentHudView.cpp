/*
 * Fills and builds the target strip of the range HUD. Build creates the labels and stores them in
 * the view; UpdatePanel later writes the active target's numbers into those same references, so a
 * label that was never set or no longer exists is skipped. The statistics come from the target's
 * lazy getters, which means that refreshing the strip can be what triggers their calculation.
 */
#include "games/improvement/skills/SkillsAssessmentHudView.h"

#include "app/core/ExtensionsMethods.h"
#include "app/settings/UnitsConverter.h"
#include "app/widgets/drawing/CogIcon.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/math/Rounding.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "games/improvement/skills/SkillsAssessmentData.h"

#include <string>

namespace games
{

namespace ui = app::ShellWidgets;

namespace
{

void SetText(const engine::Ref<engine::Text>& label, const std::string& text)
{
    // The reference is resolved once and tested, so a missing label leaves the rest of the panel
    // to update normally.
    if (engine::Text* live = label.Get())
        live->text = text;
}

} // namespace

// The target is not const because GreenAccuracy, Hits and Misses may recompute and cache its
// statistics when a shot was added or removed since the last read.
void SkillsAssessmentHudView::UpdatePanel(SkillAssessmentTargetSetup* target, int targetNum, int maxTargets,
                                          int maxShotsPerPoint)
{
    // Separates "no shots yet", shown as "-", from a real 0%. Rounding is half to even: 1 hit in 8
    // shots is 12.5 and reads "12%".
    const bool hasShots = target != nullptr && !target->Shots().empty();
    SetText(_accuracy,
            hasShots ? std::to_string(engine::rounding::RoundHalfEvenToInt(target->GreenAccuracy() * 100.0f)) + "%"
                     : "-");
    // The second number is the shot limit, not the shots hit so far: 2 hits after 5 shots with a
    // limit of 10 read "2/10".
    SetText(_hits, std::to_string(target != nullptr ? target->Hits() : 0) + "/" + std::to_string(maxShotsPerPoint));
    SetText(_misses, std::to_string(target != nullptr ? target->Misses() : 0));
    if (engine::Text* number = _targetNumber.Get())
        app::ExtensionsMethods::SetLocalizedTextFormat(*number, "SkillsAssessment_TargetOf", {targetNum, maxTargets});
    // Distance is held in yards, so it is converted to the user's unit before rounding; rounding
    // first would add an error to the converted value. Both distance labels receive this one text.
    const std::string distance = target != nullptr ? std::to_string(engine::rounding::RoundHalfEvenToInt(
                                                         app::UnitsConverter::Instance().GetDistance(target->Distance)))
                                                   : std::string("0");
    SetText(_targetDistance, distance);
    SetText(_distanceValue, distance);
    SetText(_targetDistanceUnit, app::UnitsConverter::CurrentDistanceUnitsShort());
}

SkillsAssessmentHudView& SkillsAssessmentHudView::Build(engine::SceneObject& parent)
{
    // A wider strip: the extended layout carries the target's numbers.
    static constexpr Layout kLayout{.name = "SkillsAssessmentHudView",
                                    .geometry = {.x = 24.0f,
                                                 .width = 400.0f,
                                                 .settingsButtonX = 8.0f,
                                                 .settingsButtonWidth = 110.0f,
                                                 .extendedX = -8.0f,
                                                 .extendedSize = {272.0f, 52.0f}},
                                    .animatorName = "SkillsAssessmentHud"};
    Builder build(parent, kLayout);
    auto* view = build.Strip().AddComponent<SkillsAssessmentHudView>();
    const auto label = [&build](const char* name, float x, float y, float width, int size)
    {
        engine::Text& text = ui::Label(name, build.Extended(), "", size, ui::TextPrimary());
        // Callers give the left edge, while the position passed on is the label's middle: x 128
        // and width 60 give 158. The label then ends at 188, just before Misses starts at 190.
        ui::Place(text.Owner(), {0.0f, 0.5f}, {x + width / 2.0f, y}, {width, 22.0f});
        return &text;
    };
    view->_targetNumber = label("TargetNumber", 4.0f, 12.0f, 120.0f, 14);
    view->_targetDistance = label("TargetDistance", 4.0f, -12.0f, 40.0f, 16);
    view->_targetDistanceUnit = label("TargetDistanceUnit", 44.0f, -12.0f, 40.0f, 14);
    view->_distanceValue = label("DistanceValue", 84.0f, -12.0f, 40.0f, 14);
    view->_accuracy = label("Accuracy", 128.0f, 12.0f, 60.0f, 14);
    view->_hits = label("Hits", 128.0f, -12.0f, 60.0f, 14);
    view->_misses = label("Misses", 190.0f, -12.0f, 30.0f, 14);
    engine::Button& inner = build.InnerSettingsButton({1.0f, 0.5f}, {-6.0f, 0.0f}, {44.0f, 36.0f}, nullptr);
    app::CogIcon::AddTo(inner.Owner(), 28.0f);
    // SettingsButtonInSettings() hands this reference to the base class, so it is stored before
    // Finish receives the view.
    view->_settingsButtonInSettings = &inner;
    build.Finish(*view);
    return *view;
}

} // namespace games
