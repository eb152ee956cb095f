/*
 * Checks which bag mapping presets count as correct, what the default preset holds and how a
 * preset goes to JSON and back. The correctness table starts each case from the same complete
 * preset and changes it through a small function, so a failure points at one rule. The JSON tests
 * then cover the member order, the round trip, missing members and members of the wrong kind.
 */
#include "games/improvement/BagMappingSetupPreset.h"
#include "simulation/clubs/Club.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using games::BagMappingSetupPreset;
using Json = nlohmann::ordered_json;

std::string Undefined() { return simulation::Club::UndefinedClubInfo().UniqueId(); }

// Sets only the name and two clubs. The remaining members keep their defaults, which therefore
// have to pass on their own, as the case "complete" shows.
BagMappingSetupPreset Complete()
{
    BagMappingSetupPreset preset("Mine");
    preset.Clubs = {"7 IRON", "8 IRON"};
    return preset;
}

struct CorrectnessCase
{
    const char* what;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*change)(BagMappingSetupPreset&);
    bool correct;
};

class BagMappingPresetCorrectness : public ::testing::TestWithParam<CorrectnessCase>
{
};

TEST_P(BagMappingPresetCorrectness, FollowsTheStoringRules)
{
    BagMappingSetupPreset preset = Complete();
    GetParam().change(preset);
    EXPECT_EQ(preset.IsCorrect(), GetParam().correct) << GetParam().what;
}

// Three is the smallest number shown to pass for shots and for best shots, and two fails for
// either. The last case appends the undefined club after two real ones, so a single undefined slot
// is enough to fail.
INSTANTIATE_TEST_SUITE_P(
    Rules, BagMappingPresetCorrectness,
    ::testing::Values(
        CorrectnessCase{"complete", [](BagMappingSetupPreset&) {}, true},
        CorrectnessCase{"one club", [](BagMappingSetupPreset& p) { p.Clubs = {"7 IRON"}; }, true},
        CorrectnessCase{"three shots kept of three",
                        [](BagMappingSetupPreset& p) { p.ShotsPerPoint = p.BestShotsSelected = 3; }, true},
        CorrectnessCase{"no name", [](BagMappingSetupPreset& p) { p.SetPresetName(""); }, false},
        CorrectnessCase{"two shots", [](BagMappingSetupPreset& p) { p.ShotsPerPoint = 2; }, false},
        CorrectnessCase{"two best shots", [](BagMappingSetupPreset& p) { p.BestShotsSelected = 2; }, false},
        CorrectnessCase{"no clubs", [](BagMappingSetupPreset& p) { p.Clubs.clear(); }, false},
        CorrectnessCase{"a slot at the undefined club",
                        [](BagMappingSetupPreset& p) { p.Clubs.push_back(Undefined()); }, false}));

TEST(BagMappingSetupPresetTest, TheDefaultHasThirteenUndefinedSlotsAndIsNoStorablePreset)
{
    const BagMappingSetupPreset preset = BagMappingSetupPreset::GetDefault();
    EXPECT_EQ(preset.PresetName(), "DEFAULT");
    EXPECT_EQ(preset.ShotsPerPoint, 5);
    EXPECT_EQ(preset.BestShotsSelected, 5);
    EXPECT_FALSE(preset.IsLefty);
    EXPECT_FLOAT_EQ(preset.IntendedGap, 7.0f);
    EXPECT_FLOAT_EQ(preset.GapTolerance, 2.0f);
    ASSERT_EQ(preset.Clubs.size(), 13u);
    for (const auto& club : preset.Clubs)
        EXPECT_EQ(club, Undefined());
    // The undefined slots alone are enough for this result, as the last case of the table shows.
    EXPECT_FALSE(preset.IsCorrect());
}

TEST(BagMappingSetupPresetTest, StoresTheMembersInOrderWithoutCorrectnessAndReadsThemBack)
{
    BagMappingSetupPreset preset = Complete();
    // These values all differ from the defaults, so a member that was not read back would fall to
    // its default and break the final comparison.
    preset.ShotsPerPoint = 6;
    preset.BestShotsSelected = 4;
    preset.IsLefty = true;
    preset.IntendedGap = 10.9361f;
    preset.GapTolerance = 1.5f;

    const Json json = preset;
    // An ordered_json keeps the order of insertion, so joining the keys shows the order in which
    // they were written; a plain nlohmann::json would sort them. Comparing the whole list also
    // rules out an extra key.
    std::string keys;
    for (const auto& [key, value] : json.items())
        keys += key + ",";
    EXPECT_EQ(keys, "PresetName,ShotsPerPoint,BestShotsSelected,IsLefty,IntendedGap,GapTolerance,Clubs,");
    EXPECT_EQ(json.get<BagMappingSetupPreset>(), preset);
}

TEST(BagMappingSetupPresetTest, MissingMembersKeepDefaultsAndWrongKindsThrow)
{
    const auto read = Json::parse(R"({"PresetName":"Old","Clubs":["DRIVER"]})").get<BagMappingSetupPreset>();
    EXPECT_EQ(read.PresetName(), "Old");
    EXPECT_EQ(read.ShotsPerPoint, 5);
    EXPECT_FLOAT_EQ(read.GapTolerance, 2.0f);
    EXPECT_EQ(read.Clubs, std::vector<std::string>{"DRIVER"});

    // First a string stands where the list of clubs belongs, then an array where the whole object
    // belongs. Only absent members fall back to defaults.
    EXPECT_THROW((void)Json::parse(R"({"PresetName":"x","Clubs":"DRIVER"})").get<BagMappingSetupPreset>(),
                 nlohmann::json::exception);
    EXPECT_THROW((void)Json::parse(R"([1])").get<BagMappingSetupPreset>(), nlohmann::json::exception);
}

} // namespace
