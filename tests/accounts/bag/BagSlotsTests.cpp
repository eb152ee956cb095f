/*
 * Checks the slot arithmetic of a user's bag, where low slot numbers are places in the bag and 15
 * upward is the collection. Tables of cases drive the operations: a bag is built from a list of
 * slots, one operation runs on it, and both the resulting slots and the reported clubs are
 * compared by club id. Separate tests cover adding to the collection, filling a club from
 * catalogue data and the two lookups.
 */
#include "accounts/bag/BagSlots.h"
#include "data/User.h"
#include "data/UserBag.h"
#include "data/UserClub.h"
#include "simulation/clubs/ClubInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

namespace accounts
{
namespace
{

using data::UserBag;
using data::UserClub;

/// A bag whose club n (id n, from 1) sits in slot slots[n - 1].
UserBag BagWithSlots(const std::vector<std::int32_t>& slots)
{
    UserBag bag(1);
    for (std::size_t i = 0; i < slots.size(); ++i)
    {
        data::UserClubInBag entry;
        entry.cellNum = slots[i];
        entry.Club = std::make_shared<UserClub>(static_cast<std::int32_t>(i + 1));
        bag.Clubs.push_back(std::move(entry));
    }
    return bag;
}

// Sorting by id makes the result independent of the order of entries in the bag. Index i is the
// slot of club i + 1 as long as no club was removed.
std::vector<std::int32_t> SlotsById(const UserBag& bag)
{
    std::vector<std::pair<std::int32_t, std::int32_t>> byId;
    for (const auto& entry : bag.Clubs)
        byId.emplace_back(entry.ClubId(), entry.cellNum);
    std::sort(byId.begin(), byId.end());
    std::vector<std::int32_t> slots;
    for (const auto& [id, slot] : byId)
        slots.push_back(slot);
    return slots;
}

// The ids are sorted because the tests fix which clubs are reported, not in what order.
std::vector<std::int32_t> Ids(const ChangedClubs& clubs)
{
    std::vector<std::int32_t> ids;
    for (const auto& club : clubs)
        ids.push_back(club->Id);
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The bag must hold the id, because the search result is dereferenced directly. The reference
// leads to the club the bag shares, not to a copy.
const UserClub& Club(const UserBag& bag, std::int32_t id)
{
    return *std::find_if(bag.Clubs.begin(), bag.Clubs.end(), [id](const auto& e) { return e.ClubId() == id; })->Club;
}

struct SlotCase
{
    const char* name;
    std::vector<std::int32_t> slots;
    std::function<ChangedClubs(UserBag&)> operation;
    std::vector<std::int32_t> expectedSlots; ///< by club id; a removed club is left out
    // Ids the operation returns, ascending. A removed club is not among them, and a collection
    // club moved into the bag is listed alone even when later clubs shift down.
    std::vector<std::int32_t> expectedChanged;
};

// GoogleTest finds this overload through the namespace of SlotCase and prints the case name
// instead of raw bytes.
void PrintTo(const SlotCase& c, std::ostream* out) { *out << c.name; }

class BagSlotsTest : public ::testing::TestWithParam<SlotCase>
{
};

TEST_P(BagSlotsTest, ChangesTheSlotsAndReportsTheChangedClubs)
{
    const SlotCase& c = GetParam();
    UserBag bag = BagWithSlots(c.slots);
    const ChangedClubs changed = c.operation(bag);
    EXPECT_EQ(SlotsById(bag), c.expectedSlots);
    EXPECT_EQ(Ids(changed), c.expectedChanged);
}

// Slots are listed by club id. Removing club 2 from {15, 16, 17, 18} pulls clubs 3 and 4 down to
// 16 and 17. Putting the bag club from place 4 at 16 in {4, 15, 16, 17} pushes 16 and 17 up by
// one, giving {16, 15, 17, 18}. Reordering 15 to 18 sends club 1 to the end while the others step
// down. Renumbering {3, 21, 17, 30} maps 17, 21 and 30 to 15, 16 and 17 and leaves bag place 3
// alone. Moves that change nothing report no clubs.
INSTANTIATE_TEST_SUITE_P(
    Operations, BagSlotsTest,
    ::testing::Values(
        SlotCase{"RemoveFromTheMiddleOfTheCollection", {15, 16, 17, 18},
                 [](UserBag& b) { return BagSlots::RemoveClub(b, Club(b, 2)); }, {15, 16, 17}, {3, 4}},
        SlotCase{"RemoveTheLastCollectionClub", {3, 15, 16},
                 [](UserBag& b) { return BagSlots::RemoveClub(b, Club(b, 3)); }, {3, 15}, {}},
        SlotCase{"RemoveAClubTheBagDoesNotHold", {15},
                 [](UserBag& b) { return BagSlots::RemoveClub(b, UserClub(9)); }, {15}, {}},
        SlotCase{"CollectionClubToAnEmptyPlaceClosesTheGap", {1, 15, 16, 17},
                 [](UserBag& b) { return BagSlots::MoveCollectionClubToBag(b, Club(b, 2), 5); }, {1, 5, 15, 16}, {2}},
        SlotCase{"LastCollectionClubToABagPlace", {15, 16},
                 [](UserBag& b) { return BagSlots::MoveCollectionClubToBag(b, Club(b, 2), 14); }, {15, 14}, {2}},
        SlotCase{"MoveInBag", {1, 2, 15}, [](UserBag& b) { return BagSlots::MoveInBag(b, 2, 9); }, {1, 9, 15}, {2}},
        SlotCase{"MoveInBagToTheSamePlace", {1, 2}, [](UserBag& b) { return BagSlots::MoveInBag(b, 2, 2); }, {1, 2},
                 {}},
        SlotCase{"MoveInBagFromAnEmptyPlace", {1, 2}, [](UserBag& b) { return BagSlots::MoveInBag(b, 7, 9); },
                 {1, 2}, {}},
        SlotCase{"BagClubIntoTheCollectionAt16", {4, 15, 16, 17},
                 [](UserBag& b) { return BagSlots::MoveBagClubToCollection(b, 4, 16); }, {16, 15, 17, 18},
                 {1, 3, 4}},
        SlotCase{"BagClubAtTheEndOfTheCollection", {4, 15, 16},
                 [](UserBag& b) { return BagSlots::MoveBagClubToCollection(b, 4, 17); }, {17, 15, 16}, {1}},
        SlotCase{"BagClubIntoAnEmptyCollection", {4, 6},
                 [](UserBag& b) { return BagSlots::MoveBagClubToCollection(b, 6, 15); }, {4, 15}, {2}},
        SlotCase{"ReorderRight", {15, 16, 17, 18},
                 [](UserBag& b) { return BagSlots::ReorderCollection(b, 15, 18); }, {18, 15, 16, 17}, {1, 2, 3, 4}},
        SlotCase{"ReorderLeft", {15, 16, 17, 18},
                 [](UserBag& b) { return BagSlots::ReorderCollection(b, 18, 15); }, {16, 17, 18, 15}, {1, 2, 3, 4}},
        SlotCase{"ReorderOneStepLeavesTheBagAlone", {2, 15, 16, 17},
                 [](UserBag& b) { return BagSlots::ReorderCollection(b, 16, 17); }, {2, 15, 17, 16}, {3, 4}},
        SlotCase{"ReorderToTheSamePlace", {15, 16},
                 [](UserBag& b) { return BagSlots::ReorderCollection(b, 16, 16); }, {15, 16}, {}},
        SlotCase{"RenumberFrom15InSlotOrder", {3, 21, 17, 30},
                 [](UserBag& b) { return BagSlots::RenumberCollection(b); }, {3, 16, 15, 17}, {2, 3, 4}},
        SlotCase{"RenumberAContiguousCollection", {1, 15, 16},
                 [](UserBag& b) { return BagSlots::RenumberCollection(b); }, {1, 15, 16}, {}}),
    [](const ::testing::TestParamInfo<SlotCase>& info) { return std::string(info.param.name); });

struct AddCase
{
    std::vector<std::int32_t> slots;
    // One past the highest collection slot, or 15 if there is none. A lone club at 17 gives 18, so
    // the free slots 15 and 16 are not filled.
    std::int32_t expectedSlot;
};

class BagSlotsAddTest : public ::testing::TestWithParam<AddCase>
{
};

TEST_P(BagSlotsAddTest, AddGoesToTheEndOfTheCollection)
{
    UserBag bag = BagWithSlots(GetParam().slots);
    EXPECT_EQ(BagSlots::AddToCollection(bag, std::make_shared<UserClub>(99)), GetParam().expectedSlot);
    // Reading the slot back this way relies on the new entry being appended last in Clubs.
    EXPECT_EQ(BagSlots::SlotOf(bag, *bag.Clubs.back().Club), GetParam().expectedSlot);
}

// Clubs only in places 1 to 3 still put a new club at 15, not at 4.
INSTANTIATE_TEST_SUITE_P(Slots, BagSlotsAddTest,
                         ::testing::Values(AddCase{{}, 15}, AddCase{{1, 2, 3}, 15}, AddCase{{1, 14}, 15},
                                           AddCase{{2, 15, 16}, 17}, AddCase{{17}, 18}));

TEST(BagSlotsFillAddedClubTest, RevivesADeletedTwinUnderItsId)
{
    UserClub twin(7);
    twin.IsDeleted = true;
    simulation::ClubInfo info;
    info.ClubName = "7 IRON";
    info.ClubType = "Iron";
    info.ClubId = "7I";
    info.ClubBrand = "Acme";
    info.ClubModel = "X1";
    auto user = std::make_shared<data::User>(3);
    // The info's ClubId lands in ClubTypeId, while the twin keeps its own numeric Id of 7.
    BagSlots::FillAddedClub(twin, user, info);
    EXPECT_EQ(twin.Id, 7);
    EXPECT_FALSE(twin.IsDeleted);
    EXPECT_EQ(twin.User, user);
    EXPECT_EQ(twin.ClubName, "7 IRON");
    EXPECT_EQ(twin.ClubType, "Iron");
    EXPECT_EQ(twin.ClubTypeId, "7I");
    EXPECT_EQ(twin.Brand, "Acme");
    EXPECT_EQ(twin.Model, "X1");
}

TEST(BagSlotsLookupTest, FindsClubsBySlotAndSlotsByClub)
{
    UserBag bag = BagWithSlots({3, 15});
    EXPECT_EQ(BagSlots::ClubAt(bag, 15)->Id, 2);
    EXPECT_EQ(BagSlots::ClubAt(bag, 4), nullptr);
    EXPECT_EQ(BagSlots::SlotOf(bag, Club(bag, 1)), 3);
    // A club the bag does not hold yields 0, which cannot be mistaken for a place because places
    // count from 1.
    EXPECT_EQ(BagSlots::SlotOf(bag, UserClub(5)), 0);
}

} // namespace
} // namespace accounts
