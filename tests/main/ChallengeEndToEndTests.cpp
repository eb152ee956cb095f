/*
 * Plays the three challenges through text scripts run by the built program. The string helpers
 * return pieces of script, and a test joins them in the order of play: reach the main menu, open a
 * range, start a game from its options, then swing and check. Starting a game and swinging both
 * end by waiting for a named state, so the next piece finds the program ready for it. The last two
 * tests click through the setup wizard, where the others give the setup to the challenge-start
 * command.
 */
#include "support/ExecutableRun.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// Swings of the emulated unit. On plain ground the straight one carries 131 and rolls 16 yards
// down the middle; "right" carries 196 and rolls 19, 23 yards right of the centre line; "far
// right" curls out of every long-drive fairway. Two identical swings in a row count once, so
// repeated shots vary the speed a little.
std::string Shot(const std::string& swing, const std::string& next = "TAKE_SHOT")
{
    // `next` is the state that follows the watched shot: TAKE_SHOT while rounds remain, GAME_OVER
    // for the swing that ends a game. With the wrong one the second wait fails. Checks appended by
    // the caller run 0.2 seconds into the new state.
    return "shot " + swing + "\nwait-state WATCH_SHOT 5\nwait-state " + next + " 30\nseconds 0.2\n";
}
// Carry and roll add up to the score checked below: 131 + 16 = 147 yards.
const std::string kStraight = "100 14 0 4000 20";
// 196 + 19 = 215 yards; 23 yards off the centre line still fits a 50-yard fairway, which reaches
// 25 yards to either side.
const std::string kRight = "130 14 0 4000 900";
const std::string kFarRight = "130 14 0 4000 2500";

// This path and the next end in a slash because callers append the rest of the object path
// directly.
const std::string kWizard = "RangeHudCanvas/ChallengeSetup/ChallengeOptions/Anchors/Card/";
const std::string kEventEntry = "RangeHudCanvas/ChallengeLeaderboard/PanelEvent/Entry/";

/// The three challenges of the main menu played through the script driver against the emulated
/// launch monitor, each run in its own data folder.
class ChallengeEndToEndTest : public test::ExecutableRun
{
  protected:
    // Ends on the main menu, so the caller's next piece has to open a range. The device is checked
    // first, so a run without the unit fails here and not at a later swing.
    static std::string AsGuest()
    {
        return "wait-scene MainNew 10\n"
               "expect-device connected\n"
               "seconds 0.5\n"
               "click MainMenuCanvas/LoginScreenView/Form/Card/ContinueAsGuestButton\n";
    }

    // Needs a range that is showing its setup or about to, as the first wait is for OPTIONS. It
    // ends with a player's turn open, so it does not suit an event, which goes straight to
    // GAME_OVER.
    static std::string Started(const std::string& setup)
    {
        return "wait-state OPTIONS 10\n"
               "challenge-start " +
               setup +
               "\n"
               "wait-state TAKE_SHOT 10\n"
               "seconds 0.2\n";
    }

    // EXPECT lets a loop over several cases carry on after a failing one. The output is printed
    // because the exit status alone does not tell which script line failed.
    void ExpectPasses(const std::string& script)
    {
        const auto run = RunScript(script);
        EXPECT_EQ(run.exitStatus, 0) << run.output;
    }
};

