#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "simulation/flight/GrassModel.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace hud
{
class ClubDataView;
class NumericDisplays;
class ReplayDeleteView;
} // namespace hud

namespace history
{
class ShotHistoryTableView;
}

namespace simulation
{

class BallService;
class BallTrajectory;
class FlightsModel;
class GrassService;
class TFlightData;
class WeatherManager;
struct TFlightPoint;

/// Ball-flight physics: flight through the air with drag, lift and wind, the bounces on grass and
/// the roll to rest, integrated with fixed-step fourth-order Runge-Kutta in feet and seconds. Also
/// estimates from a launch how the club met the ball.
///
/// Inside the model x is down the range, y up and z off line (feet, relative to the launch point);
/// the returned trajectory is in scene metres with x and z swapped. Numbers are double precision
/// except where single precision is called for: those places decide the last digits of a result.
///
/// Not re-entrant: a flight overwrites the shared state vectors and result fields, so read the
/// results right after the call. Main thread only.
class CBallFlightManager : public engine::Component
{
  public:
    /// Length of every per-step array; bounds a flight to 9999 steps after the launch point.
    static constexpr std::int64_t MAX_STEPS = 10000;
    static constexpr float MPS_TO_MPH = 2.2369f;

    CBallFlightManager();
    ~CBallFlightManager() override;

    CBallFlightManager(const CBallFlightManager&) = delete;
    CBallFlightManager& operator=(const CBallFlightManager&) = delete;

    /// Takes the defaults; runs once when the scene starts the component.
    void Start() override;
    /// Ball size and weight, calm air at 70 °F, 50 % humidity, 29.92 inHg and altitude 0.
    void SetDefaultValues();

    /// Main-menu wiring: only re-simulates stored shots. The collaborators are not owned.
    void Init(GrassModel* grassModel, GrassService* grassService);
    /// Range wiring of the collaborators the flight itself reads. The collaborators are not owned.
    void Init(GrassModel* grassModel, GrassService* grassService, WeatherManager* weatherManager);

    /// Altitude ft, temperature °F, humidity %, barometer inHg, wind mph and direction in degrees
    /// (0 east, 90 north: a head wind; 270 south: a tail wind).
    void SetWeather(double altitude, double temperature, double humidity, double barometer, double windSpeed,
                    double windDirection);

    /// Estimates club speed, effective loft, attack, face and path angles from a launch. Must precede
    /// CalculateFlightTrajectory for the same launch: the lift limits read SpeedMPH.
    /// Ball speed mph, side angle degrees, spins rpm, club-head mass grams, loft degrees, measured
    /// club speed m/s with its confidence (the measurement is used when the confidence is above 0).
    void CalculateCollision(double ballSpeed_MPH, double sideAngle, double backSpin, double sideSpin, double clubMass,
                            double clubLoft, float clubSpeed_MPS, float clubSpeedConfidence);

    /// Runs the whole flight from the scene launch position (metres). Ball speed mph, angles degrees,
    /// spins rpm (positive back spin lifts). Afterwards Carry, Total, Roll, CDisp, TDisp,
    /// DescentAngle and LaunchAngle describe the flight.
    [[nodiscard]] std::unique_ptr<BallTrajectory> CalculateFlightTrajectory(engine::Vector3 origin, double ballSpeed,
                                                                            double launchAngle, double backSpin,
                                                                            double sideSpin, double sideAngle);

    /// Re-simulates a stored shot from the fixed stored-shot origin and sets its carryPoint. Writes
    /// none of a live flight's log lines: callers that re-simulate many shots log one summary.
    std::vector<TFlightPoint> GenerateMissingTrajectory(TFlightData* data);
    /// Wind direction in degrees from a stored value: degrees above 9, an old direction enumeration
    /// value otherwise.
    [[nodiscard]] static double GetCorrectWindDirection(double savedWindDirection);

    /// Drag coefficient at Reynolds number re (in units of 1e5) and spin rpm; the third argument is
    /// not used. The derivative computes the same value itself.
    [[nodiscard]] double CalculateDragCoefficient(double re, double spin, double sr) const;

    [[nodiscard]] float DescentAngle() const { return _descentAngle; }
    void DescentAngle(float value) { _descentAngle = value; }

