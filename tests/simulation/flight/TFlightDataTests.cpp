/*
 * Exercises the shot record together with the points and trajectories it is made of. Most tests
 * use plain values: they fill a record or a list, call one operation and compare the result
 * exactly. The last test needs the engine fixture, because the record samples its path from the
 * transform of a scene object. There each call compares the ball's position with what went before,
 * updates isMoving and adds a point only if the ball has moved enough.
 */
#include "engine/EngineTestSupport.h"
#include "simulation/clubs/Club.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/flight/TFlightTrajectory.h"

#include <gtest/gtest.h>

namespace simulation
{
namespace
{

TEST(TFlightDataTest, NewRecordHasItsDefaultsAndIsNotValid)
{
    const TFlightData record;
    EXPECT_FALSE(record.isValid());
    EXPECT_TRUE(record.isIncludeShotScore);
    EXPECT_EQ(record.swingLength, 3);
    EXPECT_TRUE(record.trajectory.empty());
    EXPECT_EQ(record.ClubInfo, ClubInfo{});
}

TEST(TFlightDataTest, DeletionClearsMeasuredValuesAndKeepsTheEstimates)
{
    TFlightData record;
    // A new record is already not valid, so the flag is set first; otherwise the isValid check
    // after deletion would prove nothing.
    record.SetFlagDataIsGood();
    record.timeOfHit = "12.5";
    record.ESN = "SN1";
    record.ClubInfo = Club::GetClubInfoByName("7 IRON");
    record.carry = 150.0f;
    record.roll = 6.0f;
    record.backSpin = 7000.0f;
    record.dynamicLoft = 30.0f;
    record.faceAngle = 1.5f;
    record.swingPath = -2.0f;
    record.totalSpeedMPS = 53.0f;
    record.targetDistance = 150.0f;
    record.weatherDataJson = "{}";
    record.clubHeadSpeed3p = 80.0f;
    record.AddPoint({1.0f, 2.0f, 3.0f}, 0.5f);

    record.MarkDataForDelete();

    EXPECT_FALSE(record.isValid());
    EXPECT_TRUE(record.trajectory.empty());
    EXPECT_EQ(record.timeOfHit, "");
    EXPECT_EQ(record.ESN, "");
    EXPECT_EQ(record.ClubInfo, ClubInfo{});
    EXPECT_EQ(record.carry, 0.0f);
    EXPECT_EQ(record.roll, 0.0f);
    EXPECT_EQ(record.backSpin, 0.0f);
    // From here down the values survive deletion, so a deleted record still differs from a new
    // one.
    EXPECT_EQ(record.dynamicLoft, 30.0f);
    EXPECT_EQ(record.faceAngle, 1.5f);
    EXPECT_EQ(record.swingPath, -2.0f);
    EXPECT_EQ(record.totalSpeedMPS, 53.0f);
    EXPECT_EQ(record.targetDistance, 150.0f);
    EXPECT_EQ(record.weatherDataJson, "{}");
    EXPECT_EQ(record.clubHeadSpeed3p, 80.0f);
}

// Despite the method's name the sort key is esnShotId, not the ESN text. Ids 3, 1, 2, 1 give b, d,
// c, a: b stays ahead of d because it came first. Only the pointers in the list move, not the
// records.
TEST(TFlightDataTest, SortByShotIdIsStableForEqualIds)
{
    TFlightData a, b, c, d;
    a.esnShotId = 3;
    b.esnShotId = 1;
    c.esnShotId = 2;
    d.esnShotId = 1;
    std::vector<TFlightData*> list{&a, &b, &c, &d};
    TFlightData::SortTFlightDataListByESN(list);
    EXPECT_EQ(list, (std::vector<TFlightData*>{&b, &d, &c, &a}));

    std::vector<TFlightData*> empty;
    TFlightData::SortTFlightDataListByESN(empty);
    EXPECT_TRUE(empty.empty());
}

TEST(TFlightTrajectoryTest, TotalIsCarryFollowedByRoll)
{
    std::vector<TFlightPoint> carry;
    for (int i = 0; i < 5; ++i)
    {
        carry.emplace_back(engine::Vector3{0.0f, 0.0f, static_cast<float>(i)}, static_cast<float>(i));
    }
    const TFlightTrajectory onlyCarry(carry, {});
    ASSERT_EQ(onlyCarry.TotalTrajectory().size(), 5u);
    EXPECT_EQ(onlyCarry.TotalTrajectory()[4], carry[4]);

    // Five carry points take indexes 0 to 4, so the single roll point must land at index 5.
    const TFlightTrajectory both(carry, {TFlightPoint({0.0f, 0.0f, 9.0f}, 0.0f)});
    ASSERT_EQ(both.TotalTrajectory().size(), 6u);
    EXPECT_EQ(both.TotalTrajectory()[5].location.z, 9.0f);
    EXPECT_EQ(both.RollTrajectory().size(), 1u);
}

TEST(TFlightPointTest, EqualOnlyWhenAllFourNumbersAre)
{
    const TFlightPoint p({1.0f, 2.0f, 3.0f}, 4.0f);
    EXPECT_EQ(p, TFlightPoint({1.0f, 2.0f, 3.0f}, 4.0f));
    // Near 3 neighbouring floats are about 0.00000024 apart, so this value is a different float,
    // and a comparison with even a small tolerance would wrongly accept it.
    EXPECT_FALSE(p == TFlightPoint({1.0f, 2.0f, 3.000001f}, 4.0f));
    EXPECT_FALSE(p == TFlightPoint({1.0f, 2.0f, 3.0f}, 4.5f));
}

} // namespace
} // namespace simulation

namespace simulation
{
namespace
{

class BallSamplingTest : public engine::testing::EngineTest
{
};

TEST_F(BallSamplingTest, SamplesTheBallOnlyWhileItMoves)
{
    TFlightData record;
    record.AddBallCurrentPoint(); // no ball: nothing
    EXPECT_TRUE(record.trajectory.empty());

    auto* ball = engine::SceneObject::Create("Ball");
    record.ballTransform = ball;
    record.timeOfHit = "0";
    ball->GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
    // The first sample has no stored point before it; it is kept and counts as moving.
    record.AddBallCurrentPoint();
    ASSERT_EQ(record.trajectory.size(), 1u);
    EXPECT_TRUE(record.isMoving);

    ball->GetTransform().SetPosition({1.005f, 0.0f, 0.0f}); // 5 mm
    // Too small a step: the call clears isMoving and leaves the path at one point, so a resting
    // ball does not fill the record with copies of its last place.
    record.AddBallCurrentPoint();
    EXPECT_FALSE(record.isMoving);
    EXPECT_EQ(record.trajectory.size(), 1u);
}

} // namespace
} // namespace simulation
