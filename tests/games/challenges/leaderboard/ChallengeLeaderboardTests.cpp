/*
 * Tests the challenge leaderboard from its texts, marks and ranks, without drawing. The base
 * fixture puts the board on an engine whose clock is moved by hand, over a test database. Start
 * lays out a game and Play feeds scores through the shared card, ranking after each one; setting
 * IsGameOver and calling ShowEndLeaderboard then gives the end view. The event fixture adds the
 * entry form and its callbacks, and the stored fixture fills the database and opens finished
 * challenges by id with no running game.
 */
#include "app/localization/LocalizationManager.h"
#include "app/settings/UnitsConverter.h"
#include "data/StoredDataFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/ManualClock.h"
#include "engine/format/Format.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "games/challenges/CGameScoreCard.h"
#include "games/challenges/leaderboard/ChallengeLeaderboard.h"
#include "games/challenges/leaderboard/RankItemView.h"
#include "games/challenges/leaderboard/ShotItemView.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace games::challenges
{
namespace
{

using data::ChallengeScoringModes;
using data::test::ActivityRow;
using data::test::ShotRow;
using simulation::GAME_RULES_TYPE;
using simulation::GAME_TYPE;

// Looking the words up by key keeps the expectations free of any one language's wording.
std::string Words(std::string_view key) { return app::LocalizationManager::GetLocalizedString(key); }

// The short name is the first byte of the name, so names given here should begin with an ASCII
// letter; an empty name gives an empty short name.
simulation::PLAYER Player(int index, const std::string& name)
{
    return simulation::PLAYER(index, name, name.substr(0, 1), false, "", engine::Color(1.0f, 0.0f, 0.0f, 1.0f), true,
                              nullptr);
}

// The value is not converted, only given the current unit, so this reads as yards just because
// SetUp turns metric units off.
std::string Yards(int value) { return std::to_string(value) + " " + app::UnitsConverter::CurrentDistanceUnitsShort(); }

/// The leaderboard as the range builds it, over a real database, on a hand-driven engine.
class ChallengeLeaderboardTest : public data::test::StoredDataFixture
{
  protected:
    void SetUp() override
    {
        StoredDataFixture::SetUp();
        app::UnitsConverter::Instance().SetIsMetricsEnabled(false);
        auto clock = std::make_unique<engine::ManualClock>();
        // The raw pointer is taken before the clock moves into the engine, which owns it from then
        // on. Step needs it to advance the time.
        _clock = clock.get();
        _engine = std::make_unique<engine::Engine>(std::move(clock));
        // The scene has to be registered before LoadScene can find it by name, and its set-up
        // function has nothing to add because the canvas is created by hand below.
        _engine->Scenes().Register("Range", 0, [](engine::Scene&) {});
        ASSERT_TRUE(_engine->Scenes().LoadScene("Range"));
        board = ChallengeLeaderboard::Build(*engine::SceneObject::Create("Canvas"));
        board->Init(nullptr, nullptr, &game);
        board->InitShow();
        Step();
    }

    void TearDown() override
    {
        // The engine goes before the stored data it was set up on, in reverse order of SetUp. The
        // clock pointer is dangling after this line.
        _engine.reset();
        StoredDataFixture::TearDown();
    }

    void Step()
    {
        // Time moves first, so the frame that follows sees a sixtieth of a second gone by.
        _clock->Advance(1.0 / 60.0);
        _engine->Frame();
    }

    /// Starts a game: the card for the players and the leaderboard's layout.
    void Start(GAME_RULES_TYPE rules, GAME_TYPE type, const std::vector<std::string>& names, int rounds,
               ChallengeScoringModes mode = ChallengeScoringModes::TopScore, float pinYards = 0.0f, bool email = false)
    {
        std::vector<simulation::PLAYER> players;
        for (const std::string& name : names)
            players.push_back(Player(static_cast<int>(players.size()), name));
        // The card is set up first because the board is handed its address two lines on. Both get
        // their points type or rules from the same argument, so they cannot disagree about the
        // unit.
        card.SetUp(rounds, players, ChallengeLeaderboard::GetPointsType(rules), pinYards);
        game.GamePlayersType = type;
        // The player count comes from the names, so an event, started with an empty list, begins
        // with no players.
        board->SetUp(static_cast<int>(names.size()), rounds, rules, &card, mode, type, "Club Night", pinYards, email);
        Step();
    }

    /// Writes the scores of one player in round order and ranks as the range does after a shot.
    void Play(int player, const std::vector<float>& scores, GAME_RULES_TYPE rules)
    {
        for (std::size_t round = 0; round < scores.size(); ++round)
        {
            card.AddTrackSheetScore(static_cast<int>(round), player, scores[round]);
            // The flag is false for closest to pin alone, where the lower score leads; in the
            // other rules the higher one does.
            board->PopulateLeaderboard(1, rules != GAME_RULES_TYPE::ClosestToPin,
                                       ChallengeLeaderboard::GetPointsType(rules));
        }
    }

    // Cells come in board order, and a cumulative game adds its total as the last entry.
    std::vector<std::string> ShotScores() const
    {
        std::vector<std::string> texts;
        for (const ShotItemView* cell : board->ShotItems())
            texts.push_back(cell->ScoreText());
        return texts;
    }

    std::vector<bool> MarkedShots() const
    {
        std::vector<bool> marks;
        for (const ShotItemView* cell : board->ShotItems())
            marks.push_back(cell->IsMarkedBest());
        return marks;
    }

    std::vector<std::string> Ranks() const
    {
        std::vector<std::string> ranks;
        for (const RankItemView* row : board->RankItems())
            ranks.push_back(row->RankText());
        return ranks;
    }

    std::string WinnerText() const
    {
        // A missing text and an inactive one both read as "(hidden)", which cannot be mistaken for
        // a winner line that is shown but empty.
        const engine::Text* winner = board->_winnerPlayerTxt.Get();
        return winner != nullptr && winner->Owner().ActiveSelf() ? winner->text : std::string("(hidden)");
    }

    engine::ManualClock* _clock = nullptr;
    std::unique_ptr<engine::Engine> _engine;
    simulation::GameModel game;
    CGameScoreCard card;
    ChallengeLeaderboard* board = nullptr;
};

// ---- Single player ----------------------------------------------------------------------------

TEST_F(ChallengeLeaderboardTest, SinglePlayerLongDriveShowsShotsAndMarksTheBestOnlyAtGameOver)
{
    Start(GAME_RULES_TYPE::LongDrive, GAME_TYPE::SINGLE_PLAYER, {"Sam"}, 3);
    ASSERT_EQ(board->ShotItems().size(), 3u) << "no total cell in a top-score game";
    EXPECT_EQ(board->ShotItems()[0]->ShotNumberText(), engine::Format(Words("ChallengesMisc_Shot"), 1));
    EXPECT_EQ(board->_mainHeaderSPTxt->text, Words("ChallengesMisc_FinalResults")) << "no pin in a long drive";

    // The score 0 stands for a drive out of bounds and shows a word in place of a number. The best
    // drive is the last, so a mark on the first cell would be caught.
    Play(0, {250.0f, 0.0f, 262.0f}, GAME_RULES_TYPE::LongDrive);
    EXPECT_EQ(ShotScores(), (std::vector<std::string>{"250", Words("ChallengesMisc_Ob"), "262"}));
    EXPECT_EQ(board->ShotItems()[1]->UnitText(), "") << "an out-of-bounds drive has no unit";
    EXPECT_EQ(board->ShotItems()[2]->UnitText(), app::UnitsConverter::CurrentDistanceUnitsShort());
    EXPECT_EQ(board->BestScore(), 262.0f);

    // The same call is made with the flag off and on, which shows that the mark depends on
    // IsGameOver and not on the end view having been asked for.
    game.IsGameOver = false;
    board->ShowEndLeaderboard();
    EXPECT_EQ(MarkedShots(), (std::vector<bool>{false, false, false})) << "not while the game runs";
    game.IsGameOver = true;
    board->ShowEndLeaderboard();
    EXPECT_EQ(MarkedShots(), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(board->IsActive());

    // Resetting empties the texts and marks but keeps the three cells.
    board->ResetUI();
    EXPECT_EQ(ShotScores(), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(MarkedShots(), (std::vector<bool>{false, false, false}));
}

TEST_F(ChallengeLeaderboardTest, CumulativeGamesShowTheSumInABoldTotalCellAndMarkNothing)
{
    Start(GAME_RULES_TYPE::ClosestToPin, GAME_TYPE::SINGLE_PLAYER, {"Sam"}, 3, ChallengeScoringModes::Cumulative,
          150.0f);
    // Three rounds and one total make four cells.
    ASSERT_EQ(board->ShotItems().size(), 4u);
    EXPECT_TRUE(board->ShotItems()[3]->IsTotal());
    EXPECT_EQ(board->ShotItems()[3]->ShotNumberText(), Words("TOTAL"));
    EXPECT_EQ(board->_mainHeaderSPTxt->text, Words("ChallengesMisc_FinalResults") + " - " + Yards(150));

    // Yards are shown in feet and inches: 1.75 yards is 63 inches, or 5'3", and 0.5 yards is 18
    // inches, or 1'6".
    Play(0, {1.75f, 2.0f, 0.5f}, GAME_RULES_TYPE::ClosestToPin);
    // 1.75 + 2 + 0.5 = 4.25 yards = 153 inches = 12'9".
    EXPECT_EQ(ShotScores(), (std::vector<std::string>{"5'3\"", "6'0\"", "1'6\"", "12'9\""}));
    EXPECT_TRUE(board->ShotItems()[3]->IsBold());
    EXPECT_FALSE(board->ShotItems()[0]->IsBold());
    // Even with the game over no cell is marked, since the result is the sum and not one shot.
    game.IsGameOver = true;
    board->ShowEndLeaderboard();
    EXPECT_EQ(MarkedShots(), (std::vector<bool>{false, false, false, false}));
}

TEST_F(ChallengeLeaderboardTest, TargetPracticeAlwaysAddsUpItsPoints)
{
    // TopScore is passed on purpose: the total cell and the cumulative header must appear all the
    // same.
    Start(GAME_RULES_TYPE::Bullseye, GAME_TYPE::SINGLE_PLAYER, {"Sam"}, 3, ChallengeScoringModes::TopScore, 100.0f);
    ASSERT_EQ(board->ShotItems().size(), 4u) << "target practice is cumulative whatever the setup says";
    EXPECT_EQ(board->_scoringModeHeader->text,
              engine::Format(Words("ChallengesMisc_ScoringMode"), Words("ChallengeCTP_Cumulative")));
    // Only two of three rounds are played, so the third cell stays empty while the total already
    // reads 100 + 25 = 125.
    Play(0, {100.0f, 25.0f}, GAME_RULES_TYPE::Bullseye);
    EXPECT_EQ(ShotScores(), (std::vector<std::string>{"100", "25", "", "125"}));
    EXPECT_EQ(board->ShotItems()[0]->UnitText(), Words("ChallengesMisc_Pts"));
}

TEST_F(ChallengeLeaderboardTest, TopEightFromTheDatabaseHighlightsThisGame)
{
    SignIn(1, "account-1");
    Start(GAME_RULES_TYPE::LongDrive, GAME_TYPE::SINGLE_PLAYER, {"Sam"}, 3);
    // The highlight compares start times with this date. A gap of 9 seconds counts as the same
    // game and one of 11 does not, so the limit lies between them.
    card.CurrentDate = *engine::DateTime::Create(2026, 3, 1, 10, 0, 0);
    // Three stored long drives: this game (started 9 s after the card), one 11 s away with the
    // same best, and an older, shorter one.
    const std::vector<std::pair<std::string, float>> games{
        {"2026-03-01 10:00:09", 262.0f}, {"2026-03-01 09:59:49", 262.0f}, {"2026-02-20 08:00:00", 240.0f}};
    for (std::size_t i = 0; i < games.size(); ++i)
    {
        ActivityRow activity;
        // The activity and its one shot share the id i + 1, and that shot's score is therefore the
        // best of the stored game.
        activity.id = static_cast<std::int32_t>(i + 1);
        activity.typeId = 102;
        activity.subTypeId = 102;
        activity.startTime = games[i].first;
        Add(activity);
        ShotRow shot;
        shot.id = activity.id;
        shot.activityId = activity.id;
        shot.score = games[i].second;
        shot.carry = games[i].second;
        Add(shot);
    }
    Play(0, {250.0f, 262.0f}, GAME_RULES_TYPE::LongDrive);
    board->DisplayScreen(true);
    ASSERT_EQ(board->RankItems().size(), 3u);
    EXPECT_EQ(Ranks(), (std::vector<std::string>{"1", "2", "3"}));
    std::vector<bool> highlighted;
    std::vector<std::string> dates;
    for (const RankItemView* row : board->RankItems())
    {
        highlighted.push_back(row->IsHighlighted());
        dates.push_back(row->DateText());
        EXPECT_EQ(row->DistanceText(), "") << "a long drive has no pin";
    }
    EXPECT_EQ(board->RankItems()[0]->ScoreText(), Yards(262));
    EXPECT_EQ(board->RankItems()[2]->ScoreText(), Yards(240));
    EXPECT_EQ(std::count(highlighted.begin(), highlighted.end(), true), 1) << "only the entry 9 s from the start";
    // Two entries hold 262 and may come in either order, so the highlighted row is looked up and
    // not taken to be the first.
    const auto own = std::find(highlighted.begin(), highlighted.end(), true) - highlighted.begin();
    EXPECT_EQ(dates[static_cast<std::size_t>(own)], "3/1/2026");
    EXPECT_EQ(board->HeaderRankItem()->ScoreText(), Words("ChallengesMisc_Distance"));
}

// ---- Multi-player -----------------------------------------------------------------------------

TEST_F(ChallengeLeaderboardTest, MultiPlayerEndWithTwoLevelAtTheTopIsADraw)
{
    Start(GAME_RULES_TYPE::LongDrive, GAME_TYPE::MULTI_PLAYER, {"Ann", "Bob", "Cy"}, 2);
    EXPECT_EQ(board->RecordsTopOffset(), ChallengeLeaderboard::RecordsTopAnchorMP);
    EXPECT_EQ(WinnerText(), "(hidden)");
    ASSERT_EQ(board->RankItems().size(), 3u);
    EXPECT_EQ(board->RankItems()[0]->PlayerNameText(), "") << "no player shown before a shot";

    // The best drives are 250, 250 and 240, with Ann's in her second round and Bob's in his first.
    Play(0, {240.0f, 250.0f}, GAME_RULES_TYPE::LongDrive);
    Play(1, {250.0f, 0.0f}, GAME_RULES_TYPE::LongDrive);
    Play(2, {240.0f, 230.0f}, GAME_RULES_TYPE::LongDrive);
    // The level pair still gets 1 and 2 here; shared ranks appear only in the end view.
    EXPECT_EQ(Ranks(), (std::vector<std::string>{"1", "2", "3"})) << "during the game ranks are plain";
    game.IsGameOver = true;
    board->ShowEndLeaderboard();
    const std::string tie = Words("ChallengesMisc_T1");
    // Cy stays third behind the tied pair and does not move up to second.
    EXPECT_EQ(Ranks(), (std::vector<std::string>{tie, tie, "3"}));
    EXPECT_EQ(board->RankItems()[0]->PlayerNameText(), "Ann") << "the earlier player leads a level pair";
    EXPECT_EQ(board->RankItems()[2]->ScoreText(), Yards(240));
    EXPECT_EQ(WinnerText(), Words("BagMapping_Draw"));
    // With the game over the rows move up to offset 0, and ResetUI below puts them back to the
    // multi-player offset.
    EXPECT_EQ(board->RecordsTopOffset(), 0.0f);
    EXPECT_EQ(board->HeaderRankItem()->ScoreText(), Words("ChallengesMisc_Distance"));
    EXPECT_FALSE(board->RankItems()[0]->_dateTxt->Owner().ActiveSelf()) << "no date column with several players";

    board->ResetUI();
    EXPECT_EQ(WinnerText(), "(hidden)");
    EXPECT_EQ(board->RecordsTopOffset(), ChallengeLeaderboard::RecordsTopAnchorMP);

    // A new challenge with two players gets two rows, under the multi-player panel.
    Start(GAME_RULES_TYPE::LongDrive, GAME_TYPE::MULTI_PLAYER, {"Ann", "Bob"}, 2);
    // Starting again on the same board replaces the three earlier rows and does not add to them.
    ASSERT_EQ(board->RankItems().size(), 2u);
    EXPECT_EQ(board->RankItems()[0]->Owner().Parent(), board->_rankRowsParentMP.Get());
}

TEST_F(ChallengeLeaderboardTest, MultiPlayerWinnerByExactScoreAndSameNamedPlayersKeptApart)
{
    // Two players called Sam: the card tells them apart by identity.
    Start(GAME_RULES_TYPE::ClosestToPin, GAME_TYPE::MULTI_PLAYER, {"Sam", "Sam", "Lee"}, 1,
          ChallengeScoringModes::TopScore, 120.0f);
    // This is 0.00004 yards from Lee's 8.1, about 0.0014 inches. Such a gap is far too small to
    // show in inches, so a tie judged by the displayed text could wrongly appear.
    Play(0, {8.10004f}, GAME_RULES_TYPE::ClosestToPin);
    Play(1, {12.0f}, GAME_RULES_TYPE::ClosestToPin);
    Play(2, {8.1f}, GAME_RULES_TYPE::ClosestToPin);
    game.IsGameOver = true;
    board->ShowEndLeaderboard();
    std::vector<std::string> names;
    for (const RankItemView* row : board->RankItems())
        names.push_back(row->PlayerNameText());
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[2], "Sam") << "the second Sam is last with 12 yards";
    // 12 yards is 432 inches, or 36 feet exactly.
    EXPECT_EQ(board->RankItems()[2]->ScoreText(), "36'0\"");
    EXPECT_EQ(Ranks()[2], "3");
    EXPECT_NE(Ranks()[1], Words("ChallengesMisc_T1")) << "8.1 and 8.10004 are not exactly level";
    // The test leaves open which of the two close scores leads, but the name announced, in
    // capitals, must be that of the top row.
    EXPECT_EQ(WinnerText(), engine::Format(Words("ChallengesMisc_Winner"), names[0] == "Lee" ? "LEE" : "SAM"));
    EXPECT_EQ(board->HeaderRankItem()->ScoreText(), Words("ChallengesMisc_PinDistance"));
}

TEST_F(ChallengeLeaderboardTest, BackAfterTheGameAsksToExitAndKeepsTheBoard)
{
    // Counts callback calls over both OnClose calls below, so the final 1 also rules out a second
    // call.
    int closes = 0;
    board->OnCloseButtonClickedCallback = [&closes] { ++closes; };
    Start(GAME_RULES_TYPE::LongDrive, GAME_TYPE::MULTI_PLAYER, {"Ann", "Bob"}, 1);
    EXPECT_TRUE(board->OnClose()) << "during the game back just closes";
    game.IsGameOver = true;
    // False tells the caller not to close the board.
    EXPECT_FALSE(board->OnClose());
    EXPECT_EQ(closes, 1);
}

TEST_F(ChallengeLeaderboardTest, AnUnknownArrangementIsAnArgumentError)
{
    try
    {
        // The cast makes a game type with no layout of its own. SetUp must throw before returning,
        // otherwise FAIL is reached; an exception of another type is not caught here and fails the
        // test as well.
        board->SetUp(1, 3, GAME_RULES_TYPE::LongDrive, &card, ChallengeScoringModes::TopScore,
                     static_cast<GAME_TYPE>(4), "", 0.0f, false);
        FAIL() << "no error";
    }
    catch (const std::invalid_argument& error)
    {
        EXPECT_NE(std::string(error.what()).find("not found"), std::string::npos) << error.what();
    }
}

// ---- Event ------------------------------------------------------------------------------------

class ChallengeLeaderboardEventTest : public ChallengeLeaderboardTest
{
  protected:
    // One recorded call of the start callback, without its user and colour. The guest flag starts
    // as true, so a false seen in a test must have come from the board.
    struct Started
    {
        std::string name;
        std::string shortName;
        bool isLefty = false;
        bool isGuest = true;
        std::string email;
    };

    void SetUp() override
    {
        // The base SetUp creates the board, so it has to run before a callback can be attached.
        ChallengeLeaderboardTest::SetUp();
        board->OnStartedEventPlayerCallback = [this](const std::string& name, const std::string& shortName,
                                                     bool isLefty, bool isGuest, data::User*, const engine::Color&,
                                                     const std::string& email) {
            // The call is only recorded. Nothing adds the player to the card until a test calls
            // AddAndPlay, as the game would.
            started.push_back({name, shortName, isLefty, isGuest, email});
        };
    }

    /// An event on the shown board, as at the end of each player's game.
    void StartEvent(bool email)
    {
        Start(GAME_RULES_TYPE::LongDrive, GAME_TYPE::EVENT, {}, 2, ChallengeScoringModes::TopScore, 0.0f, email);
        board->DisplayScreen(true);
        Step();
    }

    // Setting the text is enough for the board to check the entry again; the tests read the button
    // and the alerts straight afterwards without a frame.
    void Type(engine::InputField& field, const std::string& text) { field.SetText(text); }
    bool StartEnabled() const { return board->_startNewEventPlayer->Interactable(); }
    // Submits the button directly, without asking first whether it is enabled.
    void PressStart() { board->_startNewEventPlayer->OnSubmit(); }

    /// The game adds the started player to the card and plays its rounds.
    void AddAndPlay(const std::string& name, const std::vector<float>& scores)
    {
        // The number of players so far is the next free index, so it has to be read before the new
        // player is added.
        const int index = static_cast<int>(card.RankedPlayers().size());
        card.AddNewPlayer(Player(index, name));
        Play(index, scores, GAME_RULES_TYPE::LongDrive);
        game.IsGameOver = true;
        board->ShowEndLeaderboard();
    }

    std::vector<Started> started;
};

TEST_F(ChallengeLeaderboardEventTest, WalkUpPlayerStartsWithInitialsHandednessAndEmail)
{
    StartEvent(true);
    EXPECT_EQ(board->_eventHeader->text,
              engine::Format(Words("ChallengeEvent_Header"), "Club Night", Words("ChallengeCTP_LongDrive")));
    EXPECT_EQ(board->_eventDistanceHeaderText->text, Words("ChallengesMisc_Distance"));
    EXPECT_FALSE(board->_exportButton->Interactable()) << "nothing to export yet";
    EXPECT_FALSE(StartEnabled());

    Type(*board->_eventPlayerNameInput, "Red Team");
    // The name alone enables the button. The e-mail address is not checked until start is pressed,
    // which is why the bad one below gets that far.
    ASSERT_TRUE(StartEnabled());
    Type(*board->_eventPlayerEmailInput, "not an address");
    PressStart();
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(board->_emailError->ActiveSelf());
    // The spaces around the address are dropped before it is checked and passed on.
    Type(*board->_eventPlayerEmailInput, "  red@team.example ");
    EXPECT_FALSE(board->_emailError->ActiveSelf()) << "typing hides the error";
    // Zero on the slider means left-handed; left untouched, it gives a right-handed player.
    board->_eventPlayerHandness->SetValue(0.0f);
    PressStart();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].name, "Red Team");
    // Two words give their initials. A single word gives its first and last letter, as "Tigers"
    // becomes "Ts" in the next test.
    EXPECT_EQ(started[0].shortName, "RT");
    EXPECT_TRUE(started[0].isLefty);
    EXPECT_FALSE(started[0].isGuest);
    EXPECT_EQ(started[0].email, "red@team.example");
    EXPECT_EQ(board->_eventPlayerNameInput->GetText(), "");
    EXPECT_FALSE(board->_eventPlayerNameInput->Interactable()) << "locked while the player's rounds run";
    EXPECT_TRUE(board->_blockingPanel->ActiveSelf());

    // Ending the player's game is what unlocks the entry again for the next one.
    AddAndPlay("Red Team", {240.0f, 255.0f});
    EXPECT_TRUE(board->_eventPlayerNameInput->Interactable()) << "open again after the game";
    EXPECT_FALSE(board->_blockingPanel->ActiveSelf());
    ASSERT_EQ(board->EventItems().size(), 1u);
    EXPECT_EQ(board->EventItems()[0].Rank, "1");
    // PinDistance carries the score text whatever the rules are: here it is the longer of two
    // drives, with no pin involved.
    EXPECT_EQ(board->EventItems()[0].PinDistance, Yards(255));
    EXPECT_TRUE(board->_exportButton->Interactable());
    EXPECT_EQ(board->_eventCountPlayersText->text, "1");
}

TEST_F(ChallengeLeaderboardEventTest, UsedLatinlessOrMalformedNamesCannotStart)
{
    StartEvent(false);
    Type(*board->_eventPlayerNameInput, "Tigers");
    PressStart();
    AddAndPlay("Tigers", {250.0f, 0.0f});
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].shortName, "Ts");
    EXPECT_EQ(started[0].email, "") << "no e-mail asked";
    EXPECT_FALSE(started[0].isLefty) << "right-handed by default";

    // The first name has already played, the second has no Latin letter, and the last two begin
    // with a space and a dot.
    for (const char* name : {"Tigers", "Иван", " Tigers", ".Tigers"})
    {
        Type(*board->_eventPlayerNameInput, name);
        EXPECT_FALSE(StartEnabled()) << name;
        EXPECT_TRUE(board->_nameAlertMessage->ActiveSelf()) << name;
        // Pressing start must do nothing while the button is disabled, so the count after the loop
        // is still 1.
        PressStart();
    }
    EXPECT_EQ(started.size(), 1u);
    Type(*board->_eventPlayerNameInput, "");
    EXPECT_FALSE(board->_nameAlertMessage->ActiveSelf()) << "no alert for an empty name";
    Type(*board->_eventPlayerNameInput, "Lions");
    // A good name after the refused ones shows that they leave no lock behind.
    EXPECT_TRUE(StartEnabled());
}

