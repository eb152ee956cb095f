#pragma once

#include "device/screens/UIConnectionStatusBase.h"
#include "engine/core/Object.h"
#include "engine/math/FloatCurve.h"

#include <string>

namespace engine
{
class Image;
class Text;
} // namespace engine

namespace app
{
class TwoSidesFillImage;
}

namespace device
{

/// The status pill: the connection mode once connected, else the link's state, on a fill of the
/// state's colour.
class UIConnectionStatusPill final : public engine::Cloneable<UIConnectionStatusPill, UIConnectionStatusBase>
{
  public:
    static constexpr const char* DirectMode = "Dashboard_DirectMode";
    static constexpr const char* NetworkMode = "Dashboard_NetworkMode";
    static constexpr const char* UsbMode = "Dashboard_USBMode";
    static constexpr const char* UnknownMode = "Dashboard_Connected";
    static constexpr const char* NotConnectedLabel = "Dashboard_NotConnected";
    static constexpr const char* DiscoveringLabel = "Dashboard_Discovering";
    static constexpr const char* PleaseWaitLabel = "Dashboard_PleaseWait";

    engine::Ref<engine::Image> _pillBackground;
    engine::Ref<engine::Text> _connStatusText;
    /// Each state's colour fills the pill from both sides towards the middle along this curve
    /// (0 shows none of the new colour, 0.5 covers the pill); the previous colour stays behind it.
    engine::FloatCurve _fillCurve = engine::FloatCurve::EaseInOut(0.0f, 0.0f, 0.4f, 0.5f);
    engine::Ref<app::TwoSidesFillImage> _fillImage;

    /// Builds the pill under `parent` (its object named `name`; a button when `pressable`): the
    /// fill behind the state's text.
    static UIConnectionStatusPill& Build(engine::SceneObject& parent, const std::string& name, bool pressable = true);

    /// The key shown for the connected state in a connection mode.
    [[nodiscard]] static const char* ConnectedKey(MVSWBoxConnectionType type);

  protected:
    void OnEnable() override;
    void RemapReferences(const engine::CloneMap& map) override;

    void UpdateDiscoveringState() override { Draw(DiscoveringLabel, notConnectedColor); }
    void UpdateConnectingState() override { Draw(PleaseWaitLabel, connectingColor); }
    void UpdateConnectedState() override;
    void UpdateNotConnectedState() override { Draw(NotConnectedLabel, notConnectedColor); }
    void UpdateReConnectingState() override { Draw(PleaseWaitLabel, connectingColor); }

  private:
    void Draw(const char* key, const engine::Color& fill);
};

} // namespace device
