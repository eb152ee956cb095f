#pragma once

#include "app/network/VpnDetector.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <array>
#include <memory>

namespace engine
{
class SceneObject;
class Text;
} // namespace engine

namespace hud
{
class PauseMenu;
}

namespace simulation
{

class GameSceneCompositionRoot;
class TFlightData;

/// The range's interface shell: a HUD with the pause button, the shot counter and the newest
/// shot's numbers, and the pause panel whose exit button ends the session through the pause menu
/// (the game loop then shuts the range down and returns to the main menu). Every start of the
/// range runs the VPN check again and shows its notice when a VPN is found.
class GameSceneUIController : public engine::Cloneable<GameSceneUIController>
{
  public:
    GameSceneUIController();
    /// A copy makes its own detector and HUD when it wakes.
    GameSceneUIController(const GameSceneUIController& other);
    ~GameSceneUIController() override;

    /// Set in the scene.
    engine::Ref<hud::PauseMenu> _pauseMenu;
    engine::Ref<GameSceneCompositionRoot> _compositionRoot;

    /// Opens or closes the pause panel.
    void ShowPausePanel(bool show);
    [[nodiscard]] bool IsPausePanelShown() const;

    /// Logs the check's answer and, when a VPN is found, shows the notice.
    void OnVpnStatusChanged(bool isVpnEnabled, app::VPNType vpnType);
    /// The VPN notice on the HUD (hidden until a check finds a VPN).
    [[nodiscard]] engine::SceneObject* VpnDetectedView() const { return _vpnDetectedView.Get(); }

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void BuildHud();

    engine::Ref<engine::SceneObject> _pausePanel;
    engine::Ref<engine::Text> _shotCounter;
    engine::Ref<engine::Text> _carry;
    engine::Ref<engine::Text> _total;
    engine::Ref<engine::Text> _ballSpeed;
    engine::Ref<engine::Text> _launch;
    int _shownShots = -1;
    const TFlightData* _shownFlight = nullptr;
    std::array<float, 4> _shownValues{};
    std::unique_ptr<app::VpnDetector> _vpnDetector;
    app::VpnDetector::HandlerId _vpnHandler = 0;
    engine::Ref<engine::SceneObject> _vpnDetectedView;
};

} // namespace simulation
