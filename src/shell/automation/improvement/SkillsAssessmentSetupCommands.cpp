/*
 * Works the Skills Assessment setup screen for a script by pressing, sliding and typing on its
 * controls, and prints what the screen then holds. Register() binds command names to handlers,
 * which look the open view up afresh through SetupView() or Bar() on each run. Handlers that take
 * arguments check their words before touching a control and report a refusal as a ScriptError.
 * Lists go through Choose() or PickDropdownRow(), distances through StepDistance(), and the preset
 * commands share the bar returned by Bar().
 */
#include "shell/automation/improvement/SkillsAssessmentSetupCommands.h"

#include "app/localization/LocalizationManager.h"
#include "app/settings/UnitsConverter.h"
#include "engine/core/Engine.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputQueue.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "games/improvement/setup/SetupPresetsView.h"
#include "games/improvement/skills/SkillsAssessmentSetupView.h"
#include "hud/views/ClubSelectionDropdown.h"
#include "hud/views/DistanceSelectionDropdown.h"
#include "hud/views/PointerEventSource.h"
#include "shell/automation/driver/DropdownPress.h"
#include "shell/automation/driver/Pointer.h"
#include "shell/automation/driver/ScriptCommand.h"
#include "shell/automation/driver/ScriptDriver.h"
#include "shell/automation/driver/ScriptError.h"
#include "shell/automation/driver/ScriptText.h"
#include "shell/automation/improvement/ImprovementScreens.h"
#include "shell/automation/improvement/ScreenButtons.h"
#include "shell/automation/improvement/SetupClubSlots.h"
#include "simulation/clubs/Club.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

