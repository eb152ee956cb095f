/*
 * Scripts the Wedge Matrix game in three parts: its setup screen, the next-block popup and the
 * block panel. The setup handlers turn a 1-based slot number into an index into the view's popups
 * and then pick a club or swing, waiting out frames where the swing list comes in or goes. The
 * panel is reached through the running game, the setup and popup through screen lookups.
 * ExpectPopupCountdown() and PressPopupProceed() are public for other code: they answer false when
 * no popup is shown, where the wm-popup command fails.
 */
#include "shell/automation/improvement/WedgeMatrixCommands.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "games/improvement/GameImprovementModel.h"
#include "games/improvement/hub/GameImprovementController.h"
#include "games/improvement/wedgematrix/WedgeMatrixData.h"
#include "games/improvement/wedgematrix/WedgeMatrixGameType.h"
#include "games/improvement/wedgematrix/WedgeMatrixNextPointPopupView.h"
#include "games/improvement/wedgematrix/WedgeMatrixPointInfoView.h"
#include "games/improvement/wedgematrix/WedgeMatrixSetupView.h"
#include "hud/views/ClubSelectionDropdown.h"
#include "hud/views/SwingSelectionDropdown.h"
#include "shell/AppHost.h"
#include "shell/automation/driver/Pointer.h"
#include "shell/automation/driver/ScriptCommand.h"
#include "shell/automation/driver/ScriptDriver.h"
#include "shell/automation/driver/ScriptError.h"
#include "shell/automation/driver/ScriptText.h"
#include "shell/automation/improvement/ImprovementScreens.h"
#include "shell/automation/improvement/ScreenButtons.h"
#include "shell/automation/improvement/SetupClubSlots.h"
#include "simulation/clubs/Club.h"

#include <array>
#include <iostream>
#include <limits>
#include <string>

