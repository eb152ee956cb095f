/*
 * Checks how a ball path stores its points and answers questions about time, height and landing.
 * The fixture builds a fresh four-point path for each of its tests. Setting a time, or asking for
 * a position by progress, moves the path's cursor, the index hint, and later answers such as the
 * current position follow from it, so the order of calls within a test matters. Two further tests
 * build their own paths for the single-point and the cleared case.
 */
#include "simulation/flight/BallTrajectory.h"

#include <gtest/gtest.h>

namespace simulation
{
namespace
{

// Start (0, 0, 0) at 0 s, then points at 1, 2 and 3 s along x; first landing at index 2.
class BallTrajectoryTest : public ::testing::Test
{
  protected:
    BallTrajectoryTest() : path(engine::Vector3{0.0f, 0.0f, 0.0f}, 2)
    {
        // The second argument is the time since the previous point, not an absolute time: three
        // steps of 1 s end at 3 s.
        path.AddPoint({10.0f, 4.0f, 0.0f}, 1.0f);
        path.AddPoint({20.0f, 6.0f, 0.0f}, 1.0f);
        path.AddPoint({30.0f, 0.0f, 0.0f}, 1.0f);
    }

    BallTrajectory path;
};

TEST_F(BallTrajectoryTest, PointsAccumulateTimeAndAnswerTheirAccessors)
{
    EXPECT_EQ(path.PointsCount(), 4);
    EXPECT_EQ(path.LastPointIndex(), 3);
    EXPECT_FLOAT_EQ(path.EndPoint()->time, 3.0f);
    EXPECT_EQ(path.FirstBouncePosition().x, 20.0f);
    EXPECT_FLOAT_EQ(path.MaxHeight(), 6.0f);
    EXPECT_FALSE(path.TryGetPoint(4).has_value());
    EXPECT_FALSE(path.TryGetPoint(-1).has_value());
}

TEST_F(BallTrajectoryTest, CurrentTimeMovesTheCursorAndInterpolates)
{
    path.CurrentTime(1.5f);
    // The cursor names the later end of the segment: 1.5 s lies between points 1 and 2, so x = 10
    // + 0.5 × 10 = 15 and y = 4 + 0.5 × 2 = 5.
    EXPECT_EQ(path.IndexHint(), 2);
    EXPECT_FLOAT_EQ(path.CurrentPosition().x, 15.0f);
    EXPECT_FLOAT_EQ(path.CurrentPosition().y, 5.0f);
    EXPECT_TRUE(path.IsMidFlight());
    EXPECT_TRUE(path.HasBounced());
    EXPECT_FALSE(path.IsAtEnd());
    EXPECT_FLOAT_EQ(path.FlightProgress(), 0.5f);

    // Backwards again: the cursor never rests below 1 for a positive time.
    path.CurrentTime(0.25f);
    EXPECT_EQ(path.IndexHint(), 1);
    EXPECT_FLOAT_EQ(path.CurrentPosition().x, 2.5f);
}

TEST_F(BallTrajectoryTest, TimesOutsideThePathClampToItsEnds)
{
    path.CurrentTime(-1.0f);
    EXPECT_EQ(path.IndexHint(), 0);
    EXPECT_EQ(path.CurrentPosition().x, 0.0f);

    path.CurrentTime(10.0f);
    EXPECT_EQ(path.IndexHint(), 3);
    EXPECT_TRUE(path.IsAtEnd());
    EXPECT_EQ(path.CurrentPosition().x, 30.0f);
}

TEST_F(BallTrajectoryTest, ProgressLimitHasItsBoundsTheOtherWayRound)
{
    for (const float progress : {0.0f, 0.5f, -1.0f, 0.999f})
    {
        EXPECT_EQ(path.GetPosAtProgress(progress).x, 30.0f) << progress;
        EXPECT_EQ(path.IndexHint(), 3) << progress;
    }
    for (const float progress : {1.0f, 1.5f})
    {
        EXPECT_EQ(path.GetPosAtProgress(progress).x, 0.0f) << progress;
        EXPECT_EQ(path.IndexHint(), 0) << progress;
        EXPECT_EQ(path.CurrentTime(), 0.0f) << progress;
    }
}

TEST(BallTrajectorySingle, OnePointIsCompleteAtOnce)
{
    BallTrajectory path(engine::Vector3{1.0f, 2.0f, 3.0f}, 0);
    EXPECT_TRUE(path.IsAtEnd());
    // A path without duration counts as complete, not as zero divided by zero.
    EXPECT_FLOAT_EQ(path.FlightProgress(), 1.0f);
    EXPECT_EQ(path.GetPosAtProgress(0.5f).y, 2.0f);
}

TEST(BallTrajectoryEmpty, ClearedPathAnswersZeros)
{
    BallTrajectory path(engine::Vector3{1.0f, 2.0f, 3.0f}, 5);
    path.Clear();
    EXPECT_FALSE(path.HasPoints());
    EXPECT_FALSE(path.FirstBouncePoint().has_value());
    EXPECT_EQ(path.StartPosition().x, 0.0f);
    EXPECT_EQ(path.MaxHeight(), 0.0f);
    EXPECT_EQ(path.GetPosAtProgress(0.3f).z, 0.0f);
    EXPECT_FLOAT_EQ(path.FlightProgress(), 1.0f);
    // With no earlier point to add to, time counts from 0 s again.
    path.AddPoint({4.0f, 0.0f, 0.0f}, 0.5f);
    EXPECT_FLOAT_EQ(path.StartPoint()->time, 0.5f);
}

} // namespace
} // namespace simulation
