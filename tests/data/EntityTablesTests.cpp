/*
 * Checks the entity classes and the tables they are stored in: shots, activities, sessions, users,
 * friends and the history summary. Tests of pure record logic run without a database, while those
 * on EntityTablesTests get fresh tables for each test. The table tests usually build linked
 * records, write them, empty the identity map and select again, so that what they check comes from
 * the rows and not from objects still in memory.
 */
#include "accounts/LoginManager.h"
#include "app/log/LogCapture.h"
#include "data/Activity.h"
#include "data/DatabaseManager.h"
#include "data/Friend.h"
#include "data/HistoryActivityData.h"
#include "data/Session.h"
#include "data/Shot.h"
#include "data/ShotFlightDataConverter.h"
#include "data/User.h"
#include "data/db/DbTestFolder.h"
#include "data/mapper/MapperErrors.h"
#include "data/mapper/TableAccess.h"
#include "simulation/clubs/Club.h"

#include <gtest/gtest.h>

namespace data
{
namespace
{

using Rules = simulation::GAME_RULES_TYPE;

// Runs the action and returns the message of the exception it throws. If nothing is thrown the
// result is "no error", so a comparison with the expected message fails visibly. Only exceptions
// derived from std::exception are caught.
std::string ErrorOf(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (const std::exception& error)
    {
        return error.what();
    }
    return "no error";
}

/// A fresh database with the entity tables and an empty identity map.
class EntityTablesTests : public test::DbTestFolder
{
  protected:
    void SetUp() override
    {
        // The base class goes first, then the identity map is emptied and the database opened,
        // since the tables can only be created in an open database. A failed ASSERT here keeps the
        // test body from running.
        DbTestFolder::SetUp();
        DataEntry::ClearInstances();
        ASSERT_TRUE(DatabaseManager::InitNow());
        ASSERT_TRUE(TableAccess::CreateTable<Shot>());
        ASSERT_TRUE(TableAccess::CreateTable<Activity>());
        ASSERT_TRUE(TableAccess::CreateTable<Session>());
        ASSERT_TRUE(TableAccess::CreateTable<User>());
        ASSERT_TRUE(TableAccess::CreateTable<Friend>());
    }

