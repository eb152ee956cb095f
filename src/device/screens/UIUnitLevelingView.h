#pragma once

#include "app/screens/UIScreen.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

#include <string>

namespace engine
{
class Button;
class SceneObject;
class Slider;
class Text;
} // namespace engine

namespace device
{

class IMorvaneSW;

/// The levelling screen: the unit's roll and tilt as whole degrees, and the switch of the unit's
/// assisted alignment mode, which turns itself off after 60 seconds. While the mode is on the
/// screen cannot be closed.
class UIUnitLevelingView final : public engine::Cloneable<UIUnitLevelingView, app::UIScreen>
{
  public:
    static constexpr float AutoStopAlignmentModeTimeout = 60.0f;
    static constexpr const char* DegreeSymbol = "°";

    /// Opens the screen; outside it, shown only while a unit is connected.
    engine::Ref<engine::Button> _deviceLevelButton;
    engine::Ref<engine::SceneObject> _view;
    engine::Ref<engine::Button> _closeBtn;
    engine::Ref<engine::Text> _rollLabel;
    engine::Ref<engine::Text> _tiltLabel;
    /// The alignment switch: on exactly while its value is at least 1.
    engine::Ref<engine::Slider> _alignmentToggle;
    engine::Ref<engine::SceneObject> _alignmentModeWarningPanel;

    /// Builds the screen, hidden, under `parent`; `levelButton` (placed by the caller) opens it.
    static UIUnitLevelingView& Build(engine::SceneObject& parent, engine::Button* levelButton);

    /// An angle as the screen shows it: rounded to a whole number, halves away from zero, then a
    /// space and the degree sign.
    [[nodiscard]] static std::string FormatAngle(float degrees);

    void LevelButtonClicked();
    void Show() override;
    void Hide() override;
    [[nodiscard]] bool OnClose() override;
    void EnableButtons(bool enable);
    [[nodiscard]] bool isToggleActive() const;
    [[nodiscard]] bool IsActive() const { return _isActive; }
    [[nodiscard]] bool IsAutoStopPending() const { return _autoStop.IsRunning(); }

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    void OnConnected();
    void OnDisconnected();
    void ResetSwitch();
    void OnAlignmentChanged();
    engine::Routine AutoStop(float seconds);

    bool _isActive = false;
    engine::RoutineHandle _autoStop;
    IMorvaneSW* _service = nullptr;
    engine::SubscriptionId _connected = 0;
    engine::SubscriptionId _disconnected = 0;
};

} // namespace device
