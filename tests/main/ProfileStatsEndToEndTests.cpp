/*
 * Checks the profile statistics through two script runs of the executable. The first stays a guest
 * and has to stop at the inactive statistics button; the second signs in, plays two practice shots
 * and reads the figures back in three views. Both begin with the same start commands and share one
 * result variable, so each result is checked before the next run replaces it.
 */
#include "support/ExecutableRun.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using ProfileStatsRun = test::ExecutableRun;

TEST_F(ProfileStatsRun, ASignedInUsersPracticeShowsInTheProfileStatistics)
{
    const std::string start = "wait-scene MainNew 10\nwait-database\n";
    // A guest has no statistics: the profile panel offers no button for them.
    auto run = RunScript(start + "open-profile-stats\n");
    // Other failing commands end with status 1 too, so the message is checked as well.
    EXPECT_EQ(run.exitStatus, 1) << run.output;
    EXPECT_NE(run.output.find("the profile panel's statistics button is not active"), std::string::npos)
        << run.output;

    // Two stored shots raise the practice figure to 1, not 2.
    run = RunScript(start + test::kContinueAsGuest +
                    "sign-in 1 account-1\n"
                    "expect-device connected 30\n"
                    "range practice\n"
                    "wait-state TAKE_SHOT 10\n"
                    "shot 150 12 0 3000 300\n"
                    "wait-state WATCH_SHOT 5\n"
                    "wait-state TAKE_SHOT 30\n"
                    "shot 140 15 2 4000 -200\n"
                    "wait-state WATCH_SHOT 5\n"
                    "wait-state TAKE_SHOT 30\n"
                    "exit-range\n"
                    "wait-scene MainNew 20\n"
                    "expect-stored-shots 2\n"
                    "open-profile-stats\n"
                    "expect-profile-stats 1/0 0/0 1/0 weeks overall 1,0,0,0,0\n"
                    "open-profile-stats months practice\n"
                    "expect-profile-stats 1/0 0/0 1/0 months practice 1,0,0,0,0,0,0,0\n"
                    "open-profile-stats weeks challenges\n"
                    "expect-profile-stats 1/0 0/0 1/0 weeks challenges 0,0,0,0,0\n"
                    "close-profile-stats\n");
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_NE(run.output.find("profile-stats practice 1/0 challenges 0/0 overall 1/0 weeks overall 1,0,0,0,0"),
              std::string::npos)
        << run.output;
}

} // namespace
