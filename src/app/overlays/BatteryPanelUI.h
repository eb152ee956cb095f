#pragma once

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace engine
{
class Canvas;
class Image;
class Text;
} // namespace engine

namespace app
{

/// The view of the device battery indicator ("Prefabs/BatteryPanel" and "Prefabs/BatteryPanelOld").
class BatteryPanelUI : public engine::Cloneable<BatteryPanelUI>
{
  public:
    static constexpr int DefaultSortingOrder = 1;
    static constexpr int OnTopSortingOrder = 20;

    engine::Ref<engine::SceneObject> Root;
    /// Level from 0 to 1, shown as the fill of `BatteryFill`.
    engine::Ref<engine::SceneObject> BatteryLevel;
    engine::Ref<engine::Text> BatteryPercentage;
    engine::Ref<engine::Image> Charging;
    engine::Ref<engine::Image> BatteryIcon;
    engine::Ref<engine::Image> BatteryFill;
    /// Shown while the second device is linked and ready.
    engine::Ref<engine::SceneObject> SecondDeviceIndicator;
    engine::Color _lowLevelColor{0.86f, 0.22f, 0.18f, 1.0f};
    engine::Color _goodLevelColor{0.33f, 0.74f, 0.29f, 1.0f};

    void SetLevel(float level);
    [[nodiscard]] float Level() const { return _level; }
    /// The indicator's own canvas (found on first use).
    [[nodiscard]] engine::Canvas* GetCanvas();

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void ApplySecondDeviceStatus(bool ready);

    float _level = 0.0f;
    engine::Ref<engine::Canvas> _canvas;
    std::uint64_t _statusSubscription = 0;
};

} // namespace app
