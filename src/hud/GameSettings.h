#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "simulation/flight/GrassModel.h"

#include <functional>
#include <string>

namespace engine
{
class SceneObject;
}

namespace simulation
{
class CameraService;
class GameModel;
class GameTypeModel;
class WeatherManager;
} // namespace simulation

namespace hud
{

class GameUIHolder;

/// The in-game settings screen as the range's game loop uses it: handedness, ground, tracers,
/// dispersion circles and the check for a connected launch monitor when the range starts.
class GameSettings : public engine::Cloneable<GameSettings>
{
  public:
    /// Amounts of the tracer setting.
    enum class TracerSetting
    {
        SingleShot,
        Shots5,
        Shots50,
    };

    void Init(simulation::GameTypeModel* gameTypeModel, simulation::GameModel* gameModel,
              simulation::GrassModel* grassModel, simulation::WeatherManager* weatherManager,
              simulation::CameraService* cameraService, GameUIHolder* gameUiHolder);

    /// Without a connected launch monitor only sets `GameModel.IsShutDown`; otherwise applies the
    /// range settings: tracer amount, camera and ground.
    void Initialize();
    [[nodiscard]] bool IsInitialized() const { return _initialized; }

    /// True when the handedness switch is at left-handed.
    [[nodiscard]] bool IsHandnessLefty() const { return _isLefty; }
    /// Sets the switch and applies the handedness (raises `OnHandnessChanged`) without saving it.
    void UpdateHandnessValue(bool isLefty);
    /// Raised with true for left-handed when the handedness changes.
    engine::Event<bool> OnHandnessChanged;

    [[nodiscard]] simulation::GrassModel::GrassType GrassType() const { return _grassType; }
    /// Sets the ground condition and locks (true) or unlocks the ground choice.
    void SetGroundConditionSuperSoft(bool block, simulation::GrassModel::GrassType type);
    [[nodiscard]] bool IsGroundBlocked() const { return _groundBlocked; }

    /// The centre-line switch: shows or hides the range's centre line.
    [[nodiscard]] bool IsCenterlineEnabled() const { return _centerlineEnabled; }
    [[nodiscard]] bool IsCenterlineBlocked() const { return _centerlineBlocked; }
    /// Sets the switch to `value`; `interactable` false locks it (a mode draws its own lines).
    void EnableCenterline(bool interactable, bool value);
    /// The object the centre-line switch shows and hides; may be absent.
    void SetCenterlineObject(engine::SceneObject* centerLine);

    /// The tracer display amount of the tracer setting.
    [[nodiscard]] int TracerAmount() const { return _tracerAmount; }
    void SetTracerSetting(TracerSetting setting);
    [[nodiscard]] static int AmountOf(TracerSetting setting);

    /// Dispersion shown for total distance (true) or carry (false).
    [[nodiscard]] bool IsDispersionDistanceTotal() const { return _isDispersionDistanceTotal; }
    void SetDispersionDistanceTotal(bool isTotal);
    [[nodiscard]] bool DispersionCirclesEnabled() const { return _dispersionCirclesEnabled; }
    void SetDispersionCirclesEnabled(bool enabled) { _dispersionCirclesEnabled = enabled; }
    /// Raised when the dispersion-distance switch changes.
    std::function<void()> OnDispersionDistanceSettingChanged;

    /// With a logged-in user raises the handedness event with the player's stored handedness.
    void OnGameShutDown();

    /// The object the range-markers switch shows and hides, and the switch's header text.
    void SetRangeMarkersToggle(engine::SceneObject* markers, std::string header);
    [[nodiscard]] engine::SceneObject* RangeMarkersObject() const { return _rangeMarkers.Get(); }
    [[nodiscard]] const std::string& RangeMarkersHeader() const { return _rangeMarkersHeader; }
    /// The range-markers switch: shows or hides the markers object.
    void SetRangeMarkersShown(bool shown);

  private:
    engine::Ref<engine::SceneObject> _rangeMarkers;
    engine::Ref<engine::SceneObject> _centerLine;
    bool _centerlineEnabled = true;
    bool _centerlineBlocked = false;
    std::string _rangeMarkersHeader;
    simulation::GameTypeModel* _gameTypeModel = nullptr;
    simulation::GameModel* _gameModel = nullptr;
    simulation::GrassModel* _grassModel = nullptr;
    simulation::WeatherManager* _weatherManager = nullptr;
    simulation::CameraService* _cameraService = nullptr;
    GameUIHolder* _gameUiHolder = nullptr;
    bool _initialized = false;
    bool _isLefty = false;
    simulation::GrassModel::GrassType _grassType = simulation::GrassModel::GrassType::GRASS_TYPE_NORMAL;
    bool _groundBlocked = false;
    int _tracerAmount = 2147483647;
    bool _isDispersionDistanceTotal = true;
    bool _dispersionCirclesEnabled = true;
};

} // namespace hud
