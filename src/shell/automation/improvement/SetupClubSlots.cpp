#include "shell/automation/improvement/SetupClubSlots.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "hud/views/ClubSelectionDropdown.h"
#include "shell/automation/driver/ScriptCommand.h"
#include "shell/automation/driver/ScriptError.h"
#include "shell/automation/driver/ScriptText.h"

#include <string>

namespace app::automation
{

simulation::ClubInfo NamedClub(const ScriptCommand& command, std::size_t from)
{
    std::string name;
    for (std::size_t word = from; word < command.words.size(); ++word)
        name += (name.empty() ? "" : " ") + command.words[word];
    const simulation::ClubInfo club = simulation::Club::GetClubInfoByName(name);
    // An unknown name gives an empty record.
    if (club == simulation::ClubInfo{} || club == simulation::Club::UndefinedClubInfo())
        throw ScriptError(ScriptText::Quote(name) + " is no club");
    return club;
}

void PickSlotClub(hud::ClubSelectionDropdown* slotPicker, int slot, const simulation::ClubInfo& club)
{
    if (slotPicker == nullptr || !slotPicker->Owner().ActiveInHierarchy())
        throw ScriptError("club slot " + std::to_string(slot) + " is not in use");
    const engine::Button* button = slotPicker->_button.Get();
    if (slotPicker->BlockClubSelection || button == nullptr || !button->IsInteractable())
        throw ScriptError("club slot " + std::to_string(slot) + " is locked");
    slotPicker->OnClubSelected(club);
}

} // namespace app::automation
