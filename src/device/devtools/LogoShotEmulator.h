#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine
{
class Button;
}

namespace device
{

/// Sits on a button: each click launches the shot emulator's next preset shot.
class LogoShotEmulator : public engine::Cloneable<LogoShotEmulator>
{
  public:
    engine::Ref<engine::Button> _button;

    /// The click: the emulator's next preset.
    void OnClick() const;
    /// One fixed test shot of 85 mph (37.999016 m/s), launch 28.8 degrees, direction 2.0 degrees,
    /// back spin -6856 and side spin -2229 rpm in the device record's signs.
    static void EmulateTestShot();

  protected:
    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    bool _wired = false;
};

} // namespace device
