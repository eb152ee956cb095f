/*
 * Extends the base tile with the average and the standard deviation of the recent flights. Both
 * update methods let the base show the shot first and then pass it to UpdateAverageAndDeviation,
 * which takes the numbers from TileRules. The average ends at the shown shot, while the deviation
 * covers the whole list, so selecting an older ball changes only the former.
 */
#include "hud/tiles/NumericDisplaySmallControl.h"

#include "app/localization/LocalizationManager.h"
#include "app/log/AppLog.h"
#include "app/settings/UnitsConverter.h"
#include "engine/scene/CloneMap.h"
#include "engine/format/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "hud/tiles/TileRules.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/game/models/FlightsModel.h"
#include "simulation/game/models/GameModel.h"

#include <cmath>
#include <vector>

namespace hud
{

namespace
{

// Skips a text reference that is not set, so a tile may lack some of its labels.
void SetText(const engine::Ref<engine::Text>& text, std::string_view value)
{
    if (engine::Text* live = text.Get())
        live->text = std::string(value);
}

} // namespace

void NumericDisplaySmallControl::RemapReferences(const engine::CloneMap& map)
{
    NumericDisplayControl::RemapReferences(map);
    avgValueText = map.Remap(avgValueText);
    arrowAvgValueText = map.Remap(arrowAvgValueText);
    errorValueText = map.Remap(errorValueText);
}

void NumericDisplaySmallControl::InitControl()
{
    NumericDisplayControl::InitControl();
    SetText(errorValueText, "0");
    SetText(avgValueText, "0");
    SetText(arrowAvgValueText, "");
    // Height and the two speeds take their unit from the converter, which knows the user's units.
    // Other kinds use the key as a localised text, and a kind with an empty key shows no unit.
    const std::string_view key = TileRules::UnitKey(displayType);
    std::string unit;
    if (displayType == DisplayType::MaxHeight || displayType == DisplayType::BallSpeed ||
        displayType == DisplayType::ClubSpeed)
        unit = app::UnitsConverter::Instance().GetUnits(key);
    else if (!key.empty())
        unit = app::LocalizationManager::GetLocalizedString(key);
    SetText(UOMText, unit);
}

void NumericDisplaySmallControl::UpdateControl(const simulation::TFlightData& flight)
{
    NumericDisplayControl::UpdateControl(flight);
    const simulation::GameModel* game = _collaborators.gameModel;
    // During a replay the average and deviation keep their last texts. Without a game model they
    // are updated. Selecting a ball does not make this check.
    if (game == nullptr || !game->IsReplay)
        UpdateAverageAndDeviation(flight);
}

void NumericDisplaySmallControl::UpdateControlBallSelected(const simulation::TFlightData& flight)
{
    NumericDisplayControl::UpdateControlBallSelected(flight);
    UpdateAverageAndDeviation(flight);
}

void NumericDisplaySmallControl::ShotScoreDisplay(bool isShotScore)
{
    if (displayType == DisplayType::ShotScore)
        Owner().SetActive(isShotScore);
    else if (displayType == DisplayType::ShotRemaining)
        Owner().SetActive(!isShotScore);
}

void NumericDisplaySmallControl::UpdateAverageAndDeviation(const simulation::TFlightData& flight)
{
    const simulation::FlightsModel* flights = _collaborators.flightDataStorage;
    if (flights == nullptr)
        return;
    // The list borrows the records' pointers and is used only within this call.
    std::vector<const simulation::TFlightData*> list;
    list.reserve(flights->RecentFlights().size());
    for (const auto& record : flights->RecentFlights())
        list.push_back(record.get());
    const float average = TileRules::Average(list, flight.esnShotId, displayType);
    // A signed average of exactly zero gets no arrow; the other branch would show the positive
    // one. A club path average of -2.3 becomes "2.3" with the negative arrow.
    if (TileRules::IsSigned(displayType) && average == 0.0f)
    {
        SetText(avgValueText, "0");
        SetText(arrowAvgValueText, "");
    }
    else
    {
        SetText(avgValueText, engine::Format("{0}", std::fabs(average)));
        SetText(arrowAvgValueText, TileRules::IsSigned(displayType)
                                       ? (average < 0.0f ? TileRules::kArrowNegative : TileRules::kArrowPositive)
                                       : std::string_view{});
    }
    const std::vector<float> values = TileRules::ValuesOf(list, displayType);
    const float deviation = TileRules::StandardDeviation(values);
    app::AppLog::Log(engine::Format("Standard deviation{0}", deviation));
    // The log gets the raw deviation, the tile the value rounded for its kind.
    SetText(errorValueText, engine::Format("{0}", TileRules::RoundForKind(deviation, displayType)));
}

} // namespace hud
