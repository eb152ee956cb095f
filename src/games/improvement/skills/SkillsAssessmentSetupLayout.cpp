/*
 * Builds the Skills Assessment setup screen: a grid of target rows, each with a distance and a
 * club, followed by the game's general settings. The club panel and the confirm popup are created
 * first, because the club slots and the final step take references to them. Each control is stored
 * in the view as it is made, and FinishSetupScreen comes last because the value savers are
 * attached to those stored controls.
 */
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "games/improvement/setup/SetupLayoutBuilders.h"
#include "games/improvement/skills/SkillsAssessmentSetupView.h"
#include "hud/settings/UIValueSavers.h"
#include "hud/views/ClubSelectionDropdown.h"
#include "hud/views/ClubSelectionPanel.h"
#include "hud/views/DistanceSelectionDropdown.h"
#include "hud/views/PointerEventSource.h"

#include <string>

// The setup screen built in code in place of a designed layout. Positions are in the 1280 x 720
// reference frame; names are the paths that tests and scripts click.

namespace games
{

namespace
{

// These widths have to fit one column together: the distance group takes 40 + 4 + 90 + 4 + 40 =
// 178, the club starts at 190 and ends at 400, and the next column starts at 420.
constexpr engine::Vector2 kStepSize{40.0f, 40.0f};
constexpr engine::Vector2 kDistanceSize{90.0f, 40.0f};
constexpr engine::Vector2 kClubSize{210.0f, 40.0f};

/// A step button of a distance: a press steps once, holding it repeats.
hud::PointerEventSource* StepButton(engine::SceneObject& parent, const std::string& name, const std::string& label,
                                    float x, float y)
{
    engine::Button& button = app::ShellWidgets::FlatButton(name, parent, label, kStepSize, false);
    setup::At(button.Owner(), x, y, kStepSize);
    // The event source sits on the button's own object and is returned so that the distance row
    // can listen to the press itself.
    return button.Owner().AddComponent<hud::PointerEventSource>();
}

/// A target row's distance at (x, y): the minus step, the value and the plus step. The value's
/// slider holds the number; the steps change it.
hud::DistanceSelectionDropdown& DistanceRow(engine::SceneObject& parent, const std::string& name, float x, float y)
{
    // With x as the left edge of the group, the value button covers x + 44 to x + 134, leaving a
    // gap of 4 to the step button on either side.
    engine::Button* button = engine::DefaultControls::CreateButton(name, &parent, "", kDistanceSize);
    setup::At(button->Owner(), x + kStepSize.x + 4.0f, y, kDistanceSize);
    auto* row = button->Owner().AddComponent<hud::DistanceSelectionDropdown>();
    row->_button = button;
    row->_bgImage = button->Owner().GetComponent<engine::Image>();
    row->_selectedDistance = button->Owner().GetComponentInChildren<engine::Text>(true);
    // The caption is looked up among the button's children, so it is tested before it is styled.
    if (engine::Text* text = row->_selectedDistance.Get())
    {
        text->fontSize = 20;
        text->alignment = engine::TextAnchor::MiddleCenter;
    }
    engine::Slider* slider = engine::DefaultControls::CreateSlider("Distance", &button->Owner());
    slider->wholeNumbers = true;
    // The limits come from the view's constants, so a change of the yardage range there reaches
    // every row.
    slider->minValue = static_cast<float>(SkillsAssessmentSetupView::MinYardageValue);
    slider->maxValue = static_cast<float>(SkillsAssessmentSetupView::MaxYardageValue);
    // The slider only holds the value: the steps beside it change it.
    slider->Owner().SetActive(false);
    row->_distanceSlider = slider;
    // The step names are derived from the row's name: row 0 gives "Distance0Minus" and
    // "Distance0Plus". Renaming the row therefore also changes the paths used to click its steps.
    row->_minusBtnEvTrigger = StepButton(parent, name + "Minus", "-", x, y);
    row->_plusBtnEvTrigger = StepButton(parent, name + "Plus", "+", x + kStepSize.x + kDistanceSize.x + 8.0f, y);
    row->_clubSelectedBGColor = engine::Color::White();
    // An unselected row keeps the same colours at half opacity, for the background here and for
    // the text below.
    row->_clubUnselectedBGColor = engine::Color(1.0f, 1.0f, 1.0f, 0.5f);
    row->_clubSelectedTextColor = engine::Color::Black();
    row->_clubUnselectedTextColor = engine::Color(0.0f, 0.0f, 0.0f, 0.5f);
    return *row;
}

} // namespace

SkillsAssessmentSetupView& BuildSkillsAssessmentSetupView(engine::SceneObject& parent)
{
    // Ten target rows, five to a column: the target's caption above its distance and its club.
    constexpr int kRowsPerColumn = 5;
    constexpr float kColumnStepX = 420.0f;
    // Two steps, the value and a gap of 20: 2 * 40 + 90 + 20 = 190 from the row's left edge.
    constexpr float kClubOffsetX = 2.0f * kStepSize.x + kDistanceSize.x + 20.0f;

    // One club panel serves all the rows; each club slot below receives this same reference.
    hud::ClubSelectionPanel& clubPanel = setup::BuildClubPanel(parent, "SAClubSelectionPanel");
    ConfirmPopup& popup = setup::BuildConfirmPopup(parent, "SADeleteConfirmPopup");
    auto& view = setup::AddSetupScreen<SkillsAssessmentSetupView>(parent, "SkillsAssessmentSetupView",
                                                                   "ProfileHistory_SkillsAssesments");
    engine::SceneObject& object = view.Owner();

    engine::SceneObject& rows = setup::Group("Targets", object);
    for (int i = 0; i < SkillsAssessmentSetupView::kTargetRowCount; ++i)
    {
        const auto index = static_cast<std::size_t>(i);
        const float x = setup::kMargin + kColumnStepX * static_cast<float>(i / kRowsPerColumn);
        const float y = setup::kContentTop + setup::kSlotRowHeight * static_cast<float>(i % kRowsPerColumn);
        // Object names count from 0 while the caption shows i + 1, so "Distance0" belongs to the
        // target captioned 1.
        const std::string number = std::to_string(i);
        setup::Caption(rows, "Target" + number + "Caption", "GameImprovement_TargetNumber", x, y, {400.0f, 24.0f},
                       i + 1);
        // The row's controls sit 26 below its caption, which is 24 high. The same index is used
        // for the distance and the club, which keeps the two arrays parallel.
        view._distanceRows[index] = &DistanceRow(rows, "Distance" + number, x, y + 26.0f);
        hud::ClubSelectionDropdown& club = setup::ClubSlot(rows, "Club" + number, clubPanel);
        setup::At(club.Owner(), x + kClubOffsetX, y + 26.0f, kClubSize);
        view._clubRows[index] = &club;
    }

    // The last argument is the line of the setting, 0 to 3, so a new setting needs a free number.
    view._numberOfTargets = setup::ListRow(object, "NumberOfTargets", "GameImprovement_NumberOfTargets", 0);
    view._shotsPerTarget = setup::ListRow(object, "ShotsPerTarget", "GameImprovement_ShotsPerTarget", 1);
    view._bestShotsSelected = setup::ListRow(object, "BestShots", "GameImprovement_BestShots", 2);
    view._handednessSlider = &setup::SwitchRow(object, "Handedness", "GameImprovement_Handedness",
                                               "SkillsAssessment_Left", "SkillsAssessment_Right", 3);
    // These names repeat the ones given to the four rows above; rename them together.
    setup::GroupRowCaptions(object, {"NumberOfTargets", "ShotsPerTarget", "BestShots", "Handedness"});

    // The callback captures the view by reference and walks its row arrays, so both have to be
    // filled before this call. It adds one saver for each distance and one for each club, the
    // distances first.
    setup::FinishSetupScreen(view, popup, true, {view._handednessSlider.Get()},
                             [&view](engine::SceneObject& savers)
                             {
                                 for (const auto& row : view._distanceRows)
                                     setup::AddSaver<hud::DistanceSelectionDropdownValueSaver>(savers, row.Get());
                                 for (const auto& row : view._clubRows)
                                     setup::AddSaver<hud::ClubSelectionDropdownValueSaver>(savers, row.Get());
                             },
                             {&clubPanel});
    return view;
}

} // namespace games
