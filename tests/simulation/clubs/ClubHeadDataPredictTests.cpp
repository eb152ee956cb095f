/*
 * Checks the two networks that estimate a shot's face to path and club path, from building their
 * inputs to the logged result. A shot record becomes a vector of numbers, which is standardised
 * with a scaler read from JSON and given to the ONNX network for the club type. Some tests run the
 * shipped files against stored outputs; the fixture's tests damage a temporary copy and show that
 * one bad file stops one network and costs one error line. The log capture has to be created
 * before the predictor, so that whatever its construction logs is counted too.
 */
#include "app/log/LogCapture.h"
#include "engine/support/TempFolder.h"
#include "platform/nn/OnnxNetwork.h"
#include "simulation/clubs/ClubHeadData.h"
#include "simulation/clubs/ClubHeadDataPredict.h"
#include "simulation/flight/TFlightData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{

using simulation::ClubHeadData;
using simulation::ClubHeadDataPredict;
using simulation::TFlightData;

// Read in place by the shipped-network test and copied by the fixture. Tests that damage files
// must work on the copy, or they would change the data for later runs.
const std::filesystem::path kShippedResources = MORVANE_TEST_RESOURCES;

TFlightData DriverShot()
{
    TFlightData shot;
    shot.ClubInfo.ClubType = "Driver";
    shot.totalSpeedMPH = 126.2f;
    shot.launchAngle = 14.5f;
    shot.spinAxis = -9.3f;
    shot.totalSpin = 2664.0f;
    shot.sideSpin = -430.5f;
    shot.backSpin = 2629.0f;
    shot.carry = 201.2f;
    // Roll is the total minus the carry. The two floats are within a factor of two of each other,
    // so the subtraction is exact and carry + roll gives back 206.6f.
    shot.roll = 206.6f - 201.2f;
    shot.offline = -25.9f;
    shot.descentAngle = 37.9f;
    shot.side = -3.3f;
    shot.clubSpeed = 88.2f;
    shot.maxHeight = 25.8f;
    shot.smashFactor = 1.4f;
    return shot;
}

// Spins to the opposite side from the driver shot, so both signs of tilt reach the networks.
TFlightData IronShot()
{
    TFlightData shot;
    shot.ClubInfo.ClubType = "Iron";
    shot.totalSpeedMPH = 112.0f;
    shot.launchAngle = 18.2f;
    shot.spinAxis = 4.1f;
    shot.totalSpin = 6420.0f;
    shot.sideSpin = 460.0f;
    shot.backSpin = 6403.0f;
    shot.carry = 162.5f;
    shot.roll = 170.3f - 162.5f;
    shot.offline = 8.4f;
    shot.descentAngle = 47.5f;
    shot.side = 1.6f;
    shot.clubSpeed = 84.0f;
    shot.maxHeight = 29.0f;
    shot.smashFactor = 1.33f;
    return shot;
}

/// What the model generator worked out for the shots above with the same networks.
double CheckedOutput(const std::string& network)
{
    std::ifstream file(std::filesystem::path(MORVANE_SOURCE_DIR) / "tests" / "simulation" / "data" /
                       "ClubHeadNetworkChecks.json");
    // A missing key makes at() throw, so a mistyped network name fails the test instead of
    // comparing with a default value.
    return nlohmann::json::parse(file).at(network).at("output").get<double>();
}

std::size_t ErrorCount(const app::test::LogCapture& log)
{
    const auto lines = log.Lines();
    // Counts lines, so a line that holds the word twice still counts once.
    return static_cast<std::size_t>(std::count_if(
        lines.begin(), lines.end(), [](const std::string& line) { return line.find("ERROR") != std::string::npos; }));
}

TEST(ClubHeadDataPredictInputs, VectorsInTheNetworksOrder)
{
    const TFlightData shot = DriverShot();
    const std::vector<double> face = ClubHeadDataPredict::FaceToPathInputs(shot);
    // Has to be an ASSERT: the indexing below would run past the end of a shorter vector.
    ASSERT_EQ(face.size(), ClubHeadDataPredict::kFaceToPathInputs);
    // The float literal is widened for the comparison, so this holds only for a single precision
    // value widened to double, not for the double 126.2.
    EXPECT_EQ(face[0], 126.2f);
    EXPECT_EQ(face[2], -9.3f);                  // spin axis as the record holds it
    EXPECT_EQ(face[7], shot.carry + shot.roll); // total, summed in single precision
    EXPECT_EQ(face[10], -3.3f);
    EXPECT_EQ(face[13], 1.4f);

    // Entry 7 takes its tilt from the spins, atan(-430.5 / 2629) or about -9.29968 degrees, and
    // not from the record's spin axis of -9.3.
    const std::vector<double> path = ClubHeadDataPredict::ClubPathInputs(shot);
    ASSERT_EQ(path.size(), ClubHeadDataPredict::kClubPathInputs);
    EXPECT_EQ(path[1], -430.5f);
    // The D-plane value is rounded to single precision before it is widened again.
    EXPECT_EQ(path[7], static_cast<double>(-0.8731513619422913f));
}

