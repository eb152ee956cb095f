/*
 * Runs the greens controller in a practice scene with a scripted distance source in place of
 * chance. ApplySettings places a green and forces green ground, BallReadyToHit places the green
 * for the next ball, BallStartedFlight hides the distance readout, and BallEndedFlight judges the
 * resting ball and stores the target distance on its flight record. ShutDown removes the green and
 * restores the ground condition. The tests follow that order for fixed and random distances, and
 * check that a replay borrows the old shot's green without disturbing the current round.
 */
#include "engine/ui/Text.h"
#include "games/practice/PracticeTargetsTestSupport.h"
#include "games/practice/area/PracticeFieldTextures.h"
#include "games/practice/fairways/GolfFieldFairwaysView.h"
#include "games/practice/greens/DistanceToTargetView.h"
#include "games/practice/greens/GreenTargetView.h"
#include "games/practice/greens/PracticeGreensController.h"
#include "games/practice/greens/PracticeGreensTargetView.h"
#include "simulation/flight/TFlightData.h"

#include <deque>

namespace games::practice
{
namespace
{

using GrassType = simulation::GrassModel::GrassType;
using F = PracticeAreaFieldType;
constexpr float kYd = FairwaysSettings::kYardsToMeters;

class PracticeGreens : public testing::PracticeTargetsScene
{
  protected:
    void SetUp() override
    {
        // The base scene supplies the flights, models and holder that the controller is built
        // from.
        PracticeTargetsScene::SetUp();
        controller = std::make_unique<PracticeGreensController>(nullptr, &flights, &gameModel, &grass, holder);
        controller->Setup(&area);
        // Hands out the queued values in order and the minimum once the queue is empty, while
        // draws counts each call. The range check fails a test whose queued value lies outside its
        // own settings. The lambda captures the fixture, which owns the controller that keeps it.
        controller->SetDistanceSource(
            [this](float min, float max)
            {
                ++draws;
                if (drawn.empty())
                    return min;
                const float value = drawn.front();
                drawn.pop_front();
                EXPECT_TRUE(value >= min && value <= max);
                return value;
            });
    }

    [[nodiscard]] engine::Vector3 GreenPosition() const { return targets.greenTargetView->GetPosition(); }
    [[nodiscard]] bool DistanceShown() const { return holder->DistanceToTargetView_->Owner().ActiveSelf(); }
    [[nodiscard]] std::string DistanceText() const { return holder->DistanceToTargetView_->_text->text; }

