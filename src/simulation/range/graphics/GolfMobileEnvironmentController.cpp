/*
 * Applies the mobile graphics levels from a table with one row per level. Preparation records the
 * mobile family and finds the effects on the camera; applying a level stores it through the base
 * class, then sets the engine preset and switches the effects by the matching row.
 */
#include "simulation/range/graphics/GolfMobileEnvironmentController.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene3d/Camera.h"
#include "simulation/camera/CameraPostEffects.h"
#include "simulation/range/graphics/QualitySettings.h"

#include <array>

namespace simulation
{

namespace
{

struct MobileLevelSettings
{
    GolfEnvironmentsGraphicsQualityLevel level;
    int enginePreset;
    bool vignetteAndBloom;
    bool smoothing; // FXAA and antialiasing
};

using Level = GolfEnvironmentsGraphicsQualityLevel;

// The preset is the quality index plus 5: MobileHigh has index 4 - 6 % 5 = 3 and so preset 8.
constexpr std::array<MobileLevelSettings, 5> kMobileLevels{{
    {Level::MobileMaximum, 9, true, true},
    {Level::MobileHigh, 8, false, true},
    {Level::MobileMedium, 7, false, false},
    {Level::MobileMediumLow, 6, false, false},
    {Level::MobileLow, 5, false, false},
}};

// Lets a level be applied while an effect pointer is still null, as before preparation or on a
// camera without it.
template <typename T> void EnableIfPresent(T* component, bool enabled)
{
    if (component != nullptr)
        component->SetEnabled(enabled);
}

} // namespace

void GolfMobileEnvironmentController::PrepareVariant()
{
    SetGolfEnvType(GolfEnvironmentsType::MobileType, this);
    if (GolfMainCamera != nullptr)
    {
        CameraVignetteAndChromaticAberration = GolfMainCamera->GetComponent<VignetteAndChromaticAberration>();
        CameraBloom = GolfMainCamera->GetComponent<Bloom>();
        CameraFXAA = GolfMainCamera->GetComponent<FXAA>();
        CameraAntialiasing = GolfMainCamera->GetComponent<Antialiasing>();
    }
    // FXAA and antialiasing are left out of this check, so a camera may lack them; EnableIfPresent
    // then skips them.
    if (GolfMainCamera == nullptr || CameraVignetteAndChromaticAberration == nullptr || CameraBloom == nullptr ||
        ReflectionProbe == nullptr)
        throw UnassignedReferenceException();
}

void GolfMobileEnvironmentController::SetGraphicsQualityLevel(GolfEnvironmentsGraphicsQualityLevel level)
{
    GolfEnvironmentController::SetGraphicsQualityLevel(level);
    const MobileLevelSettings* settings = nullptr;
    for (const MobileLevelSettings& entry : kMobileLevels)
        if (entry.level == level)
            settings = &entry;
    // A desktop level passes the base's IsKnownLevel check but matches no row, so it ends here
    // before the preset or an effect changes.
    if (settings == nullptr)
        throw std::out_of_range("Graphics level " + std::to_string(static_cast<int>(level)) + " is not a mobile level");

    QualitySettings::SetQualityLevel(settings->enginePreset, true);
    EnableIfPresent(CameraVignetteAndChromaticAberration, settings->vignetteAndBloom);
    EnableIfPresent(CameraBloom, settings->vignetteAndBloom);
    EnableIfPresent(CameraFXAA, settings->smoothing);
    EnableIfPresent(CameraAntialiasing, settings->smoothing);
    if (ReflectionProbe != nullptr)
        ReflectionProbe->SetActive(true);
}

} // namespace simulation
