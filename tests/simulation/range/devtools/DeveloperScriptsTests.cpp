/*
 * Exercises the developers' scripts against a range that is built afresh for each test. Loading
 * the scene runs the range builder, whose result is kept in the fixture. A test then adds one
 * script to an object, calls it directly or runs a frame, and reads the effect back from the
 * camera, the scene groups or the generated mesh. Quality, render and frame rate settings are
 * static state shared between tests, so the fixture's destructor puts them back.
 */
#include "engine/EngineTestSupport.h"
#include "engine/scene/Transform.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/scene3d/RenderSettings.h"
#include "simulation/camera/CameraPostEffects.h"
#include "simulation/range/RangeEnvironment.h"
#include "simulation/range/devtools/CameraPVEController.h"
#include "simulation/range/devtools/GamePerformanceTestController.h"
#include "simulation/range/devtools/TracerShadowTest.h"
#include "simulation/range/graphics/QualitySettings.h"

#include <gtest/gtest.h>

namespace simulation
{
namespace
{

using Group = GamePerformanceTestController::Group;

/// The built range, for the scripts of the developers' test scenes.
class DeveloperScripts : public engine::testing::EngineTest
{
  protected:
    DeveloperScripts()
    {
        GetEngine().Scenes().Register("Range", 0, [this](engine::Scene&) { range = RangeEnvironmentBuilder::Build(); });
        // Loading runs the callback registered above, so the pointers in range are filled only
        // from here on. The check is an EXPECT because GoogleTest's fatal assertions cannot be
        // used in a constructor.
        EXPECT_TRUE(GetEngine().Scenes().LoadScene("Range"));
    }
    ~DeveloperScripts() override
    {
        QualitySettings::Reset();
        engine::RenderSettings::Reset();
        engine::Time::SetTargetFrameRate(-1);
    }

