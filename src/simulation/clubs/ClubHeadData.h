#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace simulation
{

class ClubHeadDataPredict;
class FlightsModel;
class ShotScoreCalculate;
class ShotScoreContext;
class ShotsDataLoad;
class TFlightData;

/// Club-delivery estimates of one finished shot: face to path, club path and face to target (degrees)
/// and the shot score. Drivers and irons inside their launch windows use the trained networks, other
/// drivers and irons and all wedges a D-plane construction, and every other club type a fixed
/// second-order regression. Main thread only, once per shot.
///
/// The arithmetic follows the application's rules to the last digit: where a step is single
/// precision it is done in `float`, where it is double precision in `double`.
class ClubHeadData
{
  public:
    /// The inputs the fairway regression reads.
    enum class Input : std::uint8_t
    {
        None,
        BallSpeed,
        LaunchAngle,
        SideAngle,
        BackSpin,
        SideSpin,
        TiltAngle,
        TotalSpin,
        Carry,
        Total,
        Offline,
        DescentAngle,
        PeakHeight,
        ClubSpeed,
        SmashFactor,
    };

    /// One row of a regression: coefficient x first (x second); `None` first is the constant.
    struct FairwayTerm
    {
        Input first = Input::None;
        Input second = Input::None;
        float coefficient = 0.0f;
    };

    struct FairwayCoefficients
    {
        std::array<FairwayTerm, 28> ClubPath{};
        std::array<FairwayTerm, 24> FaceToPath{};
    };

    /// Face-to-path constants of the D-plane estimators.
    enum class DPlaneEstimator : std::uint8_t
    {
        Driver,
        Irons,
        Wedge,
    };

    static constexpr double kPi = 3.141592653589793;

    /// The process's instance, using the process's networks, shot score and context.
    [[nodiscard]] static ClubHeadData& GetInstance();

    /// Null parts stand for the process's instances.
    ClubHeadData(ClubHeadDataPredict* predictor, ShotScoreCalculate* shotScore, ShotsDataLoad* playerData,
                 ShotScoreContext* context);
    ClubHeadData(const ClubHeadData&) = delete;
    ClubHeadData& operator=(const ClubHeadData&) = delete;

    /// Loads the networks and the shot-zone tables now, so the first shot does not wait for them.
    void Init();
    /// Keeps the range's flights model and hands it to the shot score.
    void SetFlightDataStorage(FlightsModel* flightDataStogare);
    /// One estimate for the record and its club type ("Driver", "Iron", "Wedge", "Undefined", others).
    /// Zeroes the record's club-head fields first; the results are left in the outputs, which the
    /// caller copies into the record.
    void PredictClubHeadData(TFlightData& flightData, std::string_view clubType);
    /// Zeroes the record's club-head fields and the outputs.
    void SetDefaultClubHeadData(TFlightData& flightData);

    [[nodiscard]] float GetFaceToPath() const { return FaceToPathValue; }
    [[nodiscard]] float GetClubPath() const { return ClubPathValue; }
    [[nodiscard]] float GetFaceToTarget() const { return FaceToTargetValue; }
    [[nodiscard]] float GetShotScore() const { return ShotScoreValue; }
    /// False when the last estimate needed a network that could not run: its club values are unset (0).
    [[nodiscard]] bool HasClubHeadEstimate() const { return _hasEstimate; }

    /// Spin-axis tilt in degrees; 90 without back spin.
    [[nodiscard]] static float CalculateTiltAngle(float sideSpin, float backSpin);
    /// D-plane club path in degrees from side angle, launch angle and tilt (degrees); the side angle
    /// itself when the tilt is exactly 0.
    [[nodiscard]] static double CalculateClubPathDPlane(double sideAngle, double launchAngle, double tiltAngle);
    /// Face to path of a D-plane estimate from its club path and the side angle.
    [[nodiscard]] static float CalculateFaceToPathDPlane(float clubPath, float sideAngle, DPlaneEstimator estimator);
    /// Face to path and club path each rounded to one decimal (halves to even), added.
    [[nodiscard]] static float CalculateFaceToTarget(float faceToPath, float clubPath);
    /// The driver's net distance: rounded carry and roll, less half a unit per unit offline beyond 10,
    /// rounded to one decimal; all in the user's distance unit.
    [[nodiscard]] float CalculateDriverNetDistance(const TFlightData& flightData) const;
    /// The fairway regression's two lists.
    static void SetCoefficientsForFairway(FairwayCoefficients& coefficients);

    FairwayCoefficients CoefficientsForFairway;

    float BallSpeed = 0.0f;
    float LaunchAngle = 0.0f;
    float SideAngle = 0.0f;
    float BackSpin = 0.0f;
    float SideSpin = 0.0f;
    float TiltAngle = 0.0f;
    float TotalSpin = 0.0f;
    float Carry = 0.0f;
    float Total = 0.0f;
    float Offline = 0.0f;
    float DescentAngle = 0.0f;
    float PeakHeight = 0.0f;
    float ClubSpeed = 0.0f;
    float SmashFactor = 0.0f;

    float FaceToPathValue = 0.0f;
    float ClubPathValue = 0.0f;
    float FaceToTargetValue = 0.0f;
    float ShotScoreValue = 0.0f;

  private:
    void CopyInputs(const TFlightData& flightData);
    void ClearOutputs(TFlightData& flightData);
    void DriverEstimate(const TFlightData& flightData);
    void IronEstimate(const TFlightData& flightData);
    void WedgeEstimate();
    void FairwayEstimate();
    void DPlaneEstimate(DPlaneEstimator estimator);
    /// Both values from the networks; false (values left 0) when either cannot run.
    bool NetworkEstimate(const TFlightData& flightData);
    void DriverShotScore(const TFlightData& flightData);
    void OtherClubShotScore();
    [[nodiscard]] float Evaluate(const FairwayTerm& term) const;
    [[nodiscard]] float Value(Input input) const;

    ClubHeadDataPredict& Predictor();
    ShotScoreCalculate& ShotScore();
    ShotsDataLoad& PlayerData();
    [[nodiscard]] const ShotScoreContext& Context() const;

    ClubHeadDataPredict* _predictor = nullptr;
    ShotScoreCalculate* _shotScore = nullptr;
    ShotsDataLoad* _playerData = nullptr;
    ShotScoreContext* _context = nullptr;
    FlightsModel* _flightDataStorage = nullptr;
    bool _hasEstimate = true;
};

} // namespace simulation
