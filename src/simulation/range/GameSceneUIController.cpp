#include "simulation/range/GameSceneUIController.h"

#include "app/localization/LocalizationManager.h"
#include "app/log/AppLog.h"
#include "app/widgets/ShellWidgets.h"
#include "engine/format/Format.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hud/PauseMenu.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/game/GameSceneCompositionRoot.h"
#include "simulation/game/models/FlightsModel.h"

namespace simulation
{

namespace
{

namespace ui = app::ShellWidgets;

/// One value tile of the shot card: a caption above a large number.
engine::Text& Tile(engine::SceneObject& parent, const char* name, const std::string& caption, float x)
{
    engine::SceneObject* tile = &engine::DefaultControls::CreateRect(name, &parent)->Owner();
    ui::Place(*tile, {0.0f, 0.5f}, {x, 0.0f}, {180.0f, 96.0f});
    engine::Text& label = ui::Label("Caption", *tile, caption, 15, ui::TextSecondary());
    label.alignment = engine::TextAnchor::MiddleCenter;
    ui::Place(label.Owner(), {0.5f, 1.0f}, {0.0f, -10.0f}, {180.0f, 22.0f});
    engine::Text& value = ui::Label("Value", *tile, "–", 34, ui::TextPrimary());
    value.fontStyle = engine::FontStyle::Bold;
    value.alignment = engine::TextAnchor::MiddleCenter;
    ui::Place(value.Owner(), {0.5f, 0.0f}, {0.0f, 12.0f}, {180.0f, 48.0f});
    return value;
}

std::string Number(float value, const char* unit) { return engine::Format("{0:F1}", value) + " " + unit; }

} // namespace

GameSceneUIController::GameSceneUIController() : _vpnDetector(std::make_unique<app::VpnDetector>()) {}

GameSceneUIController::GameSceneUIController(const GameSceneUIController& other)
    : Cloneable(other), _pauseMenu(other._pauseMenu), _compositionRoot(other._compositionRoot),
      _vpnDetector(std::make_unique<app::VpnDetector>())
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

void GameSceneUIController::OnVpnStatusChanged(bool isVpnEnabled, app::VPNType)
{
    app::AppLog::Log(std::string("Is VPN detected: ") + (isVpnEnabled ? "True" : "False"));
    if (!isVpnEnabled)
        return;
    if (engine::SceneObject* notice = _vpnDetectedView.Get())
        notice->SetActive(true);
}

void GameSceneUIController::BuildHud()
{
    engine::SceneObject& canvas = ui::CreateCanvas("GameHudCanvas", 10);

    engine::Button& pause = ui::FlatButton("PauseButton", canvas, "II", {64.0f, 64.0f}, false);
    ui::Place(pause.Owner(), {0.0f, 1.0f}, {24.0f, -24.0f}, {64.0f, 64.0f});
    pause.onClick.AddListener(
        [self = engine::Ref<GameSceneUIController>(this)]
        {
            if (GameSceneUIController* live = self.Get())
                live->ShowPausePanel(true);
        });

    engine::Image& counterPill = ui::Panel("ShotCounter", canvas, engine::Color(0.06f, 0.07f, 0.09f, 0.8f));
    ui::Place(counterPill.Owner(), {0.5f, 1.0f}, {0.0f, -24.0f}, {260.0f, 48.0f});
    engine::Text& counter = ui::Label("Label", counterPill.Owner(), "", 20, ui::TextPrimary());
    counter.alignment = engine::TextAnchor::MiddleCenter;
    ui::Stretch(counter.Owner());

    engine::Image& card = ui::Panel("ShotCard", canvas, engine::Color(0.06f, 0.07f, 0.09f, 0.85f));
    ui::Place(card.Owner(), {0.5f, 0.0f}, {0.0f, 24.0f}, {760.0f, 96.0f});
    _carry = &Tile(card.Owner(), "Carry", app::LocalizationManager::GetLocalizedString("Menu_Carry"), 10.0f);
    _total = &Tile(card.Owner(), "Total", app::LocalizationManager::GetLocalizedString("Menu_Total"), 196.0f);
    _ballSpeed =
        &Tile(card.Owner(), "BallSpeed", app::LocalizationManager::GetLocalizedString("Practice_BallSpeed"), 382.0f);
    _launch = &Tile(card.Owner(), "LaunchAngle", app::LocalizationManager::GetLocalizedString("Practice_LaunchAngle"),
                    568.0f);

    engine::Image& dim = ui::Panel("PausePanel", canvas, engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
    ui::Stretch(dim.Owner());
    engine::Image& sheet = ui::Panel("Sheet", dim.Owner(), ui::Surface());
    ui::Place(sheet.Owner(), {0.5f, 0.5f}, {0.0f, 0.0f}, {440.0f, 300.0f});
    engine::Text& title = ui::Label("Title", sheet.Owner(), "Paused", 34, ui::TextPrimary());
    title.fontStyle = engine::FontStyle::Bold;
    title.alignment = engine::TextAnchor::MiddleCenter;
    ui::Place(title.Owner(), {0.5f, 1.0f}, {0.0f, -28.0f}, {400.0f, 48.0f});
    engine::Button& resume = ui::FlatButton("ResumeButton", sheet.Owner(), "Resume", {360.0f, 60.0f}, true);
    ui::Place(resume.Owner(), {0.5f, 0.5f}, {0.0f, -6.0f}, {360.0f, 60.0f});
    resume.onClick.AddListener(
        [self = engine::Ref<GameSceneUIController>(this)]
        {
            if (GameSceneUIController* live = self.Get())
                live->ShowPausePanel(false);
        });
    engine::Button& exit = ui::FlatButton(
        "ExitButton", sheet.Owner(), app::LocalizationManager::GetLocalizedString("Menu_Exit"), {360.0f, 60.0f}, false);
    ui::Place(exit.Owner(), {0.5f, 0.0f}, {0.0f, 32.0f}, {360.0f, 60.0f});
    exit.onClick.AddListener(
        [self = engine::Ref<GameSceneUIController>(this)]
        {
            GameSceneUIController* live = self.Get();
            if (live == nullptr)
                return;
            if (hud::PauseMenu* menu = live->_pauseMenu.Get())
                menu->ExitButtonClick();
        });
    dim.Owner().SetActive(false);

    // The notice of a detected VPN: a strip under the shot counter, hidden until a check finds one.
    engine::Image& vpnNotice = ui::Panel("VpnDetectedView", canvas, engine::Color(0.06f, 0.07f, 0.09f, 0.85f));
    ui::Place(vpnNotice.Owner(), {0.5f, 1.0f}, {0.0f, -84.0f}, {760.0f, 40.0f});
    engine::Text& vpnText =
        ui::Label("Text", vpnNotice.Owner(), "A VPN is active: the launch monitor's network features may not work", 17,
                  ui::Warning());
    vpnText.alignment = engine::TextAnchor::MiddleCenter;
    ui::Stretch(vpnText.Owner());
    vpnNotice.Owner().SetActive(false);
    _vpnDetectedView = &vpnNotice.Owner();

    _pausePanel = &dim.Owner();
    _shotCounter = &counter;
}

void GameSceneUIController::ShowPausePanel(bool show)
{
    if (engine::SceneObject* panel = _pausePanel.Get())
        panel->SetActive(show);
}

bool GameSceneUIController::IsPausePanelShown() const
{
    const engine::SceneObject* panel = _pausePanel.Get();
    return panel != nullptr && panel->ActiveSelf();
}

void GameSceneUIController::Update()
{
    const GameSceneCompositionRoot* root = _compositionRoot.Get();
    const FlightsModel* flights = root != nullptr ? root->Flights() : nullptr;
    const int shots = flights != nullptr ? flights->ShotsCount() : 0;
    if (shots != _shownShots)
    {
        _shownShots = shots;
        if (engine::Text* counter = _shotCounter.Get())
            counter->text = shots == 0 ? "Free Practice · ready" : "Free Practice · shot " + std::to_string(shots);
    }
    // Carry and roll grow while the ball flies and rolls.
    const auto flight = flights != nullptr ? flights->GetMostRecentFlight() : nullptr;
    if (flight == nullptr)
        return;
    // The texts are formatted again only when a value changed, not every frame.
    const std::array<float, 4> shown{flight->carry, flight->roll, flight->totalSpeedMPH, flight->launchAngle};
    if (_shownFlight == flight.get() && _shownValues == shown)
        return;
    _shownFlight = flight.get();
    _shownValues = shown;
    if (engine::Text* carry = _carry.Get())
        carry->text = Number(flight->carry, "yd");
    if (engine::Text* total = _total.Get())
        total->text = Number(flight->carry + flight->roll, "yd");
    if (engine::Text* speed = _ballSpeed.Get())
        speed->text = Number(flight->totalSpeedMPH, "mph");
    if (engine::Text* launch = _launch.Get())
        launch->text = Number(flight->launchAngle, "°");
}

} // namespace simulation
