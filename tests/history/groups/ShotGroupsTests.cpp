/*
 * Checks how shots are sorted into groups for the history and how a deleted shot leaves them.
 * SortData first orders the caller's shots by id, then opens a group at the first shot that fits
 * none so far; in practice the club and swing length decide, in an event the player. The groups
 * share the shot objects with the caller, and their dispersion figures are built from the same
 * shots. RemoveShot has to keep the shot list, the dispersion sets and the list of groups in step.
 */
#include "history/groups/ShotGroups.h"

#include "data/ApplicationDataManager.h"
#include "simulation/flight/TFlightData.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace
{

using history::SessionGroups;
using history::ShotGroups;
using simulation::ClubInfo;
using simulation::TFlightData;
using FlightPtr = std::shared_ptr<TFlightData>;

// An empty brand leaves ClubBrand at its default, so a plain "7 Iron" and a branded one are
// different clubs. The id equals the name, which means two brands of the same club share an id and
// must be told apart by brand.
ClubInfo Club(const std::string& name, const std::string& brand = {})
{
    ClubInfo club;
    club.ClubName = name;
    club.ClubId = name;
    club.ClubType = "Iron";
    if (!brand.empty())
        club.ClubBrand = brand;
    return club;
}

// The default swing of 3 is a full swing, and the default player is empty as in practice, so a
// case spells out just what it varies.
FlightPtr Shot(int id, const ClubInfo& club, int swing = 3, const std::string& player = {})
{
    auto shot = std::make_shared<TFlightData>();
    shot->esnShotId = id;
    shot->ClubInfo = club;
    shot->swingLength = swing;
    shot->eventPlayer = player;
    return shot;
}

std::vector<int> Ids(const std::vector<FlightPtr>& shots)
{
    std::vector<int> ids;
    for (const FlightPtr& shot : shots)
        ids.push_back(shot->esnShotId);
    return ids;
}

/// One grouping case: the shots in the caller's order, and the groups expected as shot-id lists.
struct GroupingCase
{
    std::string name;
    bool isEvent;
    std::vector<FlightPtr> shots;
    std::vector<std::vector<int>> groups;

    // GoogleTest finds this overload by the argument's type and prints the case name on a failure;
    // without it the struct would be shown as raw bytes.
    friend void PrintTo(const GroupingCase& c, std::ostream* os) { *os << c.name; }
};

class ShotGroupingTest : public testing::TestWithParam<GroupingCase>
{
};

TEST_P(ShotGroupingTest, GroupsStandInTheOrderOfTheirFirstShotAndListShotsByAscendingId)
{
    // A copy is needed because GetParam returns a const reference while SortData reorders the list
    // it is given. The shots themselves are shared pointers, so they are not duplicated.
    GroupingCase c = GetParam();
    const SessionGroups groups = ShotGroups::SortData(c.shots, c.isEvent, nullptr);
    ASSERT_EQ(groups.size(), c.groups.size());
    for (std::size_t i = 0; i < groups.size(); ++i)
        EXPECT_EQ(Ids(groups[i]->dataListTFlightData), c.groups[i]) << "group " << i;
    // The caller's own list is left sorted by id.
    std::vector<int> sorted = Ids(c.shots);
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end()));
}

const ClubInfo kSeven = Club("7 Iron");
const ClubInfo kDriver = Club("Driver");
const ClubInfo kWedge = Club("PW");

// Each case changes one thing. Shots 7, 5, 6 of one club give one group listed 5, 6, 7. Clubs seen
// as iron, driver, iron, wedge give {1, 3}, {2}, {4}, because shot 3 joins the group its club
// already has. Swing lengths 3 and 1 split a practice group but not an event group, where "ann"
// and "Ann" count as two players. No shots give no groups. The last argument names the tests after
// the cases, so names must stay unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Rules, ShotGroupingTest,
    testing::Values(
        GroupingCase{"OneClubOutOfOrder", false, {Shot(7, kSeven), Shot(5, kSeven), Shot(6, kSeven)}, {{5, 6, 7}}},
        GroupingCase{"ClubsInFirstShotOrder",
                     false,
                     {Shot(1, kSeven), Shot(2, kDriver), Shot(3, kSeven), Shot(4, kWedge)},
                     {{1, 3}, {2}, {4}}},
        GroupingCase{"SwingLengthsSplitAGroup", false, {Shot(1, kSeven, 3), Shot(2, kSeven, 1)}, {{1}, {2}}},
        GroupingCase{"EventIgnoresSwingLength", true, {Shot(1, kSeven, 3, "Ann"), Shot(2, kSeven, 1, "Ann")}, {{1, 2}}},
        GroupingCase{"SameNameOtherBrand",
                     false,
                     {Shot(1, Club("7 Iron", "Acme")), Shot(2, Club("7 Iron", "Brill"))},
                     {{1}, {2}}},
        GroupingCase{"EventOneGroupPerPlayer",
                     true,
                     {Shot(1, kSeven, 3, "Bob"), Shot(2, kSeven, 3, "Ann"), Shot(3, kSeven, 3, "Bob")},
                     {{1, 3}, {2}}},
        GroupingCase{"EventPlayerNamesAreCaseSensitive",
                     true,
                     {Shot(1, kSeven, 3, "ann"), Shot(2, kSeven, 3, "Ann")},
                     {{1}, {2}}},
        GroupingCase{"EventWithoutPlayerNames", true, {Shot(1, kSeven), Shot(2, kSeven, 3, "")}, {{1, 2}}},
        GroupingCase{"NoShots", false, {}, {}}),
    [](const testing::TestParamInfo<GroupingCase>& info) { return info.param.name; });

