/*
 * Switches the numbered rendering preset in use and passes its values to the cameras, the
 * multisampling and the listeners.
 */
#include "simulation/range/graphics/QualitySettings.h"

#include "engine/scene3d/Camera.h"
#include "engine/scene3d/CameraEffects.h"

namespace simulation
{

bool QualitySettings::SetQualityLevel(int index, bool applyExpensiveChanges)
{
    if (index < 0 || index >= kPresetCount)
        return false;
    // Set first because Current reads it; listeners, called last, find the new preset already
    // applied.
    _level = index;
    const QualityPreset& preset = Current();
    for (engine::Camera* camera : engine::Camera::AllCameras())
        camera->farClipPlane = preset.farClipPlane;
    engine::CameraEffects::SetQualityMultisampling(preset.multisampling);
    LevelChanged().Invoke(index, applyExpensiveChanges);
    return true;
}

void QualitySettings::Reset()
{
    _level = kDefaultLevel;
    engine::CameraEffects::SetQualityMultisampling(1);
}

engine::Event<int, bool>& QualitySettings::LevelChanged()
{
    // Built on first use, so subscribing does not depend on static initialisation order.
    static engine::Event<int, bool> event;
    return event;
}

} // namespace simulation
