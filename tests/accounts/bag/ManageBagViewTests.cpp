/*
 * Runs the bag editor and its statistics tab against a real database in a temporary folder. The
 * fixture opens the database, signs in a user and stores a bag; the tests then add rows by SQL,
 * call the editor and count rows to see what was written. Edits change the objects at once, while
 * the stored shots follow in slices over later frames or in one go when the editor is closed or
 * switched off. The last suite needs no database and checks the colour shown beside a dropdown
 * option.
 */
#include "accounts/LoginManager.h"
#include "accounts/bag/EquipmentSyncManager.h"
#include "accounts/bag/editor/BagStatsView.h"
#include "accounts/bag/editor/ClubSelectionDropdowns.h"
#include "accounts/bag/editor/ManageBagView.h"
#include "app/settings/UnitsConverter.h"
#include "app/threading/ThreadingUtilities.h"
#include "data/DatabaseManager.h"
#include "data/User.h"
#include "data/UserBag.h"
#include "data/UserClub.h"
#include "data/db/DbRow.h"
#include "data/db/DbTestFolder.h"
#include "data/mapper/TableAccess.h"
#include "engine/format/Format.h"
#include "engine/ui/Text.h"
#include "engine/scene/SceneObject.h"
#include "simulation/clubs/Club.h"
#include "support/WebServiceTestFixture.h"

#include <gtest/gtest.h>

namespace accounts
{
namespace
{

using data::DataEntry;
using data::DatabaseManager;
using data::TableAccess;

// More shots than one frame writes, so the edit test can catch the work half done.
constexpr int kShots = 120;

/// A signed-in user with a stored bag, and the bag editor's editing component on an active object.
/// The account service holds no bag, so the synchronisation a close starts ends without writing.
class ManageBagViewTest : public ::test::WebServiceTest
{
  protected:
    ManageBagViewTest()
    {
        // The folders are process-wide settings, so the old ones are kept for the destructor to
        // put back.
        _previousData = engine::Paths::DataFolder();
        _previousConfig = engine::Paths::ConfigFolder();
        // Any database still open has to be closed before the folders move, so that InitNow opens
        // one in the temporary folder.
        DatabaseManager::Shutdown();
        engine::Paths::SetDataFolder(TempPath() / "data");
        engine::Paths::SetConfigFolder(TempPath() / "config");
        Set("db.key", data::test::kTestDbKey);
        // Entries left in memory by an earlier test would otherwise stand in for the rows of this
        // new database.
        DataEntry::ClearInstances();
        // An ASSERT cannot be used in a constructor, so the result is kept and SetUp checks it.
        _dbReady = DatabaseManager::InitNow();

        user = DataEntry::GetInstance<data::User>(1);
        // The shot rows carry this same id in morvaneId; GetUserClubShots is asked for it too.
        user->MorvaneId = "acc-bag";
        user->NickName = "ann";
        (void)TableAccess::InsertOrUpdate(*user);
        LoginManager::SetMasterUser(user);
        LoginManager::SetCurrentUser(user);
        LoginManager::SetUserLoggedIn(true);
        EquipmentSyncManager::ResetProcessState();

        bag = DataEntry::Create<data::UserBag>(1);
        bag->User = user;
        bag->BagName = "MyBag";
        (void)TableAccess::InsertOrUpdate(*bag);
        editor = engine::SceneObject::Create("ManageBagView")->AddComponent<ManageBagView>();
    }

    ~ManageBagViewTest() override
    {
        // Background work is joined first, because it may still be using the database that is shut
        // down below. The folders are restored last, once nothing is open in the temporary ones.
        app::ThreadingUtilities::JoinAll();
        EquipmentSyncManager::ResetProcessState();
        LoginManager::ClearLoginState();
        DatabaseManager::Shutdown();
        DataEntry::ClearInstances();
        engine::Paths::SetDataFolder(_previousData);
        engine::Paths::SetConfigFolder(_previousConfig);
    }

    // A fatal failure here makes GoogleTest skip the test body, so no test runs on a database that
    // did not open.
    void SetUp() override { ASSERT_TRUE(_dbReady); }

    // The ASSERT leaves just this helper; the calling test is marked as failed but goes on.
    static void Exec(const std::string& sql) { ASSERT_TRUE(DatabaseManager::TryExecuteQuery(sql).Ok) << sql; }

