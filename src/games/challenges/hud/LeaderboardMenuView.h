#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <functional>
#include <string>

namespace engine
{
class Button;
class SceneObject;
class Text;
} // namespace engine

namespace hud
{
class GameSettings;
class GameUIHolder;
class NumericData;
} // namespace hud

namespace games::challenges
{

/// The challenge HUD menu: the leaderboard button and the offline and total distance readouts
/// of the last shot.
class LeaderboardMenuView : public engine::Cloneable<LeaderboardMenuView>
{
  public:
    static constexpr int kSiblingIndex = 13;

    engine::Ref<engine::Button> _leaderboardBtn;
    /// Each readout inside a parent object shown or hidden as a whole.
    engine::Ref<hud::NumericData> _challengeOfflineDistance;
    engine::Ref<hud::NumericData> _challengeTotalDistance;
    engine::Ref<engine::Text> _distanceHeader;

    /// `showLeaderboard` opens the leaderboard screen (none: the button does nothing).
    void Init(std::function<void()> showLeaderboard, hud::GameUIHolder* uiHolder);
    void SetAllActive(bool active);
    void SetButtonsActive(bool active);
    void SetDistancePanelsActive(bool active);
    [[nodiscard]] bool AreButtonsActive() const;
    [[nodiscard]] bool AreDistancePanelsActive() const;
    /// The readouts the numeric display panel fills in a challenge.
    [[nodiscard]] hud::NumericData* GetOfflineDistanceNumericData() const { return _challengeOfflineDistance.Get(); }
    [[nodiscard]] hud::NumericData* GetTotalDistanceNumericData() const { return _challengeTotalDistance.Get(); }
    void OnMainDistanceSettingChanged(bool isTotal);
    void OnLeaderboardButtonClicked();
    [[nodiscard]] std::string DistanceHeader() const;

    static LeaderboardMenuView* Build(engine::SceneObject& parent);

  protected:
    void OnDestroy() override;

  private:
    std::function<void()> _showLeaderboard;
    /// The in-game settings whose main-distance event is heard; may go before the menu.
    engine::Ref<hud::GameSettings> _settings;
    engine::SubscriptionId _settingHandle = 0;
    bool _buttonWired = false;
};

} // namespace games::challenges
