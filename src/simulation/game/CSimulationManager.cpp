/*
 * Turns launch monitor shots and stored shots into ball flights, and keeps the flight record of
 * the current shot up to date while its ball moves. Start subscribes to the device's launch event;
 * an event that passes the lock, one-shot and duplicate checks reaches LaunchBall, which computes
 * the trajectory, fills a record and hands it to the flights model. FixedUpdate then follows the
 * ball step by step, writes carry and roll into the most recent record and finishes it when the
 * flight ends. Two flags tie these paths together: a launch clears m_ballNotLaunched, the end of a
 * flight sets simulationComplete, and ResetScene or Start must restore both before the next device
 * shot is taken. LaunchBall also needs the ball that GetNewBall registers, and returns without a
 * record when there is none.
 */
#include "simulation/game/CSimulationManager.h"

#include "app/core/ExtensionsMethods.h"
#include "app/core/Messenger.h"
#include "app/log/AppLog.h"
#include "data/ApplicationDataManager.h"
#include "device/devtools/BatchShotData.h"
#include "device/devtools/ShotRecorderSessionData.h"
#include "device/devtools/ShotsRecorderService.h"
#include "device/devtools/SimulationModel.h"
#include "device/service/IMorvaneSW.h"
#include "engine/core/EngineLog.h"
#include "engine/core/Time.h"
#include "engine/format/DateTime.h"
#include "engine/format/Format.h"
#include "engine/math/Rounding.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "hud/GameSettings.h"
#include "hud/GameUIHolder.h"
#include "hud/NumericDisplays.h"
#include "simulation/clubs/Club.h"
#include "simulation/flight/CBallFlightManager.h"
#include "simulation/flight/GrassModel.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/flight/WeatherManager.h"
#include "simulation/game/Controllers.h"
#include "simulation/game/RangeDevice.h"
#include "simulation/game/models/FlightsModel.h"
#include "simulation/game/models/IClubModel.h"
#include "simulation/game/services/ClubService.h"
#include "simulation/game/services/GolfFieldService.h"
#include "simulation/range/CBall.h"
#include "simulation/range/TracerManager.h"

#include <charconv>
#include <cmath>
#include <string>

