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
class HUDView;
class PauseMenu;
} // namespace hud

namespace simulation
{

class GameSceneCompositionRoot;
class TFlightData;

/// The range's interface wiring: the HUD's pause button opens the pause menu, whose buttons open
/// the screens of the edition in use (its exit ends the session: the game loop then shuts the
/// range down and returns to the main menu); a shot counter sits above the HUD. Every start of
/// the range runs the VPN check again and shows its notice when a VPN is found.
class GameSceneUIController : public engine::Cloneable<GameSceneUIController>
{
  public:
    GameSceneUIController();
    /// A copy makes its own detector and HUD when it wakes.
    GameSceneUIController(const GameSceneUIController& other);
    ~GameSceneUIController() override;

    /// Set in the scene.
    engine::Ref<hud::PauseMenu> _pauseMenu;
    engine::Ref<hud::HUDView> _hudView;
    engine::Ref<GameSceneCompositionRoot> _compositionRoot;

    /// Opens the pause menu (emptying the screen history) or closes every screen.
    void ShowPausePanel(bool show);
    [[nodiscard]] bool IsPausePanelShown() const;

    /// Logs the check's answer and, when a VPN is found, shows the notice.
    void OnVpnStatusChanged(bool isVpnEnabled, app::VPNType vpnType);
    /// The VPN notice on the HUD (hidden until a check finds a VPN).
    [[nodiscard]] engine::SceneObject* VpnDetectedView() const { return _vpnDetectedView.Get(); }

  protected:
    void Awake() override;
    void Update() override;
    /// Whether one of the range's screens is shown over it.
    [[nodiscard]] static bool IsScreenShown();
    void OnDestroy() override;

  private:
    void BuildHud();
    void WireScreens();

    engine::Ref<engine::Text> _shotCounter;
    int _shownShots = -1;
    std::unique_ptr<app::VpnDetector> _vpnDetector;
    app::VpnDetector::HandlerId _vpnHandler = 0;
    engine::Ref<engine::SceneObject> _vpnDetectedView;
};

} // namespace simulation
