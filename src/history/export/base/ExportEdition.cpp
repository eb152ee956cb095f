#include "history/export/base/ExportEdition.h"

#include "app/core/DataUtility.h"
#include "history/groups/SessionDataSort.h"
#include "simulation/flight/TFlightData.h"

namespace exports::ExportEdition
{

namespace
{

/// Serial numbers of newer-edition units carry this.
constexpr std::string_view kNewerEditionSerialMark = "RF0";
/// The serial a shot made without a unit carries.
constexpr std::string_view kNoSerial = "NOESN";

bool IsKnownSerial(std::string_view serialNumber) { return !serialNumber.empty() && serialNumber != kNoSerial; }

} // namespace

bool IsNewerEditionSerial(std::string_view serialNumber)
{
    return serialNumber.find(kNewerEditionSerialMark) != std::string_view::npos;
}

std::optional<bool> IsNewerEdition(const history::SessionGroups& groups)
{
    std::optional<bool> bySerial;
    for (const auto& group : groups)
    {
        if (group == nullptr)
            continue;
        for (const history::SessionDataSort::FlightPtr& shot : group->dataListTFlightData)
        {
            if (shot == nullptr)
                continue;
            // Only a newer-edition unit measures these club values.
            if (!app::DataUtility::IsMorvanePlusDataNotAvailable(*shot))
                return true;
            if (IsKnownSerial(shot->ESN))
                bySerial = bySerial.value_or(false) || IsNewerEditionSerial(shot->ESN);
        }
    }
    return bySerial;
}

} // namespace exports::ExportEdition
