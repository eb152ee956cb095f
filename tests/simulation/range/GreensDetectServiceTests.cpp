/*
 * Checks how the range decides whether a point is on a green, and that a ball's roll follows that
 * answer. The service casts a ray down onto the environment layer and reads the ground texture at
 * the hit, where a fully opaque texel means green; the game type and the practice area's targets
 * can decide before that. `CheckIsGreen` with two numbers takes feet from the tee, while
 * `CheckIsHit` takes scene coordinates in metres. The fixtures paint small grounds for single
 * rules, fly whole shots over them, and finally probe the range as it is built for the scene.
 */
#include "engine/EngineTestSupport.h"
#include "engine/assets/Mesh.h"
#include "engine/assets/Texture2D.h"
#include "engine/scene3d/Collider.h"
#include "engine/scene3d/LayerMask.h"
#include "engine/scene3d/MeshRenderer.h"
#include "games/practice/area/IPracticeAreaController.h"
#include "games/practice/fairways/DogTargetHelper.h"
#include "games/practice/settings/PracticeAreaSettingsView.h"
#include "simulation/flight/BallTrajectory.h"
#include "simulation/flight/CBallFlightManager.h"
#include "simulation/flight/GrassService.h"
#include "simulation/game/models/GameTypeModel.h"
#include "simulation/range/GreensDetectService.h"
#include "simulation/range/RangeEnvironment.h"
#include "simulation/range/RangeLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace simulation
{
namespace
{

using engine::Vector3;

// The layer number that the fixture registers under the service's environment layer name; grounds
// use it unless a test passes another.
constexpr int kLayer = 9;
// The scene position from which distances in feet are measured. Its x is the tee line, and the
// range runs along positive z.
const Vector3 kTee{118.5399f, 0.06167692f, 0.0f};

/// Inside a rectangle of fairway-target coordinates.
class BoxFairway : public games::practice::DogTargetHelper
{
  public:
    // Keeps the coordinates it was asked about, so a test can check the conversion as well as the
    // answer. The fields are mutable because the method is const.
    bool CheckTarget(float x, float y) const override
    {
        lastX = x;
        lastY = y;
        return x > 0.4f && x < 0.6f && y > 0.1f && y < 0.9f;
    }
    mutable float lastX = -1.0f;
    mutable float lastY = -1.0f;
};

/// The practice area's on flags as the settings screen reads them.
class TargetFlags final : public games::IPracticeAreaController
{
  public:
    void Setup() override {}
    bool IsTurnedOn() const override { return greens || fairway; }
    bool IsPracticeGreensTurnedOn() const override { return greens; }
    bool IsFairwaysTurnedOn() const override { return fairway; }
    void BallReadyToHit() override {}
    void BallStartedFlight() override {}
    void BallEndedFlight(engine::Transform&) override {}
    bool greens = false;
    bool fairway = false;
};

/// A flat ground square on the range layer whose texture is opaque only where `isGreen` says.
class GreenGround : public engine::testing::EngineTest
{
  protected:
    void SetUp() override
    {
        engine::LayerMask::SetLayerName(kLayer, std::string(GreensDetectService::kEnvironmentLayer));
        // An empty scene is enough: it only gives the objects created below a place to live.
        GetEngine().Scenes().Register("Ground", 0, [](engine::Scene&) {});
        ASSERT_TRUE(GetEngine().Scenes().LoadScene("Ground"));
        service = engine::SceneObject::Create("Detect")->AddComponent<GreensDetectService>();
        practiceArea = engine::SceneObject::Create("PracticeArea")->AddComponent<games::practice::PracticeAreaSettingsView>();
        // The service reads the target switches through this view, so changing `targets` later in
        // a test takes effect without a new `Init`.
        practiceArea->Setup(&targets, nullptr);
        service->Init(nullptr, &gameType, practiceArea);
        service->_dogTargetHelper = &fairway;
    }

    // Layer names are static state and would otherwise carry over into later tests.
    void TearDown() override { engine::LayerMask::Reset(); }

    /// A ground from (x0, z0) to (x1, z1) at height 0, its texture `size` texels square.
    engine::SceneObject* MakeGround(float x0, float z0, float x1, float z1, int size,
                                    const std::function<bool(float x, float z)>& isGreen, int layer = kLayer)
    {
        engine::MeshData data;
        data.positions = {{x0, 0.0f, z0}, {x1, 0.0f, z0}, {x1, 0.0f, z1}, {x0, 0.0f, z1}};
        // u grows with x and v with z, each from 0 to 1 over the ground, so texture columns follow
        // x and rows follow z.
        data.uvs = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
        // Both triangles are wound so that their normals point up, towards a ray that comes from
        // above.
        data.indices = {0, 3, 2, 0, 2, 1};
        auto mesh = std::make_shared<engine::Mesh>(std::move(data));
        engine::SceneObject* ground = engine::SceneObject::Create("Ground");
        ground->SetLayer(layer);
        ground->AddComponent<engine::MeshFilter>()->sharedMesh = mesh;
        ground->AddComponent<engine::MeshCollider>()->sharedMesh = mesh;
        auto texture = std::make_shared<engine::Texture2D>(size, size);
        // Keeps a lookup at the far edge from wrapping round to the opposite side.
        texture->wrapMode = engine::TextureWrapMode::Clamp;
        for (int row = 0; row < size; ++row)
            for (int col = 0; col < size; ++col)
            {
                // A texel is judged at its lower corner, not its middle. With 250 m over 512
                // columns, column 256 stands for x = 125 m.
                const float x = x0 + (x1 - x0) * static_cast<float>(col) / static_cast<float>(size);
                const float z = z0 + (z1 - z0) * static_cast<float>(row) / static_cast<float>(size);
                // Ground off the green gets alpha 128, not 0, so a check for merely non-zero alpha
                // would fail the tests.
                texture->SetPixel32(col, row, {90, 150, 60, static_cast<std::uint8_t>(isGreen(x, z) ? 255 : 128)});
            }
        ground->AddComponent<engine::MeshRenderer>()->sharedMaterial->mainTexture = texture;
        return ground;
    }

    GameTypeModel gameType;
    TargetFlags targets;
    games::practice::PracticeAreaSettingsView* practiceArea = nullptr;
    BoxFairway fairway;
    GreensDetectService* service = nullptr;
};

/// A green of radius 10 m centred 100 m down the range on the tee line.
bool CentreGreen(float x, float z) { return std::hypot(x - kTee.x, z - 100.0f) < 10.0f; }

TEST_F(GreenGround, GreensCountOnlyInFreePlayPracticeAndSkillsAssessment)
{
    // Texels are about 0.5 m by 0.7 m here, small against the 10 m radius, so rounding cannot
    // change the answers below.
    MakeGround(0.0f, -50.0f, 250.0f, 300.0f, 512, CentreGreen);
    const double downRangeFeet = 100.0 / 0.3048;
    struct Case
    {
        GAME_RULES_TYPE rules;
        bool green;
    };
    for (const Case c : {Case{GAME_RULES_TYPE::None, true}, Case{GAME_RULES_TYPE::Practice, true},
                         Case{GAME_RULES_TYPE::SkillsAssessment, true}, Case{GAME_RULES_TYPE::LongDrive, false},
                         Case{GAME_RULES_TYPE::ClosestToPin, false}, Case{GAME_RULES_TYPE::Bullseye, false},
                         Case{GAME_RULES_TYPE::BagMapping, false}, Case{GAME_RULES_TYPE::WedgeMatrix, false}})
    {
        gameType.SetCurrentGameType(c.rules);
        EXPECT_EQ(service->CheckIsGreen(0.0, downRangeFeet), c.green) << ToString(c.rules);
        // 50 m down the range is 40 m short of the green's edge, so it is not green in any mode.
        EXPECT_FALSE(service->CheckIsGreen(0.0, 50.0 / 0.3048)) << ToString(c.rules);
    }
}

TEST_F(GreenGround, FeetFromTheTeeTakeTheLateralCoordinateFirst)
{
    // A green 30 m right of the tee line, 60 m down the range.
    MakeGround(0.0f, -50.0f, 250.0f, 300.0f, 512,
               [](float x, float z) { return std::hypot(x - (kTee.x + 30.0f), z - 60.0f) < 5.0f; });
    EXPECT_TRUE(service->CheckIsGreen(30.0 / 0.3048, 60.0 / 0.3048));
    // The same numbers swapped mean 60 m right and 30 m down the range, well off the green. A
    // mix-up of the two arguments would therefore show.
    EXPECT_FALSE(service->CheckIsGreen(60.0 / 0.3048, 30.0 / 0.3048));
    const Vector3 converted = service->ConvertFromFeetToMeters(30.0 / 0.3048, 60.0 / 0.3048);
    EXPECT_NEAR(converted.x, kTee.x + 30.0f, 1e-3f);
    EXPECT_NEAR(converted.z, 60.0f, 1e-3f);
    EXPECT_FLOAT_EQ(converted.y, kTee.y);
    // The probe ray starts at the detection height and points down.
    EXPECT_FLOAT_EQ(service->LastRay().origin.y, service->_detectHeight);
    EXPECT_TRUE(service->LastRay().direction.Equals(Vector3::Down()));
}

TEST_F(GreenGround, PracticeAreaTargetsDecideBeforeTheTexture)
{
    // Nothing in the texture is green, so every true answer below comes from the practice targets.
    MakeGround(0.0f, -50.0f, 250.0f, 300.0f, 256, [](float, float) { return false; });
    gameType.SetCurrentGameType(GAME_RULES_TYPE::Practice);

    targets.greens = true;
    EXPECT_TRUE(service->CheckIsGreen(0.0, 300.0));
    // With only the greens target on, position does not matter: even 200 ft left and 10 ft out
    // counts as green.
    EXPECT_TRUE(service->CheckIsGreen(-200.0, 10.0));

    // With the fairway target on, its inside is fairway and everything else rolls as green.
    targets.fairway = true;
    EXPECT_FALSE(service->CheckIsGreen(0.0, 500.0));
    // u = (0 + 118.5399 + 64.34) / 365.76 = 0.5; v = 500 ft = 152.4 m / 365.76 = 0.41667
    EXPECT_NEAR(fairway.lastX, 0.5f, 1e-5f);
    EXPECT_NEAR(fairway.lastY, 0.416667f, 1e-5f);
    // 300 ft is 91.44 m, so u = (91.44 + 118.5399 + 64.34) / 365.76 = 0.75, beyond the shape's
    // limit of 0.6. Off the fairway means green here.
    EXPECT_TRUE(service->CheckIsGreen(300.0, 500.0));

    // The landing test asks the fairway shape for a hit at scene coordinates.
    EXPECT_TRUE(service->CheckIsHit({kTee.x, 0.0f, 150.0f}));
    EXPECT_FALSE(service->CheckIsHit({kTee.x + 60.0f, 0.0f, 150.0f}));
    const engine::Vector2 uv = GreensDetectService::ConvertToRelativePos({kTee.x + 60.0f, 0.0f, 150.0f});
    EXPECT_NEAR(uv.x, (kTee.x + 60.0f + 64.34f) / 365.76f, 1e-6f);
    EXPECT_NEAR(uv.y, 150.0f / 365.76f, 1e-6f);
}

TEST_F(GreenGround, TexelIsPickedByRoundingHalvesToEven)
{
    // An 8-texel-wide ground over x 0..8: u x width = x, so the hit at x = 2.5 reads column 2 and
    // x = 3.5 column 4.
    engine::SceneObject* ground = MakeGround(0.0f, 0.0f, 8.0f, 8.0f, 8, [](float, float) { return false; });
    auto texture = ground->GetComponent<engine::MeshRenderer>()->sharedMaterial->mainTexture;
    // Paints the whole column, so the rounding of the row has no influence on the column checks.
    const auto mark = [&](int column)
    {
        for (int row = 0; row < 8; ++row)
            texture->SetPixel32(column, row, {0, 0, 0, 255});
    };
    mark(2);
    // Column 2 is the only opaque one. Rounding halves up would read column 3 for x = 2.5 and miss
    // it.
    EXPECT_TRUE(service->CheckIsHit({2.5f, 0.0f, 4.2f}));
    EXPECT_FALSE(service->CheckIsHit({3.5f, 0.0f, 4.2f}));
    mark(4);
    // Truncation would read column 3 for x = 3.5. Together the two points rule out both truncation
    // and rounding halves up.
    EXPECT_TRUE(service->CheckIsHit({3.5f, 0.0f, 4.2f}));

    // Only an opaque texel counts: one step below full alpha does not.
    texture->SetPixel32(4, 4, {0, 0, 0, 254});
    EXPECT_FALSE(service->CheckIsHit({3.5f, 0.0f, 4.0f}));
}

TEST_F(GreenGround, MissingPiecesAnswerNotGreen)
{
    // Nothing under the point at all.
    EXPECT_FALSE(service->CheckIsHit({kTee.x, 0.0f, 100.0f}));

    // Ground on another layer is not probed.
    engine::SceneObject* other = MakeGround(
        0.0f, -50.0f, 250.0f, 300.0f, 64, [](float, float) { return true; }, 0);
    EXPECT_FALSE(service->CheckIsHit({kTee.x, 0.0f, 100.0f}));
    // Removed at once, so that the next ground is the only one under the point.
    engine::DestroyImmediate(other);

    // Ground more than the probe's length below the detection height.
    engine::SceneObject* low = MakeGround(0.0f, -50.0f, 250.0f, 300.0f, 64, [](float, float) { return true; });
    low->GetTransform().SetPosition({0.0f, -5.0f, 0.0f});
    EXPECT_FALSE(service->CheckIsHit({kTee.x, 0.0f, 100.0f}));
    low->GetTransform().SetPosition(Vector3::Zero());
    // Back at height 0 the same ground is found, which shows that depth alone caused the miss. It
    // also confirms a working setup before pieces are taken away.
    EXPECT_TRUE(service->CheckIsHit({kTee.x, 0.0f, 100.0f}));

    // Without a texture, and without a renderer.
    low->GetComponent<engine::MeshRenderer>()->sharedMaterial->mainTexture = nullptr;
    EXPECT_FALSE(service->CheckIsHit({kTee.x, 0.0f, 100.0f}));
    low->RemoveComponent<engine::MeshRenderer>();
    // Gives the removal of the renderer a frame to take effect before the probe.
    Step();
    EXPECT_FALSE(service->CheckIsHit({kTee.x, 0.0f, 100.0f}));
}

TEST_F(GreenGround, RenderProbeAnswersFromALaterFrame)
{
    auto* probe = engine::SceneObject::Create("Probe")->AddComponent<CameraFairwayDetect>();
    // Collecting the answers in a list shows how often the callback ran as well as what it was
    // told.
    std::vector<bool> answers;
    service->CheckIsGreen({10.0f, 0.0f, 20.0f}, [&answers](bool detected) { answers.push_back(detected); });
    EXPECT_EQ(answers, std::vector<bool>{false}) << "no probe: answered false at once";
    service->_fairwayDetect = probe;
    answers.clear();
    service->CheckIsGreen({10.0f, 0.0f, 20.0f}, [&answers](bool detected) { answers.push_back(detected); });
    // With a probe set, the callback is held back until a frame has run.
    EXPECT_TRUE(answers.empty());
    // The probe has been moved to 5 m above the point in question.
    EXPECT_TRUE(probe->GetTransform().Position().Equals({10.0f, 5.0f, 20.0f}));
    Step();
    // Nothing draws in a headless run: the point is not detected.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0]);
    Step();
    EXPECT_EQ(answers.size(), 1u) << "delivered once";
}

/// A driver shot over a ground probed for greens.
class GreenRoll : public GreenGround
{
  protected:
    // What is compared between shots: where the ball first comes down, where it stops, and the
    // roll. They are plain copies, so they outlive the flight manager.
    struct Landing
    {
        Vector3 firstBounce;
        Vector3 rest;
        double roll;
    };

    // Launch values are the same for every shot, so any difference between two landings comes from
    // the ground. The roll is read after the trajectory has been calculated.
    Landing Fly(GrassService& grassService, GrassModel& grassModel)
    {
        CBallFlightManager manager;
        manager.Init(&grassModel, &grassService);
        manager.CalculateCollision(150.0, 0.0, 2700.0, 0.0, 200.0, 10.5, 0.0f, 0.0f);
        const auto path = manager.CalculateFlightTrajectory(kTee, 150.0, 12.0, 2700.0, 0.0, 0.0);
        return {path->FirstBouncePosition(), path->EndPosition(), manager.Roll};
    }

    Landing FlyOn(GrassModel::GrassType ground, bool withProbe)
    {
        GrassModel grassModel;
        grassModel.ChangeDefaultMaterial(ground);
        // Without the probe the grass setting alone decides the roll; with it, the service can
        // report a green at the landing point. Model and service are new for each shot, so no shot
        // affects the next.
        GrassService grassService(withProbe ? service : nullptr, grassModel);
        return Fly(grassService, grassModel);
    }
};

TEST_F(GreenRoll, LandingOnAGreenRollsAsGreenWhateverTheGroundSetting)
{
    engine::EngineLog::SetMinimumLevel(engine::LogLevel::Warning);
    // Two reference shots without a probe: one on normal ground, one with the whole ground set to
    // green. The shots over painted ground are measured against these.
    const Landing plain = FlyOn(GrassModel::GrassType::GRASS_TYPE_NORMAL, false);
    const Landing allGreen = FlyOn(GrassModel::GrassType::GRASS_TYPE_GREEN, false);
    ASSERT_GT(plain.firstBounce.z, 100.0f);
    ASSERT_NE(plain.roll, allGreen.roll) << "the green must roll differently for the test to tell";

    // A long green round every bounce of the shot.
    const Vector3 centre = plain.firstBounce;
    engine::SceneObject* ground =
        MakeGround(-100.0f, -50.0f, 350.0f, 400.0f, 1024,
                   [centre](float x, float z) { return std::abs(x - centre.x) < 12.0f && z > centre.z - 8.0f; });
    gameType.SetCurrentGameType(GAME_RULES_TYPE::Practice);
    for (const auto setting : {GrassModel::GrassType::GRASS_TYPE_NORMAL, GrassModel::GrassType::GRASS_TYPE_SOFT,
                               GrassModel::GrassType::GRASS_TYPE_FIRM})
    {
        const Landing onGreen = FlyOn(setting, true);
        // All three settings must give exactly the all-green roll, so the setting has no say once
        // the ball is on a green.
        EXPECT_DOUBLE_EQ(onGreen.roll, allGreen.roll) << static_cast<int>(setting);
        EXPECT_TRUE(onGreen.rest.Equals(allGreen.rest)) << static_cast<int>(setting);
    }
    // The second ground covers the same area, so this one has to be gone before that is probed.
    engine::DestroyImmediate(ground);

    // The same green 25 m to the side: the shot keeps its own ground.
    MakeGround(-100.0f, -50.0f, 350.0f, 400.0f, 1024,
               [centre](float x, float z) { return std::abs(x - centre.x - 25.0f) < 12.0f && z > centre.z - 8.0f; });
    for (const auto setting : {GrassModel::GrassType::GRASS_TYPE_NORMAL, GrassModel::GrassType::GRASS_TYPE_FIRM})
    {
        const Landing beside = FlyOn(setting, true);
        const Landing own = FlyOn(setting, false);
        // A probe that finds no green must give the same roll as no probe at all.
        EXPECT_DOUBLE_EQ(beside.roll, own.roll) << static_cast<int>(setting);
        // Guards against a setting that happens to roll like a green, which would make the
        // comparison above prove nothing.
        EXPECT_NE(beside.roll, allGreen.roll) << static_cast<int>(setting);
    }
    engine::EngineLog::SetMinimumLevel(engine::LogLevel::Info);
}

} // namespace
} // namespace simulation

