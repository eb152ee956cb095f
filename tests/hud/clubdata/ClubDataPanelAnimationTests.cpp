/*
 * Runs a panel's slide and fade through simulated frames and checks its anchored y and its group's
 * alpha before, during and after a run. The panel is assembled by hand, so both curves and the
 * canvas group have to be assigned before the first reset reads them. A run ends at the curves'
 * last values, while a stop puts back their first ones.
 */
#include "engine/EngineTestSupport.h"
#include "engine/math/FloatCurve.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"
#include "hud/clubdata/ClubDataPanelAnimation.h"

#include <gtest/gtest.h>

namespace
{

class ClubDataPanelAnimationTest : public engine::testing::EngineTest
{
};

TEST_F(ClubDataPanelAnimationTest, PlaysBothCurvesAfterTheDelayAndStopsAtTheStartState)
{
    engine::SceneObject& canvas = engine::DefaultControls::CreateCanvas("Canvas")->Owner();
    engine::RectTransform* panel = engine::DefaultControls::CreateRect("Panel", &canvas);
    auto* group = panel->Owner().AddComponent<engine::CanvasGroup>();
    auto* animation = panel->Owner().AddComponent<hud::ClubDataPanelAnimation>();
    animation->_moveCurve = engine::FloatCurve::Linear(0.0f, -50.0f, 1.0f, 100.0f);
    animation->_alphaCurve = engine::FloatCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    animation->_canvasGroup = group;

    animation->ResetToDefaultState();
    EXPECT_EQ(panel->anchoredPosition.y, -50.0f);
    EXPECT_EQ(group->alpha, 0.0f);

    animation->StartAnimation(0.5f);
    // Twenty steps have to fit inside the 0.5 delay; the hundred after them have to outlast the
    // rest of it and the whole curve.
    Steps(20);
    EXPECT_EQ(panel->anchoredPosition.y, -50.0f) << "still waiting";
    Steps(100);
    EXPECT_FALSE(animation->IsAnimating());
    EXPECT_EQ(panel->anchoredPosition.y, 100.0f);
    EXPECT_EQ(panel->Owner().GetTransform().LocalPosition().y, 0.0f)
        << "the local position adds to the anchored one: the panel moves once, not twice";
    EXPECT_EQ(group->alpha, 1.0f);

    animation->StartAnimation(0.0f);
    Steps(20);
    EXPECT_TRUE(animation->IsAnimating());
    animation->StopAnimation();
    EXPECT_FALSE(animation->IsAnimating());
    EXPECT_EQ(panel->anchoredPosition.y, -50.0f);
    EXPECT_EQ(group->alpha, 0.0f);
    // Enough steps to finish a run, so one that was still alive would have moved the panel.
    Steps(100);
    EXPECT_EQ(panel->anchoredPosition.y, -50.0f) << "a stopped animation stays stopped";
}

} // namespace
