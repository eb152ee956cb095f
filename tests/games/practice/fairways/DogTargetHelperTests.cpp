/*
 * Tests whether points lie inside a fairway made of a round start and two straight legs, laid out
 * in a unit square. ForFairway turns metres into fractions of the field, and the static
 * CheckTarget judges a point from those parameters alone. The member CheckTarget takes the shape
 * from a material at each call and writes the tested point back there, so the material is the
 * state that connects whoever sets the fairway with whoever tests it.
 */
#include "engine/assets/Material.h"
#include "games/practice/fairways/DogTargetHelper.h"
#include "games/practice/fairways/FairwaysSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace games::practice
{
namespace
{

// Metres that stand for 1 in the unit square: with 365.76 m, a bend at 182.88 m lands on v = 0.5.
constexpr float kField = DogLegParams::kFieldSize;

/// A 65-yard fairway bending by `angle` at 200 yards, with the range's border and margins:
/// r = 0.08125, start circle centre S = 0.161, bend at v = 0.5.
DogLegParams Fairway(float angle)
{
    DogLegParams base;
    base.borderWidth = 0.006f;
    // Margin, border and radius together decide where the second leg ends. Its end centre gets no
    // further sideways than 1 - 0.04 - 0.006 - 0.08125 = 0.87275. A 60-degree leg from (0.5, 0.5)
    // arrives there at v = 0.5 + 0.37275 / tan 60 = 0.715.
    base.horizontalLimit = 0.04f;
    base.verticalLimit = 0.04f;
    return DogLegParams::ForFairway(base, 59.436f, 182.88f, angle);
}

/// Values exact in binary, for the edge of the start circle: r = 0.125, S = 0.1875.
DogLegParams ExactCircle()
{
    // Filled in by hand, so that no division by the field size rounds the values. The centre is
    // 0.0625 + 0.125 = 0.1875, which relies on borderWidth being zero by default. The point
    // (0.625, 0.1875) is then exactly one radius away and shows that the edge itself counts as
    // inside.
    DogLegParams params;
    params.width = 0.25f;
    params.distance = 0.0625f;
    params.firstBoneLength = 0.25f;
    params.angle = DogLegParams::kAngleOffset;
    return params;
}

struct ShapeCase
{
    const char* name;
    DogLegParams params;
    float x;
    float y;
    bool inside;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ShapeCase; without it a failing case is printed as raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* out) { *out << c.name; }

class DogLegShape : public ::testing::TestWithParam<ShapeCase>
{
};

// The off-leg cases compare a distance with the radius. For example, (0.5, 0.7) is 0.2 past the
// bend and lies 0.2 * sin 30 = 0.1 from the axis of the 30-degree leg, more than 0.08125.
TEST_P(DogLegShape, CheckTargetTellsInsideFromOutside)
{
    const ShapeCase& c = GetParam();
    EXPECT_EQ(DogTargetHelper::CheckTarget(c.params, c.x, c.y), c.inside) << "(" << c.x << ", " << c.y << ")";
}

// Second-leg points lie 0.2 along the leg from the bend (0.5, 0.5): (0.5 + 0.2 sin t, 0.5 + 0.2 cos t).
INSTANTIATE_TEST_SUITE_P(
    Cases, DogLegShape,
    ::testing::Values(ShapeCase{"StartCircleCentre", Fairway(30.0f), 0.5f, 0.161f, true},
                      ShapeCase{"StartCircleEdgeCounts", ExactCircle(), 0.625f, 0.1875f, true},
                      ShapeCase{"JustOutsideStartCircle", ExactCircle(), 0.6251f, 0.1875f, false},
                      ShapeCase{"InFrontOfTheStart", Fairway(30.0f), 0.5f, 0.05f, false},
                      ShapeCase{"TeeLineBeforeBend", Fairway(30.0f), 0.5f, 0.45f, true},
                      ShapeCase{"TeeLineOffTheBentLeg", Fairway(30.0f), 0.5f, 0.7f, false},
                      ShapeCase{"BesideTheFirstLeg", Fairway(30.0f), 0.6f, 0.3f, false},
                      ShapeCase{"InnerCornerOfTheBend", Fairway(30.0f), 0.45f, 0.51f, true},
                      ShapeCase{"OuterCornerOfTheBend", Fairway(30.0f), 0.55f, 0.51f, true},
                      ShapeCase{"PositiveAngleTurnsToLargerU", Fairway(30.0f), 0.6f, 0.6732f, true},
                      ShapeCase{"PositiveAngleMirrorIsOutside", Fairway(30.0f), 0.4f, 0.6732f, false},
                      ShapeCase{"NegativeAngleTurnsToSmallerU", Fairway(-30.0f), 0.4f, 0.6732f, true},
                      ShapeCase{"NegativeAngleMirrorIsOutside", Fairway(-30.0f), 0.6f, 0.6732f, false},
                      ShapeCase{"StraightRunsToTheTopMargin", Fairway(0.0f), 0.5f, 0.9f, true},
                      ShapeCase{"StraightStopsBeforeTheTop", Fairway(0.0f), 0.5f, 0.97f, false},
                      ShapeCase{"StraightIsNoWiderThanItsWidth", Fairway(0.0f), 0.5f + 0.08125f + 0.01f, 0.6f, false},
                      // At 60 degrees the leg meets the side margin first: it ends at about (0.873, 0.715).
                      ShapeCase{"SideLimitedLegNearItsEnd", Fairway(60.0f), 0.86f, 0.708f, true},
                      ShapeCase{"SideLimitedLegStopsInsideTheMargin", Fairway(60.0f), 0.96f, 0.77f, false}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

TEST(DogLegParams, BendSitsAtTheBendDistanceOnTheTeeLine)
{
    for (const float width : {59.436f, 36.576f, 18.288f})
        for (const float bend : {91.44f, 137.16f, 274.32f})
        {
            DogLegParams base;
            base.borderWidth = 0.006f;
            const DogLegParams p = DogLegParams::ForFairway(base, width, bend, 30.0f);
            // Centre of the start circle along v. The first leg has to make up the rest, so a bend
            // at 137.16 m sits at 0.375 for each of the widths.
            const float start = p.distance + p.width / 2.0f + p.borderWidth;
            EXPECT_NEAR(start + p.firstBoneLength, bend / kField, 1e-6f) << width << " m at " << bend << " m";
            EXPECT_FLOAT_EQ(p.width, width / kField);
            EXPECT_FLOAT_EQ(p.angle, 30.001f);
        }
}

TEST(DogTargetHelper, ReadsTheMaterialAtEveryTestAndRecordsThePoint)
{
    auto material = std::make_shared<engine::Material>("DogTarget");
    // Has to be in the material before FromMaterial reads it, because the border is part of what
    // places the start circle.
    material->SetFloat(DogLegParams::kBorderTextureWidth, 0.006f);
    DogTargetHelper helper;
    EXPECT_FALSE(helper.CheckTarget(0.5f, 0.3f)) << "no material: nothing is inside";

    helper._material = material;
    DogLegParams::ForFairway(DogLegParams::FromMaterial(*material), 59.436f, 182.88f, 0.0f).WriteShapeTo(*material);
    EXPECT_TRUE(helper.CheckTarget(0.5f, 0.3f));
    EXPECT_FLOAT_EQ(material->GetFloat(DogLegParams::kTestShootX), 0.5f);
    EXPECT_FLOAT_EQ(material->GetFloat(DogLegParams::kTestShootY), 0.3f);

    // A narrower fairway written later is what the next test sees.
    DogLegParams::ForFairway(DogLegParams::FromMaterial(*material), 18.288f, 182.88f, 0.0f).WriteShapeTo(*material);
    // The half width is now 18.288 / 365.76 / 2 = 0.025, so a point 0.06 off the tee line is
    // outside. Under the earlier half width of 0.08125 it would have been inside.
    EXPECT_FALSE(helper.CheckTarget(0.56f, 0.3f));
}

} // namespace
} // namespace games::practice
