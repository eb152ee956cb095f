/*
 * Pins down the static club catalogue, the ClubInfo value type and the optimal-range table with
 * exact counts, names and numbers. The catalogue tests call static functions of Club directly and
 * need no set-up. Range lookups go through one process-wide table: an id is mapped to its group,
 * the speed is clamped and rounded, and the matching row is returned. Tests that load their own
 * rows therefore use OptimalTableTest, whose TearDown puts the shipped table back for whatever
 * runs next.
 */
#include "simulation/clubs/Club.h"

#include "app/localization/LocalizationManager.h"
#include "support/ReadFile.h"

#include <gtest/gtest.h>


namespace simulation
{
namespace
{

TEST(ClubCatalogueTest, HoldsTheStockClubsAndItsTables)
{
    EXPECT_EQ(Club::ClubInfosMap().size(), 72u);
    EXPECT_EQ(Club::ClubNamesMap().size(), 54u);
    EXPECT_EQ(Club::ClubsLocalizationMap().size(), 54u);
    EXPECT_EQ(Club::InGameClubInfoList().size(), 33u);
    EXPECT_EQ(Club::WoodInfos().size(), 7u);
    EXPECT_EQ(Club::HybridInfos().size(), 8u);
    EXPECT_EQ(Club::IronInfos().size(), 9u);
    EXPECT_EQ(Club::WedgeInfos().size(), 9u);
    EXPECT_EQ(Club::GetClubNamesForCustomBag().size(), 38u);
    EXPECT_EQ(Club::GetClubBrands().size(), 11u);
    // A position in the list is checked as well as its size, because a reordering would leave the
    // count of 33 unchanged.
    EXPECT_EQ(*Club::InGameClubInfoList()[7].ClubName, "2 HYBRID");

    const ClubInfo& driver = Club::DriverInfo();
    EXPECT_EQ(driver.ClubId, "DR");
    EXPECT_FLOAT_EQ(driver.ClubLoft, 9.5f);
    EXPECT_FLOAT_EQ(driver.ClubMass, 198.0f);
    EXPECT_EQ(driver.ClubOrder, ClubNamesOrder::Driver);
    const ClubInfo& undefined = Club::UndefinedClubInfo();
    EXPECT_EQ(*undefined.ClubName, "UNDEFINED");
    EXPECT_EQ(undefined.ClubId, "UDEF");
    // There are two different "no club" values: the named UNDEFINED club and a default-constructed
    // ClubInfo. Lookups by name or id return the empty one on a miss, GetClubInfoFromUniqueId the
    // named one, so callers must test for the right value.
    EXPECT_FALSE(undefined == ClubInfo{});
}

TEST(ClubCatalogueTest, LookupByNameKeepsAHashSuffix)
{
    // The part from the hash on is ignored when searching but put back into the returned name: the
    // row found is that of 7I, while the name stays "7 IRON#2".
    const ClubInfo second = Club::GetClubInfoByName("7 IRON#2");
    EXPECT_EQ(*second.ClubName, "7 IRON#2");
    EXPECT_EQ(second.ClubId, "7I");
    EXPECT_EQ(*Club::GetClubInfoByName("7 IRON#").ClubName, "7 IRON#");
    // Matching is exact apart from the hash suffix, so a stray trailing letter yields an empty
    // ClubInfo and not the nearest club.
    EXPECT_EQ(Club::GetClubInfoByName("8 IRONS"), ClubInfo{});
    EXPECT_EQ(Club::GetClubInfoByName("PUTTER").ClubOrder, ClubNamesOrder::Putter);
}

TEST(ClubCatalogueTest, IdLookupsReachOnlyNamedIds)
{
    EXPECT_EQ(*Club::GetClubInfoById("7i").ClubName, "7 IRON");
    // The 41° wedge has the id 41/W in its own row, yet searching by that id finds nothing; the
    // row is reached by name. Its loft by id is 0 for the same reason, while 54/W is found.
    EXPECT_EQ(Club::GetClubInfoById("41/W"), ClubInfo{});
    EXPECT_EQ(Club::GetClubInfoByName("41°").ClubId, "41/W");
    EXPECT_EQ(Club::GetClubLoftFromID("41/W"), 0.0f);
    EXPECT_EQ(Club::GetClubLoftFromID("54/W"), 54.0f);
    EXPECT_EQ(Club::GetClubMassFromID("54/W"), 297.5f);
    // Only ids count: a club name is not an id, and "UDEF" names no catalogue row.
    EXPECT_EQ(Club::GetClubLoftFromID("P"), 1.0f);
    EXPECT_EQ(Club::GetClubLoftFromID("PUTTER"), 0.0f);
    EXPECT_EQ(Club::GetClubMassFromID("DRIVER"), 0.0f);
    EXPECT_EQ(Club::GetClubMassFromID("PW#2"), 0.0f);
    EXPECT_EQ(Club::GetClubLoftFromID("UDEF"), 0.0f);
    // The reverse lookup echoes an id it does not know, so a result equal to the input can mean
    // "not found".
    EXPECT_EQ(Club::GetClubNameFromID("XYZ"), "XYZ");
    // Three outcomes are possible here: a real id, "UDEF" for the name NONE, and no value at all
    // for a name such as 41° even though its row carries an id.
    EXPECT_EQ(Club::GetClubIDFromName("NONE"), "UDEF");
    EXPECT_FALSE(Club::GetClubIDFromName("41°").has_value());
    EXPECT_EQ(Club::GetClubIDFromName("HYBRID 18°"), "18/H");
}

TEST(ClubCatalogueTest, LocalisedNamesUseTheirKeys)
{
    // A name without a key stays as it is; the others show their key's text.
    EXPECT_EQ(Club::GetLocalizedClubName(std::string("HYBRID 18°")), "HYBRID 18°");
    // The hash suffix is taken off before the key lookup and appended to the translated text, so
    // numbered duplicates of a club stay distinguishable.
    EXPECT_EQ(Club::GetLocalizedClubName(std::string("7 IRON#2")),
              app::LocalizationManager::GetLocalizedString("ClubSelection_7I") + "#2");
    EXPECT_EQ(Club::GetLocalizedClubName(std::string("DRIVER")),
              app::LocalizationManager::GetLocalizedString("ClubSelection_D"));
    EXPECT_EQ(Club::GetLocalizedClubName(std::string("41°")), "41°");
    // No name and an empty name are kept apart: the first stays without a value, the second comes
    // back as an empty string.
    EXPECT_FALSE(Club::GetLocalizedClubName(std::nullopt).has_value());
    EXPECT_EQ(Club::GetLocalizedClubName(std::string()), "");
}

// One club id with the optimal-range group it must fall into; an empty group means the id belongs
// to none.
struct GroupCase
{
    const char* id;
    const char* group;
};

class ClubGroupTest : public ::testing::TestWithParam<GroupCase>
{
};

TEST_P(ClubGroupTest, MapsIdsOntoOptimalRangeGroups) { EXPECT_EQ(Club::CheckClubID(GetParam().id), GetParam().group); }

// Neighbouring clubs share a group's rows: a 3 iron uses 4I, the 15° hybrid and the 5 hybrid use
// 2H, and 54/W joins LW in SW. The putter and the undefined club have no group.
INSTANTIATE_TEST_SUITE_P(Ids, ClubGroupTest,
                         ::testing::Values(GroupCase{"DR2", "DR"}, GroupCase{"54/W", "SW"}, GroupCase{"GW", "PW"},
                                           GroupCase{"10W", "FW"}, GroupCase{"15/H", "2H"}, GroupCase{"3I", "4I"},
                                           GroupCase{"8I", "8I"}, GroupCase{"P", ""}, GroupCase{"UDEF", ""},
                                           GroupCase{"LW", "SW"}, GroupCase{"AW", "PW"}, GroupCase{"5H", "2H"}));

TEST(ClubCatalogueTest, PicturesIconsAndColours)
{
    EXPECT_EQ(Club::GetClubHighresSpriteName("7 IRON"), "iron");
    EXPECT_EQ(Club::GetClubHighresSpriteName("nothing"), "none_selected");
    EXPECT_EQ(Club::GetIconType("3 WOOD"), ClubIconType::Wood);
    EXPECT_EQ(Club::GetIconType("nothing"), ClubIconType::Undefined);

    // The palette has six entries and the index wraps in both directions: 6 becomes 0, 7 becomes 1
    // and -1 becomes 5. The negative case needs care because -1 % 6 is -1 in C++.
    EXPECT_EQ(Club::GetClubColorByIndex(6), Club::GetClubColorByIndex(0));
    EXPECT_EQ(Club::GetClubColorByIndex(7), Club::GetClubColorByIndex(1));
    EXPECT_FLOAT_EQ(Club::GetClubColorByIndex(1).r, 223.0f / 255.0f);
    EXPECT_EQ(Club::GetAdaptedColorIndex(-1), 5);
    EXPECT_EQ(Club::GetClubColorByType("Hybrid"), (Color32{255, 141, 2, 255}));
    EXPECT_EQ(Club::GetClubColorByType("Spoon"), (Color32{255, 255, 255, 255}));
}

TEST(ClubCatalogueTest, UniqueIdsReadBackToTheirClubs)
{
    EXPECT_EQ(*Club::GetClubInfoFromUniqueId("HYBRID 18\\u00b0").ClubName, "HYBRID 18°");
    EXPECT_EQ(Club::GetClubInfoFromUniqueId("somebody's putter"), Club::UndefinedClubInfo());
}

TEST(ClubInfoTest, EqualityIgnoresOrderAndComparisonUsesOnlyOrder)
{
    ClubInfo a = Club::GetClubInfoByName("7 IRON");
    ClubInfo b = a;
    b.ClubOrder = ClubNamesOrder::PW;
    EXPECT_TRUE(a.Equals(b));
    // Loft is compared without a tolerance that would hide a thousandth, whereas the changed order
    // above goes unnoticed.
    b.ClubLoft += 0.001f;
    EXPECT_FALSE(a.Equals(b));

    // A result of 0 means the same place in the order, not the same club: these two differ in
    // name. Code that needs identity must use Equals.
    EXPECT_EQ(Club::GetClubInfoByName("10 WOOD").CompareTo(Club::GetClubInfoByName("DRIVER 1")), 0);
    EXPECT_LT(Club::DriverInfo().CompareTo(a), 0);
    EXPECT_GT(a.CompareTo(Club::DriverInfo()), 0);
}

TEST(ClubInfoTest, UniqueIdJoinsNameBrandAndModel)
{
    ClubInfo club = Club::GetClubInfoByName("7 IRON");
    EXPECT_EQ(club.UniqueId(), "7 IRON");
    club.ClubBrand = "Ping";
    EXPECT_EQ(club.UniqueId(), "7 IRON Ping");
    club.ClubModel = "G430";
    EXPECT_EQ(club.UniqueId(), "7 IRON Ping G430");
}

TEST(ClubInfoTest, LimitedStringsAreCutWithAnEllipsis)
{
    ClubInfo club = Club::GetClubInfoByName("7 IRON");
    club.ClubBrand = "Cleveland";
    club.ClubModel = "x2";
    // "CLEVELAND X2" has 12 characters. A limit of 10 leaves 7 of them plus three dots, so the
    // ellipsis counts towards the limit; a limit of 12 fits exactly and cuts nothing.
    EXPECT_EQ(club.GetLimitedBrandModelString(10), "CLEVELA...");
    EXPECT_EQ(club.GetLimitedBrandModelString(12), "CLEVELAND X2");
    const std::string name = app::LocalizationManager::GetLocalizedString("ClubSelection_7I");
    EXPECT_EQ(club.GetLimitedFullNameString(100), name + " CLEVELAND X2");
    EXPECT_EQ(club.GetLimitedFullNameString(8), name.substr(0, 5) + "...");

    // "41°" has no localisation key and stays as it is. Characters, not bytes, are counted: the
    // degree sign is one character and is never split.
    ClubInfo degrees = Club::GetClubInfoByName("41°");
    degrees.ClubBrand = "Vokey";
    EXPECT_EQ(degrees.GetLimitedFullNameString(6), "41°...");
    // Without a model the separator after the brand remains, which makes exactly 10 characters:
    // three for "41°", a space, five for "VOKEY" and a space.
    EXPECT_EQ(degrees.GetLimitedFullNameString(10), "41° VOKEY ");
}

// --- Optimal ranges ---

TEST(OptimalRangesTest, ShippedTableLoadsAndAnswersEveryGroup)
{
    const auto driver = Club::GetClubOptimalShotRangesByClubSpeed("DR", 95.0f);
    ASSERT_TRUE(Club::IsOptimalShotsInited());
    ASSERT_TRUE(driver.has_value());
    EXPECT_EQ(driver->ClubSpeed, 95.0f);
    EXPECT_LT(driver->LowYellowLA, driver->LowGreenLA);
    EXPECT_LT(driver->LowGreenLA, driver->HighGreenLA);
    EXPECT_LT(driver->HighGreenLA, driver->HighYellowLA);
    EXPECT_LT(driver->LowGreenBS, driver->HighGreenBS);
    EXPECT_LT(driver->LowGreenDA, driver->HighGreenDA);
    for (const char* id : {"DR", "3W", "2H", "3I", "5I", "6I", "7I", "8I", "9I", "PW", "SW"})
    {
        const auto row = Club::GetClubOptimalShotRangesByClubSpeed(id, 70.0f);
        ASSERT_TRUE(row.has_value()) << id;
        // A group missing from the table still yields a row, filled with zeros, so having a value
        // proves nothing; a positive bound shows that real data was found.
        EXPECT_GT(row->HighGreenBS, 0.0f) << id;
    }
}

class OptimalTableTest : public ::testing::Test
{
  protected:
    // The table is process-wide: each test loads its own rows and the shipped table comes back after.
    void TearDown() override
    {
        ASSERT_TRUE(Club::LoadOptimalShotRanges(
            test::ReadFile(std::string(MORVANE_TEST_RESOURCES) + "/Configs/OptimalRangesFlightData.csv")));
    }

