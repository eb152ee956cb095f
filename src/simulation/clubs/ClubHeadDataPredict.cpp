/*
 * Turns a launch record into estimates of face to path and club path by running small regression
 * networks. Construction reads a scaler and a network file for each of the four club and output
 * pairs, and a failure in one pair leaves the others intact. A prediction builds a fixed-order
 * input vector, picks the pair by club type, standardises the inputs with its scaler and evaluates
 * its network. The input order, the scaler entries and the network have to agree position by
 * position, so they can only change together. Failures end in an empty optional and a log entry.
 */
#include "simulation/clubs/ClubHeadDataPredict.h"

#include "app/log/AppLog.h"
#include "engine/format/Culture.h"
#include "engine/format/NumberFormatter.h"
#include "engine/io/FileReader.h"
#include "engine/resources/Resources.h"
#include "platform/nn/OnnxNetwork.h"
#include "simulation/clubs/ClubHeadData.h"
#include "simulation/flight/TFlightData.h"

#include <cstdint>
#include <span>

namespace simulation
{

namespace
{

constexpr const char* kModelFolder = "MLPRegressorModel";

// The invariant culture keeps the decimal separator a point; a decimal comma would be
// indistinguishable from the commas between elements. An empty span gives "[]".
template <typename T> std::string JsonArray(std::span<const T> values)
{
    std::string text = "[";
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        if (i > 0)
            text += ',';
        text += engine::number_format::Format(values[i], "R", engine::Culture::Invariant());
    }
    return text + "]";
}

// An empty file that reads successfully comes back as an empty vector, not as nullopt, so
// rejecting it is left to the scaler or network loader.
std::optional<std::vector<std::uint8_t>> ReadFile(const std::filesystem::path& file)
{
    const engine::FileContent content = engine::ReadRegularFile(file, engine::kMaxResourceFileBytes);
    if (!content.Ok())
        return std::nullopt;
    return std::vector<std::uint8_t>(content.bytes.begin(), content.bytes.end());
}

// The name holds a slash, so it adds a subfolder: "driver/ClubPath" with ".onnx" ends in
// MLPRegressorModel/driver/ClubPath.onnx.
std::filesystem::path NetworkFile(const std::filesystem::path& root, const std::string& name, const char* suffix)
{
    return root / kModelFolder / (name + suffix);
}

void ReportUnusable(const std::string& file, std::string_view reason)
{
    app::AppLog::LogError("Club-head network file \"" + file + "\" cannot be used: " + std::string(reason));
}

} // namespace

ClubHeadDataPredict& ClubHeadDataPredict::GetInstance()
{
    // The loader is declared before the instance so that it is constructed first and destroyed
    // last.
    static const platform::OnnxNetworkLoader loader;
    static ClubHeadDataPredict instance(loader, engine::Resources::Root());
    return instance;
}

ClubHeadDataPredict::ClubHeadDataPredict(const platform::NeuralNetworkLoader& loader,
                                         const std::filesystem::path& resourcesRoot)
{
    // The names must be set before the two load calls, because the file paths are built from them.
    driver_ftp.name = "driver/FaceToPath";
    driver_cp.name = "driver/ClubPath";
    iron_ftp.name = "irons/FaceToPath";
    iron_cp.name = "irons/ClubPath";
    LoadScalerJsonData(resourcesRoot);
    LoadONNXModel(loader, resourcesRoot);
}

ClubHeadDataPredict::~ClubHeadDataPredict() = default;

