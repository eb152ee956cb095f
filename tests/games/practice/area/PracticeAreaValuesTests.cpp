/*
 * Checks the plain value types of the practice area: field names, green and fairway settings, and
 * the object names of greens. Fields form a grid of three difficulties with three variants each,
 * and the names, widths, bends and numbers derived from a field have to agree with that grid. Some
 * raw values that name no field are passed in as well, to fix what the lookups answer then.
 */
#include "games/practice/area/PracticeAreaFieldType.h"
#include "games/practice/fairways/FairwaysSettings.h"
#include "games/practice/greens/GreenTargetView.h"
#include "games/practice/greens/PracticeGreenSettings.h"

#include <gtest/gtest.h>

namespace games::practice
{
namespace
{

using F = PracticeAreaFieldType;

TEST(PracticeAreaFieldNames, RoundTripAndRejectWhatIsNoName)
{
    // Goes by index, so the loop does not depend on the raw numbers behind the enum.
    for (int index = 0; index < kFieldCount; ++index)
    {
        const F field = FromIndexToPracticeAreaField(index);
        EXPECT_EQ(ParseFieldName(FieldName(field)), field);
    }
    EXPECT_EQ(FieldName(F::Med2), "Med2");
    EXPECT_FALSE(ParseFieldName("Medium2"));
    EXPECT_FALSE(ParseFieldName("easy1")) << "names are matched exactly";
    EXPECT_TRUE(FieldName(static_cast<F>(210)).empty());
    EXPECT_EQ(ParseComplexityName("Hard"), FieldComplexity::Hard);
    EXPECT_FALSE(ParseComplexityName("Expert"));
    // The second argument counts from 0 within a difficulty, so 2 gives the third medium field.
    EXPECT_EQ(FieldOf(FieldComplexity::Medium, 2), F::Med3);
}

TEST(PracticeGreenSettings, EqualToFourDecimalPlaces)
{
    const PracticeGreenSettings a{F::Easy2, 150.0f, 150.0f, false};
    // Floats near 150 are about 0.000015 apart, so this is a distinct value that an exact
    // comparison would reject.
    EXPECT_EQ(a, (PracticeGreenSettings{F::Easy2, 150.00005f, 150.0f, false}));
    EXPECT_NE(a, (PracticeGreenSettings{F::Easy2, 150.001f, 150.0f, false}));
    EXPECT_NE(a, (PracticeGreenSettings{F::Easy3, 150.0f, 150.0f, false}));
    EXPECT_NE(a, (PracticeGreenSettings{F::Easy2, 150.0f, 150.0f, true}));
    EXPECT_TRUE(a.IsFixedDistance());
    EXPECT_FALSE((PracticeGreenSettings{F::Easy2, 60.0f, 220.0f, true}.IsFixedDistance()));
}

TEST(FairwaysSettings, WidthAndBendOfEveryField)
{
    struct Case
    {
        F field;
        float width;
        float angle;
    };
    // Difficulty sets the width and the variant sets the bend. Raw value 0 gets the easy width and
    // runs straight.
    for (const Case c : {Case{F::Easy1, 65.0f, -30.0f}, Case{F::Easy2, 65.0f, 0.0f}, Case{F::Easy3, 65.0f, 30.0f},
                         Case{F::Med1, 40.0f, -30.0f}, Case{F::Med2, 40.0f, 0.0f}, Case{F::Med3, 40.0f, 30.0f},
                         Case{F::Hard1, 20.0f, -30.0f}, Case{F::Hard2, 20.0f, 0.0f}, Case{F::Hard3, 20.0f, 30.0f},
                         Case{static_cast<F>(0), 65.0f, 0.0f}})
    {
        const FairwaysSettings settings{c.field, 200.0f};
        EXPECT_FLOAT_EQ(settings.Width(), c.width) << static_cast<int>(c.field);
        EXPECT_FLOAT_EQ(settings.Angle(), c.angle) << static_cast<int>(c.field);
        EXPECT_EQ(FairwaysSettings::HasBend(c.field), c.angle != 0.0f) << static_cast<int>(c.field);
    }
    // 40 yards * 0.9144 = 36.576 m; a bend distance of 0 does not affect the width.
    EXPECT_FLOAT_EQ((FairwaysSettings{F::Med1, 0.0f}.WidthMeters()), 36.576f);
    EXPECT_EQ((FairwaysSettings{F::Med1, 150.0f}), (FairwaysSettings{F::Med1, 150.00003f}));
    EXPECT_NE((FairwaysSettings{F::Med1, 150.0f}), (FairwaysSettings{F::Med1, 150.01f}));
}

TEST(GreenTargetView, ObjectNamesNumberTheGreensAcrossTabs)
{
    // Each difficulty continues the count of the one before: Med1 is 3 + 1 = 4 and Hard3 is 6 + 3
    // = 9.
    EXPECT_EQ(GreenTargetView::ObjectName(F::Easy1), "TargetEasy1");
    EXPECT_EQ(GreenTargetView::ObjectName(F::Med1), "TargetMed4");
    EXPECT_EQ(GreenTargetView::ObjectName(F::Hard3), "TargetHard9");
    EXPECT_EQ(GreenTargetView::ObjectName(static_cast<F>(5)), "TargetEasy1");
}

} // namespace
} // namespace games::practice
