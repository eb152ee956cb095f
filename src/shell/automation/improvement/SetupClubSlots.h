#pragma once

#include "simulation/clubs/Club.h"

#include <cstddef>

namespace hud
{
class ClubSelectionDropdown;
}

namespace app::automation
{

struct ScriptCommand;

/// The club the command names from word `from` on (names may hold blanks: "7 IRON"); refused
/// as "'NAME' is no club" when no club has that name.
[[nodiscard]] simulation::ClubInfo NamedClub(const ScriptCommand& command, std::size_t from);

/// Picks `club` in a setup screen's club slot `slot` (1-based) by presses: the slot, then the
/// club's entry on the club panel it opens; refused when the slot is not in use, is locked
/// (blocked, or its button takes no taps), or a press cannot reach its control.
void PickSlotClub(hud::ClubSelectionDropdown* slotPicker, int slot, const simulation::ClubInfo& club);

} // namespace app::automation
