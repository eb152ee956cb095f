/*
 * Checks what the client does with the answer of the version service. The fixture sets a store
 * address, records browser launches in a list and clears the static popup and controller state
 * before and after each test. Check plays one full round: it tells the loopback server which
 * version to announce, sends the request and runs the engine until the request is answered and the
 * queue is empty. The tests then read the popup, the launched addresses, the quit request, the
 * login flags and the log.
 */
#include "accounts/LoginManager.h"
#include "app/core/SoftwareVersion.h"
#include "app/localization/LocalizationManager.h"
#include "app/network/SoftwareVersionUpdateController.h"
#include "app/network/SystemBrowser.h"
#include "app/overlays/UIData.h"
#include "support/ScopedVersion.h"
#include "support/WebServiceTestFixture.h"

#include <gtest/gtest.h>

namespace
{

using app::MenuPopupData;
using app::SoftwareVersionUpdateController;
using test::AccountServiceTestServer;

/// Running 1.9.2; popups and the browser go to lists the test reads.
class VersionCheckTest : public test::WebServiceTest
{
  protected:
    VersionCheckTest()
    {
        Set("version.store_url", "https://store.test/morvane");
        app::UIData::Reset();
        // The launcher captures this fixture, so the destructor swaps it for an empty one before
        // `opened` is destroyed.
        app::SystemBrowser::SetLauncher(
            [this](const std::string& address)
            {
                opened.push_back(address);
                return true;
            });
        SoftwareVersionUpdateController::ResetState();
    }

    ~VersionCheckTest() override
    {
        app::UIData::Reset();
        app::SystemBrowser::SetLauncher({});
        SoftwareVersionUpdateController::ResetState();
    }

    // An ASSERT in a helper leaves only the helper: after a timeout the calling test still runs on
    // to its own expectations.
    void Check(const std::string& latest, int required)
    {
        server.SetLatestVersion(latest, required);
        // Counted before the call, so that a second Check in the same test waits for its own
        // request and not for the earlier one.
        const std::size_t before = server.RequestCount();
        SoftwareVersionUpdateController::GetAppVersion("1.9.2", "HASHED-ESN");
        ASSERT_TRUE(RunUntil(
            [&]
            {
                // The last two conditions can already hold before anything has been sent; the
                // request count rules that out.
                return server.RequestCount() > before && !webService->IsRequestInFlight() &&
                       data::WebService::QueuedCount() == 0;
            }));
        Settle(3);
    }

    static MenuPopupData& Popups() { return app::UIData::menuPopupData; }
    std::vector<std::string> opened;

