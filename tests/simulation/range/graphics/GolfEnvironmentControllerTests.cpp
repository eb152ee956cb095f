/*
 * Runs the desktop and mobile graphics controllers over a built range and checks how a quality
 * level is measured, stored and applied. Asking a controller for its current level prepares it,
 * then either hands on the stored index or starts a benchmark that reports through a callback as
 * frames pass. Both controllers share one key-value store, one wait screen and the static quality
 * and render settings, so the fixture resets these around each test. A subscription records the
 * engine presets in the order they are applied, which shows where a benchmark stopped.
 */
#include "app/screens/PrepareSceneView.h"
#include "engine/EngineTestSupport.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/RenderSettings.h"
#include "engine/storage/KeyValueStore.h"
#include "simulation/camera/CameraPostEffects.h"
#include "simulation/range/RangeEnvironment.h"
#include "simulation/range/graphics/GolfMobileEnvironmentController.h"
#include "simulation/range/graphics/GolfPcEnvironmentController.h"
#include "simulation/range/graphics/PerformanceBenchmarkController.h"
#include "simulation/range/graphics/QualitySettings.h"
#include "simulation/range/sky/SkyCameraFog.h"
#include "simulation/range/sky/SkyRenderer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <map>
#include <optional>

namespace simulation
{
namespace
{

using Level = GolfEnvironmentsGraphicsQualityLevel;

/// The range's graphics controllers over the built range, with a store of their own.
class GraphicsLevels : public engine::testing::EngineTest
{
  protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name and process id keep the folders of tests running in parallel apart, so
        // none reads a level stored by another.
        folder = std::filesystem::path(::testing::TempDir()) /
                 ("graphics_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        store = std::make_unique<engine::KeyValueStore>(folder / "prefs.json");
        QualitySettings::Reset();
        // Subscribing after the reset keeps a change made by the reset itself out of the recorded
        // list.
        levelSubscription.emplace(QualitySettings::LevelChanged(),
                                  [this](int level, bool) { applied.push_back(level); });

        GetEngine().Scenes().Register("Range", 0, [this](engine::Scene&) { range = RangeEnvironmentBuilder::Build(); });
        ASSERT_TRUE(GetEngine().Scenes().LoadScene("Range"));
        pc = range.graphics;
        pc->SetStore(store.get());
        waitScreen = engine::SceneObject::Create("WaitScreen")->AddComponent<app::PrepareSceneView>();
        pc->WaitScreen = waitScreen;

        // The desktop controller comes with the built range, but this one is made by hand, so its
        // references must be filled in here. Preparation throws when a required one is missing.
        mobile = engine::SceneObject::Create("Mobile")->AddComponent<GolfMobileEnvironmentController>();
        mobile->SetStore(store.get());
        mobile->GolfMainCamera = range.camera;
        mobile->ReflectionProbe = engine::SceneObject::Find("ReflectionProbe");
        mobile->WaitScreen = waitScreen;
    }

    void TearDown() override
    {
        // The subscription ends before the settings are reset, so the reset is not recorded.
        // Further down, the store is destroyed before its folder is deleted.
        levelSubscription.reset();
        QualitySettings::Reset();
        engine::RenderSettings::Reset();
        engine::Time::SetTargetFrameRate(-1);
        store.reset();
        std::error_code ignored;
        // The error code overload keeps a failed cleanup from throwing out of the teardown.
        std::filesystem::remove_all(folder, ignored);
    }

    /// Runs the benchmark with frames as long as the applied engine preset's frame rate says.
    std::optional<int> Benchmark(GolfEnvironmentController& controller, const std::map<int, double>& fpsByPreset)
    {
        std::optional<int> result;
        controller.GetCurrentGraphicsQualityLevel([&result](int index) { result = index; });
        // The limit ends the loop if the callback never comes. The result then stays empty, which
        // callers catch with has_value.
        for (int frame = 0; frame < 5000 && !result; ++frame)
        {
            // The preset is looked up again each frame, so a level applied by the benchmark
            // changes the length of the next frame. At 40 frames per second a step lasts 0.025 s;
            // a preset absent from the map runs at 200, or 0.005 s.
            const auto it = fpsByPreset.find(QualitySettings::GetQualityLevel());
            Step(1.0 / (it != fpsByPreset.end() ? it->second : 200.0));
        }
        Step(); // the benchmark object goes at the end of the frame
        return result;
    }

