#pragma once

#include "engine/math/Vector3.h"
#include "games/practice/area/ITargetHitResultReceiver.h"
#include "games/practice/area/PracticeAreaFieldType.h"
#include "games/practice/greens/PracticeGreenSettings.h"
#include "simulation/flight/GrassModel.h"

#include <functional>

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
class FlightsModel;
class GameModel;
class HitMissView;
class OfflinePanelTargetView;
} // namespace simulation

namespace games
{
class IPracticeAreaController;
}

namespace games::practice
{

class DistanceToTargetView;
class GolfFieldFairwaysView;
class GreenTargetView;
class PracticeGreensSettingsView;

/// The practice area's target greens: one of nine greens placed straight down the range at a fixed
/// distance or at a distance drawn for every ball, judged when the ball rests, with the hit or miss
/// banner and, for a logged-in user, the hit and the target distance on the shot row. The ground is
/// green while the target is on. Built by the practice-area controller; main thread only.
class PracticeGreensController final : public ITargetHitResultReceiver
{
  public:
    /// Draws a distance uniformly in [min, max]; the default uses a generator of its own.
    using DistanceSource = std::function<float(float min, float max)>;

    PracticeGreensController(simulation::CGameManager* gameManager, simulation::FlightsModel* flightsModel,
                             simulation::GameModel* gameModel, simulation::GrassModel* grassModel,
                             hud::GameUIHolder* uiHolder);

    /// Keeps the coordinator, takes the views from the holder and sets up the settings panel.
    void Setup(IPracticeAreaController* mainController);
    /// Applies a setting; false (and nothing changes) when it equals the applied one.
    bool ApplySettings(const PracticeGreenSettings& settings);

    void BallReadyToHit();
    void BallStartedFlight();
    void BallEndedFlight(engine::Transform& ballTransform);
    /// Turns the target off and restores the ground.
    void ShutDown();

    void SetBallHitResult(bool hit) override;

    /// Places the applied field's green (and the offline panel's) at `yards`.
    void SetupTargetDistance(float yards);
    /// A new distance within the applied range.
    [[nodiscard]] float GetRandomTargetDistance();
    /// Draws a new distance and places the target there.
    void SetupNextTargetDistance();

    /// (size, size, 1), the field's size in yards converted to the user's distance unit;
    /// (1, 1, 1) for a value that is no field.
    [[nodiscard]] static engine::Vector3 GetFieldSize(PracticeAreaFieldType field);

    [[nodiscard]] PracticeAreaFieldType FieldType() const { return _settings.FieldType; }
    [[nodiscard]] float MinDistance() const { return _settings.MinDistance; }
    [[nodiscard]] float MaxDistance() const { return _settings.MaxDistance; }
    [[nodiscard]] bool IsRandomizerActive() const { return _settings.IsRandomizerActive; }
    /// The current target distance, yards.
    [[nodiscard]] float Distance() const { return _distance; }
    [[nodiscard]] bool IsTurnedOn() const { return _isTurnedOn; }
    [[nodiscard]] const PracticeGreenSettings& Settings() const { return _settings; }

    /// Replaces the distance draw (tests and scripted runs fix it).
    void SetDistanceSource(DistanceSource source) { _distanceSource = std::move(source); }

  private:
    void ShowDistanceView();
    void HideBanner();

    simulation::CGameManager* _gameManager = nullptr;
    simulation::FlightsModel* _flightsModel = nullptr;
    simulation::GameModel* _gameModel = nullptr;
    simulation::GrassModel* _grassModel = nullptr;
    hud::GameUIHolder* _uiHolder = nullptr;
    IPracticeAreaController* _mainController = nullptr;

    PracticeGreensSettingsView* _settingsView = nullptr;
    simulation::OfflinePanelTargetView* _offlineTargetView = nullptr;
    GreenTargetView* _greenTargetView = nullptr;
    simulation::HitMissView* _hitMissView = nullptr;
    DistanceToTargetView* _distanceToTargetView = nullptr;
    GolfFieldFairwaysView* _golfFieldView = nullptr;

    PracticeGreenSettings _settings{};
    simulation::GrassModel::GrassType _savedGroundConditionSetting =
        simulation::GrassModel::GrassType::GRASS_TYPE_NORMAL;
    bool _isReplay = false;
    bool _isTurnedOn = false;
    float _distance = 0.0f;
    DistanceSource _distanceSource;
};

} // namespace games::practice
