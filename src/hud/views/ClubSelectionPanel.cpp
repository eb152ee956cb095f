/*
 * Fills the tiles of a shared club list and reports the club that is picked. On the first start
 * BindButtons hands each row of tiles to Bind, which gives a tile its club, its click handler and
 * an entry in _allButtons under the club's id. A click comes back through ClubSelected, which
 * closes the panel and calls the one OnClubSelected handler. BlockClubButton looks tiles up in the
 * same map, so it has an effect only after binding.
 */
#include "hud/views/ClubSelectionPanel.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "hud/ClubPopUpManager.h"
#include "hud/views/ClubSelectionToggle.h"
#include "simulation/clubs/Club.h"
#include "simulation/game/models/GameTypeModel.h"

namespace hud
{

namespace
{

void SetButtonInteractable(ClubSelectionToggle& toggle, bool interactable)
{
    if (engine::Button* button = toggle._toggle.Get())
        button->SetInteractable(interactable);
}

// Compares by enum position, so the wedge orders must stay together from PW to W64; a value placed
// inside that range would count as a wedge.
bool IsWedgeOrder(const simulation::ClubInfo& club)
{
    const auto order = static_cast<int>(club.ClubOrder);
    return order >= static_cast<int>(simulation::ClubNamesOrder::PW) &&
           order <= static_cast<int>(simulation::ClubNamesOrder::W64);
}

} // namespace

void ClubSelectionPanel::Start()
{
    // A BindButtons call made before the first start wins; starting would otherwise replace its
    // clubs with the manager's bag.
    if (_bound)
        return;
    const ClubPopUpManager* manager = ClubPopUpManager::Instance();
    BindButtons(manager != nullptr ? manager->BagClubs() : std::vector<simulation::ClubInfo>{});
}

void ClubSelectionPanel::Bind(std::vector<engine::Ref<ClubSelectionToggle>>& buttons,
                              std::span<const simulation::ClubInfo> clubs)
{
    for (std::size_t i = 0; i < buttons.size(); ++i)
    {
        ClubSelectionToggle* button = buttons[i].Get();
        if (button == nullptr)
            continue;
        // A tile with no club (a bag shorter than its places) is not shown.
        button->Owner().SetActive(i < clubs.size());
        if (i >= clubs.size())
        {
            // Init enables the button unless the club is a putter, so the disabling has to come
            // after it.
            button->Init(simulation::ClubInfo{});
            SetButtonInteractable(*button, false);
            continue;
        }
        const simulation::ClubInfo& club = clubs[i];
        // try_emplace keeps the first tile for an id: if a bag club shares its id with a catalogue
        // club, BlockClubButton reaches the catalogue tile, which is bound earlier.
        _allButtons.try_emplace(club.UniqueId(), button);
        button->Init(club);
        if (club.ClubBrand || club.ClubModel)
            button->InitBagItem(club);
        button->OnClubSelected = [self = engine::Ref<ClubSelectionPanel>(this)](ClubSelectionToggle* toggle)
        {
            ClubSelectionPanel* live = self.Get();
            if (live != nullptr && toggle != nullptr)
                live->ClubSelected(toggle->Club);
        };
    }
}

void ClubSelectionPanel::BindButtons(const std::vector<simulation::ClubInfo>& userClubs)
{
    _bound = true;
    _allButtons.clear();
    if (ClubSelectionToggle* undefined = _undefinedClubButton.Get())
    {
        std::vector<engine::Ref<ClubSelectionToggle>> one{undefined};
        const simulation::ClubInfo club = simulation::Club::UndefinedClubInfo();
        Bind(one, std::span<const simulation::ClubInfo>(&club, 1));
    }
    Bind(_woodButtons, simulation::Club::WoodInfos());
    Bind(_hybridButtons, simulation::Club::HybridInfos());
    Bind(_ironButtons, simulation::Club::IronInfos());
    Bind(_wedgeButtons, simulation::Club::WedgeInfos());
    Bind(_userClubButtons, userClubs);
    // Has to follow the binding, because Init sets each button's interactable state anew and would
    // undo the disabling done here.
    if (_gameTypeModel != nullptr && _gameTypeModel->CurrentGameType() == simulation::GAME_RULES_TYPE::WedgeMatrix)
    {
        for (const auto* list : {&_woodButtons, &_hybridButtons, &_ironButtons})
            for (const auto& button : *list)
                if (ClubSelectionToggle* live = button.Get())
                    SetButtonInteractable(*live, false);
        for (const auto& button : _userClubButtons)
            if (ClubSelectionToggle* live = button.Get(); live != nullptr && !IsWedgeOrder(live->Club))
                SetButtonInteractable(*live, false);
    }
}

void ClubSelectionPanel::ClubSelected(const simulation::ClubInfo& club)
{
    // Closing comes first and does not depend on a handler being set.
    Owner().SetActive(false);
    if (OnClubSelected)
        OnClubSelected(club);
}

void ClubSelectionPanel::BlockClubButton(const simulation::ClubInfo& club, bool block)
{
    const auto found = _allButtons.find(club.UniqueId());
    if (found == _allButtons.end())
        return;
    if (ClubSelectionToggle* button = found->second.Get())
        SetButtonInteractable(*button, !block);
}

void ClubSelectionPanel::RemapReferences(const engine::CloneMap& map)
{
    UIScreen::RemapReferences(map);
    _undefinedClubButton = map.Remap(_undefinedClubButton);
    for (auto* list : {&_woodButtons, &_hybridButtons, &_ironButtons, &_wedgeButtons, &_userClubButtons})
        for (auto& button : *list)
            button = map.Remap(button);
    // The map and the flag describe the tiles bound before cloning; clearing them lets the clone's
    // Start bind its own.
    _allButtons.clear();
    _bound = false;
}

} // namespace hud