    std::filesystem::path folder;
    std::unique_ptr<engine::KeyValueStore> store;
    RangeEnvironment range;
    GolfPcEnvironmentController* pc = nullptr;
    GolfMobileEnvironmentController* mobile = nullptr;
    app::PrepareSceneView* waitScreen = nullptr;
    std::vector<int> applied;
    // Optional, so that it can be opened and closed at chosen points in SetUp and TearDown instead
    // of living as long as the fixture.
    std::optional<engine::ScopedSubscription<int, bool>> levelSubscription;
};

TEST_F(GraphicsLevels, BenchmarkStopsAtTheLevelWhoseCheckFirstFails)
{
    // Desktop presets 0 (lowest) .. 4: the third level measured runs below 45 frames per second.
    const auto result = Benchmark(*pc, {{0, 120.0}, {1, 90.0}, {2, 40.0}, {3, 30.0}, {4, 20.0}});
    ASSERT_TRUE(result.has_value());
    // Presets 0 and 1 run at 120 and 90 and pass; preset 2 runs at 40, below 45, and ends the
    // search. The result is the failing level itself, not the last one that passed.
    EXPECT_EQ(*result, 2);
    EXPECT_EQ(pc->GolfEnvirGraphQualLevel(), Level::PcMedium);
    EXPECT_EQ(applied, (std::vector<int>{0, 1, 2}));
    // The default of -1 tells a missing key apart from a stored level 0.
    EXPECT_EQ(store->GetInt(GolfEnvironmentController::kGraphicsLevelKey, -1), 2);
    EXPECT_EQ(waitScreen->WaitProcessCounter(), 0) << "raised once, lowered once";
    EXPECT_EQ(waitScreen->MessageKey(), "Graphics_PerformanceTest");
    EXPECT_EQ(engine::SceneObject::Find("GraphicsBenchmark"), nullptr);
    EXPECT_EQ(engine::Time::TargetFrameRate(), GolfEnvironmentController::kPcTargetFrameRate);
}

TEST_F(GraphicsLevels, BenchmarkExtremes)
{
    // Never 45 frames per second: the lowest level.
    auto result = Benchmark(*pc, {{0, 30.0}});
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, 0);
    // The first check already fails and there is no lower level to fall back to, so nothing beyond
    // preset 0 is applied.
    EXPECT_EQ(applied, (std::vector<int>{0}));
    EXPECT_EQ(waitScreen->WaitProcessCounter(), 0);

