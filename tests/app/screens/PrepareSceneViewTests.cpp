/*
 * Checks how long the cover stays visible: for a minimum time after it starts, and past that while
 * the counter is above zero. The tests advance engine time with Step and Steps and read visibility
 * from the owner object's active flag.
 */
#include "app/screens/PrepareSceneView.h"
#include "engine/EngineTestSupport.h"

#include <gtest/gtest.h>

namespace prepare_scene_view_tests
{

class PrepareSceneViewTest : public engine::testing::EngineTest
{
  protected:
    PrepareSceneViewTest()
    {
        view = engine::SceneObject::Create("PrepareSceneView")->AddComponent<app::PrepareSceneView>();
        Step(); // the view starts: the cover goes up for at least its delay
    }

    [[nodiscard]] bool Shown() const { return view->Owner().ActiveSelf(); }

    app::PrepareSceneView* view = nullptr;
};

TEST_F(PrepareSceneViewTest, StaysUpForTheMinimumTimeThenGoes)
{
    Steps(10, 0.1); // 1 s
    EXPECT_TRUE(Shown());
    Steps(12, 0.1); // past 2 s
    EXPECT_FALSE(Shown());
}

TEST_F(PrepareSceneViewTest, PendingWorkKeepsTheCoverUpUntilTheCounterReturnsToZero)
{
    Step(0.5);
    view->WaitProcessCounter(1);
    Steps(40, 0.1); // far past the minimum time
    EXPECT_TRUE(Shown());
    // About 4.5 s have passed by now, so the counter alone was holding the cover up.
    view->WaitProcessCounter(0);
    Step();
    Step();
    EXPECT_FALSE(Shown());
}

TEST_F(PrepareSceneViewTest, RaisingTheCounterAfterTheCoverWentBringsItBack)
{
    Steps(30, 0.1);
    ASSERT_FALSE(Shown());
    view->WaitProcessCounter(1);
    // No frame runs in between, so WaitProcessCounter itself has to reactivate the object.
    EXPECT_TRUE(Shown());
    Steps(5);
    EXPECT_TRUE(Shown());
    view->WaitProcessCounter(0);
    Steps(2);
    EXPECT_FALSE(Shown());
}

} // namespace prepare_scene_view_tests
