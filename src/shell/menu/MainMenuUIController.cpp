/*
 * Wires the menu's buttons and screens to each other, so that the views need not know one another.
 * Awake does it all: it subscribes to the VPN detector, gives the device and profile buttons their
 * listeners, and calls WireSessionHistory, BindProfilePanel and JoinAccountScreens. Many of the
 * listeners then push a screen, chosen by its type, through ScreenController. Listeners that need
 * an object hold it as a Ref and resolve it at each call, since it may be gone by then. A missing
 * view or screen controller makes its action do nothing.
 */
#include "shell/menu/MainMenuUIController.h"

#include "accounts/LoginManager.h"
#include "accounts/bag/editor/ClubManagementView.h"
#include "accounts/screens/about/AboutScreenView.h"
#include "accounts/screens/login/LoginScreenView.h"
#include "accounts/screens/login/PlayerProfileView.h"
#include "accounts/screens/profiles/CreateProfileNameView.h"
#include "accounts/screens/profiles/ProfileSelectionView.h"
#include "accounts/screens/registration/RegistrationView.h"
#include "accounts/screens/users/AddUserDialogView.h"
#include "accounts/screens/users/EditUserDialogView.h"
#include "accounts/screens/users/UserListView.h"
#include "app/log/AppLog.h"
#include "app/screens/BlurManager.h"
#include "app/screens/ScreenController.h"
#include "device/screens/DeviceConnectionView.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "games/challenges/leaderboard/ChallengeLeaderboard.h"
#include "games/improvement/bagmapping/BagMappingGameData.h"
#include "games/improvement/bagmapping/BagMappingResultsView.h"
#include "games/improvement/skills/SkillsAssessmentData.h"
#include "games/improvement/skills/results/SkillAssessmentPerformanceView.h"
#include "games/improvement/wedgematrix/WedgeMatrixData.h"
#include "games/improvement/wedgematrix/results/WedgeMatrixResultsView.h"
#include "history/sessions/SessionHistoryView.h"
#include "history/stats/UIStatsManager.h"
#include "history/shots/ShotHistoryViewDARudi.h"

#include <atomic>

namespace app
{

namespace
{

// Shared by all controllers of the process: the first Awake takes it and starts the detection, so
// a menu built again does not repeat the check until ResetVpnDetectorFirstRun sets the flag.
std::atomic<bool> g_isVpnDetectorFirstRun = true;

/// Pushes the first screen that is a `T` over the current one, the blur above it.
template <typename T> void Open()
{
    if (ScreenController* screens = ScreenController::Instance())
        (void)screens->ShowScreen<T>(false, ShowScreenMode::Push);
}

/// As `Open`, only while a user is logged in: for a guest the button does nothing.
template <typename T> void OpenWhenLoggedIn()
{
    // Tested at each press and not when the listener is bound, since the player may log in or out
    // while the menu stands.
    if (accounts::LoginManager::IsUserLoggedIn())
        Open<T>();
}

/// Opens the profile selection unless it is already on show.
void OpenProfileSelection()
{
    ScreenController* screens = ScreenController::Instance();
    if (screens == nullptr)
        return;
    // Looks the screen up without showing it. An active one is left as it is, so a second request
    // does not push the same screen again.
    if (auto* selection = screens->NeedCopyOfScreen<accounts::ProfileSelectionView>("");
        selection != nullptr && selection->Owner().ActiveInHierarchy())
        return;
    (void)screens->ShowScreen<accounts::ProfileSelectionView>(false, ShowScreenMode::Push);
}

} // namespace

MainMenuUIController::MainMenuUIController() : _vpnDetector(std::make_unique<VpnDetector>()) {}

// Copies the view references but makes a new detector, since each controller owns its own. The
// handler id and the shown record are left out: the id belongs to the other detector, and the
// copy's own Awake subscribes again. A new field has to be added to this list by hand, or clones
// lose its value.
MainMenuUIController::MainMenuUIController(const MainMenuUIController& other)
    : Cloneable(other), _profileButton(other._profileButton), _vpnDetectedView(other._vpnDetectedView),
      _deviceConnectionView(other._deviceConnectionView),
      _sessionHistoryView(other._sessionHistoryView), _playerProfileView(other._playerProfileView),
      _loginScreenView(other._loginScreenView), _registrationView(other._registrationView),
      _userListView(other._userListView), _createProfileNameView(other._createProfileNameView),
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
    // Subscribed before Detect is started at the end of this method, so its result cannot arrive
    // unheard. The returned id is kept for OnDestroy.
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
    if (engine::Button* profile = _profileButton.Get())
        profile->onClick.AddListener(
            []
            {
                if (ScreenController* screens = ScreenController::Instance())
                    screens->ShowScreen<accounts::PlayerProfileView>(false, ShowScreenMode::Push);
            });
    if (accounts::PlayerProfileView* panel = _playerProfileView.Get())
        BindProfilePanel(*panel);
    JoinAccountScreens();
    // The exchange reads and clears the flag in one step, so of several controllers only one gets
    // true and starts the detection.
    if (g_isVpnDetectorFirstRun.exchange(false))
        StartRoutine(_vpnDetector->Detect());
}

