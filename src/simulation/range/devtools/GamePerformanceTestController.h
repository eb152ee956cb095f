#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <array>

namespace engine
{
class Camera;
class SceneObject;
} // namespace engine

namespace simulation
{

struct RangeEnvironment;

/// The buttons of the performance test scene: they switch the camera's effects and the range's
/// scene groups on and off and move the game camera to preset places. When created it lets the
/// engine run at up to 300 frames per second. References are set in the scene; a group the scene
/// lacks stays null and its button does nothing.
class GamePerformanceTestController : public engine::Cloneable<GamePerformanceTestController>
{
  public:
    static constexpr int kTargetFrameRate = 300;
    static constexpr int kCameraPlaces = 3;

    /// The scene groups a button switches, in the order of their buttons.
    enum class Group
    {
        LandscapeTrees,
        StandardLandscapeTrees,
        Lake,
        RangeBuilding,
        Terrain,
        SecondTerrain,
        TerrainMesh,
        Horizon,
        BuildingFlowers,
        Light,
        Count,
    };

    engine::Ref<engine::Camera> gameCamera;
    std::array<engine::Ref<engine::SceneObject>, static_cast<std::size_t>(Group::Count)> groups{};
    /// The places the camera moves to; each becomes the camera's parent.
    std::array<engine::Ref<engine::SceneObject>, kCameraPlaces> cameraPlaces{};
    /// Whether the terrain draws its trees and foliage; the range's trees are scene groups of their
    /// own, so this is only a switch for a terrain that draws them.
    bool terrainDrawsTreesAndFoliage = true;

    /// Takes the groups the built range has: the detailed trees as landscape trees, the mesh trees
    /// as standard landscape trees, the terrain and the plain sun light; and its camera.
    void BindRangeGroups(const RangeEnvironment& range);

    void ToggleBloom();
    void ToggleVignetteAndChromaticAberration();
    void ToggleColorCorrectionCurves();
    void ToggleGroup(Group group);
    void ToggleTerrainTreesAndFoliage() { terrainDrawsTreesAndFoliage = !terrainDrawsTreesAndFoliage; }
    /// Puts the game camera at place `index` (0..2) with its rotation, then under it, keeping the
    /// world position. Nothing for an index or place that is absent.
    void MoveCameraTo(int index);

    [[nodiscard]] engine::SceneObject* GroupObject(Group group) const
    {
        return groups[static_cast<std::size_t>(group)].Get();
    }

  protected:
    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;
};

} // namespace simulation
