#pragma once

#include "app/screens/UIScreen.h"
#include "engine/core/Object.h"
#include "simulation/clubs/ClubInfo.h"

#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace simulation
{
class GameTypeModel;
}

namespace hud
{

class ClubSelectionToggle;

/// The club list that the setup screens' club pickers share: the undefined club, the catalogue's
/// woods, hybrids, irons and wedges and the signed-in user's bag. A picker that blocks its choice
/// disables the chosen club's button here.
class ClubSelectionPanel : public engine::Cloneable<ClubSelectionPanel, app::UIScreen>
{
  public:
    engine::Ref<ClubSelectionToggle> _undefinedClubButton;
    std::vector<engine::Ref<ClubSelectionToggle>> _woodButtons;
    std::vector<engine::Ref<ClubSelectionToggle>> _hybridButtons;
    std::vector<engine::Ref<ClubSelectionToggle>> _ironButtons;
    std::vector<engine::Ref<ClubSelectionToggle>> _wedgeButtons;
    std::vector<engine::Ref<ClubSelectionToggle>> _userClubButtons;

    /// The picker's handler; a new picker replaces the previous one's.
    std::function<void(const simulation::ClubInfo&)> OnClubSelected;

    void Init(simulation::GameTypeModel* gameTypeModel) { _gameTypeModel = gameTypeModel; }
    void BlockClubButton(const simulation::ClubInfo& club, bool block);
    void ClubSelected(const simulation::ClubInfo& club);
    /// Binds the buttons (done when the panel first starts; the bag is read then).
    void BindButtons(const std::vector<simulation::ClubInfo>& userClubs);

  protected:
    void Start() override;
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    void Bind(std::vector<engine::Ref<ClubSelectionToggle>>& buttons, std::span<const simulation::ClubInfo> clubs);

    simulation::GameTypeModel* _gameTypeModel = nullptr;
    std::map<std::string, engine::Ref<ClubSelectionToggle>> _allButtons;
    bool _bound = false;
};

} // namespace hud
