#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <atomic>

namespace engine
{
class SceneObject;
class Text;
} // namespace engine

namespace hud
{

/// The marker of the shot-score target distance beside the heat map: its height follows the
/// target, its two fill bars widen with it and its text shows it. The setter writes only atomics,
/// so any thread may call it; the marker is redrawn on the next frame, once.
class TargetPanelScript : public engine::Cloneable<TargetPanelScript>
{
  public:
    /// A panel destroyed without having woken is no longer the instance either.
    ~TargetPanelScript() override;
    TargetPanelScript() = default;
    TargetPanelScript(const TargetPanelScript& other)
        : Cloneable(other), _marker(other._marker), _valueText(other._valueText), _fillBar1(other._fillBar1),
          _fillBar2(other._fillBar2), _targetValue(other._targetValue.load()), _needsRedraw(other._needsRedraw.load())
    {
    }

    engine::Ref<engine::SceneObject> _marker;
    engine::Ref<engine::Text> _valueText;
    engine::Ref<engine::SceneObject> _fillBar1, _fillBar2;

    /// The range's target panel; null without one.
    [[nodiscard]] static TargetPanelScript* Instance();

    /// Becomes the instance when there is none; hides the marker with the text "0".
    void Init();
    /// Target distance in the player's distance unit; 0 hides the marker.
    void SetTargetDistanceData(float targetValue);

    [[nodiscard]] float TargetValue() const { return _targetValue; }
    [[nodiscard]] bool NeedsRedraw() const { return _needsRedraw; }

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void Update() override;
    void OnDestroy() override;

  private:
    void Redraw();

    std::atomic<float> _targetValue{0.0f};
    std::atomic<bool> _needsRedraw{false};
};

} // namespace hud
