/*
 * Checks the timed motion of bag editor views by advancing a hand-driven clock and reading alpha
 * and scale between steps. Each test builds a view under the fixture's canvas root, triggers a
 * change, then samples it midway and again once the motion should have ended. The midway bounds
 * are wide, so the tests pin the duration and not the exact curve. Interrupted motions are run
 * past their full length too, to show that they do not resume.
 */
#include "accounts/bag/editor/BagStatsView.h"
#include "accounts/bag/editor/ClubDragHandlers.h"
#include "accounts/bag/editor/ClubItemViews.h"
#include "data/UserClub.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace accounts
{
namespace
{

std::shared_ptr<data::UserClub> Iron()
{
    auto club = std::make_shared<data::UserClub>();
    club->Id = 1;
    club->ClubName = "7 IRON";
    club->ClubType = "Iron";
    club->Brand = "Acme";
    club->Model = "Pro";
    return club;
}

/// The bag editor's motion on the hand-driven clock, one 60th of a second per frame.
class BagEditorMotionTest : public engine::testing::UiTest
{
  protected:
    BagEditorMotionTest() : root(&MakeCanvas()->Owner()) {}
    // The drag flag is static, so a test that sets it would otherwise leak it into the next one.
    ~BagEditorMotionTest() override { DragHandler::IsDragging = false; }

    /// Runs frames for `seconds` of clock time.
    void Run(double seconds) { Steps(static_cast<int>(seconds * 60.0 + 0.5)); }

    engine::SceneObject* root;
    engine::PointerEventData pointer;
};

TEST_F(BagEditorMotionTest, TheDropHighlightFadesOverAQuarterSecondOnlyWhileAClubIsDragged)
{
    ClubBagItemView& place = ClubBagItemView::Build(*root, 1);
    place.OnPointerEnter(pointer);
    Run(0.5);
    EXPECT_EQ(place.HighlightAlpha(), 0.0f) << "no drag, no highlight";

    DragHandler::IsDragging = true;
    place.OnPointerEnter(pointer);
    // Run turns 0.15 s into 0.15 * 60 + 0.5 = 9.5, cut to 9 frames. That is 0.6 of a 0.25 s fade,
    // and 9 more frames carry it past the end.
    Run(0.15);
    EXPECT_GT(place.HighlightAlpha(), 0.3f);
    EXPECT_LT(place.HighlightAlpha(), 0.9f) << "still fading in after 0.15 s";
    Run(0.15);
    EXPECT_EQ(place.HighlightAlpha(), 1.0f);

    place.OnPointerExit(pointer);
    Run(0.15);
    EXPECT_GT(place.HighlightAlpha(), 0.1f);
    EXPECT_LT(place.HighlightAlpha(), 0.7f) << "still fading out after 0.15 s";
    Run(0.15);
    EXPECT_EQ(place.HighlightAlpha(), 0.0f);

    // A club dropped on a lit place switches the highlight off at once.
    place.OnPointerEnter(pointer);
    Run(0.1);
    place.SetItemData(Iron());
    EXPECT_EQ(place.HighlightAlpha(), 0.0f);
    Run(0.3);
    EXPECT_EQ(place.HighlightAlpha(), 0.0f) << "the interrupted fade does not come back";
}

TEST_F(BagEditorMotionTest, AShownClubsIconGrowsThenItsHeaderLineFadesIn)
{
    ClubBagItemView& place = ClubBagItemView::Build(*root, 1);
    place.SetItem(Iron());
    const engine::Transform& icon = place._typeIcon->Owner().GetTransform();
    engine::CanvasGroup& line = *place._headerLine;
    // The samples below fall at 0.15, 0.35, 0.45 and 0.7 s after SetItem: icon growing, icon done,
    // line partly faded in, line done.
    EXPECT_EQ(icon.LocalScale().x, 0.0f);
    EXPECT_EQ(line.alpha, 0.0f);

    Run(0.15);
    EXPECT_GT(icon.LocalScale().x, 0.2f);
    EXPECT_LT(icon.LocalScale().x, 1.0f) << "still growing after 0.15 s";
    EXPECT_EQ(line.alpha, 0.0f) << "the line waits 0.3 s";
    Run(0.2);
    EXPECT_EQ(icon.LocalScale().x, 1.0f);
    EXPECT_EQ(icon.LocalScale().y, 1.0f);
    Run(0.1);
    EXPECT_GT(line.alpha, 0.0f);
    EXPECT_LT(line.alpha, 1.0f) << "fading in between 0.3 s and 0.6 s";
    Run(0.25);
    EXPECT_EQ(line.alpha, 1.0f);
    EXPECT_TRUE(place._headerView->ActiveSelf());

    // Emptied while the line fades in: the line stays transparent and the header hidden.
    place.SetItem(Iron());
    // 0.45 s lies inside the line's fade from 0.3 s to 0.6 s, so the reset interrupts it halfway.
    Run(0.45);
    place.ResetItem(true);
    Run(0.5);
    EXPECT_EQ(line.alpha, 0.0f);
    EXPECT_FALSE(place._headerView->ActiveSelf());
}

TEST_F(BagEditorMotionTest, AStatisticsRowFadesInOverAFifthOfASecondAndAHideStopsIt)
{
    ClubStatItemView& row = ClubStatItemView::Build(*root, 0);
    row.Show();
    engine::CanvasGroup& group = *row._canvasGroup;
    EXPECT_TRUE(row.Owner().ActiveSelf());
    EXPECT_EQ(group.alpha, 0.0f) << "a row that becomes visible starts transparent";
    Run(0.1);
    EXPECT_GT(group.alpha, 0.2f);
    EXPECT_LT(group.alpha, 1.0f) << "still fading in after 0.1 s";
    Run(0.15);
    EXPECT_EQ(group.alpha, 1.0f);

    // The hide follows before a frame has run. The 0.3 s wait is longer than the 0.2 s fade, so a
    // fade that survived the hide would show.
    row.Show();
    row.Hide();
    Run(0.3);
    EXPECT_EQ(group.alpha, 0.0f) << "a hide stops the fade";
    EXPECT_FALSE(row.Owner().ActiveSelf());
}

} // namespace
} // namespace accounts
