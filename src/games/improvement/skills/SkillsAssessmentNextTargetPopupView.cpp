/*
 * Fills and builds the popup shown between two targets. Build creates the card, its labels and its
 * buttons from the shared popup builder; Init then writes the coming target into the labels and
 * hands the three button actions to the base class. Build has to come first, because Init reaches
 * the labels through the references that Build stores.
 */
#include "games/improvement/skills/SkillsAssessmentNextTargetPopupView.h"

#include "app/core/ExtensionsMethods.h"
#include "app/settings/UnitsConverter.h"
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

// The button captions are plain texts, not localisation keys.
constexpr NextPointPopupView::Layout kLayout{.name = "SkillsAssessmentNextTargetPopupView",
                                             .geometry = NextPointPopupView::kCardGeometry,
                                             .redoButtonName = "RedoTargetButton",
                                             .returnToPrevShot = {"SkillsAssessment_RedoShot", true},
                                             .redo = {"SkillsAssessment_RedoTarget", true},
                                             .proceed = {"SkillsAssessment_Proceed", true}};

} // namespace

// Reads the setup only for its distance and club name and keeps no reference to it here. The
// distance is in yards and is converted to the user's unit before rounding.
void SkillsAssessmentNextTargetPopupView::Init(const SkillAssessmentTargetSetup& setup, int targetNumber,
                                               std::function<void()> onProceedCallback,
                                               std::function<void()> onRedoPrevCallback,
                                               std::function<void()> onReturnToPrevCallback)
{
    if (engine::Text* number = _targetNumber.Get())
        app::ExtensionsMethods::SetLocalizedTextFormat(*number, "SkillsAssessment_NextUp", {targetNumber});
    if (engine::Text* distance = _targetDistance.Get())
        distance->text = std::to_string(
            engine::rounding::RoundHalfEvenToInt(app::UnitsConverter::Instance().GetDistance(setup.Distance)));
    // The club name is optional; value_or avoids reading an absent one and passes an empty text
    // instead.
    ShowClub(setup.ClubInfo.ClubName.value_or(""));
    // All three callbacks have the same type, so swapping two of them still compiles. The order is
    // proceed, redo, return to the previous shot.
    WireButtons(std::move(onProceedCallback), std::move(onRedoPrevCallback), std::move(onReturnToPrevCallback));
}

SkillsAssessmentNextTargetPopupView& SkillsAssessmentNextTargetPopupView::Build(engine::SceneObject& parent)
{
    // The button captions are plain texts, not localisation keys.
    Builder build(parent, kLayout);
    auto* view = build.Card().AddComponent<SkillsAssessmentNextTargetPopupView>();
    // The four labels are stacked 40 units apart, from -30 down to -150; an extra line needs the
    // ones below it moved as well.
    view->_targetNumber = &build.Label("TargetNumber", -30.0f, 22, ui::TextPrimary());
    view->_targetDistance = &build.Label("TargetDistance", -70.0f, 26, ui::Accent());
    view->_clubName = &build.Label("ClubName", -110.0f, 20, ui::TextSecondary());
    view->_countdown = &build.Label("Countdown", -150.0f, 22, ui::TextPrimary());
    // Finish returns the redo button, so RedoButton() gives null until this assignment.
    view->_redoPrevTargetButton = &build.Finish(*view);
    return *view;
}

} // namespace games