// A failure skips to the next network with scalerLoaded still false, which is what later makes
// Predict and IsUsable refuse this network.
void ClubHeadDataPredict::LoadScalerJsonData(const std::filesystem::path& resourcesRoot)
{
    for (Network* network : {&driver_ftp, &driver_cp, &iron_ftp, &iron_cp})
    {
        const std::string file = std::string(kModelFolder) + "/" + network->name + "_scaler_x.json";
        const std::optional<std::vector<std::uint8_t>> bytes =
            ReadFile(NetworkFile(resourcesRoot, network->name, "_scaler_x.json"));
        if (!bytes)
        {
            ReportUnusable(file, "the file is missing or unreadable");
            continue;
        }
        try
        {
            network->scaler =
                Scaler::FromJson(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
            // Set only after FromJson has returned, so a scaler that threw is not taken for a
            // loaded one.
            network->scalerLoaded = true;
        }
        catch (const ScalerError& error)
        {
            ReportUnusable(file, error.what());
        }
    }
}

// Runs independently of the scaler pass: a network whose scaler failed is still loaded here, but
// stays unusable. When Load throws, the model pointer remains null, which serves as the "not
// loaded" mark.
void ClubHeadDataPredict::LoadONNXModel(const platform::NeuralNetworkLoader& loader,
                                        const std::filesystem::path& resourcesRoot)
{
    for (Network* network : {&driver_ftp, &driver_cp, &iron_ftp, &iron_cp})
    {
        const std::string file = std::string(kModelFolder) + "/" + network->name + ".onnx";
        const std::optional<std::vector<std::uint8_t>> bytes =
            ReadFile(NetworkFile(resourcesRoot, network->name, ".onnx"));
        if (!bytes)
        {
            ReportUnusable(file, "the file is missing or unreadable");
            continue;
        }
        try
        {
            network->model = loader.Load(*bytes);
        }
        catch (const platform::NeuralNetworkError& error)
        {
            ReportUnusable(file, error.what());
        }
    }
}

// The values are matched to scaler entries and network inputs by position alone. Swapping two of
// them would raise no error and would only give wrong estimates. The eighth value is the total
// distance, rebuilt as carry plus roll.
std::vector<double> ClubHeadDataPredict::FaceToPathInputs(const TFlightData& flightData)
{
    const auto d = [](float value) { return static_cast<double>(value); };
    return {d(flightData.totalSpeedMPH), d(flightData.launchAngle),
            d(flightData.spinAxis),      d(flightData.totalSpin),
            d(flightData.sideSpin),      d(flightData.backSpin),
            d(flightData.carry),         d(flightData.carry + flightData.roll),
            d(flightData.offline),       d(flightData.descentAngle),
            d(flightData.side),          d(flightData.clubSpeed),
            d(flightData.maxHeight),     d(flightData.smashFactor)};
}

std::vector<double> ClubHeadDataPredict::ClubPathInputs(const TFlightData& flightData)
{
    const auto d = [](float value) { return static_cast<double>(value); };
    // The tilt derived from side and back spin feeds the D-plane estimate, so this network
    // receives a geometric first guess of the club path along with the measured values.
    const float tilt = ClubHeadData::CalculateTiltAngle(flightData.sideSpin, flightData.backSpin);
    const auto dPlane =
        static_cast<float>(ClubHeadData::CalculateClubPathDPlane(flightData.side, flightData.launchAngle, tilt));
    return {d(flightData.totalSpeedMPH), d(flightData.sideSpin),
            d(flightData.carry),         d(flightData.carry + flightData.roll),
            d(flightData.descentAngle),  d(flightData.side),
            d(flightData.clubSpeed),     d(dPlane)};
}

// The comparison is exact and case-sensitive. Other types, such as "Wood" or "Wedge", give null,
// which Predict reports as having no network.
ClubHeadDataPredict::Network* ClubHeadDataPredict::NetworkFor(const std::string& clubType, bool faceToPath)
{
    if (clubType == "Driver")
        return faceToPath ? &driver_ftp : &driver_cp;
    if (clubType == "Iron")
        return faceToPath ? &iron_ftp : &iron_cp;
    return nullptr;
}

// Makes the same choice as NetworkFor, which is not const and so cannot be called here; a new club
// type has to be added to both. An earlier evaluation failure does not change the answer, because
// only the loaded state is examined.
bool ClubHeadDataPredict::IsUsable(const std::string& clubType, bool faceToPath) const
{
    const Network* network = nullptr;
    if (clubType == "Driver")
        network = faceToPath ? &driver_ftp : &driver_cp;
    else if (clubType == "Iron")
        network = faceToPath ? &iron_ftp : &iron_cp;
    return network != nullptr && network->scalerLoaded && network->model != nullptr;
}

std::optional<float> ClubHeadDataPredict::PredictFaceToPathWithMLP(const TFlightData& flightData)
{
    return Predict(flightData, true);
}

std::optional<float> ClubHeadDataPredict::PredictClubPathWithMLP(const TFlightData& flightData)
{
    return Predict(flightData, false);
}

// Shared path of both public predictions. The inputs are built and logged before the network is
// looked up, so the log shows them even for a club type without a network.
std::optional<float> ClubHeadDataPredict::Predict(const TFlightData& flightData, bool faceToPath)
{
    const std::string tag = faceToPath ? "predictFaceToPath" : "predictClubPath";
    const std::vector<double> inputs = faceToPath ? FaceToPathInputs(flightData) : ClubPathInputs(flightData);
    app::AppLog::Log(tag + " input== " + JsonArray<double>(inputs));

    Network* network = NetworkFor(flightData.ClubInfo.ClubType, faceToPath);
    if (network == nullptr)
    {
        app::AppLog::LogError(tag + ": no network for the club type \"" + flightData.ClubInfo.ClubType + "\"");
        return std::nullopt;
    }
    // A file that failed to load was reported when it was loaded.
    if (!network->scalerLoaded || network->model == nullptr)
        return std::nullopt;

    // Reports the first failure of this network and stays quiet afterwards, so a network that
    // fails on each shot does not flood the log. The flag is never cleared, and later shots still
    // attempt the evaluation.
    const auto fail = [&](std::string_view reason) -> std::optional<float>
    {
        if (!network->failureReported)
            app::AppLog::LogError("Club-head network \"" + network->name + "\" failed: " + std::string(reason));
        network->failureReported = true;
        return std::nullopt;
    };
    try
    {
        // Throws when the scaler has fewer entries than inputs; the mismatch is found here, on the
        // first prediction, and not at load time.
        const std::vector<float> scaled = network->scaler.Standardise(inputs);
        app::AppLog::Log(tag + " output== " + JsonArray<float>(scaled));
        const std::vector<float> output = network->model->Evaluate(scaled);
        // Checked before output[0] is read below; further outputs, if there are any, are ignored.
        if (output.empty())
            return fail("the network gave no output");
        app::AppLog::Log(tag +
                         " value: " + engine::number_format::Format(output[0], "R", engine::Culture::Invariant()));
        return output[0];
    }
    catch (const ScalerError& error)
    {
        return fail(error.what());
    }
    catch (const platform::NeuralNetworkError& error)
    {
        return fail(error.what());
    }
}

// Copies by field name, since the test record and the flight record order their fields
// differently. The results are dropped because Predict already logs the inputs and the value.
void ClubHeadDataPredict::PredictTestCase(const FlightDataTest& json)
{
    TFlightData flightData;
    flightData.totalSpeedMPH = json.BallSpeed;
    flightData.launchAngle = json.LaunchAngle;
    flightData.backSpin = json.BackSpin;
    flightData.sideSpin = json.SideSpin;
    flightData.spinAxis = json.AxisTilt;
    flightData.totalSpin = json.TotalSpin;
    flightData.carry = json.Carry;
    // The flight record stores roll, not total. With a total of 206.6 and a carry of 201.2 the
    // roll is about 5.4, and the input builders add it back to the carry.
    flightData.roll = json.Total - json.Carry;
    flightData.offline = json.Offline;
    flightData.descentAngle = json.DescentAngle;
    flightData.side = json.SideAngle;
    flightData.maxHeight = json.PeakHeight;
    flightData.clubSpeed = json.ClubSpeed;
    flightData.smashFactor = json.SmashFactor;
    // Selects the network pair; without it both predictions would end with the "no network" error.
    flightData.ClubInfo.ClubType = json.ClubType;
    (void)PredictFaceToPathWithMLP(flightData);
    (void)PredictClubPathWithMLP(flightData);
}

} // namespace simulation
