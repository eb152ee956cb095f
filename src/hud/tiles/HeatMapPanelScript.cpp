/*
 * Connects the stored flights, the ball heat map and the club display. Each flight carries
 * isClearHeatMap, which is true while it is left off the map; DisableHeatMap and EnableHeatMap
 * rewrite it across the recent flights, and CurrentHeatMap obeys it. ClubFaceSet::SetClub runs
 * disable, clear and enable in that order to redraw the map for another club, while the reset
 * button stops after clearing. Init has to come first, because the methods that walk the flights
 * return early without a storage pointer.
 */
#include "hud/tiles/HeatMapPanelScript.h"

#include "app/localization/LocalizationManager.h"
#include "app/settings/UnitsConverter.h"
#include "engine/scene/CloneMap.h"
#include "engine/core/EngineLog.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hud/TargetPanelScript.h"
#include "hud/tiles/BallHeatMapScript.h"
#include "hud/tiles/ClubFacePanelNewScript.h"
#include "simulation/clubs/Club.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/game/models/FlightsModel.h"

namespace hud
{

// [SECTION] Heat-map panel

void HeatMapPanelScript::RemapReferences(const engine::CloneMap& map)
{
    _ballHeatMap = map.Remap(_ballHeatMap);
    _clubFacePanel = map.Remap(_clubFacePanel);
    _targetPanel = map.Remap(_targetPanel);
    _clubFaceSet = map.Remap(_clubFaceSet);
}

void HeatMapPanelScript::Init(simulation::FlightsModel* flightDataStorage, GameUIHolder* gameUIHolder, bool spinAxisOn)
{
    // Both pointers are kept without ownership, so the flight storage has to outlive its use by
    // this panel. The child panels are optional and skipped when unset.
    _flightDataStorage = flightDataStorage;
    _gameUIHolder = gameUIHolder;
    if (BallHeatMapScript* map = _ballHeatMap.Get())
        map->Init();
    if (ClubFacePanelNewScript* face = _clubFacePanel.Get())
        face->Init(gameUIHolder, spinAxisOn);
    if (TargetPanelScript* target = _targetPanel.Get())
        target->Init();
}

void HeatMapPanelScript::UpdateHeatMap()
{
    BallHeatMapScript* map = _ballHeatMap.Get();
    if (map == nullptr || _flightDataStorage == nullptr)
        return;
    // Draws the newest flight whatever its isClearHeatMap flag says, so a new shot appears even
    // after a reset.
    const auto flight = _flightDataStorage->GetMostRecentFlight();
    if (!flight)
        return;
    // The lateral place is the offline distance at the map's own scale.
    map->SetPositionData(app::UnitsConverter::Instance().GetDistance(flight->offline) * kLateralScale);
    map->BallHeatMapShader(*flight);
}

void HeatMapPanelScript::CurrentHeatMap(const simulation::TFlightData& flight)
{
    // A flight left off the map gets no marker when it is selected.
    if (flight.isClearHeatMap)
        return;
    if (BallHeatMapScript* map = _ballHeatMap.Get())
        map->OnCurrentHeatMap(flight);
}

void HeatMapPanelScript::DisableHeatMap()
{
    if (_flightDataStorage == nullptr)
        return;
    const auto newest = _flightDataStorage->GetMostRecentFlight();
    const std::string type = newest ? newest->ClubInfo.ClubType : std::string();
    // The flag is assigned for every recent flight, not just set: flights of other club types are
    // switched back on by the same pass.
    for (const auto& flight : _flightDataStorage->RecentFlights())
        flight->isClearHeatMap = flight->ClubInfo.ClubType == type;
}

void HeatMapPanelScript::EnableHeatMap(const simulation::ClubInfo& club)
{
    BallHeatMapScript* map = _ballHeatMap.Get();
    if (map == nullptr || _flightDataStorage == nullptr)
        return;
    // With no flights the loop below never runs, so the offline value is reset here.
    if (_flightDataStorage->RecentFlights().empty())
        map->SetValueOffline(0.0f);
    for (const auto& flight : _flightDataStorage->RecentFlights())
    {
        // Matching is by club type, not by name, so clubs of one type share a map. Both branches
        // write the flag, which overrides what DisableHeatMap left.
        if (flight->ClubInfo.ClubType == club.ClubType)
        {
            map->RedrawShot(*flight);
            flight->isClearHeatMap = false;
        }
        else
        {
            map->SetValueOffline(0.0f);
            flight->isClearHeatMap = true;
        }
    }
}

void HeatMapPanelScript::ClearHeatMapView()
{
    if (BallHeatMapScript* map = _ballHeatMap.Get())
        map->Clear();
}

// [SECTION] Club display

void ClubFaceSet::RemapReferences(const engine::CloneMap& map)
{
    _clubName = map.Remap(_clubName);
    _clubImage = map.Remap(_clubImage);
    _clubBackground = map.Remap(_clubBackground);
    _noneIcon = map.Remap(_noneIcon);
    _heatMapPanel = map.Remap(_heatMapPanel);
    _clubFacePanel = map.Remap(_clubFacePanel);
}

void ClubFaceSet::SetClub(const simulation::ClubInfo& club)
{
    const std::string name = club.ClubName.value_or("");
    // Text from '#' on is a suffix that the lookups must not see: "Driver#2" splits into "Driver"
    // and "#2". Without a '#', hash is npos and substr returns the whole name.
    const std::size_t hash = name.find('#');
    const std::string base = name.substr(0, hash);
    const bool undefined = club.ClubType.empty() || club.ClubType == "Undefined";
    const simulation::ClubIconType icon =
        undefined ? simulation::ClubIconType::Undefined : simulation::Club::GetIconType(base);
    if (engine::Text* text = _clubName.Get())
    {
        // The suffix is put back after the localized base name; a base without a translation is
        // shown as it is.
        if (undefined)
            text->text = app::LocalizationManager::GetLocalizedString("ClubSelection_UDEF");
        else
            text->text = simulation::Club::GetLocalizedClubName(base).value_or(base) +
                         (hash == std::string::npos ? std::string() : name.substr(hash));
    }
    if (HeatMapPanelScript* panel = _heatMapPanel.Get())
    {
        // Clearing has to come before EnableHeatMap, which redraws the new club's shots and would
        // otherwise have them wiped. If the panel has no map, EnableHeatMap returns early and the
        // flags from DisableHeatMap stand.
        panel->DisableHeatMap();
        panel->ClearHeatMapView();
        panel->EnableHeatMap(club);
        if (ClubFacePanelNewScript* face = _clubFacePanel.Get())
            face->ChangeClubFaceIcon(icon);
    }
    // Only the resource name is recorded here; the images themselves are just shown or hidden
    // below, opposite to the none icon.
    _spriteName = undefined ? std::string() : "_Textures/clubs/" + simulation::Club::GetClubHighresSpriteName(base);
    for (engine::Image* image : {_clubImage.Get(), _clubBackground.Get()})
        if (image != nullptr)
            image->Owner().SetActive(!undefined);
    if (engine::SceneObject* none = _noneIcon.Get())
        none->SetActive(undefined);
}

// [SECTION] Reset button

void ButtonResetScript::RemapReferences(const engine::CloneMap& map) { _heatMapPanel = map.Remap(_heatMapPanel); }

void ButtonResetScript::Start()
{
    auto* button = Owner().GetComponent<engine::Button>();
    if (button == nullptr)
        return;
    // The listener holds a Ref instead of a bare this and checks it on each click, so a click
    // after the script is gone does nothing.
    button->onClick.AddListener(
        [self = engine::Ref<ButtonResetScript>(this)]
        {
            ButtonResetScript* live = self.Get();
            if (live == nullptr)
                return;
            engine::EngineLog::Info("Onclick");
            if (HeatMapPanelScript* panel = live->_heatMapPanel.Get())
            {
                // There is no EnableHeatMap here, so flights of the newest club type stay flagged,
                // and selecting them shows no marker until SetClub is called for that type.
                panel->DisableHeatMap();
                panel->ClearHeatMapView();
            }
        });
}

} // namespace hud
