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

namespace accounts
{
class CreateProfileNameView;
class LoginScreenView;
class PlayerProfileView;
class RegistrationView;
class UserListView;
} // namespace accounts

namespace app
{

/// Wires the main menu's navigation and runs the VPN check once per process, the first time the
/// menu appears. The profile button opens the profile panel, whose history button opens the
/// session history, whose bag button opens the bag editor and whose log-out and log-in buttons
/// lead back to the login screen; a detected VPN shows the menu's notice. It also joins the
/// account screens: the login screen's steps after a login and its registration, the user
/// list's registration and log-out, and the registration's return to the profile selection.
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
    /// The session history; its rows open the shot history of a stored session.
    engine::Ref<history::SessionHistoryView> _sessionHistoryView;
    /// The profile panel the profile button opens; its log-out and log-in buttons lead to the
    /// login screen.
    engine::Ref<accounts::PlayerProfileView> _playerProfileView;
    /// The account screens joined at set-up; any of them may be missing.
    engine::Ref<accounts::LoginScreenView> _loginScreenView;
    engine::Ref<accounts::RegistrationView> _registrationView;
    engine::Ref<accounts::UserListView> _userListView;
    engine::Ref<accounts::CreateProfileNameView> _createProfileNameView;

    /// Log-out and log-in: every screen hides, then, once the shared blur is gone, the login
    /// screen shows on an empty history and logs out.
    static void ShowLoginScreenLoggedOut();

    void OnVpnStatusChanged(bool isVpnEnabled, VPNType vpnType);
    /// The profile panel's history action: the session history, when a user is signed in.
    void OpenSessionHistory();

    /// Whether the VPN check is still to be started in this process.
    [[nodiscard]] static bool IsVpnDetectorFirstRun();
    static void ResetVpnDetectorFirstRun();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void WireSessionHistory();
    void BindProfilePanel(accounts::PlayerProfileView& panel);
    void JoinAccountScreens();

    std::unique_ptr<VpnDetector> _vpnDetector;
    /// The stored session the shot history shows; kept while it may be shown, since the list
    /// replaces its records when it is opened again.
    std::shared_ptr<data::HistoryActivityData> _shownHistoryRecord;
    VpnDetector::HandlerId _vpnHandler = 0;
};

} // namespace app
