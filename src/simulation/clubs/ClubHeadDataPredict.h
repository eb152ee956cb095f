#pragma once

#include "simulation/clubs/Scaler.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform
{
class NeuralNetwork;
class NeuralNetworkLoader;
} // namespace platform

namespace simulation
{

class TFlightData;

/// A launch for the developer check of the networks, fields in the networks' input order.
struct FlightDataTest
{
    FlightDataTest(float ballSpeed, float launchAngle, float axisTilt, float totalSpin, float sideSpin, float backSpin,
                   float carry, float total, float offline, float descentAngle, float sideAngle, float clubSpeed,
                   float peakHeight, float smashFactor, std::string clubType)
        : BallSpeed(ballSpeed), LaunchAngle(launchAngle), AxisTilt(axisTilt), TotalSpin(totalSpin), SideSpin(sideSpin),
          BackSpin(backSpin), Carry(carry), Total(total), Offline(offline), DescentAngle(descentAngle),
          SideAngle(sideAngle), ClubSpeed(clubSpeed), PeakHeight(peakHeight), SmashFactor(smashFactor),
          ClubType(std::move(clubType))
    {
    }

    float BallSpeed;
    float LaunchAngle;
    float AxisTilt;
    float TotalSpin;
    float SideSpin;
    float BackSpin;
    float Carry;
    float Total;
    float Offline;
    float DescentAngle;
    float SideAngle;
    float ClubSpeed;
    float PeakHeight;
    float SmashFactor;
    std::string ClubType;
};

/// The four regression networks that estimate face to path and club path of drivers and irons
/// inside their launch windows, each with its input scaler. Files, below the resources folder:
/// "MLPRegressorModel/{driver,irons}/{FaceToPath,ClubPath}{.onnx,_scaler_x.json}".
///
/// A file that is missing or unreadable is reported once, when the networks are loaded; an
/// evaluation that fails is reported the first time it fails for that network. Either way the
/// predictions that need that network give nothing, so the caller leaves that shot's estimate
/// unset, and the other networks keep working. Main thread only.
class ClubHeadDataPredict
{
  public:
    static constexpr std::size_t kFaceToPathInputs = 14;
    static constexpr std::size_t kClubPathInputs = 8;

    /// The process's instance; the first call loads all eight files (blocking).
    [[nodiscard]] static ClubHeadDataPredict& GetInstance();

    /// Loads the scalers, then the networks, from `resourcesRoot`.
    ClubHeadDataPredict(const platform::NeuralNetworkLoader& loader, const std::filesystem::path& resourcesRoot);
    ~ClubHeadDataPredict();
    ClubHeadDataPredict(const ClubHeadDataPredict&) = delete;
    ClubHeadDataPredict& operator=(const ClubHeadDataPredict&) = delete;

    /// Face to path in degrees for a "Driver" or "Iron" record; nothing when its network cannot run.
    [[nodiscard]] std::optional<float> PredictFaceToPathWithMLP(const TFlightData& flightData);
    /// Club path in degrees for a "Driver" or "Iron" record; nothing when its network cannot run.
    [[nodiscard]] std::optional<float> PredictClubPathWithMLP(const TFlightData& flightData);
    /// Developer check: both predictions for the launch, results in the log only.
    void PredictTestCase(const FlightDataTest& json);

    /// Ball speed, launch angle, spin axis, total spin, side spin, back spin, carry, carry + roll,
    /// offline, descent angle, side angle, club speed, peak height, smash factor.
    [[nodiscard]] static std::vector<double> FaceToPathInputs(const TFlightData& flightData);
    /// Ball speed, side spin, carry, carry + roll, descent angle, side angle, club speed and the
    /// D-plane club path (rounded to single precision).
    [[nodiscard]] static std::vector<double> ClubPathInputs(const TFlightData& flightData);

    /// Whether the network (with its scaler) of the club type and output can run.
    [[nodiscard]] bool IsUsable(const std::string& clubType, bool faceToPath) const;

  private:
    struct Network
    {
        std::string name;
        Scaler scaler;
        std::unique_ptr<platform::NeuralNetwork> model;
        bool scalerLoaded = false;
        bool failureReported = false;
    };

    void LoadScalerJsonData(const std::filesystem::path& resourcesRoot);
    void LoadONNXModel(const platform::NeuralNetworkLoader& loader, const std::filesystem::path& resourcesRoot);
    [[nodiscard]] Network* NetworkFor(const std::string& clubType, bool faceToPath);
    [[nodiscard]] std::optional<float> Predict(const TFlightData& flightData, bool faceToPath);

    Network driver_ftp;
    Network driver_cp;
    Network iron_ftp;
    Network iron_cp;
};

} // namespace simulation