TEST_F(ChallengeLeaderboardEventTest, PlayersOfEqualBestScoreShareTheirRank)
{
    StartEvent(false);
    // The best drives are 230, 250, 250 and 240, so the players arrive out of ranking order and
    // the list has to be sorted again as they come.
    AddAndPlay("Lions", {230.0f, 0.0f});
    AddAndPlay("Tigers", {250.0f, 0.0f});
    AddAndPlay("Bears", {0.0f, 250.0f});
    AddAndPlay("Wolves", {240.0f, 0.0f});
    const auto& items = board->EventItems();
    ASSERT_EQ(items.size(), 4u);
    std::vector<std::string> ranks;
    for (const auto& item : items)
        ranks.push_back(item.Rank);
    // Two best distances of 250: both first, the next player third.
    EXPECT_EQ(ranks, (std::vector<std::string>{"1", "1", "3", "4"}));
    // Tigers and Bears are level, and the test does not fix which of them is listed first.
    EXPECT_EQ(items[0].PinDistance, items[1].PinDistance);
}

TEST_F(ChallengeLeaderboardEventTest, ExportHandsTheRowsOverAndWaitsForTheReport)
{
    StartEvent(false);
    AddAndPlay("Lions", {230.0f, 0.0f});
    AddAndPlay("Tigers", {250.0f, 0.0f});
    std::vector<EventLeaderboardData> reports;
    std::function<void()> finish;
    board->OnExportEventLeaderboardCallback = [&](const EventLeaderboardData& data, std::function<void()> finished)
    {
        reports.push_back(data);
        // The finish function is kept and not called, so the board can be examined while the
        // export is still under way.
        finish = std::move(finished);
    };
    board->_exportButton->OnSubmit();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FALSE(board->_exportButton->Interactable()) << "while the report is made";
    EXPECT_EQ(reports[0].Activity,
              "Club Night " + Words("ChallengeCTP_LongDrive") + " " + Words("ChallengeCTP_Challenge"));
    EXPECT_EQ(reports[0].PointsName, Words("ChallengesMisc_Distance"));
    EXPECT_EQ(reports[0].PlayersCount, 2);
    ASSERT_EQ(reports[0].EventItems.size(), 2u);
    // Tigers lead with 250 although Lions played first: the rows are handed over in ranking order.
    EXPECT_EQ(reports[0].EventItems[0].PlayerName, "Tigers");
    EXPECT_EQ(reports[0].EventItems[1].Rank, "2");
    // Only this call ends the export and lets the button be pressed again.
    finish();
    EXPECT_TRUE(board->_exportButton->Interactable());
}

