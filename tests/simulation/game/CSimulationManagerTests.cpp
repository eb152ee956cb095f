/*
 * Follows a shot through the simulation manager: from the device's raw values to the decision to
 * launch, the stored record, the flight and the broadcast of the finished result. The fixture
 * brings the practice range to TAKE_SHOT with a ball on the tee. Tests send a shot, inspect the
 * record at once for launch values, or call FinishShot first for values known only when the ball
 * rests. Repeated shots and shots during a flight are both refused, but only a repeat resets the
 * dials.
 */
#include "hud/GameUIHolder.h"
#include "hud/NumericDisplays.h"
#include "simulation/RangeTestSupport.h"
#include "simulation/flight/WeatherManager.h"
#include "simulation/range/CBall.h"

#include <cmath>

namespace simulation::testing
{

namespace
{

using SubState = CGameManager::GAME_SUBSTATE;

/// The simulation manager in a running free-practice range, a new ball on the tee.
class SimulationManagerTest : public RangeTest
{
  protected:
    void SetUp() override
    {
        RangeTest::SetUp();
        LoadRange();
        ASSERT_TRUE(RunUntilSubState(SubState::TAKE_SHOT, 2.0));
    }

    void Shot(const device::MVSWSpeedParamsType& speed, const device::MVSWSpinParamsType& spin,
              const device::MVSWFlightParamsType& flight)
    {
        device.Launch(speed, spin, flight);
    }

    /// Lets the launched ball fly, land and rest; the loop is back at the next tee.
    void FinishShot()
    {
        // WATCH_SHOT must be seen first. Right after a launch the loop is still in TAKE_SHOT, so
        // waiting for that alone would succeed before the ball had flown.
        ASSERT_TRUE(RunUntilSubState(SubState::WATCH_SHOT, 1.0));
        ASSERT_TRUE(RunUntilSubState(SubState::TAKE_SHOT));
    }

