#include "simulation/flight/CBallFlightManager.h"

#include "app/core/ExtensionsMethods.h"
#include "app/log/AppLog.h"
#include "history/shots/ShotHistoryTableView.h"
#include "data/SessionAndActivityManager.h"
#include "engine/io/JsonText.h"
#include "engine/math/SinglePrecision.h"
#include "engine/scene/SceneObject.h"
#include "hud/NumericDisplays.h"
#include "hud/ReplayDeleteView.h"
#include "hud/clubdata/ClubDataView.h"
#include "simulation/flight/BallTrajectory.h"
#include "simulation/flight/GrassService.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/flight/WeatherManager.h"
#include "simulation/game/models/FlightsModel.h"
#include "simulation/game/services/BallService.h"
#include "simulation/range/CBall.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace simulation
{

namespace
{

// The model's π is the single-precision value, widened; degree and rpm factors derive from it.
constexpr double kPi = 3.1415927410125732;
constexpr double kTwoPi = 2.0 * kPi;
constexpr double kDegToRad = 0.01745329238474369;
constexpr double kRpmToRadPerSecond = 0.10471975803375244;
constexpr double kQuarterPi = 0.7853981852531433;
constexpr double kRadToDegImpact = 57.29577791868205;
constexpr float kRadToDegStep = 57.295776f;

constexpr double kGravityFlightFtPerS2 = 32.174048;
constexpr float kGravityRollFtPerS2 = 32.174f;
constexpr double kGramsPerOunce = 28.349;
constexpr float kFeetToMetres = 0.3048f;
constexpr float kMetresToFeet = 3.28084f;

// A bounce needs at least this vertical speed (ft/s) at the start of the arc just computed.
constexpr double kMinBounceSpeedFtPerS = 4.5;
// Below this launch speed (ft/s) the flight is still computed, only logged.
constexpr double kMinLaunchSpeedFtPerS = 5.0;
// Vectors this short (or shorter) have no direction.
constexpr float kNormaliseEpsilon = 0.00001f;
// Below these speed (ft/s) or spin (rad/s) magnitudes only gravity acts.
constexpr double kMinAeroMagnitude = 0.1;
// Hyperbolic spin decay time constant, seconds of flight.
constexpr double kSpinDecaySeconds = 20.0;

// The last stored step index an arc or the roll may write; the rest point takes the next one.
constexpr std::int64_t kLastArcStep = 9998;
constexpr std::int64_t kRollStepLimit = 9999;

// Every stored shot is re-simulated from this scene position, so that their paths share one origin.
constexpr engine::Vector3 kStoredShotOrigin{118.53995f, 0.06167692f, 0.0f};
// Stored wind directions up to this value are old direction enumeration values, not degrees.
constexpr double kLastWindDirectionValue = 9.0;

// Elementary functions in single precision on arguments rounded to single precision.
using engine::single::Atan2F;
using engine::single::AtanF;
using engine::single::CosF;
using engine::single::PowF;
using engine::single::SinF;
using engine::single::SqrtF;

// Whole powers in single precision. The square of a float is exact in double and the cube and
// fourth power are rounded once, so these equal PowF(x, 2), PowF(x, 3) and PowF(x, 4) bit for bit
// at a fraction of the cost.
double Pow2F(double x)
{
    const double f = static_cast<float>(x);
    return static_cast<float>(f * f);
}

double Pow3F(double x)
{
    const double f = static_cast<float>(x);
    return static_cast<float>(f * f * f);
}

double Pow4F(double x)
{
    const double f = static_cast<float>(x);
    const double square = f * f;
    return static_cast<float>(square * square);
}

float MagnitudeF(float x, float y, float z)
{
    return static_cast<float>(std::sqrt(static_cast<double>(x * x + y * y + z * z)));
}

// A result that is not a number (an impossible launch) is reported as 0.
double ZeroIfNaN(double value) { return std::isnan(value) ? 0.0 : value; }

} // namespace

CBallFlightManager::CBallFlightManager()
    : _trajDownRange(MAX_STEPS, 0.0), _trajOffLine(MAX_STEPS, 0.0), _trajHeight(MAX_STEPS, 0.0),
      _stepAngles(MAX_STEPS, 0.0f)
{
    SetDefaultValues();
}

CBallFlightManager::~CBallFlightManager() = default;

void CBallFlightManager::Start() { SetDefaultValues(); }

void CBallFlightManager::SetDefaultValues()
{
    _ballDiameterInches = 1.68;
    _ballDiam = _ballDiameterInches / 12.0;
    _ballWeight = 1.62;
    _ballCircumference = kPi * _ballDiam;
    _wind = engine::Vector3{0.0f, 0.0f, 0.0f};
    _altitude = 0.0;
    _temperature = 70.0;
    _humidity = 50.0;
    _barometer = 29.92;
    _windSpeed = 0.0;
    _windDirection = 0.0;
    ComputeAir();
}

void CBallFlightManager::Init(GrassModel* grassModel, GrassService* grassService)
{
    _grassModel = grassModel;
    _grassService = grassService;
}

void CBallFlightManager::Init(GrassModel* grassModel, GrassService* grassService, WeatherManager* weatherManager)
{
    Init(grassModel, grassService);
    _weatherManager = weatherManager;
}

void CBallFlightManager::SetWeather(double altitude, double temperature, double humidity, double barometer,
                                    double windSpeed, double windDirection)
{
    _altitude = altitude;
    _temperature = temperature;
    _humidity = humidity;
    _barometer = barometer;
    _windSpeed = windSpeed;
    _windDirection = windDirection;
    SetWindVector();
    ComputeAir();
}

void CBallFlightManager::SetWindVector()
{
    // Added to the ball's velocity to get the velocity relative to the air: the air moves along
    // the negated vector, so 90° (north) blows against a ball flying down the range.
    const double theta = _windDirection * kDegToRad;
    const double w = _windSpeed * 88.0 / 60.0;
    _wind = engine::Vector3{static_cast<float>(SinF(theta) * w), 0.0f, static_cast<float>(CosF(theta) * w)};
}

void CBallFlightManager::ComputeAir()
{
    const double t = _temperature;
    const double h = _humidity;
    const double b = _barometer;
    const double p = PowF(1.0 - 6.8763e-6 * _altitude, 5.2558);
    _density = (((t - 50.0) * (-0.0002) + 0.144) * (b * p - 30.12) / 1.8 + 2.31 + (t - 75.0) * (-0.005) +
                (h - 45.0) * ((t - 50.0) * 0.0005 + 0.01) / (-90.0)) /
               1000.0;
    _visc = PowF(t + 459.9, 1.5) * 2.3290000272169208e-5 / (t + 675.9) / _density / 1000.0;
}

void CBallFlightManager::CalculateCollision(double ballSpeed_MPH, double sideAngle, double backSpin, double sideSpin,
                                            double clubMass, double clubLoft, float clubSpeed_MPS,
                                            float clubSpeedConfidence)
{
    const double r = _ballDiam / 2.0;
    const double m = _ballWeight * 0.0625 / kGravityFlightFtPerS2;
    const double inertia = 0.4 * m * r * r;

    SpeedFPS = 0.0;

    // Very high spin readings overstate the impulse; they are damped by spin band.
    double jb = backSpin * kRpmToRadPerSecond * inertia / r;
    if (backSpin > 10000.0)
    {
        jb *= 0.71465;
    }
    else if (backSpin > 9000.0)
    {
        jb *= 0.81823;
    }
    else if (backSpin > 8000.0)
    {
        jb *= 0.90511;
    }

    const double bigM = 1.0 / (clubMass / kGramsPerOunce * 0.0625 / kGravityFlightFtPerS2) + 1.0 / m;
    const double c = bigM + r * r / inertia;

    const double vb = ballSpeed_MPH * 5280.0 / 3600.0;
    // One plus the restitution 1 - 0.0011 × ball speed in mph.
    const double e = 2.0 - 0.0011 * (vb * 3600.0 / 5280.0);
    const double momentum = vb * m;
    const double p2 = momentum * momentum;

    // A spin impulse larger than the ball's momentum has no real root: the results become NaN
    // here and are reported as 0 below.
    EffectiveLoft = AtanF(c * e * jb / (bigM * SqrtF(p2 - jb * jb))) * 180.0 / kPi;

    if (clubSpeedConfidence <= 0.0f)
    {
        SpeedFPS = c * jb / SinF(EffectiveLoft * kDegToRad);
        SpeedMPH = SpeedFPS * 3600.0 / 5280.0;
    }
    else
    {
        SpeedMPH = clubSpeed_MPS * MPS_TO_MPH;
    }

    AngleOfAttack = EffectiveLoft - clubLoft;

    const double js = sideSpin * kRpmToRadPerSecond * inertia / r;
    const double q = SqrtF(p2 - js * js);
    const double alpha = Atan2F(js, q) * kRadToDegImpact;
    AngleOfFace = AtanF(c * e * js / (bigM * q)) * kRadToDegImpact;

    // The path keeps its magnitude and takes the sign of the side angle.
    AngleOfPath = -AngleOfFace - sideAngle - alpha;
    if (sideAngle < 0.0)
    {
        AngleOfPath = -std::fabs(AngleOfPath);
    }
    else if (sideAngle > 0.0)
    {
        AngleOfPath = std::fabs(AngleOfPath);
    }

    SpeedFPS = ZeroIfNaN(SpeedFPS);
    SpeedMPH = ZeroIfNaN(SpeedMPH);
    EffectiveLoft = ZeroIfNaN(EffectiveLoft);
    AngleOfAttack = ZeroIfNaN(AngleOfAttack);
    AngleOfFace = ZeroIfNaN(AngleOfFace);
    AngleOfPath = ZeroIfNaN(AngleOfPath);
}

std::unique_ptr<BallTrajectory> CBallFlightManager::CalculateFlightTrajectory(engine::Vector3 origin, double ballSpeed,
                                                                              double launchAngle, double backSpin,
                                                                              double sideSpin, double sideAngle)
{
    SetTerrainCoefficients(0.0, 0.0);
    Flight(ballSpeed, launchAngle, backSpin, sideSpin, sideAngle, origin.y * kMetresToFeet);

    auto trajectory = std::make_unique<BallTrajectory>(origin, static_cast<int>(_firstBounceFrame),
                                                       static_cast<std::size_t>(_trajDt));
    const auto deltaTime = static_cast<float>(1.0 / PhysicsFPS);
    for (std::int64_t i = 1; i < _trajDt; ++i)
    {
        const auto index = static_cast<std::size_t>(i);
        const engine::Vector3 pos{origin.x + static_cast<float>(_trajOffLine[index]) * kFeetToMetres,
                                  origin.y + static_cast<float>(_trajHeight[index]) * kFeetToMetres,
                                  origin.z + static_cast<float>(_trajDownRange[index]) * kFeetToMetres};
        trajectory->AddPoint(pos, deltaTime);
    }
    return trajectory;
}

void CBallFlightManager::Flight(double ballSpeed, double launchAngle, double backSpin, double sideSpin,
                                double sideAngle, double startingHeight)
{
    _initialHeightAboveGround = startingHeight;
    _backSpin = backSpin;
    // The lift limits read the launch and the club estimate: spin terms of an earlier flight are stale.
    _spinTerms.valid = false;
    Carry = 0.0;
    Total = 0.0;
    TDisp = 0.0;
    CDisp = 0.0;
    Roll = 0.0;
    LaunchAngle = launchAngle;

    const double v = ballSpeed * 5280.0 / 3600.0;
    if (v < kMinLaunchSpeedFtPerS && _logFlight)
    {
        app::AppLog::Log("Wouldve returned from flight here due to speed");
    }

    _mass = _ballWeight * 0.0625 / kGravityFlightFtPerS2;
    _area = static_cast<float>(PowF(_ballDiam, 2.0)) * static_cast<float>(kQuarterPi);
    ComputeAir();

    // Entries past the last flight's counter are still 0: only those it used are cleared.
    const auto used = static_cast<std::ptrdiff_t>(std::max<std::int64_t>(_trajDt, 1));
    std::fill(_trajDownRange.begin(), _trajDownRange.begin() + used, 0.0);
    std::fill(_trajOffLine.begin(), _trajOffLine.begin() + used, 0.0);
    std::fill(_trajHeight.begin(), _trajHeight.begin() + used, 0.0);
    _trajDt = 1;

    const double a = launchAngle * kDegToRad;
    const double s = sideAngle * kDegToRad;
    _initialCondition.fill(0.0);
    _initialCondition[4] = v * CosF(a) * CosF(s);
    _initialCondition[5] = v * SinF(a);
    _initialCondition[6] = v * CosF(a) * SinF(s);
    _initialCondition[7] = 0.0;
    _initialCondition[8] = 2.0 * sideSpin * kPi / 60.0;
    _initialCondition[9] = 2.0 * backSpin * kPi / 60.0;

    // First arc: through the air to the first landing.
    CalculateTrajectory(false);
    _firstBounceFrame = _trajDt;
    DescentAngle(static_cast<float>(std::fabs(_descendingAngle)));
    Carry = _result[1] / 3.0;
    CDisp = _result[3] / 3.0;

    // Bounces, each from the landing state of the arc before, while that arc started fast enough
    // upwards (the first test reads the launch's own vertical speed).
    while (_trajDt <= kLastArcStep && std::fabs(static_cast<float>(_initialCondition[5])) > kMinBounceSpeedFtPerS)
    {
        for (int i = 1; i <= 9; ++i)
        {
            _initialCondition[i] = _result[i];
        }
        SetTerrainCoefficients(_initialCondition[1], _initialCondition[3]);
        _initialCondition[5] = -_initialCondition[5] * terrainBounceCoeff;
        if (_logFlight)
            LogBounce();

        const double c = _ballCircumference;
        const double k = terrainSpinFrictionCoeff;
        _initialCondition[4] -= _initialCondition[9] / kTwoPi * c * k;
        _initialCondition[6] -= k * c * _initialCondition[8] / kTwoPi;
        _initialCondition[8] *= 1.0 - k;
        _initialCondition[9] *= 1.0 - k;
        CalculateTrajectory(true);
    }

    // Roll on the ground from the last landing state.
    for (int i = 1; i <= 9; ++i)
    {
        _initialCondition[i] = _result[i];
    }
    _initialCondition[5] = 0.0;
    _initialCondition[2] = GroundLevel();
    if (_trajDt <= kLastArcStep)
    {
        while (!UpdateRoll() && _trajDt < kRollStepLimit)
        {
        }
    }

    const auto rest = static_cast<std::size_t>(_trajDt);
    _trajDownRange[rest] = _initialCondition[1];
    _trajOffLine[rest] = _initialCondition[3];
    _trajHeight[rest] = GroundLevel();
    ++_trajDt;

    Total = _initialCondition[1] / 3.0;
    TDisp = _initialCondition[3] / 3.0;
    Carry = SqrtF(Carry * Carry + CDisp * CDisp);
    Total = SqrtF(Total * Total + TDisp * TDisp);
    Roll = Total - Carry;
}

void CBallFlightManager::LogBounce() const
{
    // Formatted on the stack: a flight allocates nothing but its trajectory.
    char line[192];
    const int length = std::snprintf(
        line, sizeof line, "-------Back spin on start - %.15G, After decay - %.15G, Time - %.15G, Offline - %.15G",
        _backSpin, _initialCondition[9] * 60.0 / kTwoPi, static_cast<double>(_firstBounceFrame) / PhysicsFPS,
        _initialCondition[8] * 60.0 / kTwoPi);
    if (length > 0)
    {
        app::AppLog::Log(
            std::string_view(line, std::min<std::size_t>(static_cast<std::size_t>(length), sizeof line - 1)));
    }
}

struct CBallFlightManager::AeroConstants
{
    double ballDiam;
    double visc;
    double density;
    double area;
    double mass;
    float windX;
    float windY;
    float windZ;
    bool doDrag;
};

// Inlined into each of the four stages: a call would pass the stage through memory, and the
// evaluations of a step are one dependent chain whose length is the cost of a flight.
[[gnu::always_inline]] inline CBallFlightManager::StageRate CBallFlightManager::EvaluateStage(const AeroConstants& air,
                                                                                              const SpinTerms& spin,
                                                                                              double vx, double vy,
                                                                                              double vz, double spinX)
{
    const float ux = static_cast<float>(vx) + air.windX;
    const float uy = static_cast<float>(vy) + air.windY;
    const float uz = static_cast<float>(vz) + air.windZ;
    const float vmagF = MagnitudeF(ux, uy, uz);
    const double vmag = vmagF;
    const double wmag = spin.wmag;

    // A ball without spin (or at rest in the air) feels gravity only.
    if (std::fabs(vmag) < kMinAeroMagnitude || wmag < kMinAeroMagnitude)
    {
        return StageRate{0.0, -kGravityFlightFtPerS2, 0.0, 0.0};
    }

    const double ballDiam = air.ballDiam;
    const double density = air.density;
    const double area = air.area;
    const double mass = air.mass;

    // Reynolds number in units of 1e5.
    const double re = vmag * ballDiam / air.visc / 100000.0;
    const double re2 = Pow2F(re);
    const double re3 = Pow3F(re);
    const double re4 = Pow4F(re);

    // The drag and lift polynomials, summed in the order of their terms.
    const double cd = std::min(0.5, 0.3095053115 - 0.18414800399 * re + spin.dragSpin + 0.0598910311 * re2 -
                                        spin.dragSpin2 - 1.8255e-5 * re * spin.spinRpm);
    const double cl0 = -0.15358054204 + 0.37112932871 / re - 0.0819053099 / re2 - 0.14063922122 / re3 +
                       0.10447989711 / re4 + spin.liftSpin - spin.liftSpin2 + spin.liftSpin3;
    const double cl = spin.liftBoost ? std::min(cl0 * 1.05, spin.liftLimit) : std::min(cl0, spin.liftLimit);

    const double fDrag = density * cd * area * vmag * vmag * 0.5;
    const double fLift = cl * density * area * vmag * vmag * 0.5;

    float uhx = 0.0f;
    float uhy = 0.0f;
    float uhz = 0.0f;
    if (vmagF > kNormaliseEpsilon)
    {
        uhx = ux / vmagF;
        uhy = uy / vmagF;
        uhz = uz / vmagF;
    }

    StageRate rate{0.0, -kGravityFlightFtPerS2, 0.0, 0.0};
    if (air.doDrag)
    {
        // ω̂ × û: positive back spin (about the off-line axis) lifts a ball flying down the range.
        const float cx = spin.why * uhz - spin.whz * uhy;
        const float cy = spin.whz * uhx - spin.whx * uhz;
        const float cz = spin.whx * uhy - spin.why * uhx;
        rate.ax = (-fDrag * uhx + fLift * cx) / mass;
        rate.ay = (-fDrag * uhy + fLift * cy) / mass;
        rate.az = (-fDrag * uhz + fLift * cz) / mass;
        rate.ay -= kGravityFlightFtPerS2;
    }

    // Only the down-range spin component (always 0) is integrated with this; the side and back
    // spin follow the arc's decay rule.
    const double spinDamping = -4e-5 * vmag / ballDiam;
    rate.spinX = spinX * spinDamping;
    return rate;
}

void CBallFlightManager::CalculateTrajectory(bool isBounce)
{
    const double h = 1.0 / PhysicsFPS;
    const double physicsFps = PhysicsFPS;
    const double groundLevel = GroundLevel();
    // Every arc has its own step angles, all 0 at first. Only the indices from arcStart on are
    // written by this arc; a read below arcStart stands for such a 0.
    const std::int64_t arcStart = _trajDt;
    const AeroConstants air{_ballDiam, _visc, _density, _area, _mass, _wind.x, _wind.y, _wind.z, _doDrag};
    const double spin8 = _initialCondition[8];
    const double spin9 = _initialCondition[9];

    // The whole state lives in locals for the arc: nothing the loop stores can alias it.
    double y1 = _initialCondition[1];
    double y2 = _initialCondition[2];
    double y3 = _initialCondition[3];
    double y4 = _initialCondition[4];
    double y5 = _initialCondition[5];
    double y6 = _initialCondition[6];
    double y7 = _initialCondition[7];
    double y8 = spin8;
    double y9 = spin9;
    // An arc that takes no step ends where it started.
    StateVector hold = _initialCondition;
    SpinTerms spin = _spinTerms;

    double* const downRange = _trajDownRange.data();
    double* const offLine = _trajOffLine.data();
    double* const height = _trajHeight.data();
    float* const stepAngles = _stepAngles.data();
    std::int64_t n = _trajDt;
    // The stored point before the next one: the launch point, or the last one of the arc before.
    double lastDownRange = n >= 1 ? downRange[n - 1] : 0.0;
    double lastHeight = n >= 1 ? height[n - 1] : 0.0;

    while (y2 > groundLevel && n <= kLastArcStep)
    {
        // Four stages; the side and back spin (y8, y9) stay fixed within a step. Each sum
        // k1 + 2 k2 + 2 k3 + k4 is built up stage by stage, in that order.
        RefreshSpinTerms(spin, y7, y8, y9, isBounce);
        const StageRate r1 = EvaluateStage(air, spin, y4, y5, y6, y7);
        double s1 = h * y4;
        double s2 = h * y5;
        double s3 = h * y6;
        const double k14 = h * r1.ax;
        const double k15 = h * r1.ay;
        const double k16 = h * r1.az;
        const double k17 = h * r1.spinX;
        double s4 = k14;
        double s5 = k15;
        double s6 = k16;
        double s7 = k17;
        const double a4 = y4 + k14 / 2.0;
        const double a5 = y5 + k15 / 2.0;
        const double a6 = y6 + k16 / 2.0;
        const double a7 = y7 + k17 / 2.0;

        // The two middle stages: each adds twice its slopes to the sums and returns its step
        // (h times its rates).
        const auto middleStage = [&](double v4, double v5, double v6, double v7) __attribute__((always_inline))
        {
            RefreshSpinTerms(spin, v7, y8, y9, isBounce);
            const StageRate r = EvaluateStage(air, spin, v4, v5, v6, v7);
            s1 += 2.0 * (h * v4);
            s2 += 2.0 * (h * v5);
            s3 += 2.0 * (h * v6);
            const StageRate k{h * r.ax, h * r.ay, h * r.az, h * r.spinX};
            s4 += 2.0 * k.ax;
            s5 += 2.0 * k.ay;
            s6 += 2.0 * k.az;
            s7 += 2.0 * k.spinX;
            return k;
        };

        const StageRate k2 = middleStage(a4, a5, a6, a7);
        const double b4 = y4 + k2.ax / 2.0;
        const double b5 = y5 + k2.ay / 2.0;
        const double b6 = y6 + k2.az / 2.0;
        const double b7 = y7 + k2.spinX / 2.0;

        const StageRate k3 = middleStage(b4, b5, b6, b7);
        const double c4 = y4 + k3.ax;
        const double c5 = y5 + k3.ay;
        const double c6 = y6 + k3.az;
        const double c7 = y7 + k3.spinX;

        RefreshSpinTerms(spin, c7, y8, y9, isBounce);
        const StageRate r4 = EvaluateStage(air, spin, c4, c5, c6, c7);
        s1 += h * c4;
        s2 += h * c5;
        s3 += h * c6;
        s4 += h * r4.ax;
        s5 += h * r4.ay;
        s6 += h * r4.az;
        s7 += h * r4.spinX;

        hold = StateVector{0.0, y1, y2, y3, y4, y5, y6, y7, y8, y9};
        y1 += s1 / 6.0;
        y2 += s2 / 6.0;
        y3 += s3 / 6.0;
        y4 += s4 / 6.0;
        y5 += s5 / 6.0;
        y6 += s6 / 6.0;
        y7 += s7 / 6.0;

        // Spin decays hyperbolically over the flight time, from the spin this arc started with.
        const double decay = 1.0 + static_cast<double>(n) / physicsFps / kSpinDecaySeconds;
        y8 = spin8 / decay;
        y9 = spin9 / decay;

        // The stored path never dips below the launch height during an arc.
        const double storedHeight = y2 < 0.0 ? 0.0 : y2;
        downRange[n] = y1;
        offLine[n] = y3;
        height[n] = storedHeight;
        if (n >= 1)
        {
            const double rise = storedHeight - lastHeight;
            const double run = y1 - lastDownRange;
            stepAngles[n] = static_cast<float>(AtanF(rise / run)) * kRadToDegStep;
        }
        lastDownRange = y1;
        lastHeight = storedHeight;
        ++n;
    }
    _trajDt = n;
    _spinTerms = spin;

    // The slope of the segment ending two steps before the last stored one. An arc of fewer than
    // two steps (a launch at or just above the ground) has no such segment: it takes its last
    // step's angle, or 0 without a step.
    const std::int64_t angleIndex = _trajDt - 3;
    if (angleIndex >= arcStart)
    {
        _descendingAngle = _stepAngles[static_cast<std::size_t>(angleIndex)];
    }
    else if (angleIndex >= 0)
    {
        _descendingAngle = 0.0;
    }
    else
    {
        const std::int64_t lastStep = _trajDt - 1;
        _descendingAngle = lastStep >= arcStart ? _stepAngles[static_cast<std::size_t>(lastStep)] : 0.0f;
    }

    for (int i = 1; i <= 9; ++i)
    {
        _result[i] = hold[i];
    }
}

inline void CBallFlightManager::RefreshSpinTerms(SpinTerms& terms, double y7, double y8, double y9, bool isBounce) const
{
    // The spin is the same in all four stages of a step (the stages carry it unchanged), so its
    // terms are computed once per step and reused while the spin components stay equal.
    if (terms.valid && terms.y7 == y7 && terms.y8 == y8 && terms.y9 == y9 && terms.isBounce == isBounce)
    {
        return;
    }
    ComputeSpinTerms(terms, y7, y8, y9, isBounce);
}

void CBallFlightManager::ComputeSpinTerms(SpinTerms& terms, double y7, double y8, double y9, bool isBounce) const
{
    terms.valid = true;
    terms.y7 = y7;
    terms.y8 = y8;
    terms.y9 = y9;
    terms.isBounce = isBounce;

    const auto wx = static_cast<float>(y7);
    const auto wy = static_cast<float>(y8);
    const auto wz = static_cast<float>(y9);
    terms.wmag = MagnitudeF(wx, wy, wz);
    terms.whx = 0.0f;
    terms.why = 0.0f;
    terms.whz = 0.0f;
    if (terms.wmag > kNormaliseEpsilon)
    {
        terms.whx = wx / terms.wmag;
        terms.why = wy / terms.wmag;
        terms.whz = wz / terms.wmag;
    }

    const double spin = terms.wmag / kTwoPi * 60.0;
    terms.spinRpm = spin;
    terms.dragSpin = 5.2632453e-5 * spin;
    terms.dragSpin2 = 6.32361e-10 * Pow2F(spin);
    terms.liftSpin = 6.331757e-5 * spin;
    terms.liftSpin2 = 6.73445e-9 * Pow2F(spin);
    terms.liftSpin3 = 4.1060976e-13 * Pow3F(spin);
    LiftLimitOf(spin, isBounce, terms.liftLimit, terms.liftBoost);
}

void CBallFlightManager::LiftLimitOf(double spin, bool isBounce, double& limit, bool& boost) const
{
    struct SpinLimit
    {
        double minSpinRpm;
        double limit;
    };
    static constexpr std::array<SpinLimit, 6> kSpinLimits{{
        {8200.0, 0.65},
        {7150.0, 0.63},
        {6600.0, 0.58},
        {5400.0, 0.41},
        {4500.0, 0.40},
        {3900.0, 0.35},
    }};
    boost = false;
    for (const SpinLimit& row : kSpinLimits)
    {
        if (spin > row.minSpinRpm)
        {
            limit = row.limit;
            return;
        }
    }
    if (isBounce || LaunchAngle > 10.0 || _backSpin > 3900.0 || SpeedMPH < 60.0)
    {
        limit = 0.30;
        return;
    }
    // Low, fast, low-spin launches get a little more lift.
    limit = 0.5;
    boost = true;
}

double CBallFlightManager::DragCoefficient(double re, double spin, double re2, double spin2)
{
    const double cd = 0.3095053115 - 0.18414800399 * re + 5.2632453e-5 * spin + 0.0598910311 * re2 -
                      6.32361e-10 * spin2 - 1.8255e-5 * re * spin;
    return std::min(0.5, cd);
}

double CBallFlightManager::LiftCoefficient(double re, double spin, double re2, double re3, double re4, double spin2,
                                           double spin3)
{
    return -0.15358054204 + 0.37112932871 / re - 0.0819053099 / re2 - 0.14063922122 / re3 + 0.10447989711 / re4 +
           6.331757e-5 * spin - 6.73445e-9 * spin2 + 4.1060976e-13 * spin3;
}

double CBallFlightManager::CalculateDragCoefficient(double re, double spin, double /*sr*/) const
{
    return DragCoefficient(re, spin, Pow2F(re), Pow2F(spin));
}

double CBallFlightManager::CalculateLiftCoefficient(double RE, double Spin, bool isBounce) const
{
    const double cl0 = LiftCoefficient(RE, Spin, Pow2F(RE), Pow3F(RE), Pow4F(RE), Pow2F(Spin), Pow3F(Spin));
    return AdjustLiftCoefficientForSpinRate(cl0, Spin, isBounce);
}

double CBallFlightManager::AdjustLiftCoefficientForSpinRate(double liftCoeff, double spin, bool isBounce) const
{
    double limit = 0.0;
    bool boost = false;
    LiftLimitOf(spin, isBounce, limit, boost);
    return boost ? std::min(liftCoeff * 1.05, limit) : std::min(liftCoeff, limit);
}

bool CBallFlightManager::UpdateRoll()
{
    const auto vx = static_cast<float>(_initialCondition[4]);
    const auto vy = static_cast<float>(_initialCondition[5]);
    const auto vz = static_cast<float>(_initialCondition[6]);
    const float speedSquared = vx * vx + vy * vy + vz * vz;
    const float normalForce = kGravityRollFtPerS2 * static_cast<float>(_mass);
    const float speed = MagnitudeF(vx, vy, vz);
    float dirX = 0.0f;
    float dirZ = 0.0f;
    if (speed > kNormaliseEpsilon)
    {
        dirX = vx / speed;
        dirZ = vz / speed;
    }
    const auto h = static_cast<float>(1.0 / PhysicsFPS);

    // Speed change of one step on flat ground (negative).
    const float delta = -frictionCoeff * normalForce / static_cast<float>(_mass) * h;
    const bool stopped = speedSquared < delta * delta;
    if (!stopped)
    {
        _initialCondition[4] += delta * dirX;
        _initialCondition[5] = 0.0;
        _initialCondition[6] += delta * dirZ;
    }

    // The step in which the ball stops still moves it once by its remaining velocity.
    _initialCondition[1] += _initialCondition[4] * h;
    _initialCondition[2] += _initialCondition[5] * h;
    _initialCondition[3] += _initialCondition[6] * h;

    const auto index = static_cast<std::size_t>(_trajDt);
    _trajDownRange[index] = _initialCondition[1];
    _trajOffLine[index] = _initialCondition[3];
    _trajHeight[index] = _initialCondition[2];
    ++_trajDt;
    return stopped;
}

void CBallFlightManager::SetTerrainCoefficients(double x, double z)
{
    GrassModel::GrassType type = GrassModel::GrassType::GRASS_TYPE_NORMAL;
    if (_grassService != nullptr)
    {
        type = _grassService->getGrassType(x, z);
    }
    else if (_grassModel != nullptr)
    {
        type = _grassModel->CurrentGrassType();
    }
    terrainBounceCoeff = GrassModel::getBounceCoeff(type);
    terrainSpinFrictionCoeff = GrassModel::getSpinFrictionCoeff(type);
    frictionCoeff = static_cast<float>(GrassModel::getFrictionCoeff(type));
}

std::vector<TFlightPoint> CBallFlightManager::GenerateMissingTrajectory(TFlightData* data)
{
    if (data == nullptr)
    {
        app::AppLog::LogError("Data is null: Empty trajectory generated");
        return {};
    }

    if (_weatherManager != nullptr)
    {
        _altitude = _weatherManager->altitude;
        _temperature = _weatherManager->temperature;
        _humidity = _weatherManager->humindity;
        _barometer = _weatherManager->barometer;
        _windSpeed = _weatherManager->windSpeed;
        _windDirection = _weatherManager->windDirection;
    }
    else if (!data->weatherDataJson.empty())
    {
        std::string text = data->weatherDataJson;
        for (std::size_t at = 0; (at = text.find("\\\"", at)) != std::string::npos;)
        {
            text.erase(at, 1);
            ++at;
        }
        // A weather text that does not read keeps the model's own weather.
        std::string reason;
        const nlohmann::json weather = engine::ParseJsonText(text, reason).value_or(nlohmann::json());
        if (weather.is_object())
        {
            const auto read = [&weather](const char* key, double& target)
            {
                if (const auto found = weather.find(key); found != weather.end() && found->is_number())
                {
                    target = found->get<double>();
                }
            };
            read("WindSpeed", _windSpeed);
            read("Temperature", _temperature);
            read("Humidity", _humidity);
            read("Altitude", _altitude);
            if (const auto found = weather.find("WindDirection"); found != weather.end() && found->is_number())
            {
                _windDirection = GetCorrectWindDirection(found->get<double>());
            }
        }
        else
        {
            app::AppLog::LogError("Invalid weather text of a stored shot: its weather is not used");
        }
    }
    SetWindVector();

    if (_grassModel != nullptr)
    {
        _grassModel->SetGrassType(static_cast<GrassModel::GrassType>(data->courseConditionId));
    }

    CalculateCollision(data->totalSpeedMPH, data->horizontalAngle, data->backSpin, data->sideSpin,
                       data->ClubInfo.ClubMass, data->ClubInfo.ClubLoft, data->clubSpeedMPS, data->clubSpeedConfidence);
    // The stored back spin is already in the model's sense; the side spin is stored as measured.
    // A history re-simulates thousands of shots: their per-flight lines would flood the log.
    _logFlight = false;
    std::unique_ptr<BallTrajectory> trajectory;
    try
    {
        trajectory = CalculateFlightTrajectory(kStoredShotOrigin, data->totalSpeedMPH, data->launchAngle,
                                               data->backSpin, -data->sideSpin, data->side);
    }
    catch (...)
    {
        _logFlight = true;
        throw;
    }
    _logFlight = true;

    std::vector<TFlightPoint> points;
    points.reserve(trajectory->Points().size());
    for (const BallTrajectory::Point& point : trajectory->Points())
    {
        points.emplace_back(point.pos, point.time);
    }
    if (const auto bounce = trajectory->FirstBouncePoint())
    {
        data->carryPoint = TFlightPoint(bounce->pos, bounce->time);
    }
    return points;
}

double CBallFlightManager::GetCorrectWindDirection(double savedWindDirection)
{
    if (savedWindDirection > kLastWindDirectionValue)
    {
        return savedWindDirection;
    }
    // A stored value that is no number or lies below every direction value reads as NONE; only a
    // value in range may be truncated to an integer.
    const bool readable = savedWindDirection > static_cast<double>(std::numeric_limits<std::int32_t>::min());
    const auto direction = readable ? static_cast<WeatherManager::WindDirection>(
                                          static_cast<std::int32_t>(savedWindDirection))
                                    : WeatherManager::WindDirection::NONE;
    if (direction == WeatherManager::WindDirection::RANDOM)
    {
        app::AppLog::LogError("Can't restore correct wind direction from RANDOM value. Just returns random value");
    }
    return app::ExtensionsMethods::GetDegrees(direction);
}

// [SECTION] Shot deletion in the range

void CBallFlightManager::InitShotDeletion(hud::NumericDisplays* numericDisplays, hud::ReplayDeleteView* replayDeleteView,
                                          FlightsModel* flightsModel, BallService* ballService)
{
    _numericDisplays = numericDisplays;
    _replayDeleteView = replayDeleteView;
    _flightsModel = flightsModel;
    _ballService = ballService;
}

void CBallFlightManager::ResetDisplaysAfterDeletion()
{
    if (_numericDisplays != nullptr)
        _numericDisplays->ResetDisplayAfterDeleteShot();
    if (_replayDeleteView != nullptr && _flightsModel != nullptr && _flightsModel->ShotsCount() == 0)
        _replayDeleteView->SetButtonsVisiblity(false, false);
}

void CBallFlightManager::SubscribeClubDataDeletes(hud::ClubDataView* clubDataView,
                                                  hud::ClubDataView* clubDataViewDARudi)
{
    UnsubscribeClubDataDeletes();
    const std::array<hud::ClubDataView*, 2> views{clubDataView, clubDataViewDARudi};
    for (std::size_t i = 0; i < views.size(); ++i)
    {
        if (views[i] == nullptr)
            continue;
        _clubDataDeletes[i].view = views[i];
        _clubDataDeletes[i].id = views[i]->DeleteFlightCallback.Subscribe(
            [self = engine::Ref<CBallFlightManager>(this)](TFlightData& flight)
            {
                if (CBallFlightManager* live = self.Get())
                    live->DeleteShot(&flight);
            });
    }
}

int CBallFlightManager::ClubDataDeleteSubscriptions() const
{
    int count = 0;
    for (const auto& subscription : _clubDataDeletes)
        if (subscription.id != 0 && subscription.view.Get() != nullptr)
            ++count;
    return count;
}

void CBallFlightManager::SubscribeShotHistoryDeletes(history::ShotHistoryTableView* table,
                                                     history::ShotHistoryTableView* tableDARudi)
{
    UnsubscribeShotHistoryDeletes();
    const std::array<history::ShotHistoryTableView*, 2> tables{table, tableDARudi};
    for (std::size_t i = 0; i < tables.size(); ++i)
    {
        if (tables[i] == nullptr)
            continue;
        _shotHistoryDeletes[i].table = tables[i];
        _shotHistoryDeletes[i].id = tables[i]->OnShotDeletedEvent.Subscribe(
            [self = engine::Ref<CBallFlightManager>(this)](TFlightData& flight)
            {
                if (CBallFlightManager* live = self.Get())
                    live->DeleteShot(&flight);
            });
    }
}

int CBallFlightManager::ShotHistoryDeleteSubscriptions() const
{
    int count = 0;
    for (const auto& subscription : _shotHistoryDeletes)
        if (subscription.id != 0 && subscription.table.Get() != nullptr)
            ++count;
    return count;
}

void CBallFlightManager::UnsubscribeShotHistoryDeletes()
{
    for (auto& subscription : _shotHistoryDeletes)
    {
        if (history::ShotHistoryTableView* table = subscription.table.Get(); table != nullptr && subscription.id != 0)
            table->OnShotDeletedEvent.Unsubscribe(subscription.id);
        subscription = {};
    }
}

void CBallFlightManager::UnsubscribeClubDataDeletes()
{
    for (auto& subscription : _clubDataDeletes)
    {
        if (hud::ClubDataView* view = subscription.view.Get(); view != nullptr && subscription.id != 0)
            view->DeleteFlightCallback.Unsubscribe(subscription.id);
        subscription = {};
    }
}

void CBallFlightManager::OnDisable()
{
    UnsubscribeClubDataDeletes();
    UnsubscribeShotHistoryDeletes();
}

void CBallFlightManager::DeleteShot(TFlightData* flightData)
{
    if (flightData == nullptr)
        return;
    DeleteFlight(flightData);
    ResetDisplaysAfterDeletion();
}

void CBallFlightManager::DeleteFlight(TFlightData* data)
{
    if (_flightsModel == nullptr)
        return;
    _flightsModel->DeleteFlight(data);
    PruneStorage();
}

void CBallFlightManager::PruneStorage()
{
    if (_flightsModel == nullptr)
        return;
    auto& flights = _flightsModel->GetFlights();
    // The record's shot id and ball survive its clearing, so both lookups still find their targets.
    for (auto it = flights.begin(); it != flights.end();)
    {
        if ((*it)->dataIsNotDeleted)
        {
            ++it;
            continue;
        }
        const std::shared_ptr<TFlightData> record = *it;
        if (_ballService != nullptr)
        {
            const engine::SceneObject* ball = record->ballTransform.Get();
            _ballService->RemovePrevBall(ball != nullptr ? ball->GetComponent<CBall>() : nullptr);
        }
        data::SessionAndActivityManager::Instance().DeleteShotFromSession(record->esnShotId);
        flights.erase(it);
        it = flights.begin();
    }
}

void CBallFlightManager::DeleteCountOfShots(int count)
{
    if (_flightsModel == nullptr)
        return;
    const int amount = std::min(count, _flightsModel->ShotsCount());
    for (int index = amount - 1; index >= 0; --index)
    {
        if (const auto record = _flightsModel->GetFlightData(index))
            DeleteFlight(record.get());
    }
    ResetDisplaysAfterDeletion();
}

} // namespace simulation