    void TearDown() override
    {
        // Login state and identity map are static and outlive the fixture, so both are reset
        // before the base class finishes its own clean-up.
        accounts::LoginManager::ClearLoginState();
        DataEntry::ClearInstances();
        DbTestFolder::TearDown();
    }
};

// ---- Shot ------------------------------------------------------------------------------------

TEST(ShotTests, ServerSafeClubNames)
{
    // The degree sign is two bytes in UTF-8, C2 B0, and becomes the three characters "%B0"; "#"
    // becomes "%23".
    EXPECT_EQ(Shot::ConvertClubNameToServerSafe("LW 60\xC2\xB0"), "LW 60%B0");
    EXPECT_EQ(Shot::ConvertClubNameToServerSafe("Wedge #2"), "Wedge %232");
    EXPECT_EQ(Shot::ConvertClubNameToServerSafe("#1 56\xC2\xB0"), "%231 56%B0");
    EXPECT_EQ(Shot::ConvertClubNameFromServerSafe("LW 60%B0"), "LW 60\xC2\xB0");
    EXPECT_EQ(Shot::ConvertClubNameFromServerSafe(""), "");

    app::test::LogCapture log;
    // Twenty letters go in and the first sixteen, A to P, come out, with one log line about the
    // cut.
    EXPECT_EQ(Shot::ConvertClubNameToServerSafe("ABCDEFGHIJKLMNOPQRST"), "ABCDEFGHIJKLMNOP");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("ClubNameServerSafe::ClubName is too large, sending truncated string"),
              std::string::npos);
    // The cap would fall inside "%B0" or "%23": the name is cut before the escape.
    EXPECT_EQ(Shot::ConvertClubNameToServerSafe("Lob Wedge 640 \xC2\xB0"), "Lob Wedge 640 ");
    // Fourteen characters stand before the "#". With "%23" the text would reach 17, over the limit
    // of 16, so it ends at 14 and not in the middle of the escape.
    EXPECT_EQ(Shot::ConvertClubNameToServerSafe("Lob Wedge 64  #X"), "Lob Wedge 64  ");
}

TEST(ShotTests, ScoreDistanceAndClubDescription)
{
    Shot shot;
    // A negative score is stored as -1, whatever its size; -1 is also the score a new shot has.
    shot.SetChallengeScore(-3.0f);
    EXPECT_EQ(shot.Score, -1.0f);
    shot.SetChallengeScore(12.0f);
    // The 12 replaced the -1, but 15 does not replace the 12.
    shot.SetChallengeScore(15.0f);
    EXPECT_EQ(shot.Score, 12.0f);

    shot.XOffset = 3.0f;
    shot.YOffset = 4.0f;
    EXPECT_EQ(shot.DistanceToPin(), 5.0f);

    // No club type is set, so the id is that of the undefined club, while brand and model still
    // come from the shot.
    shot.ClubBrand = "Acme";
    shot.ClubModel = "X1";
    const simulation::ClubInfo undefined = shot.ClubInfo();
    EXPECT_EQ(undefined.ClubId, simulation::Club::UndefinedClubInfo().ClubId);
    EXPECT_EQ(undefined.ClubBrand, "Acme");
    EXPECT_EQ(undefined.ClubModel, "X1");
}

TEST_F(EntityTablesTests, FlightRecordAndShotConvertBothWays)
{
    simulation::TFlightData flight;
    flight.esnShotId = 31;
    flight.carry = 150.5f;
    flight.roll = 10.25f;
    flight.side = -2.5f;
    flight.horizontalAngle = 99.0f; // not read: the shot takes `side`
    flight.backSpin = 4200.0f;
    flight.totalSpeedMPH = 120.0f;
    flight.launchAngle = 14.0f;
    flight.clubSpeed = 90.0f;
    flight.isLefty = true;
    flight.dateOfHit = engine::DateTime(2024, 3, 5, 14, 7, 9);
    flight.faceToPath3p = 1.5f;
    flight.clubHeadSpeed3p = 88.0f;
    flight.swingLength = 1;
    flight.eventPlayer = "Ann";
    flight.weatherDataJson = R"({"WindSpeed":3})";
    flight.isIncludeShotScore = false;
    flight.ClubInfo = simulation::Club::GetClubInfoById("7I");

    const Converters::ShotFlightDataConverter converter;
    const std::shared_ptr<Shot> shot = converter.Convert(flight);
    // The sum of carry and roll, 150.5 + 10.25.
    EXPECT_EQ(shot->TotalDistance, 160.75f);
    EXPECT_EQ(shot->HorizontalLaunchAngle, -2.5f);
    EXPECT_EQ(shot->Dexterity, "L");
    EXPECT_EQ(shot->UnitOfMeasure, "I");
    // The flight's face-to-path value is kept in the shot's face angle field, and the way back
    // below returns it to faceToPath3p.
    EXPECT_EQ(shot->FaceAngle3p, 1.5f);
    EXPECT_EQ(shot->ClubTypeId, "7I");
    // The flight's shot number serves as the record id, so the new shot can be found in the
    // identity map under 31.
    EXPECT_EQ(shot, DataEntry::FindInstance<Shot>(31));

    // A shot number already stored updates that row.
    ASSERT_TRUE(TableAccess::InsertOrUpdate(*shot));
    flight.carry = 151.0f;
    // The same shot number gives the same object with the new carry, which is why the next save
    // updates the row and the table still has one.
    EXPECT_EQ(converter.Convert(flight), shot);
    ASSERT_TRUE(TableAccess::InsertOrUpdate(*shot));
    EXPECT_EQ(TableAccess::SelectAll<Shot>()->size(), 1u);

    const simulation::TFlightData back = converter.Convert(*shot);
    EXPECT_EQ(back.esnShotId, 31);
    EXPECT_EQ(back.carry, 151.0f);
    EXPECT_EQ(back.side, -2.5f);
    // Both angle fields are filled from the one value the shot kept, so the 99 set at the start
    // does not return.
    EXPECT_EQ(back.horizontalAngle, -2.5f);
    EXPECT_TRUE(back.isLefty);
    EXPECT_EQ(back.dateOfHit, flight.dateOfHit);
    EXPECT_EQ(back.faceToPath3p, 1.5f);
    EXPECT_EQ(back.clubHeadSpeed3p, 88.0f);
    // A measurement the flight never had stays empty and does not turn into 0.
    EXPECT_FALSE(back.attackAngle3p.has_value());
    EXPECT_EQ(back.swingLength, 1);
    EXPECT_EQ(back.eventPlayer, "Ann");
    EXPECT_EQ(back.weatherDataJson, flight.weatherDataJson);
    EXPECT_FALSE(back.isIncludeShotScore);
    EXPECT_EQ(back.ClubInfo.ClubId, "7I");
    EXPECT_EQ(back.ESN, "") << "no activity, no serial of the measuring unit";

    // The record read back names the unit its activity stored, which decides an export's layout.
    const auto activity = DataEntry::GetInstance<Activity>(77);
    activity->Esn = "RF02107C03";
    shot->SetActivity(activity);
    EXPECT_EQ(converter.Convert(*shot).ESN, "RF02107C03");
}

TEST_F(EntityTablesTests, ShotRowsKeepTheirActivityUserAndDefaults)
{
    std::shared_ptr<User> user = DataEntry::Create<User>(1);
    user->MorvaneId = "acc-1";
    ASSERT_TRUE(TableAccess::Insert(*user));
    std::shared_ptr<Activity> activity = DataEntry::Create<Activity>(20);
    activity->Esn = "ESN-20";
    activity->TypeId = 101;
    ASSERT_TRUE(TableAccess::Insert(*activity));
    std::shared_ptr<Shot> shot = DataEntry::Create<Shot>(21);
    shot->SetActivity(activity);
    shot->SetUser(user);
    ASSERT_TRUE(TableAccess::Insert(*shot));
    EXPECT_EQ(shot->Esn(), "ESN-20");
    // SetActivity also entered the shot in the activity's own list, so the link holds in both
    // directions.
    ASSERT_EQ(activity->Shots().size(), 1u);

    // Without this the select below could be answered from objects still in memory, and the
    // defaults and links would prove nothing about the row.
    DataEntry::ClearInstances();
    const std::shared_ptr<Shot> read = TableAccess::Select<Shot>(21);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Score, -1.0f);
    EXPECT_EQ(read->SwingLength, 3);
    EXPECT_FALSE(read->ClubHeadSpeed3p.has_value());
    EXPECT_EQ(read->MorvaneId(), "acc-1");
    ASSERT_NE(read->Activity(), nullptr);
    // Loading the shot also loads its activity and puts the shot into that activity's list, as the
    // same object.
    EXPECT_EQ(read->Activity()->Shots().front(), read);
    // The shot joined the list while it was read, so adding it by hand is a duplicate, which is
    // refused with an exception.
    EXPECT_EQ(ErrorOf([&] { read->Activity()->AddShot(*read); }), "Shot with ID 21 is already added to activity with ID 20");
    // Taking the activity away from the shot must remove the shot from the activity's list as
    // well.
    read->SetActivity(nullptr);
    EXPECT_TRUE(DataEntry::FindInstance<Activity>(20)->Shots().empty());
}

