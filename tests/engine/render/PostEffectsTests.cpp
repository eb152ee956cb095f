#include "engine/math/Quaternion.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTestSupport.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdlib>

namespace engine
{
namespace
{

using rendertest::Pixel;

constexpr int kWidth = 320;
constexpr int kHeight = 240;

/// Pictures of small unlit scenes with and without each pass, compared pixel by pixel.
class OffscreenPostEffectsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        _surface = rendertest::MakeOffscreen(kWidth, kHeight);
        if (_surface == nullptr)
            GTEST_SKIP() << "EGL's surfaceless platform is not available on this machine";
        _renderer = std::make_unique<Renderer>(*_surface);
        ASSERT_TRUE(_renderer->IsDrawing());
        _box = _renderer->CreateMesh(PrimitiveMeshes::Box());
    }
    void TearDown() override
    {
        _renderer.reset();
        _surface.reset();
    }

    /// A camera 3 m in front of the origin on a plain background.
    static SceneFrame Scene(Color background)
    {
        SceneFrame scene;
        scene.camera.position = {0.0f, 0.0f, -3.0f};
        scene.camera.clearColor = background;
        return scene;
    }

    void AddBox(SceneFrame& scene, Vector3 position, Vector3 scale, float rollDegrees, Color color) const
    {
        MeshInstance box{_box, Matrix4x4::TRS(position, Quaternion::Euler(0.0f, 0.0f, rollDegrees), scale), {}};
        box.material.color = color;
        box.material.lit = false;
        box.material.fog = false;
        scene.meshes.push_back(box);
    }

    RgbaImage Draw(const SceneFrame& scene, bool withInterface = false)
    {
        _renderer->BeginFrame();
        if (withInterface)
            _renderer->InterfaceDrawList().AddRectFilled(ImVec2(0, 0), ImVec2(20, 20), IM_COL32(0, 255, 0, 255));
        _renderer->Render(scene);
        auto frame = _renderer->ReadPixels();
        EXPECT_TRUE(frame.has_value());
        return frame.value_or(RgbaImage{});
    }

    /// Pixels of a row span that are neither background nor object: the edge's blend.
    static int MixedPixels(const RgbaImage& image, int row)
    {
        int mixed = 0;
        for (int x = 0; x < image.width; ++x)
        {
            const int value = image.At(x, row)[1];
            if (value > 25 && value < 230)
                ++mixed;
        }
        return mixed;
    }

    std::unique_ptr<OffscreenSurface> _surface;
    std::unique_ptr<Renderer> _renderer;
    MeshId _box;
};

TEST_F(OffscreenPostEffectsTest, BloomSpreadsAGlowAroundBrightPartsOnly)
{
    SceneFrame scene = Scene({0.1f, 0.1f, 0.1f, 1.0f});
    AddBox(scene, {0.0f, 0.0f, 0.0f}, {0.3f, 0.3f, 0.3f}, 0.0f, Color::White());
    // A dim box that stays below the threshold.
    AddBox(scene, {-1.2f, 0.0f, 0.0f}, {0.3f, 0.3f, 0.3f}, 0.0f, {0.5f, 0.5f, 0.5f, 1.0f});
    const RgbaImage plain = Draw(scene);
    scene.effects.bloom.enabled = true;
    scene.effects.bloom.threshold = 0.5f;
    scene.effects.bloom.intensity = 1.5f;
    const RgbaImage bloom = Draw(scene);

    // The bright box spans about 12 pixels either side of the centre; 4 pixels beside it the glow shows.
    const int centreX = kWidth / 2;
    const int centreY = kHeight / 2;
    EXPECT_EQ(plain.At(centreX + 16, centreY)[0], 26) << "background without the glow";
    EXPECT_GT(bloom.At(centreX + 16, centreY)[0], 26 + 10);
    EXPECT_GT(bloom.At(centreX + 16, centreY)[0], bloom.At(centreX + 40, centreY)[0] + 4) << "the glow fades outwards";
    EXPECT_EQ(bloom.At(5, 5), plain.At(5, 5)) << "far from anything bright nothing changes";

    const auto [dimX, dimY] = rendertest::ProjectToPixel(scene.camera, {-1.2f, 0.0f, 0.0f}, kWidth, kHeight);
    EXPECT_NEAR(bloom.At(dimX, dimY)[0], plain.At(dimX, dimY)[0], 3) << "grey below the threshold does not glow";
}

