#include "device/DeviceTestSupport.h"

#include "app/core/MessageEvents.h"
#include "app/core/Messenger.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "device/devtools/ShotRecorderDebugView.h"
#include "device/devtools/ShotsEmulatorController.h"
#include "device/devtools/ShotsRecorderDebugPanel.h"
#include "device/devtools/ShotsRecorderFileWriter.h"
#include "device/devtools/ShotsRecorderService.h"
#include "engine/core/Engine.h"
#include "engine/resources/TemplateRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "shell/debug/DebugPanelData.h"
#include "shell/debug/DebugPanelUI.h"
#include "simulation/flight/TFlightData.h"

#include <algorithm>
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

// The developer panel's shot tools: record from the unit into the session file, load it and
// replay a shot by its button; the preset, random and fixed test shots reach the device service.
TEST_F(ShotToolsTest, ThePanelRecordsReplaysAndLaunchesTheEmulatorsShots)
{
    RudurezuDovoridOredoru& service = StartDevice();
    service.OnBallLaunched().Subscribe([this](const MVSWSpeedParamsType& speed, const MVSWSpinParamsType&,
                                              const MVSWFlightParamsType&) { launched.push_back(speed); });
    app::DebugPanelUI::RegisterTemplate(engine::Engine::Instance().Templates());
    engine::SceneObject& canvas = app::ShellWidgets::CreateCanvas("Canvas");
    auto* panel = engine::Engine::Instance().Templates().Instantiate(app::DebugPanelUI::kTemplateName, &canvas);
    ASSERT_NE(panel, nullptr);
    app::DebugPanelUI& ui = *panel->GetComponent<app::DebugPanelUI>();
    ui.Data()->Show();
    ShotsRecorderDebugPanel& recorder = *ui.ShotsRecorderPanel;
    engine::Toggle& record = *recorder._toggle;
    EXPECT_FALSE(record.IsOn()) << "recording is off at start";

    record.SetIsOn(true);
    EXPECT_TRUE(ShotsRecorderService::IsRecording());
    ShotsRecorderService::StartSession(simulation::GAME_RULES_TYPE::Practice);
    MVSWSpeedParamsType speed{};
    speed.totalSpeed = 51.25f;
    ShotsRecorderService::OnLaunchBall(speed, {}, {}, {});
    speed.totalSpeed = 33.5f;
    ShotsRecorderService::OnLaunchBall(speed, {}, {}, {});
    app::ThreadingUtilities::JoinAll();

    // With no file typed, the session being recorded is loaded: one button per shot.
    recorder._parseButton->onClick.Invoke();
    engine::SceneObject& buttons = *recorder._shotButtonsRoot;
    ASSERT_EQ(buttons.Children().size(), 2u);
    auto* second = buttons.FindChild("Shot2")->GetComponent<ShotRecorderDebugView>();
    EXPECT_EQ(second->_text->text, "Shot 2");
    second->_button->onClick.Invoke();
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_FLOAT_EQ(launched[0].totalSpeed, 33.5f);
    // A file that is not there loads nothing and leaves no button.
    recorder._replayFileInput->SetText((DataFolder() / "absent.txt").string());
    recorder._parseButton->onClick.Invoke();
    Step();
    EXPECT_TRUE(buttons.Children().empty());

    launched.clear();
    ui.TestShotButton->onClick.Invoke();
    ui.PresetShotButton->onClick.Invoke();
    ui.RandomShotButton->onClick.Invoke();
    RunSeconds(0.5);
    ASSERT_EQ(launched.size(), 3u);
    const auto launchedAt = [&](float mps)
    { return std::count_if(launched.begin(), launched.end(), [&](const auto& s) { return s.totalSpeed == mps; }); };
    EXPECT_EQ(launchedAt(37.999016f), 1) << "the fixed 85 mph test shot";
    EXPECT_EQ(launchedAt(145.0f * ShotsEmulatorController::MPH_TO_MPS), 1) << "the first preset";
    EXPECT_EQ(std::count_if(launched.begin(), launched.end(),
                            [](const auto& s) { return s.totalSpeed >= 10.0f && s.totalSpeed <= 50.0f; }),
              2)
        << "the random shot, within its bounds, beside the test shot";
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