// ---- Activity and session --------------------------------------------------------------------

TEST(ActivityTests, OldTypeIdsAreConvertedBeforeTheRowIsWritten)
{
    struct Case
    {
        int type, subType, newType, newSubType;
    };
    // The first four cases carry old type ids and have both numbers replaced, for example 10 with
    // 0 becomes 101 with 201. The last is already in the new numbering and must pass through
    // unchanged, even with sub type 5.
    for (const Case& c : {Case{10, 0, 101, 201}, Case{11, 2, 103, 203}, Case{4, 7, 102, 102}, Case{1, 0, 101, 101},
                          Case{102, 5, 102, 5}})
    {
        Activity activity;
        activity.TypeId = c.type;
        activity.SubTypeId = c.subType;
        activity.WillBeSavedToDatabase();
        EXPECT_EQ(activity.TypeId, c.newType) << c.type;
        EXPECT_EQ(activity.SubTypeId, c.newSubType) << c.type;
    }
    Activity unknown;
    unknown.TypeId = 2;
    // A type that is neither new nor convertible stops the save with an exception, so no row with
    // an unknown type is written.
    EXPECT_EQ(ErrorOf([&] { unknown.WillBeSavedToDatabase(); }),
              "Type ID 2 is not supported and cannot be converted to conform to the new standard");
}

