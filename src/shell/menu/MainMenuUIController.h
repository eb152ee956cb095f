#pragma once

#include "app/network/VpnDetector.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <memory>

namespace engine
{
class Button;
class SceneObject;
} // namespace engine

namespace device
{
class DeviceConnectionView;
}

namespace history
{
class SessionHistoryView;
}

namespace data
{
class HistoryActivityData;
}

namespace app
{

/// Wires the main menu's navigation and runs the VPN check once per process, the first time the
/// menu appears. First form: the profile button and the history button (the profile panel's,
/// on the header until the panel exists) are the navigation; a detected VPN shows the menu's
/// notice.
class MainMenuUIController : public engine::Cloneable<MainMenuUIController>
{
  public:
    MainMenuUIController();
    MainMenuUIController(const MainMenuUIController& other);
    ~MainMenuUIController() override;

    /// Set in the scene.
    engine::Ref<engine::Button> _profileButton;
    /// The notice shown when a VPN is found; hidden until then.
    engine::Ref<engine::SceneObject> _vpnDetectedView;
    /// The device-connection screen; its device button opens it.
    engine::Ref<device::DeviceConnectionView> _deviceConnectionView;
    /// Opens the session history, for a signed-in user only.
    engine::Ref<engine::Button> _historyButton;
    /// The session history; its rows open the shot history of a stored session.
    engine::Ref<history::SessionHistoryView> _sessionHistoryView;

    void OnVpnStatusChanged(bool isVpnEnabled, VPNType vpnType);
    /// The history button's action: the session history, when a user is signed in.
    void OpenSessionHistory();

    /// Whether the VPN check is still to be started in this process.
    [[nodiscard]] static bool IsVpnDetectorFirstRun();
    static void ResetVpnDetectorFirstRun();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void WireSessionHistory();

    std::unique_ptr<VpnDetector> _vpnDetector;
    /// The stored session the shot history shows; kept while it may be shown, since the list
    /// replaces its records when it is opened again.
    std::shared_ptr<data::HistoryActivityData> _shownHistoryRecord;
    VpnDetector::HandlerId _vpnHandler = 0;
};

} // namespace app
