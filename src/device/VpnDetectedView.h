#pragma once

#include "app/network/VpnDetector.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <optional>
#include <string>
#include <vector>

namespace engine
{
class Button;
class SceneObject;
class Text;
} // namespace engine

namespace device
{

/// The title and description shown for one kind of VPN; both are localisation keys.
struct VPNDescription
{
    app::VPNType VPNType = app::VPNType::Default;
    std::string Title;
    std::string Description;
};

/// The notice shown when the VPN check finds a VPN: a title and a text chosen by the kind of VPN,
/// and a close button.
class VpnDetectedView : public engine::Cloneable<VpnDetectedView>
{
  public:
    engine::Ref<engine::Button> _close;
    engine::Ref<engine::Text> _titleText;
    engine::Ref<engine::Text> _mainText;
    std::vector<VPNDescription> _vpnDescriptions;

    /// Builds the notice under `parent`, hidden, with a description for every kind of VPN.
    static VpnDetectedView& Build(engine::SceneObject& parent);

    /// Shows the title and description of the first entry for `vpnType` (empty texts when there is none).
    void Show(app::VPNType vpnType);
    void Hide();

    [[nodiscard]] bool IsShown() const { return _shownType.has_value(); }
    [[nodiscard]] std::optional<app::VPNType> ShownType() const { return _shownType; }

  protected:
    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    std::optional<app::VPNType> _shownType;
    bool _closeWired = false;
};

} // namespace device
