/*
 * Tests the stack of blurred backgrounds and the list of open slide panels, both kept in static
 * state. Switching a blur object on puts its image on top of the stack and hides the one below;
 * switching the top one off brings the lower one back and runs the queued callbacks. The tests
 * drive the blurs by activating and deactivating their objects, and record in `calls` what runs
 * and in which order.
 */
#include "app/screens/BlurManager.h"
#include "app/screens/BlurredBackground.h"
#include "app/screens/SlideInAndOutPanel.h"
#include "engine/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace blur_tests
{

/// Stands in for the drawn image of a blurred background.
class FakeImage : public engine::Cloneable<FakeImage>
{
};

class BlurManagerTest : public engine::testing::EngineTest
{
  protected:
    // The manager's stack and callback queues outlive a test, so they are emptied on both sides of
    // it; the queued callbacks capture this fixture.
    BlurManagerTest() { app::BlurManager::Reset(); }
    ~BlurManagerTest() override { app::BlurManager::Reset(); }

    /// A switched-off object with a blurred background whose image is a `FakeImage`.
    app::BlurredBackground* MakeBlur(const std::string& name)
    {
        auto* object = engine::SceneObject::Create(name);
        // Switched off first, so that adding the component does not already open a blur; the image
        // is set before a test switches the object on.
        object->SetActive(false);
        auto* image = object->AddComponent<FakeImage>();
        auto* blur = object->AddComponent<app::BlurredBackground>();
        blur->SetImage(image);
        return blur;
    }

    static FakeImage* ImageOf(app::BlurredBackground* blur) { return blur->Owner().GetComponent<FakeImage>(); }

    std::vector<std::string> calls;
};

TEST_F(BlurManagerTest, NewBlurHidesTheOneBelowAndClosingTheTopBringsItBack)
{
    auto* lower = MakeBlur("Lower");
    auto* upper = MakeBlur("Upper");
    // Queued before a blur is open and still waiting at the end, because closing `upper` leaves
    // `lower` on the stack.
    app::BlurManager::AddActionOnLastFinishBlur([this] { calls.push_back("last"); });
    lower->Owner().SetActive(true);
    upper->Owner().SetActive(true);
    EXPECT_FALSE(ImageOf(lower)->IsEnabled());
    EXPECT_TRUE(ImageOf(upper)->IsEnabled());

    app::BlurManager::AddActionOnFinishBlur([this] { calls.push_back("finish"); });
    upper->Owner().SetActive(false);
    EXPECT_TRUE(ImageOf(lower)->IsEnabled());
    EXPECT_EQ(calls, std::vector<std::string>{"finish"}); // not the "last" ones: one blur is left
    EXPECT_EQ(app::BlurManager::StackSize(), 1u);
}

TEST_F(BlurManagerTest, ClosingTheOnlyBlurRunsLastCallbacksBeforeFinishCallbacksOnce)
{
    auto* only = MakeBlur("Only");
    only->Owner().SetActive(true);
    // Queued in the reverse of the expected order, so the result shows that the "last" group runs
    // ahead of the "finish" group whichever was added first.
    app::BlurManager::AddActionOnFinishBlur([this] { calls.push_back("finish"); });
    app::BlurManager::AddActionOnLastFinishBlur([this] { calls.push_back("last"); });
    only->Owner().SetActive(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"last", "finish"}));

    only->Owner().SetActive(true);
    only->Owner().SetActive(false);
    EXPECT_EQ(calls.size(), 2u) << "one-shot callbacks run at most once";
}

