/*
 * Draws the multi-player end board into an offscreen surface and checks the result by counting
 * pixels of known colours inside the screen rectangles of its parts. The fixture builds the
 * surface, renderer and drawer, then the board with its score card. A test writes scores with
 * Play, sets the game-over flag, shows the end view and takes a frame with Capture. The board
 * reads the same game and card objects that the tests change, so the order of these steps matters.
 */
#include "app/settings/UnitsConverter.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/EngineTestSupport.h"
#include "engine/assets/Texture2D.h"
#include "engine/draw/FrameDrawer.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectGeometry.h"
#include "engine/ui/Text.h"
#include "games/challenges/CGameScoreCard.h"
#include "games/challenges/leaderboard/ChallengeLeaderboard.h"
#include "games/challenges/leaderboard/RankItemView.h"
#include "support/FramePixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace games::challenges
{
namespace
{

namespace ui = app::ShellWidgets;
using simulation::GAME_RULES_TYPE;
using simulation::GAME_TYPE;

bool IsAccent(engine::Color32 p) { return p.g > 150 && p.r < 110 && p.b > 70 && p.b < 170; }
/// The rows' panel colour, well apart from the darker backdrop.
bool IsRowPanel(engine::Color32 p)
{
    // Each channel may stray by 4 from the centre 24, 29, 38, which leaves room for small rounding
    // differences.
    return p.r >= 20 && p.r <= 28 && p.g >= 25 && p.g <= 33 && p.b >= 34 && p.b <= 42;
}
// All three channels must be bright, so accent pixels, whose red stays below 110, are not counted
// as row text.
bool IsBrightText(engine::Color32 p) { return p.r > 180 && p.g > 180 && p.b > 180; }

/// The multi-player end board of a three-player long drive, drawn offscreen.
class OffscreenChallengeLeaderboardPicture : public engine::testing::EngineTest
{
  protected:
    void SetUp() override
    {
        _surface = engine::OffscreenSurface::Create(1280, 720);
        // A skip here still runs TearDown, where resetting the empty renderer and drawer pointers
        // does nothing.
        if (_surface == nullptr)
            GTEST_SKIP() << "no offscreen GL surface on this machine";
        // The converter is a shared instance, so the unit is set here and not left to whatever ran
        // before.
        app::UnitsConverter::Instance().SetIsMetricsEnabled(false);
        _renderer = std::make_unique<engine::Renderer>(*_surface);
        _drawer = std::make_unique<engine::FrameDrawer>(*_renderer);
        _drawer->Install(GetEngine());

        engine::SceneObject& canvas = ui::CreateCanvas("RangeCanvas", 10);
        board = ChallengeLeaderboard::Build(canvas);
        // The board gets a pointer to the fixture's game, which is how a test ends the game later
        // by setting IsGameOver.
        board->Init(nullptr, nullptr, &game);
        board->InitShow();
        std::vector<simulation::PLAYER> players;
        for (const char* name : {"Ann", "Bob", "Cy"})
            players.emplace_back(static_cast<int>(players.size()), name, "", false, "", engine::Color(1, 1, 1, 1), true,
                                 nullptr);
        // The card is filled for the same three players and two rounds before its address goes to
        // the board.
        card.SetUp(2, players, POINTS_TYPE::YARDS, 0.0f);
        board->SetUp(3, 2, GAME_RULES_TYPE::LongDrive, &card, data::ChallengeScoringModes::TopScore,
                     GAME_TYPE::MULTI_PLAYER, "", 0.0f, false);
        board->DisplayScreen(true);
    }

    void TearDown() override
    {
        // Taken down in reverse order of creation: the drawer was built on the renderer and the
        // renderer on the surface, which goes last as a member.
        _drawer.reset();
        _renderer.reset();
    }

    void Play(const std::vector<std::vector<float>>& scores)
    {
        // Scores are indexed by player, then round, while the card takes the round first. The
        // board is ranked again after each single score.
        for (std::size_t p = 0; p < scores.size(); ++p)
            for (std::size_t r = 0; r < scores[p].size(); ++r)
            {
                card.AddTrackSheetScore(static_cast<int>(r), static_cast<int>(p), scores[p][r]);
                board->PopulateLeaderboard(1, true, POINTS_TYPE::YARDS);
            }
    }

    std::shared_ptr<engine::Texture2D> Capture(const std::string& artefact)
    {
        const std::filesystem::path folder =
            std::filesystem::path(MORVANE_BINARY_DIR) / "test-artefacts" / "challenges";
        std::filesystem::create_directories(folder);
        // Both requests are made before the one Step below, so the saved picture and the returned
        // texture come from that step.
        _drawer->RequestScreenshot(folder / artefact);
        std::shared_ptr<engine::Texture2D> frame;
        // The callback writes to a local by reference, so it has to run before Capture returns. If
        // no frame arrives the result stays null, which the callers assert against.
        _drawer->RequestFrameTexture([&frame](std::shared_ptr<engine::Texture2D> texture)
                                     { frame = std::move(texture); });
        Step();
        return frame;
    }

    /// The horizontal extent, in pixels, of the accent-coloured text of the winner line.
    int WinnerLineWidth(const engine::Texture2D& frame) const
    {
        const engine::Rect line = engine::RectGeometry::ScreenRect(board->_winnerPlayerTxt->Owner());
        // Minus one means that no accent column has been found yet.
        int first = -1;
        int last = -1;
        for (int x = static_cast<int>(line.x); x < static_cast<int>(line.x + line.width); ++x)
        {
            // The line is scanned in columns one pixel wide; a single accent pixel is enough for a
            // column to count.
            const engine::Rect column{static_cast<float>(x), line.y, 1.0f, line.height};
            if (test::CountFramePixels(frame, column, IsAccent) > 0)
            {
                first = first < 0 ? x : first;
                last = x;
            }
        }
        // Both end columns belong to the text, so a first column of 500 and a last of 679 give
        // 180. Gaps between letters are included in the width.
        return first < 0 ? 0 : last - first + 1;
    }

    std::unique_ptr<engine::OffscreenSurface> _surface;
    std::unique_ptr<engine::Renderer> _renderer;
    std::unique_ptr<engine::FrameDrawer> _drawer;
    simulation::GameModel game;
    CGameScoreCard card;
    ChallengeLeaderboard* board = nullptr;
};

// Ann 262, Bob 250, Cy 240: during the game the rows sit lower with no winner line; at the end
// they move up under the bar, every row carries its texts and the winner line names Ann.
TEST_F(OffscreenChallengeLeaderboardPicture, MultiPlayerEndWithWinner)
{
    Play({{250.0f, 262.0f}, {250.0f, 0.0f}, {240.0f, 230.0f}});
    Steps(2);
    const auto during = Capture("leaderboard-during-game-offscreen.png");
    ASSERT_NE(during, nullptr);
    // Measured before the end view moves the rows, because the same header object gives another
    // rectangle afterwards.
    const engine::Rect header = engine::RectGeometry::ScreenRect(board->HeaderRankItem()->Owner());
    const engine::Rect winnerLine = engine::RectGeometry::ScreenRect(board->_winnerPlayerTxt->Owner());
    EXPECT_EQ(test::CountFramePixels(*during, winnerLine, IsAccent), 0) << "no winner while the game runs";

    game.IsGameOver = true;
    board->ShowEndLeaderboard();
    Steps(2);
    const auto end = Capture("leaderboard-end-winner-offscreen.png");
    ASSERT_NE(end, nullptr);
    const engine::Rect movedHeader = engine::RectGeometry::ScreenRect(board->HeaderRankItem()->Owner());
    // Where the header row was during the game is backdrop now, and the header is drawn higher.
    EXPECT_GT(test::CountFramePixels(*during, header, IsRowPanel), static_cast<int>(header.width * header.height) / 2);
    EXPECT_NE(movedHeader.y, header.y) << "the rows moved for the end view";
    EXPECT_GT(test::CountFramePixels(*end, movedHeader, IsRowPanel),
              static_cast<int>(movedHeader.width * movedHeader.height) / 2);
    for (const RankItemView* row : board->RankItems())
    {
        const engine::Rect rect = engine::RectGeometry::ScreenRect(row->Owner());
        EXPECT_GT(test::CountFramePixels(*end, rect, IsBrightText), 60) << row->PlayerNameText() << "'s row texts";
    }
    // This rectangle was measured during the game, so the check also needs the winner line to
    // appear where it was then.
    EXPECT_GT(test::CountFramePixels(*end, winnerLine, IsAccent), 200) << "the winner line";
    EXPECT_GT(WinnerLineWidth(*end), 180) << board->_winnerPlayerTxt->text;
}

// Ann and Bob both drive 250, Cy 240: the winner line gives way to the short draw word.
TEST_F(OffscreenChallengeLeaderboardPicture, MultiPlayerEndWithDraw)
{
    // Ann reaches 250 in the first round and Bob in the second, so the draw depends on the best
    // drives and not on when they were hit.
    Play({{250.0f, 0.0f}, {240.0f, 250.0f}, {240.0f, 0.0f}});
    game.IsGameOver = true;
    board->ShowEndLeaderboard();
    Steps(2);
    const auto end = Capture("leaderboard-end-draw-offscreen.png");
    ASSERT_NE(end, nullptr);
    const engine::Rect winnerLine = engine::RectGeometry::ScreenRect(board->_winnerPlayerTxt->Owner());
    EXPECT_GT(test::CountFramePixels(*end, winnerLine, IsAccent), 60) << "the draw word";
    // The limits of 30 and 150 stay clear of the 180 that a winner line must exceed, so the two
    // kinds of text cannot pass for each other.
    const int width = WinnerLineWidth(*end);
    EXPECT_GT(width, 30);
    EXPECT_LT(width, 150) << "the draw word, not a winner's name";
    for (const RankItemView* row : board->RankItems())
    {
        const engine::Rect rect = engine::RectGeometry::ScreenRect(row->Owner());
        EXPECT_GT(test::CountFramePixels(*end, rect, IsBrightText), 60) << row->PlayerNameText() << "'s row texts";
    }
}

} // namespace
} // namespace games::challenges