// ---- Stored challenges --------------------------------------------------------------------------

class StoredChallengeLeaderboardTest : public ChallengeLeaderboardTest
{
  protected:
    void SetUp() override
    {
        // The base SetUp gave the board a game. The Init below replaces it with null, which the
        // test of an unknown mode later finds unchanged in GameState().
        ChallengeLeaderboardTest::SetUp();
        SignIn(1, "account-1");
        // The history opens it without a game.
        board->Init(nullptr, nullptr, nullptr);
    }

    static void AddChallenge(std::int32_t id, std::int32_t subType, std::int32_t modeFlag, const std::string& start,
                             float pinYards = 0.0f)
    {
        ActivityRow activity;
        activity.id = id;
        activity.typeId = 102;
        activity.subTypeId = subType;
        // In the tests below 0 opens the single-player panel, 1 the event panel and 2 the
        // multi-player panel, while 5 matches none of them.
        activity.gameModeFlag = modeFlag;
        activity.startTime = start;
        activity.distanceToTarget = pinYards;
        // Only an event gets a name, which its header shows.
        activity.eventName = modeFlag == 1 ? "Club Night" : "";
        Add(activity);
    }

    void AddShot(std::int32_t activityId, float score, const std::string& player = "")
    {
        ShotRow shot;
        // Counted up before use, so ids start at 1 and stay distinct across all challenges of a
        // test. The time is taken from the same counter.
        shot.id = ++_shotId;
        shot.activityId = activityId;
        shot.score = score;
        shot.carry = score;
        shot.eventPlayer = player;
        shot.time = TimeAt(_shotId);
        Add(shot);
    }

