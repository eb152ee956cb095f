#pragma once

#include "device/screens/UIConnectionStatusBase.h"
#include "engine/core/Object.h"
#include "engine/math/FloatCurve.h"

namespace engine
{
class Animator;
class Image;
} // namespace engine

namespace app
{
class CircularFillImage;
}

namespace device
{

/// The device icon: a circular fill in the state's colour behind an icon that turns white while
/// a unit is linked or being linked, and a searching animation while units are searched for.
class UIConnectionStatusDevice final : public engine::Cloneable<UIConnectionStatusDevice, UIConnectionStatusBase>
{
  public:
    static constexpr const char* NormalState = "Normal";
    static constexpr const char* DiscoveringState = "Discovering";

    engine::Ref<engine::Image> _deviceBackground;
    engine::Ref<engine::Image> _deviceIcon;
    engine::Ref<engine::Animator> _animator;
    engine::FloatCurve _fillCurve = engine::FloatCurve::EaseInOut(0.0f, 0.0f, 0.4f, 1.0f);
    engine::Ref<app::CircularFillImage> _circularFill;

    /// Builds the icon under `parent` (its object named `name`).
    static UIConnectionStatusDevice& Build(engine::SceneObject& parent, const std::string& name);

  protected:
    void OnEnable() override;
    void RemapReferences(const engine::CloneMap& map) override;

    void UpdateDiscoveringState() override;
    void UpdateConnectingState() override;
    void UpdateConnectedState() override;
    void UpdateNotConnectedState() override;
    void UpdateReConnectingState() override;

  private:
    void Draw(const char* animation, const engine::Color& fill, const engine::Color& icon);
};

} // namespace device
