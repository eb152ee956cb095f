#pragma once

#include "app/screens/UIScreen.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "simulation/clubs/ClubInfo.h"

#include <functional>
#include <vector>

namespace engine
{
class Button;
class SceneObject;
class Toggle;
} // namespace engine

namespace simulation
{
class GameModel;
class GameTypeModel;
class IClubModel;
} // namespace simulation

namespace accounts
{
class UserClubSelectionItem;
} // namespace accounts

namespace hud
{

class ClubPopUpManager;
class ClubSelectionToggle;

/// The club picker's popup: the catalogue clubs (club matrix tab), the signed-in user's bag (bag
/// tab) and, in Practice, up to five comparison entries of clubs hit this session. The highlight
/// follows the club model's current club; clubs hit this session carry their tracer colour.
class ClubSelectionPopup : public engine::Cloneable<ClubSelectionPopup, app::UIScreen>
{
  public:
    engine::Ref<engine::SceneObject> _popupPanel;
    engine::Ref<engine::SceneObject> _saPopupPanel;
    engine::Ref<engine::SceneObject> _bmPopupPanel;
    engine::Ref<engine::SceneObject> _wmPopupPanel;
    engine::Ref<engine::SceneObject> _popupPanelPlace;
    engine::Ref<engine::Button> _compareButton;
    std::vector<engine::Ref<ClubSelectionToggle>> _clubToggles;
    std::vector<engine::Ref<ClubSelectionToggle>> _clubCompareToggles;
    std::vector<engine::Ref<accounts::UserClubSelectionItem>> _userBagClubItems;
    engine::Ref<engine::Toggle> _clubMatrixTabToggle;
    engine::Ref<engine::SceneObject> _clubMatrixContent;
    engine::Ref<engine::Toggle> _customBagToggle;
    /// A login-gated press area over the bag tab, shown to a guest: it asks the guest to log in.
    engine::Ref<engine::SceneObject> _customBagLoginGate;
    engine::Ref<engine::SceneObject> _customBagContent;
    engine::Ref<engine::SceneObject> _userClubsContentPanel;
    engine::Ref<engine::SceneObject> _userBagEmptyPanel;

    /// Raised with the picked club (the undefined club for a click on the highlighted one).
    std::function<void(const simulation::ClubInfo&)> OnClubSelectedEvent;

    void Init(simulation::GameTypeModel* gameTypeModel, simulation::GameModel* gameModel);
    /// Fills the lists and the bag and follows the club model.
    void Init(ClubPopUpManager* clubManager, simulation::IClubModel* clubModel);

    void Show() override;
    void Hide() override;
    void InitClubPopupPosition();
    void ResetToNewSession();
    void UpdateView();
    void OnClubUpdated(const simulation::ClubInfo& club);
    void OnClubSelected(ClubSelectionToggle* toggle);
    void OnClubCompareButtonClick();
    void OnCustomBagToggled(bool val);

    [[nodiscard]] ClubSelectionToggle* HighlightedToggle() const { return _currentSelectedToggle.Get(); }
    [[nodiscard]] bool IsInited() const { return _isInited; }

  protected:
    void OnEnable() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    void WireOnce();
    void FillBag();
    void CheckBag();
    void UpdateCompareButton();
    void UpdateCompareToggles();
    void UpdateTogglesColors();
    [[nodiscard]] bool CanCompare() const;
    [[nodiscard]] bool IsPractice() const;
    [[nodiscard]] engine::SceneObject* ModePanel() const;
    template <typename Action> void ForEveryToggle(Action action) const;
    /// The toggles of the bag items, in slot order.
    [[nodiscard]] std::vector<engine::Ref<ClubSelectionToggle>> BagToggles() const;

    ClubPopUpManager* _clubPopUpManager = nullptr;
    simulation::IClubModel* _clubModel = nullptr;
    simulation::GameTypeModel* _gameTypeModel = nullptr;
    simulation::GameModel* _gameModel = nullptr;
    engine::Ref<ClubSelectionToggle> _currentSelectedToggle;
    engine::SubscriptionId _clubUpdatedHandle = 0;
    bool _isInited = false;
    bool _wired = false;
};

} // namespace hud
