#include "engine/draw/FrameDrawer.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/PngFile.h"
#include "engine/render/Renderer.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/RenderSettings.h"
#include "games/practice/PracticeTargetsTestSupport.h"
#include "games/practice/area/PracticeFieldTextures.h"
#include "games/practice/fairways/DogTargetHelper.h"
#include "games/practice/fairways/FairwaysController.h"
#include "games/practice/greens/PracticeGreensController.h"
#include "simulation/camera/CGolfCamera.h"
#include "simulation/range/graphics/QualitySettings.h"

#include <filesystem>

namespace games::practice
{
namespace
{

using engine::Vector3;
using F = PracticeAreaFieldType;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr float kYd = FairwaysSettings::kYardsToMeters;
constexpr float kTeeX = simulation::RangeLayout::kTeeX;

std::filesystem::path ArtefactFolder()
{
    const auto folder = std::filesystem::path(MORVANE_BINARY_DIR) / "test-artifacts" / "practice";
    std::filesystem::create_directories(folder);
    return folder;
}

struct Rgb
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
};

/// The range with its practice targets drawn offscreen from the range camera's start place, the
/// view a player has before the first shot.
class OffscreenPracticeTargets : public testing::PracticeTargetsScene
{
  protected:
    void SetUp() override
    {
        std::string error;
        surface = engine::OffscreenSurface::Create(kWidth, kHeight, &error);
        if (surface == nullptr)
            GTEST_SKIP() << "EGL's surfaceless platform is not available: " << error;
        renderer = std::make_unique<engine::Renderer>(*surface);
        ASSERT_TRUE(renderer->IsDrawing());
        drawer = std::make_unique<engine::FrameDrawer>(*renderer);
        PracticeTargetsScene::SetUp();
        range.golfCamera->SetFlightsModel(&flights);
        Steps(2);
    }

    void TearDown() override
    {
        drawer.reset();
        renderer.reset();
        surface.reset();
        simulation::QualitySettings::Reset();
        engine::RenderSettings::Reset();
        PracticeTargetsScene::TearDown();
    }

    void Draw(const std::string& name)
    {
        Step();
        drawer->DrawFrame();
        auto image = renderer->ReadPixels();
        ASSERT_TRUE(image.has_value());
        picture = std::move(*image);
        std::string error;
        EXPECT_TRUE(engine::PngFile::Write(picture, ArtefactFolder() / (name + ".png"), &error)) << error;
    }

    /// The mean colour of the 5 pixels of one row round a ground point as the camera sees it: far
    /// down the range one row spans metres of ground.
    [[nodiscard]] Rgb AtGround(float x, float z) const
    {
        const Vector3 screen = range.camera->WorldToScreenPoint({x, 0.02f, z});
        EXPECT_GT(screen.z, 0.0f);
        const int cx = static_cast<int>(screen.x);
        const int cy = kHeight - 1 - static_cast<int>(screen.y);
        EXPECT_TRUE(cx >= 2 && cy >= 2 && cx < kWidth - 2 && cy < kHeight - 2) << x << ", " << z;
        Rgb sum;
        for (int dx = -2; dx <= 2; ++dx)
        {
            const auto p = picture.At(std::clamp(cx + dx, 0, kWidth - 1), cy);
            sum.r += p[0] / 5.0f;
            sum.g += p[1] / 5.0f;
            sum.b += p[2] / 5.0f;
        }
        return sum;
    }

    std::unique_ptr<engine::OffscreenSurface> surface;
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::FrameDrawer> drawer;
    engine::RgbaImage picture;
};

TEST_F(OffscreenPracticeTargets, TargetGreenShowsItsShapeOverThePlainRough)
{
    PracticeGreensController greens(nullptr, &flights, &gameModel, &grass, holder);
    greens.Setup(&area);
    ASSERT_TRUE(greens.ApplySettings({F::Easy1, 80.0f, 80.0f, false}));
    Draw("TargetGreenEasy1");

    const float size = PracticeGreensController::GetFieldSize(F::Easy1).x;
    const float z = 80.0f * kYd;
    const Rgb centre = AtGround(kTeeX, z);
    const Rgb rough = AtGround(kTeeX + 0.75f * size, z);
    // The picture's corner lies off the green's outline: transparent, the rough shows through.
    ASSERT_FALSE(PracticeFieldTextures::IsOnGreen(F::Easy1, 0.04f, 0.96f));
    const Rgb corner = AtGround(kTeeX - 0.46f * size, z + 0.46f * size);
    EXPECT_GT(centre.g, centre.r + 40.0f) << "green";
    EXPECT_GT(centre.g, rough.g + 35.0f) << "the green is brighter than the rough around it";
    EXPECT_NEAR(corner.g, rough.g, 25.0f) << "outside the outline the rough shows";
    EXPECT_NEAR(corner.r, rough.r, 25.0f);
}

TEST_F(OffscreenPracticeTargets, DogLegFairwayBendsWhereItsShapeSays)
{
    FairwaysController fairways(nullptr, &gameModel, holder);
    fairways.Setup(&area);
    ASSERT_TRUE(fairways.ApplySettings({F::Easy3, 100.0f})); // bends towards larger x
    Draw("DogLegEasy3");

    const float bendZ = 100.0f * kYd;
    const auto along = [&](float metres, float side) {
        return std::pair{kTeeX + side * metres * 0.5f, bendZ + metres * 0.8660254f};
    };
    const Rgb firstLeg = AtGround(kTeeX, 80.0f * kYd);
    const Rgb besideFirstLeg = AtGround(kTeeX - 45.0f, 80.0f * kYd);
    const auto [inX, inZ] = along(50.0f, 1.0f);
    const auto [outX, outZ] = along(50.0f, -1.0f);
    const Rgb secondLeg = AtGround(inX, inZ);
    const Rgb mirror = AtGround(outX, outZ);

    // What is drawn agrees with the hit test at each point.
    const auto inside = [&](float x, float z)
    {
        return targets.dogTargetHelper->CheckTarget(
            simulation::GreensDetectService::ConvertToRelativePos({x, 0.0f, z}).x,
            simulation::GreensDetectService::ConvertToRelativePos({x, 0.0f, z}).y);
    };
    ASSERT_TRUE(inside(kTeeX, 80.0f * kYd));
    ASSERT_FALSE(inside(kTeeX - 45.0f, 80.0f * kYd));
    ASSERT_TRUE(inside(inX, inZ));
    ASSERT_FALSE(inside(outX, outZ));
    EXPECT_GT(firstLeg.g, besideFirstLeg.g + 30.0f) << "fairway is brighter than the rough";
    EXPECT_GT(secondLeg.g, mirror.g + 25.0f) << "the second leg turns right, not left";
    EXPECT_GT(secondLeg.g, secondLeg.r + 40.0f);
}

} // namespace
} // namespace games::practice
