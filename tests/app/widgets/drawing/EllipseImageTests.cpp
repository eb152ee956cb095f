/*
 * Checks ellipse geometry with worked numbers: the angle of a direction, the semi-minor axis that
 * carries an ellipse through a given point, and the colour a data record holds before and after it
 * is set. The geometry calls are static, so no scene or engine is set up.
 */
#include "app/widgets/drawing/EllipseData.h"
#include "app/widgets/drawing/EllipseImage.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

struct AngleCase
{
    float x;
    float y;
    float degrees;
};

class CalculateAngleTest : public ::testing::TestWithParam<AngleCase>
{
};

TEST_P(CalculateAngleTest, GivesTheLineOrientation)
{
    const auto& c = GetParam();
    EXPECT_NEAR(app::EllipseImage::CalculateAngle({c.x, c.y}), c.degrees, 1e-4f);
}

// Opposite directions share an orientation, so (1, 1) and (-1, -1) both give 45, yet (1, 0) gives
// 0 and (-1, 0) gives 180. The two tiny vectors do not get their true slope: they come out as 0
// for positive y and 180 for negative y.
INSTANTIATE_TEST_SUITE_P(Directions, CalculateAngleTest,
                         ::testing::Values(AngleCase{1, 1, 45}, AngleCase{-1, 1, 135}, AngleCase{1, -1, 135},
                                           AngleCase{-1, -1, 45}, AngleCase{0, -1, 90}, AngleCase{-1, 0, 180},
                                           AngleCase{1, 0, 0}, AngleCase{0.000001f, 0.000002f, 0},
                                           AngleCase{0.000001f, -0.000002f, 180}));

TEST(CalcEllipseB, SemiMinorAxisThroughAPoint)
{
    EXPECT_FLOAT_EQ(app::EllipseImage::CalcEllipseB(0, 1, 0, 0, 0, 2), 1.0f);
    EXPECT_FLOAT_EQ(app::EllipseImage::CalcEllipseB(1, 0, 0, 0, 0, 2), 0.0f);
    // With a semi-major axis of 2 and no rotation, b is the root of y² / (1 - x² / 4). At x = 2
    // the divisor is 0, so y = 0 gives 0 / 0, not a number, while y = 1 on the next line gives
    // infinity.
    EXPECT_TRUE(std::isnan(app::EllipseImage::CalcEllipseB(2, 0, 0, 0, 0, 2)));
    EXPECT_TRUE(std::isinf(app::EllipseImage::CalcEllipseB(2, 1, 0, 0, 0, 2)));
    EXPECT_NEAR(app::EllipseImage::CalcEllipseB(1, 0, 0, 0, 90, 2), 1.0f, 1e-6f);
    // Off-centre: the same point shifted with the centre gives the same axis.
    EXPECT_FLOAT_EQ(app::EllipseImage::CalcEllipseB(5, 8, 5, 7, 0, 2), 1.0f);
}

TEST(EllipseData, NewRecordIsTranslucentBlueUntilSet)
{
    app::EllipseData data(2, 1, 30, {4, 5});
    EXPECT_FLOAT_EQ(data.EllipseColor().b, 1.0f);
    EXPECT_FLOAT_EQ(data.EllipseColor().a, 0.1f);
    data.SetEllipseColor(engine::Color::Red());
    EXPECT_FLOAT_EQ(data.EllipseColor().r, 1.0f);
}

} // namespace
