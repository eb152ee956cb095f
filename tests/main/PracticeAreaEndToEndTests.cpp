/*
 * Runs the game executable with text scripts that sign in, switch target greens and fairways on
 * and off, and hit emulated shots, then checks what was shown, logged and stored. Each script
 * starts from one of two openings, signed in or guest, and its own expect commands are judged
 * through the exit status. Where a log line or the performance list matters as well, the test
 * searches the captured output afterwards. Settings, shots and club changes build up state within
 * a run, so the order of the script lines decides the expected counts.
 */
#include "support/ExecutableRun.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// Counts matches that do not overlap, and gives 0 when there are none. The text searched for must
// not be empty, because the search moves forward by its length.
int Occurrences(const std::string& text, const std::string& what)
{
    int count = 0;
    // Resuming just past the end of a match keeps it from being counted twice.
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++count;
    return count;
}

// A straight swing of the emulated unit resting about 139 to 147 yards down the range, a little
// right of the tee line; the far one rests beyond 200 yards well right of it.
constexpr const char* kNearSwing = "shot 100 14 0 4000 20\n";
// Like the near swing, this ends in a newline, so it can be joined between other commands without
// running into the next one.
constexpr const char* kFarSwing = "shot 130 14 0 4000 900\n";

/// The practice area of free practice driven through the script driver against the emulated
/// launch monitor, for a signed-in user, each run in its own data folder.
class PracticeAreaEndToEndTest : public test::ExecutableRun
{
  protected:
    // The tests below look for log lines in the captured output, so the echo is switched on here,
    // before a test body starts its first run.
    void SetUp() override
    {
        ExecutableRun::SetUp();
        SetRunEnvironment("MORVANE_LOG_CONSOLE_ECHO", "true");
    }

    // The common opening ends once the game is ready for a ball, so a test can append a shot or a
    // setting directly. It ends in a newline for the same reason.
    static std::string SignedInPractice()
    {
        // Signing in comes after the guest entry and the wait for the database, and before the
        // range is opened, so the practice session belongs to the user from its start.
        return "wait-scene MainNew 10\n" + test::kContinueAsGuest +
               "wait-database\n"
               "sign-in 1 account-1\n"
               "range practice\n"
               "wait-state TAKE_SHOT 10\n";
    }
};

// Three green settings follow one another with no "off" between them. Each new one must clear the
// figures: after the hit on Easy3 the display reads 100%|1 / 1|0, applying Hard3 returns it to
// -|-|-, and the short green's miss then gives 0%|0 / 1|1.
TEST_F(PracticeAreaEndToEndTest, GreensAtAFixedAndAtARandomDistance)
{
    // The randomizer's balls wait for WATCH_SHOT before TAKE_SHOT. The game is still in TAKE_SHOT
    // when the ball is sent, so waiting for that state alone could succeed before the shot has
    // begun. The earlier balls wait for their hit or miss banner instead.
    const auto run = RunScript(SignedInPractice() +
                               "expect-practice-hud short\n"
                               "expect-ground other free\n"
                               "practice-area greens Easy3 140\n"
                               "expect-practice-area greens\n"
                               "expect-target-distance 140\n"
                               "expect-ground green locked\n"
                               "expect-practice-hud extended -|-|-\n"
                               "expect-banner none\n" +
                               kNearSwing +
                               "expect-banner hit 30\n"
                               "wait-state TAKE_SHOT 30\n"
                               "expect-banner none\n"
                               "expect-practice-hud extended 100%|1 / 1|0\n"
                               "# a small green far short of the ball\n"
                               "practice-area greens Hard3 60\n"
                               "expect-practice-hud extended -|-|-\n"
                               "shot 101 14 0 4000 20\n"
                               "expect-banner miss 30\n"
                               "expect-ground green locked\n"
                               "wait-state TAKE_SHOT 30\n"
                               "expect-practice-hud extended 0%|0 / 1|1\n"
                               "# randomizer: a distance within the bounds for every ball\n"
                               "practice-area greens Easy1 100 200\n"
                               "expect-target-distance 100 200\n"
                               "shot 102 14 0 4000 20\n"
                               "wait-state WATCH_SHOT 5\n"
                               "wait-state TAKE_SHOT 30\n"
                               "expect-target-distance 100 200\n"
                               "shot 103 14 0 4000 20\n"
                               "wait-state WATCH_SHOT 5\n"
                               "wait-state TAKE_SHOT 30\n"
                               "expect-target-distance 100 200\n"
                               "practice-area off\n"
                               "expect-practice-area off\n"
                               "expect-ground other free\n"
                               "expect-practice-hud short\n"
                               "expect-stored-subactivities 101 203 1\n"
                               "expect-stored-subactivities 101 209 1\n"
                               "expect-stored-subactivities 101 201 1\n");
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    // One ball at Easy3, one at Hard3 and two under the randomizer make four results.
    EXPECT_EQ(Occurrences(run.output, "Target practice shot result: "), 4) << run.output;
    // Only the start of the distance is matched, the lower bound of 100; whatever the log writes
    // after it is left open.
    EXPECT_NE(run.output.find("Target practice, applied settings, field: Easy1 distance: 100"), std::string::npos)
        << run.output;
    // Each of the three settings opens an activity of its own. The next setting closes the first
    // two and "practice-area off" closes the last, so the added and closed counts must agree.
    EXPECT_EQ(Occurrences(run.output, "Added new PracticeGreens activity."), 3) << run.output;
    // The log holds this JSON with a backslash before every quote, so the literal needs an escaped
    // backslash and an escaped quote each time.
    EXPECT_EQ(Occurrences(run.output, "Closed {\\\"GameType\\\":\\\"PracticeGreens\\\"} activity."), 3) << run.output;
}