void MainMenuUIController::WireSessionHistory()
{
    history::SessionHistoryView* list = _sessionHistoryView.Get();
    if (list == nullptr)
        return;
    list->SetActivityItemClickCallback(
        [self = engine::Ref<MainMenuUIController>(this)](const history::SessionHistoryView::Record& record)
        {
            // ShowHistory gets a bare pointer, so the controller first keeps a shared copy of the
            // record, which holds it at least until another item is chosen.
            if (MainMenuUIController* live = self.Get())
                live->_shownHistoryRecord = record;
            ScreenController* screens = ScreenController::Instance();
            auto* shots = screens != nullptr ? screens->ShowScreen<history::ShotHistoryViewDARudi>(
                                                   false, ShowScreenMode::Push, "ShotHistoryViewDARudi")
                                             : nullptr;
            if (shots != nullptr)
                shots->ShowHistory(record.get());
        });
    // A stored challenge opens in the layout it was played in; the menu has no game running, so
    // the leaderboard gets no models.
    list->SetChallengeButtonListener(
        [](std::int32_t activityId, simulation::GAME_RULES_TYPE rules) -> UIScreen*
        {
            ScreenController* screens = ScreenController::Instance();
            auto* board = screens != nullptr ? screens->ShowScreen<games::challenges::ChallengeLeaderboard>(
                                                   false, ShowScreenMode::Push)
                                             : nullptr;
            // The list gets back the screen that opened, or null when there is none.
            if (board == nullptr)
                return nullptr;
            // The board is set up first and only then asked for the stored activity, given by its
            // id and rules.
            board->InitShow();
            board->Init(nullptr, nullptr, nullptr);
            board->ShowLeaderboardFor(activityId, rules);
            return board;
        });
    // A stored Bag Mapping game opens on its results screen, which keeps its own copy of the game.
    list->SetBMButtonListener(
        [](const games::BagMappingGameData& record) -> app::UIScreen*
        {
            ScreenController* screens = ScreenController::Instance();
            auto* results =
                screens != nullptr ? screens->ShowScreen<games::BagMappingResultsView>(false, ShowScreenMode::Push)
                                   : nullptr;
            if (results != nullptr)
                results->Init(std::make_shared<games::BagMappingGameData>(record), nullptr, {});
            return results;
        });
    // A stored Skills Assessment game likewise, on its own copy.
    list->SetSAButtonListener(
        [](const games::SAGameData& record) -> app::UIScreen*
        {
            ScreenController* screens = ScreenController::Instance();
            auto* results = screens != nullptr ? screens->ShowScreen<games::SkillAssessmentPerformanceView>(
                                                     false, ShowScreenMode::Push)
                                               : nullptr;
            if (results != nullptr)
                results->Init(std::make_shared<games::SAGameData>(record));
            return results;
        });
    // A stored Wedge Matrix game likewise, on its results screen with its own copy.
    list->SetWMButtonListener(
        [](const games::WedgeMatrixGameData& record) -> app::UIScreen*
        {
            ScreenController* screens = ScreenController::Instance();
            auto* results =
                screens != nullptr ? screens->ShowScreen<games::WedgeMatrixResultsView>(false, ShowScreenMode::Push)
                                   : nullptr;
            if (results != nullptr)
                results->Init(std::make_shared<games::WedgeMatrixGameData>(record));
            return results;
        });
}

void MainMenuUIController::OpenSessionHistory()
{
    if (!accounts::LoginManager::IsUserLoggedIn())
        return;
    if (ScreenController* screens = ScreenController::Instance())
        (void)screens->ShowScreen<history::SessionHistoryView>(false, ShowScreenMode::Push);
}

