/*
 * Finds a club by the name in a command and picks it in a setup screen's slot through the same
 * controls a golfer uses. NamedClub turns the words into a club record, and PickSlotClub then
 * presses the slot, waits for the club panel, presses the club's entry and waits for the panel to
 * go. Each step depends on the screen state the one before it brought about, so their order
 * matters.
 */
#include "shell/automation/improvement/SetupClubSlots.h"

#include "engine/core/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "hud/views/ClubSelectionDropdown.h"
#include "hud/views/ClubSelectionPanel.h"
#include "hud/views/ClubSelectionToggle.h"
#include "shell/automation/driver/Pointer.h"
#include "shell/automation/driver/ScriptCommand.h"
#include "shell/automation/driver/ScriptError.h"
#include "shell/automation/driver/ScriptText.h"

#include <string>

namespace app::automation
{

simulation::ClubInfo NamedClub(const ScriptCommand& command, std::size_t from)
{
    std::string name;
    // Rejoins the words with single blanks: "7" and "IRON" become "7 IRON". With no words left the
    // name stays empty.
    for (std::size_t word = from; word < command.words.size(); ++word)
        name += (name.empty() ? "" : " ") + command.words[word];
    const simulation::ClubInfo club = simulation::Club::GetClubInfoByName(name);
    // An unknown name gives an empty record.
    if (club == simulation::ClubInfo{} || club == simulation::Club::UndefinedClubInfo())
        throw ScriptError(ScriptText::Quote(name) + " is no club");
    return club;
}

namespace
{

// Bounds both waits of PickSlotClub, the one for the entry to be ready and the one for the panel
// to close.
constexpr double kPanelCloseSeconds = 2.0;

/// The shown club panel's entry for `club` ("Club_7I").
engine::SceneObject* ShownClubEntry(const simulation::ClubInfo& club)
{
    for (hud::ClubSelectionPanel* panel : engine::SceneObject::FindObjectsOfType<hud::ClubSelectionPanel>(true))
    {
        // Several panels may exist; an inactive one, or one without an active entry for the club,
        // does not end the search.
        if (!panel->Owner().ActiveInHierarchy())
            continue;
        if (engine::SceneObject* entry = panel->Owner().FindChild("Club_" + club.ClubId);
            entry != nullptr && entry->ActiveInHierarchy())
            return entry;
    }
    return nullptr;
}

} // namespace

void PickSlotClub(hud::ClubSelectionDropdown* slotPicker, int slot, const simulation::ClubInfo& club)
{
    if (slotPicker == nullptr || !slotPicker->Owner().ActiveInHierarchy())
        throw ScriptError("club slot " + std::to_string(slot) + " is not in use");
    engine::Button* button = slotPicker->_button.Get();
    if (slotPicker->BlockClubSelection || button == nullptr || !button->IsInteractable())
        throw ScriptError("club slot " + std::to_string(slot) + " is locked");
    // As a golfer picks: the slot opens the club panel, the club's entry there picks it.
    const std::string what = "club slot " + std::to_string(slot);
    Pointer::Press(button->Owner(), what);
    // The panel binds its entries to their clubs as it comes in.
    engine::SceneObject* entry = nullptr;
    (void)Pointer::RunFramesUntil(kPanelCloseSeconds,
                              [&]
                              {
                                  // Captured by reference, so after the wait it still holds what
                                  // the last look found; null then means no active panel had the
                                  // entry.
                                  entry = ShownClubEntry(club);
                                  const auto* bound =
                                      entry != nullptr ? entry->GetComponentInParent<hud::ClubSelectionToggle>() : nullptr;
                                  // The entry is found by its object name, which can match before
                                  // its toggle carries the club, so the club itself is compared
                                  // too.
                                  return bound != nullptr && bound->Club == club;
                              });
    if (entry == nullptr)
        throw ScriptError(what + " opened no club panel that offers " +
                          ScriptText::Quote(club.ClubName.value_or(club.ClubId)));
    Pointer::Press(*entry, "the club panel's " + club.ClubName.value_or(club.ClubId));
    // The panel goes once the club is taken; the next press waits for that, as a golfer does.
    const engine::Ref<engine::SceneObject> shown(entry);
    // Ends when the entry is destroyed as well as when it is merely inactive, hence the Ref
    // instead of the raw pointer.
    if (!Pointer::RunFramesUntil(kPanelCloseSeconds,
                             [&shown] { return shown.Get() == nullptr || !shown.Get()->ActiveInHierarchy(); }))
        throw ScriptError("the club panel stayed open after " + what + " took its club");
}

} // namespace app::automation