TEST_F(OffscreenPostEffectsTest, VignetteDarkensTheCornersAndShiftsColoursAtTheEdges)
{
    SceneFrame scene = Scene({0.6f, 0.6f, 0.6f, 1.0f});
    // A white box towards the top-right corner, whose edges show the colour shift.
    AddBox(scene, {1.1f, 0.8f, 0.0f}, {0.4f, 0.4f, 0.4f}, 0.0f, Color::White());
    const RgbaImage plain = Draw(scene, true);
    scene.effects.vignette.enabled = true;
    scene.effects.vignette.intensity = 0.2f;
    scene.effects.vignette.chromaticAberration = 0.4f;
    const RgbaImage vignette = Draw(scene, true);

    const Pixel centre = vignette.At(kWidth / 2, kHeight / 2);
    EXPECT_NEAR(centre[1], plain.At(kWidth / 2, kHeight / 2)[1], 2) << "the centre keeps its brightness";
    const Pixel corner = vignette.At(kWidth - 1, kHeight - 1);
    // At a corner the brightness falls to 1 - 2 x 0.2 = 0.6 of the plain picture's.
    EXPECT_NEAR(corner[1], plain.At(kWidth - 1, kHeight - 1)[1] * 0.6, 4);
    EXPECT_LT(vignette.At(kWidth / 2, kHeight - 1)[1], centre[1]) << "edges are darkened less than the corners";
    EXPECT_GT(vignette.At(kWidth / 2, kHeight - 1)[1], corner[1]);
    EXPECT_EQ(vignette.At(10, 10), (Pixel{0, 255, 0, 255})) << "the interface is drawn over the effects";

    int shifted = 0;
    for (int y = 0; y < kHeight / 2; ++y)
        for (int x = kWidth / 2; x < kWidth; ++x)
        {
            const Pixel p = vignette.At(x, y);
            if (std::abs(p[0] - p[2]) > 20)
                ++shifted;
        }
    EXPECT_GT(shifted, 20) << "red and blue part at the box's edges";
}

TEST_F(OffscreenPostEffectsTest, FxaaAndMultisamplingSmoothTheEdges)
{
    SceneFrame scene = Scene({0.0f, 0.0f, 0.0f, 1.0f});
    AddBox(scene, {0.0f, 0.0f, 0.0f}, {1.2f, 1.2f, 0.1f}, 20.0f, Color::White());
    const RgbaImage plain = Draw(scene);
    scene.effects.fxaa = true;
    const RgbaImage fxaa = Draw(scene);
    scene.effects.fxaa = false;
    scene.effects.multisampling = 4;
    const RgbaImage multisampled = Draw(scene);

    int plainMixed = 0, fxaaMixed = 0, multisampledMixed = 0;
    for (int row = kHeight / 2 - 40; row < kHeight / 2 + 40; row += 4)
    {
        plainMixed += MixedPixels(plain, row);
        fxaaMixed += MixedPixels(fxaa, row);
        multisampledMixed += MixedPixels(multisampled, row);
    }
    EXPECT_EQ(plainMixed, 0) << "without smoothing an edge is black or white";
    EXPECT_GT(fxaaMixed, 20);
    EXPECT_GT(multisampledMixed, 20);
    EXPECT_EQ(multisampled.At(kWidth / 2, kHeight / 2)[1], 255) << "inside the box nothing changes";
}

} // namespace
} // namespace engine