// Sets what each button of the profile panel does. The function templates are passed as plain
// function pointers: they carry no state and need no Ref. History, statistics, profile selection
// and user management check the login first, while the about screen opens for a guest too.
void MainMenuUIController::BindProfilePanel(accounts::PlayerProfileView& panel)
{
    panel.SetHistoryButtonListener(
        [self = engine::Ref<MainMenuUIController>(this)]
        {
            if (MainMenuUIController* live = self.Get())
                live->OpenSessionHistory();
        });
    panel.SetStatisticsButtonListener(
        []
        {
            if (!accounts::LoginManager::IsUserLoggedIn())
                return;
            if (auto* stats = engine::SceneObject::FindObjectOfType<history::UIStatsManager>(true))
                stats->ShowWindow(true);
        });
    panel.SetBagMappingButtonListener([] { (void)accounts::ClubManagementView::Open(); });
    panel.SetAboutScreenButtonListener(&Open<accounts::AboutScreenView>);
    panel.SetProfileSelectionButtonListener(&OpenWhenLoggedIn<accounts::ProfileSelectionView>);
    panel.SetOnManageUserButtonListener(&OpenWhenLoggedIn<accounts::UserListView>);
    // Log-out and log-in share one path, which ends on the login screen with the user logged out.
    panel.SetLogOutButtonListener(&MainMenuUIController::ShowLoginScreenLoggedOut);
    panel.SetLogInButtonListener(&MainMenuUIController::ShowLoginScreenLoggedOut);
}

// Gives the login screen, the user list's dialogs and the registration screen the steps that lead
// from one to another. Each part is set only if its view exists, so a menu without the user list,
// say, still gets its login steps.
void MainMenuUIController::JoinAccountScreens()
{
    const engine::Ref<accounts::RegistrationView> registration = _registrationView;
    if (accounts::LoginScreenView* login = _loginScreenView.Get())
    {
        // The step owes its caller a call of done: it is handed to the name dialog or, when there
        // is no dialog, run at once, so the login does not wait for an answer that cannot come. An
        // empty done is allowed.
        login->profileNameStep = [names = _createProfileNameView](const std::string& name, const std::string& password,
                                                                  std::function<void()> done)
        {
            // The dialog asks for a profile name only when the master signed in with an e-mail address.
            if (accounts::CreateProfileNameView* view = names.Get())
                view->ShowForUser(accounts::LoginManager::MasterUser(), name, password, std::move(done));
            else if (done)
                done();
        };
        login->profileSelectionStep = []
        {
            if (accounts::ProfileSelectionView::IsSelected())
                Open<accounts::ProfileSelectionView>();
        };
        login->registrationStart = [registration](std::function<void(std::string, std::string)> created)
        {
            accounts::RegistrationView* view = registration.Get();
            if (view == nullptr)
                return;
            // Stays empty if no callback came. Wrapping an empty function would give a callback
            // that looks set but throws std::bad_function_call when called.
            accounts::RegistrationView::CreateCallback keep;
            if (created)
                keep = [created = std::move(created)](const std::string& name, const std::string& password)
                { created(name, password); };
            view->AccountRegistrationStart(std::move(keep), accounts::eStartCreatingAccountFrom::LoginScreen);
        };
    }
    if (accounts::UserListView* list = _userListView.Get())
    {
        if (accounts::AddUserDialogView* add = list->_addUserDialogView.Get())
            add->_startRegistration = [registration](bool calledFromAddUser)
            {
                // No callback is passed here; the flag only picks the starting point: true gives
                // ProfileSelectionPanel, false gives UserList.
                if (accounts::RegistrationView* view = registration.Get())
                    view->AccountRegistrationStart(nullptr, calledFromAddUser
                                                                ? accounts::eStartCreatingAccountFrom::ProfileSelectionPanel
                                                                : accounts::eStartCreatingAccountFrom::UserList);
            };
        if (accounts::EditUserDialogView* edit = list->_editUserDialogView.Get())
            edit->_showLoginScreen = &MainMenuUIController::ShowLoginScreenLoggedOut;
    }
    if (accounts::RegistrationView* view = registration.Get())
        view->ShowProfileSelection = &OpenProfileSelection;
}

// Hides the open screens, shows the login screen with a cleared history and logs out there. With
// two blurs on the stack, say, the action is queued, ForceHideAll takes the blurs away and their
// removal runs the action; with a stack of 0 the same steps run directly.
void MainMenuUIController::ShowLoginScreenLoggedOut()
{
    // Captures nothing, so the queued action does not depend on this call or on a controller that
    // may be gone when it runs.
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
    // 0 means there is no subscription to remove; setting the id back to 0 makes a second call do
    // nothing. The detector needs no null check, as both constructors create it.
    if (_vpnHandler != 0)
        _vpnDetector->RemoveStatusChanged(_vpnHandler);
    _vpnHandler = 0;
}

// Only a positive result changes what is on show. A negative one is logged and leaves the notice
// as it is; the type of VPN is not used.
void MainMenuUIController::OnVpnStatusChanged(bool isVpnEnabled, VPNType)
{
    AppLog::Log(std::string("Is VPN detected: ") + (isVpnEnabled ? "True" : "False"));
    if (!isVpnEnabled)
        return;
    if (engine::SceneObject* notice = _vpnDetectedView.Get())
        notice->SetActive(true);
}

} // namespace app
