/*
 * Runs the device service against the emulated units of EmulatorControl and checks discovery,
 * connection, shot handling, retries and disconnection notices. The fixture starts the service and
 * lets simulated time pass through Step, RunSeconds and RunUntil, so a result that needs time has
 * to be waited for before it is checked. Input comes in through EmulatorControl or straight
 * through the events of MorvaneSW. Results are read from the service, its events, the log and
 * shared objects such as AppConfig. The last tests need no running service and check retry delays,
 * neutral answers and text formats.
 */
#include "device/DeviceTestSupport.h"

#include "app/log/CrashReportWrapper.h"
#include "app/settings/AppConfig.h"
#include "device/native/MorvaneSW.h"
#include "device/screens/SelectUnitPopupView.h"
#include "device/screens/UnitDisconnectDetector.h"
#include "device/service/DeviceEmulatorInspector.h"
#include "device/service/DeviceTexts.h"
#include "devicelib/EmulatorControl.h"
#include "device/host/SecurityWrapperInitializer.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Screen.h"
#include "platform/crash/CrashReporter.h"
#include "support/ReadFile.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace device::testing
{
namespace
{

using devicelib::EmulatorControl;
using namespace std::chrono_literals;

// First of the three units that discovery lists, and so the one picked when no remembered name
// matches.
constexpr const char* kFirstUnit = "MORVANE-4A21";
// Also in the list but not first, so a connection to it shows that the name decided and not the
// order.
constexpr const char* kNetworkUnit = "MORVANE-DARUDI-7C03";

// Holds the arguments of one launch event, so a test can inspect them after the handler has
// returned.
struct Launch
{
    MVSWSpeedParamsType speed{};
    MVSWSpinParamsType spin{};
    MVSWFlightParamsType flight;
};

class ServiceTest : public DeviceServiceTest
{
  protected:
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. A failed
    // connection is therefore reported here, but the calling test still runs on.
    RudurezuDovoridOredoru& ConnectedService()
    {
        RudurezuDovoridOredoru& service = StartDevice();
        EXPECT_TRUE(RunUntil([&] { return service.IsConnected(); }));
        RunSeconds(1.0); // the first status arrives
        return service;
    }

    // The handlers write to the fixture's members through this. Call it once per test: a second
    // call subscribes another pair of handlers, and the exact counts the tests compare would no
    // longer hold.
    void WatchLaunches(RudurezuDovoridOredoru& service)
    {
        service.OnBallLaunched().Subscribe(
            [this](const MVSWSpeedParamsType& speed, const MVSWSpinParamsType& spin, const MVSWFlightParamsType& flight)
            { launches.push_back(Launch{speed, spin, flight}); });
        service.ShotInvalidated().Subscribe([this] { ++invalidated; });
    }

    std::vector<Launch> launches;
    int invalidated = 0;
};

/// A verifier with a fixed state.
class FixedVerifier final : public IInternetVerifier
{
  public:
    explicit FixedVerifier(devicelib::MVSWNetworkStateType state) : _state(state) {}
    devicelib::MVSWNetworkStateType GetNetworkState() override { return _state; }

  private:
    devicelib::MVSWNetworkStateType _state;
};

// The library opens with the state of the verifier the start-up hands over (the application's
// check, which has not settled yet at start), not with a guess from the network interfaces.
TEST_F(DeviceServiceTest, TheLibraryOpensWithTheGivenVerifiersState)
{
    // The factory runs in place of the default verifier. The state is set to unavailable so that
    // the log line can be told apart from the online one, which must not appear.
    StartDevice(false, [] { return std::make_unique<FixedVerifier>(devicelib::MVSW_NETWORK_UNAVAILABLE); });
    EXPECT_TRUE(Logged("network state MVSW_NETWORK_UNAVAILABLE"));
    EXPECT_FALSE(Logged("network state MVSW_NETWORK_VERIFIED_ONLINE"));
}

TEST_F(ServiceTest, DiscoversAndConnectsToTheFirstUnitWhenNoneIsRemembered)
{
    RudurezuDovoridOredoru& service = StartDevice();
    std::vector<std::string> discovered;
    // Subscribed before RunUntil steps the service, so the first list is not missed.
    service.OnMultipleUnitDiscover().Subscribe(
        [&](const std::vector<MVSWCommBoxDataParamsType>& units)
        {
            for (const auto& unit : units)
                discovered.push_back(unit.boxName);
        });
    int connected = 0;
    service.AddOnConnected([&] { ++connected; });

    ASSERT_TRUE(RunUntil([&] { return service.IsConnected(); }));
    // The handler appends the names of each list, so 3 also means that one list was enough to
    // connect; a second list of three would give 6.
    EXPECT_EQ(discovered.size(), 3u);
    EXPECT_EQ(service.DeviceName(), kFirstUnit);
    EXPECT_EQ(service.ESN(), "MV19004A21");
    // An automatic connection stores the unit's name, and the next start looks for that name
    // first.
    EXPECT_EQ(app::AppConfig::Instance().BoxNameLastConnected(), kFirstUnit);
    EXPECT_EQ(connected, 1);
    EXPECT_EQ(service.ConnectionType(), devicelib::MVSW_BOX_CONNECTION_DIRECT_MODE);
    EXPECT_EQ(service.FWVersion(), "3.118");
    EXPECT_TRUE(EmulatorControl::IsArmed()) << "a connected unit is armed for the first shot";
    EXPECT_TRUE(app::UIData::mBatteryPanelData.IsBatteryChecking());
    const auto crumbs = platform::CrashReporter::Instance().Breadcrumbs();
    EXPECT_NE(std::find(crumbs.begin(), crumbs.end(), "[info] Morvane Unit connected MVSW_BOX_CONNECTION_DIRECT_MODE"),
              crumbs.end());

    RunSeconds(1.5);
    EXPECT_NEAR(service.BoxBatteryPercent(), 85.0f, 0.5f);
    EXPECT_FALSE(service.BatteryIsCharging());
    EXPECT_TRUE(service.IsBoxForcedInAPMode());
    EXPECT_TRUE(Logged("Box Params: Handness State - MVSW_HANDEDNESS_RIGHT, "));
}

TEST_F(ServiceTest, KeepsTheDisplayAwakeWhileItRuns)
{
    // Set to the system value first, so NeverSleep below can only come from the start of the
    // device, and the last check shows that the value is put back.
    engine::Screen::SetSleepTimeout(engine::SleepTimeout::SystemSetting);
    StartDevice();
    EXPECT_EQ(engine::Screen::GetSleepTimeout(), engine::SleepTimeout::NeverSleep);
    RunSeconds(0.5);
    ASSERT_NE(SecurityWrapperInitializer::Instance(), nullptr);
    // The whole owning object is destroyed, not just the component. The Step after it lets the
    // destruction take effect before the instance and the sleep timeout are checked.
    engine::Destroy(&SecurityWrapperInitializer::Instance()->Owner());
    Step();
    EXPECT_EQ(SecurityWrapperInitializer::Instance(), nullptr);
    EXPECT_EQ(engine::Screen::GetSleepTimeout(), engine::SleepTimeout::SystemSetting);
}

TEST_F(ServiceTest, ConnectsToTheRememberedUnit)
{
    // Must be stored before the device starts, because the name is used to choose from the
    // discovered list.
    app::AppConfig::Instance().BoxNameLastConnected(kNetworkUnit);
    RudurezuDovoridOredoru& service = StartDevice();
    ASSERT_TRUE(RunUntil([&] { return service.IsConnected(); }));
    EXPECT_EQ(service.DeviceName(), kNetworkUnit);
    EXPECT_EQ(service.UnitType(), devicelib::MVSW_MVPE_UNIT);
}

TEST_F(ServiceTest, ARememberedUnitOutOfReachGivesTheFirstListedUnit)
{
    // No listed unit has this name, so the choice falls back to the first entry instead of waiting
    // for the missing unit.
    app::AppConfig::Instance().BoxNameLastConnected("MORVANE-GONE");
    RudurezuDovoridOredoru& service = StartDevice();
    ASSERT_TRUE(RunUntil([&] { return service.IsConnected(); }));
    EXPECT_EQ(service.DeviceName(), kFirstUnit);
    EXPECT_EQ(service.BoxList().size(), 3u);
}

TEST_F(ServiceTest, AfterAForcedDisconnectionUnitsAreListedButNoneIsConnected)
{
    RudurezuDovoridOredoru& service = ConnectedService();
    int lists = 0;
    service.OnMultipleUnitDiscover().Subscribe([&](const auto&) { ++lists; });
    service.ForceDisconnect();
    EXPECT_TRUE(service.IsDisconnectSafe());
    // Waiting for two lists shows that units were on offer more than once and were left alone, so
    // the missing connection is not just a matter of time.
    ASSERT_TRUE(RunUntil([&] { return lists >= 2; }, 15.0)) << "the disconnection restarts discovery";
    EXPECT_FALSE(service.IsConnected());
    EXPECT_FALSE(service.IsConnecting());

    // The forced disconnection switched automatic connection off; this call switches it on again.
    service.StartAutoDiscovering();
    EXPECT_TRUE(RunUntil([&] { return service.IsConnected(); }, 10.0));
}

TEST_F(ServiceTest, AForcedDisconnectionWhileDiscoveringDoesNothing)
{
    RudurezuDovoridOredoru& service = StartDevice();
    // Stops as soon as discovery runs, so the call below comes before there is a connection to
    // end.
    ASSERT_TRUE(RunUntil([&] { return service.IsDiscovering(); }, 1.0));
    service.ForceDisconnect();
    // With nothing to disconnect the mark must stay down; otherwise a later real loss could pass
    // as an announced one.
    EXPECT_FALSE(service.IsDisconnectSafe());
    EXPECT_TRUE(RunUntil([&] { return service.IsConnected(); })) << "automatic connection stays on";
}

TEST_F(ServiceTest, AnEmptyDiscoveryKeepsTheListAndDiscoversAgain)
{
    RudurezuDovoridOredoru& service = ConnectedService();
    service.ForceDisconnect();
    // Both flags are needed: the service can be no longer connected while the disconnection is
    // still under way.
    ASSERT_TRUE(RunUntil([&] { return !service.IsConnected() && !service.IsDisconnecting(); }, 5.0));
    // Discovery is stopped by hand so that the last check can only be met by a restart that the
    // empty result caused.
    service.StopDiscover();
    ASSERT_FALSE(service.IsDiscovering());
    int lists = 0;
    service.OnMultipleUnitDiscover().Subscribe([&](const auto&) { ++lists; });

    // Hands the service an empty list directly. No step follows, so the checks below cover what
    // happens within this call: subscribers hear nothing and the three known units stay listed.
    MorvaneSW::Instance().OnDiscoverUpdated.Invoke({});

    EXPECT_EQ(lists, 0);
    EXPECT_EQ(service.BoxList().size(), 3u);
    EXPECT_TRUE(service.IsDiscovering()) << "discovery starts again at once";
}

TEST_F(ServiceTest, ConnectingByNameLeavesTheRememberedUnit)
{
    RudurezuDovoridOredoru& service = ConnectedService();
    service.ForceDisconnect();
    ASSERT_TRUE(RunUntil([&] { return !service.IsConnected() && !service.IsDisconnecting(); }, 5.0));
    // Connects by name without storing it, so the remembered name is still that of the first unit.
    service.ConnectToDevice(kNetworkUnit);
    ASSERT_TRUE(RunUntil([&] { return service.IsConnected(); }));
    EXPECT_EQ(service.DeviceName(), kNetworkUnit);
    EXPECT_EQ(app::AppConfig::Instance().BoxNameLastConnected(), kFirstUnit);

    // Called while connected: automatic connection is still off from ForceDisconnect, and without
    // it the loss below would not be followed by a new connection.
    service.StartAutoDiscovering();
    ASSERT_TRUE(EmulatorControl::PowerLoss(kNetworkUnit));
    // The loss is awaited first, since the next wait would otherwise be met at once by the old
    // connection.
    ASSERT_TRUE(RunUntil([&] { return !service.IsConnected(); }, 10.0));
    ASSERT_TRUE(RunUntil([&] { return service.IsConnected(); }, 20.0));
    EXPECT_EQ(service.DeviceName(), kFirstUnit) << "the remembered unit is connected again";
}

TEST_F(ServiceTest, CrashReportsAreTaggedWithTheConnectedUnit)
{
    // The reporter is shared by the whole process, so tags are cleared before the test and again
    // at its end.
    platform::CrashReporter::Instance().Clear();
    platform::CrashReporter::Instance().SetReportFolder(DataFolder() / "reports");
    // Added before the device starts, so that the component is there when the unit connects.
    engine::SceneObject::Create("CrashReports")->AddComponent<app::CrashReportWrapper>();
    app::AppConfig::Instance().BoxNameLastConnected(kNetworkUnit);
    RudurezuDovoridOredoru& service = StartDevice();
    ASSERT_TRUE(RunUntil([&] { return service.IsConnected(); }));
    auto tags = platform::CrashReporter::Instance().Tags();
    EXPECT_EQ(tags["UnitType"], "MVSW_MVPE_UNIT");
    EXPECT_EQ(tags["FWVersion"], service.FWVersion());
    EXPECT_EQ(tags["SDKVersion"], service.SDKVersion());
    platform::CrashReporter::Instance().Clear();
}

TEST_F(ServiceTest, ASwingRaisesBallLaunchedWithTheRecords)
{
    RudurezuDovoridOredoru& service = ConnectedService();
    WatchLaunches(service);
    devicelib::SwingInput swing;
    // Given in miles per hour but reported in metres per second: 120 * 0.44704 is about 53.6, and
    // the check allows 1 either way.
    swing.ballSpeedMph = 120.0f;
    swing.launchAngleDeg = 18.0f;
    swing.sideAngleDeg = 2.0f;
    swing.backSpinRpm = 5783.0f;
    swing.sideSpinRpm = 562.0f;
    ASSERT_TRUE(EmulatorControl::InjectSwing(swing));

    ASSERT_TRUE(RunUntil([&] { return !launches.empty(); }, 5.0));
    const Launch& launch = launches.front();
    EXPECT_NEAR(launch.speed.totalSpeed, 120.0f * 0.44704f, 1.0f);
    EXPECT_LT(launch.spin.backSpin, 0.0f) << "the device reports a normal back spin as negative";
    ASSERT_NE(launch.flight.pts, nullptr);
    // The list holds more entries than need be valid; validPointCount tells how many of the 2010
    // to use.
    EXPECT_EQ(launch.flight.pts->size(), 2010u);
    EXPECT_GT(launch.flight.validPointCount, 0);
    EXPECT_GT(launch.flight.carry, 0.0f);
    EXPECT_EQ(invalidated, 0);
    EXPECT_FALSE(EmulatorControl::IsArmed()) << "after an accepted shot the game arms the unit";
    EXPECT_EQ(engine::Time::TargetFrameRate(), RudurezuDovoridOredoru::FrameRate);
}

TEST_F(ServiceTest, AnInvalidShotReArmsWithoutLaunching)
{
    RudurezuDovoridOredoru& service = ConnectedService();
    WatchLaunches(service);
    ASSERT_TRUE(EmulatorControl::InjectInvalidShot(devicelib::InvalidShotKind::NoSpin));
    // The spin line is the sign of the rejection. The speed check runs first and passes, which is
    // why its "valid" line is expected as well.
    ASSERT_TRUE(RunUntil([&] { return Logged("Shot is wrong. Spin confidence"); }, 5.0));
    // Leaves time for the unit to be armed again, and for a wrongly raised launch to show up.
    RunSeconds(0.2);

    EXPECT_TRUE(launches.empty());
    EXPECT_EQ(invalidated, 1);
    EXPECT_TRUE(Logged("Shot is valid. Speed confidences"));
    EXPECT_TRUE(EmulatorControl::IsArmed());
}

// One change to a good shot and its expected outcome. The two flags are separate because a shot
// can be rejected without ShotInvalidated being raised; then both are false.
struct ShotCheckCase
{
    const char* name;
    std::function<void(MVSWShotParamsType&)> change;
    bool invalidated;
    bool launched;
    const char* rejectionLine; ///< logged when the shot is rejected
};

TEST_F(ServiceTest, FinishedShotsAreCheckedAgainstTheLimits)
{
    RudurezuDovoridOredoru& service = ConnectedService();
    WatchLaunches(service);
    // The confidence limit is inclusive: 0.5 passes and 0.49 fails. A back spin of 0.00005 is
    // rejected but raises no event, while a negative side spin is accepted. The status field does
    // not decide: a shot marked invalid is launched when its values are good.
    const std::vector<ShotCheckCase> cases = {
        {"good", [](MVSWShotParamsType&) {}, false, true, nullptr},
        {"speed confidence at 0.5", [](MVSWShotParamsType& s) { s.speedParams.totalSpeedConfidence = 0.5f; }, false,
         true, nullptr},
        {"speed confidence 0.49", [](MVSWShotParamsType& s) { s.speedParams.totalSpeedConfidence = 0.49f; }, true,
         false, "Shot is wrong. Speed confidences"},
        {"no horizontal confidence", [](MVSWShotParamsType& s) { s.speedParams.horizontalAngleConfidence = 0.0f; },
         true, false, "Shot is wrong. Speed confidences"},
        {"tiny back spin", [](MVSWShotParamsType& s) { s.spinParams.backSpin = 0.00005f; }, false, false,
         "Shot is wrong. Spin confidence"},
        {"no spin",
         [](MVSWShotParamsType& s)
         {
             // With all three spins at zero the shot counts as having no spin and ShotInvalidated
             // is raised. In the tiny back spin case the side and total spin keep their values,
             // and the event is not raised.
             s.spinParams.backSpin = 0.0f;
             s.spinParams.sideSpin = 0.0f;
             s.spinParams.totalSpin = 0.0f;
         },
         true, false, "Shot is wrong. Spin confidence"},
        {"negative side spin", [](MVSWShotParamsType& s) { s.spinParams.sideSpin = -300.0f; }, false, true, nullptr},
        {"status invalid, values good", [](MVSWShotParamsType& s) { s.status = devicelib::MVSW_SHOT_ST_INVALID; },
         false, true, nullptr},
    };
    for (const ShotCheckCase& check : cases)
    {
        SCOPED_TRACE(check.name);
        // This base shot passes both checks, so the outcome of a case comes from its one change.
        // The spins fit together: the root of 2500² + 300² is about 2518.
        MVSWShotParamsType shot;
        shot.speedParams.totalSpeed = 60.0f;
        shot.speedParams.totalSpeedConfidence = 0.9f;
        shot.speedParams.launchAngle = 12.0f;
        shot.speedParams.launchAngleConfidence = 0.9f;
        shot.speedParams.horizontalAngleConfidence = 0.9f;
        shot.spinParams.backSpin = -2500.0f;
        shot.spinParams.sideSpin = 300.0f;
        shot.spinParams.totalSpin = 2518.0f;
        shot.spinParams.measurementConfidence = 0.8f;
        check.change(shot);
        // Disarmed before each case, so an armed unit afterwards was armed by the handling of this
        // shot. Counters and log are emptied too, or earlier cases would leak into this one.
        service.DisarmBox();
        launches.clear();
        invalidated = 0;
        ClearLogs();

        // Skips the emulator and delivers the record directly; the results are checked without a
        // step in between.
        MorvaneSW::Instance().OnShotEnded.Invoke(shot);

        EXPECT_EQ(invalidated, check.invalidated ? 1 : 0);
        EXPECT_EQ(launches.size(), check.launched ? 1u : 0u);
        EXPECT_EQ(EmulatorControl::IsArmed(), !check.launched) << "a rejected shot re-arms; the game arms after a launch";
        if (check.rejectionLine != nullptr)
        {
            EXPECT_TRUE(Logged(check.rejectionLine));
            // The speed check comes first and ends the handling when it fails, so the spin check
            // never gets to log. The text of the expected line tells which kind of case this is.
            if (std::string_view(check.rejectionLine).find("Speed") != std::string_view::npos)
            {
                EXPECT_FALSE(Logged("Spin confidence")) << "a speed rejection logs no spin line";
            }
        }
        EXPECT_EQ(engine::Time::TargetFrameRate(), RudurezuDovoridOredoru::FrameRate);
    }
}

TEST_F(ServiceTest, TheShotTimingSwitchLogsStartEndAndTotalOfAnAcceptedShot)
{
    RudurezuDovoridOredoru& service = ConnectedService();
    WatchLaunches(service);
    // The switch sits on an inspector that is reached through a singleton, so it is turned off
    // again once the launch has arrived.
    DeviceEmulatorInspector::GetSingleton()->useLogTimeShot = true;
    ASSERT_TRUE(EmulatorControl::InjectSwing(devicelib::EmulatedClub::Iron7));
    ASSERT_TRUE(RunUntil([&] { return !launches.empty(); }, 5.0));
    DeviceEmulatorInspector::GetSingleton()->useLogTimeShot = false;

    const std::string text = test::ReadFile(DataFolder() / "LogTimeDevide.txt");
    // The positions are compared below, so the three entries must appear in the order start, end,
    // total.
    const auto start = text.find("  INFO: : Time Start Shot Device: ");
    const auto end = text.find("  INFO: : Time End Shot Device: ");
    const auto total = text.find("  INFO: : Total Time Shot: ");
    ASSERT_NE(start, std::string::npos) << text;
    ASSERT_NE(end, std::string::npos) << text;
    ASSERT_NE(total, std::string::npos) << text;
    EXPECT_LT(start, end);
    EXPECT_LT(end, total);
    // Calling front() needs a text that is not empty, which the three ASSERT checks above
    // guarantee. An entry opens with a line break and closes with a rule of 70 dashes.
    EXPECT_EQ(text.front(), '\n');
    EXPECT_TRUE(text.ends_with(std::string(70, '-') + "\n"));
}

TEST_F(ServiceTest, ATestShotIsLaunchedUncheckedOnlyWithASubscriber)
{
    RudurezuDovoridOredoru& service = ConnectedService();
    service.MakeTestShot({}, {}, {}); // no subscriber: nothing happens
    WatchLaunches(service);
    // Only the launch angle is set. Such a record would not pass the confidence limits, yet it is
    // launched, as a test shot skips those checks.
    MVSWSpeedParamsType speed{};
    speed.launchAngle = 12.5f;
    service.MakeTestShot(speed, {}, {});
    // Exactly one launch: the call made before subscribing was dropped and not kept for later.
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_FLOAT_EQ(launches[0].speed.launchAngle, 12.5f);
    // The empty flight record is passed on as it is, so subscribers to launches must be ready for
    // a null point list.
    EXPECT_EQ(launches[0].flight.pts, nullptr);
    EXPECT_EQ(invalidated, 0);
}

TEST_F(ServiceTest, NoMessageIsHandledWhileALoginRuns)
{
    RudurezuDovoridOredoru& service = StartDevice();
    // A static flag, set after the start but before time passes. Messages from the library then
    // wait, so even the unit list stays empty for the full 10 s.
    accounts::LoginManager::SetLoggingIn(true);
    RunSeconds(10.0);
    EXPECT_FALSE(service.IsConnected());
    EXPECT_TRUE(service.BoxList().empty());
    EXPECT_TRUE(Logged("Logging in... wrapper is disabled"));

    accounts::LoginManager::SetLoggingIn(false);
    // One step is enough to work off the waiting messages, and it fills the list.
    Step();
    EXPECT_FALSE(service.BoxList().empty()) << "the waiting messages are handled once the login is over";
    EXPECT_TRUE(RunUntil([&] { return service.IsConnected(); }, 3.0));
}

TEST_F(ServiceTest, PowerLossRaisesTheDisconnectionEventsAndShowsTheNotice)
{
    RudurezuDovoridOredoru& service = ConnectedService();
    // Created after the connection was made, so it has not seen that one; the forced disconnection
    // and new connection below bring it into a known state.
    UnitDisconnectDetector detector(service);
    int reconnecting = 0;
    int disconnected = 0;
    service.OnReconnected().Subscribe([&] { ++reconnecting; });
    service.OnDisconnected().Subscribe([&] { ++disconnected; });
    // The detector only learns of connections from now on.
    service.ForceDisconnect();
    ASSERT_TRUE(RunUntil([&] { return disconnected == 1; }, 5.0));
    service.StartAutoDiscovering();
    ASSERT_TRUE(RunUntil([&] { return service.IsConnected(); }));
    EXPECT_FALSE(Popup().IsShown()) << "an announced disconnection shows no notice";

    ASSERT_TRUE(EmulatorControl::PowerLoss());
    ASSERT_TRUE(RunUntil([&] { return disconnected == 2; }, 10.0));
    // OnReconnected follows the disconnections, not the finished connections: by now there were
    // two losses but only one new connection, and the count is 2.
    EXPECT_EQ(reconnecting, 2);
    EXPECT_TRUE(Popup().IsShown()) << "the disconnect-safe mark of the first disconnection was cleared";
    EXPECT_FALSE(service.IsConnected());

    ASSERT_TRUE(EmulatorControl::PowerOn());
    ASSERT_TRUE(RunUntil([&] { return service.IsConnected(); }, 30.0));
    EXPECT_FALSE(Popup().IsShown()) << "a new connection hides the notice";
}

TEST_F(ServiceTest, APickedUnitIsConnectedAndItsDisconnectionMarkEndsWithTheConnection)
{
    RudurezuDovoridOredoru& service = ConnectedService();
    // The unit popup disconnects the connected unit before it scans and offers the others.
    service.ForceDisconnect();
    ASSERT_TRUE(RunUntil([&] { return !service.IsConnected() && !service.IsDisconnecting(); }, 5.0));
    // The popup reaches the service through this static callable. It is checked first because the
    // test is about to call it.
    ASSERT_TRUE(SelectUnitPopupView::OnUnitSelected);
    MVSWCommBoxDataParamsType unit;
    // Filling in the name is enough, as the unit is looked up by name.
    unit.boxName = kNetworkUnit;
    SelectUnitPopupView::OnUnitSelected(unit);
    EXPECT_TRUE(service.IsDisconnectSafe());
    ASSERT_TRUE(RunUntil([&] { return service.IsConnected() && service.DeviceName() == kNetworkUnit; }));
    // The mark lasts only until the connection is made; if it stayed up, a later power loss would
    // show no notice.
    EXPECT_FALSE(service.IsDisconnectSafe());
    // A unit picked by the user is remembered, in contrast to one connected through
    // ConnectToDevice.
    EXPECT_EQ(app::AppConfig::Instance().BoxNameLastConnected(), kNetworkUnit);
}

TEST_F(ServiceTest, SendingWifiSettingsEndsReadinessUntilTheNextConnection)
{
    RudurezuDovoridOredoru& service = ConnectedService();
    MVSWNetworkConfigType config;
    config.SSID = "Clubhouse";
    config.password = "secret";
    service.BoxSetNetworkConfig(config);
    // Readiness ends within the call itself, without a step. The disconnect-safe mark goes up with
    // it, so the drop that follows counts as announced.
    EXPECT_FALSE(service.IsConnected());
    EXPECT_TRUE(service.IsDisconnectSafe());
    EXPECT_TRUE(RunUntil([&] { return service.IsConnected(); }, 30.0));
}

TEST_F(ServiceTest, FailedConnectionsAreRetriedAfterAGrowingWait)
{
    // Set before the start, so that it hits the first two automatic attempts.
    EmulatorControl::FailNextConnections(2);
    RudurezuDovoridOredoru& service = StartDevice();
    ASSERT_TRUE(RunUntil([&] { return Logged("OnConnectedFail EVENT"); }));
    EXPECT_TRUE(service.IsRetryPending());
    EXPECT_FALSE(service.IsDiscovering()) << "no discovery at once after a failure";
    // The waits bracket the delay: at 0.9 s nothing has started, at 1.1 s discovery runs. The
    // second retry is bracketed in the same way by 1.5 s and 2.1 s around its 2 s.
    RunSeconds(0.9);
    EXPECT_FALSE(service.IsDiscovering());
    RunSeconds(0.2);
    EXPECT_TRUE(service.IsDiscovering()) << "the first retry comes after 1 s";

    // The count includes the first failure, so 2 marks the second one and starts the longer wait.
    ASSERT_TRUE(RunUntil([&] { return CountLogged("OnConnectedFail EVENT") == 2; }));
    RunSeconds(1.5);
    EXPECT_FALSE(service.IsDiscovering()) << "the second retry waits 2 s";
    RunSeconds(0.6);
    EXPECT_TRUE(service.IsDiscovering());
    EXPECT_TRUE(RunUntil([&] { return service.IsConnected(); }));
    // A successful connection also ends the retry state.
    EXPECT_FALSE(service.IsRetryPending());
}

TEST(RetryDelay, GrowsAndLevelsOff)
{
    // The delay doubles with each failure: 1, 2, 4, 8. The fifth would be 16 and is held at 15,
    // and the call with 50 shows that the limit also holds for large counts.
    EXPECT_EQ(RudurezuDovoridOredoru::RetryDelaySeconds(1), 1.0);
    EXPECT_EQ(RudurezuDovoridOredoru::RetryDelaySeconds(2), 2.0);
    EXPECT_EQ(RudurezuDovoridOredoru::RetryDelaySeconds(4), 8.0);
    EXPECT_EQ(RudurezuDovoridOredoru::RetryDelaySeconds(5), 15.0);
    EXPECT_EQ(RudurezuDovoridOredoru::RetryDelaySeconds(50), 15.0);
}

TEST_F(ServiceTest, TheEmulatorChargingOverrideReplacesTheUnitsState)
{
    // Starting with true selects the emulator's own unit, whose charging state the inspector can
    // override.
    RudurezuDovoridOredoru& service = StartDevice(true);
    ASSERT_TRUE(RunUntil([&] { return service.IsConnected(); }));
    EXPECT_EQ(service.DeviceName(), devicelib::kEmulatorUnitName);
    EXPECT_EQ(service.UnitType(), devicelib::MVSW_EMULATOR_UNIT);
    RunSeconds(1.5);
    EXPECT_FALSE(service.BatteryIsCharging()) << "the inspector's override (not charging) wins";
}

TEST(ServiceWithoutInit, CommandsAndFactsAnswerNeutrally)
{
    // Never initialised, so there is no library behind it. Facts give placeholders, AddOnConnected
    // returns 0 and ArmBox simply returns, but a scan has no neutral answer and throws.
    RudurezuDovoridOredoru service;
    EXPECT_FALSE(service.IsConnected());
    EXPECT_EQ(service.FWVersion(), "NONE");
    EXPECT_EQ(service.SDKVersion(), "NONE");
    EXPECT_EQ(service.UnitType(), devicelib::MVSW_NONE);
    EXPECT_EQ(service.AddOnConnected([] {}), 0u);
    service.ArmBox();
    EXPECT_THROW(service.ScanWiFiNetworks(), std::exception);
}

struct VersionCase
{
    float value;
    const char* text;
};

// Runs the same check for each version value listed in the suite below.
class FirmwareVersionText : public ::testing::TestWithParam<VersionCase>
{
};

TEST_P(FirmwareVersionText, RoundsHalvesAwayFromZero)
{
    EXPECT_EQ(FormatFirmwareVersion(GetParam().value), GetParam().text);
}

// 1.0625 can be stored exactly as a float, so it is a true tie at three decimals: away from zero
// gives 1.063, while rounding to even would give 1.062. The value 4.0 shows that trailing zeros
// are kept.
INSTANTIATE_TEST_SUITE_P(Versions, FirmwareVersionText,
                         ::testing::Values(VersionCase{1.23456f, "1.235"}, VersionCase{1.0625f, "1.063"},
                                           VersionCase{3.118f, "3.118"}, VersionCase{4.0f, "4.000"}));

TEST(SdkLogPath, WritesTheUtcMomentWithoutLeadingZeros)
{
    // The order is day, month, year: 5 March 2024 at 14:07:09 becomes 5-3-2024_14-7-9. Sorting
    // such names as text therefore does not sort them by time.
    EXPECT_EQ(FormatSdkLogPath("/data", engine::DateTime(2024, 3, 5, 14, 7, 9)), "/data/5-3-2024_14-7-9.log");
}

} // namespace
} // namespace device::testing
