/*
 * Checks how a user's settings are written to JSON and read back, how edits in a working copy
 * reach the stored values, how colours are handed out to user ids, and how presets are kept. Many
 * cases compare the written text exactly, so key order and number format count as much as the
 * values. The colour cases run on a fixture that adds a palette, a logged-in user and a counter of
 * change notifications, and they read `target.written` to see when a save happened. The remaining
 * cases cover slider positions and partner colours, and need no login state.
 */
#include "accounts/ColorSettings.h"
#include "accounts/FriendManager.h"
#include "accounts/LoginTestSupport.h"
#include "app/log/LogCapture.h"
#include "app/settings/ClubData3pSettings.h"
#include "app/settings/TemporarySettings.h"
#include "app/settings/UserSettings.h"
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <string>

namespace app::test
{
namespace
{

using simulation::GAME_RULES_TYPE;
using Json = nlohmann::ordered_json;

// The expected text is compared character by character, so keys must stay in the order the
// settings write them. Each setting is wrapped in a `Value` object except `SelectedBag`, which is
// a bare number. The seven camera entries are told apart by position alone.
constexpr const char* kDefaultIngame =
    R"({"CameraAnglesArray":[{"Value":0},{"Value":3},{"Value":3},{"Value":3},{"Value":3},{"Value":3},{"Value":3}],)"
    R"("Tracer":{"Value":0},"RangeMarkers":{"Value":true},"Centerline":{"Value":true},"IsLefty":{"Value":false},)"
    R"("IsSpinAxis":{"Value":false},"IsTotal":{"Value":true},"IsDispersionCircles":{"Value":false},)"
    R"("IsDispersionCirclesTotal":{"Value":true},"GroundCondition":{"Value":2},"WindDirection":{"Value":0},)"
    R"("WindSpeed":{"Value":0},"Humidity":{"Value":4},"Altitude":{"Value":500},"Temperature":{"Value":70},)"
    R"("CameraOffset":{"Value":0.5},"SelectedBag":0})";

constexpr const char* kEmptyStore = R"({"LastGameSettings":null,"Presets":[]})";

// Builds the whole default text around the one part that varies, the language number. The three
// preset stores are expected to be identical and empty.
std::string DefaultSettingsText(int localization)
{
    return std::string(R"({"ColoredUser":{},"Localization":)") + std::to_string(localization) +
           R"(,"IsLefty":false,"IsMetricDistancesEnabled":false,"IsMetricSpeedsEnabled":false,)"
           R"("IsCelsiusTemperatureEnabled":false,"IngameSettings":)" +
           kDefaultIngame + R"(,"SASettings":)" + kEmptyStore + R"(,"BMSettings":)" + kEmptyStore +
           R"(,"WMSettings":)" + kEmptyStore + "}";
}

// Adds nothing to the login fixture; it gives these cases a suite name of their own and serves as
// the base of the colour fixture.
class UserSettingsTests : public accounts::test::LoginStateTest
{
};

TEST_F(UserSettingsTests, NewSettingsWriteTheStoredShapeInOrder)
{
    EXPECT_EQ(UserSettings().ToJsonText(), DefaultSettingsText(0));

    // New settings take the current language when they are constructed, so the same default
    // constructor now writes 1 instead of 0.
    LocalizationManager::SetLanguage(LocalizationManager::Localization::Japanese, false);
    EXPECT_EQ(UserSettings().ToJsonText(), DefaultSettingsText(1));
}

// Changes values of each kind (plain flags, wrapped enums, numbers, colours, presets), checks
// selected parts of the text, then reads it back and expects the second write to equal the first.
TEST_F(UserSettingsTests, ChangedSettingsRoundTripExactly)
{
    UserSettings settings;
    settings.IsLefty = true;
    settings.IsMetricSpeedsEnabled = true;
    settings.Localization = LocalizationManager::Localization::German;
    UserIngameSettings& ingame = settings.IngameSettings();
    ingame.CameraAnglesArray[2] = CameraAngles::Dynamic;
    ingame.CameraAnglesArray[6] = CameraAngles::Degree45;
    ingame.Tracer = Tracers::Shots50;
    ingame.WindDirection = simulation::WeatherManager::WindDirection::SOUTH_WEST;
    ingame.Humidity = simulation::WeatherManager::Humidity::p100;
    ingame.Altitude = 10000;
    // 0.3 has no exact binary form. Widened to double it would print as 0.30000001192092896, so
    // the check for `0.3` below shows that the float is written in its short form.
    ingame.CameraOffset = 0.3f;
    ingame.SelectedBag = 1;
    ingame.Tracer.IsBlocked = true; // screen state, never written
    // "id-2" is added before "id-1" on purpose: the written object must keep insertion order, not
    // sorted order. The bytes 0x12, 0xAB, 0xEF become the text "12ABEF", without a leading hash
    // sign.
    settings.SetUserColor("id-2", engine::Color::FromBytes(0x12, 0xAB, 0xEF));
    settings.SetUserColor("id-1", engine::Color::FromBytes(0xFF, 0x00, 0x10));
    // The apostrophe checks that a name with punctuation is written unescaped and is still found
    // by `GetPreset` after the read.
    games::BagMappingSetupPreset preset("Mine's");
    preset.IntendedGap = 7.5f;
    preset.Clubs = {"7I"};
    settings.BMSettings().AddPreset(preset);
    // The last used settings are a separate entry beside the preset list, so the same preset is
    // written in both places.
    settings.BMSettings().LastGameSettings = preset;

    const std::string text = settings.ToJsonText();
    const Json json = Json::parse(text);
    EXPECT_EQ(json["IngameSettings"]["CameraOffset"].dump(), R"({"Value":0.3})");
    EXPECT_EQ(json["IngameSettings"]["Tracer"].dump(), R"({"Value":2})");
    EXPECT_EQ(json["ColoredUser"].dump(), R"({"id-2":"12ABEF","id-1":"FF0010"})");
    // Fields not set above appear with their defaults, such as five shots per point and a gap
    // tolerance of 2.0, so changing a preset default breaks this text.
    EXPECT_EQ(json["BMSettings"]["Presets"][0].dump(),
              R"({"PresetName":"Mine's","ShotsPerPoint":5,"BestShotsSelected":5,"IsLefty":false,"IntendedGap":7.5,)"
              R"("GapTolerance":2.0,"Clubs":["7I"]})");

    const UserSettings read = UserSettings::FromJsonText(text);
    // Comparing the full text covers the fields that have no check of their own below.
    EXPECT_EQ(read.ToJsonText(), text);
    EXPECT_EQ(read.IngameSettings().CameraOffset.Value, 0.3f);
    EXPECT_EQ(read.IngameSettings().CameraAnglesArray[2].Value, CameraAngles::Dynamic);
    // The flag was set to true before writing. Reading false here shows that it is absent from the
    // text and starts cleared in new settings.
    EXPECT_FALSE(read.IngameSettings().Tracer.IsBlocked);
    EXPECT_EQ(read.Localization, LocalizationManager::Localization::German);
    ASSERT_TRUE(read.BMSettings().GetPreset("Mine's").has_value());
}

// Covers partial input at several depths: a missing key, an empty `Tracer` object and a null store
// all leave the defaults in place. An unknown key is accepted on reading but is gone from the next
// write.
TEST_F(UserSettingsTests, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored)
{
    const UserSettings read = UserSettings::FromJsonText(
        R"({"IsLefty":true,"Future":{"x":1},"IngameSettings":{"Altitude":{"Value":1200},"Tracer":{}},)"
        R"("WMSettings":null,"SASettings":{"Presets":[{"PresetName":"A"}]}})");

    EXPECT_TRUE(read.IsLefty);
    EXPECT_EQ(read.IngameSettings().Altitude.Value, 1200);
    EXPECT_EQ(read.IngameSettings().Tracer.Value, Tracers::SingleShot);
    EXPECT_EQ(read.IngameSettings().CameraOffset.Value, 0.5f);
    EXPECT_TRUE(read.WMSettings().Presets().empty());
    EXPECT_FALSE(read.WMSettings().LastGameSettings.has_value());
    // A preset that has just a name is still loaded, so its other fields may be absent from the
    // stored text.
    EXPECT_EQ(read.SASettings().Presets().size(), 1u);
    EXPECT_EQ(Json::parse(read.ToJsonText()).count("Future"), 0u);
}

// Array entries are applied by position. Two stored entries, 4 and 1, replace elements 0 and 1,
// while elements 2 to 6 keep the default `FollowBall`, which is stored as 3.
TEST_F(UserSettingsTests, ShortCameraArrayIsCompletedWithDefaults)
{
    const UserSettings read =
        UserSettings::FromJsonText(R"({"IngameSettings":{"CameraAnglesArray":[{"Value":4},{"Value":1}]}})");
    const auto& angles = read.IngameSettings().CameraAnglesArray;
    EXPECT_EQ(angles[0].Value, CameraAngles::Degree45);
    EXPECT_EQ(angles[1].Value, CameraAngles::Dynamic);
    for (std::size_t i = 2; i < angles.size(); ++i)
        EXPECT_EQ(angles[i].Value, CameraAngles::FollowBall) << i;
}

TEST_F(UserSettingsTests, ValuesOfTheWrongKindFailTheRead)
{
    // The inputs are a string for a flag, a string for a number, an object where the camera array
    // belongs, an array at the top level, and text that ends too early. Type errors and parse
    // errors share the base class `nlohmann::json::exception`, so one check fits them all.
    for (const char* text : {R"({"IsLefty":"yes"})", R"({"IngameSettings":{"Altitude":{"Value":"high"}}})",
                             R"({"IngameSettings":{"CameraAnglesArray":{"Value":1}}})", "[1]", "{"})
    {
        EXPECT_THROW((void)UserSettings::FromJsonText(text), nlohmann::json::exception) << text;
    }
}

// Follows the edit cycle: `GetCopy` gives an independent working copy, edits stay there, and
// `UpdateSettings` brings the values back. The blocked flag set on the copy must not come back
// with them.
TEST_F(UserSettingsTests, CopyAndUpdateCarryEveryValueButNoBlockingOrSharing)
{
    UserIngameSettings stored;
    stored.SelectedBag = 1;
    stored.CameraAnglesArray[0] = CameraAngles::Downrange;

    UserIngameSettings copy = stored.GetCopy();
    EXPECT_EQ(copy.SelectedBag, 1); // the user's bag tab survives the settings screen
    EXPECT_EQ(copy.CameraAnglesArray[0].Value, CameraAngles::Downrange);
    copy.Tracer.IsBlocked = true;
    copy.CameraAnglesArray[1] = CameraAngles::Degree45;
    copy.Temperature = 90;
    EXPECT_FALSE(stored.Tracer.IsBlocked);
    EXPECT_EQ(stored.CameraAnglesArray[1].Value, CameraAngles::FollowBall); // unsaved edits stay in the copy

    // The copy still has `Tracer.IsBlocked` set at this point, so the check after the update
    // proves that values are taken over without the flag.
    stored.UpdateSettings(copy);
    EXPECT_EQ(stored.CameraAnglesArray[1].Value, CameraAngles::Degree45);
    EXPECT_EQ(stored.Temperature.Value, 90);
    EXPECT_EQ(stored.SelectedBag, 1);
    EXPECT_FALSE(stored.Tracer.IsBlocked);
    copy.CameraAnglesArray[1] = CameraAngles::Dynamic; // later edits of the working copy do not leak
    EXPECT_EQ(stored.CameraAnglesArray[1].Value, CameraAngles::Degree45);
}

// A reset starts from fresh settings and takes over just the blocked flags. The wind speed shows
// the difference: the flag arrives, while the value stays at the default `Speed_0` instead of
// `Speed_10_15`.
TEST_F(UserSettingsTests, ResetKeepsTheBlockedFlags)
{
    UserIngameSettings working;
    working.WindSpeed = simulation::WeatherManager::WindSpeed::Speed_10_15;
    working.WindSpeed.IsBlocked = true;
    working.CameraAnglesArray[4].IsBlocked = true;

    UserIngameSettings reset;
    reset.CopyBlockings(working);
    EXPECT_TRUE(reset.WindSpeed.IsBlocked);
    EXPECT_EQ(reset.WindSpeed.Value, simulation::WeatherManager::WindSpeed::Speed_0);
    EXPECT_TRUE(reset.CameraAnglesArray[4].IsBlocked);
    // The neighbouring element shows that camera flags are copied element by element.
    EXPECT_FALSE(reset.CameraAnglesArray[3].IsBlocked);
}

// The lookup returns a reference, and what stands behind it depends on the game type. For
// `ClosestToPin` it is a setting apart from the array, which reads `FollowBall` again on the next
// call; for `SkillsAssessment` it is element 4 itself, so writing to it changes the stored
// settings.
TEST_F(UserSettingsTests, ChallengesAlwaysFollowTheBall)
{
    UserIngameSettings settings;
    settings.CameraAnglesArray[2] = CameraAngles::Dynamic;
    settings.CameraAnglesArray[4] = CameraAngles::Downrange;

    SettingValue<CameraAngles>& closest = settings.GetCameraAngleSettingByGameRuleType(GAME_RULES_TYPE::ClosestToPin);
    EXPECT_EQ(closest.Value, CameraAngles::FollowBall);
    // This write must have no lasting effect: the next lookup gives `FollowBall` again, and
    // element 2 keeps `Dynamic`.
    closest = CameraAngles::Degree45;
    EXPECT_EQ(settings.GetCameraAngleSettingByGameRuleType(GAME_RULES_TYPE::ClosestToPin).Value,
              CameraAngles::FollowBall);
    EXPECT_EQ(settings.CameraAnglesArray[2].Value, CameraAngles::Dynamic);

    SettingValue<CameraAngles>& skills =
        settings.GetCameraAngleSettingByGameRuleType(GAME_RULES_TYPE::SkillsAssessment);
    EXPECT_EQ(skills.Value, CameraAngles::Downrange);
    skills = CameraAngles::FirstPerson;
    EXPECT_EQ(settings.CameraAnglesArray[4].Value, CameraAngles::FirstPerson);
}

// The text form depends on the value type: enums give the name of the enumerator, flags a
// capitalised word, and numbers their shortest form without padding zeros.
TEST_F(UserSettingsTests, SettingValueText)
{
    EXPECT_EQ(SettingValue<CameraAngles>(CameraAngles::Degree45).ToString(), "Degree45");
    EXPECT_EQ(SettingValue<bool>(true).ToString(), "True");
    EXPECT_EQ(SettingValue<int>(500).ToString(), "500");
    EXPECT_EQ(SettingValue<float>(0.5f).ToString(), "0.5");
    EXPECT_EQ(
        SettingValue<simulation::GrassModel::GrassType>(simulation::GrassModel::GrassType::GRASS_TYPE_FIRM).ToString(),
        "GRASS_TYPE_FIRM");
}

// Prepares what the colour cases share. Saves made through the logged-in user show up in
// `target.written`, and notifications in `colorChanges`.
class UserColorTests : public UserSettingsTests
{
  protected:
    UserColorTests()
    {
        // The resource root is shared by the whole process, so the old one is kept for the
        // destructor. It has to be switched before `Load`, because the palette comes from the
        // resources.
        _previousRoot = engine::Resources::Root();
        engine::Resources::SetRoot(MORVANE_TEST_RESOURCES);
        palette = accounts::ColorSettings::Load().value().ProfileColors;
        master = LogIn("master", /*online=*/false);
        _colorChanged = accounts::FriendManager::OnUserChangedColor().Subscribe([this] { ++colorChanges; });
    }
    ~UserColorTests() override
    {
        // The subscribed callback holds `this`, so it must be removed before the fixture is gone;
        // otherwise a later colour change would write to freed memory.
        accounts::FriendManager::OnUserChangedColor().Unsubscribe(_colorChanged);
        engine::Resources::SetRoot(_previousRoot);
    }

