/*
 * Draws the built range without a window and judges the pixels that come back. One test compares
 * pictures of the same view at the lowest and highest graphics levels with single effects switched
 * off, and the other takes a panorama and checks its name, size, seam and format. The fixture
 * loads the scene, aims the camera and reads pictures back, stepping the engine before it draws so
 * that each picture shows the settings just made. Quality settings, render settings and the log
 * level are shared by the whole process, so they are put back after each test.
 */
#include "engine/EngineTestSupport.h"
#include "engine/draw/FrameDrawer.h"
#include "engine/input/InputQueue.h"
#include "engine/io/Paths.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/PngFile.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/RenderSettings.h"
#include "engine/storage/KeyValueStore.h"
#include "simulation/camera/CGolfCamera.h"
#include "simulation/camera/CameraPostEffects.h"
#include "simulation/range/RangeEnvironment.h"
#include "simulation/range/devtools/Create360ScreenShot.h"
#include "simulation/range/graphics/GolfPcEnvironmentController.h"
#include "simulation/range/graphics/QualitySettings.h"
#include "simulation/range/sky/SkyRenderer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace simulation
{
namespace
{

using Level = GolfEnvironmentsGraphicsQualityLevel;

// The pixel loops, the corner patches and the limits on changed pixels are all worked out from
// these two sizes.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

/// The built range drawn offscreen at 1280 x 720 from the tee, turned towards the sun.
class OffscreenGraphicsLevelPictures : public engine::testing::EngineTest
{
  protected:
    // A machine without a usable surface skips the test instead of failing it. TearDown still runs
    // after a skip, with the pointers created further down still null, which reset() accepts.
    void SetUp() override
    {
        std::string error;
        surface = engine::OffscreenSurface::Create(kWidth, kHeight, &error);
        if (surface == nullptr)
            GTEST_SKIP() << "EGL's surfaceless platform is not available: " << error;
        renderer = std::make_unique<engine::Renderer>(*surface);
        ASSERT_TRUE(renderer->IsDrawing());
        drawer = std::make_unique<engine::FrameDrawer>(*renderer);
        engine::EngineLog::SetMinimumLevel(engine::LogLevel::Warning);
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        folder = std::filesystem::path(::testing::TempDir()) / ("graphics_pictures_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        store = std::make_unique<engine::KeyValueStore>(folder / "prefs.json");
        store->SetInt(GolfEnvironmentController::kGraphicsLevelKey, 4); // no frame-rate benchmark here

        // The scene callback fills `range` while the scene loads, so its pointers can be used only
        // after LoadScene has returned.
        GetEngine().Scenes().Register("Range", 0, [this](engine::Scene&) { range = RangeEnvironmentBuilder::Build(); });
        ASSERT_TRUE(GetEngine().Scenes().LoadScene("Range"));
        // The store goes in before the level is asked for, so that the level 4 written above can
        // be found.
        range.graphics->SetStore(store.get());
        range.graphics->GetCurrentGraphicsQualityLevel({});
        // The camera is aimed by hand: towards the sun, with the horizon across the lower part.
        range.golfCamera->SetEnabled(false);
        SkyRenderer* sky = engine::SceneObject::FindObjectOfType<SkyRenderer>();
        ASSERT_NE(sky, nullptr);
        // The sun's direction is negated to look towards it, and the height is then cut to 0.4. A
        // sun 30 degrees up, (0, 0.5, 0.866), gives a view along (0, 0.2, 0.866), about 13 degrees
        // up, so the sun stands some 17 degrees above the middle of the picture and the ground
        // stays in view.
        const engine::Vector3 toSun = (sky->sunDirection * -1.0f).Normalized();
        const engine::Vector3 view = engine::Vector3{toSun.x, toSun.y * 0.4f, toSun.z}.Normalized();
        range.cameraObject->GetTransform().SetRotation(engine::Quaternion::LookRotation(view));
    }

    // Releases in the reverse order of creation: the drawer was built on the renderer and the
    // renderer on the surface. The store goes before the folder that holds its file.
    void TearDown() override
    {
        drawer.reset();
        renderer.reset();
        surface.reset();
        QualitySettings::Reset();
        engine::RenderSettings::Reset();
        engine::EngineLog::SetMinimumLevel(engine::LogLevel::Info);
        store.reset();
        // The error code overload keeps a failed removal from throwing out of the teardown.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // A failed read is recorded as a test failure and gives an empty image, so the caller carries
    // on instead of stopping here.
    engine::RgbaImage Picture()
    {
        Step();
        drawer->DrawFrame();
        auto pixels = renderer->ReadPixels();
        EXPECT_TRUE(pixels.has_value());
        return pixels.value_or(engine::RgbaImage{});
    }

    /// The picture at `level` with the effects the test switches off, back on afterwards.
    engine::RgbaImage PictureAt(Level level, bool bloom = true, bool vignette = true, bool multisampling = true)
    {
        // The level is set first because the enabled states read next must be those that hold at
        // this level.
        range.graphics->SetGraphicsQualityLevel(level);
        auto* bloomEffect = range.camera->GetComponent<Bloom>();
        auto* vignetteEffect = range.camera->GetComponent<VignetteAndChromaticAberration>();
        const bool bloomWas = bloomEffect->IsEnabled();
        const bool vignetteWas = vignetteEffect->IsEnabled();
        // The flags can only switch an effect off. One that is already off at this level stays off
        // even when the flag is true, which keeps the default arguments right for the lowest
        // level.
        bloomEffect->SetEnabled(bloomWas && bloom);
        vignetteEffect->SetEnabled(vignetteWas && vignette);
        // The sample count is saved whether or not it is changed, so the restore below needs no
        // condition. One sample per pixel means no multisampling.
        const int samples = engine::CameraEffects::QualityMultisampling();
        if (!multisampling)
            engine::CameraEffects::SetQualityMultisampling(1);
        engine::RgbaImage picture = Picture();
        // Several pictures are taken in a row at the same level, and each call takes the states it
        // finds as its starting point, so a switched-off effect must not leak into the next
        // picture.
        bloomEffect->SetEnabled(bloomWas);
        vignetteEffect->SetEnabled(vignetteWas);
        engine::CameraEffects::SetQualityMultisampling(samples);
        return picture;
    }

    // Averages one channel, green by default, over a square of `size` pixels a side. The square
    // must lie wholly inside the image and `size` must be above zero.
    static double Mean(const engine::RgbaImage& image, int left, int top, int size, int channel = 1)
    {
        double sum = 0.0;
        for (int y = top; y < top + size; ++y)
            for (int x = left; x < left + size; ++x)
                sum += image.At(x, y)[static_cast<std::size_t>(channel)];
        return sum / (size * size);
    }

    std::unique_ptr<engine::OffscreenSurface> surface;
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::FrameDrawer> drawer;
    std::filesystem::path folder;
    std::unique_ptr<engine::KeyValueStore> store;
    RangeEnvironment range;
};

// The equality at the lowest level is byte for byte, although the engine steps between the two
// pictures. It therefore also needs a scene in which nothing visible moves from one step to the
// next.
TEST_F(OffscreenGraphicsLevelPictures, TheHighestLevelDrawsItsEffectsAndTheLowestNone)
{
    const engine::RgbaImage lowest = PictureAt(Level::PcLow);
    const engine::RgbaImage lowestPlain = PictureAt(Level::PcLow, false, false, false);
    EXPECT_EQ(lowest.pixels, lowestPlain.pixels) << "no effect acts at the lowest level";

    // Each of the three further pictures lacks exactly one effect, so its difference from
    // `highest` belongs to that effect alone.
    const engine::RgbaImage highest = PictureAt(Level::PcMaximum);
    const engine::RgbaImage noBloom = PictureAt(Level::PcMaximum, false, true, true);
    const engine::RgbaImage noVignette = PictureAt(Level::PcMaximum, true, false, true);
    const engine::RgbaImage noMultisampling = PictureAt(Level::PcMaximum, true, true, false);
    EXPECT_NE(highest.pixels, lowest.pixels);
    // These pictures go to the build folder, not the temporary one, so they outlive the teardown
    // and can be looked at afterwards.
    const auto artefacts = std::filesystem::path(MORVANE_BINARY_DIR) / "test-artifacts" / "range";
    std::filesystem::create_directories(artefacts);
    EXPECT_TRUE(engine::PngFile::Write(lowest, artefacts / "graphics_level_0.png"));
    EXPECT_TRUE(engine::PngFile::Write(highest, artefacts / "graphics_level_4.png"));

    // The sun: the centre of the brightest pixels of the sky.
    int brightest = 0;
    // The picture without bloom is searched, since a glow would blur the sun's edge. Only the
    // upper half counts, because the camera was aimed to have the sun there.
    for (int y = 0; y < kHeight / 2; ++y)
        for (int x = 0; x < kWidth; ++x)
        {
            const auto p = noBloom.At(x, y);
            brightest = std::max(brightest, p[0] + p[1] + p[2]);
        }
    double sunX = 0.0, sunY = 0.0, sunPixels = 0.0;
    // Pixels within 6 of the brightest sum count as sun: with a brightest sum of 765, those from
    // 759 up. Their mean position is the centre.
    for (int y = 0; y < kHeight / 2; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (const auto p = noBloom.At(x, y); p[0] + p[1] + p[2] >= brightest - 6)
            {
                sunX += x;
                sunY += y;
                sunPixels += 1.0;
            }
    ASSERT_GT(sunPixels, 20.0) << "the sun is in view";
    sunX /= sunPixels;
    sunY /= sunPixels;
    // The radius of a disc with the same area as the counted pixels: 1256 pixels give about 20.
    const double sunRadius = std::sqrt(sunPixels / 3.14159);
    // Bloom: a ring just outside the sun is brighter with it than without it.
    double withGlow = 0.0, withoutGlow = 0.0;
    int ring = 0;
    // The ring runs from 6 to 30 pixels outside the sun, so a radius of 20 takes distances from 26
    // to 50. The gap of 6 keeps the sun's own soft edge out of the sums.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
        {
            const double distance = std::hypot(x - sunX, y - sunY);
            if (distance < sunRadius + 6.0 || distance > sunRadius + 30.0)
                continue;
            withGlow += highest.At(x, y)[2];
            withoutGlow += noBloom.At(x, y)[2];
            ++ring;
        }
    ASSERT_GT(ring, 0);
    EXPECT_GT(withGlow / ring, withoutGlow / ring + 4.0) << "the glow round the sun";

    // Vignette: every corner darker, the centre as it was.
    constexpr int kPatch = 24;
    // Each corner must lose more than a fifth of its green: a mean of 100 without the vignette has
    // to fall below 80 with it.
    for (const auto [left, top] : {std::pair{0, 0}, std::pair{kWidth - kPatch, 0}, std::pair{0, kHeight - kPatch},
                                   std::pair{kWidth - kPatch, kHeight - kPatch}})
        EXPECT_LT(Mean(highest, left, top, kPatch), Mean(noVignette, left, top, kPatch) * 0.8)
            << "corner at " << left << ", " << top;
    // The middle patch begins at column 628 and row 400, a little below the centre of the picture,
    // and may differ by 3 levels at most.
    EXPECT_NEAR(Mean(highest, kWidth / 2 - 12, kHeight / 2 + 40, kPatch),
                Mean(noVignette, kWidth / 2 - 12, kHeight / 2 + 40, kPatch), 3.0);

    // Multisampling: edges change, flat areas do not.
    int changedEdges = 0;
    // Pixels are four bytes, so i + 1 is the green one, and a change counts above 24 levels. The
    // upper limit below is a twentieth of 921600 pixels, 46080.
    for (std::size_t i = 0; i < highest.pixels.size(); i += 4)
        if (std::abs(static_cast<int>(highest.pixels[i + 1]) - static_cast<int>(noMultisampling.pixels[i + 1])) > 24)
            ++changedEdges;
    EXPECT_GT(changedEdges, 200) << "smoothed edges";
    EXPECT_LT(changedEdges, kWidth * kHeight / 20) << "only edges change";
}

// Takes one picture through the method and a second through the key, after a step that shows that
// nothing is taken unasked.
TEST_F(OffscreenGraphicsLevelPictures, PanoramaOnRequestAndOnTheKeyK)
{
    engine::EngineLog::SetMinimumLevel(engine::LogLevel::Info); // the capture reports on the developer console
    engine::Paths::SetDataFolder(folder);
    auto* capture = engine::SceneObject::Create("Create360ScreenShot")->AddComponent<Create360ScreenShot>();
    capture->renderCam = range.camera;
    Step();
    EXPECT_TRUE(capture->LastShot().empty()) << "nothing without a request";

    capture->TakeHiResShot();
    Step();
    // The path is copied because the second capture further down changes what LastShot() returns.
    // The data folder is reset before the first ASSERT, so a failure there cannot leave it
    // redirected for later tests.
    const std::filesystem::path shot = capture->LastShot();
    engine::Paths::Reset();
    ASSERT_FALSE(shot.empty());
    EXPECT_EQ(shot.parent_path(), folder);
    const std::string name = shot.filename().string();
    // "screen_1024x1024_" then the local time as yyyy-MM-dd_HH-mm-ss, then ".png".
    EXPECT_EQ(name.rfind("screen_1024x1024_", 0), 0u) << name;
    // Only the length of the time is checked, as its value changes from run to run: 17 characters
    // of prefix, 19 of time and 4 of extension make 40.
    EXPECT_EQ(name.size(), std::string("screen_1024x1024_2024-01-01_12-00-00.png").size()) << name;
    EXPECT_TRUE(Logged("Took screenshot to: " + shot.string()));
    const auto panorama = engine::PngFile::Read(shot);
    ASSERT_TRUE(panorama.has_value());
    EXPECT_EQ(panorama->width, 1024);
    // A full turn across and half a turn from top to bottom give a picture twice as wide as it is
    // high, even though the file name says 1024x1024.
    EXPECT_EQ(panorama->height, 512);
    // The left and right edges join: they differ no more than two neighbouring columns.
    double seam = 0.0, neighbours = 0.0;
    for (int y = 0; y < panorama->height; ++y)
        for (std::size_t c = 0; c < 3; ++c)
        {
            seam += std::abs(panorama->At(0, y)[c] - panorama->At(1023, y)[c]);
            neighbours += std::abs(panorama->At(511, y)[c] - panorama->At(512, y)[c]);
        }
    // Both sums cover 512 rows of 3 channels, 1536 values. The second limit adds one level for
    // each value, so that a picture whose middle columns are identical does not demand a perfect
    // seam.
    EXPECT_LT(seam / (panorama->height * 3), 4.0);
    EXPECT_LT(seam, neighbours * 2.0 + panorama->height * 3);
    EXPECT_FALSE(capture->takeHiResShot) << "the request is cleared";

    engine::Paths::SetDataFolder(folder);
    capture->encodeAsJPEG = true;
    GetEngine().Input().Inject(engine::InputEvent::KeyDown('k'));
    Step();
    engine::Paths::Reset();
    // If the file cannot be opened, the two bytes stay zero and the checks fail. They would also
    // fail on the earlier PNG, so passing shows that the key took a new picture.
    std::ifstream jpeg(capture->LastShot(), std::ios::binary);
    unsigned char magic[2] = {};
    jpeg.read(reinterpret_cast<char*>(magic), 2);
    EXPECT_EQ(magic[0], 0xFF);
    EXPECT_EQ(magic[1], 0xD8) << "a JPEG picture";
}

} // namespace
} // namespace simulation
