/*
 * Plays whole Skills Assessment games on the emulated range: a setup is applied, balls are
 * launched one by one, and the model, the side panel, the next target popup, the results view and
 * the exported files are checked along the way. The mode under test is made by a factory
 * registered before the range loads, and it reaches the tests through the simulation manager.
 * Helpers step the simulation until a state is reached, so each launch waits for the previous one
 * to be scored. A derived fixture signs a user in and gives the game a database, to compare the
 * stored game with the played one.
 */
#include "../../../data/db/DbTestFolder.h"
#include "../../../simulation/RangeTestSupport.h"
#include "accounts/LoginManager.h"
#include "data/Activity.h"
#include "data/ApplicationDataManager.h"
#include "data/DatabaseManager.h"
#include "data/SessionAndActivityManager.h"
#include "data/Shot.h"
#include "data/User.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "games/improvement/GameImprovementModel.h"
#include "games/improvement/hub/GameImprovementController.h"
#include "games/improvement/hub/GameImprovementModes.h"
#include "games/improvement/skills/SkillsAssessmentData.h"
#include "games/improvement/skills/SkillsAssessmentGameType.h"
#include "games/improvement/skills/SkillsAssessmentHudView.h"
#include "games/improvement/skills/SkillsAssessmentNextTargetPopupView.h"
#include "games/improvement/skills/SkillsAssessmentTargetInfoView.h"
#include "games/improvement/skills/results/SkillAssessmentPerformanceView.h"
#include "games/practice/greens/GreenTargetView.h"
#include "hud/GameUIHolder.h"
#include "simulation/clubs/Club.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/game/CSimulationManager.h"
#include "simulation/game/models/ActivityModel.h"
#include "simulation/game/models/GameModel.h"

