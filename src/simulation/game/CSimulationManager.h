#pragma once

#include "device/native/MVSWRecords.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

#include <functional>
#include <memory>
#include <string>

namespace device
{
class IMorvaneSW;
class SimulationModel;
} // namespace device

namespace hud
{
class GameSettings;
class GameUIHolder;
class NumericDisplays;
} // namespace hud

namespace simulation
{

class CBall;
class CBallFlightManager;
class ClubService;
class FlightsModel;
class GameModel;
class GolfFieldService;
class GrassModel;
class IClubModel;
class TFlightData;
class WeatherManager;

/// Turns each shot of the launch monitor into a simulated flight: drops shots while locked or
/// while a ball flies, rejects a repeat of the previous shot, runs the club-impact estimate and
/// the flight model, records the shot and starts the ball and its tracer. Every fixed step it then
/// follows the ball, measuring carry until it lands and roll until it rests; at rest it records
/// the offline distance and the weather and broadcasts `SHOT_COMPLETE` with the record
/// (`app::Messenger<std::shared_ptr<TFlightData>>`). A replayed shot flies the same road without
/// being stored or broadcast. Main thread only.
class CSimulationManager : public engine::Cloneable<CSimulationManager>
{
  public:
    static constexpr float YARD_TO_METER = 0.9144f;
    static constexpr float METER_TO_YARD = 1.09361f;
    static constexpr float MPS_TO_MPH = 2.2369f;
    static constexpr float MPH_TO_MPS = 0.44704723f;
    static constexpr int YARDS_TO_FEET = 3;
    static constexpr int FEET_TO_INCHES = 12;
    static constexpr int YARDS_TO_INCHES = 36;

    using BallLaunchedDelegate = std::function<void()>;

    CSimulationManager() = default;
    CSimulationManager(const CSimulationManager& other);
    ~CSimulationManager() override;

    /// The ball template, cloned for every new ball; set by the scene. Not owned.
    engine::SceneObject* m_ballTemplate = nullptr;
    /// Called at the start of every launch when set.
    BallLaunchedDelegate PreBallLaunchDelegate;
    bool ballTracerHasColor = false;
    int nextTracerColorIndex = 0;
    /// Shots are ignored while set.
    bool IsLocked = false;
    /// False from the scene reset until the launched ball has come to rest, then true.
    bool simulationComplete = false;

    void Init(FlightsModel* flightDataStorage, IClubModel* clubModel, hud::GameSettings* gameSettings,
              CBallFlightManager* ballFlightManager, ClubService* clubService, GameModel* gameModel,
              device::SimulationModel* simulationModel, GrassModel* grassModel, WeatherManager* weatherManager,
              GolfFieldService* golfFieldService, hud::GameUIHolder* gameUiHolder);

    /// Handler of the launch monitor's ball-launched event.
    void HardwareDelegateOnLaunchBall(const device::MVSWSpeedParamsType& speed, const device::MVSWSpinParamsType& spin,
                                      const device::MVSWFlightParamsType& flight);
    /// Degrees, m/s and rpm; `attackAngle`, `smashFactor`, `flightDuration` and `maxHeight` are not used.
    void LaunchBall(float launchAngle, float horizontalAngle, float totalSpeed_MPS, float attackAngle,
                    float clubSpeed_MPS, float clubSpeedConfidence, float smashFactor, float side, float flightDuration,
                    float maxHeight, float backSpin, float sideSpin, float spinAxis, float totalSpin, bool isNotReplay);
    /// Relaunches a stored record without storing it again.
    void ReplayShot(const std::shared_ptr<TFlightData>& data);
    /// Prepares for the next ball.
    void ResetScene();

    CBall* GetNewBall();
    engine::SceneObject* InstantiateBall();
    void DestroyBall(CBall* ball);

    void SetBallTracerHasColor(bool usesColor) { ballTracerHasColor = usesColor; }
    /// The current club's colour for the current ball, when tracers are coloured by club.
    void SetBallTracerColor();
    void SetBallTracerColor(int colorIndex);
    void UpdateHMPlayerHandedness(bool isLefty);

    [[nodiscard]] static float CalculateDistanceYards(const engine::Vector3& a, const engine::Vector3& b);
    /// The distance, positive when a.z > b.z.
    [[nodiscard]] static float CalculateDistancePosNegYards(const engine::Vector3& a, const engine::Vector3& b);
    [[nodiscard]] float GetFlightDistance() const;
    [[nodiscard]] float GetRollDistance() const;
    [[nodiscard]] float GetTotalDistanceWholeYards() const;
    [[nodiscard]] float GetTotalDistanceWithFraction() const;
    /// 0 for a value that is not a number.
    [[nodiscard]] static float ConfirmValue(float value);

    [[nodiscard]] hud::NumericDisplays* numericDisplays() const;
    [[nodiscard]] bool ballLaunched() const { return !m_ballNotLaunched; }
    [[nodiscard]] bool ballHasLanded() const { return m_ballHasBounced; }
    [[nodiscard]] bool isSimulationComplete() const { return simulationComplete; }
    [[nodiscard]] CBall* CurrentBall() const { return m_ball.Get(); }
    [[nodiscard]] engine::Vector3 RestingPosition() const { return m_restingPosition; }

    /// Subscribers may add and remove themselves; nothing raises it.
    engine::Event<> OnBallLaunched;

  protected:
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

  private:
    [[nodiscard]] bool IsDuplicate(const device::MVSWSpeedParamsType& speed, const device::MVSWSpinParamsType& spin,
                                   const device::MVSWFlightParamsType& flight) const;
    void RecordShotInputs(const device::MVSWSpeedParamsType& speed, const device::MVSWSpinParamsType& spin,
                          const device::MVSWFlightParamsType& flight) const;
    [[nodiscard]] std::string WeatherDataJson() const;
    void Unsubscribe();

    bool m_ballNotLaunched = true;
    bool m_ballHasBounced = false;
    engine::Vector3 m_launchPosition{0.0f, 0.0f, 0.0f};
    engine::Vector3 m_landedPosition{0.0f, 0.0f, 0.0f};
    engine::Vector3 m_restingPosition{0.0f, 0.0f, 0.0f};
    engine::Ref<engine::SceneObject> m_ballTransform;
    engine::Ref<CBall> m_ball;
    bool isStoringTFlightData = false;
    float m_timeSinceShotEnded = 0.0f;
    /// A shot was accepted in this range: only then can a shot repeat the previous one.
    bool _hasPreviousShot = false;

    FlightsModel* _flightsModel = nullptr;
    IClubModel* _clubModel = nullptr;
    engine::Ref<hud::GameSettings> _gameSettings;
    CBallFlightManager* _ballFlightManager = nullptr;
    ClubService* _clubService = nullptr;
    GameModel* _gameModel = nullptr;
    device::SimulationModel* _simulationModel = nullptr;
    GrassModel* _grassModel = nullptr;
    WeatherManager* _weatherManager = nullptr;
    GolfFieldService* _golfFieldService = nullptr;
    hud::GameUIHolder* _gameUiHolder = nullptr;
    engine::SubscriptionId _handednessHandle = 0;
    device::IMorvaneSW* _subscribedService = nullptr;
    engine::SubscriptionId _ballLaunchedHandle = 0;
};

} // namespace simulation
