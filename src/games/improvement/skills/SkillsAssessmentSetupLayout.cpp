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

#include <string>

// The setup screen built in code in place of a designed layout. Positions are in the 1280 x 720
// reference frame; names are the paths that tests and scripts click.

namespace games
{

namespace
{

/// A target row's distance: the button showing it, the minus and plus steps and its slider.
hud::DistanceSelectionDropdown& DistanceRow(engine::SceneObject& parent, const std::string& name)
{
    engine::Button* button = engine::DefaultControls::CreateButton(name, &parent, "", setup::kSlotSize);
    auto* row = button->Owner().AddComponent<hud::DistanceSelectionDropdown>();
    row->_button = button;
    row->_bgImage = button->Owner().GetComponent<engine::Image>();
    row->_selectedDistance = button->Owner().GetComponentInChildren<engine::Text>(true);
    engine::Slider* slider = engine::DefaultControls::CreateSlider("Distance", &button->Owner());
    slider->wholeNumbers = true;
    slider->minValue = static_cast<float>(SkillsAssessmentSetupView::MinYardageValue);
    slider->maxValue = static_cast<float>(SkillsAssessmentSetupView::MaxYardageValue);
    row->_distanceSlider = slider;
    row->_clubSelectedBGColor = engine::Color::White();
    row->_clubUnselectedBGColor = engine::Color(1.0f, 1.0f, 1.0f, 0.5f);
    row->_clubSelectedTextColor = engine::Color::Black();
    row->_clubUnselectedTextColor = engine::Color(0.0f, 0.0f, 0.0f, 0.5f);
    return *row;
}

} // namespace

SkillsAssessmentSetupView& BuildSkillsAssessmentSetupView(engine::SceneObject& parent)
{
    hud::ClubSelectionPanel& clubPanel = setup::BuildClubPanel(parent);
    ConfirmPopup& popup = setup::BuildConfirmPopup(parent);
    auto& view = setup::AddSetupScreen<SkillsAssessmentSetupView>(parent, "SkillsAssessmentSetupView");
    engine::SceneObject& object = view.Owner();

    engine::SceneObject& rows = setup::Group("Targets", object);
    for (int i = 0; i < SkillsAssessmentSetupView::kTargetRowCount; ++i)
    {
        const auto index = static_cast<std::size_t>(i);
        view._distanceRows[index] = &DistanceRow(rows, "Distance" + std::to_string(i));
        view._clubRows[index] = &setup::ClubSlot(rows, "Club" + std::to_string(i), clubPanel);
    }

    view._numberOfTargets = engine::DefaultControls::CreateDropdown("NumberOfTargets", &object, setup::kListSize);
    view._shotsPerTarget = engine::DefaultControls::CreateDropdown("ShotsPerTarget", &object, setup::kListSize);
    view._bestShotsSelected = engine::DefaultControls::CreateDropdown("BestShots", &object, setup::kListSize);
    view._handednessSlider = &setup::BinarySlider("Handedness", object);

    setup::FinishSetupScreen(view, popup, true, {view._handednessSlider.Get()},
                             [&view](engine::SceneObject& savers)
                             {
                                 for (const auto& row : view._distanceRows)
                                     setup::AddSaver<hud::DistanceSelectionDropdownValueSaver>(savers, row.Get());
                                 for (const auto& row : view._clubRows)
                                     setup::AddSaver<hud::ClubSelectionDropdownValueSaver>(savers, row.Get());
                             });
    return view;
}

} // namespace games