namespace app::automation
{

namespace
{

using games::SkillsAssessmentSetupView;

SkillsAssessmentSetupView& SetupView()
{
    return RequireScreen(FindActiveScreen<SkillsAssessmentSetupView>(),
                         "the Skills Assessment setup screen is not open");
}

/// Picks the list's entry showing `text` as a user does: a press on the list, then on its row.
void Choose(const engine::Ref<engine::Dropdown>& list, const std::string& text, const char* what)
{
    engine::Dropdown* live = list.Get();
    // The checks for a missing list, a locked list and an unknown entry all run before the first
    // press, so a refused choice leaves the setup as it was and names its cause.
    if (live == nullptr)
        throw ScriptError(std::string("the screen has no ") + what + " list");
    if (!live->IsInteractable())
        throw ScriptError(std::string("the ") + what + " list is locked");
    const bool offered = std::any_of(live->options.begin(), live->options.end(),
                                     [&text](const engine::Dropdown::OptionData& option) { return option.text == text; });
    if (!offered)
        throw ScriptError(std::string("the ") + what + " list has no entry " + ScriptText::Quote(text));
    PickDropdownRow(*live, text, std::string("the ") + what + " list");
}

// Reads an entry's text for PrintSetup() without failing: a missing list, no selection (a negative
// value) or a value past the last entry gives "-". With three entries, values 0 to 2 are looked up
// and 3 gives "-".
std::string Shown(const engine::Ref<engine::Dropdown>& list)
{
    const engine::Dropdown* live = list.Get();
    if (live == nullptr || live->Value() < 0 || live->Value() >= static_cast<int>(live->options.size()))
        return "-";
    return live->options[static_cast<std::size_t>(live->Value())].text;
}

/// Brings target row `row`'s distance to `distance` with its "-" and "+" buttons, a press a step.
void StepDistance(hud::DistanceSelectionDropdown& picker, int distance, int row)
{
    const std::string name = "target row " + std::to_string(row);
    // The picker's value is a float, so it is rounded to a whole number at the start and again
    // after each press before comparing. From 100 to 103 with steps of one the loop presses +
    // three times; with the distance already right it presses nothing.
    for (int shown = static_cast<int>(std::lround(picker.Value())); shown != distance;)
    {
        const bool up = shown < distance;
        hud::PointerEventSource* step = (up ? picker._plusBtnEvTrigger : picker._minusBtnEvTrigger).Get();
        if (step == nullptr)
            throw ScriptError(name + " has no " + (up ? "+" : "-") + " button");
        Pointer::Press(step->Owner(), std::string("the ") + (up ? "+" : "-") + " button of " + name);
        const int now = static_cast<int>(std::lround(picker.Value()));
        // A press that leaves the rounded value unchanged would repeat forever, so it ends the
        // command, for example at the end of the picker's range.
        if (now == shown)
            throw ScriptError(name + " stays at " + std::to_string(shown) + " when its " + (up ? "+" : "-") +
                              " button is pressed");
        shown = now;
    }
}

// A row's distance in the unit shown and, optionally, its club ("7 IRON").
void SetTarget(const ScriptCommand& command)
{
    if (command.words.size() < 2)
        throw ScriptError("needs 'ROW DISTANCE [CLUB]' (row 1 to 10, the distance in the unit shown)");
    const int row = WholeNumber(command.words[0], "a row number");
    // Rows count from 1 for the script and from 0 in the view's arrays, so this bound must hold
    // before row - 1 is used as an index: row 3 becomes index 2.
    if (row < 1 || row > SkillsAssessmentSetupView::kTargetRowCount)
        throw ScriptError("rows are 1 to " + std::to_string(SkillsAssessmentSetupView::kTargetRowCount));
    const int distance = WholeNumber(command.words[1], "a whole distance");
    if (distance < SkillsAssessmentSetupView::MinYardageValue || distance > SkillsAssessmentSetupView::MaxYardageValue)
        throw ScriptError("distances are " + std::to_string(SkillsAssessmentSetupView::MinYardageValue) + " to " +
                          std::to_string(SkillsAssessmentSetupView::MaxYardageValue));
    SkillsAssessmentSetupView& view = SetupView();
    const auto index = static_cast<std::size_t>(row - 1);
    hud::DistanceSelectionDropdown* picker = view._distanceRows[index].Get();
    hud::ClubSelectionDropdown* club = view._clubRows[index].Get();
    // A picker counts as usable only when its own button exists and takes clicks; PrintSetup()
    // uses the same test for "enabled".
    if (picker == nullptr || picker->_button.Get() == nullptr || !picker->_button->IsInteractable())
        throw ScriptError("target row " + std::to_string(row) + " is locked or not in use");
    std::optional<simulation::ClubInfo> chosen;
    // The club is parsed and its list checked before the distance is stepped, so a wrong or locked
    // club leaves the row's distance untouched. It is optional, and its name may span several
    // words: in "3 150 7 IRON" it starts at word index 2.
    if (command.words.size() > 2)
    {
        chosen = NamedClub(command, 2);
        if (club == nullptr || club->BlockClubSelection)
            throw ScriptError("the club of target row " + std::to_string(row) + " is locked");
    }
    StepDistance(*picker, distance, row);
    if (chosen)
        PickSlotClub(club, row, *chosen);
}

void SetShots(const ScriptCommand& command)
{
    if (command.words.empty() || command.words.size() > 2)
        throw ScriptError("needs 'SHOTS [BEST]'");
    SkillsAssessmentSetupView& view = SetupView();
    // Shots are picked first, and the best-shots entries are looked at only after that pick, so
    // BEST is checked against the list as it stands then. If BEST is refused, the new SHOTS value
    // stays.
    Choose(view._shotsPerTarget, command.words[0], "shots-per-target");
    if (command.words.size() == 2)
        Choose(view._bestShotsSelected, command.words[1], "best-shots");
}

void SetHand(const ScriptCommand& command)
{
    // Anything but exactly one word becomes an empty string, so the single test below turns away
    // no word, several words and a wrong word alike, quoting the whole argument.
    const std::string hand = command.words.size() == 1 ? command.words[0] : std::string();
    if (hand != "left" && hand != "right")
        throw ScriptError("needs left or right, got " + ScriptText::Quote(command.argument));
    engine::Slider* slider = SetupView()._handednessSlider.Get();
    if (slider == nullptr || !slider->IsInteractable())
        throw ScriptError("the handedness slider is locked");
    // The slider is a switch with left at 0 and right at 1; PrintSetup() reads 0 as left in the
    // same way.
    Pointer::Slide(slider->Owner(), hand == "left" ? 0.0f : 1.0f, "the handedness switch");
}

games::SetupPresetsView& Bar()
{
    games::SetupPresetsView* bar = SetupView()._setupPresetsView.Get();
    if (bar == nullptr)
        throw ScriptError("the setup screen has no preset bar");
    return *bar;
}

// A bar entry by its key ("SkillsAssessment_PresetShort") or by the text it shows.
void SelectPreset(const ScriptCommand& command)
{
    if (command.argument.empty())
        throw ScriptError("needs a preset's key or name");
    games::SetupPresetsView& bar = Bar();
    engine::Dropdown* list = bar._presetDropdown.Get();
    if (list == nullptr || !list->IsInteractable())
        throw ScriptError("the preset bar is locked");
    const auto offers = [list](const std::string& text)
    {
        return std::any_of(list->options.begin(), list->options.end(),
                           [&text](const engine::Dropdown::OptionData& option) { return option.text == text; });
    };
    // The argument is tried as a localization key first, then as the shown name. If the localized
    // text is not among the entries, the argument itself is taken, so a name that is no key still
    // works.
    const std::string localized = LocalizationManager::GetLocalizedString(command.argument);
    const std::string& entry = offers(localized) ? localized : command.argument;
    if (!offers(entry))
        throw ScriptError("the preset bar has no entry " + ScriptText::Quote(command.argument));
    PickDropdownRow(*list, entry, "the preset list");
}

void Randomize(const ScriptCommand& command)
{
    if (command.words.size() != 2)
        throw ScriptError("needs 'MIN MAX' in the unit shown");
    const int minimum = WholeNumber(command.words[0], "a whole minimum");
    const int maximum = WholeNumber(command.words[1], "a whole maximum");
    games::SetupPresetsView& bar = Bar();
    engine::Dropdown* list = bar._presetDropdown.Get();
    if (list == nullptr || !list->IsInteractable())
        throw ScriptError("the preset bar is locked");
    // The randomizer entry of the preset list shows the distance range and its generate button.
    PickDropdownRow(*list, LocalizationManager::GetLocalizedString(games::SetupPresetsView::RandomizerOptionKey),
                    "the preset list");
    // The sliders are fetched after the randomizer entry is picked, because that entry brings them
    // up. For "50 120" the low one goes to 50 and the high one to 120, and Generate comes last so
    // that it uses the new range.
    engine::Slider* low = bar._minDistance.Get();
    engine::Slider* high = bar._maxDistance.Get();
    if (low == nullptr || high == nullptr)
        throw ScriptError("the preset bar offers no distance range");
    Pointer::Slide(low->Owner(), static_cast<float>(minimum), "the minimum distance slider");
    Pointer::Slide(high->Owner(), static_cast<float>(maximum), "the maximum distance slider");
    PressShownButton(bar._generateButton.Get(), "the Generate button");
}

/// Types `name` into the preset name field as a person does: the field focused (pressed unless
/// the bar gave it the focus), its text taken back with the backspace key, the name typed.
void TypeName(engine::InputField& input, const std::string& name)
{
    if (!input.IsFocused())
        Pointer::Press(input.Owner(), "the preset name field");
    engine::InputQueue& keys = engine::Engine::Instance().Input();
    // The cursor is put at the end first, since backspace takes characters only before it; from
    // the middle of the old text the rest would stay.
    keys.Inject(engine::InputEvent::Edit(engine::EditKey::End));
    // One backspace per unit of the old text's length, so "Short" gets five. The count holds while
    // the text is unchanged during the loop, that is, as long as queued keys wait for a frame.
    for (std::size_t i = 0; i < input.GetText().size(); ++i)
        keys.Inject(engine::InputEvent::Edit(engine::EditKey::Backspace));
    keys.Inject(engine::InputEvent::Typed(name));
    // Frames run during the wait and may take the field away, so it is watched through a Ref and
    // tested for null instead of through the plain reference.
    const engine::Ref<engine::InputField> live(&input);
    // Waits up to one second for the field to hold exactly the name. A field that cuts or drops
    // characters fails here, and the message shows what it kept.
    if (!Pointer::RunFramesUntil(1.0, [&live, &name] { return live.Get() != nullptr && live->GetText() == name; }))
        throw ScriptError("the preset name field took " +
                          ScriptText::Quote(live.Get() != nullptr ? live->GetText() : std::string()) + ", not " +
                          ScriptText::Quote(name));
}

void SaveAs(const ScriptCommand& command)
{
    if (command.argument.empty())
        throw ScriptError("needs a preset name");
    games::SetupPresetsView& bar = Bar();
    PressShownButton(bar._savePresetButton.Get(), "the save-preset button");
    engine::InputField* input = bar._presetNameInput.Get();
    if (input == nullptr)
        throw ScriptError("the preset bar has no name field");
    TypeName(*input, command.argument);
    engine::Button* save = bar._saveButton.Get();
    // A disabled Save means the bar turns the name down. Cancel is pressed before the error so the
    // bar leaves its name entry and later commands do not meet it half open.
    if (save == nullptr || !save->IsInteractable())
    {
        PressShownButton(bar._cancelButton.Get(), "the Cancel button");
        throw ScriptError("the name " + ScriptText::Quote(command.argument) + " cannot be used");
    }
    Pointer::Press(save->Owner(), "the Save button");
    // If the edit area is still active after Save, the preset counts as not stored, and Cancel is
    // pressed before the error, as above. Success is therefore recognised by the area being gone.
    if (const engine::SceneObject* edit = bar._editContent.Get(); edit != nullptr && edit->ActiveSelf())
    {
        PressShownButton(bar._cancelButton.Get(), "the Cancel button");
        throw ScriptError("the preset " + ScriptText::Quote(command.argument) + " was not stored");
    }
}

// One line for the screen and one per target row, so a run can check what the game will get.
void PrintSetup()
{
    SkillsAssessmentSetupView& view = SetupView();
    const engine::Slider* hand = view._handednessSlider.Get();
    const bool listsLocked = view._numberOfTargets.Get() != nullptr && !view._numberOfTargets->IsInteractable();
    const games::SetupPresetsView* bar = view._setupPresetsView.Get();
    // The words come in a fixed order so a run can compare the line as text, for example: sa-setup
    // targets 5 shots 3 best 2 hand left preset Short unit yd lists free.
    std::cout << "sa-setup targets " << Shown(view._numberOfTargets) << " shots " << Shown(view._shotsPerTarget)
              << " best " << Shown(view._bestShotsSelected) << " hand "
              << (hand != nullptr && hand->Value() <= 0.0f ? "left" : "right") << " preset "
              << (bar != nullptr ? bar->SelectedText() : std::string("-")) << " unit "
              << (UnitsConverter::Instance().IsMetricsEnabled() ? "m" : "yd")
              << (listsLocked ? " lists locked" : " lists free") << std::endl;
    for (int row = 0; row < SkillsAssessmentSetupView::kTargetRowCount; ++row)
    {
        const auto index = static_cast<std::size_t>(row);
        const hud::DistanceSelectionDropdown* picker = view._distanceRows[index].Get();
        const hud::ClubSelectionDropdown* club = view._clubRows[index].Get();
        const bool enabled = picker != nullptr && picker->_button.Get() != nullptr && picker->_button->IsInteractable();
        std::ostringstream line;
        // Missing parts print as distance 0 and club "-" instead of failing. A full line reads:
        // sa-target 3 150 7 IRON enabled.
        line << "sa-target " << row + 1 << " " << (picker != nullptr ? static_cast<int>(picker->Value()) : 0) << " "
             << (club != nullptr ? club->ClubInfo().ClubName.value_or("-") : std::string("-"))
             << (enabled ? " enabled" : " disabled");
        std::cout << line.str() << std::endl;
    }
}

} // namespace

void SkillsAssessmentSetupCommands::Register(ScriptDriver& driver)
{
    driver.Register({"sa-targets", "COUNT", "choose the number of targets (1 to 10) on the Skills Assessment setup"},
                    [](const ScriptCommand& command)
                    {
                        if (command.words.size() != 1)
                            throw ScriptError("needs the number of targets");
                        Choose(SetupView()._numberOfTargets, command.words[0], "number-of-targets");
                    });
    driver.Register({"sa-target", "ROW DISTANCE [CLUB]",
                     "step target ROW's distance (unit shown) with its -/+ buttons and optionally pick its club (e.g. 7 IRON)"},
                    [](const ScriptCommand& command) { SetTarget(command); });
    driver.Register({"sa-shots", "SHOTS [BEST]", "choose the shots per target and optionally the best shots kept"},
                    [](const ScriptCommand& command) { SetShots(command); });
    driver.Register({"sa-hand", "left|right", "set the Skills Assessment setup's handedness"},
                    [](const ScriptCommand& command) { SetHand(command); });
    driver.Register({"sa-preset", "KEY|NAME", "select a preset of the Skills Assessment setup's bar"},
                    [](const ScriptCommand& command) { SelectPreset(command); });
    driver.Register({"sa-randomize", "MIN MAX", "pick the preset list's randomizer, slide its range to MIN..MAX and press Generate"},
                    [](const ScriptCommand& command) { Randomize(command); });
    driver.Register({"sa-save", "NAME", "press the preset bar's save-as button, type NAME into its field and press Save"},
                    [](const ScriptCommand& command) { SaveAs(command); });
    driver.Register({"sa-apply", "", "press the Skills Assessment setup's Apply button"},
                    [](const ScriptCommand&) { PressShownButton(SetupView()._applyButton.Get(), "the Apply button"); });
    driver.Register({"print-sa-setup", "", "print the Skills Assessment setup: lists, preset and every target row"},
                    [](const ScriptCommand&) { PrintSetup(); });
}

} // namespace app::automation
