#pragma once

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiEvent.h"

#include <vector>

namespace engine
{
class Graphic;
class Toggle;
} // namespace engine

namespace history
{

/// Fades a group of graphics in while its toggle is on and out while it is off: each target goes
/// from fully transparent black to the colour it had at start (or back) over `TransitionTime`.
class UIToggleGraphicGroup : public engine::Cloneable<UIToggleGraphicGroup>
{
  public:
    engine::Ref<engine::Toggle> Toggle;
    std::vector<engine::Ref<engine::Graphic>> ToggleTargets;
    /// Seconds.
    float TransitionTime = 0.5f;
    /// The targets' colours captured at start, in target order.
    std::vector<engine::Color> StartColors;

    UIToggleGraphicGroup() = default;
    UIToggleGraphicGroup(const UIToggleGraphicGroup& other);
    ~UIToggleGraphicGroup() override;

    [[nodiscard]] bool IsTransitionRunning() const { return _running; }

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void StartTransition(bool on);
    void Apply(float t);
    void StopListening();

    bool _running = false;
    bool _targetOn = false;
    bool _reachedEnd = false;
    float _t = 0.0f;
    engine::Ref<engine::Toggle> _listenedToggle;
    engine::SubscriptionId _listener = 0;
};

} // namespace history
