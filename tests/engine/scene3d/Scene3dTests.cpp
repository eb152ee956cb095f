#include "engine/EngineTestSupport.h"
#include "engine/assets/Texture2D.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/LayerMask.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/scene3d/Physics.h"
#include "engine/scene3d/TrailRenderer.h"
#include "engine/scene3d/VideoPlayer.h"
#include "engine/support/TempFolder.h"
#include "engine/ui/Screen.h"

#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <string_view>
#include <vector>

namespace engine::testing
{
namespace
{

class Scene3dTest : public EngineTest
{
  protected:
    Scene3dTest()
    {
        LayerMask::Reset();
        LayerMask::SetLayerName(8, "Ground");
        Screen::SetSize(800, 600);
    }
    ~Scene3dTest() override { LayerMask::Reset(); }
};

TEST_F(Scene3dTest, DownwardRayReportsThePointAndTextureCoordinateOfATexturedPlane)
{
    // A 10 m plane centred at (100, 0, 50): uv (0, 0) at its (-x, -z) corner, (1, 1) at (+x, +z).
    SceneObject* ground = Primitives::Create(PrimitiveType::Plane, "Green");
    ground->SetLayer(LayerMask::NameToLayer("Ground"));
    ground->GetTransform().SetPosition({100.0f, 0.0f, 50.0f});
    auto texture = std::make_shared<Texture2D>(2, 2);
    texture->SetPixel32(1, 1, {255, 0, 0, 255}); // the +x, +z quarter is red
    ground->GetComponent<MeshRenderer>()->GetMaterial().mainTexture = texture;

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({102.5f, 30.0f, 53.0f}, Vector3::Down(), hit, 100.0f, LayerMask::GetMask({"Ground"})));
    EXPECT_NEAR(hit.point.x, 102.5f, 1e-4f);
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
    EXPECT_NEAR(hit.distance, 30.0f, 1e-4f);
    EXPECT_NEAR(hit.textureCoord.x, 0.75f, 1e-4f);
    EXPECT_NEAR(hit.textureCoord.y, 0.8f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    EXPECT_EQ(hit.GameObject(), ground);
    const Color red =
        texture->GetPixel(static_cast<int>(hit.textureCoord.x * 2), static_cast<int>(hit.textureCoord.y * 2));
    EXPECT_EQ(red, Color::Red());

    EXPECT_FALSE(Physics::Raycast({102.5f, 30.0f, 53.0f}, Vector3::Down(), hit, 100.0f, LayerMask::GetMask({"Water"})))
        << "other layers are not hit";
    EXPECT_FALSE(Physics::Raycast({102.5f, 30.0f, 53.0f}, Vector3::Down(), hit, 20.0f, LayerMask::GetMask({"Ground"})))
        << "too short";
    EXPECT_FALSE(Physics::Raycast({120.0f, 30.0f, 53.0f}, Vector3::Down(), hit)) << "beside the plane";
    ground->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({102.5f, 30.0f, 53.0f}, Vector3::Down(), hit)) << "inactive objects are not hit";
}

TEST_F(Scene3dTest, NearestColliderWinsAndBoxesAndSpheresAreHit)
{
    SceneObject* box = Primitives::Create(PrimitiveType::Cube, "Box");
    box->GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    SceneObject* ball = Primitives::Create(PrimitiveType::Sphere, "Ball");
    ball->GetTransform().SetPosition({0.0f, 4.0f, 0.0f});
    const auto hits = Physics::RaycastAll({0.0f, 10.0f, 0.0f}, Vector3::Down());
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].GameObject(), ball);
    EXPECT_NEAR(hits[0].point.y, 4.5f, 1e-4f);
    EXPECT_EQ(hits[1].GameObject(), box);
    EXPECT_NEAR(hits[1].point.y, 1.5f, 1e-4f);
    box->SetLayer(LayerMask::kIgnoreRaycastLayer);
    EXPECT_EQ(Physics::RaycastAll({0.0f, 10.0f, 0.0f}, Vector3::Down()).size(), 1u);
}