// The out-of-bounds drive shows as OB on the strip but scores 0, and it still uses up its round.
TEST_F(ChallengeEndToEndTest, GuestLongDriveFromTheMainMenuScoresInBoundsAndOutOfBoundsAndLeavesDisarmed)
{
    // The guest's list is sorted by score and not by round: rounds of 215, 0 and 147 come back as
    // 215.00, 147.00, 0.00.
    ExpectPasses(AsGuest() +
                 "click MainMenuCanvas/Modes/ChallengesCard/LongDriveButton\n"
                 "seconds 4.5\n"
                 "expect-scene RidadazAzedeZeravi\n"
                 "wait-state OPTIONS 10\n"
                 "# no game runs while the setup is open\n"
                 "expect-armed no\n" +
                 Started("single rounds=3 width=50") +
                 "expect-armed yes\n"
                 "expect-long-drive-markup 50\n"
                 "expect-challenge-turn Player 1 1\n"
                 "expect-mini-board 1 |\n" +
                 Shot(kRight) +
                 "expect-rounds-strip Player 1 215_YD|-|-\n"
                 "expect-mini-board 1 1. {today}|215 YD\n" +
                 Shot(kFarRight) +
                 "expect-rounds-strip Player 1 215_YD|OB|-\n"
                 "expect-mini-board 2 2. {today}|OB\n" +
                 Shot(kStraight, "GAME_OVER") +
                 "expect-challenge-turn complete\n"
                 "expect-challenge-score Player 1 1 215\n"
                 "expect-challenge-score Player 1 2 0\n"
                 "expect-challenge-score Player 1 3 147\n"
                 "# the end of the game disarms the unit once\n"
                 "expect-armed no\n"
                 "expect-challenge-disarms 1\n"
                 "# a guest's scores stay in memory, in yards\n"
                 "expect-guest-scores long-drive 215.00,147.00,0.00\n"
                 "challenge-exit open\n"
                 "seconds 0.2\n"
                 "challenge-exit exit\n"
                 "wait-scene MainNew 10\n"
                 "expect-armed no\n");
}

// In alternate order the turn passes after one swing, so round 2 opens with Guest 1 once Guest 3
// has driven. The board is ranked again as scores come in: Guest 1's 147 drops to second when
// Guest 2 has 215.
TEST_F(ChallengeEndToEndTest, ThreePlayerAlternateLongDriveRanksTheBestDrives)
{
    // The script stops with two rounds unplayed, so the ranking checked is that of a running game.
    ExpectPasses(AsGuest() + "range long-drive\n" +
                 Started("multi rounds=3 order=alternate width=100 players=guest,guest*,guest") +
                 "expect-challenge-turn Guest 1 1\n"
                 "expect-next-player Round 1|Guest 1\n" +
                 Shot(kStraight) +
                 "expect-challenge-turn Guest 2 1\n"
                 "expect-next-player Round 1|Guest 2\n"
                 "# the popup fades out about 2.5 s into the turn\n"
                 "seconds 3\n"
                 "expect-next-player none\n" +
                 Shot(kRight) +
                 "expect-challenge-turn Guest 3 1\n"
                 "expect-mini-board 1 Guest 2|215 YD\n"
                 "expect-mini-board 2 Guest 1|147 YD\n"
                 "expect-mini-board 3 |\n" +
                 Shot(kFarRight) +
                 "expect-challenge-turn Guest 1 2\n"
                 "expect-mini-board 3 Guest 3|OB\n"
                 "expect-rounds-strip Guest 1 147_YD|-|-\n"
                 "expect-challenge-ranking Guest 2,Guest 1,Guest 3\n");
}

