/*
 * Plays free practice in the loaded range and checks how shots become dispersion sets, one for
 * each club used, and how these reach the badge, the field ellipses and the overhead view. A shot
 * is launched, watched and then followed by the return to TAKE_SHOT, and the views are read only
 * after that return. Sets and field ellipses share their index, so an empty set still holds its
 * place. Deleting a shot must undo its share, and a replay must add nothing.
 */
#include "engine/scene/Transform.h"
#include "games/practice/free/DispersionCirclesClubView.h"
#include "games/practice/free/DispersionCirclesOverheadView.h"
#include "games/practice/free/GameFieldEllipseView.h"
#include "games/practice/free/GameFieldEllipses.h"
#include "games/practice/free/ShotsDispersionData.h"
#include "hud/GameSettings.h"
#include "hud/NumericDisplays.h"
#include "simulation/RangeTestSupport.h"
#include "simulation/clubs/Club.h"
#include "simulation/game/models/ClubModel.h"
#include "simulation/game/models/PracticeGameModel.h"
#include "simulation/range/PinView.h"

namespace games
{

namespace
{

using SubState = simulation::CGameManager::GAME_SUBSTATE;

/// Free practice in the range with shots from the stand-in launch monitor.
class PracticeGameTypeTest : public simulation::testing::RangeTest
{
  protected:
    void SetUp() override
    {
        // The base fixture has to be ready before the range loads, and the first launch needs the
        // manager to have reached TAKE_SHOT.
        RangeTest::SetUp();
        LoadRange();
        ASSERT_TRUE(RunUntilSubState(SubState::TAKE_SHOT, 2.0));
    }

    void Shot(float speedMps, float launchDeg, float backSpin, float sideSpin)
    {
        Launch(speedMps, launchDeg, backSpin, sideSpin);
        // Waiting for WATCH_SHOT first matters: the state is still TAKE_SHOT right after the
        // launch, so the second wait alone could end at once.
        ASSERT_TRUE(RunUntilSubState(SubState::WATCH_SHOT, 1.0));
        ASSERT_TRUE(RunUntilSubState(SubState::TAKE_SHOT));
    }