TEST(ShotGroupsTest, AGroupTakesClubColourSwingAndPlayerOfItsFirstShot)
{
    // The shots stand in reverse id order. Sorting puts the driver, id 1, in front, so it leads
    // the groups and takes the first colour even though the iron was listed first.
    std::vector<FlightPtr> shots{Shot(2, kSeven, 1, "Ann"), Shot(1, kDriver, 2, "Bob")};
    const data::ApplicationDataManager colours(nullptr, nullptr);

    const SessionGroups practice = ShotGroups::SortData(shots, false, &colours);
    ASSERT_EQ(practice.size(), 2u);
    EXPECT_TRUE(practice[0]->clubInfo.Equals(kDriver));
    EXPECT_EQ(practice[0]->swingType, 2);
    EXPECT_EQ(practice[0]->eventPlayer, "") << "outside events the player is left empty";
    // Main-menu colours follow the clubs' first appearance in id order.
    EXPECT_EQ(practice[0]->swatchColor, data::ApplicationDataManager::ConvertHexColorToRGB("ffffff"));
    // The iron is the second club to appear and gets the second colour.
    EXPECT_EQ(practice[1]->swatchColor, data::ApplicationDataManager::ConvertHexColorToRGB("df5e2b"));

    const SessionGroups event = ShotGroups::SortData(shots, true, &colours);
    // Bob's shot has id 1, so Ann's group comes second. Her shot has swing 1, yet the group
    // reports 3.
    ASSERT_EQ(event.size(), 2u);
    EXPECT_EQ(event[1]->eventPlayer, "Ann");
    EXPECT_EQ(event[1]->swingType, 3) << "event groups are full swings";
}

TEST(ShotGroupsTest, StoredShotsAreSortedInTheirVectorAndSharedByTheGroups)
{
    auto stored = std::make_shared<std::vector<TFlightData>>(3);
    // Ids are filled in as 30, 20, 10, so the sort has to move each end to the other.
    for (int i = 0; i < 3; ++i)
    {
        (*stored)[static_cast<std::size_t>(i)].esnShotId = 30 - i * 10;
        (*stored)[static_cast<std::size_t>(i)].ClubInfo = kSeven;
    }
    SessionGroups groups = ShotGroups::SortData(stored, false, nullptr);
    EXPECT_EQ((*stored)[0].esnShotId, 10);
    EXPECT_EQ((*stored)[2].esnShotId, 30);
    ASSERT_EQ(groups.size(), 1u);
    // Compares addresses, not values: a copy of the record would pass an id check but fail here.
    // The pointer is taken after the sort, when slot 0 holds id 10.
    EXPECT_EQ(groups[0]->dataListTFlightData[0].get(), &(*stored)[0]) << "the group holds the stored record itself";

    // The groups keep the vector alive on their own.
    const TFlightData* last = &(*stored)[2];
    // Drops the test's own reference. The group's pointers have to share ownership of the whole
    // vector, or the reads below would touch freed memory.
    stored.reset();
    EXPECT_EQ(groups[0]->dataListTFlightData[2].get(), last);
    EXPECT_EQ(groups[0]->dataListTFlightData[2]->esnShotId, 30);
}

TEST(ShotGroupsTest, DispersionCoversEveryShotAndFollowsADelete)
{
    std::vector<FlightPtr> shots;
    // The y values average (100 + 110 + 120 + 140) / 4 = 117.5. Without the farthest shot the
    // average is 330 / 3 = 110, so a figure left over from before the delete is noticed.
    const float positions[][2] = {{0, 100}, {10, 110}, {-10, 120}, {0, 140}};
    for (int i = 0; i < 4; ++i)
    {
        FlightPtr shot = Shot(i + 1, kSeven);
        shot->totalPosX = positions[i][0];
        shot->totalPosY = positions[i][1];
        shots.push_back(shot);
    }
    shots.push_back(Shot(9, kDriver));

    SessionGroups groups = ShotGroups::SortData(shots, false, nullptr);
    ASSERT_EQ(groups.size(), 2u);
    // This reference points into the first group and is used after both deletes, so that group
    // must stay in place. It does, as three shots remain in it.
    games::ShotsDispersionData& irons = groups[0]->HistoryDispersionData.FullDispersionData;
    EXPECT_EQ(irons.ShotsCount(), 4);
    EXPECT_FLOAT_EQ(irons.ShotsTotalAvgPoint().y, 117.5f);
    EXPECT_FALSE(groups[0]->HistoryDispersionData.SelectedShotsDispData.has_value());

    // The selected set is absent until someone creates it. It is created here with the shot about
    // to go, to show that a delete reaches it as well.
    groups[0]->HistoryDispersionData.SelectedShotsDispData.emplace();
    groups[0]->HistoryDispersionData.SelectedShotsDispData->AddShot(shots[3]);

    // Deleting the farthest shot takes it out of the list and both sets; the figures follow.
    EXPECT_TRUE(ShotGroups::RemoveShot(groups, shots[3].get()));
    EXPECT_EQ(Ids(groups[0]->dataListTFlightData), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(irons.ShotsCount(), 3);
    EXPECT_FLOAT_EQ(irons.ShotsTotalAvgPoint().y, 110.0f);
    EXPECT_EQ(groups[0]->HistoryDispersionData.SelectedShotsDispData->ShotsCount(), 0);

    // A group left without shots goes.
    EXPECT_TRUE(ShotGroups::RemoveShot(groups, shots[4].get()));
    EXPECT_EQ(groups.size(), 1u);
    // The same shot is gone by now: RemoveShot reports false when no group holds it.
    EXPECT_FALSE(ShotGroups::RemoveShot(groups, shots[4].get()));
}

} // namespace
