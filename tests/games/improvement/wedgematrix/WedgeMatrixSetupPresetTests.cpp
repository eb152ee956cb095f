/*
 * Checks which wedge matrix presets count as correct, which members decide equality, what the
 * default holds and how a preset passes through JSON. The parameterised cases take one valid
 * preset, apply a small change or none, and compare it with a fresh copy. Correctness and equality
 * are judged apart, because a preset can be unusable yet equal, or usable yet different. The JSON
 * tests write a preset out and read it back, then read partial and malformed text.
 */
#include "games/improvement/WedgeMatrixSetupPreset.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using games::WedgeMatrixSetupPreset;
using hud::SwingTypes;
using Json = nlohmann::ordered_json;

WedgeMatrixSetupPreset Complete()
{
    WedgeMatrixSetupPreset preset("Mine");
    preset.Clubs = {"SW", "GW"};
    preset.SwingTypeList = {SwingTypes::Half, SwingTypes::Full};
    return preset;
}

struct PresetCase
{
    const char* what;
    // A plain function pointer, so the lambdas in the case list convert to it only while they
    // capture nothing.
    void (*change)(WedgeMatrixSetupPreset&);
    bool correct;
    // Expected result against a fresh Complete(). It can be true for a preset that is not correct,
    // as when only the name is emptied.
    bool equalToComplete;
};

class WedgeMatrixPresetRules : public ::testing::TestWithParam<PresetCase>
{
};

TEST_P(WedgeMatrixPresetRules, CorrectnessAndEquality)
{
    WedgeMatrixSetupPreset preset = Complete();
    GetParam().change(preset);
    EXPECT_EQ(preset.IsCorrect(), GetParam().correct) << GetParam().what;
    EXPECT_EQ(preset.Equals(Complete()), GetParam().equalToComplete) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, WedgeMatrixPresetRules,
    ::testing::Values(
        PresetCase{"complete", [](WedgeMatrixSetupPreset&) {}, true, true},
        PresetCase{"another name and carry only",
                   [](WedgeMatrixSetupPreset& p)
                   {
                       p.SetPresetName("Other");
                       p.IsTotal = false;
                   },
                   true, true},
        PresetCase{"no name", [](WedgeMatrixSetupPreset& p) { p.SetPresetName(""); }, false, true},
        PresetCase{"two shots", [](WedgeMatrixSetupPreset& p) { p.ShotsPerPoint = 2; }, false, false},
        PresetCase{"two best shots", [](WedgeMatrixSetupPreset& p) { p.BestShotsSelected = 2; }, false, false},
        PresetCase{"no clubs", [](WedgeMatrixSetupPreset& p) { p.Clubs.clear(); }, false, false},
        PresetCase{"no swing lengths", [](WedgeMatrixSetupPreset& p) { p.SwingTypeList.clear(); }, false, false},
        PresetCase{"clubs swapped",
                   [](WedgeMatrixSetupPreset& p) {
                       // The same two clubs in the other order are still correct but no longer
                       // equal, since position in the list counts.
                       p.Clubs = {"GW", "SW"};
                   },
                   true, false},
        PresetCase{"swings in another order",
                   [](WedgeMatrixSetupPreset& p) {
                       p.SwingTypeList = {SwingTypes::Full, SwingTypes::Half};
                   },
                   true, false},
        PresetCase{"left-handed", [](WedgeMatrixSetupPreset& p) { p.IsLefty = true; }, true, false}));

TEST(WedgeMatrixSetupPresetTest, TheDefaultPlaysFourWedgesWithEverySwing)
{
    const WedgeMatrixSetupPreset preset = WedgeMatrixSetupPreset::GetDefault();
    EXPECT_EQ(preset.PresetName(), "DEFAULT");
    EXPECT_EQ(preset.ShotsPerPoint, 5);
    EXPECT_EQ(preset.BestShotsSelected, 5);
    EXPECT_FALSE(preset.IsLefty);
    EXPECT_TRUE(preset.IsTotal);
    EXPECT_EQ(preset.Clubs, (std::vector<std::string>{"LW", "SW", "GW", "PW"}));
    EXPECT_EQ(preset.SwingTypeList, (std::vector<SwingTypes>{SwingTypes::OneQuarter, SwingTypes::Half,
                                                             SwingTypes::ThreeQuarters, SwingTypes::Full}));
    EXPECT_TRUE(preset.IsCorrect());
}

TEST(WedgeMatrixSetupPresetTest, StoresTheMembersInOrderWithSwingsAsNumbersAndReadsThemBack)
{
    WedgeMatrixSetupPreset preset = Complete();
    preset.ShotsPerPoint = 7;
    preset.BestShotsSelected = 4;
    preset.IsLefty = true;
    preset.IsTotal = false;

    // The ordered JSON type keeps members in insertion order, so the dump can be compared as exact
    // text. Half is written as 1 and Full as 3.
    const Json json = preset;
    EXPECT_EQ(json.dump(), R"({"PresetName":"Mine","ShotsPerPoint":7,"BestShotsSelected":4,"IsLefty":true,)"
                           R"("IsTotal":false,"Clubs":["SW","GW"],"SwingTypeList":[1,3]})");
    EXPECT_EQ(json.get<WedgeMatrixSetupPreset>(), preset);

    // Null differs from missing: Clubs given as null ends up empty and makes the preset incorrect,
    // while the absent ShotsPerPoint stays at 5.
    const auto partial = Json::parse(R"({"PresetName":"Old","Clubs":null})").get<WedgeMatrixSetupPreset>();
    EXPECT_EQ(partial.ShotsPerPoint, 5) << "missing members keep their defaults";
    EXPECT_TRUE(partial.Clubs.empty());
    EXPECT_FALSE(partial.IsCorrect());
}

TEST(WedgeMatrixSetupPresetTest, UnreadableSwingListsThrow)
{
    // No swing length has the number 4 or -1. The other texts give a number where a list belongs,
    // a name instead of a number, and an array as the root.
    for (const char* text : {R"({"SwingTypeList":[4]})", R"({"SwingTypeList":[-1]})", R"({"SwingTypeList":2})",
                             R"({"SwingTypeList":["Half"]})", R"([1])"})
        EXPECT_THROW((void)Json::parse(text).get<WedgeMatrixSetupPreset>(), nlohmann::json::exception) << text;
}

} // namespace