// The near swing hits the fairway and the far one misses, which gives 50%|1 / 2|1: accuracy, hits
// out of shots, then misses. The centre line must stay off and locked while a fairway is on, also
// when one fairway replaces another, and be free again after "off".
TEST_F(PracticeAreaEndToEndTest, FairwayWithItsBendAndTheCentreLineLocked)
{
    // The expected target title contains an en dash, not a hyphen, so this file's encoding must be
    // preserved for the text to match.
    const auto run = RunScript(SignedInPractice() +
                               "expect-centerline on free\n"
                               "practice-area fairway Med1 180\n"
                               "expect-practice-area fairway\n"
                               "expect-fairway fairway bend\n"
                               "expect-centerline off locked\n"
                               "expect-target-distance 180\n"
                               "expect-practice-target " +
                               std::string("Target 4 – Medium") + "\n" + kNearSwing +
                               "expect-banner hit 30\n"
                               "wait-state TAKE_SHOT 30\n" +
                               kFarSwing +
                               "expect-banner miss 30\n"
                               "wait-state TAKE_SHOT 30\n"
                               "expect-practice-hud extended 50%|1 / 2|1\n"
                               "# another fairway while one is on: the straight one, without its column\n"
                               "practice-area fairway Easy2 200\n"
                               "expect-fairway fairway straight\n"
                               "expect-centerline off locked\n"
                               "practice-area off\n"
                               "expect-fairway no-fairway straight\n"
                               "expect-centerline on free\n"
                               "# the same setting turns the fairway on again after it was off\n"
                               "practice-area fairway Easy2 200\n"
                               "expect-practice-area fairway\n"
                               "practice-area off\n"
                               "expect-stored-hits 1 1\n");
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    // Med1 once and Easy2 twice make three. Easy2 counts again because it was switched off in
    // between, although its setting had not changed.
    EXPECT_EQ(Occurrences(run.output, "Added new Fairways activity."), 3) << run.output;
}