    int _shotId = 0;
};

TEST_F(StoredChallengeLeaderboardTest, SinglePlayerShowsItsShotsBestCellAndTheTopEight)
{
    AddChallenge(1, 101, 0, "2026-03-01 10:00:00", 150.0f);
    // In feet and inches these are 12'0", 6'9" and 9'0". The closest is in the middle, so neither
    // the first nor the last cell can be marked by chance.
    for (const float score : {4.0f, 2.25f, 3.0f})
        AddShot(1, score);
    AddChallenge(2, 101, 0, "2026-02-01 10:00:00", 100.0f);
    // The best here is 5 yards, behind the 2.25 of the first challenge, so this one ranks second.
    for (const float score : {5.0f, 6.0f, 7.0f})
        AddShot(2, score);

    board->ShowLeaderboardFor(1, GAME_RULES_TYPE::ClosestToPin);
    EXPECT_TRUE(board->_panelSP->ActiveSelf());
    EXPECT_FALSE(board->_panelMP->ActiveSelf());
    EXPECT_EQ(ShotScores(), (std::vector<std::string>{"12'0\"", "6'9\"", "9'0\""}));
    EXPECT_EQ(MarkedShots(), (std::vector<bool>{false, true, false})) << "the closest shot";
    ASSERT_EQ(board->RankItems().size(), 2u);
    EXPECT_EQ(board->RankItems()[0]->ScoreText(), "6'9\"") << "closest to the pin ranks lower first";
    EXPECT_EQ(board->RankItems()[0]->DistanceText(), Yards(150));
    EXPECT_EQ(board->RankItems()[0]->DateText(), "2026-03-01 10:00:00") << "the stored date as it is";
    // The highlight belongs to the challenge that was opened, which also happens to rank first.
    EXPECT_TRUE(board->RankItems()[0]->IsHighlighted());
    EXPECT_FALSE(board->RankItems()[1]->IsHighlighted());
    EXPECT_EQ(board->_mainHeaderSPTxt->text, Words("ChallengesMisc_FinalResults") + " - " + Yards(150));
}

