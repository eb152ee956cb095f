/*
 * Plays whole Wedge Matrix games through the real mode in an emulated range and checks what the
 * model, the popups and the database hold after each step. The fixture registers the mode, loads
 * the range and keeps a pointer to the running mode. Tests call Apply to set a game up, Press the
 * popup's proceed button to open a block, then launch with Shot or Block. A block's shots are
 * filed under the active point's current swing, and the worst ones go when play moves on or the
 * results open. The derived fixture signs a user in on a scratch database, so that the same steps
 * also store activities and shots. One plain test covers the stored swing text without any range.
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
#include "data/db/DbRow.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "games/improvement/GameImprovementModel.h"
#include "games/improvement/WedgeMatrixSetupPreset.h"
#include "games/improvement/hub/GameImprovementController.h"
#include "games/improvement/hub/GameImprovementModes.h"
#include "games/improvement/wedgematrix/WedgeMatrixData.h"
#include "games/improvement/wedgematrix/WedgeMatrixGameType.h"
#include "games/improvement/wedgematrix/WedgeMatrixHudView.h"
#include "games/improvement/wedgematrix/WedgeMatrixNextPointPopupView.h"
#include "games/improvement/wedgematrix/WedgeMatrixPointInfoView.h"
#include "games/improvement/wedgematrix/WedgeMatrixSetupView.h"
#include "games/improvement/wedgematrix/results/WedgeMatrixResultsView.h"
#include "hud/GameUIHolder.h"
#include "hud/views/ClubSelectionDropdown.h"
#include "hud/views/GameExitPanelView.h"
#include "simulation/clubs/Club.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/game/CSimulationManager.h"
#include "simulation/game/models/ActivityModel.h"
#include "simulation/game/models/GameModel.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace games
{
namespace
{

using SubState = simulation::CGameManager::GAME_SUBSTATE;
using State = simulation::CGameManager::GAMESTATE;

/// A Wedge Matrix game in the range, played by the mode with the emulated launches; a guest's
/// unless the fixture signs in.
class WedgeMatrixGameTypeTest : public simulation::testing::RangeTest
{
  protected:
    // The order matters. The scratch database has to be in place before anything can store to it,
    // the mode has to be registered before the range is loaded for the game to be able to pick it,
    // and the login has to be complete before the load, so that the game starts as the signed-in
    // user's. The session starts last, once the mode is known to be running.
    void SetUp() override
    {
        if (SignedIn())
        {
            ASSERT_TRUE(_db.Enter("morvane-wedge-matrix"));
            ASSERT_TRUE(data::DatabaseManager::InitNow());
            data::SessionAndActivityManager::Instance().Reset();
        }
        WedgeMatrixGameType::Register();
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
        // The game stops in OPTIONS because it waits for a setup, and Apply depends on that. The
        // cast that follows also proves that the registered mode, and not some other one, is
        // running.
        ASSERT_TRUE(RunUntil([&] { return Manager().gameState() == State::OPTIONS; }, 1.0));
        _mode = dynamic_cast<WedgeMatrixGameType*>(Manager().ImprovementMode());
        ASSERT_NE(_mode, nullptr);
        if (SignedIn())
            data::ApplicationDataManager::StartSession();
    }

    // Runs in reverse of SetUp: the range goes first, while the mode, the login and the database
    // it may use still exist. The registration and the login state outlive a single test, so
    // leaving them set would leak into the next one.
    void TearDown() override
    {
        RangeTest::TearDown();
        GameImprovementModes::Unregister(simulation::GAME_RULES_TYPE::WedgeMatrix);
        if (SignedIn())
        {
            accounts::LoginManager::ClearLoginState();
            data::SessionAndActivityManager::Instance().Reset();
            _db.Leave();
        }
    }

    // Read in SetUp and TearDown, where the fixture object is complete, so an override in a
    // derived fixture takes effect there.
    [[nodiscard]] virtual bool SignedIn() const { return false; }

    [[nodiscard]] simulation::GAME_RULES_TYPE GameType() const override
    {
        return simulation::GAME_RULES_TYPE::WedgeMatrix;
    }

    /// What the setup screen's Apply hands over for a new game: SW and LW (as many as asked),
    /// each with the swing lengths given.
    void Apply(int clubs, std::vector<SwingTypes> swings, int shots, int best)
    {
        // The club's index is its point's index in the game: Apply(2, ...) gives point 0 = SW and
        // point 1 = LW, both with the same swing list.
        std::vector<WedgeMatrixPointSetup> points;
        const char* names[] = {"SW", "LW", "GW"};
        for (int i = 0; i < clubs; ++i)
            points.emplace_back(simulation::Club::GetClubInfoByName(names[i % 3]), swings);
        // The two flags come back from CurrentSetupPreset as IsLefty false and IsTotal true, which
        // the repeat test relies on.
        _mode->SetupCompleted(shots, best, false, true, points);
    }

    /// One launch; `side` spreads the shots sideways. Waits until the shot is filed (or the
    /// results opened, which drop the block's worst shots at once).
    void Shot(float side)
    {
        // A launch counts only in TAKE_SHOT, so a call made while a popup is up would run into
        // this wait and fail.
        ASSERT_TRUE(RunUntilSubState(SubState::TAKE_SHOT));
        ++_launches;
        // The count is taken before the launch because the shot is filed some frames later. A rise
        // above it is the usual sign of that. In a last block of five that keeps three, the count
        // can drop from the four seen here to three, so the open results view must end the wait as
        // well.
        const int before = Point() != nullptr ? Point()->ShotsCount() : 0;
        // The counter is raised first, so the launches of a test start at 30.1, 30.2, 30.3 and no
        // two are the same.
        Launch(30.0f + static_cast<float>(_launches) * 0.1f, 28.0f, 8000.0f, side);
        ASSERT_TRUE(RunUntil(
            [&] { return Point() == nullptr || Point()->ShotsCount() > before || _mode->ResultsView() != nullptr; }));
    }

    /// A block of shots, the last one flying far to the side.
    void Block(int shots)
    {
        // Block(5) launches with sides 0, -100, 200, -300 and 1500. The last is the clear outlier,
        // which lets a test name in advance the shot that has to be dropped.
        for (int i = 0; i < shots; ++i)
            Shot(i + 1 == shots ? 1500.0f : static_cast<float>(i % 2 == 0 ? 100 * i : -100 * i));
    }

    // The popup may not exist yet, may be inactive, or may be active but hidden, and each of these
    // counts as not shown.
    [[nodiscard]] bool PopupShown()
    {
        WedgeMatrixNextPointPopupView* popup = _mode->NextPointView();
        return popup != nullptr && popup->Owner().ActiveSelf() && !popup->IsHidden();
    }

    /// "Next Up: Club 1, Swing 4 | Club 1": the popup's header and club number.
    [[nodiscard]] std::string Announced()
    {
        return Popup()._clubHeader.Get()->text + " | " + Popup()._numberOfPointLabel.Get()->text;
    }

    [[nodiscard]] static bool Shown(const engine::Ref<engine::Button>& button)
    {
        return button.Get() != nullptr && button.Get()->Owner().ActiveSelf();
    }

    // Calls the click handler directly, without looking at whether the button is visible or
    // interactable. Where that matters, a test checks Shown first.
    void Press(const engine::Ref<engine::Button>& button) { button.Get()->onClick.Invoke(); }

    GameImprovementController& Hub() { return *Manager().GameImprovement(); }
    GameImprovementModel& Model() { return *Hub().Refs().gameImprovementModel; }
    // Null while no point is active, for example before the first proceed. It is looked up anew on
    // each call, so after a block change it gives the new block's point.
    WedgeMatrixPointSetup* Point() { return Model().WedgeMatrixActivePoint(); }
    // Dereferences without a check, so it is only for use once the mode has created its popup;
    // PopupShown is the null-tolerant question.
    WedgeMatrixNextPointPopupView& Popup() { return *_mode->NextPointView(); }

    // Not owned: it points into the loaded range and is valid from the end of SetUp until the
    // range is torn down.
    WedgeMatrixGameType* _mode = nullptr;
    int _launches = 0;
    // Entered and left only when the fixture signs in; guest tests leave it untouched.
    data::test::ScopedDbFolder _db;
};

// The Part's walk-through: 2 clubs, [OneQuarter, Full], 5 shots, 3 best.
TEST_F(WedgeMatrixGameTypeTest, BlocksFollowTheAnnouncedOrderAndEachKeepsItsBestShots)
{
    ASSERT_NE(_mode->HudView(), nullptr);
    EXPECT_FALSE(_mode->HudView()->IsExtended()) << "short strip until a game is set up";
    Apply(2, {SwingTypes::OneQuarter, SwingTypes::Full}, 5, 3);
    EXPECT_TRUE(_mode->HudView()->IsExtended());

    // The first popup: club 1, its first swing length, proceed only; no shot until it is pressed.
    ASSERT_TRUE(PopupShown());
    EXPECT_EQ(Announced(), "Next Up: Club 1, Swing 1 | Club 1");
    EXPECT_EQ(Popup().AnnouncedSwing(), SwingTypes::OneQuarter);
    EXPECT_TRUE(Shown(Popup()._proceedButton));
    EXPECT_FALSE(Shown(Popup()._redoPrevPointButton));
    EXPECT_FALSE(Shown(Popup()._returnToPrevShotButton));
    EXPECT_FALSE(Popup().OnClose()) << "back cannot close the popup";
    // Minus one means that no block has been opened. The popup only announces; the proceed button
    // is what makes point 0 current and allows the first shot.
    EXPECT_EQ(Model().CurrentPoint, -1);
    EXPECT_FALSE(Model().IsReadyForShot);
    EXPECT_EQ(_mode->PointInfoView()->_pointInfoLine.Get()->text, "Club 1 of 2: SAND WEDGE")
        << "the panel behind the first popup shows the first block";
    Press(Popup()._proceedButton);
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(Model().CurrentPoint, 0);
    EXPECT_EQ(Model().CurrentShot, 1);
    EXPECT_TRUE(Model().IsReadyForShot);
    EXPECT_EQ(_mode->PointInfoView()->_swinginfoLine.Get()->text, "Swing 1 of 2");
    EXPECT_EQ(_mode->PointInfoView()->_shotNumberLine.Get()->text, "Shot 1 of 5");

    Block(5);
    ASSERT_EQ(Point()->ShotsCount(), 5);
    // Each flight carries the swing length of the block it was hit in, which is what later gets
    // stored with the shot.
    for (const auto& shot : Point()->GetShots(SwingTypes::OneQuarter))
        EXPECT_EQ(shot->swingLength, static_cast<std::int32_t>(SwingTypes::OneQuarter));
    // Taken while all five shots are still there, since the block is cut down to three when play
    // moves on. Holding the flight itself allows a comparison by identity afterwards.
    const auto farthest = Point()->GetShots(SwingTypes::OneQuarter).back();
    EXPECT_TRUE(Simulation().IsLocked) << "shots lock after the block's last";

    // The popup 3.5 s after the last shot, with all three buttons; 10 s untouched moves on.
    ASSERT_TRUE(RunUntil([&] { return PopupShown(); }, 5.0));
    // The popup numbers a swing by its type, not by its place in the setup: Full is second in this
    // list, yet it is announced as Swing 4. The info panel counts places instead, hence its "Swing
    // 1 of 2".
    EXPECT_EQ(Announced(), "Next Up: Club 1, Swing 4 | Club 1");
    EXPECT_TRUE(Shown(Popup()._redoPrevPointButton));
    EXPECT_TRUE(Shown(Popup()._returnToPrevShotButton));
    // Nothing is pressed here, so only the popup's own countdown can close it. The half second
    // over ten is slack for the last frames.
    ASSERT_TRUE(RunUntil([&] { return !PopupShown(); }, 10.5));
    EXPECT_EQ(Model().CurrentPoint, 0);
    EXPECT_EQ(Point()->CurrentSwing(), SwingTypes::Full);
    EXPECT_EQ(Model().CurrentShot, 1);
    const std::vector<WedgeMatrixPointSetup::FlightPtr> kept = Point()->GetShots(SwingTypes::OneQuarter);
    ASSERT_EQ(kept.size(), 3u);
    for (const auto& shot : kept)
        EXPECT_NE(shot, farthest) << "the shot far to the side is dropped first";
    EXPECT_EQ(Flights().ShotsCount(), 0) << "the flights list holds the new block's flights only";

    // The second block ends club 1, whose list has two swings, so the next announcement moves on
    // to club 2 and back to the first swing.
    Block(5);
    ASSERT_TRUE(RunUntil([&] { return PopupShown(); }, 5.0));
    EXPECT_EQ(Announced(), "Next Up: Club 2, Swing 1 | Club 2");
    Press(Popup()._proceedButton);
    EXPECT_EQ(Model().CurrentPoint, 1);
    EXPECT_EQ(Point()->CurrentSwing(), SwingTypes::OneQuarter);
    EXPECT_EQ(_mode->PointInfoView()->_currentSwingLabel.Get()->text, "Pitch");

    Block(5);
    ASSERT_TRUE(RunUntil([&] { return PopupShown(); }, 5.0));
    EXPECT_EQ(Announced(), "Next Up: Club 2, Swing 4 | Club 2");
    Press(Popup()._proceedButton);
    EXPECT_EQ(_mode->PointInfoView()->_currentSwingLabel.Get()->text, "Full Swing");

    // The fourth block ends the game: the results open, no popup comes.
    Block(5);
    ASSERT_TRUE(RunUntil([&] { return _mode->ResultsView() != nullptr; }, 5.0));
    EXPECT_TRUE(Model().IsGameCompleted);
    EXPECT_FALSE(Hub().IsNextPointPopupPending());
    EXPECT_FALSE(PopupShown());
    // The results show the model's own game object, not a copy with equal contents.
    EXPECT_EQ(_mode->ResultsView()->ShownGameData(), Model().WedgeMatrixGameData);
    // Two clubs with two swings make four blocks. The last one has no following popup, so finding
    // three shots there as well shows that opening the results does the same cut as moving on.
    for (const WedgeMatrixPointSetup& point : Model().WedgeMatrixGameData->Points)
        for (const SwingTypes swing : point.SwingTypeList)
            EXPECT_EQ(point.GetShots(swing).size(), 3u)
                << point.ClubInfo.ClubName.value_or("") << " " << static_cast<int>(swing);
    EXPECT_EQ(Model().SubActivity, nullptr) << "a guest's game stores nothing";
}

// Shots per block and best shots are both three, so nothing is dropped for quality, and each
// change in the counts comes from the delete, return or redo under test. The current shot number
// stays one above the number of shots held.
TEST_F(WedgeMatrixGameTypeTest, ReturnRedoReplayAndDeleteChangeOnlyTheBlockJustPlayed)
{
    Apply(2, {SwingTypes::Half, SwingTypes::Full}, 3, 3);
    Press(Popup()._proceedButton);
    WedgeMatrixSetupView& setup = *_mode->SetupView();
    hud::ClubSelectionDropdown& slot = *setup._clubsPopups[0].Get();
    // The setup view's first slot belongs to club 1. Its button stops being interactable as soon
    // as that club has a shot, because the shots would otherwise belong to a different club than
    // the one shown.
    const auto locked = [&slot] { return !slot._button.Get()->IsInteractable(); };

    // Deleting one of several shots keeps the club locked; deleting the only one frees it.
    Shot(0.0f);
    EXPECT_TRUE(locked()) << "a club with shots cannot change";
    Shot(50.0f);
    Hub().OnDeleteShotButtonClick();
    EXPECT_EQ(Point()->ShotsCount(), 1);
    EXPECT_EQ(Model().CurrentShot, 2);
    EXPECT_TRUE(locked());
    Hub().OnDeleteShotButtonClick();
    EXPECT_EQ(Point()->ShotsCount(), 0);
    EXPECT_EQ(Model().CurrentShot, 1);
    EXPECT_FALSE(locked());

    // A replay changes no point.
    Shot(0.0f);
    Hub().OnReplayShotButtonClick();
    // Waiting for the replay to begin comes first; otherwise the wait for TAKE_SHOT could end on
    // the state from before it. One shot held and shot number 2 afterwards mean that the replayed
    // flight was not filed again.
    ASSERT_TRUE(RunUntil([&] { return Root().Game()->IsReplay; }, 2.0));
    ASSERT_TRUE(RunUntilSubState(SubState::TAKE_SHOT));
    EXPECT_EQ(Point()->ShotsCount(), 1);
    EXPECT_EQ(Model().CurrentShot, 2);

    // Return to the last shot: the block's third shot goes, the shot number is 3 again.
    Shot(20.0f);
    // The shot kept through the replay plus these two make the three that complete the block and
    // bring the popup.
    Shot(-20.0f);
    ASSERT_TRUE(RunUntil([&] { return PopupShown(); }, 5.0));
    // Remembered before the press, since returning removes it from the point; the loop below
    // checks that the two left are the earlier ones.
    const auto third = Point()->GetShots(SwingTypes::Half).back();
    Press(Popup()._returnToPrevShotButton);
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(Point()->ShotsCount(), 2);
    EXPECT_EQ(Model().CurrentShot, 3);
    EXPECT_FALSE(Simulation().IsLocked);
    for (const auto& shot : Point()->GetShots(SwingTypes::Half))
        EXPECT_NE(shot, third);

    // Redo: the same block (club 1, Half) starts again with no shots and a free club slot.
    Shot(10.0f);
    // One more shot fills the place freed by the return, so the block completes a second time and
    // the popup offers the redo.
    ASSERT_TRUE(RunUntil([&] { return PopupShown(); }, 5.0));
    Press(Popup()._redoPrevPointButton);
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(Model().CurrentPoint, 0);
    EXPECT_EQ(Point()->CurrentSwing(), SwingTypes::Half);
    EXPECT_EQ(Point()->ShotsCount(), 0);
    EXPECT_EQ(Model().CurrentShot, 1);
    EXPECT_EQ(Flights().ShotsCount(), 0);
    EXPECT_FALSE(locked());
    EXPECT_FALSE(Simulation().IsLocked);
}

// One club with two swings gives the shortest game that still has a block change. Its swings start
// at ThreeQuarters, so a restart that fell back to the first swing type instead of the first in
// the list would show.
TEST_F(WedgeMatrixGameTypeTest, ARepeatKeepsTheSetupAndStartsAgainAtTheFirstClubAndSwing)
{
    Apply(1, {SwingTypes::ThreeQuarters, SwingTypes::Full}, 3, 3);
    Press(Popup()._proceedButton);
    Block(3);
    ASSERT_TRUE(RunUntil([&] { return PopupShown(); }, 5.0));
    Press(Popup()._proceedButton);
    Block(3);
    ASSERT_TRUE(RunUntil([&] { return _mode->ResultsView() != nullptr; }, 5.0));

    const WedgeMatrixSetupPreset preset = _mode->CurrentSetupPreset();
    EXPECT_EQ(preset.PresetName(), "CurrentSetup");
    EXPECT_EQ(preset.ShotsPerPoint, 3);
    EXPECT_EQ(preset.BestShotsSelected, 3);
    EXPECT_TRUE(preset.IsTotal);
    EXPECT_FALSE(preset.IsLefty);
    // The preset names clubs by unique id rather than by the short name used to look them up.
    EXPECT_EQ(preset.Clubs, std::vector<std::string>{simulation::Club::GetClubInfoByName("SW").UniqueId()});
    EXPECT_EQ(preset.SwingTypeList, (std::vector<SwingTypes>{SwingTypes::ThreeQuarters, SwingTypes::Full}));

    // The results' close asks through the exit panel; its repeat starts the same game again.
    WedgeMatrixResultsView& results = *_mode->ResultsView();
    // False means the view stays open for now: the exit panel that appears decides what happens.
    EXPECT_FALSE(results.OnClose());
    hud::GameExitPanelView* panel = Hub().Refs().gameUiHolder->GameExitPanel.Get();
    ASSERT_NE(panel, nullptr);
    ASSERT_FALSE(panel->IsHidden());
    panel->_repeatGameButton.button.Get()->OnSubmit();
    EXPECT_TRUE(panel->IsHidden()) << "leaving the results does not ask again";
    EXPECT_FALSE(results.Owner().ActiveSelf());
    ASSERT_TRUE(PopupShown());
    EXPECT_EQ(Announced(), "Next Up: Club 1, Swing 3 | Club 1");
    EXPECT_FALSE(Shown(Popup()._redoPrevPointButton));
    Press(Popup()._proceedButton);
    ASSERT_TRUE(RunUntilSubState(SubState::TAKE_SHOT, 5.0));
    EXPECT_EQ(Model().CurrentPoint, 0);
    EXPECT_EQ(Model().CurrentShot, 1);
    EXPECT_EQ(Point()->CurrentSwing(), SwingTypes::ThreeQuarters);
    // The repeat begins with empty swings, so the three Full shots of the finished game are gone
    // although the club and its swing list stay.
    EXPECT_EQ(Point()->GetShots(SwingTypes::Full).size(), 0u);
    EXPECT_FALSE(Model().IsGameCompleted);
    EXPECT_EQ(Model().MaxShotsPerPoint, 3);
}

TEST_F(WedgeMatrixGameTypeTest, ClubsChangedDuringAGameAndANewGame)
{
    Apply(2, {SwingTypes::Half}, 3, 3);
    Press(Popup()._proceedButton);
    Shot(0.0f);
    // Apply during the game: only the clubs change, by position; shots and progress stay.
    std::vector<WedgeMatrixPointSetup> changed;
    // These points deliberately differ from the game in more than the club: they carry Full where
    // the game plays Half, and the flags passed below are both false. The checks then show that
    // only the club is taken over: LW becomes GW, while Half, the one shot and the total choice
    // remain.
    changed.emplace_back(simulation::Club::GetClubInfoByName("SW"), std::vector<SwingTypes>{SwingTypes::Full});
    changed.emplace_back(simulation::Club::GetClubInfoByName("GW"), std::vector<SwingTypes>{SwingTypes::Full});
    _mode->SetupUpdated(changed, false, false);
    // Refers into the current game's data, so it must not be read after NewGame, which lets that
    // data go.
    const std::vector<WedgeMatrixPointSetup>& points = Model().WedgeMatrixGameData->Points;
    EXPECT_EQ(points[1].ClubInfo.ClubName, simulation::Club::GetClubInfoByName("GW").ClubName);
    EXPECT_EQ(points[0].SwingTypeList, std::vector<SwingTypes>{SwingTypes::Half});
    EXPECT_EQ(points[0].ShotsCount(), 1);
    EXPECT_EQ(Model().CurrentShot, 2);
    EXPECT_TRUE(_mode->IsTotal()) << "the game keeps the distance choice it was set up with";

    // A new game drops the game's data and opens the setup again.
    Hub().NewGame();
    EXPECT_EQ(Model().WedgeMatrixGameData, nullptr);
    ASSERT_NE(_mode->SetupView(), nullptr);
    EXPECT_TRUE(_mode->SetupView()->Owner().ActiveSelf());
    EXPECT_TRUE(_mode->SetupView()->IsInited());
    EXPECT_FALSE(PopupShown());
}

class WedgeMatrixStoredGameTest : public WedgeMatrixGameTypeTest
{
  protected:
    [[nodiscard]] bool SignedIn() const override { return true; }
};

// A signed-in game stores a sub-activity per block carrying its swing length, and the kept shots
// with theirs; read back, the game holds the same clubs, swing lengths and shots.
TEST_F(WedgeMatrixStoredGameTest, EachBlockIsStoredWithItsSwingLengthAndReadsBack)
{
    // Four shots with three kept means one is dropped per block, so a stored count of three shows
    // that the cut reached the database.
    Apply(2, {SwingTypes::Half, SwingTypes::Full}, 4, 3);
    // Held for its id, which is the key for reading the whole game back at the end.
    const std::shared_ptr<data::Activity> main = Hub().Refs().activityModel->Activity;
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(Model().SubActivity, nullptr) << "the first block opens from the popup";
    std::vector<std::string> stored;
    for (int block = 0; block < 4; ++block)
    {
        // On the first pass the popup is already up from Apply; on the later ones it comes after
        // the previous block's last shot. The fourth block is followed by the results, so the loop
        // waits for four popups in all.
        ASSERT_TRUE(RunUntil([&] { return PopupShown(); }, 5.0)) << block;
        Press(Popup()._proceedButton);
        ASSERT_NE(Model().SubActivity, nullptr);
        EXPECT_EQ(Model().SubActivity->TypeId, 103);
        EXPECT_EQ(Model().SubActivity->SubTypeId, 203);
        // Copied while the block is open, because the next proceed puts another sub-activity in
        // its place.
        stored.push_back(Model().SubActivity->AdditionalData);
        Block(4);
    }
    // In these raw strings the backslashes are part of the value, so the stored text really has
    // one before each quote.
    EXPECT_EQ(stored, (std::vector<std::string>{R"({\"WMSwingType\":\"Half\"})", R"({\"WMSwingType\":\"Full\"})",
                                                R"({\"WMSwingType\":\"Half\"})", R"({\"WMSwingType\":\"Full\"})"}));
    ASSERT_TRUE(RunUntil([&] { return _mode->ResultsView() != nullptr; }, 5.0));
    const std::shared_ptr<WedgeMatrixGameData> live = Model().WedgeMatrixGameData;

    // Every block's sub-activity holds its three kept shots, each with the block's swing length.
    struct Row
    {
        std::string data;
        std::int64_t swing = 0;
        std::int64_t shots = 0;
    };
    // Grouping by swing length as well as by activity would split a block with mixed lengths into
    // extra rows, so exactly four rows also proves that each block has one length. Ordering by id
    // matches the order in which the blocks were opened. IS NOT 1 also accepts rows where
    // isDeleted is null, which <> 1 would not.
    const auto rows = data::DatabaseManager::TryExecuteQuery<Row>(
        "SELECT a.additionalData AS data, s.swingLength AS swing, count(*) AS shots FROM Shot s "
        "JOIN Activity a ON s.activityId = a.id WHERE a.subTypeId = 203 AND s.isDeleted IS NOT 1 "
        "GROUP BY a.id, s.swingLength ORDER BY a.id;",
        {},
        [](const data::DbRow& row) {
            return Row{row.GetText("data").value_or(""), row.GetInt64("swing"), row.GetInt64("shots")};
        });
    ASSERT_TRUE(rows.Ok) << rows.Error;
    ASSERT_EQ(rows.Rows.size(), 4u);
    for (std::size_t block = 0; block < 4; ++block)
    {
        EXPECT_EQ(rows.Rows[block].data, stored[block]);
        // Blocks alternate Half and Full, stored as 1 and 3: blocks 0 and 2 are Half, blocks 1 and
        // 3 are Full.
        EXPECT_EQ(rows.Rows[block].swing, block % 2 == 0 ? 1 : 3);
        EXPECT_EQ(rows.Rows[block].shots, 3);
    }

    const WedgeMatrixGameData read = data::DatabaseManager::GetHistoryWedgeMatrix(main->Id, live->GameStartTime);
    ASSERT_EQ(read.Points.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i)
    {
        const WedgeMatrixPointSetup& point = read.Points[i];
        EXPECT_EQ(point.ClubInfo.ClubName, live->Points[i].ClubInfo.ClubName) << i;
        EXPECT_EQ(point.SwingTypeList, live->Points[i].SwingTypeList) << i;
        for (const SwingTypes swing : point.SwingTypeList)
        {
            // The vectors are compared element by element, so the shots must come back in the same
            // order as well as with the same ids.
            std::vector<std::int32_t> readIds;
            std::vector<std::int32_t> liveIds;
            for (const auto& shot : point.GetShots(swing))
                readIds.push_back(shot->esnShotId);
            for (const auto& shot : live->Points[i].GetShots(swing))
                liveIds.push_back(shot->esnShotId);
            EXPECT_EQ(readIds, liveIds) << "only the kept shots are stored, club " << i;
        }
    }
}

TEST(WedgeMatrixActivityData, TheSwingLengthIsTheOnlyKeyWithEscapedQuotes)
{
    const std::pair<SwingTypes, const char*> cases[] = {
        {SwingTypes::OneQuarter, "OneQuarter"},
        {SwingTypes::Half, "Half"},
        {SwingTypes::ThreeQuarters, "ThreeQuarters"},
        {SwingTypes::Full, "Full"},
    };
    for (const auto& [swing, name] : cases)
    {
        const std::string stored = WedgeMatrixGameType::SubActivityAdditionalData(swing);
        EXPECT_EQ(stored, std::string(R"({\"WMSwingType\":\")") + name + R"(\"})");
        std::string unescaped;
        // Removes a backslash only when a quote follows it, which turns the stored text into plain
        // JSON that the parser accepts. The length check comes before the look at the next
        // character, so a trailing backslash is kept and not read past.
        for (std::size_t i = 0; i < stored.size(); ++i)
            if (!(stored[i] == '\\' && i + 1 < stored.size() && stored[i + 1] == '"'))
                unescaped += stored[i];
        const nlohmann::json json = nlohmann::json::parse(unescaped);
        ASSERT_EQ(json.size(), 1u);
        EXPECT_EQ(ParseSwingTypes(json["WMSwingType"].get<std::string>()), swing);
    }
}

} // namespace
} // namespace games
