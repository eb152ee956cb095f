#include "simulation/range/GameSceneUIController.h"

#include "app/core/DeviceTypeUtility.h"
#include "app/localization/LocalizationManager.h"
#include "app/log/AppLog.h"
#include "app/screens/ScreenController.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "device/VpnDetectedView.h"
#include "engine/format/Format.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hud/ClubPopUpManager.h"
#include "hud/GameUIHolder.h"
#include "hud/PauseMenu.h"
#include "hud/clubdata/ClubDataView.h"
#include "hud/numeric/NumericDisplayStatic.h"
#include "hud/views/ClubSelectionPopup.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/game/GameSceneCompositionRoot.h"
#include "simulation/game/models/FlightsModel.h"
#include "simulation/game/models/GameTypeModel.h"

#include <array>
#include <string>
#include <string_view>

namespace simulation
{

namespace
{

namespace ui = app::ShellWidgets;

enum class PauseButton
{
    Settings,
    History,
    Numeric,
    ShotOptimizer,
};

/// Where each pause-menu button leads, by the edition of the connected unit.
struct PauseRoute
{
    PauseButton button;
    std::string_view firstEdition;
    std::string_view newerEdition;
};

constexpr std::array kPauseRoutes{
    PauseRoute{PauseButton::Settings, "GameSettings", "GameSettings"},
    PauseRoute{PauseButton::History, "ShotHistoryView", "ShotHistoryViewDARudi"},
    PauseRoute{PauseButton::Numeric, "NumericDisplayStatic", "NumericDisplayStaticDARudi"},
    PauseRoute{PauseButton::ShotOptimizer, "ClubDataView", "ClubDataViewDARudi"},
};

/// Pushes the screen named `name` above the current one (kept visible), with the blur raised.
/// Screens are looked up by name because some routes lead to screens a range may not carry.
void Push(std::string_view name)
{
    app::ScreenController* controller = app::ScreenController::Instance();
    if (controller == nullptr)
        return;
    for (const auto& screen : controller->Screens())
    {
        if (const app::UIScreen* live = screen.Get(); live != nullptr && live->NameOfScreen == name)
        {
            controller->ShowScreen<app::UIScreen>(false, app::ShowScreenMode::Push, name);
            return;
        }
    }
    app::AppLog::LogWarning("The range has no screen " + std::string(name));
}

} // namespace

GameSceneUIController::GameSceneUIController() : _vpnDetector(std::make_unique<app::VpnDetector>()) {}

GameSceneUIController::GameSceneUIController(const GameSceneUIController& other)
    : Cloneable(other), _pauseMenu(other._pauseMenu), _hudView(other._hudView),
      _compositionRoot(other._compositionRoot), _vpnDetector(std::make_unique<app::VpnDetector>())
{
}

GameSceneUIController::~GameSceneUIController() = default;

void GameSceneUIController::Awake()
{
    BuildHud();
    _vpnHandler = _vpnDetector->AddStatusChanged(
        [self = engine::Ref<GameSceneUIController>(this)](bool isVpn, app::VPNType type)
        {
            if (GameSceneUIController* live = self.Get())
                live->OnVpnStatusChanged(isVpn, type);
        });
    // Unlike the main menu's once-per-process check, each entry into the range asks again.
    StartRoutine(_vpnDetector->Detect());
}

void GameSceneUIController::OnDestroy()
{
    if (_vpnHandler != 0)
        _vpnDetector->RemoveStatusChanged(_vpnHandler);
    _vpnHandler = 0;
}

void GameSceneUIController::OnVpnStatusChanged(bool isVpnEnabled, app::VPNType vpnType)
{
    app::AppLog::Log(std::string("Is VPN detected: ") + (isVpnEnabled ? "True" : "False"));
    if (!isVpnEnabled)
        return;
    if (engine::SceneObject* notice = _vpnDetectedView.Get())
        if (auto* view = notice->GetComponent<device::VpnDetectedView>())
            view->Show(vpnType);
}

void GameSceneUIController::BuildHud()
{
    // Drawn below the range's own canvas, whose screens cover the title pill where they lie over it.
    engine::SceneObject& canvas = ui::CreateCanvas("GameHudCanvas", 9);

    engine::Image& counterPill = ui::Panel("ShotCounter", canvas, engine::Color(0.06f, 0.07f, 0.09f, 0.8f));
    // A title, not a control: it takes no presses from what lies under it.
    counterPill.raycastTarget = false;
    ui::Place(counterPill.Owner(), {0.5f, 1.0f}, {0.0f, -24.0f}, {260.0f, 48.0f});
    engine::Text& counter = ui::Label("Label", counterPill.Owner(), "", 20, ui::TextPrimary());
    counter.alignment = engine::TextAnchor::MiddleCenter;
    ui::Stretch(counter.Owner());
    WireScreens();

    // The notice of a detected VPN, hidden until a check finds one. It stands above every screen
    // of the range, on a canvas of its own.
    engine::SceneObject& notices = ui::CreateCanvas("GameNoticeCanvas", 30);
    auto& vpnNotice = device::VpnDetectedView::Build(notices);
    _vpnDetectedView = &vpnNotice.Owner();

    _shotCounter = &counter;
}

void GameSceneUIController::WireScreens()
{
    const auto self = engine::Ref<GameSceneUIController>(this);
    if (hud::HUDView* hudView = _hudView.Get())
        hudView->SetPauseButtonListener(
            [self]
            {
                if (GameSceneUIController* live = self.Get())
                    live->ShowPausePanel(true);
            });
    const GameSceneCompositionRoot* root = _compositionRoot.Get();
    const hud::GameUIHolder* holder = root != nullptr ? root->GameUIHolder_.Get() : nullptr;
    if (hud::ClubPopUpManager* clubs = holder != nullptr ? holder->ClubPopUpManager_.Get() : nullptr)
        clubs->SetClubButtonListener([] { Push("ClubSelectionPopup"); });
    // The club data screens' and the static numeric panels' club buttons open the same club
    // picker above the screen; the club data screens place it beside their own panel.
    if (holder != nullptr)
    {
        for (hud::ClubDataView* view : {holder->ClubDataView_.Get(), holder->ClubDataViewDARudi_.Get()})
            if (view != nullptr)
                view->SetClubButtonListener(
                    [picker = holder->ClubPopUpManager_]
                    {
                        Push("ClubSelectionPopup");
                        if (const hud::ClubPopUpManager* live = picker.Get())
                            if (hud::ClubSelectionPopup* popup = live->mainPopUp.Get())
                                popup->InitClubPopupPosition();
                    });
        for (hud::NumericDisplayStatic* panel :
             {static_cast<hud::NumericDisplayStatic*>(holder->NumericDisplaysStatic.Get()),
              static_cast<hud::NumericDisplayStatic*>(holder->NumericDisplaysStaticDARudi.Get())})
            if (panel != nullptr)
                panel->SetClubButtonListener([] { Push("ClubSelectionPopup"); });
    }
    hud::PauseMenu* menu = _pauseMenu.Get();
    if (menu == nullptr)
        return;
    // Every route of the pause menu; the device edition is decided at each click, since the
    // connected unit may change while the range runs.
    for (const PauseRoute& route : kPauseRoutes)
    {
        const auto open = [route]
        { Push(app::DeviceTypeUtility::IsOriginalMorvane() ? route.firstEdition : route.newerEdition); };
        switch (route.button)
        {
        case PauseButton::Settings:
            menu->SetSettingsButtonListener(open);
            break;
        case PauseButton::History:
            menu->SetHistoryButtonListener(open);
            break;
        case PauseButton::Numeric:
            menu->SetNumericButtonListener(open);
            break;
        case PauseButton::ShotOptimizer:
            menu->SetShotOptimizerButtonListener(open);
            break;
        }
    }
    menu->SetBackButtonListener(
        [self]
        {
            if (GameSceneUIController* live = self.Get())
                live->ShowPausePanel(false);
        });
}

void GameSceneUIController::ShowPausePanel(bool show)
{
    app::ScreenController* controller = app::ScreenController::Instance();
    if (controller == nullptr)
        return;
    if (show)
    {
        controller->ShowScreen<hud::PauseMenu>(true, app::ShowScreenMode::ClearHistory);
        return;
    }
    if (hud::PauseMenu* menu = _pauseMenu.Get(); menu != nullptr && !menu->IsHidden())
        controller->ForceHideAll();
}

namespace
{

// The key of the game on the range's name, as the HUD's title names it.
const char* GameTitleKey(GAME_RULES_TYPE rules)
{
    switch (rules)
    {
    case GAME_RULES_TYPE::LongDrive:
        return "Dashboard_LongDrive";
    case GAME_RULES_TYPE::ClosestToPin:
        return "Dashboard_ClosestToPin";
    case GAME_RULES_TYPE::Bullseye:
        return "Dashboard_TargetPractice";
    case GAME_RULES_TYPE::SkillsAssessment:
        return "ProfileHistory_SkillsAssesments";
    case GAME_RULES_TYPE::BagMapping:
        return "ProfileHistory_BagMapping";
    case GAME_RULES_TYPE::WedgeMatrix:
        return "ProfileHistory_WedgeMatrix";
    default:
        return "Practice_FreePractice";
    }
}

} // namespace

bool GameSceneUIController::IsPausePanelShown() const
{
    const hud::PauseMenu* menu = _pauseMenu.Get();
    return menu != nullptr && menu->Owner().ActiveInHierarchy() && !menu->IsHidden();
}

bool GameSceneUIController::IsScreenShown()
{
    const app::ScreenController* screens = app::ScreenController::Instance();
    const app::UIScreen* shown = screens != nullptr ? screens->CurrentScreen() : nullptr;
    return shown != nullptr && shown->Owner().ActiveInHierarchy() && !shown->IsHidden();
}

void GameSceneUIController::Update()
{
    // The title pill stands over the range only: a screen shown over it owns the top of the frame.
    if (engine::Text* counter = _shotCounter.Get())
        if (engine::SceneObject* pill = counter->Owner().Parent())
        {
            const bool covered = IsScreenShown();
            if (pill->ActiveSelf() == covered)
                pill->SetActive(!covered);
        }
    const GameSceneCompositionRoot* root = _compositionRoot.Get();
    const FlightsModel* flights = root != nullptr ? root->Flights() : nullptr;
    const int shots = flights != nullptr ? flights->ShotsCount() : 0;
    if (shots != _shownShots)
    {
        _shownShots = shots;
        const GameTypeModel* gameType = root != nullptr ? root->GameType() : nullptr;
        const char* title = GameTitleKey(gameType != nullptr ? gameType->CurrentGameType() : GAME_RULES_TYPE::Practice);
        if (engine::Text* counter = _shotCounter.Get())
        {
            const std::string name = app::LocalizationManager::GetLocalizedString(title);
            counter->text = shots == 0 ? engine::Format(app::LocalizationManager::GetLocalizedString("Practice_TitleReady"), name)
                                       : engine::Format(app::LocalizationManager::GetLocalizedString("Practice_TitleShot"), name, shots);
        }
    }
}

} // namespace simulation
