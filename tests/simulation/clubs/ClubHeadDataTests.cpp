/*
 * Checks how a shot becomes club path, face to path, face to target and a shot score. The first
 * tests pin the fixed formulas to exact golden values; the others send a shot record through
 * PredictClubHeadData and read the results from the getters, since the record's own club head
 * fields are cleared. The club type and the launch window decide whether the networks, the D-plane
 * formulas or a regression supplies the angles. The networks here answer constants read from small
 * text files, which makes the chosen route visible in the result. Files must be changed before the
 * predictor is built.
 */
#include "app/log/LogCapture.h"
#include "engine/support/TempFolder.h"
#include "platform/nn/NeuralNetwork.h"
#include "simulation/FakeShotScoreContext.h"
#include "simulation/clubs/ClubHeadData.h"
#include "simulation/clubs/ClubHeadDataPredict.h"
#include "simulation/clubs/ShotScoreCalculate.h"
#include "simulation/clubs/ShotsDataLoad.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/game/models/FlightsModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <string>

namespace
{

using simulation::ClubHeadData;
using simulation::TFlightData;
using Estimator = ClubHeadData::DPlaneEstimator;

// ---- Golden values of the fixed formulas (worked out independently in single and double precision).

TEST(ClubHeadDataFormulas, TiltOfTheSpinAxis)
{
    // The tilt is atan(side spin / back spin) in degrees and keeps the sign of the side spin:
    // atan(-1200 / 2400) is -26.565.
    EXPECT_EQ(ClubHeadData::CalculateTiltAngle(-430.5f, 2629.0f), -9.299675941467285f);
    EXPECT_EQ(ClubHeadData::CalculateTiltAngle(612.25f, 3150.0f), 10.999159812927246f);
    EXPECT_EQ(ClubHeadData::CalculateTiltAngle(-1200.0f, 2400.0f), -26.56505012512207f);
    // No back spin: a quarter turn rather than a division by zero, whatever the side spin.
    EXPECT_EQ(ClubHeadData::CalculateTiltAngle(500.0f, 0.0f), 90.0f);
    // Without the special case this would be 0 / 0, which is not a number.
    EXPECT_EQ(ClubHeadData::CalculateTiltAngle(0.0f, 0.0f), 90.0f);
}

// The club path is kept in double and the other results in float, matching what the formulas
// return, because the comparisons are exact.
struct DPlaneCase
{
    float side;
    float launch;
    float tilt;
    double clubPath;
    float driverFaceToPath;
    float ironFaceToPath;
    float wedgeFaceToPath;
};

class ClubHeadDataDPlane : public ::testing::TestWithParam<DPlaneCase>
{
};

TEST_P(ClubHeadDataDPlane, ClubPathAndFaceToPathOfEachEstimator)
{
    const DPlaneCase& c = GetParam();
    const double clubPath = ClubHeadData::CalculateClubPathDPlane(c.side, c.launch, c.tilt);
    EXPECT_EQ(clubPath, c.clubPath);
    // Narrowed before the next step because the golden face to path values were worked out from
    // the float path; passing the double could change the last digit.
    const auto path = static_cast<float>(clubPath);
    // In the first row side - path is -3.3 + 0.87315 = -2.42685. Times 10/9, 1.25 and 10/7 this
    // gives -2.6965, -3.0336 and -3.4669.
    EXPECT_EQ(ClubHeadData::CalculateFaceToPathDPlane(path, c.side, Estimator::Driver), c.driverFaceToPath);
    EXPECT_EQ(ClubHeadData::CalculateFaceToPathDPlane(path, c.side, Estimator::Irons), c.ironFaceToPath);
    EXPECT_EQ(ClubHeadData::CalculateFaceToPathDPlane(path, c.side, Estimator::Wedge), c.wedgeFaceToPath);
    // The rows reduce to 10/9, 1.25 and 10/7 of (side - path).
    EXPECT_NEAR(c.driverFaceToPath, (c.side - path) * 10.0 / 9.0, 1e-5);
    EXPECT_NEAR(c.ironFaceToPath, (c.side - path) * 1.25, 1e-5);
    EXPECT_NEAR(c.wedgeFaceToPath, (c.side - path) * 10.0 / 7.0, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(
    ClubHeadDataFormulas, ClubHeadDataDPlane,
    ::testing::Values(DPlaneCase{-3.3f, 14.5f, -9.299675941467285f, -0.8731513698754757, -2.696498394012451f,
                                 -3.0335607528686523f, -3.4669265747070312f},
                      DPlaneCase{2.5f, 12.0f, 7.5f, 0.8966447704594965, 1.781505823135376f, 2.0041940212249756f,
                                 2.2905075550079346f},
                      DPlaneCase{-6.0f, 28.0f, -15.0f, 2.1848687781263294, -9.09429931640625f, -10.231085777282715f,
                                 -11.692669868469238f},
                      // A tilt of exactly 0 is the side angle itself, so the face is square to the path.
                      DPlaneCase{4.25f, 16.0f, 0.0f, 4.25, 0.0f, 0.0f, 0.0f}));

TEST(ClubHeadDataFormulas, FaceToTargetRoundsEachPartHalfToEven)
{
    // 1.25 -> 1.2 and 0.75 -> 0.8 (both to the even digit).
    EXPECT_EQ(ClubHeadData::CalculateFaceToTarget(1.25f, 0.75f), 2.0f);
    // The parts round to -0.5 and -1.9 before they are added; the long literal is -2.4 in single
    // precision.
    EXPECT_EQ(ClubHeadData::CalculateFaceToTarget(-0.5198571085929871f, -1.8638248443603516f), -2.4000000953674316f);
    EXPECT_EQ(ClubHeadData::CalculateFaceToTarget(0.04f, -0.04f), 0.0f);
}

// ---- Estimates through the whole flow.

/// The network files are numbers; each network answers its number whatever the input.
class ConstantNetwork final : public platform::NeuralNetwork
{
  public:
    explicit ConstantNetwork(float value) : _value(value) {}
    std::vector<float> Evaluate(std::span<const float>) override
    {
        // Counts runs, so a test can tell a network's answer from a formula's.
        ++evaluations;
        return {_value};
    }
    // Shared by all instances, because the predictor owns the networks and a test cannot reach
    // them. A test that reads it must set it to 0 first.
    static inline int evaluations = 0;

  private:
    float _value;
};

class ConstantNetworkLoader final : public platform::NeuralNetworkLoader
{
  public:
    // The file's text is the answer: "3.5" gives a network that returns 3.5. Text that is not a
    // number makes std::stof throw.
    std::unique_ptr<platform::NeuralNetwork> Load(std::span<const std::uint8_t> bytes) const override
    {
        const std::string text(bytes.begin(), bytes.end());
        return std::make_unique<ConstantNetwork>(std::stof(text));
    }
};

void WriteFile(const std::filesystem::path& file, const std::string& text)
{
    // The temporary folder starts without the model subfolders, and opening a file for writing
    // does not create them. An existing file is replaced.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Mean 0 and deviation 1 leave each input as it is. The count must match the network's inputs, or
// the prediction is refused; for 2 inputs the lists are [0,0] and [1,1].
std::string IdentityScaler(std::size_t inputs)
{
    std::string mean;
    std::string std;
    for (std::size_t i = 0; i < inputs; ++i)
    {
        mean += (i ? ",0" : "0");
        std += (i ? ",1" : "1");
    }
    return R"({"scaler_mean":[)" + mean + R"(],"scaler_std":[)" + std + "]}";
}

TFlightData Shot(const std::string& clubType, const std::string& clubId)
{
    TFlightData shot;
    shot.ClubInfo.ClubType = clubType;
    shot.ClubInfo.ClubId = clubId;
    shot.totalSpeedMPH = 140.5f;
    // Launch 11.2 and side -1.8 lie inside the network windows of both driver and irons, so tests
    // leave the window only on purpose.
    shot.launchAngle = 11.2f;
    shot.side = -1.8f;
    shot.backSpin = 3900.0f;
    // Gives a tilt of about -5.1 degrees. Tests that expect an iron's positive face to path have
    // to override it.
    shot.sideSpin = -350.0f;
    shot.totalSpin = 3915.7f;
    shot.carry = 215.3f;
    shot.roll = 14.2f;
    shot.offline = -12.6f;
    shot.descentAngle = 41.0f;
    shot.maxHeight = 28.4f;
    shot.clubSpeed = 98.6f;
    shot.smashFactor = 1.42f;
    // Not zero on purpose, so that the test for cleared fields can see a change.
    shot.verticalImpact = 3.0f;
    shot.horizontalImpact = -2.0f;
    shot.faceToPath = 9.0f;
    return shot;
}

class ClubHeadDataEstimates : public ::testing::Test
{
  protected:
    ClubHeadDataEstimates()
    {
        const std::filesystem::path models = _folder.Path() / "MLPRegressorModel";
        for (const char* club : {"driver", "irons"})
        {
            // The sizes are the input counts of the two networks, 14 for face to path and 8 for
            // club path.
            WriteFile(models / club / "FaceToPath_scaler_x.json", IdentityScaler(14));
            WriteFile(models / club / "ClubPath_scaler_x.json", IdentityScaler(8));
        }
        WriteFile(models / "driver" / "FaceToPath.onnx", "3.5");
        WriteFile(models / "driver" / "ClubPath.onnx", "-1.25");
        WriteFile(models / "irons" / "FaceToPath.onnx", "2.3");
        WriteFile(models / "irons" / "ClubPath.onnx", "0.75");
        // The score and the player data refer to each other. The score is constructed first, so
        // its pointer can be set only here, once both exist.
        _score.SetPlayerData(&_playerData);
        _score.LoadTables(MORVANE_TEST_RESOURCES);
    }

    // Builds the predictor and the estimates at the first call and returns the same object
    // afterwards. A test can therefore remove or rewrite model files first, and state from one
    // shot is still there for the next.
    ClubHeadData& Estimates()
    {
        if (!_predictor)
            _predictor = std::make_unique<simulation::ClubHeadDataPredict>(_loader, _folder.Path());
        if (!_clubHeadData)
        {
            _clubHeadData = std::make_unique<ClubHeadData>(_predictor.get(), &_score, &_playerData, &_context);
            _clubHeadData->SetFlightDataStorage(&_flights);
        }
        return *_clubHeadData;
    }

    // The order matters: members are destroyed in reverse, so the estimates go before the
    // predictor, score, player data and context whose pointers they were given, and the folder
    // outlives them all.
    engine::testing_support::TempFolder _folder;
    ConstantNetworkLoader _loader;
    simulation::test::FakeShotScoreContext _context;
    simulation::ShotScoreCalculate _score{_context};
    simulation::ShotsDataLoad _playerData{_context, &_score};
    simulation::FlightsModel _flights;
    std::unique_ptr<simulation::ClubHeadDataPredict> _predictor;
    std::unique_ptr<ClubHeadData> _clubHeadData;
};

TEST_F(ClubHeadDataEstimates, FairwayRegressionForWoodsHybridsPuttersAndUnknownTypes)
{
    // The wood regression is also the fallback for a type that is not known. The shot is the same
    // each time, so the expected values are too.
    for (const char* type : {"Wood", "Hybrid", "Putter", "Something"})
    {
        TFlightData shot = Shot(type, "3W");
        Estimates().PredictClubHeadData(shot, type);
        EXPECT_EQ(Estimates().GetClubPath(), -1.8638248443603516f) << type;
        EXPECT_EQ(Estimates().GetFaceToPath(), -0.5198571085929871f) << type;
        // The sum of the rounded parts, -0.5 and -1.9.
        EXPECT_EQ(Estimates().GetFaceToTarget(), -2.4000000953674316f) << type;
    }
}

TEST_F(ClubHeadDataEstimates, EveryEstimateClearsTheRecordsClubHeadFields)
{
    for (const char* type : {"Undefined", "Driver", "Iron", "Wedge", "Wood"})
    {
        TFlightData shot = Shot(type, "X");
        // Shot() already fills the two impacts and face to path; these are the remaining three
        // fields that must be cleared.
        shot.faceToTarget = shot.clubPath = shot.shotScore = 4.0f;
        Estimates().PredictClubHeadData(shot, type);
        EXPECT_EQ(shot.verticalImpact, 0.0f) << type;
        EXPECT_EQ(shot.horizontalImpact, 0.0f) << type;
        EXPECT_EQ(shot.faceToPath, 0.0f) << type;
        EXPECT_EQ(shot.clubPath, 0.0f) << type;
        EXPECT_EQ(shot.faceToTarget, 0.0f) << type;
        EXPECT_EQ(shot.shotScore, 0.0f) << type;
    }
}

TEST_F(ClubHeadDataEstimates, UndefinedClubsGiveZerosAndNoScore)
{
    TFlightData shot = Shot("Wood", "3W");
    Estimates().PredictClubHeadData(shot, "Wood");
    // Proves there is an earlier result to wipe out; otherwise the zeros below could simply be
    // initial values.
    ASSERT_NE(Estimates().GetClubPath(), 0.0f);
    Estimates().PredictClubHeadData(shot, "Undefined");
    EXPECT_EQ(Estimates().GetFaceToPath(), 0.0f);
    EXPECT_EQ(Estimates().GetClubPath(), 0.0f);
    EXPECT_EQ(Estimates().GetFaceToTarget(), 0.0f);
    EXPECT_EQ(Estimates().GetShotScore(), 0.0f);
    EXPECT_TRUE(_context.tiles.empty());
}

// The network flag is the expected route: true for the constants from the files, false for the
// D-plane formulas.
struct WindowCase
{
    const char* clubType;
    float launch;
    float side;
    bool network;
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ClubHeadDataWindows : public ClubHeadDataEstimates, public ::testing::WithParamInterface<WindowCase>
{
};

TEST_P(ClubHeadDataWindows, NetworksOnlyInsideTheLaunchWindow)
{
    const WindowCase& c = GetParam();
    TFlightData shot = Shot(c.clubType, c.clubType[0] == 'D' ? "DR" : "7I");
    shot.launchAngle = c.launch;
    shot.side = c.side;
    shot.sideSpin = 350.0f; // positive tilt: the iron's sign step keeps the network's value
    ConstantNetwork::evaluations = 0;
    Estimates().PredictClubHeadData(shot, c.clubType);
    const bool driver = std::string(c.clubType) == "Driver";
    if (c.network)
    {
        // One run for face to path and one for club path.
        EXPECT_EQ(ConstantNetwork::evaluations, 2);
        EXPECT_EQ(Estimates().GetFaceToPath(), driver ? 3.5f : 2.3f);
        EXPECT_EQ(Estimates().GetClubPath(), driver ? -1.25f : 0.75f);
        return;
    }
    EXPECT_EQ(ConstantNetwork::evaluations, 0);
    // Outside the window the expected values come from the same static formulas, whose numbers are
    // pinned by the golden tests above.
    const float tilt = ClubHeadData::CalculateTiltAngle(shot.sideSpin, shot.backSpin);
    const auto path = static_cast<float>(ClubHeadData::CalculateClubPathDPlane(c.side, c.launch, tilt));
    EXPECT_EQ(Estimates().GetClubPath(), path);
    const float faceToPath =
        ClubHeadData::CalculateFaceToPathDPlane(path, c.side, driver ? Estimator::Driver : Estimator::Irons);
    // With the positive tilt set above, an iron's face to path is made positive; the driver's
    // keeps its own sign.
    EXPECT_EQ(Estimates().GetFaceToPath(), driver ? faceToPath : std::fabs(faceToPath));
}

// The limits belong to the window: launch 5 to 20 for the driver, while irons still use the
// networks at 35. For irons the side angle counts as well, with -10 inside and -10.01 outside.
INSTANTIATE_TEST_SUITE_P(
    ClubHeadDataEstimates, ClubHeadDataWindows,
    ::testing::Values(WindowCase{"Driver", 5.0f, 0.0f, true}, WindowCase{"Driver", 20.0f, 0.0f, true},
                      WindowCase{"Driver", 4.99f, 0.0f, false}, WindowCase{"Driver", 20.01f, 0.0f, false},
                      WindowCase{"Iron", 5.0f, -10.0f, true}, WindowCase{"Iron", 35.0f, 12.0f, true},
                      WindowCase{"Iron", 5.0f, -10.01f, false}, WindowCase{"Iron", 4.99f, 0.0f, false}));

// A negative tilt gives a negative face to path. A tilt of 0 or more gives a positive one, even
// when the network answers -2.3.
TEST_F(ClubHeadDataEstimates, IronFaceToPathTakesTheSignOfTheTilt)
{
    struct Case
    {
        const char* network;
        float sideSpin;
        float expected;
    };
    // A tilt of about -4 degrees, exactly 0, and about +4 degrees.
    for (const Case& c :
         {Case{"2.3", -280.0f, -2.3f}, Case{"2.3", 0.0f, 2.3f}, Case{"-2.3", 0.0f, 2.3f}, Case{"-2.3", 280.0f, 2.3f}})
    {
        WriteFile(_folder.Path() / "MLPRegressorModel" / "irons" / "FaceToPath.onnx", c.network);
        // A new predictor for each case, so that the number just written is the one loaded.
        simulation::ClubHeadDataPredict predictor(_loader, _folder.Path());
        ClubHeadData estimates(&predictor, &_score, &_playerData, &_context);
        TFlightData shot = Shot("Iron", "7I");
        shot.sideSpin = c.sideSpin;
        estimates.PredictClubHeadData(shot, "Iron");
        EXPECT_EQ(estimates.GetFaceToPath(), c.expected) << c.network << " " << c.sideSpin;
        // 0.75 is the answer of the irons' club path network. In the first case the parts are -2.3
        // and 0.8, so the sum is -1.5.
        EXPECT_EQ(estimates.GetFaceToTarget(), ClubHeadData::CalculateFaceToTarget(c.expected, 0.75f));
    }
}

TEST_F(ClubHeadDataEstimates, WedgesAlwaysUseTheDPlane)
{
    TFlightData shot = Shot("Wedge", "54/W");
    // Inside the launch window of the irons, so the absence of network runs is due to the club
    // type alone.
    shot.launchAngle = 30.0f;
    ConstantNetwork::evaluations = 0;
    Estimates().PredictClubHeadData(shot, "Wedge");
    EXPECT_EQ(ConstantNetwork::evaluations, 0);
    const float tilt = ClubHeadData::CalculateTiltAngle(shot.sideSpin, shot.backSpin);
    const auto path = static_cast<float>(ClubHeadData::CalculateClubPathDPlane(shot.side, 30.0f, tilt));
    EXPECT_EQ(Estimates().GetClubPath(), path);
    EXPECT_EQ(Estimates().GetFaceToPath(), ClubHeadData::CalculateFaceToPathDPlane(path, shot.side, Estimator::Wedge));
}

TEST_F(ClubHeadDataEstimates, DriverNetDistanceAndBandScore)
{
    TFlightData shot = Shot("Driver", "DR");
    shot.carry = 230.4f;
    shot.roll = 20.5f; // rounds to 20 (halves to even)
    shot.offline = -14.0f;
    // 230 + 20 + (14 - 10) * -0.5 = 248, in the band 240 to 254.9 of the shipped table (score 70).
    EXPECT_EQ(Estimates().CalculateDriverNetDistance(shot), 248.0f);
    // No flight has been stored, so the driver's score comes from the record passed in, unlike
    // that of the clubs scored on the newest flight.
    Estimates().PredictClubHeadData(shot, "Driver");
    EXPECT_EQ(Estimates().GetShotScore(), 70.0f);

    shot.offline = 10.0f; // exactly 10: nothing taken off
    EXPECT_EQ(Estimates().CalculateDriverNetDistance(shot), 250.0f);
    shot.offline = -10.5f; // 250 - 0.25 = 249.75, which rounds to the even 249.8
    EXPECT_EQ(Estimates().CalculateDriverNetDistance(shot), 249.8f);

    _context.metric = true; // 210.67 + 18.75 -> 211 + 19, offline 12.80 -> 230 - 1.40
    shot.offline = -14.0f;
    // The limit of 10 is the same number in metres: (12.80 - 10) * 0.5 = 1.40 is taken off 230.
    EXPECT_FLOAT_EQ(Estimates().CalculateDriverNetDistance(shot), 228.6f);
}

TEST_F(ClubHeadDataEstimates, OtherClubsAreScoredOnTheNewestFlight)
{
    _context.loggedIn = true; // a logged-in club without a target scores 0
    TFlightData shot = Shot("Wood", "3W");
    // Has to be stored before the estimate, because the score is taken from the newest flight in
    // the model.
    _flights.AddFlight(shot);
    Estimates().PredictClubHeadData(shot, "Wood");
    EXPECT_EQ(Estimates().GetShotScore(), 0.0f);

    _context.loggedIn = false; // a guest's first shot starts collecting
    Estimates().PredictClubHeadData(shot, "Wood");
    EXPECT_TRUE(_context.ShowsRemaining(19));
    // Exactly one distance under the club's id: the logged-in call before it added nothing to the
    // guest's collection.
    EXPECT_EQ(_score.TotalDistanceAsGuest().at("3W").size(), 1u);
}

// ---- A network that cannot be loaded or run.

TEST_F(ClubHeadDataEstimates, MissingNetworkIsReportedOnceAndLeavesThoseEstimatesUnset)
{
    // Must come before the first call of Estimates(), which builds the predictor.
    std::filesystem::remove(_folder.Path() / "MLPRegressorModel" / "driver" / "ClubPath.onnx");
    app::test::LogCapture log;
    for (int shotNumber = 0; shotNumber < 3; ++shotNumber)
    {
        TFlightData drive = Shot("Driver", "DR");
        // Inside the driver's window, so the shot does need the networks.
        drive.launchAngle = 12.0f;
        drive.carry = 230.4f;
        drive.roll = 20.5f;
        drive.offline = -14.0f;
        Estimates().PredictClubHeadData(drive, "Driver");
        // The face to path network is intact and would answer 3.5, yet both angles stay 0: one
        // missing network withdraws the whole estimate. This flag tells such zeros from a real
        // result of 0.
        EXPECT_FALSE(Estimates().HasClubHeadEstimate());
        EXPECT_EQ(Estimates().GetFaceToPath(), 0.0f);
        EXPECT_EQ(Estimates().GetClubPath(), 0.0f);
        EXPECT_EQ(Estimates().GetFaceToTarget(), 0.0f);
        EXPECT_EQ(Estimates().GetShotScore(), 70.0f) << "the shot score does not need the networks";
    }
    const auto lines = log.Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("ERROR") != std::string::npos; }),
              1);
    // The error names the missing file relative to the resource folder, with forward slashes.
    EXPECT_TRUE(log.Contains("MLPRegressorModel/driver/ClubPath.onnx"));

    // The iron networks are untouched.
    TFlightData iron = Shot("Iron", "7I");
    // A positive tilt keeps the network's 2.3; the default side spin would turn it into -2.3.
    iron.sideSpin = 350.0f;
    Estimates().PredictClubHeadData(iron, "Iron");
    // The same object recovers with the next usable club, so the flag describes the latest shot
    // only.
    EXPECT_TRUE(Estimates().HasClubHeadEstimate());
    EXPECT_EQ(Estimates().GetFaceToPath(), 2.3f);
}

} // namespace
