/*
 * Tests a scroll list that keeps a small fixed number of rows and reuses them as the content
 * moves. `Numbers` supplies the data, and `NumberRow` is a row that remembers its index and value.
 * The fixture wires up the view, the row template and two markers by hand; the tests then set the
 * content offset, report a scroll change and read back which indexes the rows hold.
 */
#include "app/screens/LimitedScrollRectView.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace limited_scroll_tests
{

/// `count` numbers 0, 10, 20 …
class Numbers : public app::IScrollRectCollection<int>
{
  public:
    explicit Numbers(int count) : _count(count) {}
    [[nodiscard]] int Count() const override { return _count; }
    [[nodiscard]] int GetElement(int index) const override { return index * 10; }

  private:
    int _count;
};

/// A 100-unit row that shows one number.
class NumberRow : public engine::Cloneable<NumberRow>, public app::IScrollableItem, public app::IScrollableItemData<int>
{
  public:
    // Refuses an index outside the collection and keeps the previous index and value, so the
    // result tells whether the row took on new data.
    bool UpdateItemView(int index) override
    {
        if (_collection == nullptr || index < 0 || index >= _collection->Count())
            return false;
        _index = index;
        _value = _collection->GetElement(index);
        return true;
    }
    engine::RectTransform& ItemRect() override { return *GetComponent<engine::RectTransform>(); }
    [[nodiscard]] float GetVerticalSize() const override { return 100.0f; }
    [[nodiscard]] float GetHorizontalSize() const override { return 100.0f; }
    [[nodiscard]] const int& Value() const override { return _value; }
    [[nodiscard]] int Index() const override { return _index; }
    void Initialization(const app::IScrollRectCollection<int>& collection, int index) override
    {
        // Only the address is kept, so the collection must outlive the row's use of it; the tests
        // hold theirs as locals of the test body.
        _collection = &collection;
        (void)UpdateItemView(index);
    }

  private:
    const app::IScrollRectCollection<int>* _collection = nullptr;
    int _index = -1;
    int _value = 0;
};

/// A 200 x 300 view at (100, 200) showing 4 rows of 100 with spacing 20; markers 50 high just
/// above and below the view.
class LimitedScrollRectViewTest : public engine::testing::UiTest
{
  protected:
    LimitedScrollRectViewTest()
    {
        engine::Canvas* canvas = MakeCanvas();
        scroll = engine::DefaultControls::CreateScrollView("List", &canvas->Owner());
        Place(scroll->GetComponent<engine::RectTransform>(), 100, 200, 200, 300);
        auto* rowTemplate = engine::DefaultControls::CreateRect("Row", &canvas->Owner(), {200, 100});
        rowTemplate->Owner().AddComponent<NumberRow>();
        rowTemplate->Owner().SetActive(false);
        view = scroll->Owner().AddComponent<app::LimitedScrollRectView>();
        view->_scrollRect = scroll;
        view->_scrollItemsCount = 4;
        view->_verticalItemTemplate = &rowTemplate->Owner();
        // The upper marker spans 500..550 on the screen and the lower one 150..200, so they touch
        // the view's edges at 500 and 200.
        view->_upMarker = Place(engine::DefaultControls::CreateRect("Up", &canvas->Owner()), 100, 500, 200, 50);
        view->_downMarker = Place(engine::DefaultControls::CreateRect("Down", &canvas->Owner()), 100, 150, 200, 50);
        Step();
    }

    [[nodiscard]] std::vector<int> Shown() const
    {
        std::vector<int> indexes;
        for (engine::SceneObject* row : view->Rows())
            indexes.push_back(row->GetComponent<NumberRow>()->Index());
        return indexes;
    }

    /// Moves the content so that `offset` units of it lie above the view, and reports the change.
    void ScrollTo(float offset, float normalizedY)
    {
        // Sets the offset directly and calls the handler itself. `normalizedY` is not derived from
        // `offset`, so the caller must pass a falling value when moving down the list and a rising
        // one when moving up.
        scroll->content->anchoredPosition.y = offset;
        view->OnScrollValueChanged({0.0f, normalizedY});
    }

    engine::ScrollRect* scroll = nullptr;
    app::LimitedScrollRectView* view = nullptr;
};

TEST_F(LimitedScrollRectViewTest, MakesAtMostTheRowCountAndStacksThemDownwards)
{
    const Numbers numbers(30);
    view->Initialization<int>(numbers);
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3}));
    // A top spacing of 20 plus four rows of 100 + 20 gives 500. Row 1 starts at 20 + 120 = 140,
    // negative because y grows upwards.
    EXPECT_FLOAT_EQ(view->Extent(), 20.0f + 4 * 120.0f);
    EXPECT_FLOAT_EQ(view->Rows()[1]->GetComponent<engine::RectTransform>()->anchoredPosition.y, -140.0f);
    EXPECT_FALSE(scroll->horizontal) << "scrolls along the list only";
    EXPECT_FALSE(view->_downMarker->Owner().ActiveSelf()) << "markers hidden";

    // Fewer entries than `_scrollItemsCount`, so only two rows are made.
    const Numbers few(2);
    view->Initialization<int>(few);
    Step();
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1})) << "the earlier rows went";
}

TEST_F(LimitedScrollRectViewTest, RecyclesOneRowPerChangeAndBackAgain)
{
    const Numbers numbers(5);
    view->Initialization<int>(numbers);
    // Row tops lie at 20, 140, 260 and 380 of the content; the view spans 200..500 on the screen.
    ScrollTo(20.0f, 0.95f);
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3})) << "the last row (40..140) is still below the marker";
    // Row 3 starts at 380, so its top is on the screen at 500 + 60 - 380 = 180, inside the lower
    // marker. Index 4 then takes over from index 0 at 20 + 4 * 120 = 500, and the extent grows to
    // 620.
    ScrollTo(60.0f, 0.9f);
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3, 4})) << "the last row (80..180) reached the lower marker";
    EXPECT_EQ(view->LastIndex(), 4);
    EXPECT_FLOAT_EQ(view->Rows().back()->GetComponent<engine::RectTransform>()->anchoredPosition.y, -500.0f);
    EXPECT_FLOAT_EQ(view->Extent(), 620.0f);
    // Row 4 now spans 150..250 and touches the lower marker, but five numbers end at index 4.
    ScrollTo(250.0f, 0.5f);
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3, 4})) << "no data past the end: the row stays";

    // The value rises from 0.5 to 0.6, so the upper marker decides. Index 0 comes back in place of
    // index 4, and the extent shrinks to 20 + 4 * 120 = 500.
    ScrollTo(200.0f, 0.6f);
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3})) << "the first row (460..560) reached the upper marker";
    EXPECT_EQ(view->LastIndex(), 3);
    EXPECT_FLOAT_EQ(view->Rows().front()->GetComponent<engine::RectTransform>()->anchoredPosition.y, -20.0f);
    EXPECT_FLOAT_EQ(view->Extent(), 500.0f);
}

} // namespace limited_scroll_tests