// In consecutive order Guest 1 plays three rounds before Guest 2 has a turn. The single best shot
// decides: 12.73, 21.62, 12.73 ties with 21.62, 12.73, 21.62, although the sums differ.
TEST_F(ChallengeEndToEndTest, ConsecutiveClosestToThePinWithATieThenRepeatAndNewChallenge)
{
    // Scores are yards from the pin, while the strip and the board show feet and inches: 12.73
    // yards are 38.19 feet, shown as 38'2". The two swings take turns even across the change of
    // player, because a repeat of the last one would not count. The guest list runs from high to
    // low here too, so the best shots come last. Repeat leads straight to TAKE_SHOT with the
    // scores cleared; new leads back to OPTIONS, where `Started` can take over.
    ExpectPasses(AsGuest() + "range closest-to-pin\n" +
                 Started("multi rounds=3 order=consecutive pin=150 players=guest,guest") +
                 "expect-pin-distance 150\n"
                 "expect-ground green locked\n"
                 "expect-challenge-turn Guest 1 1\n" +
                 Shot(kStraight) +
                 "expect-challenge-score Guest 1 1 12.73\n"
                 "expect-challenge-turn Guest 1 2\n"
                 "expect-next-player Round 2|Guest 1\n" +
                 "shot 100 14 0 4000 900\n"
                 "wait-state WATCH_SHOT 5\n"
                 "wait-state TAKE_SHOT 30\n"
                 "seconds 0.2\n"
                 "expect-challenge-score Guest 1 2 21.62\n" +
                 Shot(kStraight) +
                 "expect-challenge-turn Guest 2 1\n"
                 "expect-rounds-strip Guest 2 -|-|-\n" +
                 Shot("100 14 0 4000 900") + Shot(kStraight) +
                 "expect-challenge-turn Guest 2 3\n"
                 "expect-rounds-strip Guest 2 64'10\"|38'2\"|-\n"
                 "expect-mini-board 1 Guest 1|38'2\"\n"
                 "expect-mini-board 2 Guest 2|38'2\"\n" +
                 Shot("100 14 0 4000 900", "GAME_OVER") +
                 "expect-challenge-turn complete\n"
                 "# equal best shots: a draw, ranked in the order the players joined\n"
                 "expect-challenge-ranking Guest 1,Guest 2\n"
                 "expect-challenge-winners Guest 1,Guest 2\n"
                 "expect-armed no\n"
                 "expect-guest-scores closest-to-pin 21.62,21.62,21.62,12.73,12.73,12.73\n"
                 "challenge-exit open\n"
                 "seconds 0.2\n"
                 "challenge-exit repeat\n"
                 "wait-state TAKE_SHOT 10\n"
                 "seconds 0.2\n"
                 "expect-challenge-turn Guest 1 1\n"
                 "expect-challenge-score Guest 1 1 -\n"
                 "expect-armed yes\n"
                 "challenge-exit open\n"
                 "seconds 0.2\n"
                 "challenge-exit new\n"
                 "wait-state OPTIONS 10\n"
                 "expect-armed no\n" +
                 Started("single rounds=6 pin=100") +
                 "expect-pin-distance 100\n"
                 "expect-challenge-turn Player 1 1\n"
                 "expect-rounds-strip Player 1 -|-|-|-|-|-\n"
                 "expect-armed yes\n");
}

// A larger last swing value takes the ball further from the pin: 20 scores 100 points, 900 scores
// 50 and 1500 scores 25.
TEST_F(ChallengeEndToEndTest, TargetPracticeScoresTheRingsAndLightsTheRingHit)
{
    // The first swing is written out because `Shot` waits until watching is over, and by then the
    // ring is dark again. The lit ring can be checked only while the state is still WATCH_SHOT.
    ExpectPasses(AsGuest() +
                 "click MainMenuCanvas/Modes/ChallengesCard/TargetPracticeButton\n"
                 "seconds 4.5\n" +
                 Started("single rounds=3 pin=150 target=easy") +
                 "expect-pin-distance 150\n"
                 "expect-target-ring none\n"
                 "shot 100 14 0 4000 20\n"
                 "wait-state WATCH_SHOT 5\n"
                 "# the ball rests well within the 8 s of watching\n"
                 "seconds 10\n"
                 "expect-state WATCH_SHOT\n"
                 "expect-target-ring bullseye\n"
                 "wait-state TAKE_SHOT 30\n"
                 "seconds 0.2\n"
                 "expect-target-ring none\n"
                 "expect-challenge-score Player 1 1 100\n"
                 "expect-rounds-strip Player 1 100_PTS|-|-\n" +
                 Shot("100 14 0 4000 900") + "expect-challenge-score Player 1 2 50\n" +
                 Shot("100 14 0 4000 1500", "GAME_OVER") +
                 "expect-challenge-score Player 1 3 25\n"
                 "expect-guest-scores target-practice 100.00,50.00,25.00\n");
}

// The setup is pressed through the wizard, so a player the slots do not offer (a guest has no
// profiles to seat) is refused by name and the game does not start.
TEST_F(ChallengeEndToEndTest, APlayerTheSlotsDoNotOfferIsRefused)
{
    // Calls `RunScript` directly, since `ExpectPasses` would demand exit status 0.
    const auto run = RunScript(AsGuest() + "range long-drive\n" + Started("multi players=guest,ANN"));
    EXPECT_EQ(run.exitStatus, 1) << run.output;
    // Another failing line could also give status 1, so the message is matched too. It counts
    // slots from one, which makes ANN slot 2.
    EXPECT_NE(run.output.find("challenge-start: the players page's slot 2 offers no 'ANN'"), std::string::npos)
        << run.output;
}

