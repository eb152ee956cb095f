#pragma once

#include "app/network/VpnDetector.h"
#include "engine/scene/Component.h"

#include <optional>

namespace device
{

/// The VPN notice of the device-connection screens. First form: it remembers whether it is shown
/// and for which kind of VPN; the screen's texts and layout replace this body.
class VpnDetectedView : public engine::Cloneable<VpnDetectedView>
{
  public:
    /// Shows the title and description of this kind of VPN.
    void Show(app::VPNType vpnType);
    void Hide();

    [[nodiscard]] bool IsShown() const { return _shownType.has_value(); }
    [[nodiscard]] std::optional<app::VPNType> ShownType() const { return _shownType; }

  private:
    std::optional<app::VPNType> _shownType;
};

} // namespace device
