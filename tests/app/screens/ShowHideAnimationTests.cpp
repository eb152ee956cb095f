/*
 * Checks three ways to show and hide a panel: sliding between two marker rectangles, scaling with
 * an overshoot, and setting a bool parameter of an animator. In the slide and expand controllers a
 * show switches the listed objects on at once, while an animated hide switches them off when its
 * movement ends. IsShown and IsShowed report the last request rather than the progress. Most
 * movements are stepped in frames of 0.02 s, so the frame count tells how far a tween has come.
 */
#include "app/screens/ShowHideAnimationHelper.h"
#include "app/screens/ShowHideExpandAnimationController.h"
#include "app/screens/ShowHideSlideAnimationController.h"
#include "engine/EngineTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

namespace animation_tests
{

class SlideControllerTest : public engine::testing::EngineTest
{
  protected:
    SlideControllerTest()
    {
        auto* root = engine::SceneObject::Create("Root");
        root->AddComponent<engine::RectTransform>();
        // The inside marker lies at x = 0 and the outside one at x = 600, so the panel's x shows
        // its progress: 600 is fully out and 0 fully in.
        panel = MakeRect("Panel", root, {0, 0});
        inside = MakeRect("Inside", root, {0, 0});
        outside = MakeRect("Outside", root, {600, 0});
        content = engine::SceneObject::Create("Content", root);
        content->SetActive(false);
        controller = root->AddComponent<app::ShowHideSlideAnimationController>();
        controller->_panel = panel;
        controller->_panelRolledInsideRect = inside;
        controller->_panelRolledOutsideRect = outside;
        controller->_objectsToActivate = {content};
    }
    // Tweens are kept in static state and a test may end with one running, so they are killed
    // before the next test.
    ~SlideControllerTest() override { engine::Tweens::KillAll(); }

    static engine::RectTransform* MakeRect(const char* name, engine::SceneObject* parent, engine::Vector2 position)
    {
        auto* rect = engine::SceneObject::Create(name, parent)->AddComponent<engine::RectTransform>();
        rect->anchoredPosition = position;
        return rect;
    }

