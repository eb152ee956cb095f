/*
 * Turns one shot's flight record into club-delivery figures and a shot score. PredictClubHeadData
 * copies the record into member inputs, zeroes the outputs, then picks an estimator by club type:
 * network, D-plane geometry or regression. The estimator fills face to path and club path, face to
 * target is derived from those two, and a score step follows. Inputs and results live in members,
 * so each prediction overwrites the last and getters describe only the latest one.
 * SetFlightDataStorage must run before a non-driver shot can get a score.
 */
#include "simulation/clubs/ClubHeadData.h"

#include "engine/math/Rounding.h"
#include "simulation/clubs/ClubHeadDataPredict.h"
#include "simulation/clubs/ShotScoreCalculate.h"
#include "simulation/clubs/ShotScoreContext.h"
#include "simulation/clubs/ShotsDataLoad.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/game/models/FlightsModel.h"

#include <cmath>
#include <optional>

namespace simulation
{

namespace
{

using In = ClubHeadData::Input;

/// Launch window of the driver networks (degrees, both ends included).
constexpr float kDriverNetworkLowestLaunch = 5.0f;
constexpr float kDriverNetworkHighestLaunch = 20.0f;
/// Launch window of the iron networks: launch angle and start direction at or above these.
constexpr float kIronNetworkLowestLaunch = 5.0f;
constexpr float kIronNetworkLowestSide = -10.0f;
/// Offline distance the driver's net distance forgives, and what each unit beyond it costs.
constexpr float kForgivenOffline = 10.0f;
constexpr float kOfflinePenalty = -0.5f;

double ToRadians(double degrees) { return degrees * ClubHeadData::kPi / 180.0; }
double ToDegrees(double radians) { return radians * 180.0 / ClubHeadData::kPi; }

} // namespace

ClubHeadData& ClubHeadData::GetInstance()
{
    // Four nulls make the accessors below fall back to the shared instances. The object is built
    // on the first call and lives until the process ends.
    static ClubHeadData instance(nullptr, nullptr, nullptr, nullptr);
    return instance;
}

ClubHeadData::ClubHeadData(ClubHeadDataPredict* predictor, ShotScoreCalculate* shotScore, ShotsDataLoad* playerData,
                           ShotScoreContext* context)
    : _predictor(predictor), _shotScore(shotScore), _playerData(playerData), _context(context)
{
    // The table is filled here, so an instance can run the regression as soon as it exists.
    SetCoefficientsForFairway(CoefficientsForFairway);
}

ClubHeadDataPredict& ClubHeadData::Predictor()
{
    // The fallback is looked up on each call and not stored, so constructing a ClubHeadData does
    // not itself reach for the other singletons. The three accessors after this one work the same
    // way.
    return _predictor != nullptr ? *_predictor : ClubHeadDataPredict::GetInstance();
}

ShotScoreCalculate& ClubHeadData::ShotScore()
{
    return _shotScore != nullptr ? *_shotScore : ShotScoreCalculate::GetInstance();
}

ShotsDataLoad& ClubHeadData::PlayerData()
{
    return _playerData != nullptr ? *_playerData : ShotsDataLoad::GetInstance();
}

const ShotScoreContext& ClubHeadData::Context() const
{
    return _context != nullptr ? *_context : ShotScoreContext::Application();
}

// Only the side effect of reaching the two objects matters, hence the discarded results. With
// injected parts the calls merely return references.
void ClubHeadData::Init()
{
    (void)Predictor();
    (void)ShotScore();
}

// The same raw pointer goes to three holders and is not owned here, so the model has to outlive
// its use or be replaced through this method. A null pointer is accepted here and leaves
// non-driver scores at 0.
void ClubHeadData::SetFlightDataStorage(FlightsModel* flightDataStogare)
{
    _flightDataStorage = flightDataStogare;
    PlayerData().SetFlightDataStorage(flightDataStogare);
    ShotScore().SetFlightDataStorage(flightDataStogare);
}

// Row 0 of each list must be the constant, because FairwayEstimate reads its coefficient directly
// without looking at its inputs. The lists hold 28 and 24 rows to match the array sizes; a row
// left out would default to coefficient 0 and add nothing. Row order is also summation order, so
// moving rows can change the last digits of the float result.
void ClubHeadData::SetCoefficientsForFairway(FairwayCoefficients& coefficients)
{
    coefficients.ClubPath = {{
        {In::None, In::None, 18.454f},
        {In::BallSpeed, In::None, 0.23739f},
        {In::LaunchAngle, In::None, -0.31148f},
        {In::SideAngle, In::None, 12.188f},
        {In::BackSpin, In::None, 0.0016698f},
        {In::SideSpin, In::None, -0.018564f},
        {In::TiltAngle, In::None, 0.21749f},
        {In::TotalSpin, In::None, -0.00011853f},
        {In::Carry, In::None, 0.0068142f},
        {In::Total, In::None, -0.1081f},
        {In::Offline, In::None, 0.014923f},
        {In::DescentAngle, In::None, -0.0078433f},
        {In::PeakHeight, In::None, -0.13108f},
        {In::ClubSpeed, In::None, -0.19322f},
        {In::SmashFactor, In::None, -11.379f},
        {In::SideAngle, In::BallSpeed, 0.14647f},
        {In::SideAngle, In::LaunchAngle, 0.041474f},
        {In::TotalSpin, In::LaunchAngle, 0.00012144f},
        {In::Carry, In::SideAngle, -0.0043192f},
        {In::DescentAngle, In::SideAngle, 0.028193f},
        {In::PeakHeight, In::SideAngle, -0.020148f},
        {In::ClubSpeed, In::SideAngle, -0.18701f},
        {In::SmashFactor, In::SideAngle, -9.0451f},
        {In::TotalSpin, In::BackSpin, -4.4137e-07f},
        {In::Offline, In::BackSpin, -4.187e-05f},
        {In::ClubSpeed, In::SideSpin, 0.00022489f},
        {In::ClubSpeed, In::TiltAngle, -0.0031629f},
        {In::Total, In::Carry, 0.00019375f},
    }};
    coefficients.FaceToPath = {{
        {In::None, In::None, -45.689f},
        {In::BallSpeed, In::None, -0.4118f},
        {In::LaunchAngle, In::None, -0.58468f},
        {In::SideAngle, In::None, 0.18147f},
        {In::BackSpin, In::None, -0.03846f},
        {In::SideSpin, In::None, -0.015636f},
        {In::TiltAngle, In::None, 0.26786f},
        {In::TotalSpin, In::None, 0.045819f},
        {In::Carry, In::None, 0.032289f},
        {In::Offline, In::None, 0.005286f},
        {In::DescentAngle, In::None, -0.2567f},
        {In::PeakHeight, In::None, 1.0018f},
        {In::ClubSpeed, In::None, 0.37801f},
        {In::SmashFactor, In::None, 43.87f},
        {In::TiltAngle, In::BallSpeed, -0.0027613f},
        {In::TiltAngle, In::LaunchAngle, 0.016147f},
        {In::DescentAngle, In::SideAngle, -0.013904f},
        {In::TiltAngle, In::SideSpin, -0.00034308f},
        {In::SmashFactor, In::SideSpin, 0.014969f},
        {In::Offline, In::TiltAngle, 0.00096547f},
        {In::PeakHeight, In::TiltAngle, -0.012063f},
        {In::SmashFactor, In::TotalSpin, -0.0055022f},
        {In::PeakHeight, In::Carry, -0.0020166f},
        {In::PeakHeight, In::Offline, 0.002579f},
    }};
}

float ClubHeadData::CalculateTiltAngle(float sideSpin, float backSpin)
{
    // Guards the division. The answer is 90 whatever the side spin, even when it is negative or
    // zero; otherwise the sign follows the spin ratio.
    if (backSpin == 0.0f)
        return 90.0f;
    // Side spin 300 with back spin 3000 gives ratio 0.1, an arctangent of about 0.0997 radians and
    // a tilt of about 5.71 degrees.
    const float ratio = sideSpin / backSpin;
    const auto radians = static_cast<float>(std::atan(static_cast<double>(ratio)));
    const float scaled = radians * 180.0f;
    return static_cast<float>(static_cast<double>(scaled) / kPi);
}

double ClubHeadData::CalculateClubPathDPlane(double sideAngle, double launchAngle, double tiltAngle)
{
    // At zero tilt the formula below reduces to the arctangent of the side angle's tangent, so
    // returning early gives the same angle without rounding noise.
    if (tiltAngle == 0.0)
        return sideAngle;
    // The face normal's start direction projected on the swing plane tilted by the spin axis.
    const double numerator = std::cos(ToRadians(90.0 - sideAngle)) * std::sin(ToRadians(90.0 - launchAngle)) +
                             std::cos(ToRadians(90.0 - launchAngle)) * std::tan(ToRadians(-tiltAngle));
    // With side 2, launch 12 and tilt 5, the numerator is about 0.0159 and the denominator about
    // 0.9776, giving a path of about 0.93 degrees. For a positive launch angle, a positive tilt
    // pulls the path below the side angle.
    const double denominator = std::sin(ToRadians(90.0 - sideAngle)) * std::sin(ToRadians(90.0 - launchAngle));
    return ToDegrees(std::atan(numerator / denominator));
}

// Treats the start direction as a blend of face and path and solves for the face. The path's
// weight is 0.1 for drivers, 0.2 for irons and 0.3 for wedges, and each share factor is 1 / (1 -
// weight) with the sign turned, so weight and factor must change together. For path 1 and side 3
// the iron share is 2.5, the face 3 + 2.5 x 0.2 = 3.5 and the result 2.5; the driver gives about
// 2.22 and the wedge about 2.86.
float ClubHeadData::CalculateFaceToPathDPlane(float clubPath, float sideAngle, DPlaneEstimator estimator)
{
    float share = 0.0f;
    double weight = 0.0;
    switch (estimator)
    {
    case DPlaneEstimator::Driver:
        share = (clubPath - sideAngle) * -10.0f / 9.0f;
        weight = 0.1;
        break;
    case DPlaneEstimator::Irons:
        share = (clubPath - sideAngle) * -10.0f * 0.125f;
        weight = 0.2;
        break;
    case DPlaneEstimator::Wedge:
        share = (clubPath - sideAngle) * -10.0f / 7.0f;
        weight = 0.3;
        break;
    }
    const double face = static_cast<double>(sideAngle) + static_cast<double>(share) * weight;
    return static_cast<float>(face) - clubPath;
}

float ClubHeadData::CalculateFaceToTarget(float faceToPath, float clubPath)
{
    return static_cast<float>(engine::rounding::RoundHalfEven(static_cast<double>(faceToPath), 1) +
                              engine::rounding::RoundHalfEven(static_cast<double>(clubPath), 1));
}

float ClubHeadData::CalculateDriverNetDistance(const TFlightData& flightData) const
{
    const ShotScoreContext& context = Context();
    const float carry = engine::rounding::RoundHalfEven(context.GetDistance(flightData.carry));
    const float roll = engine::rounding::RoundHalfEven(context.GetDistance(flightData.roll));
    // The absolute value makes left and right misses cost the same. Unlike carry and roll, offline
    // is not rounded before the penalty.
    const float offline = std::fabs(context.GetDistance(flightData.offline));
    float netDistance = carry + roll;
    // Carry 230, roll 20 and offline 16 give 250 - 6 x 0.5 = 247. An offline of exactly 10 costs
    // nothing.
    if (offline > kForgivenOffline)
        netDistance = netDistance + (offline - kForgivenOffline) * kOfflinePenalty;
    return static_cast<float>(engine::rounding::RoundHalfEven(static_cast<double>(netDistance), 1));
}

void ClubHeadData::PredictClubHeadData(TFlightData& flightData, std::string_view clubType)
{
    CopyInputs(flightData);
    ClearOutputs(flightData);
    // Clears a failure left by an earlier shot; only NetworkEstimate sets it to false.
    _hasEstimate = true;
    // Club types are matched exactly, including case. This one ends with zeros in the outputs
    // while HasClubHeadEstimate still reports true.
    if (clubType == "Undefined")
        return;
    if (clubType == "Driver")
    {
        // A failed network does not stop the score, which depends on distance and not on the club
        // values.
        DriverEstimate(flightData);
        DriverShotScore(flightData);
        return;
    }
    if (clubType == "Iron")
        IronEstimate(flightData);
    else if (clubType == "Wedge")
        WedgeEstimate();
    else
        FairwayEstimate();
    OtherClubShotScore();
}

void ClubHeadData::SetDefaultClubHeadData(TFlightData& flightData) { ClearOutputs(flightData); }

// Tilt and total are derived here, the rest is copied unchanged. The D-plane and regression paths
// read these members, while the networks receive the record itself.
void ClubHeadData::CopyInputs(const TFlightData& flightData)
{
    BallSpeed = flightData.totalSpeedMPH;
    LaunchAngle = flightData.launchAngle;
    SideAngle = flightData.side;
    BackSpin = flightData.backSpin;
    SideSpin = flightData.sideSpin;
    TiltAngle = CalculateTiltAngle(flightData.sideSpin, flightData.backSpin);
    TotalSpin = flightData.totalSpin;
    Carry = flightData.carry;
    Total = flightData.carry + flightData.roll;
    Offline = flightData.offline;
    DescentAngle = flightData.descentAngle;
    PeakHeight = flightData.maxHeight;
    ClubSpeed = flightData.clubSpeed;
    SmashFactor = flightData.smashFactor;
}

// Every early return later in a prediction relies on this reset to leave zeros instead of the
// previous shot's values. The estimate flag is not touched, so SetDefaultClubHeadData keeps the
// last one.
void ClubHeadData::ClearOutputs(TFlightData& flightData)
{
    flightData.faceToPath = 0.0f;
    flightData.clubPath = 0.0f;
    flightData.faceToTarget = 0.0f;
    flightData.shotScore = 0.0f;
    flightData.verticalImpact = 0.0f;
    flightData.horizontalImpact = 0.0f;
    FaceToPathValue = 0.0f;
    ClubPathValue = 0.0f;
    FaceToTargetValue = 0.0f;
    ShotScoreValue = 0.0f;
}

bool ClubHeadData::NetworkEstimate(const TFlightData& flightData)
{
    ClubHeadDataPredict& predictor = Predictor();
    const std::optional<float> faceToPath = predictor.PredictFaceToPathWithMLP(flightData);
    // The second network is asked only if the first delivered, and the members are written only
    // once both values exist, so a half-finished estimate is never stored.
    const std::optional<float> clubPath = faceToPath ? predictor.PredictClubPathWithMLP(flightData) : std::nullopt;
    if (!faceToPath || !clubPath)
    {
        _hasEstimate = false;
        return false;
    }
    FaceToPathValue = *faceToPath;
    ClubPathValue = *clubPath;
    return true;
}

void ClubHeadData::DPlaneEstimate(DPlaneEstimator estimator)
{
    // Club path comes first because the face calculation takes it as input.
    ClubPathValue = static_cast<float>(CalculateClubPathDPlane(SideAngle, LaunchAngle, TiltAngle));
    FaceToPathValue = CalculateFaceToPathDPlane(ClubPathValue, SideAngle, estimator);
}

void ClubHeadData::DriverEstimate(const TFlightData& flightData)
{
    const float launch = flightData.launchAngle;
    // A launch of 20 still goes to the networks, 20.1 to the D-plane.
    if (launch >= kDriverNetworkLowestLaunch && launch <= kDriverNetworkHighestLaunch)
    {
        // There is no fallback to the D-plane on failure: face to path, club path and face to
        // target all stay 0.
        if (!NetworkEstimate(flightData))
            return;
    }
    else
    {
        DPlaneEstimate(DPlaneEstimator::Driver);
    }
    FaceToTargetValue = CalculateFaceToTarget(FaceToPathValue, ClubPathValue);
}

void ClubHeadData::IronEstimate(const TFlightData& flightData)
{
    // Neither limit has an upper counterpart: a side of -10.5 goes to the D-plane, while +25 with
    // enough launch still uses the networks.
    if (flightData.launchAngle >= kIronNetworkLowestLaunch && flightData.side >= kIronNetworkLowestSide)
    {
        if (!NetworkEstimate(flightData))
            return;
    }
    else
    {
        DPlaneEstimate(DPlaneEstimator::Irons);
    }
    // An iron's face to path opens the way its spin axis tilts.
    FaceToPathValue = TiltAngle < 0.0f ? -std::fabs(FaceToPathValue) : std::fabs(FaceToPathValue);
    // Has to follow the sign change above. A face to path of -1.2 with positive tilt becomes 1.2,
    // and with a club path of 0.5 the sum is 1.7. Zero tilt counts as positive.
    FaceToTargetValue = CalculateFaceToTarget(FaceToPathValue, ClubPathValue);
}

// Wedges have no launch window and never consult the networks, so their estimate cannot be flagged
// as failed.
void ClubHeadData::WedgeEstimate()
{
    DPlaneEstimate(DPlaneEstimator::Wedge);
    FaceToTargetValue = CalculateFaceToTarget(FaceToPathValue, ClubPathValue);
}

float ClubHeadData::Value(Input input) const
{
    switch (input)
    {
    case Input::None:
        // One is the neutral factor, so a term without an input contributes its bare coefficient.
        return 1.0f;
    case Input::BallSpeed:
        return BallSpeed;
    case Input::LaunchAngle:
        return LaunchAngle;
    case Input::SideAngle:
        return SideAngle;
    case Input::BackSpin:
        return BackSpin;
    case Input::SideSpin:
        return SideSpin;
    case Input::TiltAngle:
        return TiltAngle;
    case Input::TotalSpin:
        return TotalSpin;
    case Input::Carry:
        return Carry;
    case Input::Total:
        return Total;
    case Input::Offline:
        return Offline;
    case Input::DescentAngle:
        return DescentAngle;
    case Input::PeakHeight:
        return PeakHeight;
    case Input::ClubSpeed:
        return ClubSpeed;
    case Input::SmashFactor:
        return SmashFactor;
    }
    // Reached only by a value outside the enumerators; zero cancels its term.
    return 0.0f;
}

float ClubHeadData::Evaluate(const FairwayTerm& term) const
{
    if (term.second == Input::None)
        return term.coefficient * Value(term.first);
    // The second input is multiplied by the coefficient first; another grouping could alter the
    // last float digit. Side angle 2, ball speed 100 and coefficient 0.14647 give 2 x 14.647 =
    // 29.294.
    return Value(term.first) * (Value(term.second) * term.coefficient);
}

void ClubHeadData::FairwayEstimate()
{
    // Generic because the two lists are arrays of different lengths and so of different types.
    const auto polynomial = [this](const auto& rows)
    {
        float sum = rows[0].coefficient;
        for (std::size_t row = 1; row < rows.size(); ++row)
            sum = sum + Evaluate(rows[row]);
        return sum;
    };
    ClubPathValue = polynomial(CoefficientsForFairway.ClubPath);
    FaceToPathValue = polynomial(CoefficientsForFairway.FaceToPath);
    FaceToTargetValue = CalculateFaceToTarget(FaceToPathValue, ClubPathValue);
}

void ClubHeadData::DriverShotScore(const TFlightData& flightData)
{
    ShotScoreCalculate& shotScore = ShotScore();
    shotScore.CalculateShotScoreForDriver(CalculateDriverNetDistance(flightData));
    // The score object keeps its result internally, so it is read straight after the calculation,
    // before another shot can replace it.
    ShotScoreValue = shotScore.GetShotScore();
}

// Scores the newest flight in the storage, not the record given to PredictClubHeadData, so the
// score belongs to that record only if it is the newest one there. Without storage or a flight the
// score stays 0.
void ClubHeadData::OtherClubShotScore()
{
    if (_flightDataStorage == nullptr)
        return;
    const TFlightData* flight = _flightDataStorage->GetMostRecentFlight().get();
    if (flight == nullptr)
        return;
    ShotScoreCalculate& shotScore = ShotScore();
    shotScore.CalculateShotScoreNonDriver(*flight);
    ShotScoreValue = shotScore.GetShotScore();
}

} // namespace simulation
