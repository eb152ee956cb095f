// First: its functions name GoogleTest's namespace before the engine's test namespace exists.
#include "engine/render/RenderTestSupport.h"

#include "engine/EngineTestSupport.h"
#include "engine/draw/FrameDrawer.h"
#include "engine/draw/PanoramaCapture.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/MeshRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace engine
{
namespace
{

using rendertest::IsDominant;

/// Coloured boxes on four sides of a camera at the origin that looks down +z.
class OffscreenPanoramaCaptureTest : public testing::EngineTest
{
  protected:
    void SetUp() override
    {
        surface = rendertest::MakeOffscreen(64, 64);
        if (surface == nullptr)
            GTEST_SKIP() << "EGL's surfaceless platform is not available on this machine";
        renderer = std::make_unique<Renderer>(*surface);
        drawer = std::make_unique<FrameDrawer>(*renderer);
        auto* cameraObject = SceneObject::Create("Camera");
        camera = cameraObject->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = {0.2f, 0.2f, 0.2f, 1.0f};
        AddBox({0.0f, 0.0f, 5.0f}, {0.0f, 1.0f, 0.0f, 1.0f});  // ahead: green
        AddBox({5.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 1.0f});  // right: red
        AddBox({-5.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 1.0f}); // left: blue
        AddBox({0.0f, 0.0f, -5.0f}, {1.0f, 1.0f, 0.0f, 1.0f}); // behind: yellow
        AddBox({0.0f, 5.0f, 0.0f}, {1.0f, 0.0f, 1.0f, 1.0f});  // above: magenta
        Step();
    }
    void TearDown() override
    {
        drawer.reset();
        renderer.reset();
        surface.reset();
    }

    static void AddBox(Vector3 position, Color color)
    {
        SceneObject* box = Primitives::Create(PrimitiveType::Cube);
        box->GetTransform().SetPosition(position);
        box->GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
        Material& material = box->GetComponent<MeshRenderer>()->GetMaterial();
        material.color = color;
        material.lit = false;
    }

    std::unique_ptr<OffscreenSurface> surface;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<FrameDrawer> drawer;
    Camera* camera = nullptr;
};

TEST_F(OffscreenPanoramaCaptureTest, MapsEveryDirectionRoundTheCameraAndJoinsBehindIt)
{
    const auto panorama = PanoramaCapture::Capture(*drawer, *camera, 256);
    ASSERT_TRUE(panorama.has_value());
    ASSERT_EQ(panorama->width, 256);
    ASSERT_EQ(panorama->height, 128);
    const int horizon = 64;
    EXPECT_TRUE(IsDominant(panorama->At(128, horizon), 1)) << "ahead in the middle";
    EXPECT_TRUE(IsDominant(panorama->At(192, horizon), 0)) << "to the right at three quarters";
    EXPECT_TRUE(IsDominant(panorama->At(64, horizon), 2)) << "to the left at one quarter";
    const auto behindLeft = panorama->At(1, horizon);
    const auto behindRight = panorama->At(254, horizon);
    EXPECT_GT(behindLeft[0], 200);
    EXPECT_GT(behindLeft[1], 200);
    EXPECT_LT(behindLeft[2], 60) << "behind, at both edges";
    EXPECT_EQ(behindLeft, behindRight);
    const auto above = panorama->At(100, 2);
    EXPECT_GT(above[0], 200);
    EXPECT_GT(above[2], 200) << "straight up along the top row";

    // The edges meet: the first and last columns differ no more than neighbouring columns do.
    long seam = 0;
    for (int y = 0; y < panorama->height; ++y)
        for (std::size_t c = 0; c < 3; ++c)
            seam += std::abs(panorama->At(0, y)[c] - panorama->At(255, y)[c]);
    EXPECT_LT(static_cast<double>(seam) / (panorama->height * 3), 4.0);

    // Turning the camera turns the panorama: heading right puts the red box in the middle.
    camera->GetTransform().SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    const auto turned = PanoramaCapture::Capture(*drawer, *camera, 256);
    ASSERT_TRUE(turned.has_value());
    EXPECT_TRUE(IsDominant(turned->At(128, horizon), 0));
}

} // namespace
} // namespace engine
