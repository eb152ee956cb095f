#pragma once

#include "device/screens/UIConnectionStatusBase.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

#include <string>

namespace engine
{
class Image;
class Text;
class RectTransform;
} // namespace engine

namespace device
{

/// The status dot: a spinner and a label with the state's text; the label clears itself five
/// seconds after the link is up.
class UIConnectionStatusDot final : public engine::Cloneable<UIConnectionStatusDot, UIConnectionStatusBase>
{
  public:
    static constexpr const char* connectedLabel = "Dashboard_Connected";
    static constexpr const char* disConnectedLabel = "Dashboard_NotConnected";
    static constexpr const char* searchingLabel = "Dashboard_LookingConnection";
    static constexpr const char* connectingLabel = "Dashboard_Connecting";
    static constexpr const char* reConnectingLabel = "Dashboard_ReConnecting";

    engine::Ref<engine::Image> spinSprite;
    engine::Ref<engine::Text> connectionLabel;
    engine::Ref<engine::RectTransform> spinParentTransform;
    /// A light chip behind spinner and label, shown only while the label says something (the
    /// label's dark colours need a light ground).
    engine::Ref<engine::Image> _background;
    float _disappearWait = 5.0f;

    /// Builds the dot under `parent` (its object named `name`): a turning spinner at the left and
    /// the label beside it.
    static UIConnectionStatusDot& Build(engine::SceneObject& parent, const std::string& name);

    /// Whether the step that clears the label five seconds after Connected is pending.
    [[nodiscard]] bool IsDisappearPending() const { return _disappear.IsRunning(); }

  protected:
    void RemapReferences(const engine::CloneMap& map) override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    void UpdateDiscoveringState() override;
    void UpdateConnectingState() override;
    void UpdateConnectedState() override;
    void UpdateNotConnectedState() override;
    void UpdateReConnectingState() override;

  private:
    void Spinner(bool on);
    void SetLabel(const char* key, const engine::Color& color);
    void StopDisappear();
    void ShowBackground();
    engine::Routine Disappear();

    engine::RoutineHandle _disappear;
    bool _started = false;
};

} // namespace device
