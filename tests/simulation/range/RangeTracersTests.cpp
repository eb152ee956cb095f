/*
 * Checks which shots keep a visible tracer and shadow for a given tracer setting and selected
 * shot, and that the ribbons survive being hidden. The fixture plays seven shots through the game
 * loop, after which shot n is the ball at index n - 1. The tests change the setting or selection
 * through the HUD components and compare the shots drawn with a list.
 */
#include "simulation/RangeTestSupport.h"

#include "engine/scene3d/TrailRenderer.h"
#include "hud/GameSettings.h"
#include "hud/NumericDisplays.h"
#include "simulation/range/CBall.h"
#include "simulation/range/TracerManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace simulation::testing
{
namespace
{

using SubState = CGameManager::GAME_SUBSTATE;
using Setting = hud::GameSettings::TracerSetting;

/// Free practice after seven shots, each through the whole loop.
class RangeTracersTest : public RangeTest
{
  protected:
    static constexpr int kShots = 7;

    void SetUp() override
    {
        RangeTest::SetUp();
        LoadRange();
        ASSERT_TRUE(RunUntilSubState(SubState::TAKE_SHOT, 2.0));
        for (int shot = 0; shot < kShots; ++shot)
        {
            // Waiting for WATCH_SHOT first matters: the game is still in TAKE_SHOT at launch, so
            // waiting for that state alone could succeed before the shot has been played.
            Launch(55.0f + static_cast<float>(shot), 14.0f, 3500.0f, 250.0f);
            ASSERT_TRUE(RunUntilSubState(SubState::WATCH_SHOT, 1.0));
            ASSERT_TRUE(RunUntilSubState(SubState::TAKE_SHOT));
        }
        tracers = engine::SceneObject::FindObjectOfType<TracerManager>();
        settings = engine::SceneObject::FindObjectOfType<hud::GameSettings>(true);
        displays = engine::SceneObject::FindObjectOfType<hud::NumericDisplays>();
        ASSERT_NE(tracers, nullptr);
        ASSERT_NE(settings, nullptr);
        ASSERT_NE(displays, nullptr);
        ASSERT_EQ(tracers->BallCount(), kShots);
    }

    /// Shot numbers (1-based) whose tracer and shadow are drawn.
    std::vector<int> ShownShots() const
    {
        std::vector<int> shown;
        for (int i = 0; i < tracers->BallCount(); ++i)
        {
            const CBall* ball = tracers->BallAt(i);
            const engine::TrailRenderer* trail = ball->BallTrail();
            const engine::TrailRenderer* shadow = ball->ShadowTrail();
            // A missing trail counts as not drawn. The check below fails the test if tracer and
            // shadow disagree, but the listing goes on.
            const bool drawn = trail != nullptr && trail->IsActiveAndEnabled();
            EXPECT_EQ(drawn, shadow != nullptr && shadow->IsActiveAndEnabled()) << "shot " << i + 1;
            if (drawn)
                shown.push_back(i + 1);
        }
        return shown;
    }

    TracerManager* tracers = nullptr;
    hud::GameSettings* settings = nullptr;
    hud::NumericDisplays* displays = nullptr;
};

TEST_F(RangeTracersTest, EachSettingShowsExactlyItsTracersWithTheirWholeFlight)
{
    struct Case
    {
        Setting setting;
        int selectedShot; ///< 0: the newest stays selected
        std::vector<int> shown;
    };
    // The cases run in order on one scene and a selection carries over, so those relying on the
    // newest shot come first. Five shots up to the newest are 3 to 7; shot 1 has none before it,
    // so the five shown are 1 to 5. Shots50 shows the seven there are.
    const Case cases[] = {
        {Setting::SingleShot, 0, {7}},
        {Setting::Shots5, 0, {3, 4, 5, 6, 7}},
        {Setting::Shots50, 0, {1, 2, 3, 4, 5, 6, 7}},
        {Setting::SingleShot, 2, {2}},
        {Setting::Shots5, 1, {1, 2, 3, 4, 5}},
        {Setting::SingleShot, 6, {6}},
    };
    for (const Case& c : cases)
    {
        if (c.selectedShot > 0)
            displays->SelectShot(c.selectedShot);
        settings->SetTracerSetting(c.setting);
        // The new setting and selection get one frame to take effect.
        Frame();
        EXPECT_EQ(ShownShots(), c.shown) << "setting " << static_cast<int>(c.setting) << ", shot " << c.selectedShot;
        // Hidden and shown again, a tracer still draws its whole flight, not a dot at the rest.
        for (const int shot : c.shown)
        {
            const CBall* ball = tracers->BallAt(shot - 1);
            EXPECT_GT(ball->BallTrail()->PositionCount(), 100) << "shot " << shot;
            EXPECT_GT(ball->ShadowTrail()->PositionCount(), 100) << "shot " << shot;
        }
    }
}

TEST_F(RangeTracersTest, TheNextShotKeepsTheSettingAndTheEarlierRibbons)
{
    settings->SetTracerSetting(Setting::Shots5);
    Launch(70.0f, 12.0f, 3000.0f, -200.0f);
    ASSERT_TRUE(RunUntilSubState(SubState::WATCH_SHOT, 1.0));
    ASSERT_TRUE(RunUntilSubState(SubState::TAKE_SHOT));
    // The setting is not applied again after the eighth shot: the group of five moves on by itself
    // from 3 to 7 to 4 to 8, dropping shot 3.
    EXPECT_EQ(ShownShots(), (std::vector<int>{4, 5, 6, 7, 8}));
    for (int shot = 4; shot <= 8; ++shot)
        EXPECT_GT(tracers->BallAt(shot - 1)->BallTrail()->PositionCount(), 100) << "shot " << shot;
}

} // namespace
} // namespace simulation::testing