#include <pugixml.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace games
{
namespace
{

namespace fs = std::filesystem;
using SubState = simulation::CGameManager::GAME_SUBSTATE;
using State = simulation::CGameManager::GAMESTATE;

/// A Skills Assessment in the range, played by the mode with the emulated launches; the export
/// goes to a folder of the test's own.
class SkillsAssessmentGameTypeTest : public simulation::testing::RangeTest
{
  protected:
    void SetUp() override
    {
        // The process id keeps test processes that run side by side out of each other's folder,
        // and the removal clears what an earlier run with the same id may have left.
        _export = fs::temp_directory_path() / ("morvane-sa-game-" + std::to_string(::getpid()));
        fs::remove_all(_export);
        if (SignedIn())
        {
            ASSERT_TRUE(_db.Enter("morvane-skills-assessment"));
            ASSERT_TRUE(data::DatabaseManager::InitNow());
            data::SessionAndActivityManager::Instance().Reset();
        }
        // Has to be registered before the range is loaded, since that is when the mode is made.
        // The lambda holds its own copy of the path.
        GameImprovementModes::Register(simulation::GAME_RULES_TYPE::SkillsAssessment,
                                       [folder = _export](GameImprovementController& hub)
                                           -> std::unique_ptr<IGameImprovementMode>
                                       { return std::make_unique<SkillsAssessmentGameType>(hub, folder); });
        RangeTest::SetUp();
        if (SignedIn())
        {
            std::shared_ptr<data::User> user = data::DataEntry::GetInstance<data::User>(1);
            user->MorvaneId = "account-1";
            accounts::LoginManager::SetMasterUser(user);
            accounts::LoginManager::SetCurrentUser(user);
            accounts::LoginManager::SetUserLoggedIn(true);
        }
        LoadRange();
        // Loading ends in the options state, where the game waits for a setup. The cast below
        // gives null if the manager runs another mode, and the assertion stops the setup there.
        ASSERT_TRUE(RunUntil([&] { return Manager().gameState() == State::OPTIONS; }, 1.0));
        _mode = dynamic_cast<SkillsAssessmentGameType*>(Manager().ImprovementMode());
        ASSERT_NE(_mode, nullptr);
        if (SignedIn())
            data::ApplicationDataManager::StartSession();
    }

    void TearDown() override
    {
        // The range goes first, while the mode's factory, the login and the database are still in
        // place; these are then taken away, and the export folder last, when nothing is left to
        // write into it.
        RangeTest::TearDown();
        GameImprovementModes::Unregister(simulation::GAME_RULES_TYPE::SkillsAssessment);
        if (SignedIn())
        {
            accounts::LoginManager::ClearLoginState();
            data::SessionAndActivityManager::Instance().Reset();
            _db.Leave();
        }
        fs::remove_all(_export);
    }

    // Asked from SetUp and TearDown and not from a constructor, so the answer of a derived fixture
    // counts.
    [[nodiscard]] virtual bool SignedIn() const { return false; }

    [[nodiscard]] simulation::GAME_RULES_TYPE GameType() const override
    {
        return simulation::GAME_RULES_TYPE::SkillsAssessment;
    }

    /// What the setup screen's Apply hands over for a new game.
    void Apply(const std::vector<float>& distances, int shots, int best)
    {
        std::vector<SkillAssessmentTargetSetup> targets;
        for (const float yards : distances)
            targets.emplace_back(yards, simulation::Club::GetClubInfoByName("7 IRON"));
        // `shots` is the number played at each target and `best` the number kept of them: with 3
        // and 2, the third shot fills the target and one of the three is dropped afterwards.
        _mode->SetupCompleted(shots, best, false, targets);
        ASSERT_TRUE(RunUntilSubState(SubState::TAKE_SHOT, 2.0));
    }

    /// One launch; `side` spreads the shots sideways.
    void Shot(float side)
    {
        ASSERT_TRUE(RunUntilSubState(SubState::TAKE_SHOT));
        // Each launch is 0.1 faster than the one before, 45.1 for the first and 45.2 for the
        // second, so no two shots of a test are launched alike.
        ++_launches;
        const std::size_t before = Target() != nullptr ? Target()->Shots().size() : 0;
        Launch(45.0f + static_cast<float>(_launches) * 0.1f, 18.0f, 6000.0f, side);
        // A grown shot list is the usual sign that the ball was scored. The other two conditions
        // cover the end of a game, when there may be no active target or the results are already
        // up.
        ASSERT_TRUE(RunUntil([&] {
            return Target() == nullptr || Target()->Shots().size() > before || _mode->ResultsView() != nullptr;
        }));
    }

    GameImprovementController& Hub() { return *Manager().GameImprovement(); }
    GameImprovementModel& Model() { return *Hub().Refs().gameImprovementModel; }
    SkillAssessmentTargetSetup* Target() { return Model().SAActiveTarget(); }
    SkillsAssessmentNextTargetPopupView& Popup() { return *_mode->NextTargetView(); }
    SkillsAssessmentTargetInfoView& Panel() { return *_mode->TargetInfoView(); }
    // The view is checked for null first, because Popup() dereferences it.
    bool PopupShown() { return _mode->NextTargetView() != nullptr && Popup().Owner().ActiveSelf(); }

    SkillsAssessmentGameType* _mode = nullptr;
    int _launches = 0;
    fs::path _export;
    data::test::ScopedDbFolder _db;
};

TEST_F(SkillsAssessmentGameTypeTest, AGameScoresKeepsTheBestShotsCountsDownAndEndsOnTheExportAndResults)
{
    ASSERT_NE(_mode->HudView(), nullptr);
    EXPECT_FALSE(_mode->HudView()->IsExtended()) << "short strip until a game is set up";
    Apply({100.0f, 150.0f}, 3, 2);
    EXPECT_TRUE(_mode->HudView()->IsExtended());
    ASSERT_NE(_mode->TargetInfoView(), nullptr);
    EXPECT_TRUE(Panel().Owner().ActiveSelf());
    EXPECT_EQ(Panel()._distanceToPin.Get()->text, "--");
    EXPECT_EQ(Panel()._handicap.Get()->text, "--");

    // The second shot flies far to the side: it is the one dropped.
    Shot(0.0f);
    ASSERT_EQ(Target()->Shots().size(), 1u);
    const auto first = Target()->Shots()[0];
    // The position is in metres: 100 yards are 91.44 m, so the limit of 80 below leaves some room
    // and still rules out a green left at the origin.
    const engine::Vector3 pin = Hub().Refs().gameUiHolder->GreenTargetView_.Get()->GetPosition();
    EXPECT_GT(pin.z, 80.0f) << "the green lies downrange at the target's distance";
    // Scored against the green: the offsets make up the distance on the ground.
    EXPECT_NEAR(first->DistanceToPin(), std::hypot(first->LeftRightDistance(), first->ShortLongDistance()), 0.5f);
    // The limit of 15 belongs to the hit. The test compares the flag with the measured distance
    // and so does not depend on where the emulated ball comes to rest.
    EXPECT_EQ(first->IsHit(), first->DistanceToPin() <= 15.0f);
    EXPECT_EQ(Panel()._handicap.Get()->text, SkillAssessmentTargetSetup::GetHandicapString(first->DynamicHandicap()));
    EXPECT_FLOAT_EQ(first->DynamicHandicap(), SkillAssessmentShotData::HandicapValue(first->DistanceToPin(), 100.0f));
    EXPECT_NE(Panel()._distanceToPin.Get()->text, "--");
    EXPECT_TRUE(Panel().AreButtonsShown()) << "replay and delete while the target is open";
    Shot(1500.0f);
    Shot(100.0f);
    ASSERT_EQ(Target()->Shots().size(), 3u);
    // The worst shot is looked up by its distance and not by its place in the list, and it is
    // remembered before the target is trimmed, so that its absence can be checked later.
    const auto dropped = *std::max_element(Target()->Shots().begin(), Target()->Shots().end(),
                                           [](const auto& a, const auto& b) { return a->DistanceToPin() < b->DistanceToPin(); });
    EXPECT_FALSE(Panel().AreButtonsShown()) << "hidden once the target is full";
    EXPECT_TRUE(Simulation().IsLocked);

    // The popup comes 3.5 s later, counts down from 10 and moves on by itself.
    ASSERT_TRUE(RunUntil([&] { return PopupShown(); }, 5.0));
    EXPECT_FALSE(Popup().OnClose()) << "back cannot close the popup";
    EXPECT_EQ(Popup()._countdown.Get()->text, ":10");
    EXPECT_EQ(Popup()._targetDistance.Get()->text, "150");
    // Nobody presses anything here. From :10 to :5 takes five seconds and the next wait covers the
    // other five, each with a second to spare; numbers below ten have no leading zero.
    ASSERT_TRUE(RunUntil([&] { return Popup()._countdown.Get()->text == ":5"; }, 6.0));
    ASSERT_TRUE(RunUntil([&] { return Model().CurrentPoint == 1; }, 6.0));
    EXPECT_FALSE(Popup().Owner().ActiveSelf());
    // CurrentPoint is already 1, so the finished target is reached by its index and no longer
    // through Target().
    const auto& kept = Model().SkillsAssessmentGameData->Targets[0].Shots();
    ASSERT_EQ(kept.size(), 2u);
    for (const auto& shot : kept)
        EXPECT_NE(shot, dropped);

    for (float side : {0.0f, -50.0f, 50.0f})
        Shot(side);
    EXPECT_FALSE(Hub().IsNextPointPopupPending()) << "no popup after the last target";
    ASSERT_TRUE(RunUntil([&] { return _mode->ResultsView() != nullptr; }, 5.0));
    EXPECT_TRUE(_mode->ResultsView()->Owner().ActiveSelf());
    EXPECT_EQ(Model().SkillsAssessmentGameData->Targets[1].Shots().size(), 2u) << "the last target keeps its best too";

    // The export holds the kept shots: 2 targets x 2 shots x 12 values.
    pugi::xml_document all;
    ASSERT_TRUE(all.load_file((_export / "SA Export" / "AllShotData.xml").c_str()));
    // child() gives the first element of a name, so all the items have to lie in the first Series.
    const auto items = all.child("CategoryDataset").child("Series").children("Item");
    EXPECT_EQ(std::distance(items.begin(), items.end()), 48);
    // The file names carry the target's distance, so each of the two targets is looked for under
    // its own number.
    EXPECT_TRUE(fs::exists(_export / "SA Export" / "SADTP100Yards.xml"));
    EXPECT_TRUE(fs::exists(_export / "SA Export" / "SAOffline150Yards.xml"));
}

TEST_F(SkillsAssessmentGameTypeTest, DeletingShotsWalksThePanelBackToNoShot)
{
    Apply({120.0f}, 3, 3);
    Shot(0.0f);
    Shot(300.0f);
    // Deleting takes the latest shot, so the first one is what the panel has to fall back to.
    const auto remaining = Target()->Shots()[0];
    Hub().OnDeleteShotButtonClick();
    ASSERT_EQ(Target()->Shots().size(), 1u);
    // CurrentShot is the number of the shot to be played next, one more than the shots held: one
    // left gives 2, none left gives 1.
    EXPECT_EQ(Model().CurrentShot, 2);
    EXPECT_EQ(_mode->CurrentShot(), remaining);
    EXPECT_EQ(Panel()._handicap.Get()->text,
              SkillAssessmentTargetSetup::GetHandicapString(remaining->DynamicHandicap()));
    Hub().OnDeleteShotButtonClick();
    EXPECT_TRUE(Target()->Shots().empty());
    EXPECT_EQ(Model().CurrentShot, 1);
    EXPECT_EQ(Panel()._distanceToPin.Get()->text, "--");
    EXPECT_EQ(Panel()._handicap.Get()->text, "--");
}

TEST_F(SkillsAssessmentGameTypeTest, ASetupUpdateMovesTheActiveTargetAndKeepsItsShots)
{
    Apply({100.0f, 120.0f}, 3, 3);
    Shot(0.0f);
    // Only the change in position is compared: 50 yards are 45.72 m, met to within half a metre.
    const float before = Hub().Refs().gameUiHolder->GreenTargetView_.Get()->GetPosition().z;
    std::vector<SkillAssessmentTargetSetup> changed{{150.0f, simulation::Club::GetClubInfoByName("5 IRON")},
                                                    {120.0f, simulation::Club::GetClubInfoByName("7 IRON")}};
    _mode->SetupUpdated(changed, false);
    EXPECT_FLOAT_EQ(Target()->Distance, 150.0f);
    EXPECT_EQ(Target()->Shots().size(), 1u);
    // The green is placed again, 50 yards further (in metres).
    EXPECT_NEAR(Hub().Refs().gameUiHolder->GreenTargetView_.Get()->GetPosition().z - before, 50.0f * 0.9144f, 0.5f);
    // rfind with position 0 tests how the text starts. The space after the number keeps 1500 from
    // passing, and the unit behind it is left open.
    EXPECT_EQ(Panel()._targetDistance.Get()->text.rfind("150 ", 0), 0u) << Panel()._targetDistance.Get()->text;

    // A shorter list is refused: the game keeps its two targets.
    _mode->SetupUpdated({changed[0]}, false);
    // The refused entry equals what the active target already has, so it is the count and the
    // second target that show whether the list was taken.
    EXPECT_EQ(Model().SkillsAssessmentGameData->Targets.size(), 2u);
    EXPECT_FLOAT_EQ(Model().SkillsAssessmentGameData->Targets[1].Distance, 120.0f);
}

TEST_F(SkillsAssessmentGameTypeTest, TheBestShotLoopEndsWhenAShotsFlightIsNoLongerHeld)
{
    // Two targets at the same distance, three shots each and one to keep, so two shots have to go
    // from the first.
    Apply({100.0f, 100.0f}, 3, 1);
    // Shots whose flights the store never held: deleting their flight removes nothing.
    for (const float toPin : {40.0f, 10.0f, 40.0f})
        Target()->AddShot(std::make_shared<SkillAssessmentShotData>(
            toPin, 0.0f, toPin, std::make_shared<simulation::TFlightData>()));
    const auto best = Target()->Shots()[1];
    // Called directly, without playing the shots. The best shot lies between two equally bad ones,
    // so the trimming has to take one from each side of it, and it must count the target's own
    // shots: waiting for the flight store to shrink would never end.
    _mode->CleanupPrevPoint();
    ASSERT_EQ(Model().SkillsAssessmentGameData->Targets[0].Shots().size(), 1u);
    EXPECT_EQ(Model().SkillsAssessmentGameData->Targets[0].Shots()[0], best);
}

TEST_F(SkillsAssessmentGameTypeTest, ARepeatKeepsTheSetupAndStartsAgainAtTheFirstTarget)
{
    // All three shots are kept, so nothing is trimmed and an empty target after the repeat can
    // only come from the new start.
    Apply({60.0f}, 3, 3);
    for (float side : {0.0f, 50.0f, -50.0f})
        Shot(side);
    ASSERT_TRUE(RunUntil([&] { return _mode->ResultsView() != nullptr; }, 5.0));
    // Taken after the game has ended; the clubs are held by their unique ids and not as whole club
    // records.
    const SkillsAssessmentSetupPreset setup = _mode->LastGamePreset();
    EXPECT_EQ(setup.PresetName(), "LastGame");
    EXPECT_EQ(setup.ShotsPerTarget, 3);
    EXPECT_EQ(setup.BestShotsSelected, 3);
    EXPECT_EQ(setup.Distances, std::vector<float>{60.0f});
    ASSERT_EQ(setup.Clubs.size(), 1u);
    EXPECT_EQ(setup.Clubs[0], simulation::Club::GetClubInfoByName("7 IRON").UniqueId());

    Hub().RepeatGame();
    ASSERT_TRUE(RunUntilSubState(SubState::TAKE_SHOT, 5.0));
    // The target index counts from 0 and the shot number from 1, so these are the values of a
    // fresh game.
    EXPECT_EQ(Model().CurrentPoint, 0);
    EXPECT_EQ(Model().CurrentShot, 1);
    ASSERT_TRUE(Model().SkillsAssessmentGameData);
    ASSERT_EQ(Model().SkillsAssessmentGameData->Targets.size(), 1u);
    EXPECT_TRUE(Model().SkillsAssessmentGameData->Targets[0].Shots().empty());
    EXPECT_FLOAT_EQ(Model().SkillsAssessmentGameData->Targets[0].Distance, 60.0f);
    EXPECT_FALSE(Model().IsGameCompleted);
}

// This one answer turns on the database folder, the user and the data session in the base
// fixture's SetUp, and their removal in its TearDown.
class SkillsAssessmentStoredGameTest : public SkillsAssessmentGameTypeTest
{
  protected:
    [[nodiscard]] bool SignedIn() const override { return true; }
};

// A signed-in game stores each target as a sub-activity with its distance, and in each kept shot
// the hit, the distance to the pin and the offsets; read back, the targets hold the same shots.
TEST_F(SkillsAssessmentStoredGameTest, TheStoredGameReadsBackAsPlayed)
{
    Apply({90.0f, 140.0f}, 3, 2);
    const std::shared_ptr<data::Activity> main = Hub().Refs().activityModel->Activity;
    ASSERT_NE(main, nullptr);
    // The first target's sub-activity exists before any ball is struck, and it is replaced when
    // the game moves on to the second target.
    ASSERT_NE(Model().SubActivity, nullptr);
    EXPECT_EQ(Model().SubActivity->TypeId, 103);
    EXPECT_EQ(Model().SubActivity->SubTypeId, 201);
    EXPECT_FLOAT_EQ(Model().SubActivity->DistanceToTarget, 90.0f);
    Shot(0.0f);
    // Read after exactly one launch, so the last stored shot and the first shot of the target are
    // the same one. The reference into the target's list is used before the next launch adds to
    // that list.
    const data::Shot* stored = data::SessionAndActivityManager::Instance().GetLastShotFromCurrentActivity();
    ASSERT_NE(stored, nullptr);
    const auto& shot = Target()->Shots()[0];
    EXPECT_FLOAT_EQ(stored->Score, shot->DistanceToPin());
    EXPECT_FLOAT_EQ(stored->XOffset, shot->LeftRightDistance());
    EXPECT_FLOAT_EQ(stored->YOffset, shot->ShortLongDistance());
    EXPECT_EQ(stored->ChallengeScoreDetail, shot->IsHit() ? 1 : 0);
    Shot(900.0f);
    Shot(40.0f);
    ASSERT_TRUE(RunUntil([&] { return PopupShown(); }, 5.0));
    // The button moves the game on within the call: the next line finds the second target without
    // a further step or the end of the countdown.
    Popup()._proceedButton.Get()->onClick.Invoke();
    ASSERT_EQ(Model().CurrentPoint, 1);
    EXPECT_FLOAT_EQ(Model().SubActivity->DistanceToTarget, 140.0f);
    for (float side : {-100.0f, 50.0f, 0.0f})
        Shot(side);
    ASSERT_TRUE(RunUntil([&] { return _mode->ResultsView() != nullptr; }, 5.0));
    const std::shared_ptr<SAGameData> live = Model().SkillsAssessmentGameData;

    // The history is looked up by the main activity's id, not by those of the sub-activities, and
    // gives back both targets in the order they were played.
    SAGameData read = data::DatabaseManager::GetHistorySkillAssessments(main->Id, live->GameStartTime);
    ASSERT_EQ(read.Targets.size(), 2u);
    for (std::size_t t = 0; t < 2; ++t)
    {
        EXPECT_FLOAT_EQ(read.Targets[t].Distance, live->Targets[t].Distance);
        ASSERT_EQ(read.Targets[t].Shots().size(), 2u) << "only the kept shots are stored";
        // The order in which the shots come back is not part of the check, so both lists are
        // sorted. They are then compared for exact equality, which means the offsets must survive
        // storage without rounding.
        std::vector<float> readOffsets, liveOffsets;
        for (std::size_t s = 0; s < 2; ++s)
        {
            readOffsets.push_back(read.Targets[t].Shots()[s]->LeftRightDistance());
            liveOffsets.push_back(live->Targets[t].Shots()[s]->LeftRightDistance());
        }
        std::sort(readOffsets.begin(), readOffsets.end());
        std::sort(liveOffsets.begin(), liveOffsets.end());
        EXPECT_EQ(readOffsets, liveOffsets) << "target " << t;
    }
}

} // namespace
} // namespace games