    engine::RectTransform* panel = nullptr;
    engine::RectTransform* inside = nullptr;
    engine::RectTransform* outside = nullptr;
    engine::SceneObject* content = nullptr;
    app::ShowHideSlideAnimationController* controller = nullptr;
};

TEST_F(SlideControllerTest, ShowJumpsOutsideAndSlidesInWithObjectsOnAtOnce)
{
    controller->SlideFromRightShow(true, 0.5f);
    EXPECT_TRUE(content->ActiveSelf());
    EXPECT_TRUE(controller->IsShown());
    EXPECT_FLOAT_EQ(panel->anchoredPosition.x, 600.0f);
    // 15 frames make 0.3 s of the 0.5 s slide, so the panel is between the markers. The next 15
    // bring the total to 0.6 s, past the end.
    Steps(15, 0.02);
    EXPECT_GT(panel->anchoredPosition.x, 0.0f);
    EXPECT_LT(panel->anchoredPosition.x, 600.0f);
    Steps(15, 0.02);
    EXPECT_FLOAT_EQ(panel->anchoredPosition.x, 0.0f);
}

TEST_F(SlideControllerTest, ZeroDurationPlacesThePanelAtOnce)
{
    controller->SlideFromRightShow(true, 0.0f);
    // No frame has run since the call, so the position must be set inside it and not by a tween's
    // first update.
    EXPECT_FLOAT_EQ(panel->anchoredPosition.x, 0.0f);
}

TEST_F(SlideControllerTest, HideCompletesBySwitchingTheObjectsOff)
{
    controller->SlideFromRightShow(true, 0.0f);
    Step();
    controller->SlideFromRightShow(false, 0.5f);
    EXPECT_FALSE(controller->IsShown()) << "the last request, not the end of the movement";
    // The objects stay on during the slide, so the content remains visible while the panel moves
    // out.
    EXPECT_TRUE(content->ActiveSelf());
    Steps(30, 0.02);
    EXPECT_FLOAT_EQ(panel->anchoredPosition.x, 600.0f);
    EXPECT_FALSE(content->ActiveSelf());
}

TEST_F(SlideControllerTest, ShowCancelsARunningHideSoTheObjectsStayOn)
{
    controller->SlideFromRightShow(true, 0.5f);
    Steps(10, 0.02);
    controller->SlideFromRightShow(false, 0.5f);
    // The hide is 0.1 s into its 0.5 s when the show interrupts it. Were its completion still
    // pending, it would switch the content off about 0.4 s later, within the 40 frames checked
    // below.
    Steps(5, 0.02);
    controller->SlideFromRightShow(true, 0.5f);
    EXPECT_FLOAT_EQ(panel->anchoredPosition.x, 600.0f) << "jumps to the outside marker";
    for (int i = 0; i < 40; ++i)
    {
        Step(0.02);
        ASSERT_TRUE(content->ActiveSelf()) << "frame " << i;
    }
    EXPECT_FLOAT_EQ(panel->anchoredPosition.x, 0.0f);
}

TEST_F(SlideControllerTest, HideWithoutOutsideMarkerSwitchesOffAtOnceAndStays)
{
    controller->_panelRolledOutsideRect = nullptr;
    controller->SlideFromRightShow(true, 0.0f);
    Step();
    // Neither marker lies at 42, so any movement of the panel would show.
    panel->anchoredPosition = {42.0f, 0.0f};
    controller->SlideFromRightShow(false, 0.5f);
    EXPECT_FALSE(content->ActiveSelf());
    Steps(30, 0.02);
    EXPECT_FLOAT_EQ(panel->anchoredPosition.x, 42.0f);
}

TEST_F(SlideControllerTest, DestroyedDuringASlideOutStillSwitchesItsObjectsOff)
{
    controller->SlideFromRightShow(true, 0.0f);
    Step();
    controller->SlideFromRightShow(false, 0.5f);
    Steps(5, 0.02);
    // The slide is at 0.1 s of 0.5 s, so its normal completion never comes. Destroying the
    // controller has to switch the objects off itself and remove the tween from the panel, which
    // lives on.
    engine::DestroyImmediate(controller);
    EXPECT_FALSE(content->ActiveSelf());
    EXPECT_EQ(engine::Tweens::CountFor(panel->Owner()), 0);
}

TEST_F(SlideControllerTest, ExpandOvershootsThenSettles)
{
    // The content object is inactive in this test, so the expansion has to work without its own
    // object being active.
    auto* expand = content->AddComponent<app::ShowHideExpandAnimationController>();
    auto* target = engine::SceneObject::Create("Target");
    target->SetActive(false);
    expand->_panel = panel;
    expand->_objectsToActivate = {target};
    // The panel grows to 1.1 in 0.42 s and then settles to 1.0 in another 0.08 s, 0.50 s in all.
    expand->ExpandFromCentreShow(true, 1.1f, 0.42f, 0.08f);
    EXPECT_TRUE(target->ActiveSelf());
    EXPECT_FLOAT_EQ(panel->Owner().GetTransform().LocalScale().x, 0.0f);
    Steps(21, 0.02); // 0.42 s
    EXPECT_NEAR(panel->Owner().GetTransform().LocalScale().x, 1.1f, 1e-4f);
    Steps(5, 0.02); // 0.52 s
    EXPECT_NEAR(panel->Owner().GetTransform().LocalScale().x, 1.0f, 1e-4f);

    expand->ExpandFromCentreShow(false, 1.1f, 0.42f, 0.08f);
    // 30 frames make 0.6 s, more than the 0.50 s the two phases take together.
    Steps(30, 0.02);
    EXPECT_NEAR(panel->Owner().GetTransform().LocalScale().x, 0.0f, 1e-4f);
    EXPECT_FALSE(target->ActiveSelf());
}

class ShowHideAnimationHelperTest : public engine::testing::EngineTest
{
  protected:
    ShowHideAnimationHelperTest()
    {
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->parameters = {{"Show", engine::AnimatorParameterType::Bool, 0.0f}};
        // The Show parameter switches between the first two states. No transition leads to the
        // third, so it can only be reached by playing it directly.
        controller->states = {
            {"Hidden", 0.0f, false, {}}, {"Shown", 0.0f, false, {}}, {"ProfilePanelIsHidden", 0.0f, false, {}}};
        controller->transitions = {{"Hidden", "Shown", {{"Show", engine::ConditionMode::If, 0.0f}}, false, 1.0f},
                                   {"Shown", "Hidden", {{"Show", engine::ConditionMode::IfNot, 0.0f}}, false, 1.0f}};
        auto* panel = engine::SceneObject::Create("Panel");
        animator = panel->AddComponent<engine::Animator>();
        animator->controller = controller;
        helper = panel->AddComponent<app::ShowHideAnimationHelper>();
        helper->_animator = animator;
    }

    engine::Animator* animator = nullptr;
    app::ShowHideAnimationHelper* helper = nullptr;
};

TEST_F(ShowHideAnimationHelperTest, ShowEnablesTheAnimatorAndSetsItsParameter)
{
    // Disabled first, so the check below proves that Show enables it.
    animator->SetEnabled(false);
    helper->Show(true);
    EXPECT_TRUE(animator->IsEnabled());
    EXPECT_TRUE(helper->IsShowed());
    // IsShowed changes with the call, but the animator needs a frame to follow its transition.
    Step();
    EXPECT_EQ(animator->CurrentStateName(), "Shown");
    helper->Show(false);
    EXPECT_FALSE(helper->IsShowed());
    Step();
    EXPECT_EQ(animator->CurrentStateName(), "Hidden");
}

TEST_F(ShowHideAnimationHelperTest, HideImmediatelyPlaysTheHiddenStateAtOnce)
{
    Step();
    helper->HideImmediately();
    // No frame has run since the call, so the state was entered directly and not through a
    // transition.
    EXPECT_EQ(animator->CurrentStateName(), "ProfilePanelIsHidden");
    helper->_hideImmediatelyAnimationName = "Missing";
    helper->HideImmediately();
    EXPECT_TRUE(Logged("has no state 'Missing'"));
}

} // namespace animation_tests
