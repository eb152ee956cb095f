/*
 * Follows a logged-in player's stored shots from the query to the displayed target. A refresh
 * records a query in the fake context, the test answers it from a worker thread, and the result
 * takes effect when Step runs the main thread. Totals then count down to twenty shots, after which
 * a target is worked out and the calculator scores against it. Answers that arrive after a removal
 * or a clear must be ignored, so the order of refresh, answer and step is what many tests vary.
 */
#include "engine/EngineTestSupport.h"
#include "simulation/FakeShotScoreContext.h"
#include "simulation/clubs/ShotScoreCalculate.h"
#include "simulation/clubs/ShotsDataLoad.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/game/models/FlightsModel.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

namespace
{

using simulation::TFlightData;

// Roll stays unset, so the carry given here is also the total that a test expects to see
// collected.
TFlightData Flight(const std::string& clubId, float carry, bool counted = true)
{
    TFlightData flight;
    flight.ClubInfo.ClubId = clubId;
    flight.carry = carry;
    flight.isIncludeShotScore = counted;
    return flight;
}

/// Stored shots of whole totals first..last, shuffled so the order of the answer does not matter.
std::vector<data::Shot> StoredShots(int first, int last)
{
    std::vector<data::Shot> shots;
    for (int total = first; total <= last; ++total)
    {
        // Rounding the parts separately gives the same total as the stored field: for 141, a carry
        // of 131.4 becomes 131 and a roll of 9.6 becomes 10.
        data::Shot shot;
        shot.CarryDistance = static_cast<float>(total) - 9.6f; // rounds to total - 10
        shot.RollDistance = 9.6f;                              // rounds to 10
        shot.TotalDistance = static_cast<float>(total);
        shots.insert(shots.begin() + (shots.size() / 2), shot);
    }
    return shots;
}

/// A logged-in player in an activity that counts shot scores, on the engine's hand-driven clock.
class ShotsDataLoadTest : public engine::testing::EngineTest
{
  protected:
    ShotsDataLoadTest()
    {
        // Without a login, refreshes go to the calculator's guest data and no query is made.
        _context.loggedIn = true;
        _context.userId = 42;
        data::Activity activity(7);
        activity.IsIncludeShotScore = true;
        _context.activity = activity;
        _playerData.SetFlightDataStorage(&_flights);
        _score.SetPlayerData(&_playerData);
        _score.SetFlightDataStorage(&_flights);
        _score.LoadTables(MORVANE_TEST_RESOURCES);
    }

    /// Answers a recorded query from a worker thread of its own, as the store does.
    void Answer(std::size_t query, std::vector<data::Shot> shots)
    {
        // The lambda holds references to this function's parameters, so the thread must be joined
        // before returning. Joining also guarantees that the callback has finished before the test
        // goes on.
        std::thread worker([&] { _context.queries.at(query).callback(std::move(shots)); });
        worker.join();
    }

    void Fail(std::size_t query)
    {
        // The error is handed over as an exception pointer and not thrown, since an exception
        // leaving the thread function would end the process.
        std::thread worker(
            [&] { _context.queries.at(query).onError(std::make_exception_ptr(std::runtime_error("disk I/O error"))); });
        worker.join();
    }