namespace simulation
{

namespace
{

// Absolute and unitless: the same margin applies to angles, speeds, spins, height and carry.
constexpr float kEqualityTolerance = 0.001f;

// A NaN on either side makes the comparison false, so a shot with a NaN in a compared value does
// not count as a repeat.
bool Near(float a, float b) { return std::fabs(a - b) < kEqualityTolerance; }

std::string BoolText(bool value) { return value ? "True" : "False"; }

/// Shortest text that reads back as the same float, with a point and no fraction for whole values.
std::string NumberText(float value)
{
    // The shortest form of a float fits well within 32 characters. to_chars writes no terminator,
    // which is why the string is built from the begin and end pointers.
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    if (error != std::errc{})
        return "0";
    return std::string(buffer, end);
}

// Ties go to the even digit, so 0.25 becomes 0.2 and 0.75 becomes 0.8.
float RoundedTenth(double value) { return static_cast<float>(engine::rounding::RoundHalfEven(value, 1)); }

// Only writes the log line; QuarSpeedParamsEquals works out its result separately.
void LogSpeedComparison(const char* name, float oldValue, float newValue)
{
    app::AppLog::Log(std::string(name) + (Near(oldValue, newValue) ? " True" : " False") +
                     " | Old : " + engine::ToText(oldValue) + "  New : " + engine::ToText(newValue));
}

// The total speed counts towards the result but gets no log line of its own.
bool QuarSpeedParamsEquals(const device::MVSWSpeedParamsType& oldSpeed, const device::MVSWSpeedParamsType& speed)
{
    LogSpeedComparison("Launch Angle", oldSpeed.launchAngle, speed.launchAngle);
    LogSpeedComparison("Horizontal Angle", oldSpeed.horizontalAngle, speed.horizontalAngle);
    return Near(oldSpeed.launchAngle, speed.launchAngle) && Near(oldSpeed.horizontalAngle, speed.horizontalAngle) &&
           Near(oldSpeed.totalSpeed, speed.totalSpeed);
}

// Spin axis and total spin are not compared, so a difference in those alone does not make a new
// shot.
bool QuarSpinParamsEquals(const device::MVSWSpinParamsType& oldSpin, const device::MVSWSpinParamsType& spin)
{
    return Near(oldSpin.backSpin, spin.backSpin) && Near(oldSpin.sideSpin, spin.sideSpin);
}

bool QuarFlightParamsEquals(const device::MVSWFlightParamsType& oldFlight, const device::MVSWFlightParamsType& flight)
{
    return Near(oldFlight.maxHeight, flight.maxHeight) && Near(oldFlight.carry, flight.carry);
}

} // namespace

// A clone takes over only the ball template and the tracer colour flag. Collaborators,
// subscriptions and shot state are not copied, so the clone needs its own Init and Start; sharing
// a subscription handle would let one object cancel the other's.
CSimulationManager::CSimulationManager(const CSimulationManager& other)
    : Cloneable(other), m_ballTemplate(other.m_ballTemplate), ballTracerHasColor(other.ballTracerHasColor)
{
}

CSimulationManager::~CSimulationManager() = default;

// Stores the collaborators without owning them and follows the handedness setting. May be called
// again with other settings, because the earlier subscription is cancelled first.
void CSimulationManager::Init(FlightsModel* flightDataStorage, IClubModel* clubModel, hud::GameSettings* gameSettings,
                              CBallFlightManager* ballFlightManager, ClubService* clubService, GameModel* gameModel,
                              device::SimulationModel* simulationModel, GrassModel* grassModel,
                              WeatherManager* weatherManager, GolfFieldService* golfFieldService,
                              hud::GameUIHolder* gameUiHolder)
{
    _flightsModel = flightDataStorage;
    _clubModel = clubModel;
    _ballFlightManager = ballFlightManager;
    _clubService = clubService;
    _gameModel = gameModel;
    _simulationModel = simulationModel;
    _grassModel = grassModel;
    _weatherManager = weatherManager;
    _golfFieldService = golfFieldService;
    _gameUiHolder = gameUiHolder;
    // Must run before _gameSettings is overwritten: the old handler captures this object and could
    // no longer be cancelled once the old settings are forgotten. A handle of 0 means there is no
    // subscription.
    if (hud::GameSettings* previous = _gameSettings.Get(); previous != nullptr && _handednessHandle != 0)
        previous->OnHandnessChanged.Unsubscribe(_handednessHandle);
    _gameSettings = gameSettings;
    _handednessHandle = 0;
    if (gameSettings != nullptr)
        _handednessHandle =
            gameSettings->OnHandnessChanged.Subscribe([this](bool isLefty) { UpdateHMPlayerHandedness(isLefty); });
}

void CSimulationManager::Start()
{
    simulationComplete = false;
    m_launchPosition = m_landedPosition = m_restingPosition = {0.0f, 0.0f, 0.0f};
    m_ballNotLaunched = true;
    m_ballHasBounced = false;
    // The template only serves as a source for copies; InstantiateBall activates each copy itself.
    if (m_ballTemplate != nullptr)
        m_ballTemplate->SetActive(false);
    // Cancelling first keeps a second Start from leaving two handlers, which would handle each
    // device shot twice.
    Unsubscribe();
    // Without a device service no launch event arrives, but ReplayShot still works.
    if (device::IMorvaneSW* service = RangeDevice::Service())
    {
        _subscribedService = service;
        _ballLaunchedHandle = service->OnBallLaunched().Subscribe(
            [this](const device::MVSWSpeedParamsType& speed, const device::MVSWSpinParamsType& spin,
                   const device::MVSWFlightParamsType& flight) { HardwareDelegateOnLaunchBall(speed, spin, flight); });
    }
    m_timeSinceShotEnded = 0.0f;
}

void CSimulationManager::Unsubscribe()
{
    // Uses the service remembered by Start, not the one RangeDevice returns now, because the
    // handle belongs to the service that issued it.
    if (_subscribedService != nullptr && _ballLaunchedHandle != 0)
        _subscribedService->OnBallLaunched().Unsubscribe(_ballLaunchedHandle);
    _subscribedService = nullptr;
    _ballLaunchedHandle = 0;
}

// Both handlers capture this object, so they have to be cancelled before it goes away.
void CSimulationManager::OnDestroy()
{
    Unsubscribe();
    if (hud::GameSettings* settings = _gameSettings.Get(); settings != nullptr && _handednessHandle != 0)
        settings->OnHandnessChanged.Unsubscribe(_handednessHandle);
    _handednessHandle = 0;
    engine::EngineLog::Info("CSimulationManager was destroyed.");
}

hud::NumericDisplays* CSimulationManager::numericDisplays() const
{
    return _gameUiHolder != nullptr ? _gameUiHolder->NumericDisplaysView() : nullptr;
}

// Compares the shot with the last accepted one, in the order speed, spin, flight, and stops at the
// first group that differs. Every compared value must lie within the tolerance: launch angles of
// 12.0 and 12.0005 still match, while 12.0 and 12.01 make it a new shot.
bool CSimulationManager::IsDuplicate(const device::MVSWSpeedParamsType& speed, const device::MVSWSpinParamsType& spin,
                                     const device::MVSWFlightParamsType& flight) const
{
    // Before the first accepted shot there is nothing to repeat: a first shot of all zeros is a
    // shot, not a copy of the empty previous one.
    if (_simulationModel == nullptr || !_hasPreviousShot)
        return false;
    const bool speedEquals = QuarSpeedParamsEquals(_simulationModel->OldSpeedParams, speed);
    const bool spinEquals = speedEquals && QuarSpinParamsEquals(_simulationModel->OldSpinParams, spin);
    const bool flightEquals = spinEquals && QuarFlightParamsEquals(_simulationModel->OldFlightParams, flight);
    if (!flightEquals)
        return false;
    app::AppLog::LogWarning("Shot is not valid during Quar checks. All parameters are equals.");
    app::AppLog::LogWarning(engine::Format("IsQuarSpeedParamsEquals: {0}, IsQuarSpinParamsEquals: {1}, "
                                           "IsQuarFlightParamsEquals: {2}, ",
                                           BoolText(speedEquals), BoolText(spinEquals), BoolText(flightEquals)));
    return true;
}

// Entry point for device shots. A shot is dropped entirely while the manager is locked or a
// launched ball has not been reset yet. A duplicate launches nothing, but still resets the dials
// and is passed to the recorder.
void CSimulationManager::HardwareDelegateOnLaunchBall(const device::MVSWSpeedParamsType& speed,
                                                      const device::MVSWSpinParamsType& spin,
                                                      const device::MVSWFlightParamsType& flight)
{
    app::AppLog::Log("CCimualtionManager HardwareDelegate called");
    if (IsLocked || !m_ballNotLaunched)
        return;
    if (!IsDuplicate(speed, spin, flight))
    {
        app::AppLog::Log("speed confidence on start hardware delegate " + engine::ToText(speed.clubSpeedConfidence));
        // The device's back spin changes sign here, so 2500 reaches LaunchBall as -2500 and is
        // stored that way. The horizontal angle is also passed as the side value, and the two
        // zeros fill parameters LaunchBall ignores.
        LaunchBall(speed.launchAngle, speed.horizontalAngle, speed.totalSpeed, 0.0f, speed.clubSpeed,
                   speed.clubSpeedConfidence, 0.0f, speed.horizontalAngle, flight.flightDuration, flight.maxHeight,
                   -spin.backSpin, spin.sideSpin, spin.spinAxis, spin.totalSpin, true);
        if (_simulationModel != nullptr)
        {
            // The raw device values are kept, before the sign change, because IsDuplicate compares
            // them with the next raw shot.
            _simulationModel->OldSpeedParams = speed;
            _simulationModel->OldSpinParams = spin;
            _simulationModel->OldFlightParams = flight;
        }
        _hasPreviousShot = true;
    }
    if (hud::NumericDisplays* displays = numericDisplays())
        displays->ResetDials();
    RecordShotInputs(speed, spin, flight);
}

// Passes the raw shot on together with the conditions it was hit in. Without settings the player
// counts as right-handed on normal grass, and without a weather manager all weather values are 0.
void CSimulationManager::RecordShotInputs(const device::MVSWSpeedParamsType& speed,
                                          const device::MVSWSpinParamsType& spin,
                                          const device::MVSWFlightParamsType& flight) const
{
    const hud::GameSettings* gameSettings = _gameSettings.Get();
    const bool lefty = gameSettings != nullptr && gameSettings->IsHandnessLefty();
    const auto grass = static_cast<std::int32_t>(gameSettings != nullptr ? gameSettings->GrassType()
                                                                         : GrassModel::GrassType::GRASS_TYPE_NORMAL);
    device::ShotRecorderSettings settings;
    if (_weatherManager != nullptr)
        settings = device::ShotRecorderSettings(lefty, grass, _weatherManager->windDirection,
                                                _weatherManager->windSpeed, _weatherManager->humindity,
                                                _weatherManager->altitude, _weatherManager->temperature);
    else
        settings = device::ShotRecorderSettings(lefty, grass, 0.0f, 0.0, 0.0, 0.0, 0.0);
    device::ShotsRecorderService::OnLaunchBall(speed, spin, flight, settings);
}

// Replaces only NaN; infinities pass through unchanged, which is why the smash factor guards its
// division separately.
float CSimulationManager::ConfirmValue(float value) { return std::isnan(value) ? 0.0f : value; }

// Shared by device shots and replays: estimates the club values, computes the trajectory, fills a
// record and starts the ball on its way. Speeds come in as metres per second and back spin with
// its sign already changed. The unnamed parameters are ignored; attack angle, smash factor and
// maximum height in the record are worked out here instead.
void CSimulationManager::LaunchBall(float launchAngle, float horizontalAngle, float totalSpeed_MPS,
                                    float /*attackAngle*/, float clubSpeed_MPS, float clubSpeedConfidence,
                                    float /*smashFactor*/, float side, float /*flightDuration*/, float /*maxHeight*/,
                                    float backSpin, float sideSpin, float spinAxis, float totalSpin, bool isNotReplay)
{
    // A back spin close to zero becomes 1 or -1 according to its sign, and zero itself becomes 1.
    // The replacement is used for the calculations and also ends up in the record.
    if (app::ExtensionsMethods::NearEquals(backSpin, 0.0f, 4))
        backSpin = backSpin < 0.0f ? -1.0f : 1.0f;
    // Runs before the ball is looked up, so a ball registered by the delegate is the one launched.
    // It is called even if the check below then ends the launch.
    if (PreBallLaunchDelegate)
        PreBallLaunchDelegate();
    engine::SceneObject* ballObject = m_ballTransform.Get();
    CBall* ball = m_ball.Get();
    if (ballObject == nullptr || ball == nullptr || _ballFlightManager == nullptr || _flightsModel == nullptr)
        return;

    // All three points start at the ball, so that distances read 0 until the first step moves it.
    m_launchPosition = ballObject->GetTransform().Position();
    m_landedPosition = m_launchPosition;
    m_restingPosition = m_launchPosition;

    const ClubInfo currentClub = _clubModel != nullptr ? _clubModel->CurrentClub() : ClubInfo{};
    const bool noClub = currentClub.Equals(ClubInfo{}) || currentClub.Equals(Club::UndefinedClubInfo());
    // The collision estimate needs a mass and a loft, so the driver stands in when no club is
    // chosen. The record still keeps the club that was actually selected.
    const ClubInfo& estimateClub = noClub ? Club::DriverInfo() : currentClub;

    const float ballSpeedMph = totalSpeed_MPS * MPS_TO_MPH;
    // Has to come before the record is filled, since attack angle, club speed, loft, face angle
    // and path are read from the flight manager afterwards. Ball speed goes in as miles per hour,
    // club speed as metres per second.
    _ballFlightManager->CalculateCollision(ballSpeedMph, horizontalAngle, backSpin, sideSpin, estimateClub.ClubMass,
                                           estimateClub.ClubLoft, clubSpeed_MPS, clubSpeedConfidence);
    // A downward launch is flattened, so -2.5 degrees flies and is recorded as 0.
    if (launchAngle < 0.0f)
        launchAngle = 0.0f;
    // The trajectory takes the side spin with the opposite sign, whereas the record keeps the sign
    // that was passed in.
    std::shared_ptr<BallTrajectory> trajectory = _ballFlightManager->CalculateFlightTrajectory(
        m_launchPosition, ballSpeedMph, launchAngle, backSpin, -sideSpin, horizontalAngle);
    // Comes before flightColor is read from the ball further down. A replay leaves the ball's
    // colour as it is.
    if (isNotReplay)
        SetBallTracerColor();

    auto record = std::make_shared<TFlightData>();
    const data::ApplicationDataManager* dataManager = Controllers::ApplicationDataManager();
    const std::string esn = dataManager != nullptr ? dataManager->ESN() : std::string();
    record->ESN = esn.empty() ? "NOESN" : esn;
    record->esnShotId = Controllers::ApplicationDataManager() != nullptr
                            ? Controllers::ApplicationDataManager()->GenerateLocalEsnID()
                            : 0;
    record->timeOfHit = engine::ToText(engine::Time::GameTime());
    record->dateOfHit = engine::DateTime::Now();
    record->ballTransform = ballObject;
    record->attackAngle = ConfirmValue(static_cast<float>(_ballFlightManager->AngleOfAttack));
    record->clubSpeed = ConfirmValue(static_cast<float>(_ballFlightManager->SpeedMPH));
    record->dynamicLoft = ConfirmValue(static_cast<float>(_ballFlightManager->EffectiveLoft));
    record->faceAngle = ConfirmValue(static_cast<float>(_ballFlightManager->AngleOfFace));
    record->swingPath = ConfirmValue(static_cast<float>(_ballFlightManager->AngleOfPath));
    // Without a club speed there is no ratio: an infinite smash factor would reach the stored shot.
    record->smashFactor = record->clubSpeed != 0.0f ? ConfirmValue(ballSpeedMph / record->clubSpeed) : 0.0f;
    record->descentAngle = ConfirmValue(_ballFlightManager->DescentAngle());
    // A trajectory without a bounce leaves the travel time at its initial value.
    if (const auto bounce = trajectory->FirstBouncePoint())
        record->travelTime = ConfirmValue(bounce->time);
    record->maxHeight = ConfirmValue(trajectory->MaxHeight());
    record->clubSpeedMPS = ConfirmValue(clubSpeed_MPS);
    record->clubSpeedConfidence = ConfirmValue(clubSpeedConfidence);
    record->totalSpeedMPH = ConfirmValue(ballSpeedMph);
    record->totalSpeedMPS = ConfirmValue(totalSpeed_MPS);
    record->launchAngle = ConfirmValue(launchAngle);
    record->backSpin = ConfirmValue(backSpin);
    record->horizontalAngle = ConfirmValue(horizontalAngle);
    record->side = ConfirmValue(side);
    record->sideSpin = ConfirmValue(sideSpin);
    record->spinAxis = ConfirmValue(spinAxis);
    record->totalSpin = ConfirmValue(totalSpin);
    record->isLefty = _gameSettings.Get() != nullptr && _gameSettings->IsHandnessLefty();
    record->courseConditionId = _grassModel != nullptr ? static_cast<std::int32_t>(_grassModel->CurrentGrassType()) : 0;
    // A total spin of 0 is taken as not supplied, so total spin and axis are derived from back and
    // side spin. The results pass through the NaN filter again because they were written after the
    // first one.
    if (record->totalSpin == 0.0f)
    {
        device::BatchShotData::BackSpinToTotalSpin(record->backSpin, record->sideSpin, record->totalSpin,
                                                   record->spinAxis);
        record->totalSpin = ConfirmValue(record->totalSpin);
        record->spinAxis = ConfirmValue(record->spinAxis);
    }
    record->ClubInfo = currentClub;
    record->flightColor = ball->tracerColor;

    // A new shot is added to the stored flights, while a replay goes to the model as replay data.
    if (isNotReplay)
        _flightsModel->AddFlight(record);
    else
        _flightsModel->ReplayShotData(record);

    // FixedUpdate reads this flag: a replay collects no path points and broadcasts no completed
    // shot.
    isStoringTFlightData = isNotReplay;
    // From here on FixedUpdate follows the ball, and further device shots are dropped until a
    // reset.
    m_ballNotLaunched = false;
    // The trajectory is given away here, so its bounce and maximum height must have been read
    // before.
    ball->SetTrajectory(std::move(trajectory));
    if (_gameUiHolder != nullptr)
    {
        if (TracerManager* tracers = _gameUiHolder->Tracers())
            tracers->AddBallWithTracer(ball);
    }
}

// Launches a stored shot again from its recorded inputs. The stored back spin already has the
// changed sign, so -2500 is passed on as it is; negating it again would reverse the spin. Neither
// the lock nor the duplicate check applies here.
void CSimulationManager::ReplayShot(const std::shared_ptr<TFlightData>& data)
{
    if (!data)
        return;
    LaunchBall(data->launchAngle, data->horizontalAngle, data->totalSpeedMPS, 0.0f, data->clubSpeedMPS,
               data->clubSpeedConfidence, 0.0f, data->side, 0.0f, 0.0f, data->backSpin, data->sideSpin, data->spinAxis,
               data->totalSpin, false);
}

// Builds the weather as JSON with every quote escaped, ready to be placed inside another JSON
// string. Without a weather manager all five values are 0.
std::string CSimulationManager::WeatherDataJson() const
{
    const double windSpeed = _weatherManager != nullptr ? _weatherManager->windSpeed : 0.0;
    const float windDirection = _weatherManager != nullptr ? _weatherManager->windDirection : 0.0f;
    const double temperature = _weatherManager != nullptr ? _weatherManager->temperature : 0.0;
    const double humidity = _weatherManager != nullptr ? _weatherManager->humindity : 0.0;
    const double altitude = _weatherManager != nullptr ? _weatherManager->altitude : 0.0;
    // The wind direction loses its fraction instead of being rounded, so 359.9 becomes 359; the
    // other values keep one decimal.
    const std::string json = "{\"WindSpeed\":" + NumberText(RoundedTenth(windSpeed)) +
                             ",\"WindDirection\":" + std::to_string(static_cast<int>(std::trunc(windDirection))) +
                             ",\"Temperature\":" + NumberText(RoundedTenth(temperature)) +
                             ",\"Humidity\":" + NumberText(RoundedTenth(humidity)) +
                             ",\"Altitude\":" + NumberText(RoundedTenth(altitude)) + "}";
    std::string escaped;
    // Five keys have ten quotes and therefore gain ten backslashes, so 16 spare characters avoid a
    // reallocation.
    escaped.reserve(json.size() + 16);
    for (const char c : json)
    {
        if (c == '"')
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

// Does nothing before a launch and after completion. In between, each step updates the record that
// the flights model reports as most recent.
void CSimulationManager::FixedUpdate()
{
    if (m_ballNotLaunched || simulationComplete || _flightsModel == nullptr)
        return;
    const std::shared_ptr<TFlightData> record = _flightsModel->GetMostRecentFlight();
    engine::SceneObject* ballObject = m_ballTransform.Get();
    CBall* ball = m_ball.Get();
    if (!record || ballObject == nullptr || ball == nullptr)
        return;

    // Counts the time since launch, because steps before the launch return above; it supplies the
    // time stamps of the path points.
    m_timeSinceShotEnded += engine::Time::DeltaTime();
    m_restingPosition = ballObject->GetTransform().Position();

    if (ball->isFlightComplete())
    {
        // Without a field service the sideways offset is the difference in x, with its sign kept:
        // 5 metres becomes about 5.5 yards.
        record->offline = _golfFieldService != nullptr
                              ? _golfFieldService->GetOffline(m_restingPosition, m_launchPosition)
                              : (m_restingPosition.x - m_launchPosition.x) * METER_TO_YARD;
        if (isStoringTFlightData)
        {
            // The weather is filled in before the broadcast, so listeners find it in the record
            // along with the offline value.
            record->weatherDataJson = WeatherDataJson();
            app::Messenger<std::shared_ptr<TFlightData>>::Broadcast(app::MESSAGE_EVENTS::SHOT_COMPLETE, record);
        }
        ballObject->SetName("Prop_Ball::Old");
        ball->PurgeTrajectoryBuffer();
        // Stops the following steps, so a shot is completed and broadcast only once.
        simulationComplete = true;
        record->IsFlightDataComplete = true;
        return;
    }
    if (!m_ballHasBounced)
    {
        // Until the landing is reported the landing point simply follows the ball, so carry grows
        // with the flight. The step that first reports the landing still updates both, and after
        // that they stay fixed while roll takes over.
        m_landedPosition = ballObject->GetTransform().Position();
        record->carry = CalculateDistanceYards(m_landedPosition, m_launchPosition);
        record->carryPoint = TFlightPoint{m_landedPosition, 0.0f};
        if (ball->hasBallLanded())
            m_ballHasBounced = true;
    }
    // While the ball is in the air both points are the same, so roll stays 0 until after the
    // landing.
    record->roll = CalculateDistancePosNegYards(m_restingPosition, m_landedPosition);
    if (isStoringTFlightData)
        record->AddPoint(ballObject->GetTransform().Position(), m_timeSinceShotEnded);
}

// Makes the manager ready for the next shot. The last accepted shot is deliberately left alone, so
// a repeat sent after the reset is still recognised. The ball itself is not replaced; that is the
// job of GetNewBall.
void CSimulationManager::ResetScene()
{
    simulationComplete = false;
    m_ballNotLaunched = true;
    if (_flightsModel != nullptr)
        _flightsModel->hasLanded = false;
    m_ballHasBounced = false;
    m_timeSinceShotEnded = 0.0f;
    m_launchPosition = m_landedPosition = m_restingPosition = {0.0f, 0.0f, 0.0f};
}

engine::SceneObject* CSimulationManager::InstantiateBall()
{
    if (m_ballTemplate == nullptr)
        return nullptr;
    engine::SceneObject* clone = engine::Instantiate(*m_ballTemplate);
    clone->SetActive(true);
    return clone;
}

// Registers a fresh copy of the template as the ball that LaunchBall and FixedUpdate work with.
// The previous ball is not destroyed here. Returns null without a template or when the copy has no
// CBall component.
CBall* CSimulationManager::GetNewBall()
{
    engine::SceneObject* ballObject = InstantiateBall();
    if (ballObject == nullptr)
        return nullptr;
    ballObject->SetName("Prop_Ball::New");
    m_ballTransform = ballObject;
    m_ball = ballObject->GetComponent<CBall>();
    return m_ball.Get();
}

void CSimulationManager::DestroyBall(CBall* ball)
{
    if (ball != nullptr)
        ball->DestroySelf();
}

// Picks the colour from the current club; without the colour flag, club service or club model the
// ball keeps the colour it has.
void CSimulationManager::SetBallTracerColor()
{
    if (!ballTracerHasColor || _clubService == nullptr || _clubModel == nullptr)
        return;
    nextTracerColorIndex = _clubService->GetClubColorIndex(_clubModel->CurrentClub());
    SetBallTracerColor(nextTracerColorIndex);
}

void CSimulationManager::SetBallTracerColor(int colorIndex)
{
    CBall* ball = m_ball.Get();
    const data::ApplicationDataManager* dataManager = Controllers::ApplicationDataManager();
    if (ball != nullptr && dataManager != nullptr)
        ball->SetNewTracerMaterial(dataManager->GetTracerMaterialByIndex(colorIndex));
}

void CSimulationManager::UpdateHMPlayerHandedness(bool isLefty)
{
    if (device::IMorvaneSW* service = RangeDevice::Service())
        service->SetHandedness(isLefty);
}

float CSimulationManager::CalculateDistanceYards(const engine::Vector3& a, const engine::Vector3& b)
{
    return (a - b).Magnitude() * METER_TO_YARD;
}

// The sign follows z alone: positive when the first point lies further along z than the second. A
// ball that lands at z 200 and rests at z 197, with no other movement, gives about -3.3 yards.
float CSimulationManager::CalculateDistancePosNegYards(const engine::Vector3& a, const engine::Vector3& b)
{
    const float distance = CalculateDistanceYards(a, b);
    return a.z > b.z ? distance : -distance;
}

// Follows the ball while it is in the air and holds the carry after the landing.
float CSimulationManager::GetFlightDistance() const
{
    return CalculateDistanceYards(m_landedPosition, m_launchPosition);
}

float CSimulationManager::GetRollDistance() const
{
    return CalculateDistancePosNegYards(m_restingPosition, m_landedPosition);
}

// Measured directly from launch to rest, so it can be shorter than carry plus roll when the ball
// rolls off to the side.
float CSimulationManager::GetTotalDistanceWholeYards() const
{
    return CalculateDistanceYards(m_launchPosition, m_restingPosition);
}

float CSimulationManager::GetTotalDistanceWithFraction() const
{
    return CalculateDistanceYards(m_launchPosition, m_restingPosition);
}

} // namespace simulation
