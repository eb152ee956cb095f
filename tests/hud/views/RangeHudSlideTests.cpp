/*
 * Builds the whole range HUD and checks how its panels slide in and out. The slide is measured as
 * the horizontal gap between a panel and the rect marking its shown place: positive means to the
 * right, zero means arrived. Time moves only through Step and Steps, so the gap can be read right
 * after Show, before any movement, and again when the slide has run out.
 */
#include "app/screens/BlurManager.h"
#include "app/screens/ShowHideSlideAnimationController.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/EngineTestSupport.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "hud/NumericDisplays.h"
#include "hud/PanelFade.h"
#include "hud/PauseMenu.h"
#include "hud/ReplayDeleteView.h"
#include "hud/numeric/NumericDisplayStatic.h"
#include "hud/views/PreAndPostShotPillView.h"
#include "hud/views/RangeHud.h"
#include "simulation/game/models/GameTypeModel.h"

#include <gtest/gtest.h>

namespace
{

class RangeHudSlideTest : public engine::testing::EngineTest
{
  protected:
    RangeHudSlideTest()
    {
        // Blur state is static and would otherwise carry over from an earlier test.
        app::BlurManager::Reset();
        engine::SceneObject* ui = engine::SceneObject::Create("GameUI");
        displays = engine::SceneObject::Create("NumericDisplays", ui)->AddComponent<hud::NumericDisplays>();
        auto* replay = engine::SceneObject::Create("ReplayDeleteView", ui)->AddComponent<hud::ReplayDeleteView>();
        auto* fade = engine::SceneObject::Create("PanelFade", ui)->AddComponent<hud::PanelFade>();
        hud = hud::RangeHud::Build(*displays, *fade, *replay);
        Step();
    }
    // Tweens are held globally too, so a slide still running here must not reach into the next
    // test.
    ~RangeHudSlideTest() override { engine::Tweens::KillAll(); }

    /// The panel's distance from its shown position.
    static float OffsetFromShown(const app::ShowHideSlideAnimationController& slide)
    {
        return slide._panel->anchoredPosition.x - slide._panelRolledInsideRect->anchoredPosition.x;
    }

    hud::NumericDisplays* displays = nullptr;
    hud::RangeHud hud;
};

TEST_F(RangeHudSlideTest, PauseMenuSlidesInFromTheRightOnceStarted)
{
    app::ShowHideSlideAnimationController* slide = hud.pauseMenu->_showHideSlideAnimationController.Get();
    ASSERT_NE(slide, nullptr);
    EXPECT_EQ(&slide->Owner(), &hud.pauseMenu->Owner()) << "the slide animator sits on the menu's own object";
    // The Step in the constructor has not started the menu, so this first Show puts it in place at
    // once and the animator does not count as shown. The Step below starts it, and from then on
    // Show slides.
    hud.pauseMenu->Show();
    EXPECT_FALSE(slide->IsShown()) << "before the menu has started it shows without sliding";
    EXPECT_FLOAT_EQ(OffsetFromShown(*slide), 0.0f);
    Step();
    hud.pauseMenu->Hide();
    hud.pauseMenu->Show();
    EXPECT_TRUE(slide->IsShown());
    EXPECT_GT(OffsetFromShown(*slide), 0.0f) << "starts right of its shown place";
    // 40 steps of 0.02 are 0.8 seconds, which has to cover the whole slide. A longer slide needs
    // more steps here and in the next test.
    Steps(40, 0.02);
    EXPECT_FLOAT_EQ(OffsetFromShown(*slide), 0.0f);
    hud.pauseMenu->Hide();
    EXPECT_FALSE(slide->IsShown());
}

TEST_F(RangeHudSlideTest, BothStaticPanelsSlideInFromOffScreenRight)
{
    // The casts give both list entries one type, which the braced list needs.
    for (hud::NumericDisplayStatic* panel : {static_cast<hud::NumericDisplayStatic*>(hud.numericDisplayStatic),
                                             static_cast<hud::NumericDisplayStatic*>(hud.numericDisplayStaticDARudi)})
    {
        SCOPED_TRACE(panel->NameOfScreen);
        app::ShowHideSlideAnimationController* slide = panel->_showHideSlideAnimationController.Get();
        ASSERT_NE(slide, nullptr);
        panel->Show();
        // Read before any step, so the panel is still a full reference width to the right.
        EXPECT_FLOAT_EQ(OffsetFromShown(*slide), app::ShellWidgets::kReferenceWidth);
        Steps(40, 0.02);
        EXPECT_FLOAT_EQ(OffsetFromShown(*slide), 0.0f);
        panel->Hide();
        EXPECT_FALSE(slide->IsShown());
    }
}

TEST_F(RangeHudSlideTest, ThePillWaitsHiddenAndTheWindViewIsPresent)
{
    ASSERT_NE(hud.prePostPill, nullptr);
    EXPECT_FALSE(hud.prePostPill->Owner().ActiveSelf());
    EXPECT_NE(hud.windView, nullptr);
    hud.prePostPill->Display(true, 150.0f, simulation::GAME_RULES_TYPE::ClosestToPin);
    // This also requires each parent of the pill to be active, which ActiveSelf would not show.
    EXPECT_TRUE(hud.prePostPill->Owner().ActiveInHierarchy());
    // 150 is the figure in yards; with metric units on, the same call would give 137.
    EXPECT_EQ(hud.prePostPill->_distanceToPinGroup.Distance->text, "150");
}

} // namespace