TEST(Texture2DTest, BilinearReadsBlendTexelCentresAndWrapOrClamp)
{
    Texture2D texture(2, 1);
    texture.SetPixel(0, 0, Color::Black());
    texture.SetPixel(1, 0, Color::White());
    struct Case
    {
        float u;
        TextureWrapMode wrap;
        float expected;
    };
    for (const Case& c : {Case{0.25f, TextureWrapMode::Clamp, 0.0f}, Case{0.5f, TextureWrapMode::Clamp, 0.5f},
                          Case{0.75f, TextureWrapMode::Clamp, 1.0f}, Case{1.0f, TextureWrapMode::Clamp, 1.0f},
                          Case{0.0f, TextureWrapMode::Clamp, 0.0f}, Case{0.0f, TextureWrapMode::Repeat, 0.5f},
                          Case{1.25f, TextureWrapMode::Repeat, 0.0f}})
    {
        texture.wrapMode = c.wrap;
        EXPECT_NEAR(texture.GetPixelBilinear(c.u, 0.5f).r, c.expected, 1e-5f) << c.u;
    }
    EXPECT_EQ(texture.GetPixel(5, 0), texture.GetPixel(1, 0)) << "repeat wraps pixel reads too";
    const RgbaImage image = texture.ToImage();
    EXPECT_EQ(image.At(1, 0), (std::array<std::uint8_t, 4>{255, 255, 255, 255}));
}

TEST_F(Scene3dTest, CameraMapsWorldPointsToTheViewportAndBack)
{
    SceneObject* object = SceneObject::Create("Camera");
    object->GetTransform().SetPosition({0.0f, 2.0f, -10.0f});
    auto* camera = object->AddComponent<Camera>();
    object->SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), camera);
    const Vector3 ahead = camera->WorldToViewportPoint({0.0f, 2.0f, 0.0f});
    EXPECT_NEAR(ahead.x, 0.5f, 1e-5f);
    EXPECT_NEAR(ahead.y, 0.5f, 1e-5f);
    EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
    const Vector3 world{3.0f, 4.0f, 5.0f};
    const Vector3 back = camera->ViewportToWorldPoint(camera->WorldToViewportPoint(world));
    EXPECT_NEAR(Vector3::Distance(back, world), 0.0f, 1e-3f);
}

TEST_F(Scene3dTest, TrailSamplesAsItMovesAndForgetsOldPoints)
{
    SceneObject* object = SceneObject::Create("Ball");
    auto* trail = object->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.5f;
    trail->widthCurve = FloatCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    trail->widthMultiplier = 0.2f;
    for (int frame = 1; frame <= 20; ++frame)
    {
        object->GetTransform().SetPosition({0.0f, 0.0f, 0.25f * frame}); // 0.25 m a frame
        Step();
    }
    // Points every other frame over the last 0.5 s (30 frames would be more than the 20 run).
    EXPECT_EQ(trail->PositionCount(), 11);
    const TrailRibbon ribbon = trail->Ribbon();
    ASSERT_GE(ribbon.points.size(), 2u);
    EXPECT_NEAR(ribbon.points.front().position.z, 5.0f, 1e-4f) << "the head is the object";
    EXPECT_NEAR(ribbon.points.front().width, 0.2f, 1e-5f);
    EXPECT_NEAR(ribbon.points.back().width, 0.0f, 1e-5f);
    Steps(40); // standing still: every point grows old
    EXPECT_EQ(trail->PositionCount(), 1);
}

