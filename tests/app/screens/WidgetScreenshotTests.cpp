/*
 * Checks that a widget's rectangle is copied out of the drawn frame into a texture and handed to a
 * callback. A request enables the component, one frame captures, the next delivers, and the
 * component then disables itself. The scene is a red widget on a blue background, so a wrong
 * rectangle shows up as a wrong colour. One fixture runs without a frame drawer and covers the
 * null result, the replaced callback and the copying itself; the other draws through an offscreen
 * surface and checks real pixels.
 */
#include "app/screens/WidgetScreenshot.h"
#include "engine/draw/FrameDrawer.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace widget_screenshot_tests
{

class WidgetScreenshotTestBase : public engine::testing::UiTest
{
  protected:
    // Called by the derived fixtures rather than from a constructor here, because the offscreen
    // one installs its drawer before it builds the scene.
    void MakeScene()
    {
        engine::Canvas* canvas = MakeCanvas();
        engine::Image* background = engine::DefaultControls::CreateImage("Background", &canvas->Owner());
        Place(background->GetComponent<engine::RectTransform>(), 0, 0, 800, 600);
        background->color = engine::Color{0, 0, 1, 1};
        widget = engine::DefaultControls::CreateImage("Widget", &canvas->Owner());
        Place(widget->GetComponent<engine::RectTransform>(), 100, 200, 80, 60);
        widget->color = engine::Color{1, 0, 0, 1};
        auto* holder = engine::SceneObject::Create("Capture");
        screenshot = holder->AddComponent<app::WidgetScreenshot>();
        // Switched off so that a test can see the request enable it.
        screenshot->SetEnabled(false);
    }

    engine::Image* widget = nullptr;
    app::WidgetScreenshot* screenshot = nullptr;
};

class WidgetScreenshotTest : public WidgetScreenshotTestBase
{
  protected:
    WidgetScreenshotTest() { MakeScene(); }
};

TEST_F(WidgetScreenshotTest, WithoutDrawnFramesTheCallbackGetsNullOnceAndTheComponentRests)
{
    int calls = 0;
    bool gotNull = false;
    screenshot->MakeScreenshotOf(widget->GetComponent<engine::RectTransform>(),
                                 [&](std::shared_ptr<engine::Texture2D> texture)
                                 {
                                     ++calls;
                                     gotNull = texture == nullptr;
                                 });
    EXPECT_TRUE(screenshot->IsEnabled());
    // The first frame makes the capture and the second delivers it. With no drawer installed there
    // is nothing to copy, yet the callback is still called, with null.
    Step();
    EXPECT_EQ(calls, 0) << "delivered in the frame after the capture";
    Step();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(gotNull);
    EXPECT_FALSE(screenshot->IsEnabled());
    EXPECT_TRUE(Logged("no frame is drawn"));
    // Further frames would expose a callback that is kept and called again.
    Steps(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(WidgetScreenshotTest, ASecondRequestBeforeDeliveryReplacesTheCallback)
{
    std::vector<int> delivered;
    screenshot->MakeScreenshotOf(widget->GetComponent<engine::RectTransform>(),
                                 [&](std::shared_ptr<engine::Texture2D>) { delivered.push_back(1); });
    // No frame runs between the two requests, so the first callback is dropped without being
    // called, not even with null.
    screenshot->MakeScreenshotOf(widget->GetComponent<engine::RectTransform>(),
                                 [&](std::shared_ptr<engine::Texture2D>) { delivered.push_back(2); });
    Steps(4);
    EXPECT_EQ(delivered, (std::vector<int>{2}));
}

TEST_F(WidgetScreenshotTest, CopiesTheRectangleAndLeavesThePartOutsideTheFrameClear)
{
    // Each pixel stores its own position, x in red and y in green, so a copied pixel tells where
    // it came from. The largest values, 199 and 99, fit in a byte.
    engine::Texture2D frame(200, 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            frame.SetPixel32(x, y, engine::Color32{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 0, 255});
    auto* rect = widget->GetComponent<engine::RectTransform>();
    // The rectangle spans x from 180 to 220, but the frame ends at 200. The picture keeps its full
    // width of 40: column 19 comes from x = 199, and columns 20 to 39 have no source.
    Place(rect, 180.0f, 50.0f, 40.0f, 20.0f);
    const auto picture = app::WidgetScreenshot::CopyRectangle(frame, *rect);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), 40);
    EXPECT_EQ(picture->Height(), 20);
    EXPECT_EQ(picture->GetPixel32(0, 0), (engine::Color32{180, 50, 0, 255})) << "bottom-left corner first";
    EXPECT_EQ(picture->GetPixel32(19, 19), (engine::Color32{199, 69, 0, 255}));
    EXPECT_EQ(picture->GetPixel32(20, 0).a, 0) << "the column just past the frame's right edge stays clear";
    Place(rect, 10.0f, 10.0f, 0.0f, 20.0f);
    EXPECT_EQ(app::WidgetScreenshot::CopyRectangle(frame, *rect), nullptr) << "an empty rectangle has no picture";
}

/// Draws through a real offscreen GL surface.
class OffscreenWidgetScreenshotTest : public WidgetScreenshotTestBase
{
  protected:
    void SetUp() override
    {
        _surface = engine::OffscreenSurface::Create(800, 600);
        // Skipping in SetUp keeps the test body from running, which matters because widget and
        // screenshot are still null at this point.
        if (_surface == nullptr)
            GTEST_SKIP() << "no offscreen GL surface on this machine";
        _renderer = std::make_unique<engine::Renderer>(*_surface);
        _drawer = std::make_unique<engine::FrameDrawer>(*_renderer);
        _drawer->Install(GetEngine());
        MakeScene();
    }

    ~OffscreenWidgetScreenshotTest() override
    {
        // Released in the reverse order of creation, since the drawer was built on the renderer
        // and the renderer on the surface. The surface goes last, as a member. After a skip the
        // pointers are null and reset does nothing.
        _drawer.reset();
        _renderer.reset();
    }

    std::unique_ptr<engine::OffscreenSurface> _surface;
    std::unique_ptr<engine::Renderer> _renderer;
    std::unique_ptr<engine::FrameDrawer> _drawer;
};

TEST_F(OffscreenWidgetScreenshotTest, CapturesExactlyTheWidgetsPixels)
{
    Step();
    std::shared_ptr<engine::Texture2D> picture;
    int calls = 0;
    screenshot->MakeScreenshotOf(widget->GetComponent<engine::RectTransform>(),
                                 [&](std::shared_ptr<engine::Texture2D> texture)
                                 {
                                     ++calls;
                                     picture = std::move(texture);
                                 });
    // One frame more than delivery takes, so a second call would show in the count.
    Steps(3);
    ASSERT_EQ(calls, 1);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), 80);
    EXPECT_EQ(picture->Height(), 60);
    // The four corners and the middle of the 80 by 60 picture. A capture shifted by even one pixel
    // would bring blue into at least one corner.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {79, 0}, {0, 59}, {79, 59}, {40, 30}})
    {
        const engine::Color32 pixel = picture->GetPixel32(x, y);
        EXPECT_GT(pixel.r, 200) << x << "," << y;
        EXPECT_LT(pixel.b, 50) << x << "," << y << ": nothing of the blue around it";
    }
}

} // namespace widget_screenshot_tests
