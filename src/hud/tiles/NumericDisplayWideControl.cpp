/*
 * Extends the base tile with an optimal range and a background coloured by where the shot's value
 * lies in it. Both update methods run the base first and then
 * UpdateValueBackgroundColorFromConfig, which looks up the ranges by club and club speed and hands
 * rounded limits and a colour to ApplyRange. The shown colour is also kept in a field, so it can
 * be read back without the image.
 */
#include "hud/tiles/NumericDisplayWideControl.h"

#include "app/log/AppLog.h"
#include "engine/scene/CloneMap.h"
#include "engine/format/Format.h"
#include "engine/math/Rounding.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hud/tiles/TileRules.h"
#include "simulation/clubs/Club.h"
#include "simulation/flight/TFlightData.h"

namespace hud
{

void NumericDisplayWideControl::RemapReferences(const engine::CloneMap& map)
{
    NumericDisplayControl::RemapReferences(map);
    valueBackground = map.Remap(valueBackground);
    rangeText = map.Remap(rangeText);
}

// Angles are written with degree signs, such as "10°-14°", and spins without. The colour is
// remembered even when no background image is set.
void NumericDisplayWideControl::ApplyRange(int low, int high, RangeColor color)
{
    if (engine::Text* text = rangeText.Get())
    {
        const bool degrees = displayType == DisplayType::LaunchAngle || displayType == DisplayType::DescentAngle;
        text->text = engine::Format(degrees ? "{0}°-{1}°" : "{0}-{1}", low, high);
    }
    _shown = color;
    if (engine::Image* background = valueBackground.Get())
        background->color = ClubDataRules::ColorValue(color);
}

void NumericDisplayWideControl::InitControl()
{
    NumericDisplayControl::InitControl();
    // An empty band stands in until the first shot, so the tile begins with the range 0 to 0.
    ApplyRange(0, 0, ClubDataRules::ColorFor(0.0f, RangeBand{}));
}

void NumericDisplayWideControl::UpdateControl(const simulation::TFlightData& flight)
{
    NumericDisplayControl::UpdateControl(flight);
    UpdateValueBackgroundColorFromConfig(flight);
}

void NumericDisplayWideControl::UpdateControlBallSelected(const simulation::TFlightData& flight)
{
    NumericDisplayControl::UpdateControlBallSelected(flight);
    UpdateValueBackgroundColorFromConfig(flight);
}

// The flag is ignored: whichever way it is set, the back spin tile is shown and the total spin
// tile hidden. Other kinds keep their state.
void NumericDisplayWideControl::ToggleSpinAxis(bool)
{
    if (displayType == DisplayType::BackSpin)
        Owner().SetActive(true);
    else if (displayType == DisplayType::TotalSpin)
        Owner().SetActive(false);
}

void NumericDisplayWideControl::UpdateValueBackgroundColorFromConfig(const simulation::TFlightData& flight)
{
    const float value = TileRules::ValueOf(flight, displayType);
    // Total spin has no range of its own and is coloured against an empty band.
    if (displayType == DisplayType::TotalSpin)
    {
        ApplyRange(0, 0, ClubDataRules::ColorFor(value, RangeBand{}));
        return;
    }
    // Launch angle is the preset choice. A kind outside the three with ranges leaves here and
    // keeps its range text and colour.
    RangeValue which = RangeValue::LaunchAngle;
    if (displayType == DisplayType::BackSpin)
        which = RangeValue::BackSpin;
    else if (displayType == DisplayType::DescentAngle)
        which = RangeValue::DescentAngle;
    else if (displayType != DisplayType::LaunchAngle)
        return;
    const std::string name = flight.ClubInfo.ClubName.value_or("");
    app::AppLog::Log("Start getting optimal ranges for club " + name);
    app::AppLog::Log("Club ID for club " + name + " - " + flight.ClubInfo.ClubId);
    // The lookup takes the shot's raw club speed, not the one converted to the user's units.
    const auto ranges = simulation::Club::GetClubOptimalShotRangesByClubSpeed(flight.ClubInfo.ClubId, flight.clubSpeed);
    if (!ranges)
    {
        app::AppLog::Log(engine::Format("Optimal ranges for clubID {0} and clubSpeed {1}:\n {2}", flight.ClubInfo.ClubId,
                                        flight.clubSpeed, "none"));
        // ApplyRange can't be used here, as it would write two numbers instead of the dash.
        if (engine::Text* text = rangeText.Get())
            text->text = "-";
        _shown = RangeColor::Grey;
        if (engine::Image* background = valueBackground.Get())
            background->color = ClubDataRules::ColorValue(RangeColor::Grey);
        return;
    }
    const RangeBand band = ClubDataRules::BandOf(*ranges, which);
    app::AppLog::Log(engine::Format("Optimal ranges for clubID {0} and clubSpeed {1}:\n {2}", flight.ClubInfo.ClubId,
                                    flight.clubSpeed,
                                    engine::Format("{0}-{1}", band.greenLow, band.greenHigh)));
    // Only the written limits are rounded, half to even, so 12.5 shows as 12 and 13.5 as 14. The
    // colour is judged against the exact band, so a value near a limit can look inside the written
    // range and still be coloured as outside.
    ApplyRange(engine::rounding::RoundHalfEvenToInt(band.greenLow), engine::rounding::RoundHalfEvenToInt(band.greenHigh),
               ClubDataRules::ColorFor(value, band));
}

} // namespace hud