TEST(ClubHeadDataPredictInputs, DPlaneInputWithoutBackSpinOrSideSpin)
{
    TFlightData shot = DriverShot();
    shot.backSpin = 0.0f; // tilt 90
    EXPECT_EQ(ClubHeadDataPredict::ClubPathInputs(shot)[7],
              static_cast<float>(ClubHeadData::CalculateClubPathDPlane(-3.3f, 14.5f, 90.0)));
    // Back spin must be restored first: with both spins at 0 the tilt would be 90, not 0.
    shot.backSpin = 2629.0f;
    shot.sideSpin = 0.0f; // tilt 0: the side angle
    EXPECT_EQ(ClubHeadDataPredict::ClubPathInputs(shot)[7], -3.3f);
}

TEST(ClubHeadDataPredictShipped, NetworksRunWithTheirScalers)
{
    const platform::OnnxNetworkLoader loader;
    app::test::LogCapture log;
    ClubHeadDataPredict predictor(loader, kShippedResources);
    EXPECT_EQ(ErrorCount(log), 0u);

    const TFlightData drive = DriverShot();
    const TFlightData iron = IronShot();
    const auto driveFace = predictor.PredictFaceToPathWithMLP(drive);
    const auto drivePath = predictor.PredictClubPathWithMLP(drive);
    const auto ironFace = predictor.PredictFaceToPathWithMLP(iron);
    const auto ironPath = predictor.PredictClubPathWithMLP(iron);
    // The results are dereferenced below, so an empty one has to end the test here.
    ASSERT_TRUE(driveFace && drivePath && ironFace && ironPath);
    EXPECT_NEAR(*driveFace, CheckedOutput("driver/FaceToPath"), 1e-4);
    EXPECT_NEAR(*drivePath, CheckedOutput("driver/ClubPath"), 1e-4);
    EXPECT_NEAR(*ironFace, CheckedOutput("irons/FaceToPath"), 1e-4);
    EXPECT_NEAR(*ironPath, CheckedOutput("irons/ClubPath"), 1e-4);

    // The networks follow the D-plane relations they were fitted to.
    const float drivePlane = static_cast<float>(ClubHeadDataPredict::ClubPathInputs(drive)[7]);
    // The path input is about -0.873 for the drive. The wide tolerance allows for a fitted network
    // that only approximates the formula.
    EXPECT_NEAR(*drivePath, drivePlane, 0.3);
    // For the drive this is (-3.3 + 0.873) * 10 / 9, about -2.70.
    EXPECT_NEAR(*driveFace, (drive.side - drivePlane) * 10.0 / 9.0, 0.3);
    const float ironPlane = static_cast<float>(ClubHeadDataPredict::ClubPathInputs(iron)[7]);
    EXPECT_NEAR(*ironFace, (iron.side - ironPlane) * 1.25, 0.3);

    // The logged inputs are the raw ones before scaling, and 126.2f shows its widened double
    // value.
    EXPECT_TRUE(log.Contains("predictFaceToPath input== [126.19999694824219,14.5,"));
    EXPECT_TRUE(log.Contains("predictClubPath value: "));
}

class ClubHeadDataPredictFiles : public ::testing::Test
{
  protected:
    ClubHeadDataPredictFiles()
    {
        std::filesystem::copy(kShippedResources / "MLPRegressorModel", _folder.Path() / "MLPRegressorModel",
                              std::filesystem::copy_options::recursive);
    }

    // Replaces the whole file. The temporary stream closes at the end of the statement, so the
    // text is on disk before a predictor is built.
    void Overwrite(const std::string& name, const std::string& text) const
    {
        std::ofstream(_folder.Path() / "MLPRegressorModel" / name, std::ios::binary | std::ios::trunc) << text;
    }

    engine::testing_support::TempFolder _folder;
    platform::OnnxNetworkLoader _loader;
};

