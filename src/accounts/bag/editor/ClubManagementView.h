#pragma once

#include "app/screens/UIScreen.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <memory>

namespace data
{
class UserBag;
}

namespace engine
{
class SceneObject;
class Text;
class Toggle;
} // namespace engine

namespace app
{
class ShowHideSlideAnimationController;
} // namespace app

namespace accounts
{

class AddClubPopupView;
class BagStatsView;
class EditClubPopupView;
class ManageBagView;

/// The bag editor: a full screen with the statistics tab and the editing tab, where the signed-in
/// user keeps their clubs and chooses and orders up to 14 of them as the bag. Edits are written at
/// once but held back from synchronisation until the screen closes or the current user changes.
class ClubManagementView final : public engine::Cloneable<ClubManagementView, app::UIScreen>
{
  public:
    engine::Ref<engine::Toggle> _bagStatsTabToggle;
    engine::Ref<engine::Toggle> _manageBagToggle;
    engine::Ref<BagStatsView> _statsView;
    engine::Ref<ManageBagView> _manageBagView;
    engine::Ref<engine::SceneObject> _loader;
    engine::Ref<AddClubPopupView> _addClubPopup;
    engine::Ref<EditClubPopupView> _editClubPopup;
    /// Slides the screen in from the right when it is shown.
    engine::Ref<app::ShowHideSlideAnimationController> _showHideSlideAnimationController;

    /// The slide's duration in seconds.
    static constexpr float kSlideSeconds = 0.5f;

    /// Builds the screen, hidden, with its popups under `parent` (the menu's canvas).
    static ClubManagementView& Build(engine::SceneObject& parent);

    /// Opens the bag editor over the current screen when a user is signed in; the menu's bag
    /// buttons call this. False when nobody is signed in or there is no editor to show.
    static bool Open();

    void Show() override;
    void Hide() override;
    void Init();
    void DeInit();
    void OnBagStatsTabToggle(bool isOn);

    [[nodiscard]] bool IsInited() const { return _isInited; }
    [[nodiscard]] const std::shared_ptr<data::UserBag>& Bag() const { return _userBag; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    bool _isInited = false;
    std::shared_ptr<data::UserBag> _userBag;
    engine::SubscriptionId _userChangedId = 0;
};

} // namespace accounts
