/*
 * Checks where a user update ends up: in a local write, and also at the service once the internet
 * is available and the user's own session token is known. The tests sign a user in with the
 * fixture's LogIn and read the outcome from `target`, which records the written and the sent
 * copies. The last test instead looks at the start values of the temporary challenge settings.
 */
#include "accounts/LoginManager.h"
#include "accounts/LoginTestSupport.h"
#include "app/settings/TemporarySettings.h"
#include "app/settings/UnitsConverter.h"

#include <gtest/gtest.h>

namespace accounts::test
{
namespace
{

using LoginManagerTests = LoginStateTest;

TEST_F(LoginManagerTests, OfflineUpdateIsWrittenLocallyAtOnceAndNotSent)
{
    auto user = LogIn("ann", /*online=*/false);
    user->Settings().IsLefty = true;

    LoginManager::UpdateUser();

    ASSERT_EQ(target.written.size(), 1u);
    EXPECT_TRUE(target.written[0].Settings().IsLefty);
    EXPECT_TRUE(target.sent.empty());
}

TEST_F(LoginManagerTests, OfflineChangeReachesTheServiceWithTheNextOnlineUpdate)
{
    auto user = LogIn("ann", /*online=*/false);
    // Changing a unit is enough to write the user; the test makes no UpdateUser call.
    app::UnitsConverter::Instance().SetIsMetricsEnabled(true);
    ASSERT_EQ(target.written.size(), 1u);
    EXPECT_TRUE(target.written[0].Settings().IsMetricDistancesEnabled);
    EXPECT_TRUE(target.sent.empty());

    LoginManager::SetInternetAvailable(true);
    app::UnitsConverter::Instance().SetIsKPHEnabled(true);

    ASSERT_EQ(target.sent.size(), 1u);
    EXPECT_EQ(target.sent[0].token, "session-ann");
    // The single request carries the distances changed offline along with the speeds changed
    // online, so nothing has to be queued.
    EXPECT_TRUE(target.sent[0].user.Settings().IsMetricDistancesEnabled);
    EXPECT_TRUE(target.sent[0].user.Settings().IsMetricSpeedsEnabled);
}

TEST_F(LoginManagerTests, OnlineUpdateIsSentOnlyUnderTheUsersOwnSession)
{
    auto user = LogIn("ann", /*online=*/true, /*withSession=*/false);
    // Only bob has a token here, and ann's update must not go out under it.
    LoginManager::SetUserToken("bob", "session-bob");

    LoginManager::UpdateUser(user.get());

    EXPECT_EQ(target.written.size(), 1u);
    EXPECT_TRUE(target.sent.empty());
    EXPECT_EQ(LoginManager::GetUserToken("ann"), "");
    EXPECT_EQ(LoginManager::GetUserToken("bob"), "session-bob");
}

TEST_F(LoginManagerTests, NullUserIsIgnored)
{
    LoginManager::SetInternetAvailable(true);
    // Nobody is logged in, so the call without an argument has no user to fall back on.
    LoginManager::UpdateUser();
    LoginManager::UpdateUser(nullptr);
    EXPECT_TRUE(target.written.empty());
    EXPECT_TRUE(target.sent.empty());
}

TEST_F(LoginManagerTests, TemporarySettingsStartWithTheChallengeDefaults)
{
    app::TemporarySettings& settings = LoginManager::TemporarySettings();
    EXPECT_EQ(settings.ClosestToPinChallengeSettings.DistanceToPin, 155);
    EXPECT_TRUE(settings.ClosestToPinChallengeSettings.IsTopScoreMode());
    EXPECT_FALSE(settings.TargetPracticeChallengeSettings.IsTopScoreMode());
    EXPECT_EQ(settings.TargetPracticeChallengeSettings.DistanceToBullseyeCenter, 155);
    EXPECT_EQ(settings.LongestDriveChallengeSettings.RangeWidth, app::LongestDriveChallengeSettings::eRangeWidth::Easy);
    EXPECT_EQ(settings.LongestDriveChallengeSettings.GetPlayerHandednessSwitchValue(), -1.0f);
    EXPECT_EQ(settings.LongestDriveChallengeSettings.GetShotsPerRoundSwitchValue(), 0.0f);
}

} // namespace
} // namespace accounts::test