    simulation::test::FakeShotScoreContext _context;
    simulation::ShotScoreCalculate _score{_context};
    simulation::ShotsDataLoad _playerData{_context, &_score};
    simulation::FlightsModel _flights;
};

TEST_F(ShotsDataLoadTest, StoredShotsAreAskedForOnceAndAppliedOnTheMainThread)
{
    _playerData.UpdateTargetDistance("7I", false);
    ASSERT_EQ(_context.queries.size(), 1u);
    EXPECT_EQ(_context.queries[0].userId, 42);
    EXPECT_EQ(_context.queries[0].clubTypeId, "7I");
    EXPECT_EQ(_context.queries[0].activityId, "7");
    EXPECT_TRUE(Logged("Start Get Shots!"));

    // A second refresh while the answer is on its way asks nothing more.
    _playerData.UpdateTargetDistance("7I", false);
    EXPECT_EQ(_context.queries.size(), 1u);

    Answer(0, StoredShots(141, 145));
    // The callback has already run at this point, but the totals change on the main thread alone,
    // so nothing is visible before Step.
    EXPECT_FALSE(_playerData.CheckExistsTotalDistance("7I")) << "the worker only hands the answer over";
    Step();
    ASSERT_TRUE(_playerData.CheckExistsTotalDistance("7I"));
    EXPECT_EQ(_playerData.TotalDistances().at("7I").size(), 5u);
    // Five stored shots leave 20 - 5 = 15 to play.
    EXPECT_TRUE(_context.ShowsRemaining(15));
    EXPECT_EQ(_context.LastTarget(), 0.0f);
    EXPECT_TRUE(Logged("Done Get Shots!"));
    EXPECT_FALSE(_playerData.IsLoading("7I"));

    // With totals, a refresh counts down without asking the store again.
    _playerData.UpdateTargetDistance("7I", false);
    EXPECT_EQ(_context.queries.size(), 1u);
    EXPECT_TRUE(_context.ShowsRemaining(15));
}

TEST_F(ShotsDataLoadTest, TwentyShotsWithTheSessionsFlightsGiveTheTarget)
{
    // The 18 stored shots and these two counted flights make exactly twenty. If either 200 below
    // were included, the target would come out higher.
    _flights.AddFlight(Flight("7I", 149.0f));
    _flights.AddFlight(Flight("7I", 150.0f));
    _flights.AddFlight(Flight("7I", 200.0f, false)); // not counted
    _flights.AddFlight(Flight("8I", 200.0f));        // another club

    _playerData.UpdateTargetDistance("7I", false);
    Answer(0, StoredShots(131, 148));
    Step();
    // 131..150: the ten longest (141..150) give 145.5 + 2.87 = 148.37 -> 148.
    EXPECT_EQ(_playerData.GetTargetDistanceByClubType("7I"), 148.0);
    EXPECT_EQ(_playerData.TotalDistances().at("7I").size(), 10u);
    EXPECT_TRUE(_context.ShowsScore());
    EXPECT_EQ(_context.LastTarget(), 148.0f);
    EXPECT_TRUE(Logged("Done Calculate Target Distance with shot count >= 20!"));

    // The player's shots of that club are now scored against the target.
    _score.CalculateShotScoreNonDriver(Flight("7I", 148.0f));
    EXPECT_EQ(_score.GetShotScore(), 100.0f);
    // The previous score was 100, so this shows that a club without a target sets the score to 0
    // and does not leave the last result standing.
    _score.CalculateShotScoreNonDriver(Flight("8I", 148.0f));
    EXPECT_EQ(_score.GetShotScore(), 0.0f) << "a club without a target scores 0";
}

TEST_F(ShotsDataLoadTest, StoredShotsBeyondTwentyUseTheLongerHalf)
{
    _playerData.UpdateTargetDistance("6I", false);
    Answer(0, StoredShots(101, 125));
    Step();
    // 25 shots: the 12 longest (114..125) give 119.5 + 3.45 = 122.95 -> 123.
    EXPECT_EQ(_playerData.GetTargetDistanceByClubType("6I"), 123.0);
    // The list ends up with 12 entries, the number of longest shots used for the target. The
    // guest's list differs: with 25 shots it keeps the 13 that were left over.
    EXPECT_EQ(_playerData.TotalDistances().at("6I").size(), 12u);
}

TEST_F(ShotsDataLoadTest, AnswerArrivingAfterARemovalIsDropped)
{
    _playerData.UpdateTargetDistance("7I", false);
    // The removal comes while the first query is still open. It makes that answer stale, and it
    // sends no query of its own, as the count of 2 further down confirms.
    _playerData.UpdateTargetDistance("7I", true);
    Answer(0, StoredShots(141, 145));
    Step();
    EXPECT_FALSE(_playerData.CheckExistsTotalDistance("7I"));

    _playerData.UpdateTargetDistance("7I", false);
    ASSERT_EQ(_context.queries.size(), 2u) << "the next refresh asks again";
    Answer(1, StoredShots(141, 143));
    Step();
    // Three totals, not eight: the five from the dropped answer did not come back with the second
    // one.
    EXPECT_EQ(_playerData.TotalDistances().at("7I").size(), 3u);
}

TEST_F(ShotsDataLoadTest, SceneChangeDropsEverythingIncludingAnswersOnTheirWay)
{
    _playerData.UpdateTargetDistance("7I", false);
    Answer(0, StoredShots(131, 150));
    Step();
    ASSERT_TRUE(_playerData.CheckExistsTargetDistance("7I"));
    // Leaves a second query open, so that the clear below has to deal both with finished data and
    // with an answer still to come.
    _playerData.UpdateTargetDistance("8I", false);

    _playerData.ClearDictionary();
    // Clearing also resets the display, so no target from the previous scene stays on show.
    EXPECT_EQ(_context.LastTarget(), 0.0f);
    Answer(1, StoredShots(131, 150));
    Step();
    EXPECT_TRUE(_playerData.TotalDistances().empty());
    EXPECT_TRUE(_playerData.TargetDistances().empty());
}

TEST_F(ShotsDataLoadTest, FailedQueryIsLoggedAndAskedAgainAtTheNextRefresh)
{
    _playerData.UpdateTargetDistance("7I", false);
    Fail(0);
    // The failure is logged on the worker thread, before Step has run.
    EXPECT_TRUE(Logged("disk I/O error"));
    Step();
    EXPECT_FALSE(_playerData.CheckExistsTotalDistance("7I"));
    // The loading mark must be lifted after a failure as well; while it is set, a refresh asks
    // nothing, and the club could not be loaded again.
    EXPECT_FALSE(_playerData.IsLoading("7I"));
    _playerData.UpdateTargetDistance("7I", false);
    EXPECT_EQ(_context.queries.size(), 2u);
}

TEST_F(ShotsDataLoadTest, ShotsAfterLoadingCollectUntilTheTwentieth)
{
    _playerData.UpdateTargetDistance("7I", false);
    Answer(0, StoredShots(131, 148));
    Step();
    ASSERT_TRUE(_context.ShowsRemaining(2));

    // The flight has to be stored first: SetDataToListDistance receives just the club id and finds
    // the new shot in the session's flights. One call adds one total, which takes the count from 2
    // to 1.
    _flights.AddFlight(Flight("7I", 160.4f));
    _playerData.SetDataToListDistance("7I");
    EXPECT_TRUE(_context.ShowsRemaining(1));
    _flights.AddFlight(Flight("7I", 170.0f));
    _playerData.SetDataToListDistance("7I");
    // New shots enter unrounded: the ten longest 170, 160.4, 148..141 give 148.64 + 8.80 -> 157.
    EXPECT_EQ(_playerData.GetTargetDistanceByClubType("7I"), 157.0);
    EXPECT_EQ(_playerData.TotalDistances().at("7I").size(), 10u);
    EXPECT_TRUE(_context.ShowsScore());
    EXPECT_EQ(_context.LastTarget(), 157.0f);

    // With a target nothing more is collected.
    _playerData.SetDataToListDistance("7I");
    EXPECT_EQ(_playerData.TotalDistances().at("7I").size(), 10u);
}

TEST_F(ShotsDataLoadTest, TheDriverNeverCollects)
{
    // The driver is scored by bands and needs no target, so no query goes out and the display
    // switches to the score at once.
    _playerData.UpdateTargetDistance("DR", false);
    EXPECT_TRUE(_context.queries.empty());
    EXPECT_TRUE(_context.ShowsScore());
    EXPECT_EQ(_context.LastTarget(), 0.0f);
    _flights.AddFlight(Flight("DR", 250.0f));
    _playerData.SetDataToListDistance("DR");
    EXPECT_FALSE(_playerData.CheckExistsTotalDistance("DR"));
}

TEST_F(ShotsDataLoadTest, ActivityThatDoesNotCountScoresLeavesOutTheSessionsFlights)
{
    data::Activity activity;
    activity.Id = 9;
    activity.IsIncludeShotScore = false;
    _context.activity = activity;
    // This flight is marked as counted, yet the activity overrides that: the two stored shots are
    // the whole list after loading, and a later flight is not added either.
    _flights.AddFlight(Flight("7I", 150.0f));
    _playerData.UpdateTargetDistance("7I", false);
    EXPECT_EQ(_context.queries.at(0).activityId, "9");
    Answer(0, StoredShots(141, 142));
    Step();
    EXPECT_EQ(_playerData.TotalDistances().at("7I").size(), 2u);
    _flights.AddFlight(Flight("7I", 150.0f));
    _playerData.SetDataToListDistance("7I");
    EXPECT_EQ(_playerData.TotalDistances().at("7I").size(), 2u);
}

TEST_F(ShotsDataLoadTest, GuestsGoToTheGuestData)
{
    _context.loggedIn = false;
    _playerData.UpdateTargetDistance("7I", false);
    EXPECT_TRUE(_context.queries.empty());
    // The countdown comes from the guest's own totals, which are empty here, so all 20 shots
    // remain.
    EXPECT_TRUE(_context.ShowsRemaining(20));
    // An empty club id returns before the display is touched, so the single tile is the one from
    // the call before.
    _playerData.UpdateTargetDistance("", false);
    EXPECT_EQ(_context.tiles.size(), 1u) << "an absent club does nothing";
}

} // namespace