// The unit is armed when a player walks up and disarmed after that player's third swing. Scores of
// earlier players can still be read while the next one plays.
TEST_F(ChallengeEndToEndTest, EventPlayersWalkUpOneAfterAnother)
{
    // MAX swings at 129 because ZOE's last swing was `kRight` at 130: the same swing straight
    // after it would not count, even for a new player. MAX also starts without an e-mail although
    // the event has email=yes.
    ExpectPasses(AsGuest() + "range long-drive\n"
                             "wait-state OPTIONS 10\n"
                             "challenge-start event name=Open email=yes width=100\n"
                             "# an event starts without players: at once over, waiting for the first\n"
                             "wait-state GAME_OVER 10\n"
                             "seconds 0.2\n"
                             "expect-armed no\n"
                             "challenge-event-player ZOE zoe@example.com\n"
                             "wait-state TAKE_SHOT 10\n"
                             "seconds 0.2\n"
                             "expect-armed yes\n"
                             "expect-challenge-turn ZOE 1\n"
                             "expect-mini-board hidden\n"
                             "expect-next-player none\n" +
                 Shot(kStraight) + Shot("101 14 0 4000 20") + Shot(kRight, "GAME_OVER") +
                 "expect-challenge-turn complete\n"
                 "expect-armed no\n"
                 "challenge-event-player MAX lefty\n"
                 "wait-state TAKE_SHOT 10\n"
                 "seconds 0.2\n"
                 "expect-challenge-turn MAX 1\n"
                 "expect-challenge-score ZOE 3 215\n"
                 "expect-challenge-score MAX 1 -\n" +
                 Shot("129 14 0 4000 900") + "expect-challenge-ranking ZOE,MAX\n");
}

// Stored scores are listed in the order played. The later game is left after one swing, so its
// score must be gone while the finished game's six remain.
TEST_F(ChallengeEndToEndTest, SignedInScoresGoIntoTheShotRowsInYardsAndAFinishedGameSurvivesANewOne)
{
    // The stored 215.44 comes from the metric turn: the drive scores 197 whole metres, and 197 /
    // 0.9144 = 215.44 yards. Drives scored in imperial units are stored as whole yards, such as
    // 147.00. Speeds step up from 100 to 103 and from 130 to 132, which keeps neighbouring swings
    // different.
    ExpectPasses("wait-scene MainNew 10\n" + test::kContinueAsGuest +
                 "wait-database\n"
                 "sign-in 1 account-1\n"
                 "range long-drive\n" +
                 Started("multi rounds=3 order=alternate width=100 players=guest,guest") + Shot(kStraight) +
                 "# the unit changes to metres mid-game: the card shows metres, the row keeps yards\n"
                 "distance-units metric\n" +
                 Shot(kRight) +
                 "expect-challenge-score Guest 2 1 197\n"
                 "expect-stored-challenges long-drive 2 0 {\\\"ScoringMode\\\":\\\"TopScore\\\",\\\"GameModeFlag\\\":2}: "
                 "147.00/Guest 1/ 215.44/Guest 2/\n"
                 "distance-units imperial\n" +
                 Shot("101 14 0 4000 20") + Shot("131 14 0 4000 900") + Shot("102 14 0 4000 20") +
                 Shot("132 14 0 4000 900", "GAME_OVER") +
                 "expect-challenge-turn complete\n"
                 "challenge-exit open\n"
                 "seconds 0.2\n"
                 "challenge-exit new\n"
                 "wait-state OPTIONS 10\n" +
                 Started("single rounds=3 width=100") +
                 "# the new game after a finished one takes its first swing\n" +
                 Shot("103 14 0 4000 20") + "expect-challenge-turn Player 1 2\n"
                 "# leaving an unfinished game for a new one discards it\n"
                 "challenge-exit open\n"
                 "seconds 0.2\n"
                 "challenge-exit new\n"
                 "wait-state OPTIONS 10\n"
                 "expect-stored-challenges long-drive 2 0 {\\\"ScoringMode\\\":\\\"TopScore\\\",\\\"GameModeFlag\\\":2}: "
                 "147.00/Guest 1/ 215.44/Guest 2/ 149.00/Guest 1/ 217.00/Guest 2/ 153.00/Guest 1/ 219.00/Guest 2/\n");
}

