/*
 * Draws the demo scene, saves one frame as a PNG and checks the colours in the file read back. One
 * fixture does this for the surface it is given; the two tests supply an offscreen surface and a
 * real window. The checks take positions from the live scene and look them up in the saved
 * picture, which agree because no step runs in between. The drawer is built on the renderer and
 * the renderer on the surface, so the tests take them down in that order.
 */
#include "engine/EngineTestSupport.h"
#include "engine/draw/FrameDrawer.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/PngFile.h"
#include "engine/render/Renderer.h"
#include "engine/render/WindowSurface.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene3d/Camera.h"
#include "engine/support/TempFolder.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectGeometry.h"
#include "shell/demo/DemoScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace
{

using namespace engine;
using Pixel = std::array<std::uint8_t, 4>;

// The surfaces, the saved picture and the row flip in the helpers share this size.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

/// The demo scene on a hand-driven clock, drawn onto a given surface.
class DemoSceneRender : public engine::testing::EngineTest
{
  protected:
    // A failed ASSERT leaves this method but not the test that called it, so callers have to look
    // at `HasFatalFailure` before they use `image`.
    void Render(RenderSurface& surface)
    {
        renderer = std::make_unique<Renderer>(surface);
        ASSERT_TRUE(renderer->IsDrawing());
        drawer = std::make_unique<FrameDrawer>(*renderer);
        drawer->Install(GetEngine());
        app::DemoScene::Register(GetEngine().Scenes());
        ASSERT_TRUE(GetEngine().Scenes().LoadScene(app::DemoScene::kName));
        Steps(30); // the trail grows; every text's glyphs reach the atlas

        png = folder.Path() / "demo.png";
        bool written = false;
        // The request is met during the next step. Its callback writes to a local variable, so the
        // `Step` below must come before this method returns.
        drawer->RequestScreenshot(png, [&written](bool ok, const std::string&) { written = ok; });
        Step();
        ASSERT_TRUE(written);
        auto read = PngFile::Read(png);
        ASSERT_TRUE(read.has_value());
        image = std::move(*read);
        ASSERT_EQ(image.width, kWidth);
        ASSERT_EQ(image.height, kHeight);
    }

    void TearDown() override
    {
        drawer.reset(); // before the engine goes: it leaves the engine's draw step
    }

    /// The picture's pixel at a world point.
    [[nodiscard]] Pixel AtWorld(const Vector3& world) const
    {
        const Vector3 screen = Camera::Main()->WorldToScreenPoint(world);
        // Screen y counts from the bottom and picture rows from the top, so y = 0 is row 719. The
        // world point has to be in the camera's view.
        return image.At(static_cast<int>(screen.x), kHeight - 1 - static_cast<int>(screen.y));
    }

    /// Pixels of an interface element's rectangle brighter than `threshold` in every channel.
    [[nodiscard]] int BrightPixelsIn(const char* path) const
    {
        const SceneObject* object = SceneObject::Find("Canvas")->FindChild(path);
        EXPECT_NE(object, nullptr) << path;
        // EXPECT_NE records the failure and goes on, so the null case has to leave here.
        if (object == nullptr)
            return 0;
        const Rect rect = RectGeometry::ScreenRect(*object);
        int count = 0;
        for (int y = static_cast<int>(rect.YMin()); y < static_cast<int>(rect.YMax()); ++y)
            for (int x = static_cast<int>(rect.XMin()); x < static_cast<int>(rect.XMax()); ++x)
            {
                const Pixel p = image.At(x, kHeight - 1 - y);
                if (p[0] > 170 && p[1] > 170 && p[2] > 170)
                    ++count;
            }
        return count;
    }

    /// Whether a pixel within a few pixels of a world point passes `test`.
    template <typename Test> [[nodiscard]] bool SeenNear(const Vector3& world, Test test) const
    {
        const Vector3 centre = Camera::Main()->WorldToScreenPoint(world);
        // Searches 13 by 13 pixels, because a thin line can miss the exact pixel of the point.
        for (int dy = -6; dy <= 6; ++dy)
            for (int dx = -6; dx <= 6; ++dx)
            {
                const int x = static_cast<int>(centre.x) + dx;
                const int y = kHeight - 1 - static_cast<int>(centre.y) - dy;
                if (x >= 0 && y >= 0 && x < kWidth && y < kHeight && test(image.At(x, y)))
                    return true;
            }
        return false;
    }

    void ExpectTheDemoIsShown()
    {
        // The 3D set: red sphere, green checkered plane, yellow line, blue trail.
        const Pixel sphere = AtWorld(SceneObject::Find("Sphere")->GetTransform().Position());
        // Comparing channels with each other leaves room for shading. The sum is an int, so adding
        // 80 cannot wrap.
        EXPECT_GT(sphere[0], sphere[1] + 80) << "sphere";
        const Pixel ground = AtWorld({5.0f, 0.0f, 2.0f});
        EXPECT_GT(ground[1], ground[0] + 40) << "plane";
        EXPECT_TRUE(SeenNear({0.5f, 0.05f, 3.0f}, [](const Pixel& p) { return p[0] > 180 && p[1] > 120 && p[2] < 90; }))
            << "line";
        EXPECT_TRUE(SeenNear(SceneObject::Find("Trail")->GetTransform().Position(),
                             [](const Pixel& p) { return p[2] > 200 && p[0] < 120; }))
            << "trail head";

        // Every greeting and every control label left light pixels in its rectangle.
        for (const char* path : {"Panel/Greetings/English", "Panel/Greetings/Japanese", "Panel/Greetings/Korean",
                                 "Panel/Greetings/Chinese", "Panel/Greetings/German", "Panel/Greetings/Spanish",
                                 "Panel/Greetings/French", "Panel/Greetings/Italian", "Panel/Title", "Panel/Icons"})
            EXPECT_GT(BrightPixelsIn(path), 40) << path;
        // Light pixels do not tell a letter from a placeholder, so the fonts are also asked for
        // some letters beyond ASCII.
        for (const char32_t glyph : {U'こ', U'안', U'你', U'ü', U'ñ', U'é'})
            EXPECT_TRUE(renderer->Fonts().HasGlyph(glyph)) << static_cast<std::uint32_t>(glyph);

        std::set<std::uint32_t> colours;
        for (int y = 0; y < kHeight; y += 7)
            for (int x = 0; x < kWidth; x += 7)
            {
                const Pixel p = image.At(x, y);
                // Keeps the top four bits of a channel, so 0xF8 and 0xFF count as one shade. The
                // parts form a 12-bit key: 255, 128, 0 becomes 0xF80.
                colours.insert((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4));
            }
        EXPECT_GT(colours.size(), 100u) << "not a blank picture";
    }

    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<FrameDrawer> drawer;
    engine::testing_support::TempFolder folder;
    std::filesystem::path png;
    RgbaImage image;
};

TEST_F(DemoSceneRender, OffscreenPictureShowsTheTextsAndTheObjects)
{
    std::string error;
    auto surface = OffscreenSurface::Create(kWidth, kHeight, &error);
    if (surface == nullptr)
        GTEST_SKIP() << "EGL's surfaceless platform is not available: " << error;
    Render(*surface);
    if (HasFatalFailure())
        return;
    ExpectTheDemoIsShown();
    // `surface` is local to this test while the renderer is a fixture member, so the renderer must
    // be gone before the body ends.
    drawer.reset();
    renderer.reset();
}

// Needs an X11 display; the suite runs it under a virtual X server (ctest label "display").
class DisplayDemoSceneRender : public DemoSceneRender
{
};

TEST_F(DisplayDemoSceneRender, WindowShowsTheTextsAndTheObjects)
{
    if (!IsDisplayAvailable())
        GTEST_SKIP() << "no display; runs under the virtual X server";
    SurfaceOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.vsync = false;
    options.resizable = false;
    std::string error;
    auto window = WindowSurface::Create(options, &error);
    // With a display present, a window that cannot be made is a failure and not a skip.
    ASSERT_NE(window, nullptr) << error;
    // The checks count on the fixed size, so another one would fail them even with a correct
    // drawing.
    if (window->Width() != kWidth || window->Height() != kHeight)
        GTEST_SKIP() << "the window manager gave another size";
    Render(*window);
    if (HasFatalFailure())
        return;
    ExpectTheDemoIsShown();
    drawer.reset();
    renderer.reset();
}

} // namespace
