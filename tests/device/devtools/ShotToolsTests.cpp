#include "device/DeviceTestSupport.h"

#include "app/core/MessageEvents.h"
#include "app/core/Messenger.h"
#include "device/devtools/ShotsEmulatorController.h"
#include "device/devtools/ShotsRecorderFileWriter.h"
#include "device/devtools/ShotsRecorderService.h"
#include "shell/debug/DebugPanelData.h"
#include "simulation/flight/TFlightData.h"

#include <fstream>
#include <memory>

namespace device::testing
{
namespace
{

namespace fs = std::filesystem;

class ShotToolsTest : public DeviceServiceTest
{
  protected:
    void SetUp() override
    {
        DeviceServiceTest::SetUp();
        ShotsRecorderService::Reset();
        ShotsEmulatorController::Reset();
    }
    void TearDown() override
    {
        ShotsRecorderService::Reset();
        ShotsEmulatorController::Reset();
        app::DebugPanelData::SetInputPath((DataFolder() / "ShotsToEmulateInput.csv").string());
        DeviceServiceTest::TearDown();
    }

    std::vector<MVSWSpeedParamsType> launched;
};

TEST_F(ShotToolsTest, SessionsStartingInTheSameMinuteGetTheirOwnFiles)
{
    ShotsRecorderService::UpdateRecordingToggle(true);
    MVSWSpeedParamsType speed{};
    speed.totalSpeed = 60.0f;
    ShotsRecorderService::StartSession(simulation::GAME_RULES_TYPE::Practice);
    const std::string first = ShotsRecorderService::CurrentSession()->FileName;
    ShotsRecorderService::OnLaunchBall(speed, {}, {}, ShotRecorderSettings(true, 2, 90.0f, 5.0, 50.0, 500.0, 70.0));
    ShotsRecorderService::StartSession(simulation::GAME_RULES_TYPE::Practice);
    const std::string second = ShotsRecorderService::CurrentSession()->FileName;
    ShotsRecorderService::OnLaunchBall(speed, {}, {}, {});
    app::ThreadingUtilities::JoinAll();

    EXPECT_NE(first, second);
    EXPECT_EQ(first.rfind("Practice_", 0), 0u) << first;
    const auto folder = ShotsRecorderFileWriter::RecorderFolder();
    ASSERT_TRUE(fs::exists(folder / first));
    ASSERT_TRUE(fs::exists(folder / second));
    const auto session = ShotsRecorderFileWriter::ReadShotData(folder / first);
    ASSERT_EQ(session.ShotInputRecorderDatas.size(), 1u);
    EXPECT_TRUE(session.ShotInputRecorderDatas[0].ShotRecorderSettings.IsLeftHand);
    EXPECT_EQ(session.ShotInputRecorderDatas[0].FlightParamsType.pts, nullptr) << "no points read back as null";
}

TEST_F(ShotToolsTest, NothingIsRecordedWhileRecordingIsOff)
{
    ShotsRecorderService::StartSession(simulation::GAME_RULES_TYPE::LongDrive);
    ShotsRecorderService::OnLaunchBall({}, {}, {}, {});
    app::ThreadingUtilities::JoinAll();
    EXPECT_TRUE(ShotsRecorderService::CurrentSession()->ShotInputRecorderDatas.empty());
    EXPECT_FALSE(fs::exists(ShotsRecorderFileWriter::RecorderFolder()));
}

TEST_F(ShotToolsTest, ARecordedShotIsReplayedAsATestShot)
{
    RudurezuDovoridOredoru& service = StartDevice();
    service.OnBallLaunched().Subscribe([this](const MVSWSpeedParamsType& speed, const MVSWSpinParamsType&,
                                              const MVSWFlightParamsType&) { launched.push_back(speed); });
    ShotsRecorderService::UpdateRecordingToggle(true);
    ShotsRecorderService::StartSession(simulation::GAME_RULES_TYPE::Practice);
    MVSWSpeedParamsType speed{};
    speed.totalSpeed = 42.5f;
    MVSWFlightParamsType flight;
    flight.pts = std::make_shared<std::vector<MVSWPointInSpaceType>>(3, MVSWPointInSpaceType{1.0, 2.0, 3.0, 0.5});
    ShotsRecorderService::OnLaunchBall(speed, {}, flight, {});
    app::ThreadingUtilities::JoinAll();

    EXPECT_EQ(ShotsRecorderService::ParseShots(), 0) << "no replay file chosen";
    ShotsRecorderService::SetReplayFile(ShotsRecorderFileWriter::RecorderFolder() /
                                        ShotsRecorderService::CurrentSession()->FileName);
    ASSERT_EQ(ShotsRecorderService::ParseShots(), 1);
    ShotsRecorderService::ReproduceShot(5);
    EXPECT_TRUE(launched.empty());
    ShotsRecorderService::ReproduceShot(0);
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_FLOAT_EQ(launched[0].totalSpeed, 42.5f);
}

TEST_F(ShotToolsTest, PresetsCycleThroughAllFourteen)
{
    StartDevice();
    for (int click = 0; click < 15; ++click)
        ShotsEmulatorController::EmulatePresetShots();
    EXPECT_EQ(ShotsEmulatorController::NextPresetIndex(), 1u);
    const auto& first = ShotsEmulatorController::Presets().front();
    EXPECT_FLOAT_EQ(first.totalSpeed, 145.0f * ShotsEmulatorController::MPH_TO_MPS);
    EXPECT_FLOAT_EQ(first.backSpin, -3266.0f);
}

TEST_F(ShotToolsTest, EmulatedShotsAreLaunchedAndTheirResultsWritten)
{
    RudurezuDovoridOredoru& service = StartDevice();
    service.OnBallLaunched().Subscribe(
        [this](const MVSWSpeedParamsType& speed, const MVSWSpinParamsType&, const MVSWFlightParamsType&)
        {
            launched.push_back(speed);
            // The simulation manager reports each finished flight on this bus.
            auto flight = std::make_shared<simulation::TFlightData>();
            flight->carry = 150.0f + static_cast<float>(launched.size());
            flight->offline = -3.5f;
            app::Messenger<std::shared_ptr<simulation::TFlightData>>::Broadcast(app::MESSAGE_EVENTS::SHOT_COMPLETE,
                                                                                flight);
        });
    const auto input = DataFolder() / "emulate.csv";
    std::ofstream(input) << "40.2, 14.0, -1.5, -3000, 250\n 30 ,20,2,-6000,-100\n";
    app::DebugPanelData::SetInputPath(input.string());
    app::DebugPanelData::SetOutputPath((DataFolder() / "emulated.csv").string());

    ShotsEmulatorController::EmulateShots();
    ASSERT_EQ(launched.size(), 1u) << "the first shot goes at once";
    RunSeconds(10.5);
    ASSERT_EQ(launched.size(), 2u);
    RunSeconds(11.0);

    std::ifstream table(DataFolder() / "emulated.csv");
    std::vector<std::string> lines;
    for (std::string line; std::getline(table, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "TotalSpeed,LaunchAngle,HorizontalAngle,BackSpin,SideSpin,Carry,Offline");
    EXPECT_EQ(lines[1], "40.2,14,-1.5,-3000,250,151,-3.5");
    EXPECT_EQ(lines[2], "30,20,2,-6000,-100,152,-3.5");
}

TEST_F(ShotToolsTest, AMissingOrBadEmulatorFileLaunchesNothing)
{
    RudurezuDovoridOredoru& service = StartDevice();
    int launches = 0;
    service.OnBallLaunched().Subscribe(
        [&](const MVSWSpeedParamsType&, const MVSWSpinParamsType&, const MVSWFlightParamsType&) { ++launches; });
    app::DebugPanelData::SetInputPath((DataFolder() / "absent.csv").string());
    EXPECT_THROW(ShotsEmulatorController::EmulateShots(), std::runtime_error);
    EXPECT_TRUE(Logged("Emulator, Input emulator file doesn't exist, at path: "));

    const auto input = DataFolder() / "bad.csv";
    std::ofstream(input) << "40,14,-1,-3000,250\n40,14,-1,-3000\n";
    app::DebugPanelData::SetInputPath(input.string());
    EXPECT_THROW(ShotsEmulatorController::EmulateShots(), std::runtime_error);
    EXPECT_EQ(launches, 0);
}

} // namespace
} // namespace device::testing
