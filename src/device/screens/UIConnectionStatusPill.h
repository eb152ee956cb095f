#pragma once

#include "device/screens/UIConnectionStatusBase.h"
#include "engine/core/Object.h"

namespace engine
{
class Image;
class Text;
} // namespace engine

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
    engine::Ref<engine::Image> _fillImage;

    /// The key shown for the connected state in a connection mode.
    [[nodiscard]] static const char* ConnectedKey(MVSWBoxConnectionType type);

  protected:
    void UpdateDiscoveringState() override { Draw(DiscoveringLabel, notConnectedColor); }
    void UpdateConnectingState() override { Draw(PleaseWaitLabel, connectingColor); }
    void UpdateConnectedState() override;
    void UpdateNotConnectedState() override { Draw(NotConnectedLabel, notConnectedColor); }
    void UpdateReConnectingState() override { Draw(PleaseWaitLabel, connectingColor); }

  private:
    void Draw(const char* key, const engine::Color& fill);
};

} // namespace device
