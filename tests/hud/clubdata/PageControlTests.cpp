/*
 * Drives a two-page pager through its buttons and through direct calls, and checks the selected
 * page, which button can be pressed, the indicator colours and the offset at which the content
 * settles. The fixture builds and wires the whole hierarchy in its constructor, so a test starts
 * on page 0 with the pager enabled. Tests alternate input with stepped frames, because a click
 * changes the selection at once while the content follows over time.
 */
#include "engine/EngineTestSupport.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "hud/clubdata/PageControl.h"

#include <gtest/gtest.h>

namespace
{

const engine::Color kActive{0.0f, 1.0f, 0.0f, 1.0f};
const engine::Color kInactive{0.5f, 0.5f, 0.5f, 1.0f};

/// A pager of two 400-wide pages with its buttons beside it, built inactive so the scene values are
/// set before it enables.
class PageControlTest : public engine::testing::EngineTest
{
  protected:
    PageControlTest()
    {
        engine::SceneObject& canvas = engine::DefaultControls::CreateCanvas("Canvas")->Owner();
        engine::SceneObject* object = engine::SceneObject::Create("Pager", &canvas);
        object->SetActive(false);
        content = engine::DefaultControls::CreateRect("Pages", object);
        // Both buttons hang under the canvas and not under the pager, so switching the pager off
        // leaves them active and able to take a submit.
        left = engine::DefaultControls::CreateButton("Left", &canvas, "<");
        right = engine::DefaultControls::CreateButton("Right", &canvas, ">");
        first = engine::DefaultControls::CreateImage("First", object);
        second = engine::DefaultControls::CreateImage("Second", object);
        pager = object->AddComponent<hud::PageControl>();
        pager->_pagesContent = content;
        pager->_leftButton = left;
        pager->_rightButton = right;
        pager->_firstPageIndicator = first;
        pager->_secondPageIndicator = second;
        pager->_activeColor = kActive;
        pager->_inactiveColor = kInactive;
        // The content rests at minus page times width, so page 1 means x = -400.
        pager->_pageWidth = 400.0f;
        object->SetActive(true);
    }

    engine::RectTransform* content = nullptr;
    engine::Button* left = nullptr;
    engine::Button* right = nullptr;
    engine::Image* first = nullptr;
    engine::Image* second = nullptr;
    hud::PageControl* pager = nullptr;
};

TEST_F(PageControlTest, PagesAreClampedAndTheContentComesToRestExactlyOnThePage)
{
    EXPECT_FALSE(left->Interactable());
    EXPECT_TRUE(right->Interactable());
    EXPECT_EQ(first->color, kActive);
    EXPECT_EQ(second->color, kInactive);

    right->OnSubmit();
    EXPECT_EQ(pager->_selectedPage, 1);
    EXPECT_TRUE(left->Interactable());
    EXPECT_FALSE(right->Interactable());
    EXPECT_EQ(first->color, kInactive);
    EXPECT_EQ(second->color, kActive);
    Step();
    EXPECT_LT(content->anchoredPosition.x, 0.0f);
    EXPECT_GT(content->anchoredPosition.x, -400.0f) << "glides a fraction of the way each frame";
    // The comparison after these frames is exact, so a glide that only came ever closer to -400
    // would fail.
    Steps(200);
    EXPECT_FALSE(pager->IsMoving());
    EXPECT_EQ(content->anchoredPosition.x, -400.0f);
    EXPECT_EQ(content->anchoredPosition.y, 0.0f);

    pager->OnRightButtonClicked();
    EXPECT_EQ(pager->_selectedPage, 1) << "no page beyond the second";
    // Starting from page 1, the first call reaches page 0 and the second has to be held there.
    pager->OnLeftButtonClicked();
    pager->OnLeftButtonClicked();
    EXPECT_EQ(pager->_selectedPage, 0) << "no page before the first";
    Steps(200);
    EXPECT_EQ(content->anchoredPosition.x, 0.0f);
}

TEST_F(PageControlTest, ADisabledPagerNoLongerFollowsItsButtons)
{
    pager->Owner().SetActive(false);
    right->OnSubmit();
    EXPECT_EQ(pager->_selectedPage, 0);
    pager->Owner().SetActive(true);
    right->OnSubmit();
    EXPECT_EQ(pager->_selectedPage, 1) << "enabled again, it follows its buttons again";
}

} // namespace
