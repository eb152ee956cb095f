/*
 * Checks which distance group, text and colours the shot pill shows for each game rule, before and
 * after the shot. The fixture wires a pill with four groups by hand and leaves all of it inactive,
 * so whatever is active later was switched on by the view. Setup picks the display routine for a
 * rule and Display then feeds it a distance in yards, so the two are called in that order. The
 * units setting is shared by the whole process and is put back to yards around each test.
 */
#include "app/localization/LocalizationManager.h"
#include "app/settings/UnitsConverter.h"
#include "engine/EngineTestSupport.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hud/views/PreAndPostShotPillView.h"
#include "simulation/game/models/GameTypeModel.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace
{

using simulation::GAME_RULES_TYPE;

class PillTest : public engine::testing::EngineTest
{
  protected:
    PillTest()
    {
        app::UnitsConverter::Instance().SetIsMetricsEnabled(false);
        canvas = &engine::DefaultControls::CreateCanvas("Canvas")->Owner();
        border = engine::DefaultControls::CreatePanel("Pill", canvas);
        engine::SceneObject* object = &border->Owner();
        // The background and the groups are assigned here but the border image is not; the first
        // test checks that the view finds it on its own object.
        pill = object->AddComponent<hud::PreAndPostShotPillView>();
        pill->_bgImage = engine::DefaultControls::CreatePanel("Background", object);
        for (hud::PillGroup* group : Groups())
        {
            engine::SceneObject* groupObject = engine::SceneObject::Create("Group", object);
            group->GroupObject = groupObject;
            group->Distance = engine::DefaultControls::CreateText("Distance", groupObject, "");
            groupObject->SetActive(false);
        }
        object->SetActive(false);
    }
    ~PillTest() override { app::UnitsConverter::Instance().SetIsMetricsEnabled(false); }

    // The order is fixed by PillCase::group, which indexes into this array: 0 is the distance to
    // the pin, 1 the hit distance, 2 the distance in feet and 3 the disqualified group. Reordering
    // it means renumbering the cases.
    std::array<hud::PillGroup*, 4> Groups()
    {
        return {&pill->_distanceToPinGroup, &pill->_hitDistanceGroup, &pill->_distanceToPinFeetGroup,
                &pill->_disqualifiedGroup};
    }

    /// The one active group; fails when another group is active as well.
    hud::PillGroup* ShownGroup()
    {
        hud::PillGroup* shown = nullptr;
        for (hud::PillGroup* group : Groups())
            if (group->GroupObject->ActiveSelf())
            {
                EXPECT_EQ(shown, nullptr) << "more than one group is shown";
                shown = group;
            }
        return shown;
    }

    engine::SceneObject* canvas = nullptr;
    engine::Image* border = nullptr;
    hud::PreAndPostShotPillView* pill = nullptr;
};

TEST_F(PillTest, WakingColoursTheBorderInThePreShotColour)
{
    pill->Owner().SetActive(true);
    EXPECT_EQ(pill->_borderImage.Get(), border);
    EXPECT_EQ(border->color, pill->_preShotBorderColor);
}

struct PillCase
{
    const char* name;
    GAME_RULES_TYPE rules;
    bool metric;
    bool preShot;
    // Stays in yards even for the metric cases; the view does the conversion.
    float yards;
    int group; // index into Groups()
    std::string text;
    int colours; // 0 pre-shot, 1 post-shot, 2 disqualified
};

TEST_F(PillTest, EachChallengeShowsItsGroupTextAndColours)
{
    const std::string meters = app::LocalizationManager::GetLocalizedString(app::UnitsConverter::MetersAbbrKey);
    // Worked values: 150 yards × 0.9144 is 137.16, shown as 137, and 2 yards is 1.8288, shown as
    // 1.83. 0.99 yards is 35.64 inches, cut to 35 and shown as 2'11". 2.125 and 2.375 are exact in
    // binary, so they are true halves at two decimals and go to the even digit, 2.12 and 2.38. A
    // long drive of 0 counts as disqualified.
    const PillCase cases[] = {
        {"pin before, metres", GAME_RULES_TYPE::ClosestToPin, true, true, 150.0f, 0, "137", 0},
        {"pin before, yards", GAME_RULES_TYPE::ClosestToPin, false, true, 150.0f, 0, "150", 0},
        {"pin after, metres", GAME_RULES_TYPE::ClosestToPin, true, false, 2.0f, 2, "1.83" + meters, 1},
        {"pin after, 54 inches", GAME_RULES_TYPE::ClosestToPin, false, false, 1.5f, 2, "4'6\"", 1},
        {"pin after, inches cut", GAME_RULES_TYPE::ClosestToPin, false, false, 0.99f, 2, "2'11\"", 1},
        {"target before", GAME_RULES_TYPE::Bullseye, false, true, 88.6f, 0, "89", 0},
        {"target after, half down to even", GAME_RULES_TYPE::Bullseye, false, false, 2.125f, 0, "2.12", 1},
        {"target after, half up to even", GAME_RULES_TYPE::Bullseye, false, false, 2.375f, 0, "2.38", 1},
        {"target after, whole", GAME_RULES_TYPE::Bullseye, false, false, 7.0f, 0, "7", 1},
        {"long drive", GAME_RULES_TYPE::LongDrive, false, false, 301.4f, 1, "301", 1},
        {"long drive, metres", GAME_RULES_TYPE::LongDrive, true, false, 300.0f, 1, "274", 1},
        {"long drive not counted", GAME_RULES_TYPE::LongDrive, false, false, 0.0f, 3, "", 2},
    };
    for (const PillCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The units have to be set before Display, which formats the text.
        app::UnitsConverter::Instance().SetIsMetricsEnabled(c.metric);
        pill->Setup(c.rules);
        pill->Display(c.preShot, c.yards);
        EXPECT_TRUE(pill->Owner().ActiveSelf());
        // This is an ASSERT because the next line dereferences the group and would crash if none
        // were shown.
        ASSERT_EQ(ShownGroup(), Groups()[static_cast<std::size_t>(c.group)]);
        EXPECT_EQ(ShownGroup()->Distance->text, c.text);
        // Both arrays follow the numbering of PillCase::colours.
        const engine::Color background[] = {pill->_preShotColor, pill->_postShotColor, pill->_disqualifiedShotColor};
        const engine::Color edge[] = {pill->_preShotBorderColor, pill->_postShotBorderColor,
                                      pill->_disqualifiedShotBorderColor};
        EXPECT_EQ(pill->_bgImage->color, background[c.colours]);
        EXPECT_EQ(border->color, edge[c.colours]);
        // The same groups serve several cases, so the text is emptied to keep a later case from
        // passing on what an earlier one wrote.
        ShownGroup()->Distance->text.clear();
    }
}

TEST_F(PillTest, LongDriveSetUpStoresTheDistanceButShowsNothing)
{
    // The call with a rule does the set-up and the display in one. Long drive has nothing to show
    // before the shot, so the pill stays inactive, but the rule is kept: the next call, without a
    // rule, still treats distance 0 as a disqualified drive.
    pill->Display(true, 250.0f, GAME_RULES_TYPE::LongDrive);
    EXPECT_FLOAT_EQ(pill->preShotDistance, 250.0f);
    EXPECT_FALSE(pill->Owner().ActiveSelf());
    pill->Display(false, 0.0f);
    EXPECT_EQ(ShownGroup(), &pill->_disqualifiedGroup);
    EXPECT_EQ(pill->_bgImage->color, engine::Color::FromBytes(255, 0, 0, 185));
}

TEST_F(PillTest, PreShotRedisplaysTheStoredDistanceAndOtherRulesKeepTheRoutine)
{
    pill->Display(true, 120.0f, GAME_RULES_TYPE::ClosestToPin);
    EXPECT_EQ(pill->_distanceToPinGroup.Distance->text, "120");
    // The distance after the shot must not replace the stored 120, because DisplayPreShot takes
    // its value from there.
    pill->Display(false, 1.5f);
    EXPECT_EQ(ShownGroup(), &pill->_distanceToPinFeetGroup);
    pill->Setup(GAME_RULES_TYPE::Practice);
    pill->DisplayPreShot();
    EXPECT_EQ(ShownGroup(), &pill->_distanceToPinGroup) << "practice keeps the closest-to-pin routine";
    EXPECT_EQ(pill->_distanceToPinGroup.Distance->text, "120");
}

TEST_F(PillTest, WithoutARoutineDisplayOnlyActivatesThePill)
{
    // Setup has not run, so there is no routine to choose a group.
    pill->Display(true, 100.0f);
    EXPECT_TRUE(pill->Owner().ActiveSelf());
    EXPECT_EQ(ShownGroup(), nullptr);
}

TEST(PillFeetString, WholeInchesAsFeetAndInches)
{
    // 54 is 4 × 12 + 6. The other two values show that a zero part is still written, for feet as
    // well as for inches.
    EXPECT_EQ(hud::PreAndPostShotPillView::GetFeetString(54), "4'6\"");
    EXPECT_EQ(hud::PreAndPostShotPillView::GetFeetString(11), "0'11\"");
    EXPECT_EQ(hud::PreAndPostShotPillView::GetFeetString(36), "3'0\"");
}

} // namespace