namespace app::automation
{

namespace
{

// Null covers three cases: no improvement hub, a hub without a mode, and a mode of another game,
// which dynamic_cast turns into null. Game() makes one error of them.
games::WedgeMatrixGameType* RunningGame()
{
    games::GameImprovementController* hub = RunningImprovementHub();
    return hub != nullptr ? dynamic_cast<games::WedgeMatrixGameType*>(hub->Mode()) : nullptr;
}

games::WedgeMatrixGameType& Game()
{
    games::WedgeMatrixGameType* game = RunningGame();
    if (game == nullptr)
        throw ScriptError("no Wedge Matrix game is running; start one with 'range wedge-matrix'");
    return *game;
}

// Asks for activity in the whole hierarchy, so a button inside a hidden parent counts as not
// shown. A missing button gives false too.
bool IsShown(const engine::Ref<engine::Button>& button)
{
    const engine::Button* live = button.Get();
    return live != nullptr && live->Owner().ActiveInHierarchy();
}

/// A slot's button that is shown and takes clicks.
bool IsUsable(const engine::Ref<engine::Button>& button)
{
    const engine::Button* live = button.Get();
    return live != nullptr && live->IsInteractable();
}

int SlotNumber(const std::string& word, int slots)
{
    // The limit passed is the largest int, so that the casts below cannot overflow; the real limit
    // comes from `slots`. With four slots, 0 and 5 fail and 4 passes.
    const auto value = ScriptText::ParseCount(word, std::numeric_limits<int>::max());
    if (!value || *value < 1 || static_cast<int>(*value) > slots)
        throw ScriptError("slots are 1 to " + std::to_string(slots) + ", got " + ScriptText::Quote(word));
    return static_cast<int>(*value);
}

/// How long the swing list takes to come in or go.
constexpr double kListSeconds = 2.0;

games::WedgeMatrixSetupView& SetupView()
{
    return RequireScreen(FindActiveScreen<games::WedgeMatrixSetupView>(), "the Wedge Matrix setup screen is not open");
}

// A slot's club as its club panel picks it; names may hold blanks ("GAP WEDGE").
void PickClub(const ScriptCommand& command)
{
    if (command.words.size() < 2)
        throw ScriptError("needs 'SLOT CLUB' (slot 1 to 4, a club name such as SW)");
    games::WedgeMatrixSetupView& setup = SetupView();
    const int slot = SlotNumber(command.words[0], static_cast<int>(setup._clubsPopups.size()));
    // Slot and club are both read before the first press. The club name starts at word index 1 and
    // may span words, as in "2 GAP WEDGE".
    const simulation::ClubInfo club = NamedClub(command, 1);
    PickSlotClub(setup._clubsPopups[static_cast<std::size_t>(slot - 1)].Get(), slot, club);
}

void PickSwing(const ScriptCommand& command)
{
    if (command.words.size() != 2)
        throw ScriptError("needs 'SLOT SWING' (slot 1 to 4; OneQuarter, Half, ThreeQuarters or Full)");
    games::WedgeMatrixSetupView& setup = SetupView();
    const int slot = SlotNumber(command.words[0], static_cast<int>(setup._swingsPopups.size()));
    const std::optional<games::SwingTypes> swing = games::ParseSwingTypes(command.words[1]);
    if (!swing)
        throw ScriptError(ScriptText::Quote(command.words[1]) + " is no swing length");
    hud::SwingSelectionDropdown* dropdown = setup._swingsPopups[static_cast<std::size_t>(slot - 1)].Get();
    // Not in use and locked are told apart: a slot that is not in use is hidden, while a locked
    // one is shown but refuses picks.
    if (dropdown == nullptr || !dropdown->Owner().ActiveInHierarchy())
        throw ScriptError("swing slot " + std::to_string(slot) + " is not in use");
    if (dropdown->BlockSwingSelection || !IsUsable(dropdown->_button))
        throw ScriptError("swing slot " + std::to_string(slot) + " is locked");
    // As a golfer picks: the slot opens the swing list, the length's button there picks it and
    // closes the list.
    const std::string what = "swing slot " + std::to_string(slot);
    Pointer::Press(dropdown->_button->Owner(), what);
    // The panel is looked up after the press and held by a Ref, since it may vanish while frames
    // run; the waits below test it for null each time.
    const engine::Ref<hud::SwingSelectionPanel> panel(dropdown->_selectionPanel.Get());
    // The swing's enum value is the index of its button in the panel, so the order of the buttons
    // has to follow the enum.
    const auto index = static_cast<std::size_t>(*swing);
    // Evaluated anew on each check of the wait: it gives null until the panel is shown and has a
    // button at that index, so the same test serves the wait and the final lookup.
    const auto shownButton = [&panel, index]() -> engine::Button*
    {
        hud::SwingSelectionPanel* live = panel.Get();
        if (live == nullptr || !live->Owner().ActiveInHierarchy() || index >= live->_swingButtons.size())
            return nullptr;
        return live->_swingButtons[index].Get();
    };
    (void)Pointer::RunFramesUntil(kListSeconds, [&shownButton] { return shownButton() != nullptr; });
    engine::Button* button = shownButton();
    if (button == nullptr)
        throw ScriptError(what + " opened no swing list that offers " + ScriptText::Quote(command.words[1]));
    (void)Pointer::WaitForRest(button->Owner());
    // The press comes after the button has come to rest, because the list moves in and a press
    // aimed at a moving button could miss.
    Pointer::Press(button->Owner(), "the swing list's " + command.words[1]);
    // Closing is the sign that the length was taken. A panel that no longer exists counts as
    // closed; one still shown after two seconds is an error.
    if (!Pointer::RunFramesUntil(kListSeconds, [&panel]
                                 { return panel.Get() == nullptr || !panel->Owner().ActiveInHierarchy(); }))
        throw ScriptError("the swing list stayed open after " + what + " took its length");
}

using games::WedgeMatrixNextPointPopupView;

constexpr std::array<ScreenControl<WedgeMatrixNextPointPopupView>, 3> kPopupControls{{
    {.word = "proceed", .button = &WedgeMatrixNextPointPopupView::_proceedButton, .what = "the proceed button"},
    {.word = "redo", .button = &WedgeMatrixNextPointPopupView::_redoPrevPointButton, .what = "the redo button"},
    {.word = "previous-shot",
     .button = &WedgeMatrixNextPointPopupView::_returnToPrevShotButton,
     .what = "the return-to-last-shot button"},
}};

WedgeMatrixNextPointPopupView& Popup()
{
    return RequireScreen(FindShownScreen<WedgeMatrixNextPointPopupView>(), "the next-block popup is not shown");
}

// The block panel as one line: club, swing, shot, swing label and whether replay and delete show.
void PrintPanel()
{
    games::WedgeMatrixPointInfoView* info = Game().PointInfoView();
    // The panel may exist while hidden, so its activity is checked as well as its presence;
    // otherwise texts nobody sees would be printed.
    if (info == nullptr || !info->Owner().ActiveInHierarchy())
        throw ScriptError("the Wedge Matrix block panel is not shown");
    std::cout << "wm-panel " << TextOf(info->_pointInfoLine) << " | " << TextOf(info->_swinginfoLine) << " | "
              << TextOf(info->_shotNumberLine) << " | " << TextOf(info->_currentSwingLabel) << " | "
              << (info->AreButtonsShown() ? "buttons" : "no buttons") << std::endl;
}

} // namespace

bool WedgeMatrixCommands::ExpectPopupCountdown(const std::string& expected)
{
    const WedgeMatrixNextPointPopupView* popup = FindShownScreen<WedgeMatrixNextPointPopupView>();
    if (popup == nullptr)
        return false;
    // The countdown is checked before printing, so a popup with a wrong or stopped countdown puts
    // no line in the output.
    CheckCountdown(popup->IsCountdownRunning(), popup->_timerLabel, expected);
    // Each name brings its own leading blank, so the line ends in "| redo proceed" with two
    // buttons shown and in a bare "|" with none.
    std::string buttons;
    if (IsShown(popup->_returnToPrevShotButton))
        buttons += " previous-shot";
    if (IsShown(popup->_redoPrevPointButton))
        buttons += " redo";
    if (IsShown(popup->_proceedButton))
        buttons += " proceed";
    std::cout << "popup " << TextOf(popup->_clubHeader) << " | " << TextOf(popup->_numberOfPointLabel) << " | "
              << TextOf(popup->_clubNameLabel) << " | "
              << games::WedgeMatrixPointInfoView::CurrentSwingText(popup->AnnouncedSwing()) << " | "
              << TextOf(popup->_timerLabel) << " |" << buttons << std::endl;
    return true;
}

bool WedgeMatrixCommands::PressPopupProceed()
{
    // Searches directly instead of through Popup(), because here a missing popup is an answer and
    // not an error.
    WedgeMatrixNextPointPopupView* popup = FindShownScreen<WedgeMatrixNextPointPopupView>();
    if (popup == nullptr)
        return false;
    PressShownButton(popup->_proceedButton.Get(), "the proceed button");
    return true;
}

void WedgeMatrixCommands::Register(ScriptDriver& driver)
{
    driver.Register({"wm-club", "SLOT CLUB", "pick CLUB (e.g. SW) for the Wedge Matrix setup's club slot SLOT"},
                    [](const ScriptCommand& command) { PickClub(command); });
    driver.Register({"wm-swing", "SLOT SWING",
                     "pick SWING (OneQuarter, Half, ThreeQuarters, Full) for the Wedge Matrix setup's swing slot SLOT"},
                    [](const ScriptCommand& command) { PickSwing(command); });
    driver.Register({"wm-apply", "", "press the Wedge Matrix setup's Apply button (refused while it is disabled)"},
                    [](const ScriptCommand&) { PressShownButton(SetupView()._applyButton.Get(), "the Apply button"); });
    driver.Register({"wm-popup", "proceed|redo|previous-shot", "press a button of the Wedge Matrix next-block popup"},
                    [](const ScriptCommand& command) { RunScreenControl(Popup(), command, kPopupControls); });
    driver.Register({"print-wm-panel", "", "print the Wedge Matrix block panel: club, swing, shot, buttons"},
                    [](const ScriptCommand&) { PrintPanel(); });
}

} // namespace app::automation
