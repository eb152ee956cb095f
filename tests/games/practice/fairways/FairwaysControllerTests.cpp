/*
 * Drives the fairways controller in a practice scene and checks what a setting changes: the field
 * view, the offline view, the centre line and the hit banners. ApplySettings puts the shape into
 * the target's material and shows the field, and BallEndedFlight then judges where a ball came to
 * rest, so a setting has to be applied before a ball is judged. ShutDown hides the fairway,
 * forgets the applied setting and gives the centre line back in the state the user had chosen.
 */
#include "engine/assets/Material.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "games/practice/PracticeTargetsTestSupport.h"
#include "games/practice/fairways/DogTargetHelper.h"
#include "games/practice/fairways/FairwaysController.h"
#include "games/practice/fairways/FairwaysOfflineView.h"
#include "games/practice/fairways/GolfFieldFairwaysView.h"
#include "simulation/range/DashedCenterLine.h"

namespace games::practice
{
namespace
{

using F = PracticeAreaFieldType;

class PracticeFairways : public testing::PracticeTargetsScene
{
  protected:
    void SetUp() override
    {
        // The base scene goes first, since the controller is built from its gameModel and holder.
        PracticeTargetsScene::SetUp();
        controller = std::make_unique<FairwaysController>(nullptr, &gameModel, holder);
        controller->Setup(&area);
        // What the practice-area screen reports while fairways are on.
        area.fairwaysOn = true;
    }

    [[nodiscard]] GolfFieldFairwaysView& Field() const { return *targets.fieldView; }
    [[nodiscard]] bool CentreLineShown() const { return range.centerLine->Owner().ActiveSelf(); }

