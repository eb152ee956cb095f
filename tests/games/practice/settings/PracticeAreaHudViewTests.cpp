/*
 * Checks the practice HUD strip: its colour parsing, its level colour, its figures and the state
 * of its buttons. The fixture builds the HUD in an empty scene, and the tests drive it through its
 * public calls and read the labels, image and buttons directly. The strip has an extended and a
 * lite form, and the settings button takes different highlight colours in each.
 */
#include "app/widgets/input/MultipleImageButton.h"
#include "data/Shot.h"
#include "engine/EngineTestSupport.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/practice/performance/PerformanceData.h"
#include "games/practice/settings/PracticeAreaHudView.h"

#include <gtest/gtest.h>

namespace games::practice
{
namespace
{

// The prefix may be #, 0x or absent, and letters may be upper or lower case. Each pair of digits
// is one channel from 0 to 255: 54 is 5 x 16 + 4 = 84, and 84 / 255 is about 0.3294. Six digits
// leave alpha at 1, while a fourth pair sets it, so 80 gives 128 / 255.
TEST(PracticeAreaHudColorTest, HexTextsReadAsBytePairs)
{
    struct Case
    {
        const char* text;
        engine::Color expected;
    };
    for (const Case c : {Case{"#54B5F9", {84 / 255.0f, 181 / 255.0f, 249 / 255.0f, 1.0f}},
                         Case{"0x54B5F980", {84 / 255.0f, 181 / 255.0f, 249 / 255.0f, 128 / 255.0f}},
                         Case{"e19405", {225 / 255.0f, 148 / 255.0f, 5 / 255.0f, 1.0f}},
                         Case{"#8b3e92", {139 / 255.0f, 62 / 255.0f, 146 / 255.0f, 1.0f}}})
    {
        const engine::Color color = PracticeAreaHudView::HexToColor(c.text);
        EXPECT_FLOAT_EQ(color.r, c.expected.r) << c.text;
        EXPECT_FLOAT_EQ(color.g, c.expected.g) << c.text;
        EXPECT_FLOAT_EQ(color.b, c.expected.b) << c.text;
        EXPECT_FLOAT_EQ(color.a, c.expected.a) << c.text;
    }
    EXPECT_NEAR(PracticeAreaHudView::HexToColor("#54B5F9").r, 0.3294f, 1e-4f);
}

/// The HUD strip as the range builds it.
class PracticeAreaHudViewTest : public engine::testing::EngineTest
{
  protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        GetEngine().Scenes().Register("Hud", 0, [](engine::Scene&) {});
        ASSERT_TRUE(GetEngine().Scenes().LoadScene("Hud"));
        hud = PracticeAreaHudView::Build(*engine::SceneObject::Create("Canvas"));
        // Setup is given null, so nothing checked here may depend on the object it would otherwise
        // receive.
        hud->Setup(nullptr);
    }

    // Joins accuracy, hits and misses in that order, so a single comparison covers all three
    // labels.
    std::string Figures() const
    {
        return hud->AccuracyLabel->text + "|" + hud->HitsLabel->text + "|" + hud->MissesLabel->text;
    }

    PracticeAreaHudView* hud = nullptr;
};

// The colour follows the field's difficulty tab whatever language its name is shown in.
TEST_F(PracticeAreaHudViewTest, LevelColourFollowsTheFieldsDifficulty)
{
    struct Case
    {
        PracticeAreaFieldType field;
        std::string_view hex;
    };
    for (const Case c : {Case{PracticeAreaFieldType::Easy1, PracticeAreaHudView::BlueHex},
                         Case{PracticeAreaFieldType::Easy3, PracticeAreaHudView::BlueHex},
                         Case{PracticeAreaFieldType::Med1, PracticeAreaHudView::YellowHex},
                         Case{PracticeAreaFieldType::Med3, PracticeAreaHudView::YellowHex},
                         Case{PracticeAreaFieldType::Hard1, PracticeAreaHudView::Purple},
                         Case{PracticeAreaFieldType::Hard3, PracticeAreaHudView::Purple}})
    {
        // The name holds no English difficulty word, so the right colour can only come from the
        // field value.
        hud->UpdateTargetInfo(c.field, "Grün 7 – 難しい", 150.0f);
        EXPECT_EQ(hud->LevelColorImg->color, PracticeAreaHudView::HexToColor(c.hex)) << FieldName(c.field);
        EXPECT_EQ(hud->FieldNameLabel->text, "Grün 7 – 難しい");
    }
    // A value that is no field leaves the last colour.
    hud->CheckColor(static_cast<PracticeAreaFieldType>(210));
    // The loop ended on Hard3, so purple is the colour that has to remain.
    EXPECT_EQ(hud->LevelColorImg->color, PracticeAreaHudView::HexToColor(PracticeAreaHudView::Purple));
}

// Dashes depend on the optional shot list, not on zero counts: a default PerformanceData has no
// list and leaves the figures as they were.
TEST_F(PracticeAreaHudViewTest, FiguresShowDashesUntilTheFirstShot)
{
    hud->ShowExtended();
    EXPECT_TRUE(hud->IsExtended());
    EXPECT_EQ(Figures(), "-|-|-");

    PerformanceData data;
    hud->UpdateStatistics(data);
    EXPECT_EQ(Figures(), "-|-|-");

    data.Shots.emplace(3);
    data.Hits = 2;
    data.Misses = 1;
    // 2 / 3 x 100 = 66.7 shows as 67%. The hits label also carries the number of shots, giving 2 /
    // 3, so the list needs the right length even though its entries are only defaults.
    data.Accuracy = 2.0f / 3.0f;
    hud->UpdateStatistics(data);
    EXPECT_EQ(Figures(), "67%|2 / 3|1");

    // 0.125 x 100 = 12.5 rounds to the even 12.
    data.Shots.emplace(8);
    data.Hits = 1;
    data.Misses = 7;
    data.Accuracy = 0.125f;
    hud->UpdateStatistics(data);
    EXPECT_EQ(Figures(), "12%|1 / 8|7");

    hud->ShowLite();
    EXPECT_FALSE(hud->IsExtended());
}

// The two buttons report blocking differently, one as disabled and the other as not interactable,
// so both are checked when blocked and again when released.
TEST_F(PracticeAreaHudViewTest, ButtonsDoNotReactWhileTheBallFlies)
{
    hud->BlockButtons(true);
    EXPECT_TRUE(hud->SettingsButton->IsDisabled());
    EXPECT_FALSE(hud->CloseButton->Interactable());
    hud->BlockButtons(false);
    EXPECT_FALSE(hud->SettingsButton->IsDisabled());
    EXPECT_TRUE(hud->CloseButton->Interactable());
}

// The highlight is slightly transparent in the extended form and opaque in the lite form. The
// expected green, 0.7764706, is 198 / 255.
TEST_F(PracticeAreaHudViewTest, SettingsButtonColoursFollowTheTarget)
{
    hud->ShowExtended();
    EXPECT_FLOAT_EQ(hud->SettingsButton->colors.highlightedColor.a, 0.8f);
    hud->ShowLite();
    EXPECT_FLOAT_EQ(hud->SettingsButton->colors.highlightedColor.a, 1.0f);
    EXPECT_FLOAT_EQ(hud->SettingsButton->colors.highlightedColor.g, 0.7764706f);
}

} // namespace
} // namespace games::practice
