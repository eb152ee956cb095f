#pragma once

#include "history/shots/SessionGroupsFwd.h"

#include <optional>
#include <string_view>

namespace exports
{

/// Which unit edition's column layout the export of a history takes. The shots themselves decide,
/// so a stored session exports as it was played, whatever unit is connected now or was connected
/// at the last range visit.
namespace ExportEdition
{

/// True when a shot carries the club values only a newer-edition unit measures, or was measured by
/// a unit whose serial number is a newer edition's; false when the shots name only first-edition
/// units; nothing when no shot tells (no shots, or shots without club values and without a unit
/// serial): the caller's device rule decides then.
[[nodiscard]] std::optional<bool> IsNewerEdition(const history::SessionGroups& groups);

/// Whether a unit serial number is one of the newer edition.
[[nodiscard]] bool IsNewerEditionSerial(std::string_view serialNumber);

} // namespace ExportEdition

} // namespace exports
