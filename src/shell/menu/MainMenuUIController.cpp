#include "shell/menu/MainMenuUIController.h"

#include "accounts/LoginManager.h"
#include "app/log/AppLog.h"
#include "app/screens/ScreenController.h"
#include "device/screens/DeviceConnectionView.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "history/sessions/SessionHistoryView.h"
#include "history/shots/ShotHistoryViewDARudi.h"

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
      _deviceConnectionView(other._deviceConnectionView), _historyButton(other._historyButton),
      _sessionHistoryView(other._sessionHistoryView),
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
    WireSessionHistory();
    if (g_isVpnDetectorFirstRun.exchange(false))
        StartRoutine(_vpnDetector->Detect());
}

void MainMenuUIController::WireSessionHistory()
{
    if (engine::Button* button = _historyButton.Get())
        button->onClick.AddListener(
            [self = engine::Ref<MainMenuUIController>(this)]
            {
                if (MainMenuUIController* live = self.Get())
                    live->OpenSessionHistory();
            });
    history::SessionHistoryView* list = _sessionHistoryView.Get();
    if (list == nullptr)
        return;
    list->SetActivityItemClickCallback(
        [self = engine::Ref<MainMenuUIController>(this)](const history::SessionHistoryView::Record& record)
        {
            if (MainMenuUIController* live = self.Get())
                live->_shownHistoryRecord = record;
            ScreenController* screens = ScreenController::Instance();
            auto* shots = screens != nullptr ? screens->ShowScreen<history::ShotHistoryViewDARudi>(
                                                   false, ShowScreenMode::Push, "ShotHistoryViewDARudi")
                                             : nullptr;
            if (shots != nullptr)
                shots->ShowHistory(record.get());
        });
    // The results screens of the three game-improvement modes and the challenge leaderboard are
    // not part of the menu yet: their factories stay empty, and the list logs the click.
}

void MainMenuUIController::OpenSessionHistory()
{
    if (!accounts::LoginManager::IsUserLoggedIn())
        return;
    if (ScreenController* screens = ScreenController::Instance())
        (void)screens->ShowScreen<history::SessionHistoryView>(false, ShowScreenMode::Push);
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
