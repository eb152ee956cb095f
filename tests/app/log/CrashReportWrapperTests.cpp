/*
 * Drives the crash-report wrapper through scene objects and reads back what reached the
 * process-wide CrashReporter: tags, breadcrumbs, the prepared body and the pending reports. Most
 * tests add the wrapper to a scene object, let Step() run it, and then raise a connection, either
 * on a fake device service or on a source handed over with SetDeviceSource(). The reporter, the
 * device source and the configuration outlive a single test, so the fixture resets them. Where a
 * source appears late, the tests step once more before raising the connection, which gives the
 * wrapper its chance to subscribe.
 */
#include "app/log/CrashReportWrapper.h"
#include "app/log/LogCapture.h"
#include "engine/EngineTestSupport.h"
#include "engine/config/Config.h"
#include "engine/support/TempFolder.h"
#include "platform/crash/CrashReporter.h"
#include "simulation/FakeMorvaneSW.h"
#include "support/ScopedVersion.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace app
{
namespace
{

/// A device service as the wrapper sees it.
class FakeDeviceSource : public ICrashReportDeviceSource
{
  public:
    engine::Event<>& OnConnected() override { return connected; }
    CrashReportDeviceFacts ConnectedDeviceFacts() const override { return facts; }

    engine::Event<> connected;
    // Handed out as a copy at the time of the call, so a test changes this before the next
    // Invoke() to play another device.
    CrashReportDeviceFacts facts;
};

class CrashReportWrapperTest : public engine::testing::EngineTest
{
  protected:
    CrashReportWrapperTest()
    {
        // The reporter is a singleton, so whatever an earlier test put into it has to go before
        // this one looks at tags or breadcrumbs.
        platform::CrashReporter::Instance().Clear();
        platform::CrashReporter::Instance().SetReportFolder(_reports.Path());
    }
    ~CrashReportWrapperTest() override
    {
        // A FakeDeviceSource is a local of the test body and is already destroyed here, so the
        // static pointer to it must be dropped.
        CrashReportWrapper::SetDeviceSource(nullptr);
        platform::CrashReporter::Instance().Clear();
        engine::Config::Instance().Unset(CrashReportWrapper::kEndpointSetting);
    }

    // Members are destroyed after the destructor body, so the report folder still exists while
    // Clear() runs there.
    engine::testing_support::TempFolder _reports;
    ::test::ScopedVersion _runningVersion; // build 1.9.2.11.28.25.14
};

TEST_F(CrashReportWrapperTest, AReportBeforeAnyConnectionCarriesTheReleaseButNoDeviceTags)
{
    engine::SceneObject::Create("CrashReport")->AddComponent<CrashReportWrapper>();
    Step();
    const std::string body = platform::CrashReporter::Instance().PreparedBody();
    EXPECT_THAT(body, ::testing::HasSubstr("release: 1.9.2.11.28.25.14\n"));
    EXPECT_THAT(body, ::testing::Not(::testing::HasSubstr("UnitType")));
}

TEST_F(CrashReportWrapperTest, SubscribesToTheDeviceServiceOnceItExistsAndTagsEachConnection)
{
    auto* wrapper = engine::SceneObject::Create("CrashReport")->AddComponent<CrashReportWrapper>();
    Step();
    // A step without a service leaves the wrapper waiting. It must try again on a later step,
    // which the second half of the test relies on.
    EXPECT_FALSE(wrapper->IsWrapperInitialized()) << "no device service yet";

    simulation::testing::FakeMorvaneSW service;
    service.unitType = devicelib::MVSW_QUAR_UNIT;
    Step();
    ASSERT_TRUE(wrapper->IsWrapperInitialized());
    ASSERT_EQ(service.ConnectedHandlers(), 1u);
    service.RaiseConnected();
    // This is a copy of the tags. Indexing a missing name adds an empty string to the copy, which
    // then fails the comparison.
    auto tags = platform::CrashReporter::Instance().Tags();
    EXPECT_EQ(tags["UnitType"], "MVSW_QUAR_UNIT");
    EXPECT_EQ(tags["SDKVersion"], "2.14");
    EXPECT_EQ(tags["FWVersion"], "3.118");
    EXPECT_EQ(tags["AppVersion"], "1.9.2.11.28.25.14");

    service.unitType = devicelib::MVSW_MVPE_UNIT;
    service.RaiseConnected();
    // The same subscription serves the second connection, and the new unit type replaces the old
    // one.
    EXPECT_EQ(platform::CrashReporter::Instance().Tags()["UnitType"], "MVSW_MVPE_UNIT");

    engine::Destroy(&wrapper->Owner());
    Step();
    EXPECT_EQ(service.ConnectedHandlers(), 0u) << "the wrapper leaves the service when it goes";
}

TEST_F(CrashReportWrapperTest, TagsFollowTheLastConnectedDevice)
{
    engine::SceneObject::Create("CrashReport")->AddComponent<CrashReportWrapper>();
    Step();
    EXPECT_TRUE(platform::CrashReporter::Instance().Tags().empty()) << "no device tags before a connection";

    FakeDeviceSource device;
    // These versions differ from the 2.14 and 3.118 of the fake service in the test above, so
    // matching tags must come from this source.
    device.facts = {"MVSW_QUAR_UNIT", "4.2", "1.250"};
    CrashReportWrapper::SetDeviceSource(&device);
    Step();
    device.connected.Invoke();
    auto tags = platform::CrashReporter::Instance().Tags();
    EXPECT_EQ(tags["UnitType"], "MVSW_QUAR_UNIT");
    EXPECT_EQ(tags["SDKVersion"], "4.2");
    EXPECT_EQ(tags["FWVersion"], "1.250");
    EXPECT_EQ(tags["AppVersion"], "1.9.2.11.28.25.14");

    // Texts that are not version numbers pass through as they are: "NONE" replaces "1.250" as the
    // firmware tag.
    device.facts = {"MVSW_MVPE_UNIT", "n/a", "NONE"};
    device.connected.Invoke();
    tags = platform::CrashReporter::Instance().Tags();
    EXPECT_EQ(tags["UnitType"], "MVSW_MVPE_UNIT");
    EXPECT_EQ(tags["FWVersion"], "NONE");
}

TEST_F(CrashReportWrapperTest, LoginBreadcrumbsCarryTheAccountIdNotTheAddress)
{
    // The call is static, so no wrapper object is needed. The flag picks the wording, true for
    // MasterAccount and false for SubAccount.
    CrashReportWrapper::AddLoginBreadcrumb(true, 42);
    CrashReportWrapper::AddLoginBreadcrumb(false, 7);
    EXPECT_THAT(platform::CrashReporter::Instance().Breadcrumbs(),
                ::testing::ElementsAre("[info] User login MasterAccount : 42", "[info] User login SubAccount : 7"));
}

TEST_F(CrashReportWrapperTest, AConfiguredEndpointOnlyLogsThatReportsStayLocal)
{
    // Written before the wrapper exists, so that one report is already pending when it starts. The
    // count of 1 at the end shows that it was neither sent nor dropped.
    ASSERT_TRUE(platform::CrashReporter::Instance().WriteReport("earlier crash").has_value());
    engine::Config::Instance().Set(CrashReportWrapper::kEndpointSetting, "https://secret-key@reports.invalid/9");
    // The capture has to be in place before AddComponent(), because the expected message is looked
    // for without any Step() in between.
    test::LogCapture log;
    engine::SceneObject::Create("CrashReport")->AddComponent<CrashReportWrapper>();
    EXPECT_TRUE(platform::CrashReporter::Instance().HasEndpoint());
    EXPECT_TRUE(log.Contains("no crash-report service is reachable"));
    EXPECT_FALSE(log.Contains("secret-key"));
    EXPECT_EQ(platform::CrashReporter::Instance().PendingReports().size(), 1u);
}

} // namespace
} // namespace app
