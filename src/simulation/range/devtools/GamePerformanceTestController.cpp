/*
 * Lets test buttons change what the range draws, so that the cost of single effects and scene
 * groups can be compared. `BindRangeGroups` fills the references from a built range; the toggles
 * and `MoveCameraTo` then work on whatever is bound and skip what is null.
 */
#include "simulation/range/devtools/GamePerformanceTestController.h"

#include "engine/core/Time.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene3d/Camera.h"
#include "simulation/camera/CameraPostEffects.h"
#include "simulation/range/RangeEnvironment.h"
#include "simulation/range/graphics/GolfPcEnvironmentController.h"

namespace simulation
{

namespace
{

// Flips the effect's current enabled state, so two calls restore it; a camera that lacks the
// effect is left unchanged.
template <typename T> void ToggleEffect(engine::Camera* camera)
{
    if (camera == nullptr)
        return;
    if (auto* effect = camera->GetComponent<T>())
        effect->SetEnabled(!effect->IsEnabled());
}

} // namespace

void GamePerformanceTestController::Awake() { engine::Time::SetTargetFrameRate(kTargetFrameRate); }

void GamePerformanceTestController::RemapReferences(const engine::CloneMap& map)
{
    gameCamera = map.Remap(gameCamera.Get());
    for (auto& group : groups)
        group = map.Remap(group.Get());
    for (auto& place : cameraPlaces)
        place = map.Remap(place.Get());
}

void GamePerformanceTestController::BindRangeGroups(const RangeEnvironment& range)
{
    // The enum value is the array index, so the order of `Group` must match how `groups` is filled
    // in the scene.
    const auto bind = [this](Group group, engine::SceneObject* object)
    { groups[static_cast<std::size_t>(group)] = object; };
    // These four entries are overwritten even when the range's object is null; the other groups
    // keep what they had.
    bind(Group::LandscapeTrees, range.detailedTrees);
    bind(Group::StandardLandscapeTrees, range.meshTrees);
    bind(Group::Terrain, range.ground);
    bind(Group::Light, range.graphics != nullptr ? range.graphics->_sunLight : nullptr);
    gameCamera = range.camera;
}

void GamePerformanceTestController::ToggleBloom() { ToggleEffect<Bloom>(gameCamera.Get()); }

void GamePerformanceTestController::ToggleVignetteAndChromaticAberration()
{
    ToggleEffect<VignetteAndChromaticAberration>(gameCamera.Get());
}

void GamePerformanceTestController::ToggleColorCorrectionCurves()
{
    ToggleEffect<ColorCorrectionCurves>(gameCamera.Get());
}

void GamePerformanceTestController::ToggleGroup(Group group)
{
    // `Count` is the array's size, not a group, and would index one past the end.
    if (group == Group::Count)
        return;
    if (engine::SceneObject* object = GroupObject(group))
        object->SetActive(!object->ActiveSelf());
}

void GamePerformanceTestController::MoveCameraTo(int index)
{
    if (index < 0 || index >= kCameraPlaces)
        return;
    engine::Camera* camera = gameCamera.Get();
    engine::SceneObject* place = cameraPlaces[static_cast<std::size_t>(index)].Get();
    if (camera == nullptr || place == nullptr)
        return;
    // The place's pose is taken over before parenting, so that keeping the world pose in
    // `SetParent` leaves the camera exactly at the place.
    engine::Transform& transform = camera->GetTransform();
    transform.SetPosition(place->GetTransform().Position());
    transform.SetRotation(place->GetTransform().Rotation());
    camera->Owner().SetParent(place, true);
}

} // namespace simulation