    std::vector<engine::Color> palette;
    std::shared_ptr<data::User> master;
    int colorChanges = 0;

  private:
    std::filesystem::path _previousRoot;
    engine::SubscriptionId _colorChanged = 0;
};

// An unknown id gets the first free palette colour in palette order. Once each colour is taken,
// the offline colour is returned instead, and a cleared colour becomes available again.
TEST_F(UserColorTests, NewUsersTakeFreePaletteColoursThenTheOfflineColour)
{
    ASSERT_EQ(palette.size(), static_cast<std::size_t>(accounts::ColorSettings::ColorsCount));
    UserSettings& settings = master->Settings();
    for (std::size_t i = 0; i < palette.size(); ++i)
        EXPECT_EQ(settings.GetUserColor("user-" + std::to_string(i)).ToHtmlRgb(), palette[i].ToHtmlRgb()) << i;

    EXPECT_EQ(settings.GetUserColor("late").ToHtmlRgb(), accounts::ColorSettings::OfflineColor.ToHtmlRgb());

    // Clearing "user-3" frees `palette[3]`, the one gap, so the next new id gets exactly that
    // colour while the other ids keep theirs.
    settings.ClearUserColor("user-3");
    EXPECT_EQ(settings.GetUserColor("newcomer").ToHtmlRgb(), palette[3].ToHtmlRgb());
    EXPECT_EQ(settings.GetUserColor("user-0").ToHtmlRgb(), palette[0].ToHtmlRgb()); // kept
}

// "zz" is not a colour, so "a" is treated as having none and gets `palette[0]` in the same entry.
// A null id is then offered `palette[1]`, the next free colour, but no entry is stored for it.
TEST_F(UserColorTests, UnreadableEntryIsReplacedAndNullIdStoresNothing)
{
    UserSettings settings = UserSettings::FromJsonText(R"({"ColoredUser":{"a":"zz"}})");
    EXPECT_EQ(settings.GetUserColor("a").ToHtmlRgb(), palette[0].ToHtmlRgb());
    EXPECT_EQ(settings.ColoredUser().size(), 1u);

    EXPECT_EQ(settings.GetUserColor(std::nullopt).ToHtmlRgb(), palette[1].ToHtmlRgb());
    EXPECT_EQ(settings.ColoredUser().size(), 1u);
}

// Giving an id its first colour neither saves nor notifies; replacing an existing colour does each
// once. Code that sets a first colour must therefore not count on it being saved at that moment.
TEST_F(UserColorTests, ChangingAColourSavesAndNotifiesButAFirstColourDoesNot)
{
    UserSettings& settings = master->Settings();
    settings.SetUserColor("a", palette[5]);
    EXPECT_TRUE(target.written.empty());
    EXPECT_EQ(colorChanges, 0);

    settings.SetUserColor("a", palette[6].WithAlpha(0.2f));
    EXPECT_EQ(target.written.size(), 1u);
    EXPECT_EQ(colorChanges, 1);
    EXPECT_TRUE(settings.IsColorUsed(palette[6])); // alpha does not count
    // The old colour is free again after the change, since no other id holds it.
    EXPECT_FALSE(settings.IsColorUsed(palette[5]));
}

// `CheckFreeColors` takes the ids still in use and removes the others. With "b" left, "a" and "c"
// are removed and each removal saves, which gives two writes; when nothing is removed, nothing is
// written.
TEST_F(UserColorTests, FreeingColoursSavesOncePerRemovedId)
{
    UserSettings& settings = master->Settings();
    for (const char* id : {"a", "b", "c"})
        (void)settings.GetUserColor(id);

    const std::vector<std::string> allUsed{"a", "b", "c"};
    settings.CheckFreeColors(allUsed);
    EXPECT_TRUE(target.written.empty());

    const std::vector<std::string> onlyB{"b"};
    settings.CheckFreeColors(onlyB);
    EXPECT_EQ(target.written.size(), 2u);
    ASSERT_EQ(settings.ColoredUser().size(), 1u);
    EXPECT_EQ(settings.ColoredUser()[0].first, "b");
}

// A minimal preset with the members the store calls. `correct` lets a case choose whether the
// store accepts it, and it is left out of the JSON, so a preset that is read back counts as
// correct.
struct TestPreset
{
    std::string name;
    bool correct = true;