    // Weather and air as the model holds them (read by tests and the stored-shot re-simulation).
    [[nodiscard]] double AirDensity() const { return _density; }
    [[nodiscard]] double AirViscosityTerm() const { return _visc; }
    [[nodiscard]] double Altitude() const { return _altitude; }
    [[nodiscard]] double Temperature() const { return _temperature; }
    [[nodiscard]] double Humidity() const { return _humidity; }
    [[nodiscard]] double Barometer() const { return _barometer; }
    [[nodiscard]] double WindSpeed() const { return _windSpeed; }
    [[nodiscard]] double WindDirection() const { return _windDirection; }
    [[nodiscard]] engine::Vector3 Wind() const { return _wind; }
    /// Step counter at the end of the first arc of the last flight; -1 before the first flight.
    [[nodiscard]] std::int64_t FirstBounceFrame() const { return _firstBounceFrame; }
    /// Number of stored steps of the last flight (launch point and rest point included).
    [[nodiscard]] std::int64_t StepCount() const { return _trajDt; }
    [[nodiscard]] double TerrainBounceCoeff() const { return terrainBounceCoeff; }
    [[nodiscard]] double TerrainSpinFrictionCoeff() const { return terrainSpinFrictionCoeff; }
    [[nodiscard]] float FrictionCoeff() const { return frictionCoeff; }
    /// Mass of the ball, slug.
    [[nodiscard]] double BallMass() const { return _mass; }
    /// Whether the aerodynamic force is applied (always, outside of diagnostics).
    void SetDoDrag(bool doDrag) { _doDrag = doDrag; }

    double PhysicsFPS = 120.0;
    double SpeedFPS = 0.0;
    double SpeedMPH = 0.0;
    double EffectiveLoft = 0.0;
    double AngleOfAttack = 0.0;
    double AngleOfFace = 0.0;
    double AngleOfPath = 0.0;
    double LaunchAngle = 0.0;
    double Carry = 0.0;
    double Total = 0.0;
    double TDisp = 0.0;
    double CDisp = 0.0;
    double Roll = 0.0;

    // [SECTION] Shot deletion in the range
    /// Range wiring of shot deletion; the views may be absent. Not owned.
    void InitShotDeletion(hud::NumericDisplays* numericDisplays, hud::ReplayDeleteView* replayDeleteView,
                          FlightsModel* flightsModel, BallService* ballService);
    /// Deletes the shot, resets the displays and hides the replay and delete buttons once no shot is left.
    void DeleteShot(TFlightData* flightData);
    /// Marks the shot deleted in the flights model and prunes the list.
    void DeleteFlight(TFlightData* data);
    /// Removes every marked record: its ball leaves the previous balls and its stored shot is marked deleted.
    void PruneStorage();
    /// Deletes the first `count` records, the last of them first.
    void DeleteCountOfShots(int count);
    /// Subscribes `DeleteShot` to both club data screens' delete event (either may be absent); the
    /// subscriptions are removed when the component is disabled.
    void SubscribeClubDataDeletes(hud::ClubDataView* clubDataView, hud::ClubDataView* clubDataViewDARudi);
    /// Number of club data screens whose delete event is followed now.
    [[nodiscard]] int ClubDataDeleteSubscriptions() const;
    /// Subscribes `DeleteShot` to the delete events of both shot history screens' tables (either may
    /// be absent): the edition shown is decided at each opening, so either table may delete.
    /// Removed when the component is disabled.
    void SubscribeShotHistoryDeletes(history::ShotHistoryTableView* table, history::ShotHistoryTableView* tableDARudi);
    /// Number of shot history tables whose delete event is followed now.
    [[nodiscard]] int ShotHistoryDeleteSubscriptions() const;

  protected:
    void OnDisable() override;

  private:
    using StateVector = std::array<double, 10>;

    void Flight(double ballSpeed, double launchAngle, double backSpin, double sideSpin, double sideAngle,
                double startingHeight);
    void CalculateTrajectory(bool isBounce);
    [[nodiscard]] double CalculateLiftCoefficient(double RE, double Spin, bool isBounce) const;
    [[nodiscard]] double AdjustLiftCoefficientForSpinRate(double liftCoeff, double spin, bool isBounce) const;
    /// Terms of the derivative that depend on the spin only, kept for the stages of one step.
    struct SpinTerms
    {
        bool valid = false;
        bool isBounce = false;
        double y7 = 0.0;
        double y8 = 0.0;
        double y9 = 0.0;
        float wmag = 0.0f;
        float whx = 0.0f;
        float why = 0.0f;
        float whz = 0.0f;
        double spinRpm = 0.0;
        double dragSpin = 0.0;
        double dragSpin2 = 0.0;
        double liftSpin = 0.0;
        double liftSpin2 = 0.0;
        double liftSpin3 = 0.0;
        double liftLimit = 0.0;
        bool liftBoost = false;
    };
    /// What every derivative evaluation of an arc reads besides its stage: air, ball, wind.
    struct AeroConstants;
    /// Derivative of the velocity (ft/s²) and of the down-range spin (rad/s²) at one stage.
    struct StageRate
    {
        double ax;
        double ay;
        double az;
        double spinX;
    };

