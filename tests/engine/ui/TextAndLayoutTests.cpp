#include "UiTestSupport.h"
#include "engine/draw/FrameDrawer.h"
#include "engine/render/HeadlessSurface.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LetterSpacing.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

namespace engine::testing
{
namespace
{

// Without a renderer the estimate measures: half the size per narrow character, the full size per wide one.

TEST(TextLayoutTest, RichTextTagsSetColourSizeAndSprites)
{
    TextLayoutSettings settings;
    settings.fontSize = 20.0f;
    settings.color = Color::White();
    const auto result =
        TextLayout::Layout("<color=#8bc400ff>Carry / </color>yd <size=32>250</size><sprite=2>", settings);
    ASSERT_EQ(result.lines.size(), 1u);
    const auto& pieces = result.lines[0].pieces;
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_EQ(pieces[0].text, "Carry / ");
    EXPECT_EQ(pieces[0].color, Color::FromBytes(0x8b, 0xc4, 0x00));
    EXPECT_EQ(pieces[1].text, "yd ");
    EXPECT_EQ(pieces[1].color, Color::White());
    EXPECT_EQ(pieces[2].text, "250");
    EXPECT_EQ(pieces[2].size, 32.0f);
    EXPECT_EQ(pieces[3].sprite, 2);
    EXPECT_EQ(pieces[3].size, 20.0f) << "the sprite takes the size in force after </size>";
    EXPECT_EQ(result.lines[0].maxSize, 32.0f);
    // 11 narrow characters at 20 px, 3 at 32 px, one 20 px sprite.
    EXPECT_FLOAT_EQ(result.size.x, 11 * 10.0f + 3 * 16.0f + 20.0f);
}

TEST(TextLayoutTest, StripTagsKeepsWhatIsNotATag)
{
    struct Case
    {
        const char* text;
        const char* visible;
    };
    for (const Case& c : {Case{"<size=16>Inside <size=32> 2.5", "Inside  2.5"},
                          Case{"a < b and <unknown>tag</unknown>", "a < b and <unknown>tag</unknown>"},
                          Case{"<color=red>red</color><color=#zz>x</color>", "red<color=#zz>x"},
                          Case{"<b>bold</b> <i>it</i>", "bold it"}})
        EXPECT_EQ(TextLayout::StripTags(c.text), c.visible) << c.text;
}

TEST(TextLayoutTest, WrapsAtBlanksAndBetweenWideCharacters)
{
    TextLayoutSettings settings;
    settings.fontSize = 10.0f;
    settings.wrap = true;
    settings.wrapWidth = 40.0f; // eight narrow characters
    const auto latin = TextLayout::Layout("abc defgh ij", settings);
    ASSERT_EQ(latin.lines.size(), 2u);
    EXPECT_EQ(latin.lines[0].pieces[0].text, "abc ");
    EXPECT_EQ(latin.lines[1].pieces[0].text, "defgh ij");
    const auto japanese = TextLayout::Layout("こんにちは世界", settings);
    ASSERT_EQ(japanese.lines.size(), 2u) << "four wide characters a line";
    EXPECT_EQ(japanese.lines[0].pieces[0].text, "こんにち");
    EXPECT_EQ(TextLayout::Layout("one\ntwo\n", settings).lines.size(), 3u);
}

TEST_F(UiTest, BestFitShrinksTheSizeUntilTheTextFits)
{
    Canvas* canvas = MakeCanvas();
    Text* text = DefaultControls::CreateText("Label", &canvas->Owner(), "Hello golfer", {60.0f, 30.0f});
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 4;
    text->resizeTextMaxSize = 40;
    text->horizontalOverflow = HorizontalWrapMode::Overflow;
    int used = 0;
    (void)text->LayoutInRect(&used);
    EXPECT_EQ(used, 10) << "12 characters at half the size each fill 60 px at size 10";
    text->text = "Hi";
    (void)text->LayoutInRect(&used);
    EXPECT_EQ(used, 30) << "the height limits a short text";
}

TEST_F(UiTest, BestFitOfEastAsianCaptionsWithTheDrawingMeasure)
{
    HeadlessSurface surface(1280, 720);
    Renderer renderer(surface);
    FrameDrawer drawer(renderer); // installs the renderer's measure
    Canvas* canvas = MakeCanvas();
    Text* text = DefaultControls::CreateText("Label", &canvas->Owner(), "웨지", {68.0f, 40.0f});
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 4;
    text->resizeTextMaxSize = 14;
    text->horizontalOverflow = HorizontalWrapMode::Overflow;
    const std::string longCaption = "ショット履歴をエクスポート";
    // Measured once the glyphs are in the atlas, as every later frame measures them.
    renderer.PrepareText("웨지" + longCaption);
    renderer.BeginFrame();
    renderer.Render();
    int used = 0;
    (void)text->LayoutInRect(&used);
    EXPECT_EQ(used, 14) << "a short caption in a wide box keeps its full size";

    RectTransform* rect = text->Owner().GetComponent<RectTransform>();
    rect->sizeDelta = {120.0f, 40.0f};
    text->text = longCaption;
    text->resizeTextMaxSize = 30;
    (void)text->LayoutInRect(&used);
    EXPECT_LT(used, 30);
    EXPECT_LE(renderer.MeasureText(longCaption, static_cast<float>(used)).x, 120.0f);
    EXPECT_GT(renderer.MeasureText(longCaption, static_cast<float>(used + 1)).x, 120.0f)
        << "a long caption shrinks only as far as it must";
}

TEST_F(UiTest, VerticalLayoutStacksChildrenAndAFitterTakesTheirHeight)
{
    Canvas* canvas = MakeCanvas();
    RectTransform* column =
        Place(DefaultControls::CreateRect("Column", &canvas->Owner()), 100.0f, 100.0f, 200.0f, 50.0f);
    auto* group = column->Owner().AddComponent<VerticalLayoutGroup>();
    group->padding = {5, 5, 10, 10};
    group->spacing = 4.0f;
    group->childForceExpandHeight = false;
    auto* fitter = column->Owner().AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<RectTransform*> rows;
    for (float height : {20.0f, 30.0f, 40.0f})
    {
        RectTransform* row = DefaultControls::CreateRect("Row", &column->Owner());
        row->Owner().AddComponent<LayoutElement>()->preferredHeight = height;
        rows.push_back(row);
    }
    LayoutRebuilder::RebuildAll();
    // 10 + 20 + 4 + 30 + 4 + 40 + 10
    EXPECT_FLOAT_EQ(RectGeometry::Size(column->Owner()).y, 118.0f);
    const Rect first = RectGeometry::ScreenRect(rows[0]->Owner());
    const Rect third = RectGeometry::ScreenRect(rows[2]->Owner());
    EXPECT_FLOAT_EQ(first.x, 105.0f);
    EXPECT_FLOAT_EQ(first.width, 190.0f);
    EXPECT_FLOAT_EQ(first.YMax(), 100.0f + 118.0f - 10.0f);
    EXPECT_FLOAT_EQ(third.y, 110.0f);
}

TEST_F(UiTest, GridLayoutFillsRowsOfItsColumnCount)
{
    Canvas* canvas = MakeCanvas();
    RectTransform* area = Place(DefaultControls::CreateRect("Grid", &canvas->Owner()), 0.0f, 0.0f, 300.0f, 300.0f);
    auto* grid = area->Owner().AddComponent<GridLayoutGroup>();
    grid->cellSize = {50.0f, 40.0f};
    grid->spacing = {10.0f, 5.0f};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    std::vector<SceneObject*> cells;
    for (int i = 0; i < 7; ++i)
        cells.push_back(&DefaultControls::CreateRect("Cell", &area->Owner())->Owner());
    LayoutRebuilder::RebuildAll();
    EXPECT_EQ(grid->CellCount(), (std::pair<int, int>{3, 3}));
    const Rect last = RectGeometry::ScreenRect(*cells[6]); // third row, first column
    EXPECT_FLOAT_EQ(last.x, 0.0f);
    EXPECT_FLOAT_EQ(last.YMax(), 300.0f - 2 * 45.0f);
    const Rect second = RectGeometry::ScreenRect(*cells[1]);
    EXPECT_FLOAT_EQ(second.x, 60.0f);
    EXPECT_FLOAT_EQ(grid->PreferredSizeAlong(1), 3 * 40.0f + 2 * 5.0f);
}

TEST_F(UiTest, RectsFollowAnchorsPivotScaleAndTheCanvasScale)
{
    Canvas* canvas = MakeCanvas();
    auto* scaler = canvas->GetComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {400.0f, 300.0f}; // half the screen: scale 2
    RectTransform* stretched = DefaultControls::CreateRect("Stretched", &canvas->Owner());
    stretched->anchorMin = {0.0f, 0.0f};
    stretched->anchorMax = {1.0f, 0.5f};
    stretched->sizeDelta = {-20.0f, 0.0f};
    EXPECT_EQ(RectGeometry::ScreenRect(stretched->Owner()), Rect(20.0f, 0.0f, 760.0f, 300.0f));
    RectTransform* child = DefaultControls::CreateRect("Child", &stretched->Owner(), {10.0f, 10.0f});
    child->pivot = {0.0f, 0.0f};
    child->Owner().GetTransform().SetLocalScale({3.0f, 1.0f, 1.0f});
    EXPECT_EQ(RectGeometry::ScreenRect(child->Owner()), Rect(400.0f, 150.0f, 60.0f, 20.0f));
}

} // namespace
} // namespace engine::testing

