#include "accounts/LoginTestSupport.h"
#include "app/core/DataUtility.h"
#include "app/core/ExtensionsMethods.h"
#include "app/core/TimeUtilities.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/flight/TFlightPoint.h"

#include <gtest/gtest.h>

#include <set>

namespace app::test
{
namespace
{

using Language = LocalizationManager::Localization;
using engine::DateTime;

TEST(ExtensionsMethodsTests, NearEqualsBelowTheDecimalStep)
{
    EXPECT_TRUE(ExtensionsMethods::NearEquals(1.0f, 1.004f, 2));
    EXPECT_FALSE(ExtensionsMethods::NearEquals(1.0f, 1.02f, 2));
    EXPECT_TRUE(ExtensionsMethods::NearEquals(3.0f, 3.9f, 0));

    const engine::Color a{0.2f, 0.4f, 0.6f, 1.0f};
    EXPECT_TRUE(ExtensionsMethods::NearEquals(a, engine::Color{0.2f, 0.4f, 0.6001f, 1.0f}, 3));
    EXPECT_FALSE(ExtensionsMethods::NearEquals(a, engine::Color{0.2f, 0.4f, 0.7f, 1.0f}, 2));
}

TEST(ExtensionsMethodsTests, WindDegreesCountAnticlockwiseFromEast)
{
    using D = simulation::WeatherManager::WindDirection;
    const std::pair<D, int> cases[] = {{D::EAST, 0},         {D::NORTH_EAST, 45}, {D::NORTH, 90},
                                       {D::NORTH_WEST, 135}, {D::WEST, 180},      {D::SOUTH_WEST, 225},
                                       {D::SOUTH, 270},      {D::NONE, 270},      {D::SOUTH_EAST, 315}};
    for (const auto& [direction, degrees] : cases)
        EXPECT_EQ(ExtensionsMethods::GetDegrees(direction), degrees) << static_cast<int>(direction);

    std::set<int> drawn;
    for (int i = 0; i < 400; ++i)
        drawn.insert(ExtensionsMethods::GetDegrees(D::RANDOM));
    EXPECT_EQ(drawn, (std::set<int>{0, 45, 90, 135, 180, 225, 270, 315}));
}

TEST(ExtensionsMethodsTests, EqualUpToSecondsDropsTheFraction)
{
    const DateTime noon(2024, 5, 6, 12, 0, 0);
    EXPECT_TRUE(ExtensionsMethods::IsEqualUpToSeconds(DateTime(2024, 5, 6, 12, 0, 0, 900), noon));
    EXPECT_TRUE(ExtensionsMethods::IsEqualUpToSeconds(noon, DateTime(2024, 5, 6, 12, 0, 0, 900)));
    EXPECT_FALSE(ExtensionsMethods::IsEqualUpToSeconds(DateTime(2024, 5, 6, 12, 0, 1), noon));
}

TEST(ExtensionsMethodsTests, CheckNullOnlyClearsTheExactWord)
{
    EXPECT_EQ(ExtensionsMethods::CheckNULL(std::string("NULL")), std::string());
    EXPECT_EQ(ExtensionsMethods::CheckNULL(std::string("null")), std::string("null"));
    EXPECT_EQ(ExtensionsMethods::CheckNULL(std::nullopt), std::nullopt);
}

TEST(ExtensionsMethodsTests, DisplayNames)
{
    EXPECT_EQ(ExtensionsMethods::ToDisplayName(Language::SimplifiedChinese), "Simplified Chinese");
    EXPECT_EQ(ExtensionsMethods::ToDisplayName(Language::German), "German");
    EXPECT_EQ(ExtensionsMethods::GetDisplayNames<Language>(),
              (std::vector<std::string>{"English", "Japanese", "Korean", "Simplified Chinese", "German", "Spanish",
                                        "French", "Italian"}));
}

class SpeedInUserUnitsTests : public accounts::test::LoginStateTest
{
};

TEST_F(SpeedInUserUnitsTests, WholeSpeedsRoundHalfToEven)
{
    EXPECT_EQ(ExtensionsMethods::GetSpeed(10), 10);
    UnitsConverter::Instance().SetIsKPHEnabled(true);
    EXPECT_EQ(ExtensionsMethods::GetSpeed(10), 16); // 16.09344
    EXPECT_EQ(ExtensionsMethods::GetSpeed(10.0f), 10.0f * 1.609344f);
    LocalizationManager::SetLanguage(Language::Japanese, false);
    EXPECT_EQ(ExtensionsMethods::GetSpeed(5), 2);   // 2.2352
    EXPECT_EQ(ExtensionsMethods::GetSpeed(25), 11); // 11.176
}

TEST(ExtensionsMethodsTests, MaxAndMinByKeepTheFirstOfEqualValues)
{
    const std::vector<simulation::TFlightPoint> none;
    EXPECT_EQ(ExtensionsMethods::MaxBy(none, [](const auto& p) { return p.time; }), simulation::TFlightPoint());

    const std::vector<std::pair<int, float>> items{{1, 2.0f}, {2, 5.0f}, {3, 5.0f}, {4, -1.0f}, {5, -1.0f}};
    const auto second = [](const auto& item) { return item.second; };
    EXPECT_EQ(ExtensionsMethods::MaxBy(items, second).first, 2);
    EXPECT_EQ(ExtensionsMethods::MinBy(items, second).first, 4);

    const std::vector<float> odd{std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::lowest()};
    EXPECT_EQ(ExtensionsMethods::MaxBy(odd, [](float v) { return v; }), 0.0f); // never chosen
}

TEST(ExtensionsMethodsTests, SubArrayCopiesTheRange)
{
    const std::vector<int> data{1, 2, 3, 4, 5};
    EXPECT_EQ(ExtensionsMethods::SubArray(data, 1, 3), (std::vector<int>{2, 3, 4}));
    EXPECT_TRUE(ExtensionsMethods::SubArray(data, 5, 0).empty());
}

TEST(TimeUtilitiesTests, EpochSecondsWithoutTimeZone)
{
    EXPECT_EQ(TimeUtilities::GetEposhTimeFor(DateTime(1970, 1, 2, 0, 0, 1, 999)), 86401);
    EXPECT_EQ(TimeUtilities::GetDateTimeFromEposh(86401), DateTime(1970, 1, 2, 0, 0, 1));
    EXPECT_EQ(TimeUtilities::GetEposhTimeFor(DateTime(1969, 12, 31, 23, 59, 59, 500)), 0); // toward zero
}

TEST(TimeUtilitiesTests, StartOfWeek)
{
    using engine::DayOfWeek;
    // 2024-05-12 is a Sunday.
    EXPECT_EQ(DateTimeExtensions::StartOfWeek(DateTime(2024, 5, 12, 9, 0, 0), DayOfWeek::Monday), DateTime(2024, 5, 6));
    EXPECT_EQ(DateTimeExtensions::StartOfWeek(DateTime(2024, 5, 13, 15, 30, 0), DayOfWeek::Monday),
              DateTime(2024, 5, 13));
    EXPECT_EQ(DateTimeExtensions::StartOfWeek(DateTime(2024, 5, 13), DayOfWeek::Sunday), DateTime(2024, 5, 12));
}

TEST(DataUtilityTests, NewerEditionValuesMissingOnlyWhenAllZeroOrAllMinusOne)
{
    simulation::TFlightData shot;
    EXPECT_TRUE(DataUtility::IsMorvanePlusDataNotAvailable(shot));
    shot.shotScore = shot.clubPath = shot.faceToPath = shot.faceToTarget = shot.verticalImpact = -1.0f;
    EXPECT_FALSE(DataUtility::IsMorvanePlusDataNotAvailable(shot)); // five -1 and one 0
    shot.horizontalImpact = -1.0f;
    EXPECT_TRUE(DataUtility::IsMorvanePlusDataNotAvailable(shot));
}

} // namespace
} // namespace app::test