TEST_F(StoredChallengeLeaderboardTest, MultiPlayerSizedByThePlayerWithTheMostScores)
{
    // Ann stopped after one drive; Bob played two: the card must hold Bob's second score.
    AddChallenge(1, 102, 2, "2026-03-01 10:00:00");
    AddShot(1, 240.0f, "Ann");
    AddShot(1, 230.0f, "Bob");
    AddShot(1, 260.0f, "Bob");

    board->ShowLeaderboardFor(1, GAME_RULES_TYPE::LongDrive);
    EXPECT_TRUE(board->_panelMP->ActiveSelf());
    ASSERT_NE(board->ScoreCard(), nullptr);
    EXPECT_EQ(board->ScoreCard()->RoundsToPlay(), 2);
    ASSERT_EQ(board->RankItems().size(), 2u);
    // Bob leads with his second drive of 260 although Ann's 240 was stored first and beats his
    // opening 230.
    EXPECT_EQ(board->RankItems()[0]->PlayerNameText(), "Bob");
    EXPECT_EQ(board->RankItems()[0]->ScoreText(), Yards(260));
    EXPECT_EQ(board->RankItems()[1]->PlayerNameText(), "Ann");
    EXPECT_EQ(WinnerText(), engine::Format(Words("ChallengesMisc_Winner"), "BOB"));
}

