/*
 * Covers the models behind a range session: recorded flights, the clubs used with their colours,
 * and the resynchronising of edited shots. Flights and clubs meet where shots are removed, since
 * the club list is rebuilt from the flights that remain. Several tests listen to the models'
 * events to check their order or number. Login state is static, so the test that uses it clears it
 * before each case and at its end.
 */
#include "accounts/LoginManager.h"
#include "data/Activity.h"
#include "data/Shot.h"
#include "data/User.h"
#include "simulation/clubs/Club.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/game/controllers/ActivityContoller.h"
#include "simulation/game/models/ActivityModel.h"
#include "simulation/game/models/ClubModel.h"
#include "simulation/game/models/FlightsModel.h"
#include "simulation/game/models/GameTypeModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace simulation
{

namespace
{

std::shared_ptr<TFlightData> Record(const std::string& timeOfHit, const ClubInfo& club = {})
{
    auto record = std::make_shared<TFlightData>();
    record->timeOfHit = timeOfHit;
    record->ClubInfo = club;
    // A non-zero carry lets the deletion test see when the value is wiped.
    record->carry = 100.0f;
    return record;
}

TEST(FlightsModelTest, GettersFollowTheListOrTheReplay)
{
    FlightsModel model;
    EXPECT_EQ(model.GetMostRecentFlight(), nullptr);
    EXPECT_EQ(model.GetFlightData(0), nullptr);
    const auto first = Record("1");
    // `AddFlight` returns the index of the new record, counted from 0.
    EXPECT_EQ(model.AddFlight(first), 0);
    EXPECT_EQ(model.AddFlight(Record("2")), 1);
    EXPECT_TRUE(first->dataIsNotDeleted);
    EXPECT_TRUE(model.IsLastFlightOk());
    EXPECT_EQ(model.GetFlightData(0), first);
    EXPECT_EQ(model.GetFlightData(-1), nullptr);
    // With two records, 2 is the first index past the end; it gives null, as a negative index
    // does.
    EXPECT_EQ(model.GetFlightData(2), nullptr);

    const auto replay = Record("replay");
    model.ReplayShotData(replay);
    model.UpdateIsReplayValue(true);
    EXPECT_EQ(model.GetMostRecentFlight(), replay);
    // During a replay the index is ignored: 7 lies outside the list, yet the replay record comes
    // back.
    EXPECT_EQ(model.GetFlightData(7), replay);
}

TEST(FlightsModelTest, DeletionMarksTheFirstMatchingRecordAfterTellingTheListeners)
{
    FlightsModel model;
    const auto first = Record("3.5");
    // Has the same hit time as `first`, so it shows that one deletion marks one record and not
    // every match.
    const auto twin = Record("3.5");
    model.AddFlight(first);
    model.AddFlight(twin);
    std::vector<float> carriesSeen;
    // Copies the carry at the moment of the event. Seeing 100 later proves that listeners run
    // before the record is cleared to 0.
    model.OnFlightWasDeleted.Subscribe([&](TFlightData& record) { carriesSeen.push_back(record.carry); });

    model.DeleteFlight(std::string("no such time"));
    EXPECT_TRUE(carriesSeen.empty());

    model.DeleteFlight(first.get());
    EXPECT_EQ(carriesSeen, std::vector<float>{100.0f});
    EXPECT_FALSE(first->dataIsNotDeleted);
    EXPECT_EQ(first->carry, 0.0f);
    EXPECT_TRUE(twin->dataIsNotDeleted);
    EXPECT_EQ(model.ShotsCount(), 2) << "marked records stay until they are pruned";
}

ClubInfo ClubNamed(const char* name) { return Club::GetClubInfoByName(name); }

TEST(ClubModelTest, UsedClubsKeepTheirColoursAcrossRemovalAndStartOverAfterAReset)
{
    ClubModel model;
    const ClubInfo a = ClubNamed("DRIVER");
    const ClubInfo b = ClubNamed("7 IRON");
    const ClubInfo c = ClubNamed("PW");
    EXPECT_EQ(model.GetClubsColor(a), 0) << "a new club's colour is the one it will get";
    model.AddToUsedClubs(a);
    model.AddToUsedClubs(b);
    model.AddToUsedClubs(c);
    // A repeated club is not added again, so the list stays at three and the colours stay a = 0, b
    // = 1, c = 2.
    model.AddToUsedClubs(b);
    EXPECT_EQ(model.UsedClubs().size(), 3u);
    EXPECT_EQ(model.GetClubsColor(c), 2);

    // The argument is the list of flights that remain. Only `c` still has one, so `a` and `b`
    // leave the used clubs.
    model.CheckClubsAfterShotRemoval({Record("1", c)});
    ASSERT_EQ(model.UsedClubs().size(), 1u);
    EXPECT_TRUE(model.UsedClubs()[0].Equals(c));
    EXPECT_EQ(model.GetClubsColor(a), 0) << "colours stay assigned";
    model.CheckClubsAfterShotRemoval({});
    EXPECT_TRUE(model.UsedClubs().empty());

    model.Reset();
    model.AddToUsedClubs(b);
    // `b` had colour 1 before the reset; as the first club added afterwards it gets 0, which
    // leaves 1 as the next index for `a`.
    EXPECT_EQ(model.GetClubsColor(b), 0);
    EXPECT_EQ(model.GetClubsIndex(a), 1);
}

TEST(ActivityContollerTest, OnlyAChangedShotOfALoggedInUsersActivityIsResynchronised)
{
    struct Case
    {
        bool loggedIn;
        bool withActivity;
        bool dirty;
        bool resynced;
    };
    // The first case meets all three conditions; each later one takes away a single condition: the
    // change, the login, then the activity.
    for (const Case& c : {Case{true, true, true, true}, Case{true, true, false, false},
                          Case{false, true, true, false}, Case{true, false, true, false}})
    {
        accounts::LoginManager::ClearLoginState();
        if (c.loggedIn)
        {
            accounts::LoginManager::SetCurrentUser(std::make_shared<data::User>());
            accounts::LoginManager::SetUserLoggedIn(true);
        }
        ActivityModel activityModel;
        if (c.withActivity)
            activityModel.Activity = std::make_shared<data::Activity>();
        const GameTypeModel gameTypeModel;
        ActivityContoller controller(activityModel, gameTypeModel);
        data::Shot shot;
        shot.IsDirty = c.dirty;
        // Starts out synchronised, so a resync has to clear this flag as well as set the ready
        // flag, and a refused one has to leave both alone.
        shot.IsSynchronized = true;
        controller.ResyncShot(shot);
        EXPECT_EQ(shot.IsReadyToBeSynchronized, c.resynced);
        EXPECT_EQ(shot.IsSynchronized, !c.resynced);
    }
    accounts::LoginManager::ClearLoginState();
}

TEST(ClubModelTest, SettingAnEqualClubRaisesNoEvent)
{
    ClubModel model;
    int updates = 0;
    model.OnCurrentClubUpdated.Subscribe([&](const ClubInfo&) { ++updates; });
    model.CurrentClub(ClubNamed("DRIVER"));
    // A separately fetched club with equal contents, so the comparison has to be by value.
    model.CurrentClub(ClubNamed("DRIVER"));
    EXPECT_EQ(updates, 1);
}

} // namespace

} // namespace simulation