TEST(ActivityTests, GameRulesMapping)
{
    EXPECT_EQ(Activity::GetTypeIdForGameRulesType(Rules::Bullseye), 102);
    EXPECT_EQ(Activity::GetSubTypeIdForGameRulesType(Rules::Bullseye), 103);
    EXPECT_EQ(Activity::GetSubTypeIdForGameRulesType(Rules::BagMapping), 102);
    EXPECT_EQ(Activity::GetChallengesSubTypeForGameRulesType(Rules::LongDrive), Activity::ChallengesSubType::LongestDrive);
    EXPECT_EQ(Activity::GetGameRulesForTypeId(103, 202), Rules::BagMapping);
    // Type 101 takes an unknown sub type as Practice, whereas type 102 throws for a sub type that
    // is not its own.
    EXPECT_EQ(Activity::GetGameRulesForTypeId(101, 999), Rules::Practice);
    EXPECT_EQ(ErrorOf([] { (void)Activity::GetGameRulesForTypeId(102, 201); }),
              "Sub type ID 201 for type ID 102 is not supported");
    EXPECT_EQ(ErrorOf([] { (void)Activity::GetGameRulesForTypeId(104, 1); }), "Type ID 104 is not supported");
    EXPECT_EQ(ErrorOf([] { (void)Activity::GetTypeIdForGameRulesType(Rules::None); }),
              "Game rules type None is not supported");
    EXPECT_EQ(ErrorOf([] { (void)Activity::GetChallengesSubTypeForGameRulesType(Rules::Practice); }),
              "Game rules type Practice has no match for challenges sub types");
}

TEST(ActivityTests, EventFlagAndDuration)
{
    Activity activity;
    activity.GameModeFlag = 2;
    // Switching the event off clears flag 1 only. With flag 2 the call changes nothing and the
    // activity still counts as an event.
    activity.SetIsEvent(false);
    EXPECT_EQ(activity.GameModeFlag, 2);
    EXPECT_TRUE(activity.IsEvent());
    activity.GameModeFlag = 1;
    activity.SetIsEvent(false);
    EXPECT_EQ(activity.GameModeFlag, 0);

    activity.StartTime = engine::DateTime(2024, 3, 5, 10, 0, 0);
    // Five minutes, 30 seconds and 900 milliseconds give 330: the fraction is dropped, not rounded
    // up to 331.
    activity.EndTime = engine::DateTime(2024, 3, 5, 10, 5, 30, 900);
    EXPECT_EQ(activity.Duration(), 330);
}

TEST_F(EntityTablesTests, AdditionalDataCorrectionsAreStoredOnce)
{
    std::shared_ptr<Activity> activity = DataEntry::Create<Activity>(1);
    activity->TypeId = 102;
    // A bare word instead of an object. Saving wraps it as the scoring mode, adds the game mode
    // flag and writes the result back into the record.
    activity->AdditionalData = "TopScore";
    ASSERT_TRUE(TableAccess::InsertOrUpdate(*activity));
    // In a raw string the backslashes are real characters, so the stored text contains escaped
    // quotes.
    EXPECT_EQ(activity->AdditionalData, R"({\"ScoringMode\":\"TopScore\",\"GameModeFlag\":0})");
    const std::string stored = activity->AdditionalData;
    // The second save meets text that is already corrected and must not wrap it again.
    ASSERT_TRUE(TableAccess::InsertOrUpdate(*activity));
    EXPECT_EQ(activity->AdditionalData, stored);

    std::shared_ptr<Activity> flagged = DataEntry::Create<Activity>(2);
    flagged->TypeId = 102;
    // Here the flag exists only inside the text; saving copies it into GameModeFlag.
    flagged->AdditionalData = R"({\"GameModeFlag\":2})";
    ASSERT_TRUE(TableAccess::InsertOrUpdate(*flagged));
    EXPECT_EQ(flagged->GameModeFlag, 2);
    DataEntry::ClearInstances();
    EXPECT_EQ(TableAccess::Select<Activity>(2)->GameModeFlag, 2);
    EXPECT_EQ(TableAccess::Select<Activity>(1)->AdditionalData, stored);
}