TEST_F(StoredChallengeLeaderboardTest, EventShowsItsRankingWithTheEntryLocked)
{
    AddChallenge(1, 103, 1, "2026-03-01 10:00:00", 80.0f);
    // Points are added up per player: Lions reach 25 + 50 = 75 and Tigers 100 + 0 = 100. Best
    // shots alone would give 50 for Lions, so the 75 checked below proves the sum.
    AddShot(1, 25.0f, "Lions");
    AddShot(1, 50.0f, "Lions");
    AddShot(1, 100.0f, "Tigers");
    AddShot(1, 0.0f, "Tigers");

    board->ShowLeaderboardFor(1, GAME_RULES_TYPE::Bullseye);
    EXPECT_TRUE(board->_panelEvent->ActiveSelf());
    ASSERT_EQ(board->EventItems().size(), 2u);
    EXPECT_EQ(board->EventItems()[0].PlayerName, "Tigers");
    EXPECT_EQ(board->EventItems()[0].PinDistance, "100 " + Words("ChallengesMisc_Pts"));
    EXPECT_EQ(board->EventItems()[1].PinDistance, "75 " + Words("ChallengesMisc_Pts"));
    // A finished event can be read but takes no new players, so both the name field and the start
    // button are off.
    EXPECT_FALSE(board->_eventPlayerNameInput->Interactable());
    EXPECT_FALSE(board->_startNewEventPlayer->Interactable());
    EXPECT_EQ(board->_eventHeader->text,
              engine::Format(Words("ChallengeEvent_Header"), "Club Night", Words("ChallengeCTP_Target")));
}

TEST_F(StoredChallengeLeaderboardTest, AnUnknownGameModeShowsNothing)
{
    AddChallenge(1, 102, 5, "2026-03-01 10:00:00");
    AddShot(1, 240.0f);
    // Unlike SetUp with an unknown game type, this must not throw: the board is left without a
    // game and without rows.
    board->ShowLeaderboardFor(1, GAME_RULES_TYPE::LongDrive);
    EXPECT_EQ(board->GameState(), nullptr);
    EXPECT_TRUE(board->RankItems().empty());
}

} // namespace
} // namespace games::challenges