    // A running total, so tests compare it before and after a shot.
    int DialResets() { return engine::SceneObject::FindObjectOfType<hud::NumericDisplays>()->DialResets(); }
};

TEST_F(SimulationManagerTest, AFirstShotOfAllZerosIsLaunchedAndItsRepeatIsNot)
{
    // There is no earlier shot to compare with, so even all zeros count as new; the same values
    // sent again count as a repeat.
    Shot({}, {}, {});
    EXPECT_TRUE(Simulation().ballLaunched());
    ASSERT_EQ(Flights().ShotsCount(), 1);
    // The launch gives some back spin; the gravity-only flight stays where it is.
    EXPECT_FLOAT_EQ(Flights().GetMostRecentFlight()->backSpin, 1.0f);
    FinishShot();
    Shot({}, {}, {});
    EXPECT_FALSE(Simulation().ballLaunched());
    EXPECT_EQ(Flights().ShotsCount(), 1);
}

TEST_F(SimulationManagerTest, RepeatsAreJudgedBySpeedSpinAndFlightOnly)
{
    device::MVSWSpeedParamsType speed;
    device::MVSWSpinParamsType spin;
    MakeLaunch(60.0f, 14.0f, 3500.0f, 250.0f, speed, spin);
    device::MVSWFlightParamsType flight;
    flight.carry = 150.0f;
    Shot(speed, spin, flight);
    FinishShot();

    // Another total spin changes nothing: still the same shot.
    device::MVSWSpinParamsType otherTotal = spin;
    // Total spin is left out of the comparison that detects repeats.
    otherTotal.totalSpin = 4000.0f;
    const int resetsBefore = DialResets();
    Shot(speed, otherTotal, flight);
    EXPECT_FALSE(Simulation().ballLaunched());
    EXPECT_EQ(Flights().ShotsCount(), 1);
    EXPECT_EQ(DialResets(), resetsBefore + 1) << "a repeat still resets the dials";

    device::MVSWFlightParamsType longer = flight;
    // Near 150 floats are about 0.000015 apart, so adding 0.001 really changes the carry, and even
    // that small difference makes a new shot.
    longer.carry += 0.001f;
    Shot(speed, spin, longer);
    EXPECT_TRUE(Simulation().ballLaunched());
    EXPECT_EQ(Flights().ShotsCount(), 2);
}

TEST_F(SimulationManagerTest, AShotWhileTheBallFliesIsDroppedWithoutTouchingTheDisplays)
{
    Launch(60.0f, 14.0f, 3500.0f, 250.0f);
    // Read after the first launch, so only a reset caused by the second one could change it.
    const int resets = DialResets();
    Launch(50.0f, 20.0f, 5000.0f, -300.0f);
    EXPECT_EQ(Flights().ShotsCount(), 1);
    EXPECT_EQ(DialResets(), resets);
}

TEST_F(SimulationManagerTest, TheRecordHoldsTheLaunchAsTheFlightModelSawIt)
{
    // Without a serial from the device the record gets the text NOESN rather than an empty one.
    device.esn.clear();
    device::MVSWSpeedParamsType speed;
    device::MVSWSpinParamsType spin;
    MakeLaunch(50.0f, -3.0f, 3000.0f, 400.0f, speed, spin);
    Shot(speed, spin, {});
    const auto record = Flights().GetMostRecentFlight();
    ASSERT_NE(record, nullptr);
    // The launch angle of -3 degrees is raised to 0 in the record.
    EXPECT_EQ(record->launchAngle, 0.0f);
    EXPECT_EQ(record->backSpin, 3000.0f);
    EXPECT_EQ(record->ESN, "NOESN");
    // Without a measured total spin: sqrt(3000² + 400²) = 3026.549 and -atan2(400, 3000) = -7.595°.
    EXPECT_NEAR(record->totalSpin, 3026.549f, 0.01f);
    EXPECT_NEAR(record->spinAxis, -7.5946f, 0.001f);
    EXPECT_TRUE(record->dataIsNotDeleted);
    // The record exists from the launch on, but is complete only once the ball has come to rest.
    EXPECT_FALSE(record->IsFlightDataComplete);
}

TEST_F(SimulationManagerTest, AShotWithoutAClubSpeedHasNoSmashFactor)
{
    device::MVSWSpeedParamsType speed;
    device::MVSWSpinParamsType spin;
    MakeLaunch(50.0f, 12.0f, 3000.0f, 0.0f, speed, spin);
    // Smash factor is ball speed divided by club speed, so a club speed of zero has to give 0
    // instead of a division by zero.
    speed.clubSpeed = 0.0f;
    Shot(speed, spin, {});
    const auto record = Flights().GetMostRecentFlight();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->clubSpeed, 0.0f);
    EXPECT_EQ(record->smashFactor, 0.0f);
}

TEST_F(SimulationManagerTest, ARestingShotGetsItsWeatherAndIsBroadcastOnce)
{
    auto* weather = engine::SceneObject::FindObjectOfType<WeatherManager>();
    weather->SetAltitude(0.0f);
    weather->SetTemp(70.0f);
    weather->SetHumidity(WeatherManager::Humidity::p50);
    // Speed_0 is a fixed value, while the other bands draw at random and would make the exact text
    // below impossible to predict.
    weather->SetWindSpeed(WeatherManager::WindSpeed::Speed_0);
    weather->SetWindDirection(WeatherManager::WindDirection::NORTH);
    Launch(60.0f, 14.0f, 3500.0f, 250.0f);
    FinishShot();
    ASSERT_EQ(completed.size(), 1u);
    const TFlightData& record = *completed[0];
    // The quotes are stored with a backslash before them, the form the trajectory service reads
    // back. The match fixes the order of the keys and the whole-number format too; the barometer
    // is not part of the text.
    EXPECT_EQ(record.weatherDataJson, "{\\\"WindSpeed\\\":0,\\\"WindDirection\\\":90,\\\"Temperature\\\":70,"
                                      "\\\"Humidity\\\":50,\\\"Altitude\\\":0}");
    EXPECT_GT(record.carry, 100.0f);
    EXPECT_FALSE(record.trajectory.empty());
    // The landing point is recorded in the range's yards.
    EXPECT_NEAR(record.carryPosY, record.carryPoint.location.z * 1.09361f, 1e-3f);
    ASSERT_NE(record.ballTransform.Get(), nullptr);
    // The used ball is renamed and stays in the scene, so the record can still reach it after a
    // new ball has been teed up.
    EXPECT_EQ(record.ballTransform->Name(), "Prop_Ball::Old");
}

TEST_F(SimulationManagerTest, AReplayFliesWithoutBeingStoredOrBroadcast)
{
    Launch(60.0f, 14.0f, 3500.0f, 250.0f);
    FinishShot();
    ASSERT_EQ(completed.size(), 1u);
    auto* displays = engine::SceneObject::FindObjectOfType<hud::NumericDisplays>();
    // A shot has to be selected before the request, because a replay without one is dropped.
    displays->SelectShot(1);
    Manager().RequestShotReplay();
    ASSERT_TRUE(RunUntilSubState(SubState::WATCH_SHOT, 1.0));
    EXPECT_TRUE(Flights().IsReplay());
    const auto replay = Flights().ReplayShotData();
    ASSERT_NE(replay, nullptr);
    EXPECT_FLOAT_EQ(replay->backSpin, completed[0]->backSpin);
    FinishShot();
    // The replay's record is kept apart from the session's shots, so neither the shot count nor
    // the broadcasts grow.
    EXPECT_EQ(Flights().ShotsCount(), 1);
    EXPECT_EQ(completed.size(), 1u);
    EXPECT_TRUE(replay->IsFlightDataComplete);
    // The replay is flown again, so its result is compared with a margin.
    EXPECT_NEAR(replay->offline, completed[0]->offline, 0.5f);
}

TEST(SimulationManagerDistanceTest, DistancesAreInYardsAndSignedByDownrange)
{
    const engine::Vector3 tee{0.0f, 0.0f, 0.0f};
    const engine::Vector3 short_{0.0f, 0.0f, -2.0f};
    // Sides of 3 and 4 give a distance of 5 m, about 5.468 yards.
    EXPECT_FLOAT_EQ(CSimulationManager::CalculateDistanceYards({3.0f, 0.0f, 4.0f}, tee), 5.0f * 1.09361f);
    // The sign follows the first point's z relative to the second: 2 m behind gives a negative
    // distance, and swapping the points makes it positive.
    EXPECT_FLOAT_EQ(CSimulationManager::CalculateDistancePosNegYards(short_, tee), -2.0f * 1.09361f);
    EXPECT_FLOAT_EQ(CSimulationManager::CalculateDistancePosNegYards(tee, short_), 2.0f * 1.09361f);
    // NaN becomes 0, which keeps it from spreading through later sums.
    EXPECT_EQ(CSimulationManager::ConfirmValue(std::nanf("")), 0.0f);
}

} // namespace

} // namespace simulation::testing
