/*
 * Checks what the challenge HUD shows by building each piece on a canvas in an otherwise empty
 * scene and reading its texts back. The board and the rounds strip are filled through their update
 * calls and compared as joined text. The popup also depends on time, so its tests advance the
 * engine in steps of a sixtieth of a second and look at its alpha.
 */
#include "engine/EngineTestSupport.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "games/challenges/hud/MiniScoreBoardManager.h"
#include "games/challenges/hud/NextPlayerPopUp.h"
#include "games/challenges/hud/RoundsAndTurnsView.h"
#include "simulation/game/models/GameTypeModel.h"

#include <gtest/gtest.h>

namespace games::challenges
{
namespace
{

/// The challenge HUD pieces as the range builds them, on a scene of their own.
class ChallengeHudTest : public engine::testing::EngineTest
{
  protected:
    // The base setup must run first, since the engine it prepares is used at once. The scene is
    // loaded before the canvas is created, so that the canvas has a scene to belong to.
    void SetUp() override
    {
        EngineTest::SetUp();
        GetEngine().Scenes().Register("Hud", 0, [](engine::Scene&) {});
        ASSERT_TRUE(GetEngine().Scenes().LoadScene("Hud"));
        canvas = engine::SceneObject::Create("Canvas");
    }

    engine::SceneObject* canvas = nullptr;
};

// Rows count from 0 but columns from 1, so (0, 1) is the first cell. RowText joins the two columns
// with a bar, which makes an empty row read "|".
TEST_F(ChallengeHudTest, MiniBoardFillsRowsFromColumnOneAndIgnoresCellsOutsideTheBoard)
{
    MiniScoreBoardManager* board = MiniScoreBoardManager::Build(*canvas);
    board->SetUp(false);
    board->UpdateDataRow(0, 1, "ANN");
    board->UpdateDataRow(0, 2, "215 YD");
    EXPECT_EQ(board->RowText(0), "ANN|215 YD");
    // A fourth row, a third column and negative indices change nothing.
    for (const auto [row, column] : {std::pair{3, 1}, std::pair{0, 3}, std::pair{-1, 1}, std::pair{1, 0},
                                     std::pair{1, -1}})
        board->UpdateDataRow(row, column, "X");
    EXPECT_EQ(board->RowText(0), "ANN|215 YD");
    EXPECT_EQ(board->RowText(1), "|");
    EXPECT_EQ(board->RowText(2), "|");
    // A new setup empties the rows.
    board->SetUp(true);
    EXPECT_EQ(board->RowText(0), "|");
}

// A cell shows "-" until its round has a score. In yards a 0 reads "OB", while in points it stays
// a score.
TEST_F(ChallengeHudTest, RoundsStripShowsUnitsOnlyInThreeRoundStripsAndOutOfBoundsAsOB)
{
    simulation::GameTypeModel types;
    types.SetCurrentGameType(simulation::GAME_RULES_TYPE::LongDrive);
    RoundsAndTurnsView* strip = RoundsAndTurnsView::Build(*canvas);
    strip->Show(true);
    strip->Init(3, &types);
    ASSERT_EQ(strip->_turnItemsList.size(), 3u);
    strip->SetRoundsAndScores("ANN", {250.0f, 0.0f}, 3, POINTS_TYPE::YARDS, 3);
    EXPECT_EQ(strip->PlayerName(), "ANN");
    EXPECT_EQ(strip->CellsText(), "250 " + RoundsAndTurnsView::GetUnits(POINTS_TYPE::YARDS) + "|OB|-");

    // ReInit takes just the round count; the game type model passed to Init is not handed over
    // again. Six cells leave out the unit that three cells show.
    strip->ReInit(6);
    ASSERT_EQ(strip->_turnItemsList.size(), 6u);
    strip->SetRoundsAndScores("ANN", {250.0f, 0.0f}, 6, POINTS_TYPE::YARDS, 3);
    EXPECT_EQ(strip->CellsText(), "250|OB|-|-|-|-");

    // Target practice: points with "PTS"; a zero is a score, not out of bounds.
    types.SetCurrentGameType(simulation::GAME_RULES_TYPE::Bullseye);
    strip->ReInit(3);
    strip->SetRoundsAndScores("BOB", {50.0f, 0.0f}, 3, POINTS_TYPE::POINTS, 3);
    EXPECT_EQ(strip->CellsText(), "50 PTS|0 PTS|-");
    strip->Reset();
    EXPECT_EQ(strip->CellsText(), "-|-|-");
}

// The score is in yards: 1.75 yards is 5.25 feet, or 5'3".
TEST_F(ChallengeHudTest, ClosestToPinStripShowsFeetAndInchesWithoutUnit)
{
    simulation::GameTypeModel types;
    types.SetCurrentGameType(simulation::GAME_RULES_TYPE::ClosestToPin);
    RoundsAndTurnsView* strip = RoundsAndTurnsView::Build(*canvas);
    strip->Show(true);
    strip->Init(3, &types);
    strip->SetRoundsAndScores("ANN", {1.75f}, 3, POINTS_TYPE::INCHES, 2);
    // The first check ties the cell to the score card's formatter, the second fixes the actual
    // text.
    EXPECT_EQ(strip->CellsText(), CGameScoreCard::GetFormattedScore(1.75f, POINTS_TYPE::INCHES) + "|-|-");
    EXPECT_EQ(strip->CellsText(), "5'3\"|-|-");
}

TEST_F(ChallengeHudTest, NextPlayerPopupFadesInAndOutOverHalfASecond)
{
    NextPlayerPopUp* popup = NextPlayerPopUp::Create(canvas);
    ASSERT_NE(popup, nullptr);
    popup->SetPlayerFade("Round 2", "BOB");
    EXPECT_TRUE(popup->IsPopUpActive());
    EXPECT_EQ(popup->RoundText(), "Round 2");
    EXPECT_EQ(popup->PlayerText(), "BOB");
    // 15 steps are a quarter of a second, about halfway through the fade; the wide bounds avoid
    // depending on the exact curve.
    for (int i = 0; i < 15; ++i)
        Step(1.0 / 60.0);
    EXPECT_GT(popup->Alpha(), 0.3f);
    EXPECT_LT(popup->Alpha(), 1.0f);
    // 0.75 seconds have now passed, so the half-second fade must have ended at full alpha.
    for (int i = 0; i < 30; ++i)
        Step(1.0 / 60.0);
    EXPECT_FLOAT_EQ(popup->Alpha(), 1.0f);
    popup->TurnOffPopUp();
    // 40 steps last about 0.67 seconds. The popup becomes inactive once the fade-out is over.
    for (int i = 0; i < 40; ++i)
        Step(1.0 / 60.0);
    EXPECT_FALSE(popup->IsPopUpActive());
    EXPECT_FLOAT_EQ(popup->Alpha(), 0.0f);
}

// A fade requested while the canvas is inactive is not made up for later: after 40 steps on the
// active canvas the alpha is still 0, although the popup counts as active and has its new texts.
TEST_F(ChallengeHudTest, InactivePopupSetsItsTextsAtAlphaZeroWithoutFading)
{
    NextPlayerPopUp* popup = NextPlayerPopUp::Create(canvas);
    ASSERT_NE(popup, nullptr);
    canvas->SetActive(false);
    popup->SetPlayerFade("Round 1", "ANN");
    canvas->SetActive(true);
    for (int i = 0; i < 40; ++i)
        Step(1.0 / 60.0);
    EXPECT_TRUE(popup->IsPopUpActive());
    EXPECT_EQ(popup->PlayerText(), "ANN");
    EXPECT_FLOAT_EQ(popup->Alpha(), 0.0f);
}

} // namespace
} // namespace games::challenges
