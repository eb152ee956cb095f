#pragma once

#include "games/practice/fairways/FairwaysSettings.h"

namespace engine
{
class Transform;
}

namespace hud
{
class GameUIHolder;
}

namespace simulation
{
class CGameManager;
class GameModel;
class GreensDetectService;
class HitMissView;
} // namespace simulation

namespace games
{
class IPracticeAreaController;
}

namespace games::practice
{

class FairwaysOfflineView;
class FairwaysSettingsView;
class GolfFieldFairwaysView;

/// The practice area's target fairways: one of nine fairways (three widths, bending 30 degrees to
/// either side or straight) drawn on the range and on the offline panel from the same dog-leg
/// parameters, which also judge the resting ball. The centre line is off while the target is on.
/// Built by the practice-area controller; main thread only.
class FairwaysController final
{
  public:
    FairwaysController(simulation::CGameManager* gameManager, simulation::GameModel* gameModel,
                       hud::GameUIHolder* uiHolder);

    /// Keeps the coordinator, takes the views from the holder and sets up the settings panel.
    void Setup(IPracticeAreaController* mainController);
    /// Applies a setting; false (and nothing changes) when it equals the applied one.
    bool ApplySettings(const FairwaysSettings& settings);
    void BallEndedFlight(engine::Transform& ballTransform);
    /// Turns the target off, clears the setting and gives the centre line its earlier value back.
    void ShutDown();

    [[nodiscard]] PracticeAreaFieldType FieldType() const { return _settings.FieldType; }
    /// Distance from the tee to the bend, yards.
    [[nodiscard]] float Distance() const { return _settings.Distance; }
    [[nodiscard]] bool IsTurnedOn() const { return _isFairwayTurnedOn; }
    [[nodiscard]] const FairwaysSettings& Settings() const { return _settings; }

  private:
    [[nodiscard]] simulation::GreensDetectService* DetectService();

    simulation::CGameManager* _gameManager = nullptr;
    simulation::GameModel* _gameModel = nullptr;
    hud::GameUIHolder* _uiHolder = nullptr;
    IPracticeAreaController* _mainController = nullptr;

    FairwaysSettingsView* _settingsView = nullptr;
    FairwaysOfflineView* _offlineView = nullptr;
    simulation::HitMissView* _hitMissView = nullptr;
    GolfFieldFairwaysView* _golfFieldView = nullptr;
    simulation::GreensDetectService* _detectService = nullptr;

    bool _isFairwayTurnedOn = false;
    FairwaysSettings _settings{};
    bool _savedCenterlineSetting = true;
};

} // namespace games::practice
