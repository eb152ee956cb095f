/*
 * Checks how clubs and bags are stored, read back and described. The fixture opens a database in a
 * test folder and creates the user, club and bag tables; its tests pin the column lists, send a
 * bag with its slot list through a row and back, and feed the slot parser bad text. The remaining
 * tests build UserBag and UserClub objects directly in memory, without the fixture, to check slot
 * limits, catalogue loft, matching and sort order. Rows must be inserted before their ids are
 * used, because the slot list refers to clubs by id.
 */
#include "data/DatabaseManager.h"
#include "data/User.h"
#include "data/UserBag.h"
#include "data/UserClub.h"
#include "data/db/DbRow.h"
#include "data/db/DbTestFolder.h"
#include "data/mapper/MapperErrors.h"
#include "data/mapper/TableAccess.h"
#include "simulation/clubs/Club.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace data
{
namespace
{

class EquipmentRecordsTests : public test::DbTestFolder
{
  protected:
    void SetUp() override
    {
        // The base fixture runs first, then the database opens, then the tables are created. A
        // fatal assertion here makes GoogleTest skip the test body, so no test runs against a
        // half-built database.
        DbTestFolder::SetUp();
        ASSERT_TRUE(DatabaseManager::InitNow());
        ASSERT_TRUE(TableAccess::CreateTable<User>());
        ASSERT_TRUE(TableAccess::CreateTable<UserClub>());
        ASSERT_TRUE(TableAccess::CreateTable<UserBag>());
    }

    static std::vector<std::string> Columns(const std::string& table)
    {
        return DatabaseManager::TryExecuteQuery<std::string>("PRAGMA table_info(" + table + ");", {},
                                                             [](const DbRow& row) { return row.GetText("name").value_or(""); })
            .Rows;
    }

    // Inserts a club and hands it back so that the caller can use its Id as the slot reference.
    // The check is EXPECT because GoogleTest's ASSERT macros cannot be used in a function that
    // returns a value.
    static std::shared_ptr<UserClub> StoredClub(const char* name, const char* typeId)
    {
        auto club = DataEntry::Create<UserClub>(0);
        club->ClubName = name;
        club->ClubTypeId = typeId;
        EXPECT_TRUE(TableAccess::Insert(*club));
        return club;
    }
};

TEST_F(EquipmentRecordsTests, TablesKeepTheirColumns)
{
    EXPECT_EQ(Columns("UserClub"),
              (std::vector<std::string>{"id", "userId", "serverId", "clubName", "clubType", "clubTypeId", "clubBrand",
                                        "clubModel", "loft", "lastModified", "isDirty", "isSynchronized",
                                        "isOnServer", "isDeleted", "isReadyToBeSynchronized"}));
    EXPECT_EQ(Columns("UserBag"),
              (std::vector<std::string>{"id", "bagId", "userId", "bagName", "lastModified", "clubsJson", "isDirty",
                                        "isSynchronized", "isOnServer", "isDeleted", "isReadyToBeSynchronized"}));
}

TEST_F(EquipmentRecordsTests, SlotListRoundTripsThroughTheTable)
{
    auto user = DataEntry::Create<User>(0);
    ASSERT_TRUE(TableAccess::Insert(*user));
    auto driver = StoredClub("DRIVER", "DR");
    auto iron = StoredClub("7 IRON", "7I");

    auto bag = DataEntry::Create<UserBag>(0);
    EXPECT_EQ(bag->ClubList(), "[]");
    bag->User = user;
    bag->BagName = "Main";
    bag->Clubs = {{1, driver}, {17, iron}};
    EXPECT_EQ(bag->ClubList(), R"([{\"cellNum\":1,\"ClubId\":)" + std::to_string(driver->Id) +
                                   R"(},{\"cellNum\":17,\"ClubId\":)" + std::to_string(iron->Id) + "}]");
    ASSERT_TRUE(TableAccess::Insert(*bag));
    // The ids are copied out before the pointers are reset, since they are the only way left to
    // find the rows afterwards.
    const std::int32_t bagId = bag->Id;
    const std::int32_t driverId = driver->Id;
    const std::int32_t ironId = iron->Id;
    bag.reset();
    driver.reset();
    iron.reset();

    // Read back from the tables with nothing in memory: each slot's club is the one object of
    // its club row.
    DataEntry::ClearInstances();
    const auto loaded = TableAccess::Select<UserBag>(bagId);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->BagName, "Main");
    ASSERT_EQ(loaded->Clubs.size(), 2u);
    EXPECT_EQ(loaded->Clubs[0].cellNum, 1);
    // Comparing shared pointers tests identity: a second object with equal fields would fail here.
    EXPECT_EQ(loaded->Clubs[0].Club, DataEntry::GetInstance<UserClub>(driverId));
    EXPECT_EQ(loaded->Clubs[0].Club->ClubName, "DRIVER");
    EXPECT_EQ(loaded->Clubs[1].cellNum, 17);
    EXPECT_EQ(loaded->Clubs[1].ClubId(), ironId);
    EXPECT_EQ(loaded->Clubs[1].Club->ClubTypeId, "7I");
    EXPECT_EQ(loaded->GetCurrentMaxSlot(), 17);
}

TEST_F(EquipmentRecordsTests, UnreadableSlotListFailsTheLoadAndEmptyTextsKeepTheList)
{
    auto club = StoredClub("DRIVER", "DR");
    UserBag bag(3);
    bag.Clubs = {{2, club}};
    // Both texts leave the one existing slot in place instead of clearing the list.
    for (const char* keeps : {"", "null"})
    {
        bag.SetClubList(keeps);
        EXPECT_EQ(bag.Clubs.size(), 1u) << keeps;
    }
    // The cases are an unclosed object, an object where an array is expected, a slot number given
    // as text, and an array element that is not an object. The size check after each throw
    // requires that a failed parse leaves the old list whole.
    for (const char* bad : {"{", "{\"cellNum\":1}", "[{\"cellNum\":\"x\",\"ClubId\":1}]", "[3]"})
    {
        EXPECT_THROW(bag.SetClubList(bad), FormatException) << bad;
        EXPECT_EQ(bag.Clubs.size(), 1u) << bad;
    }
    // The row is written with plain SQL so that it can hold a slot list that breaks off in the
    // middle.
    ASSERT_TRUE(DatabaseManager::TryExecuteQuery(
        "INSERT INTO UserBag (id, bagId, clubsJson) VALUES (9, 1, '[{\\\"cellNum\\\":1');"));
    EXPECT_ANY_THROW((void)TableAccess::Select<UserBag>(9));
    EXPECT_FALSE(DataEntry::InstanceExists<UserBag>(9)) << "the row that failed to load is not kept half-filled";
}

TEST(UserBagSlotsTests, HighestSlotAndClubsInBag)
{
    UserBag bag;
    // The result never drops below 14 in these cases: an empty bag and a bag with slots 3 and 14
    // both give 14, while slot 20 raises it to 20. ClubsInBag() draws its line at the same number,
    // keeping 14 and dropping 15.
    EXPECT_EQ(bag.GetCurrentMaxSlot(), 14);
    bag.Clubs = {{3, nullptr}, {14, nullptr}};
    EXPECT_EQ(bag.GetCurrentMaxSlot(), 14);
    bag.Clubs = {{3, nullptr}, {14, nullptr}, {15, nullptr}, {20, nullptr}};
    EXPECT_EQ(bag.GetCurrentMaxSlot(), 20);
    const std::vector<UserClubInBag> inBag = bag.ClubsInBag();
    ASSERT_EQ(inBag.size(), 2u);
    EXPECT_EQ(inBag[0].cellNum, 3);
    EXPECT_EQ(inBag[1].cellNum, 14);
}

TEST(UserClubInfoTests, CatalogueLoftServerIdAndCacheRefresh)
{
    const simulation::ClubInfo catalogue = simulation::Club::GetClubInfoByName("7 IRON");
    ASSERT_GT(catalogue.ClubLoft, 0.0f);

    // With no server id and no loft set, the catalogue loft is used, and Loft itself holds it
    // after the ClubInfo() call.
    UserClub fresh(4);
    fresh.ClubName = "7 IRON";
    fresh.ClubTypeId = catalogue.ClubId;
    EXPECT_EQ(fresh.ClubInfo().ClubLoft, catalogue.ClubLoft);
    EXPECT_EQ(fresh.Loft, catalogue.ClubLoft);
    EXPECT_EQ(fresh.ClubInfo().UserClubId, 4);

    // The same club name with a server id keeps its loft of 0, so the catalogue does not fill it
    // in.
    UserClub uploaded(5);
    uploaded.ClubName = "7 IRON";
    uploaded.ServerId = 12;
    EXPECT_EQ(uploaded.ClubInfo().ClubLoft, 0.0f);
    EXPECT_EQ(uploaded.Loft, 0.0f);

    // The "?" fallback tells an empty brand from an absent one. Changing Brand, Loft or Model
    // after an earlier ClubInfo() call must show in the next one.
    EXPECT_EQ(fresh.ClubInfo().ClubBrand.value_or("?"), "");
    fresh.Brand = "Acme";
    EXPECT_EQ(fresh.ClubInfo().ClubBrand.value_or("?"), "Acme");
    fresh.Loft = 31.5f;
    fresh.Model = "X";
    EXPECT_EQ(fresh.ClubInfo().ClubLoft, 31.5f);
}

TEST(UserClubInfoTests, MatchingByNameBrandAndModel)
{
    UserClub club;
    club.ClubName = "7 Iron";
    club.Brand = "acme";
    EXPECT_TRUE(club.EqualsTo("7 IRON", "ACME", ""));
    // Letter case is ignored, but an absent brand or model does not match an empty one. Only the
    // name accepts nullopt, and then only for a club that has no name.
    EXPECT_FALSE(club.EqualsTo("7 IRON", "ACME", std::nullopt));
    EXPECT_FALSE(club.EqualsTo("7 IRON", std::nullopt, ""));
    EXPECT_FALSE(club.EqualsTo(std::nullopt, "ACME", ""));
    UserClub unnamed;
    EXPECT_TRUE(unnamed.EqualsTo(std::nullopt, "", ""));
}

TEST(UserClubInBagTests, EntriesSortInCatalogueOrderAfterMissingClubs)
{
    auto driver = std::make_shared<UserClub>(1);
    driver->ClubName = "DRIVER";
    auto iron = std::make_shared<UserClub>(2);
    iron->ClubName = "7 IRON";
    // Slot numbers run against the expected order, so sorting by cellNum would fail: the missing
    // club comes first, then DRIVER, then 7 IRON.
    std::vector<UserClubInBag> slots = {{1, iron}, {2, nullptr}, {3, driver}};
    std::sort(slots.begin(), slots.end());
    EXPECT_EQ(slots[0].Club, nullptr);
    EXPECT_EQ(slots[1].Club, driver);
    EXPECT_EQ(slots[2].Club, iron);
    // Swapping the arguments reverses the order, which puts 7 IRON first.
    std::sort(slots.begin(), slots.end(), [](auto& a, auto& b) { return UserClubInBagComparer{}(b, a); });
    EXPECT_EQ(slots[0].Club, iron);
}

} // namespace
} // namespace data
