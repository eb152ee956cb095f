#pragma once

#include <string>
#include <string_view>

namespace engine
{
class Dropdown;
}

namespace app::automation
{

/// Picks the entry reading `option` in `dropdown` as a person does: a press on the control opens
/// its list, the wheel over the list brings a row that lies below its view into it, and a press on
/// the row picks it; the list's fade-out is waited for. Refused with a ScriptError as
/// `Pointer::Press` refuses (`what` names the control), or when no row reads `option`; the open
/// list is then closed again by a tap beside it.
void PickDropdownRow(engine::Dropdown& dropdown, std::string_view option, std::string_view what);

/// The same for the row at `index` (0 the first), for lists whose rows show pictures or repeat texts.
void PickDropdownRowAt(engine::Dropdown& dropdown, int index, std::string_view what);

/// The same for the dropdown at the interface path `path` ("Canvas/Panel/Dropdown"); refused
/// when there is none there.
void PickDropdownRowAt(const std::string& path, std::string_view option);

} // namespace app::automation
