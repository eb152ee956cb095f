/*
 * Checks how a numeric tile turns a signed value into text, font size, gauge fills, a sign arrow
 * and a needle angle. A table covers the static text rule alone; the fixture then builds a
 * complete tile whose tests mostly call Initialize first and UpdateData or AnimateData after it.
 * Updates take effect within the call, whereas animated ones need stepped frames. The needle and
 * the value arrow are also driven directly, without going through the tile.
 */
#include "app/localization/LocalizationManager.h"
#include "engine/EngineTestSupport.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hud/numeric/ArrowAnimation.h"
#include "hud/numeric/NumericData.h"
#include "hud/numeric/UI_NeedleAnimator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace
{

using Kind = hud::NumericData::ValueKind;

struct ValueTextCase
{
    float value;
    float centre;
    bool canCenter;
    Kind kind;
    std::optional<std::string> text; // nullopt: the centre word
};

class NumericValueText : public ::testing::TestWithParam<ValueTextCase>
{
};

TEST_P(NumericValueText, ShowsMagnitudeRoundedHalfToEvenOrTheCentreWord)
{
    const ValueTextCase& c = GetParam();
    // A nullopt result equals only a nullopt row, so the centre cases check that the word is
    // chosen and not how it is localized.
    EXPECT_EQ(hud::NumericData::ValueText(c.value, c.value, c.centre, c.canCenter, c.kind, ""), c.text);
}

// Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -4.25 with one decimal gives 4.2.
// The zone is compared with the rounded magnitude: 2.6 with centre 3 becomes 3, which is not below
// 3, so the number is shown, while -0.5 with centre 1.5 becomes 0 and gives the word.
INSTANTIATE_TEST_SUITE_P(Table, NumericValueText,
                         ::testing::Values(ValueTextCase{-3.4f, 0.0f, false, Kind::Whole, "3"},
                                           ValueTextCase{2.5f, 0.0f, false, Kind::Whole, "2"},
                                           ValueTextCase{3.5f, 0.0f, false, Kind::Whole, "4"},
                                           ValueTextCase{-2.5f, 0.0f, false, Kind::Whole, "2"},
                                           // Centre 1.5: inside the zone shows the word; the edge does not.
                                           ValueTextCase{1.4f, 1.5f, true, Kind::Whole, std::nullopt},
                                           ValueTextCase{-1.4f, 1.5f, true, Kind::Whole, std::nullopt},
                                           ValueTextCase{1.5f, 1.5f, true, Kind::Whole, "2"},
                                           ValueTextCase{-0.5f, 1.5f, true, Kind::Whole, std::nullopt},
                                           ValueTextCase{2.6f, 3.0f, true, Kind::Whole, "3"},
                                           // The decimals follow the tile's kind, whatever its title says.
                                           ValueTextCase{1.456f, 0.0f, false, Kind::TwoDecimals, "1.46"},
                                           ValueTextCase{-4.25f, 0.0f, false, Kind::OneDecimal, "4.2"},
                                           ValueTextCase{2.0f, 0.0f, false, Kind::OneDecimal, "2.0"}));

// Holds a wired tile that has not been initialized, so a test can choose the start value, maximum
// and centre mode itself, or check what happens without them.
class NumericTileTest : public engine::testing::EngineTest
{
  protected:
    NumericTileTest()
    {
        canvas = &engine::DefaultControls::CreateCanvas("Canvas")->Owner();
        engine::SceneObject* object = engine::SceneObject::Create("Tile", canvas);
        tile = object->AddComponent<hud::NumericData>();
        title = engine::DefaultControls::CreateText("Title", object, "");
        value = engine::DefaultControls::CreateText("Value", object, "");
        // This is the size expected back for a plain number; the centre word uses 50.
        value->fontSize = 30;
        degree = engine::DefaultControls::CreateText("Degree", object, "°");
        right = engine::DefaultControls::CreateImage("FillR", object);
        left = engine::DefaultControls::CreateImage("FillL", object);
        arrow = engine::DefaultControls::CreateImage("Arrow", object);
        tile->titleText = title;
        tile->dataAmount = value;
        tile->degreeLabel = degree;
        tile->filledSpriteR = right;
        tile->filledSpriteL = left;
        tile->arrowSprite = arrow;
        // Nothing assigns tile->needle in this constructor. The range test further down relies on
        // the tile having found this child by the end of Initialize.
        needleObject = engine::SceneObject::Create("Needle", object);
        needle = needleObject->AddComponent<hud::UI_NeedleAnimator>();
    }

    // Brings the angle into one positive turn before comparing, so -90 reads as 270. Rounding to
    // whole degrees removes the small float error left by the conversion to Euler angles.
    float ArrowZ() const
    {
        const float z = std::fmod(arrow->GetTransform().LocalEulerAngles().z + 360.0f, 360.0f);
        return std::round(z);
    }

    engine::SceneObject* canvas = nullptr;
    hud::NumericData* tile = nullptr;
    engine::Text* title = nullptr;
    engine::Text* value = nullptr;
    engine::Text* degree = nullptr;
    engine::Image* right = nullptr;
    engine::Image* left = nullptr;
    engine::Image* arrow = nullptr;
    engine::SceneObject* needleObject = nullptr;
    hud::UI_NeedleAnimator* needle = nullptr;
};

TEST_F(NumericTileTest, UpdatesBeforeInitializeAreIgnored)
{
    value->text = "x";
    // Neither the update nor the reset may touch the marker text while the tile has no setup.
    tile->UpdateData(12.0f, 60, engine::Color::White(), 0.0f, false);
    tile->Reset();
    EXPECT_EQ(value->text, "x");
}

TEST_F(NumericTileTest, InitializeFormatsTitleAndCentreWord)
{
    tile->Initialize(0, 60, "Side", "deg", true, "");
    EXPECT_EQ(title->text, "<color=#8bc400ff>Side / </color>deg");
    EXPECT_EQ(value->fontSize, 50);
    EXPECT_EQ(value->text, app::LocalizationManager::GetLocalizedString("BagMapping_Center"));
    EXPECT_FALSE(degree->Owner().ActiveSelf());
    // A second Initialize on the same tile has to undo the first: the degree label comes back, and
    // the " / " separator goes away together with the empty unit.
    tile->Initialize(7, 60, "Carry", "", false, "°");
    EXPECT_EQ(title->text, "<color=#8bc400ff>Carry</color>");
    EXPECT_EQ(value->text, "7°");
    EXPECT_TRUE(degree->Owner().ActiveSelf());
}

TEST_F(NumericTileTest, CentreZoneSetsFontFromRawValueAndTextFromRoundedValue)
{
    tile->Initialize(0, 60, "Side", "", false, "");
    tile->UpdateData(2.6f, 60, engine::Color::White(), 3.0f, true);
    EXPECT_EQ(value->text, "3");
    EXPECT_EQ(value->fontSize, 50) << "the raw 2.6 lies inside the zone";
    // 1.4 rounds to 1, which is below 1.5, so the word replaces the number and the degree label is
    // hidden with it.
    tile->UpdateData(1.4f, 60, engine::Color::White(), 1.5f, true);
    EXPECT_EQ(value->text, app::LocalizationManager::GetLocalizedString("BagMapping_Center"));
    EXPECT_FALSE(degree->Owner().ActiveSelf());
    // The edge belongs to the outside: raw 1.5 is not below 1.5, so the font returns to 30, and
    // the rounded 2 is shown as a number.
    tile->UpdateData(1.5f, 60, engine::Color::White(), 1.5f, true);
    EXPECT_EQ(value->text, "2");
    EXPECT_EQ(value->fontSize, 30);
    EXPECT_TRUE(degree->Owner().ActiveSelf());
}

struct FillCase
{
    float value;
    int maximum;
    float right;
    float left;
};

// Uses WithParamInterface because NumericTileTest already brings in the gtest Test base;
// TestWithParam would add a second one.
class NumericTileFills : public NumericTileTest, public ::testing::WithParamInterface<FillCase>
{
};

TEST_P(NumericTileFills, TwoSidedGaugeFillsTheSideOfTheSign)
{
    const FillCase& c = GetParam();
    tile->Initialize(0, c.maximum, "Side", "", false, "");
    // 0.7 is a fill that no row with a non-zero maximum expects, so a side left unwritten shows
    // up, and the row with maximum 0 can prove that nothing was written.
    right->SetFillAmount(0.7f);
    left->SetFillAmount(0.7f);
    tile->UpdateData(c.value, c.maximum, engine::Color::White(), 0.0f, false);
    EXPECT_FLOAT_EQ(right->FillAmount(), c.right);
    EXPECT_FLOAT_EQ(left->FillAmount(), c.left);
}

// The fill is the magnitude over the maximum, on the side of the sign, and the other side is
// emptied: -30 of 60 gives 0.5 on the left, 15 of 60 gives 0.25 on the right. Zero has no side and
// leaves a sliver of 0.05 on both.
INSTANTIATE_TEST_SUITE_P(Table, NumericTileFills,
                         ::testing::Values(FillCase{0.0f, 60, 0.05f, 0.05f}, FillCase{-30.0f, 60, 0.0f, 0.5f},
                                           FillCase{15.0f, 60, 0.25f, 0.0f},
                                           // A maximum of 0 leaves the gauges as they were.
                                           FillCase{15.0f, 0, 0.7f, 0.7f}));

TEST_F(NumericTileTest, SignArrowPointsBySignAndHidesWhenValueRoundsToZero)
{
    tile->Initialize(0, 60, "Side", "", false, "");
    struct Case
    {
        bool vertical;
        float value;
        float alpha;
        float angle;
    };
    // The order of the rows matters. The last value, 0.4, rounds to 0 and hides the arrow, and its
    // expected 270 is the angle left by the row before; a visible positive vertical arrow would
    // stand at 90.
    for (const Case c : {Case{false, -3.4f, 1.0f, 0.0f}, Case{false, 3.0f, 1.0f, 180.0f}, Case{true, 3.0f, 1.0f, 90.0f},
                         Case{true, -3.0f, 1.0f, 270.0f}, Case{true, 0.4f, 0.0f, 270.0f}})
    {
        tile->isVerticalArrow = c.vertical;
        tile->UpdateData(c.value, 60, engine::Color::White(), 0.0f, false);
        EXPECT_FLOAT_EQ(arrow->color.a, c.alpha) << c.value;
        EXPECT_FLOAT_EQ(ArrowZ(), c.angle) << c.value << " keeps its last rotation when hidden";
    }
}

TEST_F(NumericTileTest, NeedleAngles)
{
    needle->SetUpNeedlePositions(0.0f, 180.0f, hud::UI_NeedleAnimator::NEEDLE_DIRECTION::BI_DIRECTIONAL);
    EXPECT_FLOAT_EQ(needle->midPositionEuler, 90.0f);
    needle->SetUpDialValues(-500.0f, 40.0f);
    // The two-sided needle moves one degree per unit away from the middle, against the sign: 90 -
    // 12 = 78. Reset puts it back on the middle angle.
    needle->UpdateNeedle(12.0f);
    EXPECT_FLOAT_EQ(needle->needlePositionEuler, 78.0f) << "two-sided dials ignore the range";
    needle->Reset();
    EXPECT_FLOAT_EQ(needle->needlePositionEuler, 90.0f);

    needle->SetUpNeedlePositions(30.0f, 30.0f, hud::UI_NeedleAnimator::NEEDLE_DIRECTION::EULER_NEGATIVE);
    EXPECT_FLOAT_EQ(needle->deltaAnglesEuler, -360.0f) << "equal angles mean a full circle";
    // The range starts at 0 although 100 is passed first. 25 is then a quarter of it, and a
    // quarter of the -360 sweep from 30 gives -60.
    needle->SetUpDialValues(100.0f, 0.0f);
    EXPECT_FLOAT_EQ(needle->startValue(), 0.0f);
    needle->UpdateNeedle(25.0f);
    EXPECT_FLOAT_EQ(needle->needlePositionEuler, 30.0f - 90.0f);
}

TEST_F(NumericTileTest, FoundNeedleTakesTheTileRangeAndFollowsTheMaximum)
{
    needle->SetUpNeedlePositions(0.0f, 90.0f, hud::UI_NeedleAnimator::NEEDLE_DIRECTION::EULER_POSITIVE);
    tile->Initialize(0, 100, "Speed", "", false, "");
    EXPECT_EQ(tile->needle.Get(), needle);
    EXPECT_FLOAT_EQ(needle->endValue(), 100.0f);
    // The new maximum has to reach the needle before the angle is worked out: 50 of 200 over a 90
    // degree sweep is 22.5, while the old end of 100 would give 45.
    tile->UpdateData(50.0f, 200, engine::Color::White(), 0.0f, false);
    EXPECT_FLOAT_EQ(needle->endValue(), 200.0f);
    EXPECT_FLOAT_EQ(needle->needlePositionEuler, 22.5f);
}

TEST_F(NumericTileTest, CountUpReachesTheValueAfterHalfASecond)
{
    tile->Initialize(0, 60, "Side", "", false, "°");
    tile->AnimateData(-42.0f, 60, engine::Color::White(), 0.0f, false);
    Step();
    Step();
    EXPECT_NE(value->text, "42°") << "still counting";
    Steps(40);
    EXPECT_EQ(value->text, "42°");
    // 42 of 60 is 0.7, on the left because the value is negative.
    EXPECT_FLOAT_EQ(left->FillAmount(), 0.7f);
    EXPECT_FLOAT_EQ(arrow->color.a, 0.0f) << "the sign arrow waits half a second before fading in";
    // These frames cover the rest of the wait and the fade itself.
    Steps(120);
    EXPECT_FLOAT_EQ(arrow->color.a, 1.0f);
    EXPECT_FALSE(tile->IsCountingUp());
}

TEST_F(NumericTileTest, CountUpOfZeroShowsPlainZeroAndLeavesGauges)
{
    tile->Initialize(0, 60, "Side", "", false, "°");
    right->SetFillAmount(0.3f);
    // A count to zero takes its own path: the text lacks the degree suffix given to Initialize,
    // and the gauges stay as they were, where UpdateData with 0 would set both to 0.05.
    tile->AnimateData(0.0f, 60, engine::Color::White(), 0.0f, false);
    Steps(3);
    EXPECT_EQ(value->text, "0");
    EXPECT_FLOAT_EQ(right->FillAmount(), 0.3f);
}

TEST_F(NumericTileTest, HiddenTileShowsTheValueAtOnce)
{
    tile->Initialize(0, 60, "Side", "", false, "");
    tile->Owner().SetActive(false);
    // No frame is stepped before the check, so an inactive tile has to write the final text within
    // this call.
    tile->AnimateData(12.0f, 60, engine::Color::White(), 0.0f, false);
    EXPECT_EQ(value->text, "12");
}

TEST_F(NumericTileTest, ValueArrowSidesAndCentreZone)
{
    engine::Image* slider = engine::DefaultControls::CreateImage("ValueArrow", &tile->Owner());
    auto* anim = slider->Owner().AddComponent<hud::ArrowAnimation>();
    anim->_arrow = slider;
    anim->_arrowTransform = slider->Owner().GetComponent<engine::RectTransform>();
    auto* rect = anim->_arrowTransform.Get();
    // A negative value anchors the arrow to the left edge and shifts it 15 further left; a
    // positive one mirrors this with anchor 1 and +15.
    anim->SetArrowData(-2.0f, engine::Color::White(), 0.0f, false);
    EXPECT_FLOAT_EQ(rect->anchorMin.x, 0.0f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, -15.0f);
    EXPECT_FLOAT_EQ(anim->ArrowAlpha(), 1.0f);
    anim->SetArrowData(2.0f, engine::Color::White(), 0.0f, false);
    EXPECT_FLOAT_EQ(rect->anchorMin.x, 1.0f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 15.0f);
    anim->SetArrowData(1.0f, engine::Color::White(), 1.5f, true);
    EXPECT_FLOAT_EQ(anim->ArrowAlpha(), 0.0f) << "inside the centre zone";
    // Exactly zero has no side to point to, so the arrow is hidden even with the centre mode off.
    anim->SetArrowData(0.0f, engine::Color::White(), 0.0f, false);
    EXPECT_FLOAT_EQ(anim->ArrowAlpha(), 0.0f);
    // Unlike SetArrowData, which shows the arrow at once, the animated call starts from alpha 0
    // and needs frames to bring it up.
    anim->AnimateArrow(5.0f, engine::Color::White(), 0.0f, false);
    EXPECT_FLOAT_EQ(anim->ArrowAlpha(), 0.0f);
    Steps(120);
    EXPECT_FLOAT_EQ(anim->ArrowAlpha(), 1.0f);
}

} // namespace