// Each apply and, for fixed greens and fairways, each club change is a sub-activity of its own;
// the randomizer keeps its sub-activity across clubs. Ten shots make the rows of the list.
TEST_F(PracticeAreaEndToEndTest, StatisticsAfterTenShotsAndASubActivityPerSettingAndClub)
{
    // The ten shots fall into groups of 3, 2, 1 and 4: Easy3 with each of two clubs, Med1, then
    // the randomizer across both clubs. Changing to the 7 iron while Med1 is still on opens a
    // second fairway sub-activity that gets no shot. That is why five sub-activities are stored
    // (2, 2 and 1) but only four rows are listed.
    const auto run = RunScript(SignedInPractice() + "choose-club 7 IRON\n"
                                                    "practice-area greens Easy3 140\n"
                                                    "shot 100 14 0 4000 20\n"
                                                    "wait-state WATCH_SHOT 5\nwait-state TAKE_SHOT 30\n"
                                                    "shot 101 14 0 4000 20\n"
                                                    "wait-state WATCH_SHOT 5\nwait-state TAKE_SHOT 30\n"
                                                    "shot 130 14 0 4000 900\n"
                                                    "wait-state WATCH_SHOT 5\nwait-state TAKE_SHOT 30\n"
                                                    "choose-club DRIVER\n"
                                                    "shot 131 14 0 4000 900\n"
                                                    "wait-state WATCH_SHOT 5\nwait-state TAKE_SHOT 30\n"
                                                    "shot 132 14 0 4000 900\n"
                                                    "wait-state WATCH_SHOT 5\nwait-state TAKE_SHOT 30\n"
                                                    "practice-area off\n"
                                                    "practice-area fairway Med1 180\n"
                                                    "shot 102 14 0 4000 20\n"
                                                    "wait-state WATCH_SHOT 5\nwait-state TAKE_SHOT 30\n"
                                                    "choose-club 7 IRON\n"
                                                    "practice-area off\n"
                                                    "practice-area greens Easy1 100 200\n"
                                                    "shot 103 14 0 4000 20\n"
                                                    "wait-state WATCH_SHOT 5\nwait-state TAKE_SHOT 30\n"
                                                    "choose-club DRIVER\n"
                                                    "shot 104 14 0 4000 20\n"
                                                    "wait-state WATCH_SHOT 5\nwait-state TAKE_SHOT 30\n"
                                                    "shot 105 14 0 4000 20\n"
                                                    "wait-state WATCH_SHOT 5\nwait-state TAKE_SHOT 30\n"
                                                    "shot 106 14 0 4000 20\n"
                                                    "wait-state WATCH_SHOT 5\nwait-state TAKE_SHOT 30\n"
                                                    "practice-performance\n"
                                                    "expect-practice-rows 4\n"
                                                    "practice-area off\n"
                                                    "expect-stored-shots 10\n"
                                                    "expect-stored-subactivities 101 203 2\n"
                                                    "expect-stored-subactivities 101 204 2\n"
                                                    "expect-stored-subactivities 101 201 1\n");
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    const auto rows = run.output.find("performance TARGET:");
    ASSERT_NE(rows, std::string::npos) << run.output;
    // Cutting the output at the first row lets the comparison below demand a match at position 0.
    const std::string list = run.output.substr(rows);
    // The rows must follow one another in order of play with nothing between them. Accuracy is
    // hits divided by shots, so 2 of 3 prints as 0.6666667. The last row is compared only up to
    // its shot count, since random distances leave its hits open.
    EXPECT_EQ(list.find("performance TARGET:Easy3, MIN DISTANCE:140, MAX DISTANCE:140, SHOTS:3, HITS:2, MISSES:1, "
                        "ACCURACY:0.6666667\n"
                        "performance TARGET:Easy3, MIN DISTANCE:140, MAX DISTANCE:140, SHOTS:2, HITS:0, MISSES:2, "
                        "ACCURACY:0\n"
                        "performance TARGET:Med1, MIN DISTANCE:180, MAX DISTANCE:180, SHOTS:1, HITS:1, MISSES:0, "
                        "ACCURACY:1\n"
                        "performance TARGET:Easy1, MIN DISTANCE:100, MAX DISTANCE:200, SHOTS:4, "),
              0u)
        << list;
}

// The same open command must lead to different screens: the bubble for a guest, the settings for a
// signed-in user. Two separate runs are used so that the guest check never follows a sign-in.
TEST_F(PracticeAreaEndToEndTest, GuestsGetTheNoticeAndUsersTheSettingsScreen)
{
    const auto guest = RunScript("wait-scene MainNew 10\n" + test::kContinueAsGuest +
                                 "range practice\n"
                                 "wait-state TAKE_SHOT 10\n"
                                 "practice-area open\n"
                                 "expect-practice-screen bubble\n");
    // A failed guest run ends the test here, before the second run is started.
    ASSERT_EQ(guest.exitStatus, 0) << guest.output;
    const auto user = RunScript(SignedInPractice() + "practice-area open\n"
                                                     "expect-practice-screen shown\n");
    ASSERT_EQ(user.exitStatus, 0) << user.output;
}

} // namespace
