/*
 * Writes one shot's club name, swing length and colour into the panel header, skipping whichever
 * of the three widgets is not set.
 */
#include "history/shots/graph/ShotHistoryClubGraphView.h"

#include "engine/scene/CloneMap.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "history/shots/graph/GraphColors.h"
#include "hud/views/SwingTypes.h"
#include "simulation/clubs/Club.h"
#include "simulation/flight/TFlightData.h"

namespace history
{

void ShotHistoryClubGraphView::UpdateView(const simulation::TFlightData& data)
{
    if (engine::Text* name = _clubName.Get())
        name->text = simulation::Club::GetLocalizedClubName(data.ClubInfo.ClubName).value_or("");
    if (engine::Text* swing = _swingLength.Get())
    {
        // The shot stores its swing length as a plain number, which is read here as the
        // enumeration; a full swing is the normal case and leaves the text empty.
        const auto type = static_cast<hud::SwingTypes>(data.swingLength);
        swing->text = type == hud::SwingTypes::Full ? "" : hud::SwingTypesExtensions::GetSwingTypeFullString(type);
    }
    // Bytes become fractions: a red of 51 turns into 0.2.
    if (engine::Image* colour = _clubColor.Get())
        colour->color = ToColor(data.flightColor);
}

void ShotHistoryClubGraphView::RemapReferences(const engine::CloneMap& map)
{
    _clubName = map.Remap(_clubName);
    _swingLength = map.Remap(_swingLength);
    _clubColor = map.Remap(_clubColor);
}

} // namespace history
