#include "engine/format/Culture.h"
#include "hud/settings/SettingsNumberEntry.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace
{

namespace entry = hud::settings_number_entry;

struct EntryCase
{
    std::string text;
    std::string culture;
    std::optional<double> expected;
};

class SettingsNumberEntryTest : public ::testing::TestWithParam<EntryCase>
{
};

// The point is always a decimal separator, the culture's own one too; a comma that is only the
// culture's group separator is skipped as the number reader does.
TEST_P(SettingsNumberEntryTest, ReadsDecimalsWithThePointAndTheCulturesSeparator)
{
    const EntryCase& c = GetParam();
    const auto read = entry::ParseEntry(c.text, engine::Culture::Get(c.culture));
    ASSERT_EQ(read.has_value(), c.expected.has_value()) << c.text;
    if (c.expected)
        EXPECT_DOUBLE_EQ(*read, *c.expected) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Entries, SettingsNumberEntryTest,
                         ::testing::Values(EntryCase{"1.5", "en-US", 1.5}, EntryCase{"1.5", "de-DE", 1.5},
                                           EntryCase{"1,5", "de-DE", 1.5}, EntryCase{"1,5", "fr-FR", 1.5},
                                           EntryCase{"1,5", "en-US", 15.0}, EntryCase{".5", "en-US", 0.5},
                                           EntryCase{"-50", "en-US", -50.0}, EntryCase{"70", "ja", 70.0},
                                           EntryCase{"", "en-US", std::nullopt}, EntryCase{".", "en-US", std::nullopt},
                                           EntryCase{"1.2.3", "en-US", std::nullopt},
                                           EntryCase{"abc", "en-US", std::nullopt}));

// Altitude is stored in feet, the unit the flight model reads; metres convert with 0.3048 m per
// foot, not with the yard's 0.9144.
TEST(SettingsNumberEntryUnits, MetricAltitudeAndCelsiusConvertToTheStoredUnits)
{
    EXPECT_NEAR(entry::AltitudeToStored(1000.0, true), 3280.84, 0.01);
    EXPECT_NEAR(entry::AltitudeToShown(500.0, true), 152.4, 1e-9);
    EXPECT_DOUBLE_EQ(entry::AltitudeToStored(1000.0, false), 1000.0);
    EXPECT_DOUBLE_EQ(entry::TemperatureToStored(60.0, true), 140.0);
    EXPECT_NEAR(entry::TemperatureToShown(120.0, true), 48.888, 0.001);
    EXPECT_EQ(entry::ShowWhole(entry::TemperatureToShown(120.0, true)), "49");
}

} // namespace