    DispersionCirclesClubView& Badge() { return *engine::SceneObject::FindObjectOfType<DispersionCirclesClubView>(); }
    GameFieldEllipses& Ellipses() { return *engine::SceneObject::FindObjectOfType<GameFieldEllipses>(); }
    DispersionCirclesOverheadView& Overhead()
    {
        return *engine::SceneObject::FindObjectOfType<DispersionCirclesOverheadView>();
    }
    simulation::PracticeGameModel& Practice() { return *Root().Practice(); }
};

TEST_F(PracticeGameTypeTest, ThreeShotsWithOneClubDrawItsDispersionEllipses)
{
    // The three shots differ in speed, launch angle and spin so that they come to rest apart.
    // Shots resting on the ends of the long axis would leave no minor axis and so no ellipse.
    Shot(60.0f, 14.0f, 3500.0f, 250.0f);
    ASSERT_EQ(Practice().DispersionData.size(), 1u);
    ASSERT_EQ(Ellipses().Count(), 1);
    EXPECT_EQ(Ellipses().At(0)->GetTransform().LocalScale().x, 0.0f) << "no ellipse before three shots";
    EXPECT_EQ(Badge().Text(), "--");
    Shot(58.0f, 16.0f, 4200.0f, -500.0f);
    Shot(62.0f, 12.0f, 3000.0f, 900.0f);

    ShotsDispersionData& set = *Practice().DispersionData[0];
    EXPECT_EQ(set.ShotsCount(), 3);
    ASSERT_TRUE(set.HasTotalEllipse());
    // The set stores half axes, hence the factor 2 below: a half axis of 10 yards gives a scale of
    // 2 * 10 * 0.09144 = 1.8288.
    const engine::Vector3 scale = Ellipses().At(0)->GetTransform().LocalScale();
    // 0.09144 scene units per yard of diameter.
    EXPECT_NEAR(scale.x, 2.0f * set.EllipseTotalAYards() * 0.09144f, 1e-4f);
    EXPECT_NEAR(scale.y, 2.0f * set.EllipseTotalBYards() * 0.09144f, 1e-4f);
    EXPECT_NE(Badge().Text(), "--");
    EXPECT_TRUE(Overhead().Drawn(0).has_value());
    // Each shot was drawn once; the flags are cleared again by the post-shot step.
    EXPECT_FALSE(Practice().IsDispersionEllipseDrawed);
}

TEST_F(PracticeGameTypeTest, DeletingAShotTakesItOutOfItsSet)
{
    Shot(60.0f, 14.0f, 3500.0f, 250.0f);
    Shot(58.0f, 16.0f, 4200.0f, -500.0f);
    Shot(62.0f, 12.0f, 3000.0f, 900.0f);
    ASSERT_NE(Badge().Text(), "--");
    auto* flightManager = engine::SceneObject::FindObjectOfType<simulation::CBallFlightManager>();
    // Deleting through the flight manager has to update both the flight list and the club's set.
    // Index 0 is the first shot.
    flightManager->DeleteShot(Flights().GetFlightData(0).get());
    EXPECT_EQ(Flights().ShotsCount(), 2);
    EXPECT_EQ(Practice().DispersionData[0]->ShotsCount(), 2);
    // Two shots are below the minimum of three. The set keeps its last figures after a removal, so
    // the views have to go by availability and not by those numbers.
    EXPECT_EQ(Badge().Text(), "--");
    EXPECT_EQ(Ellipses().At(0)->GetTransform().LocalScale().x, 0.0f);
    EXPECT_FALSE(Overhead().Drawn(0).has_value());
}

TEST_F(PracticeGameTypeTest, FreePracticeHidesThePinAndShowsTheYardMarkers)
{
    const auto& pinView = *engine::SceneObject::FindObjectOfType<simulation::PinView>();
    EXPECT_FALSE(pinView.pinAndFlag->ActiveSelf());
    EXPECT_FALSE(pinView.targetRings->ActiveSelf());
    EXPECT_TRUE(pinView.yardMarkers->ActiveSelf());
    // Compares the objects themselves: the settings must hold the same markers that the pin view
    // shows.
    EXPECT_EQ(engine::SceneObject::FindObjectOfType<hud::GameSettings>(true)->RangeMarkersObject(),
              pinView.yardMarkers);
}

TEST_F(PracticeGameTypeTest, AClubPickedOnlyDuringAReplayLeavesTheNextClubsShotsInTheirOwnSet)
{
    simulation::ClubModel& clubs = *Root().Clubs();
    // Picks the club explicitly, so the first set does not depend on the default club.
    clubs.CurrentClub(simulation::Club::DriverInfo());
    Shot(60.0f, 14.0f, 3500.0f, 250.0f);
    // The 7 iron is in hand while the first shot is replayed: it counts as used, without a shot.
    clubs.CurrentClub(simulation::Club::GetClubInfoByName("7 IRON"));
    // Shot numbers count from 1 here, while GetFlightData counts from 0.
    engine::SceneObject::FindObjectOfType<hud::NumericDisplays>()->SelectShot(1);
    Manager().RequestShotReplay();
    ASSERT_TRUE(RunUntilSubState(SubState::WATCH_SHOT, 1.0));
    ASSERT_TRUE(RunUntilSubState(SubState::TAKE_SHOT));
    clubs.CurrentClub(simulation::Club::GetClubInfoByName("PW"));
    Shot(40.0f, 24.0f, 7000.0f, 0.0f);

    const auto& sets = Practice().DispersionData;
    // Driver, 7 iron and PW each have a set, in the order of use. The empty one in the middle must
    // not receive the PW shot, which belongs at index 2.
    ASSERT_EQ(sets.size(), 3u);
    EXPECT_EQ(sets[0]->ShotsCount(), 1);
    EXPECT_EQ(sets[1]->ShotsCount(), 0);
    EXPECT_EQ(sets[2]->ShotsCount(), 1);
    EXPECT_TRUE(sets[2]->GetClub().Equals(simulation::Club::GetClubInfoByName("PW")));
    EXPECT_EQ(Ellipses().Count(), 3);
}

TEST_F(PracticeGameTypeTest, AReplayChangesNoDispersionSet)
{
    Shot(60.0f, 14.0f, 3500.0f, 250.0f);
    engine::SceneObject::FindObjectOfType<hud::NumericDisplays>()->SelectShot(1);
    Manager().RequestShotReplay();
    // A replay passes through the same two states as a real shot, so the state change alone must
    // not add to a set or to the flight list.
    ASSERT_TRUE(RunUntilSubState(SubState::WATCH_SHOT, 1.0));
    ASSERT_TRUE(RunUntilSubState(SubState::TAKE_SHOT));
    EXPECT_EQ(Practice().DispersionData[0]->ShotsCount(), 1);
    EXPECT_EQ(Flights().ShotsCount(), 1);
}

} // namespace

} // namespace games