namespace simulation
{
namespace
{

/// The range as built for the scene: its ground's mask marks exactly its target greens.
class BuiltRangeGreens : public engine::testing::EngineTest
{
  protected:
    void SetUp() override
    {
        // The range is built inside the scene's load callback, so `range` is filled only once the
        // scene has loaded.
        GetEngine().Scenes().Register("Range", 0, [this](engine::Scene&) { range = RangeEnvironmentBuilder::Build(); });
        ASSERT_TRUE(GetEngine().Scenes().LoadScene("Range"));
        // There is no practice area here, so no target can decide ahead of the ground's mask.
        range.greensDetect->Init(nullptr, &gameType, nullptr);
    }

    void TearDown() override { engine::LayerMask::Reset(); }

    GameTypeModel gameType;
    RangeEnvironment range;
};

TEST_F(BuiltRangeGreens, EveryTargetGreenAndNothingElseIsGreen)
{
    for (const RangeGreen& green : RangeLayout::kGreens)
    {
        EXPECT_TRUE(range.greensDetect->CheckIsHit({green.x, 0.0f, green.z})) << green.z;
        // Probes each green at its centre, at 80 % of its half-width and 3 m past its edge. With a
        // half-width of 10 m that is 0, 8 and 13 m to the right, so a mask that is shifted or
        // scaled in x fails.
        EXPECT_TRUE(range.greensDetect->CheckIsHit({green.x + green.radiusX * 0.8f, 0.0f, green.z})) << green.z;
        EXPECT_FALSE(range.greensDetect->CheckIsHit({green.x + green.radiusX + 3.0f, 0.0f, green.z})) << green.z;
    }
    EXPECT_FALSE(range.greensDetect->CheckIsHit({RangeLayout::kTeeX, 0.0f, 0.0f})) << "tee";
    EXPECT_FALSE(range.greensDetect->CheckIsHit({RangeLayout::kTeeX + 60.0f, 0.0f, 300.0f})) << "rough";
    // The flag stands on a green.
    EXPECT_TRUE(range.greensDetect->CheckIsHit(range.pin->GetTransform().Position()));
}

} // namespace
} // namespace simulation
