/*
 * Tests small interface components on a shared canvas: a grid that sizes its cells, text that
 * widens for letter spacing, a spinner, a placeholder, a pointer forwarder and Tab navigation.
 * Most tests place objects at known positions, attach the component, step frames and compare the
 * resulting sizes, states or selection with figures worked out by hand. The grid cases call the
 * update directly, while a separate test lets frames trigger it. The Tab switch is static state
 * that outlives a test, so the fixture turns it off afterwards.
 */
#include "app/screens/TabSelector.h"
#include "app/widgets/animation/SpinningTransform.h"
#include "app/widgets/input/InputFieldFocusModifier.h"
#include "app/widgets/input/PointerInputCaller.h"
#include "app/widgets/layout/ContentSizeFitterWithSpacing.h"
#include "app/widgets/layout/DynamicGrid.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LetterSpacing.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace layout_widget_tests
{

using engine::Vector2;

class LayoutWidgetsTest : public engine::testing::UiTest
{
  protected:
    LayoutWidgetsTest() { canvas = MakeCanvas(); }
    // Without this the Tab test would leave the switch on for whatever runs next, and its own
    // check that it is off at start could fail when repeated.
    ~LayoutWidgetsTest() override { app::TabSelector::SetIsEnabled(false); }

    engine::Canvas* canvas = nullptr;
};

// A zero in `col` or `row` marks the count to be worked out from the children. When both are given
// they are used as they stand, as in the case with 4 children, 2 columns and 5 rows.
struct GridCase
{
    int children;
    int col;
    int row;
    int expectedRows;
    int expectedCols;
};

// The fixture already derives from the plain test base, so the parameter support is mixed in
// through the interface rather than by TestWithParam, which would bring in a second test base.
class DynamicGridTest : public LayoutWidgetsTest, public ::testing::WithParamInterface<GridCase>
{
};

TEST_P(DynamicGridTest, WorksOutTheMissingCountAndSizesTheCells)
{
    const GridCase& c = GetParam();
    engine::RectTransform* rect = Place(engine::DefaultControls::CreateRect("Grid", &canvas->Owner()), 0, 0, 600, 300);
    auto* layout = rect->Owner().AddComponent<engine::GridLayoutGroup>();
    for (int i = 0; i < c.children; ++i)
        engine::DefaultControls::CreateRect("Cell" + std::to_string(i), &rect->Owner());
    auto* grid = rect->Owner().AddComponent<app::DynamicGrid>();
    grid->col = c.col;
    grid->row = c.row;
    grid->_gridLayout = layout;
    grid->_transform = rect;
    // The missing count is rounded up: 8 children are 7 cells, and 7 over 3 columns needs 3 rows.
    // With no children the result is 0 rows and not a negative number.
    grid->UpdateGrid();
    EXPECT_EQ(grid->Rows(), c.expectedRows);
    EXPECT_EQ(grid->Cols(), c.expectedCols);
    // With 0 rows, dividing the height of 300 would give infinity, so the cell size has to stay
    // finite even when the grid is empty. The guards below skip the same division in the expected
    // values.
    EXPECT_TRUE(std::isfinite(layout->cellSize.x) && std::isfinite(layout->cellSize.y));
    if (c.expectedRows > 0)
    {
        EXPECT_FLOAT_EQ(layout->cellSize.y, 300.0f / static_cast<float>(c.expectedRows));
    }
    if (c.expectedCols > 0)
    {
        EXPECT_FLOAT_EQ(layout->cellSize.x, 600.0f / static_cast<float>(c.expectedCols));
    }
}

// The first child is not a cell: 7 children are 6 cells.
INSTANTIATE_TEST_SUITE_P(Counts, DynamicGridTest,
                         ::testing::Values(GridCase{7, 3, 0, 2, 3}, GridCase{8, 3, 0, 3, 3}, GridCase{5, 0, 2, 2, 2},
                                           GridCase{4, 2, 5, 5, 2}, GridCase{0, 3, 0, 0, 3}));

TEST_F(LayoutWidgetsTest, DynamicGridFollowsNewChildrenAndRefusesNoCounts)
{
    engine::RectTransform* rect = Place(engine::DefaultControls::CreateRect("Grid", &canvas->Owner()), 0, 0, 600, 300);
    auto* layout = rect->Owner().AddComponent<engine::GridLayoutGroup>();
    auto* grid = rect->Owner().AddComponent<app::DynamicGrid>();
    // The layout and rectangle fields are left unset here, unlike in the cases above, and the
    // component still has to size the cells.
    grid->col = 2;
    for (int i = 0; i < 3; ++i)
        engine::DefaultControls::CreateRect("Cell" + std::to_string(i), &rect->Owner());
    Step();
    // Three children are two cells, which fill one row of two columns, so a cell takes the full
    // height of 300.
    EXPECT_FLOAT_EQ(layout->cellSize.y, 300.0f);
    engine::DefaultControls::CreateRect("Cell3", &rect->Owner());
    Step();
    EXPECT_FLOAT_EQ(layout->cellSize.y, 150.0f) << "three cells in two columns take two rows";

    // A refused update must leave the last good cell size alone instead of dividing by zero, hence
    // the unchanged 150 below.
    grid->col = 0;
    grid->UpdateGrid();
    EXPECT_TRUE(Logged("set a positive col or row"));
    EXPECT_FLOAT_EQ(layout->cellSize.y, 150.0f);
}

TEST_F(LayoutWidgetsTest, SpacedTextRectangleWidensByTheReportedExtraWidthOnce)
{
    engine::Text* text = engine::DefaultControls::CreateText("Title", &canvas->Owner(), "SPACED");
    auto* spacing = text->Owner().AddComponent<engine::LetterSpacing>();
    spacing->spacing = 4.0f;
    auto* fitter = text->Owner().AddComponent<app::ContentSizeFitterWithSpacing>();
    fitter->_rTrans = text->GetComponent<engine::RectTransform>();
    fitter->_lSpacing = spacing;
    // A second frame is stepped on purpose: if the extra width were added again on each pass, the
    // rectangle would be too wide by one more offset.
    Steps(2);
    engine::TextLayoutSettings plain;
    plain.fontSize = static_cast<float>(text->fontSize);
    // Laying out the same text at the same font size without spacing gives the base width, so the
    // check needs only the offset that the fitter reports.
    const float unspaced = engine::TextLayout::Layout(text->text, plain).size.x;
    EXPECT_GT(fitter->currentOffset, 0.0f);
    EXPECT_NEAR(engine::RectGeometry::Size(text->Owner()).x, unspaced + fitter->currentOffset, 1e-3f);
    EXPECT_FLOAT_EQ(engine::RectGeometry::Size(text->Owner()).y, 30.0f) << "the height stays";
}

TEST_F(LayoutWidgetsTest, SpinnerTurnsOnceASecondInTheNegativeSense)
{
    auto* spinner = engine::SceneObject::Create("Spinner", &canvas->Owner());
    spinner->AddComponent<app::SpinningTransform>();
    // Fifteen steps of 1/60 second make 0.25 seconds. A quarter turn in the negative sense is -90
    // degrees, which reads back as 270.
    Steps(15, 0.25 / 15.0);
    EXPECT_NEAR(spinner->GetTransform().LocalEulerAngles().z, 270.0f, 0.05f) << "a quarter turn clockwise";
}

TEST_F(LayoutWidgetsTest, PlaceholderFollowsFocusAndText)
{
    engine::InputField* input = engine::DefaultControls::CreateInputField("Name", &canvas->Owner(), "Your name");
    Place(input->GetComponent<engine::RectTransform>(), 100, 100, 160, 30);
    auto* placeholder = engine::SceneObject::Create("Hint", &canvas->Owner());
    auto* modifier = input->Owner().AddComponent<app::InputFieldFocusModifier>();
    modifier->_input = input;
    modifier->_placeholder = placeholder;
    // Set before the first frame, so the component finds text already there when it starts and no
    // later change is involved.
    input->SetText("Ann");
    Step();
    EXPECT_FALSE(placeholder->ActiveSelf()) << "text present when it starts";
    input->SetText("");
    // The field is empty by now, so only focus can be the reason that the hint stays hidden. The
    // tap at (700, 500) misses the field and takes the focus away.
    TapOn(input->Owner());
    EXPECT_FALSE(placeholder->ActiveSelf()) << "hidden while focused";
    TapAt({700, 500});
    EXPECT_TRUE(placeholder->ActiveSelf()) << "shown on losing focus with no text";
    input->SetText("Bob");
    modifier->ResetInputField();
    EXPECT_EQ(input->GetText(), "");
    EXPECT_TRUE(placeholder->ActiveSelf());
}

/// Records the pointer events it is handed.
class PointerLog : public engine::Cloneable<PointerLog>,
                   public engine::IDragHandler,
                   public engine::IPointerEnterHandler
{
  public:
    // Kept in order of arrival, which lets the test check that entering comes before dragging.
    std::vector<std::string> seen;
    void OnDrag(engine::PointerEventData&) override { seen.emplace_back("drag"); }
    void OnPointerEnter(engine::PointerEventData&) override { seen.emplace_back("enter"); }
};

TEST_F(LayoutWidgetsTest, PointerCallerForwardsEachEventToTheTargetsThatHandleIt)
{
    engine::RectTransform* area =
        Place(engine::DefaultControls::CreateRect("Area", &canvas->Owner()), 100, 100, 200, 200);
    area->Owner().AddComponent<engine::Image>();
    // The target has no rectangle and is not on the canvas, so the pointer cannot hit it directly;
    // what it records has come through the caller.
    auto* target = engine::SceneObject::Create("Target")->AddComponent<PointerLog>();
    auto* caller = area->Owner().AddComponent<app::PointerInputCaller>();
    // Lists the target twice and the caller itself. A duplicate would deliver each event twice,
    // and a caller among its own targets would hand events back to itself.
    caller->_Targets = {target, target, caller};
    Step();
    EXPECT_EQ(caller->DragHandlers.size(), 1u) << "once, and never itself";
    EXPECT_TRUE(caller->BeginDragHandlers.empty()) << "only the kinds the target handles";
    Drag({150, 150}, {250, 150}, 2);
    ASSERT_FALSE(target->seen.empty());
    EXPECT_EQ(target->seen.front(), "enter");
    EXPECT_NE(std::find(target->seen.begin(), target->seen.end(), "drag"), target->seen.end());
}

TEST_F(LayoutWidgetsTest, TabMovesTheSelectionDownOnlyWhileEnabled)
{
    auto* top = engine::DefaultControls::CreateButton("Top", &canvas->Owner(), "Top");
    // Heights grow upwards, so from 400 the nearest button below is the one at 300, and the one at
    // 100 shows whether the selection has moved too far.
    Place(top->GetComponent<engine::RectTransform>(), 100, 400, 160, 30);
    auto* below = engine::DefaultControls::CreateButton("Below", &canvas->Owner(), "Below");
    Place(below->GetComponent<engine::RectTransform>(), 100, 300, 160, 30);
    auto* farBelow = engine::DefaultControls::CreateButton("FarBelow", &canvas->Owner(), "FarBelow");
    Place(farBelow->GetComponent<engine::RectTransform>(), 100, 100, 160, 30);
    engine::SceneObject::Create("Tab")->AddComponent<app::TabSelector>();
    top->Select();
    ASSERT_FALSE(app::TabSelector::IsEnabled()) << "off at start";
    GetEngine().Input().Inject(engine::InputEvent::Tab());
    Step();
    EXPECT_EQ(engine::EventSystem::Current()->CurrentSelectedGameObject(), &top->Owner());

    app::TabSelector::SetIsEnabled(true);
    GetEngine().Input().Inject(engine::InputEvent::Tab());
    Step();
    EXPECT_EQ(engine::EventSystem::Current()->CurrentSelectedGameObject(), &below->Owner());
    // No new key is injected before this frame. If the earlier press were still counted, the
    // selection would move on to the button at 100.
    Step();
    EXPECT_EQ(engine::EventSystem::Current()->CurrentSelectedGameObject(), &below->Owner()) << "one move per press";
}

} // namespace layout_widget_tests