    // Builds one line of 14 fields: group, speed, and 12 bounds of which the first, LowYellowLA,
    // is chosen by the caller so that a test can tell rows apart.
    static std::string Row(const char* id, int speed, float la)
    {
        return std::string(id) + "," + std::to_string(speed) + "," + std::to_string(la) + ",2,3,4,5,6,7,8,9,10,11,12\n";
    }
};

TEST_F(OptimalTableTest, LookupClampsAndRoundsHalvesToEven)
{
    std::string text;
    for (int speed = 90; speed >= 80; --speed)
    {
        text += Row("DR", speed, static_cast<float>(speed) / 10.0f);
    }
    ASSERT_TRUE(Club::LoadOptimalShotRanges(text));
    // DR1 is mapped to the DR group first. Then 84.5 rounds to 84 and 85.5 to 86, while speeds
    // outside 80 to 90 are clamped to the nearest end.
    EXPECT_EQ(Club::GetClubOptimalShotRangesByClubSpeed("DR1", 84.5f)->ClubSpeed, 84.0f);
    EXPECT_EQ(Club::GetClubOptimalShotRangesByClubSpeed("DR1", 85.5f)->ClubSpeed, 86.0f);
    EXPECT_EQ(Club::GetClubOptimalShotRangesByClubSpeed("DR", 50.0f)->ClubSpeed, 80.0f);
    EXPECT_EQ(Club::GetClubOptimalShotRangesByClubSpeed("DR", 120.0f)->ClubSpeed, 90.0f);
    EXPECT_FLOAT_EQ(Club::GetClubOptimalShotRangesByClubSpeed("DR", 88.2f)->LowYellowLA, 8.8f);

    // A group the table does not cover: a row of zero bounds at the asked speed.
    const auto none = Club::GetClubOptimalShotRangesByClubSpeed("7I", 77.0f);
    ASSERT_TRUE(none.has_value());
    EXPECT_EQ(none->ClubSpeed, 77.0f);
    EXPECT_EQ(none->HighGreenBS, 0.0f);
}

TEST_F(OptimalTableTest, MissingSpeedGivesNone)
{
    ASSERT_TRUE(Club::LoadOptimalShotRanges(Row("PW", 90, 1.0f) + Row("PW", 80, 1.0f)));
    // 85 lies inside the table's range, so clamping does not help, and no neighbouring row is
    // substituted. This differs from an uncovered group, which gives a zero row.
    EXPECT_FALSE(Club::GetClubOptimalShotRangesByClubSpeed("PW", 85.0f).has_value());
    EXPECT_TRUE(Club::GetClubOptimalShotRangesByClubSpeed("PW", 80.0f).has_value());
}

TEST_F(OptimalTableTest, FieldsParseInvariantlyAndBadNumbersBecomeZero)
{
    // Covers blank lines at both ends, spaces and a plus sign around the speed, an exponent, and a
    // carriage return after the last field. The field "x" turns into 0 without making the load
    // fail.
    ASSERT_TRUE(Club::LoadOptimalShotRanges("\n7I, +80 ,1.5e1,x,3,4,5,6,7,8,9,10,11,-12\r\n\n"));
    const auto row = Club::GetClubOptimalShotRangesByClubSpeed("7I", 80.0f);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->ClubSpeed, 80.0f);
    EXPECT_EQ(row->LowYellowLA, 15.0f);
    EXPECT_EQ(row->HighYellowLA, 0.0f);
    EXPECT_EQ(row->HighGreenDA, -12.0f);
}

TEST_F(OptimalTableTest, MalformedLineLeavesNoHalfTable)
{
    // The first line is complete and the second has four fields. The whole load is refused, and
    // the lookup below gets zero bounds and not the values of the good line.
    EXPECT_FALSE(Club::LoadOptimalShotRanges(Row("DR", 90, 1.0f) + "DR,89,1,2\n"));
    EXPECT_FALSE(Club::IsOptimalShotsInited());
    EXPECT_EQ(Club::GetClubOptimalShotRangesByClubSpeed("DR", 90.0f)->HighGreenBS, 0.0f);
}

} // namespace
} // namespace simulation
