#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine
{
class Button;
class SceneObject;
} // namespace engine

namespace hud
{
class SoftResetView;
}

namespace device
{

/// Offers the unit's soft network reset: its button is shown only while a unit of the later
/// model is connected (checked once a second) and asks through the soft-reset popup first.
class SoftResetController final : public engine::Cloneable<SoftResetController>
{
  public:
    static constexpr double CheckConnectionInterval = 1.0;

    engine::Ref<engine::Button> _aboutPanelSoftResetButton;
    engine::Ref<hud::SoftResetView> _softResetView;

    /// Builds the soft-reset popup under `screensParent` and the controller on `holder` (an object
    /// that stays active while the button may be hidden).
    static SoftResetController& Build(engine::Button& button, engine::SceneObject& holder,
                                      engine::SceneObject& screensParent);

    [[nodiscard]] bool IsMVPUnitConnected() const { return _isMVPUnitConnected; }

  protected:
    void Awake() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    void OnAnswer(bool yes);
    void ShowButton(bool show);

    double _lastCheckTime = -1.0;
    bool _isMVPUnitConnected = false;
};

} // namespace device
