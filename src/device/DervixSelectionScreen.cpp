#include "device/DervixSelectionScreen.h"

#include "app/core/ExtensionsMethods.h"
#include "app/screens/ScreenController.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "device/DervixBLEManager.h"
#include "device/DervixInstructionsView.h"
#include "device/DervixScreensLayout.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace device
{

namespace
{

namespace ui = app::ShellWidgets;

} // namespace

DervixSelectionScreen& DervixSelectionScreen::Build(engine::SceneObject& canvas, const std::string& name)
{
    engine::SceneObject& card = DervixScreensLayout::Sheet(canvas, name, 330.0f);
    engine::SceneObject& object = *card.Parent();
    auto* screen = object.AddComponent<DervixSelectionScreen>();
    screen->NameOfScreen = name;
    screen->AddBackButton(&DervixScreensLayout::TitleAndClose(card, "Dervix_SelectionTitle", "Dervix_Close").Owner());
    DervixScreensLayout::Body(card, "Dervix_SelectionText", -80.0f, 50.0f);

    // This unit always gives the club values here: its row is marked and not pressable.
    engine::Image& unitRow = ui::Panel("LaunchMonitorRow", card, ui::SurfaceRaised());
    ui::Place(unitRow.Owner(), {0.0f, 1.0f}, {28.0f, -146.0f}, {584.0f, 52.0f});
    unitRow.raycastTarget = false;
    engine::Image& mark = ui::Panel("Selected", unitRow.Owner(), ui::Accent());
    ui::Place(mark.Owner(), {0.0f, 0.5f}, {16.0f, 0.0f}, {16.0f, 16.0f});
    mark.raycastTarget = false;
    engine::Text& unit =
        ui::LocalizedLabel("Text", unitRow.Owner(), "Dervix_LaunchMonitor", 19, ui::TextPrimary());
    unit.alignment = engine::TextAnchor::MiddleLeft;
    ui::Place(unit.Owner(), {0.0f, 0.5f}, {46.0f, 0.0f}, {500.0f, 44.0f});

    // The second device: its state and the way to its instructions.
    engine::Button& sensor =
        ui::LocalizedButton("DervixSensorButton", card, "Dervix_Sensor", {220.0f, 48.0f}, true);
    ui::Place(sensor.Owner(), {0.0f, 1.0f}, {28.0f, -222.0f}, {220.0f, 48.0f});
    sensor.onClick.AddListener(
        []
        {
            if (app::ScreenController* controller = app::ScreenController::Instance())
                controller->ShowScreen<DervixInstructionsView>(false, app::ShowScreenMode::Push,
                                                               DervixInstructionsView::kScreenName, true);
        });
    engine::Text& state = ui::Label("SensorState", card, "", 17, ui::TextSecondary());
    state.alignment = engine::TextAnchor::MiddleLeft;
    ui::Place(state.Owner(), {0.0f, 1.0f}, {264.0f, -222.0f}, {348.0f, 48.0f});
    screen->_sensorState = &state;
    object.SetActive(false);
    return *screen;
}

void DervixSelectionScreen::RemapReferences(const engine::CloneMap& map)
{
    UIScreen::RemapReferences(map);
    _sensorState = map.Remap(_sensorState);
}

void DervixSelectionScreen::Show()
{
    if (engine::Text* state = _sensorState.Get())
        app::ExtensionsMethods::SetLocalizedText(
            *state, DervixBLEManager::IsRunning && DervixBLEManager::IsReady ? "Dervix_Ready" : "Dervix_NotReady");
    UIScreen::Show();
}

} // namespace device