    // Every measured level fast: the maximum, applied without a measurement of its own.
    store->DeleteKey(GolfEnvironmentController::kGraphicsLevelKey);
    applied.clear();
    result = Benchmark(*pc, {{0, 200.0}, {1, 200.0}, {2, 200.0}, {3, 200.0}, {4, 5.0}});
    ASSERT_TRUE(result.has_value());
    // Preset 4 is given 5 frames per second, which would fail a check. Getting 4 back shows that
    // the maximum follows from level 3 passing.
    EXPECT_EQ(*result, 4);
    EXPECT_EQ(applied, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(waitScreen->WaitProcessCounter(), 0);
}

TEST_F(GraphicsLevels, MobileBenchmarkUsesTheMobileLevels)
{
    const auto result = Benchmark(*mobile, {{5, 100.0}, {6, 70.0}, {7, 40.0}});
    ASSERT_TRUE(result.has_value());
    // The result is an index within the mobile family, not the preset number: the mobile presets
    // begin at 5, so stopping at preset 7 gives 7 - 5 = 2.
    EXPECT_EQ(*result, 2);
    EXPECT_EQ(mobile->GolfEnvirGraphQualLevel(), Level::MobileMedium);
    EXPECT_EQ(applied, (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(engine::Time::TargetFrameRate(), GolfEnvironmentController::kMobileTargetFrameRate);
}

TEST_F(GraphicsLevels, StoredIndexIsHandedOnWithoutApplyingAnything)
{
    store->SetInt(GolfEnvironmentController::kGraphicsLevelKey, 3);
    std::optional<int> result;
    pc->GetCurrentGraphicsQualityLevel([&result](int index) { result = index; });
    // No frame has been run, so the callback must have been called before the request returned.
    EXPECT_EQ(result, 3);
    EXPECT_TRUE(applied.empty());
    EXPECT_EQ(engine::SceneObject::Find("GraphicsBenchmark"), nullptr);
    // The target frame rate is set on this path too, although no benchmark ran.
    EXPECT_EQ(engine::Time::TargetFrameRate(), GolfEnvironmentController::kPcTargetFrameRate);
}

TEST_F(GraphicsLevels, DesktopLevelsSwitchSkyFogTreesAndEffects)
{
    pc->GetCurrentGraphicsQualityLevel({}); // prepares: finds the effects on the camera
    Step();
    pc->SetGraphicsQualityLevel(Level::PcLow);
    Step();
    EXPECT_EQ(store->GetInt(GolfEnvironmentController::kGraphicsLevelKey, -1), 0);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    // At the low level the camera clears to the engine's skybox, with the sun light and
    // exponential fog on, while the sky object is inactive. The medium level below turns the clear
    // mode, sky object and sun light round, so both directions of the switch are covered.
    EXPECT_EQ(range.camera->clearFlags, engine::CameraClearFlags::Skybox);
    EXPECT_FALSE(range.sky->Owner().ActiveSelf());
    EXPECT_TRUE(pc->_sunLight->ActiveSelf());
    EXPECT_TRUE(engine::RenderSettings::fog);
    EXPECT_EQ(engine::RenderSettings::fogMode, engine::FogMode::Exponential);
    EXPECT_FLOAT_EQ(engine::RenderSettings::fogDensity, 0.00012f);
    EXPECT_FALSE(range.detailedTrees->ActiveSelf());
    EXPECT_FALSE(range.meshTrees->ActiveSelf());
    EXPECT_TRUE(range.optimizedTrees->ActiveSelf());
    EXPECT_FALSE(range.camera->GetComponent<Bloom>()->IsEnabled());
    EXPECT_FALSE(range.camera->GetComponent<SkyCameraFog>()->IsEnabled());
    EXPECT_EQ(range.sky->EffectsHolder(), nullptr);

    pc->SetGraphicsQualityLevel(Level::PcMedium);
    Step();
    EXPECT_EQ(store->GetInt(GolfEnvironmentController::kGraphicsLevelKey, -1), 2);
    EXPECT_EQ(range.camera->clearFlags, engine::CameraClearFlags::SolidColor);
    EXPECT_TRUE(range.sky->Owner().ActiveSelf());
    EXPECT_NE(range.sky->EffectsHolder(), nullptr);
    EXPECT_FALSE(pc->_sunLight->ActiveSelf());
    EXPECT_TRUE(range.meshTrees->ActiveSelf());
    EXPECT_FALSE(range.detailedTrees->ActiveSelf());
    EXPECT_TRUE(range.camera->GetComponent<Bloom>()->IsEnabled());
    EXPECT_TRUE(range.camera->GetComponent<VignetteAndChromaticAberration>()->IsEnabled());

    pc->SetGraphicsQualityLevel(Level::PcMaximum);
    // No frame runs after this change, so the stored index, preset, trees and far plane must all
    // be updated within the call.
    EXPECT_EQ(store->GetInt(GolfEnvironmentController::kGraphicsLevelKey, -1), 4);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 4);
    EXPECT_TRUE(range.detailedTrees->ActiveSelf());
    EXPECT_FLOAT_EQ(range.camera->farClipPlane, QualitySettings::kPresets[4].farClipPlane);
}

TEST_F(GraphicsLevels, MobileLevelsSwitchPresetsAndEffects)
{
    mobile->GetCurrentGraphicsQualityLevel({});
    Step();
    struct Case
    {
        Level level;
        int preset;
        // Also the expected state of the vignette, which switches together with bloom.
        bool bloom;
        // Covers both FXAA and Antialiasing.
        bool smoothing;
        int index;
    };
    // The levels go from highest to lowest, so each effect is first seen on and then has to be
    // switched off. The preset is the index plus 5 throughout: high is index 3 and preset 8.
    for (const Case c : {Case{Level::MobileMaximum, 9, true, true, 4}, Case{Level::MobileHigh, 8, false, true, 3},
                         Case{Level::MobileMedium, 7, false, false, 2},
                         Case{Level::MobileMediumLow, 6, false, false, 1}, Case{Level::MobileLow, 5, false, false, 0}})
    {
        mobile->SetGraphicsQualityLevel(c.level);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.preset);
        EXPECT_EQ(range.camera->GetComponent<Bloom>()->IsEnabled(), c.bloom);
        EXPECT_EQ(range.camera->GetComponent<VignetteAndChromaticAberration>()->IsEnabled(), c.bloom);
        EXPECT_EQ(range.camera->GetComponent<FXAA>()->IsEnabled(), c.smoothing);
        EXPECT_EQ(range.camera->GetComponent<Antialiasing>()->IsEnabled(), c.smoothing);
        EXPECT_EQ(store->GetInt(GolfEnvironmentController::kGraphicsLevelKey, -1), c.index);
    }
}

TEST_F(GraphicsLevels, LevelsOutsideTheFamilyFail)
{
    pc->GetCurrentGraphicsQualityLevel({});
    // A mobile level is stored by the base step, then refused by the desktop variant.
    EXPECT_THROW(pc->SetGraphicsQualityLevel(Level::MobileHigh), std::out_of_range);
    // The store keeps 3, the index of the refused level, because writing comes before the check.
    // The exception does not undo it.
    EXPECT_EQ(store->GetInt(GolfEnvironmentController::kGraphicsLevelKey, -1), 3);
    EXPECT_THROW(mobile->SetGraphicsQualityLevel(Level::PcLow), std::out_of_range);
    // A cast can bring in a number that names no level, so 10 and -1 must end in the same
    // exception as a level of the wrong family.
    EXPECT_THROW(pc->SetGraphicsQualityLevel(static_cast<Level>(10)), std::out_of_range);
    EXPECT_THROW(pc->SetGraphicsQualityLevel(static_cast<Level>(-1)), std::out_of_range);
}

TEST_F(GraphicsLevels, MissingSceneReferencesFailPreparation)
{
    pc->_sunLight = nullptr;
    EXPECT_THROW(pc->GetCurrentGraphicsQualityLevel({}), UnassignedReferenceException);
    mobile->ReflectionProbe = nullptr;
    // Written as a try block because EXPECT_THROW checks only the type, and the message matters
    // here as well.
    try
    {
        mobile->GetCurrentGraphicsQualityLevel({});
        ADD_FAILURE() << "no failure";
    }
    catch (const UnassignedReferenceException& error)
    {
        EXPECT_STREQ(error.what(), "Not all object fields are assigned");
    }
}

TEST(QualityIndex, HighestLevelsStoreFourLowestZero)
{
    // Both families map onto the same scale from 0 to 4, which lets one stored key serve either
    // controller. No fixture is needed, as the conversion uses neither the engine nor the store.
    EXPECT_EQ(ToQualityIndex(Level::PcMaximum), 4);
    EXPECT_EQ(ToQualityIndex(Level::MobileMaximum), 4);
    EXPECT_EQ(ToQualityIndex(Level::PcHigh), 3);
    EXPECT_EQ(ToQualityIndex(Level::MobileMediumLow), 1);
    EXPECT_EQ(ToQualityIndex(Level::PcLow), 0);
    EXPECT_EQ(ToQualityIndex(Level::MobileLow), 0);
}

} // namespace
} // namespace simulation