    std::unique_ptr<FairwaysController> controller;
};

TEST_F(PracticeFairways, BentFairwayShowsItsBendColumnAndLocksTheCentreLineOff)
{
    // Starts with the line on, so finding it off below can only come from applying the fairway.
    settings->EnableCenterline(true, true);
    ASSERT_TRUE(controller->ApplySettings({F::Hard3, 150.0f}));

    EXPECT_TRUE(Field()._dogTarget->ActiveSelf());
    ASSERT_TRUE(Field()._bendColumn->ActiveSelf());
    // The bend at 150 yards is 137.16 m. The column's parent stands at z = 178.7, which makes the
    // local z -41.54 while the world z is the bend distance itself.
    EXPECT_NEAR(Field()._bendColumn->GetTransform().LocalPosition().z, 137.16f - 178.7f, 1e-3f);
    EXPECT_NEAR(Field()._bendColumn->GetTransform().Position().z, 137.16f, 1e-3f) << "on the tee line at the bend";
    EXPECT_TRUE(Field().IsFairwayFieldShown());
    EXPECT_TRUE(holder->FairwaysOfflineView_->_fairwayImage->Owner().ActiveSelf());
    EXPECT_FALSE(settings->IsCenterlineEnabled());
    EXPECT_TRUE(settings->IsCenterlineBlocked());
    EXPECT_FALSE(CentreLineShown());
    EXPECT_EQ(area.targets.back(), std::make_pair(F::Hard3, 150.0f));

    const auto material = Field().DogTargetMaterial();
    EXPECT_FLOAT_EQ(material->GetFloat(DogLegParams::kWidth), 18.288f / 365.76f);
    EXPECT_FLOAT_EQ(material->GetFloat(DogLegParams::kAngle), 30.001f);
    // The material's picture is the shape the hit test reads: bright inside, clear outside.
    const auto& texture = *material->mainTexture;
    // Both samples are at v = 0.25, short of the bend at 137.16 / 365.76 = 0.375. The first is on
    // the tee line; the second is 0.4 to the side of it, far beyond the half width of 0.025.
    EXPECT_EQ(texture.GetPixel32(texture.Width() / 2, texture.Height() / 4).a, 255);
    EXPECT_EQ(texture.GetPixel32(texture.Width() / 10, texture.Height() / 4).a, 0);
}

TEST_F(PracticeFairways, StraightFairwayJudgesTheRestingBallWithItsBanners)
{
    ASSERT_TRUE(controller->ApplySettings({F::Easy2, 200.0f}));
    EXPECT_FALSE(Field()._bendColumn->ActiveSelf()) << "no bend on a straight fairway";

    // An easy fairway is 65 yards wide, so it reaches 32.5 yards to each side: 10 to the side is
    // on it, and 40 is off it.
    controller->BallEndedFlight(BallAt(250.0f, 10.0f));
    EXPECT_EQ(BannerPlate(), "Hit");
    EXPECT_FLOAT_EQ(BannerAlpha(), 1.0f);
    controller->BallEndedFlight(BallAt(250.0f, 40.0f));
    EXPECT_EQ(BannerPlate(), "Miss");
    controller->BallEndedFlight(BallAt(30.0f));
    EXPECT_EQ(BannerPlate(), "Miss") << "in front of the fairway's start";
    RunSeconds(5.2);
    EXPECT_FLOAT_EQ(BannerAlpha(), 0.0f);
}

TEST_F(PracticeFairways, BentFairwayFollowsItsSecondLeg)
{
    ASSERT_TRUE(controller->ApplySettings({F::Med1, 180.0f})); // bends to smaller x
    const float bendZ = 180.0f * FairwaysSettings::kYardsToMeters;
    // 60 m along the leg turned 30 degrees from the tee line.
    const float along = 60.0f;
    // sin 30 = 0.5 and cos 30 = 0.8660254, so the ball rests 30 m to the side of the tee line and
    // 51.96 m past the bend, right on the axis of the second leg.
    ball->GetTransform().SetPosition(
        {simulation::RangeLayout::kTeeX - along * 0.5f, 0.02f, bendZ + along * 0.8660254f});
    controller->BallEndedFlight(ball->GetTransform());
    EXPECT_EQ(BannerPlate(), "Hit");
    // Only the sign of x changes. The ball is now 60 * sin 60 = 51.96 m from that axis, while the
    // medium fairway's half width is 18.288 m.
    ball->GetTransform().SetPosition(
        {simulation::RangeLayout::kTeeX + along * 0.5f, 0.02f, bendZ + along * 0.8660254f});
    controller->BallEndedFlight(ball->GetTransform());
    EXPECT_EQ(BannerPlate(), "Miss") << "the mirror point beyond the bend";
}

TEST_F(PracticeFairways, SameSettingIsIgnoredAndOffRestoresTheUsersCentreLine)
{
    settings->EnableCenterline(true, false); // the user had it off
    ASSERT_TRUE(controller->ApplySettings({F::Easy1, 200.0f}));
    // Equal to four decimals, so the controller reports that nothing was applied.
    EXPECT_FALSE(controller->ApplySettings({F::Easy1, 200.00004f}));
    // Changing fairways without turning off in between must not replace the remembered user choice
    // with the forced one.
    ASSERT_TRUE(controller->ApplySettings({F::Med3, 220.0f}));
    ASSERT_TRUE(controller->ApplySettings({F::Hard1, 160.0f}));
    controller->ShutDown();

    EXPECT_FALSE(controller->IsTurnedOn());
    EXPECT_FALSE(settings->IsCenterlineEnabled()) << "the value before the first apply, not the forced one";
    EXPECT_FALSE(settings->IsCenterlineBlocked());
    EXPECT_FALSE(Field()._dogTarget->ActiveSelf());
    EXPECT_FALSE(Field().IsFairwayFieldShown());
    EXPECT_FALSE(holder->FairwaysOfflineView_->_fairwayImage->Owner().ActiveSelf());

    // With the user's choice now on, ShutDown has to switch the line back on; leaving the forced
    // state in place would fail here.
    settings->EnableCenterline(true, true);
    EXPECT_TRUE(controller->ApplySettings({F::Hard1, 160.0f})) << "off clears the applied setting";
    controller->ShutDown();
    EXPECT_TRUE(settings->IsCenterlineEnabled());
    EXPECT_TRUE(CentreLineShown());
}

TEST_F(PracticeFairways, NoDetectionServiceMeansNoJudgement)
{
    ASSERT_TRUE(controller->ApplySettings({F::Easy2, 200.0f}));
    engine::Destroy(&range.greensDetect->Owner());
    Step();
    // Constructed and set up with the detection service already gone, unlike the fixture's
    // controller.
    FairwaysController fresh(nullptr, &gameModel, holder);
    fresh.Setup(&area);
    ASSERT_TRUE(fresh.ApplySettings({F::Easy2, 200.0f}));
    // Clears the banners first, so an alpha of 0 afterwards means that neither Hit nor Miss was
    // shown.
    Banner().HideAll();
    fresh.BallEndedFlight(BallAt(250.0f));
    EXPECT_FLOAT_EQ(BannerAlpha(), 0.0f);
}

} // namespace
} // namespace games::practice