    RangeEnvironment range;
};

TEST_F(DeveloperScripts, PerformanceTestButtonsSwitchEffectsGroupsAndCameraPlaces)
{
    auto* controller = engine::SceneObject::Create("PerformanceTest")->AddComponent<GamePerformanceTestController>();
    EXPECT_EQ(engine::Time::TargetFrameRate(), 300) << "set when created";
    controller->BindRangeGroups(range);

    auto* bloom = range.camera->GetComponent<Bloom>();
    auto* vignette = range.camera->GetComponent<VignetteAndChromaticAberration>();
    // The starting state is read instead of assumed, so the toggle check holds whether the builder
    // leaves bloom on or off.
    const bool bloomWas = bloom->IsEnabled();
    controller->ToggleBloom();
    EXPECT_NE(bloom->IsEnabled(), bloomWas);
    controller->ToggleVignetteAndChromaticAberration();
    controller->ToggleVignetteAndChromaticAberration();
    EXPECT_TRUE(vignette->IsEnabled()) << "two presses give the effect back";
    controller->ToggleColorCorrectionCurves(); // the range camera has no grading: nothing happens

    // Groups the range has switch; the ones it lacks stay unbound and their buttons do nothing.
    EXPECT_EQ(controller->GroupObject(Group::Terrain), range.ground);
    EXPECT_EQ(controller->GroupObject(Group::LandscapeTrees), range.detailedTrees);
    EXPECT_EQ(controller->GroupObject(Group::StandardLandscapeTrees), range.meshTrees);
    EXPECT_NE(controller->GroupObject(Group::Light), nullptr);
    for (const Group absent : {Group::Lake, Group::RangeBuilding, Group::SecondTerrain, Group::TerrainMesh,
                               Group::Horizon, Group::BuildingFlowers})
    {
        EXPECT_EQ(controller->GroupObject(absent), nullptr);
        // There is no expectation for this call: the test passes if toggling an unbound group
        // returns without a failure.
        controller->ToggleGroup(absent);
    }
    controller->ToggleGroup(Group::Terrain);
    EXPECT_FALSE(range.ground->ActiveSelf());
    controller->ToggleGroup(Group::Terrain);
    EXPECT_TRUE(range.ground->ActiveSelf());
    controller->ToggleTerrainTreesAndFoliage();
    EXPECT_FALSE(controller->terrainDrawsTreesAndFoliage);

    // The camera takes the place's position and rotation, then hangs below it where it is.
    engine::SceneObject* place = engine::SceneObject::Create("CameraPlace2");
    place->GetTransform().SetPosition({100.0f, 12.0f, 40.0f});
    place->GetTransform().SetRotation(engine::Quaternion::Euler(20.0f, 45.0f, 0.0f));
    // The rotation and the scale of 2 make a wrong reparenting visible. If the camera kept (100,
    // 12, 40) as its local position under this place, it would be scaled to (200, 24, 80), rotated
    // and offset, far from where it belongs.
    place->GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
    controller->cameraPlaces[1] = place;
    controller->MoveCameraTo(1);
    EXPECT_EQ(range.cameraObject->Parent(), place);
    EXPECT_EQ(range.cameraObject->GetTransform().Position(), place->GetTransform().Position());
    EXPECT_EQ(range.cameraObject->GetTransform().Forward(), place->GetTransform().Forward());
    controller->MoveCameraTo(2); // an empty place
    controller->MoveCameraTo(3); // no such place
    EXPECT_EQ(range.cameraObject->Parent(), place);
}

TEST_F(DeveloperScripts, CameraPVEControllerSwitchesBloomAndVignetteOffAtStart)
{
    // The script goes on the camera's own object, and a frame runs before the effects are checked,
    // so they need not be off as soon as the component is added.
    range.cameraObject->AddComponent<CameraPVEController>();
    Step();
    EXPECT_FALSE(range.camera->GetComponent<Bloom>()->IsEnabled());
    EXPECT_FALSE(range.camera->GetComponent<VignetteAndChromaticAberration>()->IsEnabled());
}

TEST_F(DeveloperScripts, TracerShadowTestBuildsItsRibbonEveryFrame)
{
    auto* object = engine::SceneObject::Create("TracerShadowTest");
    auto* ribbon = object->AddComponent<TracerShadowTest>();
    ribbon->material = engine::Material::Ribbon("Shadow");
    Step();
    const auto* filter = object->GetComponent<engine::MeshFilter>();
    ASSERT_NE(filter, nullptr);
    ASSERT_NE(filter->sharedMesh, nullptr);
    // The pointer is copied, so it still names the first frame's mesh after the filter has been
    // given another one.
    const auto first = filter->sharedMesh;
    EXPECT_EQ(first->name, "MyOwnObject");
    const engine::MeshData& data = first->Data();
    EXPECT_EQ(data.positions.size(), 6u);
    // Six vertices form three pairs, which makes two quads of two triangles each. The first quad
    // is 0 3 1 and 0 2 3; adding 2 to each index gives the second, 2 5 3 and 2 4 5. That is 4 × 3
    // = 12 indices.
    EXPECT_EQ(data.indices, (std::vector<std::uint32_t>{0, 3, 1, 0, 2, 3, 2, 5, 3, 2, 4, 5}));
    EXPECT_EQ(ribbon->Triangles.size(), 12u);
    ASSERT_EQ(data.normals.size(), 6u);
    for (const auto& normal : data.normals)
        EXPECT_EQ(normal, engine::Vector3::Up()) << "the strip lies flat on the ground, facing up";
    EXPECT_EQ(data.uvs[5], (engine::Vector2{1.0f, 1.0f}));
    EXPECT_EQ(object->GetComponent<engine::MeshRenderer>()->sharedMaterial, ribbon->material);
    Step();
    EXPECT_NE(filter->sharedMesh, first) << "a new mesh every frame";
}

} // namespace
} // namespace simulation
