/*
 * Checks the unit conversions, the choice of unit names and where the unit flags are read and
 * saved. UnitsConverter is a single shared object with separate flags for distance, speed and
 * temperature, and its answers are worked out from the flags and the language at the time of the
 * call, so tests set these first. While a user is logged in the flags come from that user's
 * settings, otherwise from guest values. The login fixture provides the users and records what is
 * written and sent.
 */
#include "accounts/LoginTestSupport.h"
#include "app/settings/UnitsConverter.h"
#include "engine/math/Rounding.h"

#include <gtest/gtest.h>

namespace app::test
{
namespace
{

using Language = LocalizationManager::Localization;

class UnitsConverterTests : public accounts::test::LoginStateTest
{
  protected:
    UnitsConverter& units = UnitsConverter::Instance();
};

TEST_F(UnitsConverterTests, ConversionsInSinglePrecision)
{
    // Relies on yards being the unit in force when a test starts; the value then passes through
    // unchanged.
    EXPECT_EQ(units.GetDistance(45.0f), 45.0f);
    units.SetIsMetricsEnabled(true);
    // Exact equality holds because the expected value is the same float multiplication; a factor
    // applied in double precision could differ in the last bit. The next line ties it to the
    // decimal value.
    EXPECT_EQ(units.GetDistance(45.0f), 45.0f * 0.9144f);
    EXPECT_NEAR(units.GetDistance(45.0f), 41.148f, 1e-5f);
    EXPECT_EQ(engine::rounding::RoundHalfEvenToInt(units.GetDistance(45.0f)), 41);

    EXPECT_EQ(UnitsConverter::ConvertToYards(UnitsConverter::ConvertToMeters(100.0f)), 100.0f);
    // (212 - 32) * 5 / 9 = 100, and -40 is the point where both scales agree: -40 * 9 / 5 + 32 =
    // -40.
    EXPECT_EQ(UnitsConverter::ConvertToCelsius(212.0f), 100.0f);
    EXPECT_EQ(UnitsConverter::ConvertToFahrenheit(-40.0f), -40.0f);
}

TEST_F(UnitsConverterTests, MetricSpeedIsMetresPerSecondInJapanese)
{
    EXPECT_EQ(units.GetSpeed(100.0f), 100.0f);
    units.SetIsKPHEnabled(true);
    EXPECT_EQ(units.GetSpeed(100.0f), 100.0f * 1.609344f);
    EXPECT_NEAR(units.GetSpeed(100.0f), 160.9344f, 1e-4f);
    // Only the language changes here. The same flag now means metres per second, so 100 mph goes
    // from 160.9344 to 44.704.
    LocalizationManager::SetLanguage(Language::Japanese, false);
    EXPECT_EQ(units.GetSpeed(100.0f), 100.0f * 0.44704f);
    EXPECT_NEAR(units.GetSpeed(100.0f), 44.704f, 1e-4f);
}

struct SwapCase
{
    const char* given;
    // Applied to both the distance and the speed flag, so a row does not have to say which kind of
    // unit its key names.
    bool metric;
    Language language;
    const char* expected;
};

class UnitKeySwapTests : public UnitsConverterTests, public ::testing::WithParamInterface<SwapCase>
{
};

TEST_P(UnitKeySwapTests, KeyOfTheCurrentUnits)
{
    const SwapCase c = GetParam();
    LocalizationManager::SetLanguage(c.language, false);
    units.SetIsMetricsEnabled(c.metric);
    units.SetIsKPHEnabled(c.metric);
    // Checked before the text, so that a wrong key is not mistaken for a missing translation.
    EXPECT_EQ(units.GetUnitsKey(c.given), c.expected);
    // The text shown is the swapped key's translation (the key itself when it has none).
    EXPECT_EQ(units.GetUnits(c.given), LocalizationManager::GetLocalizedString(c.expected));
}

// Some swaps do not mirror each other: feet become metres, but metres go back to yards.
// "Units_Offline" names no unit and becomes one of the two keys that do. In "/ MPH" the slash is
// kept and the word is replaced by a key, giving "/ Units_KPH", while "OFFLINE (yd)" is not
// recognised here and returns unchanged.
INSTANTIATE_TEST_SUITE_P(EnglishAndJapanese, UnitKeySwapTests,
                         ::testing::Values(SwapCase{"Units_YardsAbbr", true, Language::English, "Units_MetersAbbr"},
                                           SwapCase{"Units_MetersAbbr", false, Language::Japanese, "Units_YardsAbbr"},
                                           SwapCase{"Units_Meters", false, Language::English, "Units_Yards"},
                                           SwapCase{"Units_Yards", true, Language::Japanese, "Units_Meters"},
                                           SwapCase{"Units_Feet", true, Language::English, "Units_MetersAbbr"},
                                           SwapCase{"Units_Feet", false, Language::English, "Units_Feet"},
                                           SwapCase{"Units_Offline", true, Language::English, "Units_OfflineMeters"},
                                           SwapCase{"Units_Offline", false, Language::Japanese, "Units_OfflineYards"},
                                           SwapCase{"Units_OfflineMeters", false, Language::English,
                                                    "Units_OfflineYards"},
                                           SwapCase{"Units_Yardage", true, Language::English, "Units_Metric"},
                                           SwapCase{"Units_Metric", false, Language::English, "Units_Yardage"},
                                           SwapCase{"Units_MPH", true, Language::English, "Units_KPH"},
                                           SwapCase{"Units_MPH", true, Language::Japanese, "Units_MPS"},
                                           SwapCase{"Units_KPH", false, Language::Japanese, "Units_MPH"},
                                           SwapCase{"/ MPH", true, Language::English, "/ Units_KPH"},
                                           SwapCase{"/ KPH", true, Language::Japanese, "/ Units_MPS"},
                                           SwapCase{"/ KPH", false, Language::English, "/ Units_MPH"},
                                           SwapCase{"OFFLINE (yd)", true, Language::English, "OFFLINE (yd)"},
                                           SwapCase{"", true, Language::English, ""}));

// Turns the English words shown on labels into keys without looking at the flags. Letter case and
// blanks count, so "mph" and "MPH " come back as given. "OFFLINE (yd)" does have a key here,
// although GetUnitsKey leaves it alone.
TEST_F(UnitsConverterTests, UnitWordsGiveTheirKeysOnExactMatch)
{
    const std::pair<const char*, const char*> cases[] = {
        {"YD", "Units_YardsAbbr"},
        {"M", "Units_MetersAbbr"},
        {"YARDS", "Units_Yards"},
        {"METERS", "Units_Meters"},
        {"FEET", "Units_Feet"},
        {"OFFLINE", "Units_Offline"},
        {"OFFLINE (yd)", "Units_OfflineYards"},
        {"OFFLINE (m)", "Units_OfflineMeters"},
        {"YARDAGE", "Units_Yardage"},
        {"METRIC", "Units_Metric"},
        {"MPH", "Units_MPH"},
        {"KPH", "Units_KPH"},
        {"mph", "mph"},
        {"MPH ", "MPH "},
        {"", ""},
    };
    for (const auto& [word, key] : cases)
        EXPECT_EQ(UnitsConverter::GetLocalizationKeyByString(word), key) << word;
}

TEST_F(UnitsConverterTests, StaticUnitTextsFollowTheFlags)
{
    units.SetIsMetricsEnabled(true);
    EXPECT_EQ(UnitsConverter::CurrentDistanceUnitsShort(), LocalizationManager::GetLocalizedString("Units_MetersAbbr"));
    EXPECT_EQ(UnitsConverter::CurrentDistanceUnitsLong(), LocalizationManager::GetLocalizedString("Units_Meters"));
    // Only the distance flag is on at this point, so the speed unit must still be miles per hour.
    EXPECT_EQ(UnitsConverter::CurrentSpeedUnits(), LocalizationManager::GetLocalizedString("Units_MPH"));
    units.SetIsKPHEnabled(true);
    LocalizationManager::SetLanguage(Language::Japanese, false);
    EXPECT_EQ(UnitsConverter::CurrentSpeedUnits(), LocalizationManager::GetLocalizedString("Units_MPS"));
    EXPECT_EQ(UnitsConverter::CurrentDistanceUnitsLong(), LocalizationManager::GetLocalizedString("Units_Meters"));
}

TEST_F(UnitsConverterTests, LoggedInUserSavesOnlyRealDistanceAndTemperatureChanges)
{
    int changes = 0;
    units.OnUnitsChanged.Subscribe([&changes] { ++changes; });
    auto user = LogIn("ann", /*online=*/true);
    // Set directly in the user's settings, past the setter, so that nothing is saved and the next
    // call finds the value already in place.
    user->Settings().IsMetricDistancesEnabled = true;

    // Neither call changes its value: metric distances are already on and Celsius is already off.
    // Nothing is written, yet the listeners are told both times, which makes 2.
    units.SetIsMetricsEnabled(true);
    units.SetIsCelsiusTemperatureEnabled(false);
    EXPECT_TRUE(target.written.empty());
    EXPECT_EQ(changes, 2);

    units.SetIsKPHEnabled(false); // speed saves even when unchanged
    EXPECT_EQ(target.written.size(), 1u);
    // The user is online, so the change is sent as well as written.
    EXPECT_EQ(target.sent.size(), 1u);

    // A real change from off to on, so it is written as the second record. With one notice from
    // the speed call and one from this call, the count goes from 2 to 4.
    units.SetIsCelsiusTemperatureEnabled(true);
    ASSERT_EQ(target.written.size(), 2u);
    EXPECT_TRUE(target.written[1].Settings().IsCelsiusTemperatureEnabled);
    EXPECT_EQ(changes, 4);
}

TEST_F(UnitsConverterTests, FlagsComeFromTheUserWhileLoggedInAndGuestFlagsFollow)
{
    auto user = LogIn("ann", /*online=*/false);
    // Written to the user's settings only; the guest flag for speed stays off.
    user->Settings().IsMetricSpeedsEnabled = true;
    EXPECT_TRUE(units.IsKPHEnabled());
    EXPECT_FALSE(units.IsMetricsEnabled());

    // Goes through the setter, which updates the logged-in user and the guest value together.
    units.SetIsMetricsEnabled(true);
    accounts::LoginManager::ClearLoginState();

    // After logging out the guest holds the last value set during the login.
    EXPECT_TRUE(units.IsMetricsEnabled());
    // The metric speed was set on the user alone, so it ends with the login.
    EXPECT_FALSE(units.IsKPHEnabled());
}

} // namespace
} // namespace app::test