  private:
    test::ScopedVersion _runningVersion;
};

TEST_F(VersionCheckTest, SendsTheVersionAndTheHashedSerialNumber)
{
    Check("1.9.2", 0);
    // at(0) throws if no request reached this path, which fails the test instead of reading past
    // the end.
    const auto request = server.RequestsTo("/api4/morvane/get_app_version.php").at(0);
    // The comparison is between ordered lists, so a changed field order fails as well as a missing
    // or extra field.
    EXPECT_EQ(request.FieldNames(), (std::vector<std::string>{"dev", "v", "hashedEsn"}));
    EXPECT_EQ(request.Field("v"), "1.9.2");
    EXPECT_EQ(request.Field("hashedEsn"), "HASHED-ESN");
    EXPECT_TRUE(SoftwareVersionUpdateController::GetAppVersionSuccess());
    EXPECT_FALSE(Popups().Current().has_value()) << "the same version asks nothing";
}

TEST_F(VersionCheckTest, NewerOptionalVersionOffersYesAndNo)
{
    Check("1.9.3", 0);
    ASSERT_TRUE(Popups().Current().has_value());
    // A copy, because pressing a button below closes the popup and leaves Current() empty.
    const auto popup = *Popups().Current();
    EXPECT_EQ(popup.Header, app::LocalizationManager::GetLocalizedString("SoftwareVersion_UpgradeHeader"));
    EXPECT_EQ(popup.Content, app::LocalizationManager::GetLocalizedString("SoftwareVersion_UpgradeMessage"));
    EXPECT_FALSE(popup.AutoHide);
    ASSERT_EQ(popup.Buttons.size(), 2u);
    EXPECT_EQ(popup.Buttons.at(0).ButtonHeader,
              app::LocalizationManager::GetLocalizedString("SoftwareVersion_ButtonYes"));
    EXPECT_EQ(popup.Buttons.at(1).ButtonHeader,
              app::LocalizationManager::GetLocalizedString("SoftwareVersion_ButtonNo"));
    ASSERT_TRUE(Popups().PressButton(1));
    EXPECT_FALSE(Popups().Current().has_value()) << "No closes the prompt";
    EXPECT_TRUE(opened.empty()) << "No only closes the prompt";
    EXPECT_FALSE(GetEngine().IsQuitRequested());
}

TEST_F(VersionCheckTest, RequiredVersionLeavesOnlyTheWayToTheStore)
{
    // With 1 as the second argument the update is mandatory: another message and a single button,
    // so there is no way to decline.
    Check("1.9.3", 1);
    ASSERT_TRUE(Popups().Current().has_value());
    const auto popup = *Popups().Current();
    EXPECT_EQ(popup.Content, app::LocalizationManager::GetLocalizedString("SoftwareVersion_UpgradeRequiredMessage"));
    ASSERT_EQ(popup.Buttons.size(), 1u);
    EXPECT_EQ(popup.Buttons.at(0).ButtonHeader,
              app::LocalizationManager::GetLocalizedString("SoftwareVersion_ButtonUpgrade"));
    // The one button does three things, checked below: it opens the store address, closes the
    // popup and asks the engine to quit.
    ASSERT_TRUE(Popups().PressButton(0));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://store.test/morvane"}));
    EXPECT_FALSE(Popups().Current().has_value());
    EXPECT_TRUE(GetEngine().IsQuitRequested());
}

TEST_F(VersionCheckTest, VersionsAreComparedPartByPartAsNumbers)
{
    // The digits of the first three parts are joined, a missing patch counts as 0 and further
    // parts are dropped. As plain numbers, 1810 for 1.8.10 is above 190 for 1.9, so these values
    // cannot order versions; the popup below shows that the parts are compared one by one.
    EXPECT_EQ(app::SoftwareVersion::GerShortVersionNumeric("1.8.10"), 1810);
    EXPECT_EQ(app::SoftwareVersion::GerShortVersionNumeric("1.9"), 190);
    EXPECT_EQ(app::SoftwareVersion::GerShortVersionNumeric("1.9.2.11.28.25.14"), 192);
    app::VersionData old;
    old.MajorVersion = "1";
    old.MinorVersion = "8";
    old.PatchVersion = "10";
    // Replaces the running version. Check still sends 1.9.2, yet 1.9.0 brings the prompt, so the
    // comparison uses this data and not the version passed to GetAppVersion.
    app::SoftwareVersion::SetVersionData(old);
    Check("1.9.0", 0);
    ASSERT_TRUE(Popups().Current().has_value()) << "1.9.0 is newer than 1.8.10";
    EXPECT_EQ(Popups().Current()->Header,
              app::LocalizationManager::GetLocalizedString(app::SoftwareVersionUpdateController::UpgradeHeaderKey));
    // An empty patch is left out together with its dot.
    old.PatchVersion = "";
    app::SoftwareVersion::SetVersionData(old);
    EXPECT_EQ(app::SoftwareVersion::ShortVersion(), "1.8");
}

TEST_F(VersionCheckTest, FailureSetsTheLoginFlagsAndNeverLogsTheDeveloperKey)
{
    server.Fail(AccountServiceTestServer::Failure::ErrorCode, {}, "42");
    // Version 9.9.9 marked as required would bring the popup if the reply were evaluated, so its
    // absence shows that the error is handled first.
    Check("9.9.9", 1);
    EXPECT_FALSE(SoftwareVersionUpdateController::GetAppVersionSuccess());
    EXPECT_FALSE(Popups().Current().has_value());
    EXPECT_TRUE(accounts::LoginManager::IsWebRequestFailed());
    EXPECT_EQ(accounts::LoginManager::FailedWebRequestMessage(), "Get App Version: Failure 42");
    EXPECT_TRUE(Logged("WEB CALL \"GET_APP_VERSION\" FAILED - code: 42, message: Failure 42"));
    // Of the three fields sent, this log line shows only `v`; the two checks after it make sure
    // that neither of the other values turns up elsewhere in the log.
    EXPECT_TRUE(Logged("Post Fields: v: 1.9.2, "));
    EXPECT_FALSE(Logged(kDevKey));
    EXPECT_FALSE(Logged("HASHED-ESN")) << "hashes stay out of the log too";

    // The service answers again: the failed-request flag is cleared with the next good check.
    server.StopFailing();
    Check("1.9.2", 0);
    EXPECT_TRUE(SoftwareVersionUpdateController::GetAppVersionSuccess());
    EXPECT_FALSE(accounts::LoginManager::IsWebRequestFailed());
    // The flag is static and this fixture's destructor does not touch it, so the test leaves it
    // cleared itself.
    accounts::LoginManager::SetIsWebRequestFailed(false);
}

} // namespace