TEST_F(ClubHeadDataPredictFiles, BrokenFilesAreReportedOnceAndOnlyTheirNetworkStops)
{
    struct Case
    {
        const char* file;
        const char* content; // null: the file is removed
    };
    // Covers a missing and an unreadable network, then a missing scaler and one without its
    // scaler_std. In the byte string the escape \x07 ends at the g, which is not a hex digit.
    for (const Case& c : {Case{"driver/FaceToPath.onnx", nullptr}, Case{"driver/FaceToPath.onnx", "\x08\x07garbage"},
                          Case{"driver/FaceToPath_scaler_x.json", nullptr},
                          Case{"driver/FaceToPath_scaler_x.json", R"({"scaler_mean":[1,2]})"}})
    {
        // Each case starts from intact files. The old folder must go first, because a copy without
        // an overwrite option fails on files that already exist.
        std::filesystem::remove_all(_folder.Path() / "MLPRegressorModel");
        std::filesystem::copy(kShippedResources / "MLPRegressorModel", _folder.Path() / "MLPRegressorModel",
                              std::filesystem::copy_options::recursive);
        if (c.content == nullptr)
            std::filesystem::remove(_folder.Path() / "MLPRegressorModel" / c.file);
        else
            Overwrite(c.file, c.content);

        app::test::LogCapture log;
        ClubHeadDataPredict predictor(_loader, _folder.Path());
        for (int shot = 0; shot < 3; ++shot)
            EXPECT_FALSE(predictor.PredictFaceToPathWithMLP(DriverShot())) << c.file;
        // One error in total for the construction and three refused shots, so a broken file does
        // not fill the log.
        EXPECT_EQ(ErrorCount(log), 1u) << c.file;
        EXPECT_TRUE(log.Contains(c.file));
        EXPECT_FALSE(predictor.IsUsable("Driver", true));
        // The neighbours of the broken file still answer: the driver's other network, and the same
        // kind of network for irons.
        EXPECT_TRUE(predictor.PredictClubPathWithMLP(DriverShot())) << c.file;
        EXPECT_TRUE(predictor.PredictFaceToPathWithMLP(IronShot())) << c.file;
    }
}

TEST_F(ClubHeadDataPredictFiles, ShortScalerFailsAtTheFirstPredictionAndIsReportedOnce)
{
    // Both lists have three entries, so the file is valid by itself. The mismatch with the
    // network's 8 inputs shows only when a shot is standardised, which is why construction logs no
    // error.
    Overwrite("irons/ClubPath_scaler_x.json", R"({"scaler_mean":[0,0,0],"scaler_std":[1,1,1]})");
    app::test::LogCapture log;
    ClubHeadDataPredict predictor(_loader, _folder.Path());
    EXPECT_EQ(ErrorCount(log), 0u);
    EXPECT_FALSE(predictor.PredictClubPathWithMLP(IronShot()));
    EXPECT_FALSE(predictor.PredictClubPathWithMLP(IronShot()));
    EXPECT_EQ(ErrorCount(log), 1u);
    EXPECT_TRUE(log.Contains("3 entries for 8 inputs"));
}

TEST_F(ClubHeadDataPredictFiles, StandardisedInputEqualToTheMeanIsLoggedAsZero)
{
    const std::vector<double> inputs = ClubHeadDataPredict::ClubPathInputs(DriverShot());
    // With the mean equal to the inputs, each entry is (x - x) / 2.5 = 0 whatever the deviation.
    // This needs the doubles to survive the trip through JSON text unchanged.
    nlohmann::json scaler{{"scaler_mean", inputs}, {"scaler_std", std::vector<double>(inputs.size(), 2.5)}};
    Overwrite("driver/ClubPath_scaler_x.json", scaler.dump());
    app::test::LogCapture log;
    ClubHeadDataPredict predictor(_loader, _folder.Path());
    EXPECT_TRUE(predictor.PredictClubPathWithMLP(DriverShot()));
    // The logged "output" is the standardised input vector, not the network's answer.
    EXPECT_TRUE(log.Contains("predictClubPath output== [0,0,0,0,0,0,0,0]"));
}

TEST(ClubHeadDataPredictScaler, ReadsAndRefusesScalerFiles)
{
    const simulation::Scaler scaler = simulation::Scaler::FromJson(R"({"scaler_mean":[1.5,-2],"scaler_std":[0.5,4]})");
    // (2 - 1.5) / 0.5 = 1 and (2 + 2) / 4 = 1.
    const std::vector<float> scaled = scaler.Standardise(std::vector<double>{2.0, 2.0});
    EXPECT_EQ(scaled, (std::vector<float>{1.0f, 1.0f}));
    // Not an object, a deviation that is not a number, lists of unequal length and malformed JSON
    // all surface as the one ScalerError, so a caller has a single type to catch.
    EXPECT_THROW((void)simulation::Scaler::FromJson("[1,2]"), simulation::ScalerError);
    EXPECT_THROW((void)simulation::Scaler::FromJson(R"({"scaler_mean":[1],"scaler_std":["x"]})"),
                 simulation::ScalerError);
    EXPECT_THROW((void)simulation::Scaler::FromJson(R"({"scaler_mean":[1],"scaler_std":[1,2]})"),
                 simulation::ScalerError);
    EXPECT_THROW((void)simulation::Scaler::FromJson("{not json"), simulation::ScalerError);
}

} // namespace
