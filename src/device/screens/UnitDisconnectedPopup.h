#pragma once

#include "device/screens/UIConnectionStatusBase.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine
{
class Button;
class Image;
class Text;
} // namespace engine

namespace device
{

/// The popup that comes up when the launch monitor's link drops unexpectedly. While shown it
/// follows the live state (reconnecting, discovering, connecting, connected) in its warning text.
class UnitDisconnectedPopup final : public engine::Cloneable<UnitDisconnectedPopup, UIConnectionStatusBase>
{
  public:
    static constexpr const char* DisConnectedLabel = "DeviceConnections_DisConnected";
    static constexpr const char* DisCoveringLabel = "DeviceConnections_DisCovering";
    static constexpr const char* ConnectingLabel = "DeviceConnections_Connecting";
    static constexpr const char* ConnectedLabel = "DeviceConnections_Connected";
    static constexpr const char* ReconnectingLabel = "DeviceConnections_Reconnecting";

    /// Buttons that hide the popup (wired when the popup wakes).
    std::vector<engine::Ref<engine::Button>> _close;
    engine::Ref<engine::Image> spinSprite;
    engine::Ref<engine::Text> _warningText;

    void Show();
    void Hide();
    [[nodiscard]] bool IsShown() const;

  protected:
    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

    void UpdateDiscoveringState() override;
    void UpdateConnectingState() override;
    void UpdateConnectedState() override;
    void UpdateNotConnectedState() override;
    void UpdateReConnectingState() override;

  private:
    void Draw(const char* key, const engine::Color& textColor, bool spinner, const engine::Color* spinnerColor);
};

} // namespace device