// Leaves the wizard's choices at their defaults; one straight swing then shows that they reached
// the game.
TEST_F(ChallengeEndToEndTest, EachChallengeByAGuestThroughTheSetupWizard)
{
    struct Case
    {
        const char* button;
        const char* checks;
    };
    // The wizard's single-player defaults: three rounds, the widest fairway, the pin at 155 yards.
    for (const Case c : {Case{"LongDriveButton", "expect-long-drive-markup 100\n"
                                                 "expect-challenge-score Player 1 1 147\n"},
                         Case{"ClosestToPinButton", "expect-pin-distance 155\n"
                                                    "expect-challenge-score Player 1 1 17.31\n"},
                         Case{"TargetPracticeButton", "expect-pin-distance 155\n"
                                                      "expect-challenge-score Player 1 1 50\n"}})
    {
        SCOPED_TRACE(c.button);
        // With the pin at 155 the straight swing ends 17.31 yards away, against 12.73 with the pin
        // at 150 in the test above.
        ExpectPasses(AsGuest() + "click MainMenuCanvas/Modes/ChallengesCard/" + c.button +
                     "\n"
                     "seconds 4.5\n"
                     "wait-state OPTIONS 10\n"
                     "seconds 0.3\n"
                     "click " +
                     kWizard +
                     "PlayerSelectPanel/SinglePlayerButton\n"
                     "seconds 0.3\n"
                     "click " +
                     kWizard +
                     "Buttons/StartButton\n"
                     "wait-state TAKE_SHOT 10\n"
                     "seconds 0.2\n"
                     "expect-challenge-turn Player 1 1\n" +
                     Shot(kStraight) + c.checks);
    }
}

// The wizard's start leads to GAME_OVER because the event has no players yet; the first one is
// entered on the leaderboard.
TEST_F(ChallengeEndToEndTest, AnEventSetUpInTheWizardTakesWalkUpPlayersFromTheLeaderboardsEntry)
{
    // Signing in comes before the game because the last check reads stored rows. A row holds
    // score, name and e-mail split by slashes, so a guest's row in the earlier test ends in a bare
    // slash.
    ExpectPasses("wait-scene MainNew 10\n" + test::kContinueAsGuest +
                 "wait-database\n"
                 "sign-in 1 account-1\n"
                 "range long-drive\n"
                 "wait-state OPTIONS 10\n"
                 "# the loading view fades away over the wizard\n"
                 "seconds 2\n"
                 "click " +
                 kWizard +
                 "PlayerSelectPanel/EventButton\n"
                 "seconds 0.3\n"
                 "type " +
                 kWizard +
                 "EventNamePanel/EventNameInput Spring Open\n"
                 "click " +
                 kWizard +
                 "EventNamePanel/EventEmailToggle\n"
                 "click " +
                 kWizard +
                 "Buttons/NextButton\n"
                 "seconds 0.3\n"
                 "click " +
                 kWizard +
                 "Buttons/StartButton\n"
                 "wait-state GAME_OVER 10\n"
                 "seconds 0.5\n"
                 "expect-armed no\n"
                 "type " +
                 kEventEntry +
                 "NameInput ZOE\n"
                 "type " +
                 kEventEntry +
                 "EmailInput zoe@example.com\n"
                 "seconds 0.3\n"
                 "click " +
                 kEventEntry +
                 "StartButton\n"
                 "wait-state TAKE_SHOT 10\n"
                 "seconds 0.2\n"
                 "expect-challenge-turn ZOE 1\n" +
                 Shot(kStraight) +
                 "expect-challenge-score ZOE 1 147\n"
                 "# the event's rows name the player and the e-mail\n"
                 "expect-stored-challenges long-drive 1 0 {\\\"ScoringMode\\\":\\\"TopScore\\\",\\\"GameModeFlag\\\":1}: "
                 "147.00/ZOE/zoe@example.com\n");
}

} // namespace