    // The query must name its result column "n". A failed query or an empty result gives -1, which
    // keeps it apart from a true count of 0.
    static std::int64_t Count(const std::string& sql)
    {
        const auto result = DatabaseManager::TryExecuteQuery<std::int64_t>(
            sql, {}, [](const data::DbRow& row) { return row.GetInt64("n"); });
        return result.Ok && !result.Rows.empty() ? result.Rows.front() : -1;
    }

    /// The stored 7 iron "Acme Pro" in the collection with `kShots` clean stored shots.
    std::shared_ptr<data::UserClub> IronWithShots()
    {
        Exec("INSERT INTO UserClub (id, userId, clubName, clubType, clubTypeId, clubBrand, clubModel, isDeleted) "
             "VALUES (1, 1, '7 IRON', 'Iron', '7I', 'Acme', 'Pro', 0)");
        // The shots refer to this activity by id 1. They are stored with isDirty = 0, so a 1 found
        // later comes from the editor.
        Exec("INSERT INTO Activity (id, typeId, subTypeId, groupId) VALUES (1, 101, 101, 0)");
        for (int i = 1; i <= kShots; ++i)
            Exec("INSERT INTO Shot (id, activityId, userId, morvaneId, clubName, clubTypeId, clubBrand, clubModel, isDirty, "
                 "isReadyToBeSynchronized) VALUES (" +
                 std::to_string(i) + ", 1, 1, 'acc-bag', '7 IRON', '7I', 'Acme', 'Pro', 0, 1)");
        data::UserClubInBag entry;
        // Place 15 is the collection rather than a slot in the bag; the statistics test relies on
        // the same number to keep a club out of the rows.
        entry.cellNum = 15;
        // The club is referred to by its id, so its row is inserted above first.
        entry.SetClubId(1);
        bag->Clubs.push_back(entry);
        editor->Init(bag);
        // The bag took a copy of the entry, but the test needs the shared club itself to pass to
        // the editor and to watch its fields change.
        return entry.Club;
    }

    std::shared_ptr<data::User> user;
    std::shared_ptr<data::UserBag> bag;
    ManageBagView* editor = nullptr;

  private:
    std::filesystem::path _previousData;
    std::filesystem::path _previousConfig;
    bool _dbReady = false;
};

TEST_F(ManageBagViewTest, AnEditReTagsTheStoredShotsOnTheMainThreadAndMarksThemDirty)
{
    // Follows one edit from "Pro" to "Tour": the club object changes immediately, the 120 shots
    // are rewritten over several frames, and at the end none is left under the old model.
    const auto club = IronWithShots();
    editor->OnClubWasEdited(club, "Acme", "Tour");

    // Nothing runs beside the main thread: the rows wait for the frames.
    EXPECT_EQ(app::ThreadingUtilities::RunningCount(), 0);
    EXPECT_TRUE(editor->HasPendingWrites());
    EXPECT_EQ(club->Model, "Tour");
    Step();
    EXPECT_LT(Count("SELECT COUNT(*) AS n FROM Shot WHERE clubModel = 'Tour'"), kShots) << "written in slices";
    // The limit of ten frames makes writing that never finishes fail the check below instead of
    // hanging the test.
    for (int frame = 0; frame < 10 && editor->HasPendingWrites(); ++frame)
        Step();
    EXPECT_FALSE(editor->HasPendingWrites());

    // Dirty, so the synchronisation sends the new club to the server.
    EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM Shot WHERE clubModel = 'Tour' AND isDirty = 1"), kShots);
    EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM Shot WHERE clubModel = 'Pro'"), 0);
    // The lookup uses the club's new details, so it finds the shots only if club and rows were
    // renamed alike.
    EXPECT_EQ(DatabaseManager::GetUserClubShots("acc-bag", club->ClubInfo()).size(), std::size_t{kShots});
    // The club row is dirty but not yet released for synchronisation, since the editor is still
    // open.
    EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM UserClub WHERE clubModel = 'Tour' AND isDirty = 1 AND "
                    "isReadyToBeSynchronized = 0"),
              1);
}

TEST_F(ManageBagViewTest, ClosingWritesWhatIsPendingAndReleasesTheRows)
{
    // No frame runs between the deletion and DeInit, so the rows checked below can only have been
    // written by the closing itself.
    const auto club = IronWithShots();
    editor->OnClubWasDeleted(club);
    editor->DeInit();

    // Deleting a club moves its name, brand and model together into clubModel, on the club row and
    // on its shots alike. The shots stay stored and can still be matched to the deleted club.
    const std::string unique = "7 IRON Acme Pro";
    EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM Shot WHERE isDirty = 1 AND clubModel = '" + unique + "'"), kShots);
    EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM UserClub WHERE isDeleted = 1 AND clubModel = '" + unique + "'"), 1);
    // Closing also releases the bag row, now with an empty club list because its one club is gone.
    EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM UserBag WHERE isReadyToBeSynchronized = 1 AND clubsJson = '[]'"), 1);
}

