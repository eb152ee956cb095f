#include "simulation/game/MainMenuCompositionRoot.h"

#include "accounts/AccountSynchronizations.h"
#include "accounts/LoginManager.h"
#include "accounts/screens/login/LoginScreenView.h"
#include "app/screens/ScreenController.h"
#include "app/network/NetworkInternetVerification.h"
#include "simulation/flight/CBallFlightManager.h"
#include "simulation/flight/GenerateTrajectoryService.h"
#include "simulation/flight/GrassModel.h"
#include "simulation/flight/GrassService.h"
#include "simulation/game/Controllers.h"

namespace simulation
{

namespace
{

engine::SubscriptionId g_internetCheckHandle = 0;

} // namespace

MainMenuCompositionRoot::MainMenuCompositionRoot() = default;

MainMenuCompositionRoot::MainMenuCompositionRoot(const MainMenuCompositionRoot& other)
    : Cloneable(other), CBallFlightManager_(other.CBallFlightManager_)
{
}

MainMenuCompositionRoot::~MainMenuCompositionRoot() = default;

bool MainMenuCompositionRoot::IsInternetCheckSubscribed() { return g_internetCheckHandle != 0; }

void MainMenuCompositionRoot::ResetInternetCheckSubscription()
{
    if (g_internetCheckHandle != 0)
        app::NetworkInternetVerification::instance().OnStateChanged.Unsubscribe(g_internetCheckHandle);
    g_internetCheckHandle = 0;
}

void MainMenuCompositionRoot::Awake()
{
    if (_built)
        return;
    _built = true;
    Controllers::Init(nullptr, nullptr, nullptr, nullptr);
    _grassModel = std::make_unique<GrassModel>();
    _grassService = std::make_unique<GrassService>(*_grassModel);
    if (simulation::CBallFlightManager* flightManager = CBallFlightManager_.Get())
    {
        flightManager->Init(_grassModel.get(), _grassService.get());
        _generateTrajectoryService = std::make_unique<GenerateTrajectoryService>(flightManager);
    }
    // The login screen is the menu's first screen; it listens to the login events before the
    // automatic login below can raise them.
    if (app::ScreenController* screens = app::ScreenController::Instance())
        if (auto* login = screens->ShowScreen<accounts::LoginScreenView>(false, app::ShowScreenMode::Push))
            login->Init();
    // The verifier lives for the whole process: one subscription serves every visit of the menu,
    // so the check does not run once more for each time the menu was shown.
    if (g_internetCheckHandle == 0)
    {
        // The login state starts once: the internet check, and with it the automatic login of
        // the remembered master, which starts the friend and equipment synchronisations.
        accounts::ConnectAccountSynchronizations();
        accounts::LoginManager::Initialize();
        g_internetCheckHandle = app::NetworkInternetVerification::instance().OnStateChanged.Subscribe(
            [](app::NetworkInternetVerification::NET_STATES) { accounts::LoginManager::CheckInternetConnection(); });
    }
}

} // namespace simulation
