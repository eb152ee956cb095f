/*
 * Applies the desktop graphics levels from a table and switches the scene between two skies.
 * Preparation records the desktop family, finds the camera's components and insists on every
 * reference. Applying a level stores it through the base class, sets the engine preset, then turns
 * the sky renderer on or off and picks the trees and effects by the matching row. Both sky
 * branches write the clear flags and the fog switch, so levels can follow one another in either
 * direction.
 */
#include "simulation/range/graphics/GolfPcEnvironmentController.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/RenderSettings.h"
#include "simulation/camera/CameraPostEffects.h"
#include "simulation/range/graphics/QualitySettings.h"
#include "simulation/range/sky/LightShafts.h"
#include "simulation/range/sky/SkyCameraFog.h"
#include "simulation/range/sky/SkyCameraRendering.h"
#include "simulation/range/sky/SkyRenderer.h"

#include <array>

namespace simulation
{

namespace
{

using Level = GolfEnvironmentsGraphicsQualityLevel;

// The tree variants exclude one another; a level names the single one to show.
enum class TreeSet
{
    Detailed,
    Mesh,
    Optimized,
};

struct PcLevelSettings
{
    Level level;
    int enginePreset;
    bool skyRenderer; // solid clear with the sky renderer's dome and the clear sky; else sky-box clouds
    TreeSet trees;
    bool vignetteAndBloom;
};

// The preset equals the quality index here: PcHigh has index 4 - 1 % 5 = 3 and preset 3. A row
// must exist for each desktop level, or applying that level throws.
constexpr std::array<PcLevelSettings, 5> kPcLevels{{
    {Level::PcMaximum, 4, true, TreeSet::Detailed, true},
    {Level::PcHigh, 3, true, TreeSet::Detailed, true},
    {Level::PcMedium, 2, true, TreeSet::Mesh, true},
    {Level::PcMediumLow, 1, false, TreeSet::Optimized, true},
    {Level::PcLow, 0, false, TreeSet::Optimized, false},
}};

void ActivateIfPresent(engine::SceneObject* object, bool active)
{
    if (object != nullptr)
        object->SetActive(active);
}

template <typename T> void EnableIfPresent(T* component, bool enabled)
{
    if (component != nullptr)
        component->SetEnabled(enabled);
}

} // namespace

void GolfPcEnvironmentController::PrepareVariant()
{
    // Done before the reference check, so the family and the 60 frames per second target are set
    // even when the check throws.
    SetGolfEnvType(GolfEnvironmentsType::PcType, this);
    if (GolfMainCamera != nullptr)
    {
        CameraVignetteAndChromaticAberration = GolfMainCamera->GetComponent<VignetteAndChromaticAberration>();
        CameraBloom = GolfMainCamera->GetComponent<Bloom>();
        SkyRendering = GolfMainCamera->GetComponent<SkyCameraRendering>();
        SkyFog = GolfMainCamera->GetComponent<SkyCameraFog>();
    }
    // Stricter than the code that applies a level, which skips null references: a query fails here
    // rather than go on with a partly wired scene. The camera's components count as missing when
    // the lookups above find nothing.
    if (_skyRenderer == nullptr || DetailedTrees == nullptr || MeshTrees == nullptr || MeshOptimizedTrees == nullptr ||
        ReflectionProbe == nullptr || CameraVignetteAndChromaticAberration == nullptr || CameraBloom == nullptr ||
        GolfMainCamera == nullptr || SkyRendering == nullptr || SkyFog == nullptr || SkyRendererObject == nullptr ||
        SkyCamerasObject == nullptr || _sunLight == nullptr || _skyClearPcMaterial == nullptr ||
        _skyCloudsPcMaterial == nullptr)
        throw UnassignedReferenceException();
}

void GolfPcEnvironmentController::SetGraphicsQualityLevel(GolfEnvironmentsGraphicsQualityLevel level)
{
    GolfEnvironmentController::SetGraphicsQualityLevel(level);
    const PcLevelSettings* settings = nullptr;
    for (const PcLevelSettings& entry : kPcLevels)
        if (entry.level == level)
            settings = &entry;
    // Mobile levels such as MobileHigh (6) are known to the base but have no row, so they stop
    // here before the preset or the scene is touched.
    if (settings == nullptr)
        throw std::out_of_range("Graphics level " + std::to_string(static_cast<int>(level)) +
                                " is not a desktop level");

    QualitySettings::SetQualityLevel(settings->enginePreset, true);
    if (_skyRenderer != nullptr)
        _skyRenderer->exposure = 1.0f;

    if (settings->skyRenderer)
    {
        if (GolfMainCamera != nullptr)
            GolfMainCamera->clearFlags = engine::CameraClearFlags::SolidColor;
        if (_skyClearPcMaterial != nullptr)
        {
            // The colours and the custom material are in place before SkyRendererOn runs
            // CreateEffects.
            engine::RenderSettings::sky = _skyClearPcMaterial->colors;
            if (_skyRenderer != nullptr)
                _skyRenderer->customSkyMaterial = _skyClearPcMaterial;
        }
        SkyRendererOn();
        // The engine's fog is off here because this sky uses the camera's own SkyFog component,
        // which SkyRendererOn enables.
        engine::RenderSettings::fog = false;
    }
    else
    {
        if (GolfMainCamera != nullptr)
            GolfMainCamera->clearFlags = engine::CameraClearFlags::Skybox;
        if (_skyCloudsPcMaterial != nullptr)
            engine::RenderSettings::sky = _skyCloudsPcMaterial->colors;
        SkyRendererOff();
        engine::RenderSettings::fog = true;
        engine::RenderSettings::fogColor = _standartFogColor;
        engine::RenderSettings::fogMode = engine::FogMode::Exponential;
        engine::RenderSettings::fogDensity = kFogDensity;
    }

    // Each object is compared with the row's one value, so the set of the previous level is hidden
    // as the new one appears: PcMedium names Mesh, which activates MeshTrees and deactivates the
    // other two.
    ActivateIfPresent(DetailedTrees, settings->trees == TreeSet::Detailed);
    ActivateIfPresent(MeshTrees, settings->trees == TreeSet::Mesh);
    ActivateIfPresent(MeshOptimizedTrees, settings->trees == TreeSet::Optimized);
    ActivateIfPresent(ReflectionProbe, true);
    EnableIfPresent(CameraVignetteAndChromaticAberration, settings->vignetteAndBloom);
    EnableIfPresent(CameraBloom, settings->vignetteAndBloom);
}

// Brings up the renderer object, its effects, the sky cameras and the camera components, and turns
// off the plain sun light that serves the other sky. The shafts pointer is read only after
// CreateEffects, and only the sun's shafts are enabled here.
void GolfPcEnvironmentController::SkyRendererOn()
{
    ActivateIfPresent(SkyRendererObject, true);
    if (_skyRenderer != nullptr)
    {
        _skyRenderer->CreateEffects();
        EnableIfPresent(_skyRenderer->sunShafts, true);
    }
    ActivateIfPresent(SkyCamerasObject, true);
    ActivateIfPresent(_sunLight, false);
    EnableIfPresent(SkyRendering, true);
    EnableIfPresent(SkyFog, true);
}

// Undoes SkyRendererOn and brings the plain sun light back. The shafts are disabled before
// DestroyEffects, so their pointers are not used after the effects are torn down; the moon's
// shafts are switched off too, although SkyRendererOn does not enable them.
void GolfPcEnvironmentController::SkyRendererOff()
{
    if (_skyRenderer != nullptr)
    {
        EnableIfPresent(_skyRenderer->sunShafts, false);
        EnableIfPresent(_skyRenderer->moonShafts, false);
    }
    ActivateIfPresent(SkyRendererObject, false);
    ActivateIfPresent(SkyCamerasObject, false);
    if (_skyRenderer != nullptr)
        _skyRenderer->DestroyEffects();
    ActivateIfPresent(_sunLight, true);
    EnableIfPresent(SkyRendering, false);
    EnableIfPresent(SkyFog, false);
}

} // namespace simulation