namespace engine::testing
{
namespace
{

TEST_F(UiTest, TurnedElementsTurnAndMirrorAboutTheirPivot)
{
    Canvas* canvas = MakeCanvas();
    RectTransform* gauge = Place(DefaultControls::CreateRect("Gauge", &canvas->Owner()), 100.0f, 100.0f, 40.0f, 20.0f);
    gauge->pivot = {0.0f, 0.0f};
    gauge->Owner().GetTransform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f}); // mirrored to the left of its pivot
    EXPECT_EQ(RectGeometry::ScreenRect(gauge->Owner()), Rect(60.0f, 100.0f, 40.0f, 20.0f));
    gauge->Owner().GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f}); // a quarter turn counter-clockwise
    const Rect turned = RectGeometry::ScreenRect(gauge->Owner());
    EXPECT_NEAR(turned.x, 80.0f, 1e-3f);
    EXPECT_NEAR(turned.width, 20.0f, 1e-3f);
    EXPECT_NEAR(turned.height, 40.0f, 1e-3f);
    EXPECT_TRUE(RectGeometry::ContainsScreenPoint(gauge->Owner(), {90.0f, 130.0f}));
    EXPECT_FALSE(RectGeometry::ContainsScreenPoint(gauge->Owner(), {130.0f, 110.0f}));
}

TEST_F(UiTest, LetterSpacingReportsTheWidthItAdds)
{
    Canvas* canvas = MakeCanvas();
    Text* text = DefaultControls::CreateText("Title", &canvas->Owner(), "<b>Carry</b>\nYd");
    text->fontSize = 20;
    auto* effect = text->Owner().AddComponent<LetterSpacing>();
    effect->spacing = 2.0f;
    std::vector<float> reports;
    effect->ExtraWidthReported.Subscribe([&reports](float extra) { reports.push_back(extra); });
    Step();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FLOAT_EQ(reports[0], 10.0f) << "five letters on the widest line, tags not counted";
    EXPECT_FLOAT_EQ(text->PreferredWidth(), 5 * 10.0f + 10.0f);
}

} // namespace
} // namespace engine::testing