TEST_F(EntityTablesTests, LinksBetweenSessionsActivitiesAndSubActivities)
{
    std::shared_ptr<Session> session = DataEntry::Create<Session>(1);
    session->SetUuid("AbC-123");
    ASSERT_TRUE(TableAccess::Insert(*session));
    EXPECT_TRUE(session->IsPulled);

    std::shared_ptr<Activity> main = DataEntry::Create<Activity>(10);
    main->TypeId = 103;
    // Differs from the session's uuid only in case and still finds it, so the comparison ignores
    // case.
    main->SetSessionUuid("ABC-123");
    EXPECT_EQ(main->Session(), session);
    // The session lists the activity too, although only the activity was told about the link.
    ASSERT_EQ(session->Activities().size(), 1u);

    std::shared_ptr<Activity> a = DataEntry::Create<Activity>(11);
    std::shared_ptr<Activity> b = DataEntry::Create<Activity>(12);
    std::shared_ptr<Activity> c = DataEntry::Create<Activity>(13);
    a->SetParent(main);
    b->SetParent(main);
    // This makes a tree of two levels: 11 and 12 below 10, and 13 below 12. Called with true, the
    // walk includes the starting activity, so the list begins with 10.
    c->SetParent(b);
    std::vector<int> ids;
    for (const auto& activity : main->GetSubactivitiesRecursively(true))
        ids.push_back(activity->Id);
    EXPECT_EQ(ids, (std::vector<int>{10, 11, 12, 13}));

    // A uuid that no session has ends the old link on both sides.
    main->SetSessionUuid("unknown");
    EXPECT_EQ(main->Session(), nullptr);
    EXPECT_TRUE(session->Activities().empty());

    // A stored session keeps the stored pulled flag; the parent is written as 0 when none.
    session->IsPulled = false;
    ASSERT_TRUE(TableAccess::Update(*session));
    ASSERT_TRUE(TableAccess::Insert(*main));
    DataEntry::ClearInstances();
    EXPECT_FALSE(TableAccess::Select<Session>(1)->IsPulled);
    // Having no parent does not read back as null: Parent() returns a record with id 0.
    EXPECT_EQ(TableAccess::Select<Activity>(10)->Parent()->Id, 0);
}

// ---- User and friend -------------------------------------------------------------------------

TEST(UserRecordTests, ANewUserIsAGuestWithItsOwnKey)
{
    User user;
    EXPECT_EQ(user.Status, 2);
    EXPECT_EQ(user.Action, "update");
    EXPECT_TRUE(user.Friends().empty());
    EXPECT_EQ(user.UserKey.size(), 24u);
    // Each new user gets a key of its own, so a second one made on the spot must differ.
    EXPECT_NE(User().UserKey, user.UserKey);
    EXPECT_FALSE(user.IsDeleted);
    user.BirthDate = "1990-01-01";
    // Setting this status also empties the birth date filled in just before.
    user.SetUserStatus(8);
    EXPECT_EQ(user.Status, 8);
    EXPECT_EQ(user.BirthDate, "");
}

TEST(UserRecordTests, NamesAndTheSessionTokenAreStoredProtected)
{
    User user;
    user.SetUserName("ann.smith");
    user.SetEmail("ann@example.org");
    user.SetSessionToken("token-123");
    EXPECT_EQ(user.UserName(), "ann.smith");
    EXPECT_EQ(user.Email(), "ann@example.org");
    EXPECT_EQ(user.SessionToken(), "token-123");
    // The getters return the plain text, but the fields that go into the table must not contain it
    // in readable form.
    EXPECT_EQ(user.UserNameProtected.find("ann"), std::string::npos);
    EXPECT_EQ(user.SessionTokenProtected.find("token"), std::string::npos);
    // An empty name is kept as an empty text and reads back as one.
    user.SetUserName("");
    EXPECT_EQ(user.UserNameProtected, "");
    EXPECT_EQ(user.UserName(), "");
}