TEST_F(Scene3dTest, TrailSwitchedOffAndOnKeepsWhatItDrew)
{
    SceneObject* object = SceneObject::Create("Ball");
    auto* trail = object->AddComponent<TrailRenderer>();
    trail->time = std::numeric_limits<float>::infinity();
    for (int frame = 1; frame <= 10; ++frame)
    {
        object->GetTransform().SetPosition({0.0f, 0.0f, 1.0f * frame});
        Step();
    }
    const int drawn = trail->PositionCount();
    trail->SetEnabled(false);
    object->GetTransform().SetPosition({0.0f, 0.0f, 20.0f}); // not sampled while off
    Step();
    trail->SetEnabled(true);
    EXPECT_EQ(trail->PositionCount(), drawn + 1) << "the old points stay; the trail goes on from here";
    trail->Clear();
    Step();
    EXPECT_EQ(trail->PositionCount(), 1);
}

// The main camera is worked out again only after a camera or a tag changed, and always answers
// the first enabled camera tagged "MainCamera".
TEST_F(Scene3dTest, MainCameraFollowsEveryCameraChange)
{
    const auto makeCamera = [](const char* name)
    {
        SceneObject* object = SceneObject::Create(name);
        object->SetTag("MainCamera");
        return object->AddComponent<Camera>();
    };
    Camera* first = makeCamera("First");
    Camera* second = makeCamera("Second");
    Camera* third = makeCamera("Third");
    third->Owner().SetActive(false);
    ASSERT_EQ(Camera::Main(), first);
    const std::uint64_t lookups = Camera::MainLookups();
    for (int i = 0; i < 100; ++i)
        (void)Camera::Main();
    EXPECT_EQ(Camera::MainLookups(), lookups) << "nothing changed: no new lookup";

    struct Change
    {
        const char* what;
        std::function<void()> apply;
        Camera* expected;
    };
    const Change changes[] = {
        {"the first camera is disabled", [&] { first->SetEnabled(false); }, second},
        {"the second loses its tag", [&] { second->Owner().SetTag("Untagged"); }, nullptr},
        {"the first is enabled again", [&] { first->SetEnabled(true); }, first},
        {"the first's object is switched off", [&] { first->Owner().SetActive(false); }, nullptr},
        {"the second is tagged again", [&] { second->Owner().SetTag("MainCamera"); }, second},
        {"the first's object is back", [&] { first->Owner().SetActive(true); }, second},
        {"the second is destroyed", [&] { DestroyImmediate(&second->Owner()); }, first},
        {"a third camera comes on", [&] { third->Owner().SetActive(true); }, first},
        {"the first is destroyed", [&] { DestroyImmediate(&first->Owner()); }, third},
    };
    for (const Change& change : changes)
    {
        change.apply();
        EXPECT_EQ(Camera::Main(), change.expected) << change.what;
    }
    EXPECT_EQ(Camera::AllCameras(), std::vector<Camera*>{third});
}

TEST_F(Scene3dTest, VideoPlayerStandInKeepsTimeAndReportsItsEvents)
{
    auto* video = SceneObject::Create("Video")->AddComponent<VideoPlayer>();
    std::vector<std::string> events;
    video->prepareCompleted.Subscribe([&events](VideoPlayer&) { events.push_back("prepared"); });
    video->started.Subscribe([&events](VideoPlayer&) { events.push_back("started"); });
    video->loopPointReached.Subscribe([&events](VideoPlayer&) { events.push_back("end"); });
    video->errorReceived.Subscribe([&events](VideoPlayer&, const std::string&) { events.push_back("error"); });

    video->url = "no/such/video.mp4";
    video->Play();
    EXPECT_EQ(events, (std::vector<std::string>{"error"}));

    events.clear();
    const testing_support::TempFolder folder;
    const auto file = folder.Path() / "video.mp4";
    std::ofstream(file) << "stand-in";
    video->url = file.string();
    video->length = 1.0f;
    video->Play();
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"prepared", "started"}));
    Steps(30);
    EXPECT_NEAR(video->Time(), 0.5, 1e-6);
    EXPECT_EQ(video->Frame(), 15);
    Steps(30);
    EXPECT_FALSE(video->IsPlaying());
    EXPECT_EQ(events.back(), "end");
    EXPECT_NE(video->GetTexture(), nullptr);
}

} // namespace
} // namespace engine::testing
