#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "simulation/clubs/ClubInfo.h"

#include <functional>
#include <string>
#include <vector>

namespace engine
{
class Button;
class Text;
} // namespace engine

namespace simulation
{
class CGameManager;
class ClubService;
class GameModel;
class GameTypeModel;
class IClubModel;
class PLAYER;
} // namespace simulation

namespace hud
{

class ClubFaceSet;
class ClubSelectionButton;
class ClubSelectionPopup;
class GameSettings;
class GameUIHolder;

/// The range's owner of the current club: it shows the club on every club button of the HUD,
/// raises the club-changed events and prepares the club's shot-score display. It also keeps the
/// practice comparisons: up to five extra entries of clubs hit this session, recorded as clubs of
/// their own ("7 IRON#2").
class ClubPopUpManager : public engine::Cloneable<ClubPopUpManager>
{
  public:
    static constexpr int MaxCompareClubs = 5;

    /// The first manager that started.
    [[nodiscard]] static ClubPopUpManager* Instance();

    engine::Ref<engine::Text> _handednessLabel;
    engine::Ref<engine::Text> _handednessLabelBellowHeatMap;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Button> _clubSeclectButton;
    engine::Ref<ClubSelectionButton> _clubButton;
    engine::Ref<ClubSelectionButton> _numericClubButton;
    engine::Ref<ClubSelectionButton> _clubDataClubButton;
    engine::Ref<ClubSelectionButton> _numericClubButtonDARudi;
    engine::Ref<ClubSelectionButton> _clubDataClubButtonDARudi;
    /// The club display above the heat map with its club-face panel.
    engine::Ref<ClubFaceSet> _clubFaceSetButton;
    engine::Ref<ClubSelectionPopup> mainPopUp;

    void Init(simulation::CGameManager* cGameManager, simulation::IClubModel* clubModel,
              simulation::GameTypeModel* gameTypeModel, simulation::ClubService* clubService,
              simulation::GameModel* gameModel, GameUIHolder* gameUiHolder);

    /// Adds the action (which opens the popup) to both club buttons.
    void SetClubButtonListener(std::function<void()> action);

    /// Makes the club current and prepares its shot-score display.
    void SetClub(const simulation::ClubInfo& club);
    /// The display part of a change: the club model, every club button and both events.
    void SetClubSelection(const simulation::ClubInfo& club);
    [[nodiscard]] const simulation::ClubInfo& SelectedClub() const { return _clubSelected; }
    [[nodiscard]] const simulation::ClubInfo& GetClubSelection() const { return _clubSelected; }

    [[nodiscard]] int ClubCompareIdx() const { return _clubCompareIdx; }
    [[nodiscard]] const std::vector<std::string>& CompareClubNames() const { return _compareClubNames; }
    /// Adds a comparison entry of the club name without its "#" suffix; ignored at five.
    void OnClubCompareButtonClick(const std::string& clubName);
    void ResetClubCompare();
    /// A new session: no comparisons and the undefined club.
    void Reset();

    [[nodiscard]] bool WasClubUsed(const simulation::ClubInfo& club) const;
    [[nodiscard]] int GetClubTracerColorIndex(const simulation::ClubInfo& club) const;
    /// The player whose turn it is, or null.
    [[nodiscard]] simulation::PLAYER* GetCurrentPlayer() const;

    void OnCustomBagToggled(bool val);
    void OnHandnessChanged(bool isLefty);
    /// The popup's pick: the club becomes current (and the player's), and the popup closes.
    void OnClubSelectedEvent(const simulation::ClubInfo& club);

    /// The clubs of the signed-in user's first bag, in bag order (at most 14).
    [[nodiscard]] std::vector<simulation::ClubInfo> BagClubs() const;
    /// Replaces where the bag's clubs come from (the stored bag unless set).
    using BagSource = std::function<std::vector<simulation::ClubInfo>(std::int32_t userId)>;
    static void SetBagSource(BagSource source);

    /// Raised after every club change; never fails without subscribers.
    engine::Event<> OnClubWasChanged;
    engine::Event<const simulation::ClubInfo&> OnClubChanged;

  protected:
    void Start() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    void Wire();
    void Unwire();

    simulation::CGameManager* _cGameManager = nullptr;
    simulation::IClubModel* _clubModel = nullptr;
    simulation::GameTypeModel* _gameTypeModel = nullptr;
    simulation::ClubService* _clubService = nullptr;
    simulation::GameModel* _gameModel = nullptr;
    GameUIHolder* _gameUiHolder = nullptr;

    simulation::ClubInfo _clubSelected;
    int _clubCompareIdx = 0;
    std::vector<std::string> _compareClubNames;
    bool _started = false;
    engine::SubscriptionId _handnessHandle = 0;
    engine::SubscriptionId _newSessionHandle = 0;
    engine::Ref<GameSettings> _handnessSource;
    engine::Ref<simulation::CGameManager> _sessionSource;
};

} // namespace hud