TEST_F(EntityTablesTests, UserRowsReadBackWithTheirKeyFriendsAndProtectedFields)
{
    std::shared_ptr<User> four = DataEntry::Create<User>(4);
    std::shared_ptr<User> nine = DataEntry::Create<User>(9);
    std::shared_ptr<User> master = DataEntry::Create<User>(1);
    master->SetFriends({four, nine});
    // The friend list is written as the friends' ids, in list order.
    EXPECT_EQ(master->FriendListJson(), "[4,9]");
    // Once friend objects are set, an empty list in JSON form does not remove them.
    master->SetFriendListJson("[]");
    EXPECT_EQ(master->Friends().size(), 2u);
    master->SetFirstName("Ann");
    master->SetSessionToken("secret-token");
    master->NickName = "ann";
    ASSERT_TRUE(TableAccess::Insert(*master));
    // The key is remembered before the map is emptied, to show that the row keeps it and that
    // loading does not produce a new one.
    const std::string key = master->UserKey;

    DataEntry::ClearInstances();
    const std::shared_ptr<User> read = TableAccess::Select<User>(master->Id);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->UserKey, key);
    EXPECT_EQ(read->FirstName(), "Ann");
    EXPECT_EQ(read->SessionToken(), "secret-token");
    // Users 4 and 9 were never inserted, so the list must come from the ids in the master's own
    // row.
    EXPECT_EQ(read->FriendListJson(), "[4,9]");

    // A token an older version stored in the clear still reads.
    ASSERT_TRUE(DatabaseManager::TryExecuteQuery("UPDATE \"User\" SET `session` = ? WHERE `id` = ?",
                                                 {std::string("clear-token"), std::to_string(read->Id)}));
    {
        app::test::LogCapture log;
        DataEntry::ClearInstances();
        EXPECT_EQ(TableAccess::Select<User>(1)->SessionToken(), "clear-token");
    }

    std::shared_ptr<Friend> link = DataEntry::Create<Friend>(7);
    link->MasterUser = TableAccess::Select<User>(1);
    link->User = link->MasterUser->Friends().front();
    ASSERT_TRUE(TableAccess::Insert(*link));
    // The record was created with id 7, but the insert gives it the table's own key, 1, as this is
    // the first friend row.
    EXPECT_EQ(link->Id, 1);
    DataEntry::ClearInstances();
    EXPECT_EQ(TableAccess::Select<Friend>(1)->User->Id, 4);
}

TEST_F(EntityTablesTests, UserFromTheAccountServicesObject)
{
    const nlohmann::json json = {{"nickname", "ann"}, {"username", "ann.smith"}, {"dexterity", "L"},
                                 {"dateOfBirth", "1990-01-01"}, {"esn", "pushed only"}};
    // Given 0, the call makes a new user, who gets id 1. The call with 1 further down returns that
    // same object with the new nickname, so a known user is updated in place.
    const std::shared_ptr<User> user = User::DeserializeUserFromData(json, 0);
    EXPECT_EQ(user->Id, 1);
    EXPECT_EQ(user->NickName, "ann");
    EXPECT_EQ(user->UserName(), "ann.smith");
    EXPECT_EQ(user->Dexterity, "L");
    EXPECT_EQ(user->BirthDate, ""); // push only
    EXPECT_EQ(User::DeserializeUserFromData({{"nickname", "bea"}}, 1), user);
    EXPECT_EQ(user->NickName, "bea");
    // The input holds a backslash followed by "u00b0" as plain characters, and these six become
    // the two UTF-8 bytes of the degree sign.
    EXPECT_EQ(User::FixClubName("56\\u00b0"), "56\xC2\xB0");
}

// ---- History summary -------------------------------------------------------------------------

TEST(HistoryActivityDataTests, DurationRoundsHalvesToEvenAndClubsAreListedOnce)
{
    HistoryActivityData summary(7);
    EXPECT_TRUE(summary.ClubsUsed().empty());
    const engine::DateTime start(2024, 3, 5, 10, 0, 0);
    // A half goes to the even neighbour: 2.5 seconds give 2 and 3.5 give 4, where rounding halves
    // up would make the first 3. An end before the start gives a negative duration.
    for (const auto& [milliseconds, seconds] : {std::pair{2500, 2}, std::pair{3500, 4}, std::pair{-1000, -1}})
    {
        summary.SetTime(start, start.AddMilliseconds(milliseconds));
        EXPECT_EQ(summary.DurationInSeconds(), seconds) << milliseconds;
    }
    summary.AddClub("7 Iron");
    summary.AddClub("Driver");
    // A repeated club is ignored, and the others keep the order in which they were first added.
    summary.AddClub("7 Iron");
    EXPECT_EQ(summary.ClubsUsed(), (std::vector<std::string>{"7 Iron", "Driver"}));
    // Only the start and the end of the text are checked, which leaves the format of the times in
    // between open.
    EXPECT_NE(summary.ToString().find("Activity { ID: 7, Start: "), std::string::npos);
    EXPECT_NE(summary.ToString().find(", Clubs: 7 Iron, Driver }"), std::string::npos);
}

} // namespace
} // namespace data
