#pragma once

#include "app/screens/UIScreen.h"
#include "engine/core/Object.h"

#include <functional>

namespace engine
{
class SceneObject;
class Slider;
class Text;
} // namespace engine

namespace device
{

/// The second device's instructions screen: how to fit the sensor, an on/off switch for it and a
/// connection indicator. The switch's position goes to the registered enabling callback.
class DervixInstructionsView : public engine::Cloneable<DervixInstructionsView, app::UIScreen>
{
  public:
    static constexpr const char* kScreenName = "DervixInstructionsView";

    engine::Ref<engine::Slider> _slider;
    engine::Ref<engine::SceneObject> _connectionIndicator;
    engine::Ref<engine::Text> _connectionText;
    engine::Ref<engine::SceneObject> _replayNotice;

    /// Builds the screen under `canvas`, hidden, with its back button.
    static DervixInstructionsView& Build(engine::SceneObject& canvas);

    /// Stores the callback that receives the switch position (true = on).
    void RegisterMorvaneEnablingCallback(std::function<void(bool)> callback);
    /// Shows the connection indicator as ready (true) or not.
    void SetReadyStatus(bool ready);
    /// Shows the note that second-device data waits while a shot is replayed.
    void SetReplayStatus(bool replaying);
    [[nodiscard]] bool IsReadyShown() const;

  protected:
    void OnEnable() override;
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    void WireSlider();
    void OnSliderValue(float value) const;

    std::function<void(bool)> _enablingCallback;
    bool _sliderWired = false;
};

} // namespace device