    [[nodiscard]] const std::string& PresetName() const { return name; }
    [[nodiscard]] bool IsCorrect() const { return correct; }
};

// The JSON library finds this function and `from_json` by argument-dependent lookup, so both must
// stay in the namespace of `TestPreset`.
void to_json(Json& json, const TestPreset& preset) { json = Json{{"PresetName", preset.name}}; }

void from_json(const Json& json, TestPreset& preset) { preset.name = json.at("PresetName").get<std::string>(); }

// The list runs New, Short, Old after the three additions. The rejected "Short" removes its
// namesake and leaves New, Old; updating "Old" then gives Old, New.
TEST_F(UserSettingsTests, RejectedPresetStillRemovesItsNamesake)
{
    UserGameImprovementsSettings<TestPreset> store;
    EXPECT_FALSE(store.GetPreset("Old").has_value());
    store.AddPreset({"Old"});
    store.AddPreset({"Short"});
    store.AddPreset({"New"});
    ASSERT_EQ(store.Presets().size(), 3u);
    EXPECT_EQ(store.Presets()[0].name, "New"); // newest first

    // The capture has to exist before the rejected preset is added, or the message would be
    // missed.
    LogCapture log;
    store.AddPreset({"Short", /*correct=*/false});
    EXPECT_FALSE(store.GetPreset("Short").has_value());
    EXPECT_EQ(store.Presets().size(), 2u);
    EXPECT_TRUE(log.Contains("Preset TestPreset with name Short is not correct"));

    store.UpdatePreset({"Old"}); // a correct namesake moves to the front
    ASSERT_EQ(store.Presets().size(), 2u);
    EXPECT_EQ(store.Presets()[0].name, "Old");
    EXPECT_EQ(store.Presets()[1].name, "New");

    store.RemovePreset("old"); // names compare exactly
    EXPECT_EQ(store.Presets().size(), 2u);
    store.LastGameSettings = TestPreset{"New"};
    UserGameImprovementsSettings<TestPreset> read;
    read.ReadJson(store.ToJson());
    EXPECT_EQ(read.ToJson().dump(), R"({"LastGameSettings":{"PresetName":"New"},"Presets":[{"PresetName":"Old"},)"
                                    R"({"PresetName":"New"}]})");

    store.RemovePreset("Old");
    EXPECT_EQ(store.Presets().size(), 1u);
}

// One slider position with the choice expected from each of the three switches.
struct SwitchCase
{
    float value;
    bool six;
    bool righty;
    bool cumulative;
};

class ChallengeSwitchTests : public ::testing::TestWithParam<SwitchCase>
{
};

// Feeds one position to all three setters. The getters give back 1 or 0 rather than the position,
// so 0.51 reads back as 1.
TEST_P(ChallengeSwitchTests, SliderPositionsPickTheChoice)
{
    const SwitchCase c = GetParam();
    ClosestToPinChallengeSettings settings(UserChallengeSettings::eShotsPerRound::Three,
                                           UserChallengeSettings::eScoreMode::TopScore, 155);
    settings.AssignShotsPerRound(c.value);
    settings.AssignPlayerHandedness(c.value);
    settings.AssignScoreMode(c.value);
    EXPECT_EQ(settings.GetShotsPerRoundSwitchValue(), c.six ? 1.0f : 0.0f);
    EXPECT_EQ(settings.GetPlayerHandednessSwitchValue(), c.righty ? 1.0f : 0.0f);
    EXPECT_EQ(settings.GetScoreModeSwitchValue(), c.cumulative ? 1.0f : 0.0f);
    EXPECT_EQ(settings.IsTopScoreMode(), !c.cumulative);
}

// 0.5 and 0.51 show that the switches differ at the middle: 0.5 already selects right-handed, but
// the shot count and score mode change just above it.
INSTANTIATE_TEST_SUITE_P(Positions, ChallengeSwitchTests,
                         ::testing::Values(SwitchCase{0.0f, false, false, false}, SwitchCase{0.5f, false, true, false},
                                           SwitchCase{0.51f, true, true, true}, SwitchCase{1.0f, true, true, true}));

// The lookup is case-sensitive: the lower-case id does not match and gets opaque black.
TEST(ClubData3pSettingsTests, PartnerColoursByExactId)
{
    EXPECT_EQ(ClubData3pSettings::GetTextColorByPartnerId("DERVIX"), (simulation::Color32{255, 103, 0, 255}));
    EXPECT_EQ(ClubData3pSettings::GetTextColorByPartnerId("TIRSK"), (simulation::Color32{11, 97, 255, 255}));
    EXPECT_EQ(ClubData3pSettings::GetTextColorByPartnerId("dervix"), (simulation::Color32{0, 0, 0, 255}));
}

} // namespace
} // namespace app::test