    /// The derivative at a stage of velocity vx, vy, vz (ft/s) and down-range spin spinX (rad/s);
    /// the position changes with the stage's velocity itself.
    static StageRate EvaluateStage(const AeroConstants& air, const SpinTerms& spin, double vx, double vy, double vz,
                                   double spinX);
    /// Brings `terms` up to the spin (rad/s) of a stage; a no-op while the spin stays the same.
    void RefreshSpinTerms(SpinTerms& terms, double y7, double y8, double y9, bool isBounce) const;
    void ComputeSpinTerms(SpinTerms& terms, double y7, double y8, double y9, bool isBounce) const;
    /// Upper limit of the lift coefficient at a spin (rpm); boost: the coefficient is first × 1.05.
    void LiftLimitOf(double spin, bool isBounce, double& limit, bool& boost) const;
    /// The drag and lift polynomials with their single-precision powers already taken.
    [[nodiscard]] static double DragCoefficient(double re, double spin, double re2, double spin2);
    [[nodiscard]] static double LiftCoefficient(double re, double spin, double re2, double re3, double re4,
                                                double spin2, double spin3);
    bool UpdateRoll();
    void SetTerrainCoefficients(double x, double z);
    void SetWindVector();
    void ComputeAir();
    void LogBounce() const;
    /// Height of the ball's centre at ground contact, relative to the launch point (ft).
    [[nodiscard]] double GroundLevel() const { return _ballDiam / 2.0 - _initialHeightAboveGround; }

    float _descentAngle = 0.0f;

    double _density = 0.0;
    double _visc = 0.0;
    double _ballDiam = 0.0;
    double _ballWeight = 0.0;
    double _initialHeightAboveGround = 0.0;
    double _mass = 0.0;
    double _area = 0.0;
    double _ballCircumference = 0.0;
    double _backSpin = 0.0;
    double _descendingAngle = 0.0;

    double terrainBounceCoeff = 0.0;
    double terrainSpinFrictionCoeff = 0.0;
    float frictionCoeff = 0.0f;

    double _altitude = 0.0;
    double _temperature = 0.0;
    double _humidity = 0.0;
    double _barometer = 0.0;
    double _windSpeed = 0.0;
    double _windDirection = 0.0;

    std::int64_t _firstBounceFrame = -1;
    bool _doDrag = true;
    /// False while a stored shot is re-simulated: its per-flight log lines are left out.
    bool _logFlight = true;
    engine::Vector3 _wind{0.0f, 0.0f, 0.0f};
    double _ballDiameterInches = 0.0;
    SpinTerms _spinTerms;

    // State vectors, used from index 1 to 9: position (1-3, ft), velocity (4-6, ft/s),
    // spin about the down-range, vertical and off-line axes (7-9, rad/s).
    StateVector _initialCondition{};
    StateVector _result{};

    // Per-step arrays, allocated once and reused by every flight.
    std::vector<double> _trajDownRange;
    std::vector<double> _trajOffLine;
    std::vector<double> _trajHeight;
    std::vector<float> _stepAngles;
    /// Step counter: the index at which the next step is stored; index 0 is the launch point.
    std::int64_t _trajDt = 0;

    GrassModel* _grassModel = nullptr;
    GrassService* _grassService = nullptr;
    WeatherManager* _weatherManager = nullptr;

    hud::NumericDisplays* _numericDisplays = nullptr;
    hud::ReplayDeleteView* _replayDeleteView = nullptr;
    FlightsModel* _flightsModel = nullptr;
    BallService* _ballService = nullptr;
    struct ClubDataDeleteSubscription
    {
        engine::Ref<hud::ClubDataView> view;
        engine::SubscriptionId id = 0;
    };
    std::array<ClubDataDeleteSubscription, 2> _clubDataDeletes{};
    struct ShotHistoryDeleteSubscription
    {
        engine::Ref<history::ShotHistoryTableView> table;
        engine::SubscriptionId id = 0;
    };
    std::array<ShotHistoryDeleteSubscription, 2> _shotHistoryDeletes{};
    void UnsubscribeShotHistoryDeletes();
    void ResetDisplaysAfterDeletion();
    void UnsubscribeClubDataDeletes();
};

} // namespace simulation