    std::unique_ptr<PracticeGreensController> controller;
    std::deque<float> drawn;
    int draws = 0;
};

TEST_F(PracticeGreens, FixedDistancePlacesTheSameGreenForEveryBallAndForcesGreenGround)
{
    // A user condition other than green, so that both forcing it and restoring it can be seen.
    settings->SetGroundConditionSuperSoft(false, GrassType::GRASS_TYPE_FIRM);
    ASSERT_TRUE(controller->ApplySettings({F::Med1, 150.0f, 150.0f, false}));

    EXPECT_TRUE(controller->IsTurnedOn());
    EXPECT_NEAR(GreenPosition().x, simulation::RangeLayout::kTeeX, 1e-4f);
    EXPECT_NEAR(GreenPosition().y, GreenTargetView::kGreenHeight, 1e-6f);
    // 150 yards * 0.9144 = 137.16 m along z, with x staying on the tee line.
    EXPECT_NEAR(GreenPosition().z, 150.0f * kYd, 1e-3f);
    EXPECT_FLOAT_EQ(targets.greenTargetView->CurrentTarget()->GetTransform().LocalScale().x, 35.0f);
    EXPECT_FALSE(DistanceShown()) << "a fixed distance needs no readout";
    EXPECT_EQ(grass.CurrentGrassType(), GrassType::GRASS_TYPE_GREEN);
    EXPECT_TRUE(settings->IsGroundBlocked());
    EXPECT_TRUE(targets.fieldView->IsFairwayFieldShown()) << "the range's own greens stop counting";
    ASSERT_FALSE(area.targets.empty());
    EXPECT_EQ(area.targets.back(), std::make_pair(F::Med1, 150.0f));

    for (int ball = 0; ball < 3; ++ball)
    {
        controller->BallReadyToHit();
        // Lets a frame pass after each ball, so that a replaced green is gone by the time the
        // greens are counted below.
        Step();
        EXPECT_NEAR(GreenPosition().z, 150.0f * kYd, 1e-3f);
    }
    EXPECT_EQ(engine::SceneObject::FindObjectsOfType<PracticeGreensTargetView>().size(), 1u)
        << "each ball replaces the green, never adds one";

    EXPECT_FALSE(controller->ApplySettings({F::Med1, 150.00001f, 150.0f, false})) << "the same setting";
    // A second setting finds the ground already green and keeps the user's own condition.
    ASSERT_TRUE(controller->ApplySettings({F::Hard2, 120.0f, 120.0f, false}));
    controller->ShutDown();
    Step();
    EXPECT_FALSE(controller->IsTurnedOn());
    EXPECT_EQ(targets.greenTargetView->CurrentTarget(), nullptr);
    EXPECT_TRUE(engine::SceneObject::FindObjectsOfType<PracticeGreensTargetView>().empty());
    // Firm is the condition from before the first setting; a value saved again at the second one
    // would have been green.
    EXPECT_EQ(grass.CurrentGrassType(), GrassType::GRASS_TYPE_FIRM);
    EXPECT_FALSE(settings->IsGroundBlocked());
    EXPECT_FALSE(targets.fieldView->IsFairwayFieldShown());
    EXPECT_TRUE(controller->ApplySettings({F::Hard2, 120.0f, 120.0f, false})) << "off clears the applied setting";
}

TEST_F(PracticeGreens, RandomizerDrawsANewDistanceForEachBallAndShowsItUntilLaunch)
{
    // One value for ApplySettings and one for each of the two BallReadyToHit calls. The .5 values
    // are exact in binary, so they are true ties: 186.5 goes down to 186 and 187.5 up to 188.
    drawn = {123.4f, 186.5f, 187.5f};
    ASSERT_TRUE(controller->ApplySettings({F::Easy3, 100.0f, 200.0f, true}));
    EXPECT_NEAR(GreenPosition().z, 123.4f * kYd, 1e-3f);
    EXPECT_TRUE(DistanceShown());
    EXPECT_EQ(DistanceText(), "123");

    controller->BallStartedFlight();
    EXPECT_FALSE(DistanceShown()) << "hidden once the ball is launched";

    controller->BallReadyToHit();
    EXPECT_FLOAT_EQ(controller->Distance(), 186.5f);
    EXPECT_NEAR(GreenPosition().z, 186.5f * kYd, 1e-3f);
    EXPECT_EQ(DistanceText(), "186") << "halves round to even";
    controller->BallReadyToHit();
    EXPECT_EQ(DistanceText(), "188");
    EXPECT_EQ(area.targets.back(), std::make_pair(F::Easy3, 187.5f));

    // The converter is shared by the whole process, so it is switched back at the end for later
    // tests. Only EXPECT checks come in between, so a failed one does not skip that reset.
    app::UnitsConverter::Instance().SetIsMetricsEnabled(true);
    // 164.04 yards * 0.9144 = 149.998 m, shown as 150.
    drawn = {164.04f};
    controller->BallReadyToHit();
    EXPECT_EQ(DistanceText(), "150") << "shown in the user's unit";
    app::UnitsConverter::Instance().SetIsMetricsEnabled(false);
}

TEST_F(PracticeGreens, RestingBallOnTheGreenIsAHitAndOffItAMissWithTheirBanners)
{
    auto flight = std::make_shared<simulation::TFlightData>();
    // The record is added before the ball comes to rest, so that BallEndedFlight has a flight to
    // write the target distance to.
    flights.AddFlight(flight);
    ASSERT_TRUE(controller->ApplySettings({F::Easy1, 100.0f, 100.0f, false}));

    controller->BallEndedFlight(BallAt(100.0f));
    EXPECT_EQ(BannerPlate(), "Hit");
    EXPECT_FLOAT_EQ(BannerAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(flight->targetDistance, 100.0f) << "kept on the flight record for replays";
    RunSeconds(5.2);
    EXPECT_FLOAT_EQ(BannerAlpha(), 0.0f) << "the banner hides itself after 5 s";

    controller->BallEndedFlight(BallAt(100.0f, 40.0f));
    EXPECT_EQ(BannerPlate(), "Miss");
    EXPECT_FLOAT_EQ(BannerAlpha(), 1.0f);

    // The range's own green under the pin no longer counts while the target is on.
    const simulation::RangeGreen& pinGreen = simulation::RangeLayout::kGreens[simulation::RangeLayout::kPinGreen];
    // Asks the range's own detection directly, without the controller, at the same spot before and
    // after ShutDown.
    ball->GetTransform().SetPosition({pinGreen.x, 0.02f, pinGreen.z});
    EXPECT_FALSE(range.greensDetect->CheckIsHit(ball->GetTransform().Position()));
    controller->ShutDown();
    EXPECT_TRUE(range.greensDetect->CheckIsHit(ball->GetTransform().Position())) << "and counts again once off";
}

TEST_F(PracticeGreens, HitFollowsTheGreensOutlineNotItsSquare)
{
    // Hard2's four lobes leave the corners of its picture off the green.
    ASSERT_TRUE(PracticeFieldTextures::IsOnGreen(F::Hard2, 0.5f, 0.5f));
    // Together with the check of the centre, this makes sure that the loop below expects at least
    // one Hit and one Miss.
    ASSERT_FALSE(PracticeFieldTextures::IsOnGreen(F::Hard2, 0.1f, 0.1f));
    ASSERT_TRUE(controller->ApplySettings({F::Hard2, 150.0f, 150.0f, false}));
    // The width serves for both axes, so the field is taken to be square.
    const float size = PracticeGreensController::GetFieldSize(F::Hard2).x;
    for (const auto& [u, v] :
         {std::pair{0.5f, 0.5f}, std::pair{0.1f, 0.1f}, std::pair{0.9f, 0.85f}, std::pair{0.3f, 0.55f}})
    {
        // Turns picture coordinates into a world position around the green's centre: u = 0.1 is
        // 0.4 of the size toward smaller x, and v = 0.85 is 0.35 of it beyond the centre.
        ball->GetTransform().SetPosition(
            {simulation::RangeLayout::kTeeX + (u - 0.5f) * size, 0.02f, 150.0f * kYd + (v - 0.5f) * size});
        controller->BallEndedFlight(ball->GetTransform());
        // The expected plate comes from the picture itself, so the test keeps its meaning if the
        // outline changes.
        EXPECT_EQ(BannerPlate(), PracticeFieldTextures::IsOnGreen(F::Hard2, u, v) ? "Hit" : "Miss")
            << "(" << u << ", " << v << ")";
    }
}

TEST_F(PracticeGreens, ReplayShowsTheReplayedShotsGreenAndTheNextBallGetsTheRoundsOneBack)
{
    // Used up by ApplySettings, which makes 140 the distance of the round. The replayed shot gets
    // 110, so the green's position tells which of the two is in use.
    drawn = {140.0f};
    ASSERT_TRUE(controller->ApplySettings({F::Med2, 100.0f, 200.0f, true}));
    auto earlier = std::make_shared<simulation::TFlightData>();
    earlier->targetDistance = 110.0f;
    flights.AddFlight(earlier);

    gameModel.IsReplay = true;
    controller->BallStartedFlight();
    EXPECT_NEAR(GreenPosition().z, 110.0f * kYd, 1e-3f);
    controller->BallEndedFlight(BallAt(110.0f));
    EXPECT_EQ(BannerPlate(), "Hit");
    // Writing the round's distance here would leave 140 on the old record.
    EXPECT_FLOAT_EQ(earlier->targetDistance, 110.0f) << "a replay writes nothing back";

    // The flag is already cleared when the next ball is ready, so the controller has to remember
    // that a replay took place.
    gameModel.IsReplay = false;
    const int drawsBefore = draws;
    controller->BallReadyToHit();
    // The queue is empty by now, so a new draw would also move the green to the minimum of 100
    // yards.
    EXPECT_EQ(draws, drawsBefore) << "no new distance after a replay";
    EXPECT_NEAR(GreenPosition().z, 140.0f * kYd, 1e-3f);
}

} // namespace
} // namespace games::practice
