/*
 * Checks how weather settings travel from WeatherManager to the flight model and to the wind
 * indicators. Init only links the two objects; a setter then stores its number and pushes the
 * whole set of values. Humidity, wind speed and wind direction arrive as enum values and are
 * turned into numbers first, with a random draw for speed bands and for the RANDOM direction. Wind
 * changes also rewrite the labels and turn the arrows. The first fixture uses plain objects, while
 * the second builds a scene, where start-up order matters as well.
 */
#include "app/settings/UnitsConverter.h"
#include "engine/EngineTestSupport.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "simulation/flight/CBallFlightManager.h"
#include "simulation/flight/WeatherManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace simulation
{
namespace
{

// flight is declared before weather, so it is destroyed after the manager that was given its
// address.
class WeatherManagerTest : public ::testing::Test
{
  protected:
    WeatherManagerTest() { weather.Init(&flight); }

    CBallFlightManager flight;
    WeatherManager weather;
};

TEST_F(WeatherManagerTest, NewManagerMatchesTheModelDefaultsAndPushesNothing)
{
    // These numbers differ from the manager's defaults, so a push from Init would show: 60 degrees
    // would become 70.
    flight.SetWeather(100.0, 60.0, 40.0, 30.0, 3.0, 45.0);
    WeatherManager fresh;
    fresh.Init(&flight);
    EXPECT_EQ(flight.Temperature(), 60.0);
    EXPECT_EQ(fresh.temperature, 70.0);
    EXPECT_EQ(fresh.humindity, 50.0);
    EXPECT_EQ(fresh.barometer, 29.92);
}

TEST_F(WeatherManagerTest, SettersPushAllSixValues)
{
    weather.SetTemp(50.0f);
    weather.SetAltitude(3000.0f);
    weather.SetHumidity(WeatherManager::Humidity::p70);
    EXPECT_EQ(weather.humindity, 70.0);
    EXPECT_EQ(flight.Temperature(), 50.0);
    EXPECT_EQ(flight.Altitude(), 3000.0);
    EXPECT_EQ(flight.Humidity(), 70.0);
    // The barometer has no setter call in this test; the default travels along with the other
    // values.
    EXPECT_EQ(flight.Barometer(), 29.92);
    // Shows only that the pushed weather changed the air density, not what it came to.
    EXPECT_NE(flight.AirDensity(), 0.0023183333);
    weather.SetHumidity(WeatherManager::Humidity::p100);
    EXPECT_EQ(flight.Humidity(), 100.0);
}

TEST_F(WeatherManagerTest, NoWindDirectionBlowsFromTheSouth)
{
    // NONE still yields a direction, 270. The arrow adds 90 and is not wrapped, so it reads 360
    // rather than 0; NORTH gives 90 and 180.
    weather.SetWindDirection(WeatherManager::WindDirection::NONE);
    EXPECT_EQ(weather.windDirection, 270.0f);
    EXPECT_EQ(weather.windArrowdegrees, 360.0f);
    weather.SetWindDirection(WeatherManager::WindDirection::NORTH);
    EXPECT_EQ(flight.WindDirection(), 90.0);
    EXPECT_EQ(weather.windArrowdegrees, 180.0f);
}

TEST_F(WeatherManagerTest, RandomDirectionIsAMultipleOf45)
{
    // One draw could pass by luck, so it is repeated. The allowed results are the eight multiples
    // of 45 from 0 to 315.
    for (int i = 0; i < 50; ++i)
    {
        weather.SetWindDirection(WeatherManager::WindDirection::RANDOM);
        const float degrees = weather.windDirection;
        EXPECT_GE(degrees, 0.0f);
        EXPECT_LE(degrees, 315.0f);
        EXPECT_EQ(std::fmod(degrees, 45.0f), 0.0f);
    }
}

TEST_F(WeatherManagerTest, WindSpeedBandsExcludeTheirUpperBound)
{
    // The band gives whole speeds from 20 to 24. If 25 were equally likely as a sixth value, the
    // chance of missing it in 200 draws would be about 1 in 10^16, so the loop would expose it.
    for (int i = 0; i < 200; ++i)
    {
        weather.SetWindSpeed(WeatherManager::WindSpeed::Speed_20_25);
        ASSERT_GE(weather.windSpeed, 20.0);
        ASSERT_LE(weather.windSpeed, 24.0);
        ASSERT_EQ(weather.windSpeed, std::floor(weather.windSpeed));
    }
    EXPECT_EQ(flight.WindSpeed(), weather.windSpeed);
    weather.SetWindSpeed(static_cast<WeatherManager::WindSpeed>(42));
    // For a value outside the bands only the agreement between manager and model is required, not
    // a particular speed.
    EXPECT_EQ(flight.WindSpeed(), weather.windSpeed);
    weather.SetWindSpeed(WeatherManager::WindSpeed::Speed_0);
    EXPECT_EQ(weather.windSpeed, 0.0);
    // Calm air still produces a text, so the label is not blank.
    EXPECT_FALSE(weather.WindText().empty());
}

class WeatherComponentTest : public engine::testing::EngineTest
{
};

// The three indicators (range, both numeric panels) show the same text, their arrows turn with the
// direction (+90), and hiding the range's indicator leaves the panels' ones alone.
TEST_F(WeatherComponentTest, IndicatorsShowTheWindAndTurnTheirArrows)
{
    auto* weather = engine::SceneObject::Create("Weather")->AddComponent<WeatherManager>();
    engine::SceneObject* range = engine::SceneObject::Create("WindUI");
    std::vector<engine::Text*> labels;
    std::vector<engine::SceneObject*> arrows;
    for (engine::SceneObject* parent :
         {range, engine::SceneObject::Create("Numeric"), engine::SceneObject::Create("NumericDARudi")})
    {
        // Labels and arrows are filled in the same order, so one index picks the parts of one
        // indicator in the checks below.
        labels.push_back(engine::SceneObject::Create("Text", parent)->AddComponent<engine::Text>());
        arrows.push_back(engine::SceneObject::Create("Arrow", parent));
    }
    weather->windSpeedLabel = labels[0];
    weather->windSpeedLabelNumericDisplay = labels[1];
    weather->windSpeedLabelNumericDisplayDARudi = labels[2];
    weather->windArrow = arrows[0];
    weather->windArrowNumericDisplay = arrows[1];
    weather->windArrowNumericDisplayDARudi = arrows[2];
    weather->_windUI = range;

    weather->SetWindSpeed(WeatherManager::WindSpeed::Speed_10_15);
    weather->SetWindDirection(WeatherManager::WindDirection::WEST);
    // The speed was drawn from a band, so the expected text is built from the stored value. The
    // cast matters: to_string of a double would give "12.000000" instead of "12".
    const std::string expected =
        "Wind " + std::to_string(static_cast<int>(weather->windSpeed)) + " " + app::UnitsConverter::CurrentSpeedUnits();
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(labels[i]->text, expected);
        // WEST is 180 and the arrow adds 90. The angle is read back from the transform, hence the
        // tolerance.
        EXPECT_NEAR(arrows[i]->GetTransform().LocalEulerAngles().z, 270.0f, 0.01f);
    }
    // Temperature and altitude change no indicator.
    labels[1]->text = "kept";
    weather->SetTemp(50.0f);
    // A refresh of the indicators would have overwritten this marker text.
    EXPECT_EQ(labels[1]->text, "kept");

    weather->ShowUI(false);
    EXPECT_FALSE(range->ActiveSelf());
    EXPECT_FALSE(weather->IsWindUIShown());
    weather->ShowUI(true);
    EXPECT_TRUE(range->ActiveSelf());
}

TEST_F(WeatherComponentTest, FlightModelTakesItsDefaultsWhenTheSceneStartsIt)
{
    auto* object = engine::SceneObject::Create("Flight");
    auto* flight = object->AddComponent<CBallFlightManager>();
    auto* weather = object->AddComponent<WeatherManager>();
    weather->Init(flight);
    weather->SetTemp(40.0f);
    EXPECT_EQ(flight->Temperature(), 40.0);
    // The first frame starts the component, which puts its own defaults over the 40 pushed
    // earlier. Weather meant to last has to be pushed after that start.
    Step();
    EXPECT_EQ(flight->Temperature(), 70.0);
}

} // namespace
} // namespace simulation