TEST_F(BlurManagerTest, FirstOnlyFlagRunsTheFirstQueuedCallbackAndDropsTheRest)
{
    auto* only = MakeBlur("Only");
    only->Owner().SetActive(true);
    app::BlurManager::AddActionOnFinishBlur([this] { calls.push_back("a"); });
    // Queues "b" behind "a" and marks the coming run as first-only: "a" runs, "b" is thrown away
    // and does not return in the next run.
    app::BlurManager::AddActionOnFirstFinishBlur([this] { calls.push_back("b"); });
    only->Owner().SetActive(false);
    EXPECT_EQ(calls, std::vector<std::string>{"a"});

    // The flag was cleared: a later run calls every callback again.
    only->Owner().SetActive(true);
    app::BlurManager::AddActionOnFinishBlur([this] { calls.push_back("c"); });
    app::BlurManager::AddActionOnFinishBlur([this] { calls.push_back("d"); });
    only->Owner().SetActive(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c", "d"}));
}

TEST_F(BlurManagerTest, SwitchingOffABlurThatIsNotOnTopChangesNothing)
{
    auto* lower = MakeBlur("Lower");
    auto* upper = MakeBlur("Upper");
    lower->Owner().SetActive(true);
    upper->Owner().SetActive(true);
    app::BlurManager::AddActionOnFinishBlur([this] { calls.push_back("finish"); });
    // `lower` lies beneath `upper`, so the stack keeps both entries and the finish callback goes
    // on waiting.
    lower->Owner().SetActive(false);
    EXPECT_EQ(app::BlurManager::StackSize(), 2u);
    EXPECT_EQ(app::BlurManager::Top(), ImageOf(upper));
    EXPECT_TRUE(calls.empty());
}

TEST_F(BlurManagerTest, LastCallbacksAddedDuringTheRunRunInTheSamePass)
{
    auto* only = MakeBlur("Only");
    only->Owner().SetActive(true);
    app::BlurManager::AddActionOnLastFinishBlur(
        [this]
        {
            calls.push_back("first");
            // Grows the queue while it is being run, so the manager must pick up entries added
            // behind the current one.
            app::BlurManager::AddActionOnLastFinishBlur([this] { calls.push_back("added"); });
        });
    only->Owner().SetActive(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST_F(BlurManagerTest, OutsideSwitchOffCallsTheMoveInsideCallbackUnlessDisabledByHand)
{
    auto* blur = MakeBlur("Blur");
    int moves = 0;
    blur->OnDisableMoveInside = [&moves] { ++moves; };
    blur->Owner().SetActive(true);
    blur->Owner().SetActive(false);
    EXPECT_EQ(moves, 1);

    blur->Owner().SetActive(true);
    // Marks the next switch-off as the caller's own, so the callback is skipped and `moves` stays
    // at 1.
    blur->DisabledManually = true;
    blur->Owner().SetActive(false);
    EXPECT_EQ(moves, 1);
    EXPECT_FALSE(blur->DisabledManually) << "the mark covers one switch-off only";
}

/// Records what a slide panel forwards to it.
class RecordingShowable : public engine::Cloneable<RecordingShowable>, public app::IShowable
{
  public:
    void Show() override { log->push_back("show " + Owner().Name()); }
    void Hide() override { log->push_back("hide " + Owner().Name()); }
    // Has to be set before the panel shows or hides, since both calls write through it.
    std::vector<std::string>* log = nullptr;
};

TEST_F(BlurManagerTest, HideAllClosesSlidePanelsNewestFirst)
{
    std::vector<app::SlideInAndOutPanel*> panels;
    for (const char* name : {"One", "Two", "Three"})
    {
        auto* object = engine::SceneObject::Create(name);
        object->AddComponent<RecordingShowable>()->log = &calls;
        panels.push_back(object->AddComponent<app::SlideInAndOutPanel>());
    }
    for (auto* panel : panels)
        panel->Show();
    // Drops the "show" entries, leaving only what `HideAll` causes. The panels opened as One, Two,
    // Three, so they close as Three, Two, One.
    calls.clear();
    app::SlideInAndOutPanel::HideAll();
    EXPECT_EQ(calls, (std::vector<std::string>{"hide Three", "hide Two", "hide One"}));
    EXPECT_EQ(app::SlideInAndOutPanel::ActivePanelCount(), 0u);
}

TEST_F(BlurManagerTest, DestroyedSlidePanelLeavesTheList)
{
    auto* panel = engine::SceneObject::Create("Gone")->AddComponent<app::SlideInAndOutPanel>();
    panel->Show();
    engine::DestroyImmediate(&panel->Owner());
    EXPECT_EQ(app::SlideInAndOutPanel::ActivePanelCount(), 0u);
    // Must cope with an empty list and not reach for the destroyed panel.
    app::SlideInAndOutPanel::HideAll();
}

} // namespace blur_tests
