/*
 * Tests the confirmation popup for a soft reset: what is visible, which button gives which answer,
 * and when the reset notice appears. Initialization takes the callback, makes the view the current
 * screen and opens the popup; a button then sends true or false through that callback. The answers
 * are collected in order, so the tests can check both their values and how many arrived.
 */
#include "app/screens/BlurManager.h"
#include "app/screens/ScreenController.h"
#include "engine/EngineTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "hud/views/SoftResetView.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

class SoftResetViewTest : public engine::testing::EngineTest
{
  protected:
    SoftResetViewTest()
    {
        app::BlurManager::Reset();
        auto* root = &engine::DefaultControls::CreateCanvas("Canvas")->Owner();
        auto* object = engine::SceneObject::Create("SoftReset", root);
        // The object is inactive while the component is added and its references are filled in. It
        // is switched on only when everything is wired, so the view never wakes with missing
        // buttons.
        object->SetActive(false);
        view = object->AddComponent<hud::SoftResetView>();
        auto* container = engine::SceneObject::Create("Container", object);
        close = engine::DefaultControls::CreateButton("Close", container, "x");
        outside = engine::DefaultControls::CreateButton("Outside", container, "");
        no = engine::DefaultControls::CreateButton("No", container, "No");
        yes = engine::DefaultControls::CreateButton("Yes", container, "Yes");
        notice = engine::SceneObject::Create("ResetUnitPopup", object);
        view->_closeButton = close;
        view->_outsideCloseButton = outside;
        view->_noButton = no;
        view->_yesButton = yes;
        view->_container = container;
        view->_resetUnitPopup = notice;
        object->SetActive(true);
        controller = root->AddComponent<app::ScreenController>();
    }

    hud::SoftResetView* view = nullptr;
    engine::Button* close = nullptr;
    engine::Button* outside = nullptr;
    engine::Button* no = nullptr;
    engine::Button* yes = nullptr;
    engine::SceneObject* notice = nullptr;
    app::ScreenController* controller = nullptr;
    std::vector<bool> answers;
};

TEST_F(SoftResetViewTest, StartsWithPopupAndNoticeHidden)
{
    // Both objects were created active, so it is the view that hid them on waking.
    EXPECT_FALSE(view->_container->ActiveSelf());
    EXPECT_FALSE(notice->ActiveSelf());
}

TEST_F(SoftResetViewTest, InitializationPushesTheViewAndShowsThePopup)
{
    view->Initialization([this](bool answer) { answers.push_back(answer); });
    // The test never hands the controller to the view, which finds it by itself.
    EXPECT_EQ(controller->CurrentScreen(), view);
    EXPECT_TRUE(view->_container->ActiveInHierarchy());
    view->Hide();
    EXPECT_FALSE(view->_container->ActiveSelf());
}

TEST_F(SoftResetViewTest, CloseOutsideAndNoAnswerFalseOnceWithoutNotice)
{
    view->Initialization([this](bool answer) { answers.push_back(answer); });
    // A second opening must not wire the buttons again.
    view->Initialization([this](bool answer) { answers.push_back(answer); });
    close->onClick.Invoke();
    outside->onClick.Invoke();
    no->onClick.Invoke();
    // Three clicks must give exactly three answers. Buttons wired again by the second opening
    // would give six.
    EXPECT_EQ(answers, (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(notice->ActiveSelf());
}

TEST_F(SoftResetViewTest, YesAnswersTrueAndShowsTheResetNotice)
{
    view->Initialization([this](bool answer) { answers.push_back(answer); });
    yes->onClick.Invoke();
    EXPECT_EQ(answers, (std::vector<bool>{true}));
    // The notice follows only a yes; the test above shows that it stays hidden after the other
    // three buttons.
    EXPECT_TRUE(notice->ActiveSelf());
}

TEST_F(SoftResetViewTest, AnswersWithoutActionDoNothingButTheNotice)
{
    // Initialization has not run, so there is no callback to call. The click must pass without
    // effect, and a direct yes must still bring up the notice.
    no->onClick.Invoke();
    view->DoAnswer(true);
    EXPECT_TRUE(notice->ActiveSelf());
}

} // namespace
