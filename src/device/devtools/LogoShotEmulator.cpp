#include "device/devtools/LogoShotEmulator.h"

#include "device/devtools/ShotsEmulatorController.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

namespace device
{

void LogoShotEmulator::Awake()
{
    if (_button.Get() == nullptr)
        _button = Owner().GetComponent<engine::Button>();
    engine::Button* button = _button.Get();
    if (button == nullptr || _wired)
        return;
    _wired = true;
    button->onClick.AddListener(
        [self = engine::Ref<LogoShotEmulator>(this)]
        {
            if (const LogoShotEmulator* live = self.Get())
                live->OnClick();
        });
}

void LogoShotEmulator::RemapReferences(const engine::CloneMap& map)
{
    _button = map.Remap(_button);
    _wired = false;
}

void LogoShotEmulator::OnClick() const { ShotsEmulatorController::EmulatePresetShots(); }

void LogoShotEmulator::EmulateTestShot()
{
    EmulatorShot shot;
    shot.totalSpeed = 37.999016f;
    shot.launchAngle = 28.8f;
    shot.horizontalAngle = 2.0f;
    shot.backSpin = -6856.0f;
    shot.sideSpin = -2229.0f;
    ShotsEmulatorController::LaunchShots({shot});
}

} // namespace device
