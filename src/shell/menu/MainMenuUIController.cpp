#include "shell/menu/MainMenuUIController.h"

#include "accounts/screens/login/LoginScreenView.h"
#include "accounts/screens/login/PlayerProfileView.h"
#include "app/log/AppLog.h"
#include "app/screens/BlurManager.h"
#include "app/screens/ScreenController.h"
#include "device/screens/DeviceConnectionView.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

#include <atomic>

namespace app
{

namespace
{

std::atomic<bool> g_isVpnDetectorFirstRun = true;

} // namespace

MainMenuUIController::MainMenuUIController() : _vpnDetector(std::make_unique<VpnDetector>()) {}

MainMenuUIController::MainMenuUIController(const MainMenuUIController& other)
    : Cloneable(other), _profileButton(other._profileButton), _vpnDetectedView(other._vpnDetectedView),
      _deviceConnectionView(other._deviceConnectionView), _playerProfileView(other._playerProfileView),
      _vpnDetector(std::make_unique<VpnDetector>())
{
}

MainMenuUIController::~MainMenuUIController() = default;

bool MainMenuUIController::IsVpnDetectorFirstRun() { return g_isVpnDetectorFirstRun.load(); }

void MainMenuUIController::ResetVpnDetectorFirstRun() { g_isVpnDetectorFirstRun = true; }

void MainMenuUIController::Awake()
{
    if (engine::SceneObject* notice = _vpnDetectedView.Get())
        notice->SetActive(false);
    _vpnHandler = _vpnDetector->AddStatusChanged(
        [self = engine::Ref<MainMenuUIController>(this)](bool isVpn, VPNType type)
        {
            if (MainMenuUIController* live = self.Get())
                live->OnVpnStatusChanged(isVpn, type);
        });
    if (device::DeviceConnectionView* view = _deviceConnectionView.Get())
        view->SetDeviceButtonListener(
            []
            {
                if (ScreenController* screens = ScreenController::Instance())
                    screens->ShowScreen<device::DeviceConnectionView>(false, ShowScreenMode::Push);
            });
    if (engine::Button* profile = _profileButton.Get())
        profile->onClick.AddListener(
            []
            {
                if (ScreenController* screens = ScreenController::Instance())
                    screens->ShowScreen<accounts::PlayerProfileView>(false, ShowScreenMode::Push);
            });
    if (accounts::PlayerProfileView* panel = _playerProfileView.Get())
    {
        panel->SetLogOutButtonListener(&MainMenuUIController::ShowLoginScreenLoggedOut);
        panel->SetLogInButtonListener(&MainMenuUIController::ShowLoginScreenLoggedOut);
    }
    if (g_isVpnDetectorFirstRun.exchange(false))
        StartRoutine(_vpnDetector->Detect());
}

void MainMenuUIController::ShowLoginScreenLoggedOut()
{
    auto showLogin = []
    {
        if (ScreenController* screens = ScreenController::Instance())
            if (auto* login = screens->ShowScreen<accounts::LoginScreenView>(true, ShowScreenMode::ClearHistory))
                login->LogOut();
    };
    // Hiding the screens takes their blur away at once; the action waits for that removal, so it
    // is queued first. With no blur on show nothing would ever remove one: it runs right away.
    if (BlurManager::StackSize() == 0)
    {
        if (ScreenController* screens = ScreenController::Instance())
            screens->ForceHideAll();
        showLogin();
        return;
    }
    BlurManager::AddActionOnFinishBlur(showLogin);
    if (ScreenController* screens = ScreenController::Instance())
        screens->ForceHideAll();
}

void MainMenuUIController::OnDestroy()
{
    if (_vpnHandler != 0)
        _vpnDetector->RemoveStatusChanged(_vpnHandler);
    _vpnHandler = 0;
}

void MainMenuUIController::OnVpnStatusChanged(bool isVpnEnabled, VPNType)
{
    AppLog::Log(std::string("Is VPN detected: ") + (isVpnEnabled ? "True" : "False"));
    if (!isVpnEnabled)
        return;
    if (engine::SceneObject* notice = _vpnDetectedView.Get())
        notice->SetActive(true);
}

} // namespace app
