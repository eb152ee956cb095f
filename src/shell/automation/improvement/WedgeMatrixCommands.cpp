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
#include "shell/automation/ScriptCommand.h"
#include "shell/automation/ScriptDriver.h"
#include "shell/automation/ScriptError.h"
#include "shell/automation/ScriptText.h"
#include "shell/automation/improvement/ScreenButtons.h"
#include "simulation/clubs/Club.h"
#include "simulation/game/CGameManager.h"
#include "simulation/game/Controllers.h"

#include <iostream>
#include <limits>
#include <sstream>
#include <string>

namespace app::automation
{

namespace
{

games::WedgeMatrixGameType* RunningGame()
{
    simulation::CGameManager* manager = simulation::Controllers::CGameManager();
    games::GameImprovementController* hub = manager != nullptr ? manager->GameImprovement() : nullptr;
    return hub != nullptr ? dynamic_cast<games::WedgeMatrixGameType*>(hub->Mode()) : nullptr;
}

games::WedgeMatrixGameType& Game()
{
    games::WedgeMatrixGameType* game = RunningGame();
    if (game == nullptr)
        throw ScriptError("no Wedge Matrix game is running; start one with 'range wedge-matrix'");
    return *game;
}

std::string TextOf(const engine::Ref<engine::Text>& label)
{
    const engine::Text* text = label.Get();
    return text != nullptr ? text->text : std::string();
}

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

void Press(const engine::Ref<engine::Button>& button, const char* what) { PressShownButton(button.Get(), what); }

int SlotNumber(const std::string& word, int slots)
{
    const auto value = ScriptText::ParseCount(word, std::numeric_limits<int>::max());
    if (!value || *value < 1 || static_cast<int>(*value) > slots)
        throw ScriptError("slots are 1 to " + std::to_string(slots) + ", got " + ScriptText::Quote(word));
    return static_cast<int>(*value);
}

games::WedgeMatrixSetupView& SetupView()
{
    auto* view = engine::SceneObject::FindObjectOfType<games::WedgeMatrixSetupView>();
    if (view == nullptr || !view->Owner().ActiveInHierarchy())
        throw ScriptError("the Wedge Matrix setup screen is not open");
    return *view;
}

// A slot's club as its club panel picks it; names may hold blanks ("GAP WEDGE").
void PickClub(const ScriptCommand& command)
{
    if (command.words.size() < 2)
        throw ScriptError("needs 'SLOT CLUB' (slot 1 to 4, a club name such as SW)");
    games::WedgeMatrixSetupView& setup = SetupView();
    const int slot = SlotNumber(command.words[0], static_cast<int>(setup._clubsPopups.size()));
    std::string name = command.words[1];
    for (std::size_t word = 2; word < command.words.size(); ++word)
        name += " " + command.words[word];
    const simulation::ClubInfo club = simulation::Club::GetClubInfoByName(name);
    if (club == simulation::Club::UndefinedClubInfo())
        throw ScriptError(ScriptText::Quote(name) + " is no club");
    hud::ClubSelectionDropdown* dropdown = setup._clubsPopups[static_cast<std::size_t>(slot - 1)].Get();
    if (dropdown == nullptr || !dropdown->Owner().ActiveInHierarchy())
        throw ScriptError("club slot " + std::to_string(slot) + " is not in use");
    if (dropdown->BlockClubSelection || !IsUsable(dropdown->_button))
        throw ScriptError("club slot " + std::to_string(slot) + " is locked");
    dropdown->OnClubSelected(club);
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
    if (dropdown == nullptr || !dropdown->Owner().ActiveInHierarchy())
        throw ScriptError("swing slot " + std::to_string(slot) + " is not in use");
    if (dropdown->BlockSwingSelection || !IsUsable(dropdown->_button))
        throw ScriptError("swing slot " + std::to_string(slot) + " is locked");
    dropdown->OnSwingSelected(static_cast<hud::SwingTypes>(*swing));
}

games::WedgeMatrixNextPointPopupView* ShownPopup()
{
    auto* popup = engine::SceneObject::FindObjectOfType<games::WedgeMatrixNextPointPopupView>();
    if (popup == nullptr || popup->IsHidden() || !popup->Owner().ActiveInHierarchy())
        return nullptr;
    return popup;
}

games::WedgeMatrixNextPointPopupView& Popup()
{
    games::WedgeMatrixNextPointPopupView* popup = ShownPopup();
    if (popup == nullptr)
        throw ScriptError("the next-block popup is not shown");
    return *popup;
}

void PopupAction(const ScriptCommand& command)
{
    const std::string action = command.words.size() == 1 ? command.words[0] : std::string();
    games::WedgeMatrixNextPointPopupView& popup = Popup();
    if (action == "proceed")
        Press(popup._proceedButton, "the proceed button");
    else if (action == "redo")
        Press(popup._redoPrevPointButton, "the redo button");
    else if (action == "previous-shot")
        Press(popup._returnToPrevShotButton, "the return-to-last-shot button");
    else
        throw ScriptError("needs proceed, redo or previous-shot, got " + ScriptText::Quote(command.argument));
}

// The block panel as one line: club, swing, shot, swing label and whether replay and delete show.
void PrintPanel()
{
    games::WedgeMatrixPointInfoView* info = Game().PointInfoView();
    if (info == nullptr || !info->Owner().ActiveInHierarchy())
        throw ScriptError("the Wedge Matrix block panel is not shown");
    std::cout << "wm-panel " << TextOf(info->_pointInfoLine) << " | " << TextOf(info->_swinginfoLine) << " | "
              << TextOf(info->_shotNumberLine) << " | " << TextOf(info->_currentSwingLabel) << " | "
              << (info->AreButtonsShown() ? "buttons" : "no buttons") << std::endl;
}

} // namespace

bool WedgeMatrixCommands::ExpectPopupCountdown(const std::string& expected)
{
    const games::WedgeMatrixNextPointPopupView* popup = ShownPopup();
    if (popup == nullptr)
        return false;
    if (!popup->IsCountdownRunning())
        throw ScriptError("the popup's countdown is not running");
    if (TextOf(popup->_timerLabel) != expected)
        throw ScriptError("the countdown shows " + ScriptText::Quote(TextOf(popup->_timerLabel)) + ", expected " +
                          ScriptText::Quote(expected));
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

bool WedgeMatrixCommands::NextBlock()
{
    games::WedgeMatrixGameType* game = RunningGame();
    if (game == nullptr)
        return false;
    game->NextPoint();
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
                    [](const ScriptCommand&) { Press(SetupView()._applyButton, "the Apply button"); });
    driver.Register({"wm-popup", "proceed|redo|previous-shot", "press a button of the Wedge Matrix next-block popup"},
                    [](const ScriptCommand& command) { PopupAction(command); });
    driver.Register({"print-wm-panel", "", "print the Wedge Matrix block panel: club, swing, shot, buttons"},
                    [](const ScriptCommand&) { PrintPanel(); });
}

} // namespace app::automation