TEST_F(ManageBagViewTest, SwitchingTheEditorOffWritesWhatIsPending)
{
    const auto club = IronWithShots();
    editor->OnClubWasEdited(club, "Acme", "Tour");
    // Switching the object off stops its frame updates, so whatever is pending must be written at
    // this moment. The test runs no frame that could do it instead.
    editor->Owner().SetActive(false);
    EXPECT_FALSE(editor->HasPendingWrites());
    EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM Shot WHERE clubModel = 'Tour' AND isDirty = 1"), kShots);
}

TEST_F(ManageBagViewTest, TheStatisticsTabShowsTheBagClubsInCatalogueOrderWithAveragesReadInTheBackground)
{
    // Place 3: the 7 iron with three shots; place 9: a driver without shots; the collection's
    // putter has no row.
    Exec("INSERT INTO UserClub (id, userId, clubName, clubType, clubTypeId, clubBrand, clubModel, isDeleted) VALUES "
         "(1, 1, '7 IRON', 'Iron', '7I', 'Acme', 'Pro', 0), (2, 1, 'DRIVER', 'Driver', 'DR', 'Acme', 'Max', 0), "
         "(3, 1, 'PUTTER', 'Putter', 'PT', 'Acme', 'Flat', 0)");
    Exec("INSERT INTO Activity (id, typeId, subTypeId, groupId) VALUES (1, 101, 101, 0)");
    // The mean is 481 / 3 = 160.33; each total is 10 higher, which gives 170.33.
    const float carries[] = {150.0f, 160.0f, 171.0f};
    for (int i = 0; i < 3; ++i)
        Exec("INSERT INTO Shot (id, activityId, userId, morvaneId, clubName, clubTypeId, clubBrand, clubModel, "
             "carryDistance, totalDistance) VALUES (" +
             std::to_string(i + 1) + ", 1, 1, 'acc-bag', '7 IRON', '7I', 'Acme', 'Pro', " +
             std::to_string(carries[i]) + ", " + std::to_string(carries[i] + 10.0f) + ")");
    // The iron sits in an earlier place than the driver, yet the driver is expected in row 0, so
    // the order cannot come from the places.
    for (const auto& [cell, id] : {std::pair{3, 1}, std::pair{9, 2}, std::pair{15, 3}})
    {
        data::UserClubInBag entry;
        entry.cellNum = cell;
        entry.SetClubId(id);
        bag->Clubs.push_back(entry);
    }
    BagStatsView& stats = BagStatsView::Build(editor->Owner());
    // Reads a label through the row's child objects, so the checks see the text on screen and not
    // the values behind it.
    auto text = [&](int row, const char* name)
    { return stats._clubStatItems[row]->Owner().FindChild(name)->GetComponent<engine::Text>()->text; };

    stats.Init(bag);
    EXPECT_TRUE(stats._clubsContent->ActiveInHierarchy());
    EXPECT_FALSE(stats._emptyBagInfo->ActiveInHierarchy());
    EXPECT_TRUE(stats.IsFilling()) << "one row per frame";
    // Row 1 is still hidden straight after Init, because the rows are filled one per frame.
    EXPECT_FALSE(stats._clubStatItems[1]->Owner().ActiveSelf());
    // Filling the rows and loading the averages end separately, so both are awaited before any
    // text is read.
    ASSERT_TRUE(RunUntil([&] { return !stats.IsFilling() && !stats._clubStatItems[1]->IsLoading(); }));

    EXPECT_EQ(text(0, "ClubName"), "DRIVER");
    EXPECT_EQ(text(1, "ClubName"), "7 IRON");
    EXPECT_EQ(text(1, "ClubModel"), "Acme Pro");
    EXPECT_FALSE(stats._clubStatItems[2]->Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(stats._clubStatItems[1]->Stat().AvgCarry, 160.33333f);
    const auto& units = app::UnitsConverter::Instance();
    const std::string unit = app::UnitsConverter::CurrentDistanceUnitsShort();
    EXPECT_EQ(text(1, "Carry"), engine::Format("{0:F0} {1}", units.GetDistance(160.33333f), unit));
    EXPECT_EQ(text(1, "Total"), engine::Format("{0:F0} {1}", units.GetDistance(170.33333f), unit));
    // Each row loads by itself; the wait above covered just the iron.
    ASSERT_TRUE(RunUntil([&] { return !stats._clubStatItems[0]->IsLoading(); }));
    EXPECT_EQ(text(0, "Carry"), engine::Format("{0:F0} {1}", 0.0f, unit)) << "no shots: 0";

    // A bag with no club in a place shows the empty line and no row.
    bag->Clubs.erase(bag->Clubs.begin(), bag->Clubs.begin() + 2);
    // Only the putter in place 15 is left, and it does not count as a club in the bag.
    stats.ShowStats();
    EXPECT_FALSE(stats._clubsContent->ActiveInHierarchy());
    EXPECT_TRUE(stats._emptyBagInfo->ActiveInHierarchy());
    EXPECT_FALSE(stats._clubStatItems[0]->Owner().ActiveSelf());
}

TEST_F(ManageBagViewTest, AddingADeletedTwinBringsItBackAtTheEndOfTheCollection)
{
    Exec("INSERT INTO UserClub (id, userId, clubName, clubType, clubTypeId, clubBrand, clubModel, isDeleted) "
         "VALUES (5, 1, 'DRIVER', 'Driver', 'DR', 'Acme', 'Max', 1)");
    // Three clubs already hold places, which shows that the returning club is put after them and
    // not in front.
    for (int place = 1; place <= 3; ++place)
    {
        auto club = DataEntry::Create<data::UserClub>(10 + place);
        club->ClubName = "PW";
        data::UserClubInBag entry;
        entry.cellNum = place;
        entry.Club = club;
        bag->Clubs.push_back(entry);
    }
    editor->Init(bag);
    // Name, brand and model equal those of the deleted row 5, which is what makes the new club its
    // twin.
    simulation::ClubInfo info = simulation::Club::GetClubInfoByName("DRIVER");
    info.ClubBrand = "Acme";
    info.ClubModel = "Max";
    editor->OnClubWasAddedToCollection(info);
    // Writes at once, so the count below needs no frames.
    editor->FlushPendingWrites();

    // Finding the club under id 5 shows that the old row was taken back into use and no second one
    // was made.
    const auto revived = DataEntry::FindInstance<data::UserClub>(5);
    ASSERT_NE(revived, nullptr);
    EXPECT_FALSE(revived->IsDeleted);
    ASSERT_EQ(bag->Clubs.size(), 4u);
    EXPECT_EQ(bag->Clubs.back().Club, revived);
    EXPECT_EQ(bag->Clubs.back().cellNum, 15);
    EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM UserClub WHERE id = 5 AND isDeleted = 0"), 1);
}

struct PictureCase
{
    engine::Color option;
    std::optional<engine::Color> picture;
};

class UserSelectionDropdownPictureTest : public ::testing::TestWithParam<PictureCase>
{
};

TEST_P(UserSelectionDropdownPictureTest, ShowsTheOptionColourOpaqueOrNothing)
{
    const auto picture = UserSelectionDropdown::PictureColor(GetParam().option);
    // Has to be fatal, because the checks below read the expected colour, which is empty in the
    // first case.
    ASSERT_EQ(picture.has_value(), GetParam().picture.has_value());
    if (picture)
    {
        EXPECT_FLOAT_EQ(picture->r, GetParam().picture->r);
        EXPECT_FLOAT_EQ(picture->g, GetParam().picture->g);
        EXPECT_FLOAT_EQ(picture->b, GetParam().picture->b);
        EXPECT_FLOAT_EQ(picture->a, 1.0f);
    }
}

// Opaque black is a real picture, while black with zero alpha means none. A zero alpha alone does
// not hide the picture: 0.2, 0.4, 0.6 with alpha 0 is shown opaque.
INSTANTIATE_TEST_SUITE_P(Colours, UserSelectionDropdownPictureTest,
                         ::testing::Values(PictureCase{{0.0f, 0.0f, 0.0f, 0.0f}, std::nullopt},
                                           PictureCase{{0.2f, 0.4f, 0.6f, 0.0f}, engine::Color(0.2f, 0.4f, 0.6f)},
                                           PictureCase{{1.0f, 0.0f, 0.0f, 0.5f}, engine::Color(1.0f, 0.0f, 0.0f)},
                                           PictureCase{{0.0f, 0.0f, 0.0f, 1.0f}, engine::Color(0.0f, 0.0f, 0.0f)}));

} // namespace
} // namespace accounts
