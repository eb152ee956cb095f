/*
 * Shows the roll and tilt of a connected unit and offers an alignment mode that ends by itself
 * after a set time. Start subscribes to the service's connect and disconnect events, which show or
 * hide the button that opens the screen, and Update refreshes the angles while the screen is
 * shown. The slider holds the state of the mode: its change handler locks the close button, shows
 * the warning, tells the device and runs the timer. Code that wants the mode off therefore moves
 * the slider instead of calling the device itself.
 */
#include "device/screens/UIUnitLevelingView.h"

#include "app/core/ExtensionsMethods.h"
#include "app/screens/ScreenController.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "device/service/RudurezuDovoridOredoru.h"
#include "engine/routine/Waits.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace device
{

namespace
{

namespace ui = app::ShellWidgets;

// Returns the value label only, since the caption needs no later change. The value reads as a dash
// until Update writes the first angle.
engine::Text& AngleRow(engine::SceneObject& panel, const std::string& name, std::string_view captionKey, const float y)
{
    engine::Text& title = ui::LocalizedLabel(name + "Caption", panel, captionKey, 24, ui::TextSecondary());
    ui::Place(title.Owner(), {0.0f, 1.0f}, {60.0f, y}, {200.0f, 60.0f});
    engine::Text& value = ui::Label(name, panel, "-", 44, ui::TextPrimary());
    value.fontStyle = engine::FontStyle::Bold;
    ui::Place(value.Owner(), {0.0f, 1.0f}, {280.0f, y}, {240.0f, 60.0f});
    return value;
}

} // namespace

// Gives whole degrees: 2.5 becomes 3, -2.5 becomes -3, and -0.4 becomes 0 without a minus sign,
// because the number is an integer by then. NaN and infinity are shown as 0, as std::lround has no
// defined result for them.
std::string UIUnitLevelingView::FormatAngle(const float degrees)
{
    // std::lround takes halves away from zero, as the screen shows them.
    const long whole = std::isfinite(degrees) ? std::lround(degrees) : 0L;
    return std::to_string(whole) + " " + DegreeSymbol;
}

UIUnitLevelingView& UIUnitLevelingView::Build(engine::SceneObject& parent, engine::Button* levelButton)
{
    auto* root = engine::DefaultControls::CreateRect("UnitLevelingView", &parent, {0.0f, 0.0f});
    ui::Stretch(root->Owner());
    auto* view = root->Owner().AddComponent<UIUnitLevelingView>();
    view->_deviceLevelButton = levelButton;

    // The content sits in a child panel that is switched off at the end of Build, while the root
    // with the component is left active. Start can thus run and subscribe before the screen is
    // first opened.
    engine::Image& panel = ui::Panel("View", root->Owner(), ui::Background());
    ui::Stretch(panel.Owner());
    view->_view = &panel.Owner();
    engine::Text& heading = ui::LocalizedLabel("Title", panel.Owner(), "DeviceLevel_Title", 30, ui::TextPrimary());
    heading.fontStyle = engine::FontStyle::Bold;
    ui::Place(heading.Owner(), {0.0f, 1.0f}, {60.0f, -90.0f}, {700.0f, 44.0f});
    view->_rollLabel = &AngleRow(panel.Owner(), "RollLabel", "DeviceLevel_Roll", -170.0f);
    view->_tiltLabel = &AngleRow(panel.Owner(), "TiltLabel", "DeviceLevel_Tilt", -250.0f);

    engine::Text& alignCaption =
        ui::LocalizedLabel("AlignmentCaption", panel.Owner(), "DeviceLevel_AlignmentAid", 22, ui::TextSecondary());
    ui::Place(alignCaption.Owner(), {0.0f, 1.0f}, {60.0f, -340.0f}, {220.0f, 40.0f});
    auto* toggle = engine::DefaultControls::CreateSlider("AlignmentToggle", &panel.Owner(), {120.0f, 36.0f});
    toggle->minValue = 0.0f;
    // Off at 0; 1 and 2 both count as on, so a tap in the middle switches it on.
    toggle->maxValue = 2.0f;
    toggle->wholeNumbers = true;
    ui::Place(toggle->Owner(), {0.0f, 1.0f}, {300.0f, -342.0f}, {120.0f, 36.0f});
    view->_alignmentToggle = toggle;

    engine::Text& warning = ui::Label("AlignmentModeWarning", panel.Owner(), "", 20, ui::Warning());
    // Uses the constant that also sets the timer in OnAlignmentChanged, so the announced time and
    // the real one stay in step. The cast drops a fraction: 90.5 would read as 90.
    app::ExtensionsMethods::SetLocalizedTextFormat(warning, "DeviceLevel_AlignmentWarning",
                                                   {static_cast<int>(AutoStopAlignmentModeTimeout)});
    ui::Place(warning.Owner(), {0.0f, 1.0f}, {60.0f, -400.0f}, {900.0f, 40.0f});
    warning.Owner().SetActive(false);
    view->_alignmentModeWarningPanel = &warning.Owner();

    engine::Button& close =
        ui::LocalizedButton("CloseButton", panel.Owner(), "DeviceConnections_Close", {160.0f, 48.0f}, false);
    ui::Place(close.Owner(), {0.0f, 1.0f}, {24.0f, -20.0f}, {160.0f, 48.0f});
    view->_closeBtn = &close;
    view->AddBackButton(&close.Owner());
    panel.Owner().SetActive(false);
    // The opening button is optional; without one the screen still works but has to be shown by
    // other code.
    if (levelButton != nullptr)
        levelButton->onClick.AddListener(
            [ref = engine::Ref<UIUnitLevelingView>(view)]
            {
                if (UIUnitLevelingView* live = ref.Get())
                    live->LevelButtonClicked();
            });
    return *view;
}

void UIUnitLevelingView::RemapReferences(const engine::CloneMap& map)
{
    UIScreen::RemapReferences(map);
    _deviceLevelButton = map.Remap(_deviceLevelButton);
    _view = map.Remap(_view);
    _closeBtn = map.Remap(_closeBtn);
    _rollLabel = map.Remap(_rollLabel);
    _tiltLabel = map.Remap(_tiltLabel);
    _alignmentToggle = map.Remap(_alignmentToggle);
    _alignmentModeWarningPanel = map.Remap(_alignmentModeWarningPanel);
    // The service pointer, the subscription tokens and the timer belong to the source object. A
    // copy that kept them could remove the source's subscriptions in its own OnDestroy; it starts
    // empty and subscribes for itself in Start.
    _service = nullptr;
    _connected = 0;
    _disconnected = 0;
    _autoStop = {};
}

void UIUnitLevelingView::Start()
{
    EnableButtons(false);
    // Set without notification and before the listener is attached below, so putting the switch in
    // its off position sends nothing to the device.
    if (engine::Slider* toggle = _alignmentToggle.Get())
        toggle->SetValueWithoutNotify(toggle->minValue);
    _service = RudurezuDovoridOredoru::Instance();
    const engine::Ref<UIUnitLevelingView> self(this);
    if (_service != nullptr)
    {
        // The token is kept for OnDestroy, where 0 stands for no subscription.
        _connected = _service->AddOnConnected(
            [self]
            {
                if (UIUnitLevelingView* live = self.Get())
                    live->OnConnected();
            });
        _disconnected = _service->OnDisconnected().Subscribe(
            [self]
            {
                if (UIUnitLevelingView* live = self.Get())
                    live->OnDisconnected();
            });
    }
    if (engine::Slider* toggle = _alignmentToggle.Get())
        toggle->onValueChanged.AddListener(
            [self](float)
            {
                if (UIUnitLevelingView* live = self.Get())
                    live->OnAlignmentChanged();
            });
    // A unit that connected before the subscription raises no new event for this screen, so the
    // present state is read once here and handled as OnConnected would.
    const bool connected = _service != nullptr && _service->IsConnected();
    EnableButtons(connected);
    if (connected)
        ResetSwitch();
}

void UIUnitLevelingView::OnDestroy()
{
    // The stored pointer is used only if it is still the current service. If the service was
    // replaced or is gone, the pointer is just dropped without being followed, and the tokens with
    // it.
    if (_service != nullptr && _service == RudurezuDovoridOredoru::Instance())
    {
        if (_connected != 0)
            _service->RemoveOnConnected(_connected);
        if (_disconnected != 0)
            _service->OnDisconnected().Unsubscribe(_disconnected);
    }
    _service = nullptr;
    _connected = 0;
    _disconnected = 0;
}

void UIUnitLevelingView::OnConnected()
{
    EnableButtons(true);
    ResetSwitch();
}

void UIUnitLevelingView::OnDisconnected() { EnableButtons(false); }

void UIUnitLevelingView::ResetSwitch()
{
    // Through the change handler when the switch is on: the device's mode goes off with it.
    if (engine::Slider* toggle = _alignmentToggle.Get())
        toggle->SetValue(toggle->minValue);
    // Hidden directly as well, because a switch that is already off raises no change and its
    // handler would not run.
    if (engine::SceneObject* warning = _alignmentModeWarningPanel.Get())
        warning->SetActive(false);
}

void UIUnitLevelingView::EnableButtons(const bool enable)
{
    if (engine::Button* button = _deviceLevelButton.Get())
        button->Owner().SetActive(enable);
}

bool UIUnitLevelingView::isToggleActive() const
{
    const engine::Slider* toggle = _alignmentToggle.Get();
    // A missing slider counts as off, which also lets OnClose answer true.
    return toggle != nullptr && toggle->Value() >= 1.0f;
}

void UIUnitLevelingView::LevelButtonClicked()
{
    if (app::ScreenController* screens = app::ScreenController::Instance())
        screens->ShowScreen<UIUnitLevelingView>(false, app::ShowScreenMode::Push, {}, true);
}

void UIUnitLevelingView::Show()
{
    _isActive = true;
    UIScreen::Show();
    if (engine::SceneObject* view = _view.Get())
        view->SetActive(true);
}

void UIUnitLevelingView::Hide()
{
    _isActive = false;
    if (engine::SceneObject* view = _view.Get())
        view->SetActive(false);
    UIScreen::Hide();
}

// Answers false while the alignment mode is switched on, in line with the close button, which is
// not interactable during that time.
bool UIUnitLevelingView::OnClose() { return !isToggleActive(); }

void UIUnitLevelingView::Update()
{
    const IMorvaneSW* service = RudurezuDovoridOredoru::Instance();
    // Without a connected unit the labels are left alone and keep the last angles they showed.
    if (!_isActive || service == nullptr || !service->IsConnected())
        return;
    if (engine::Text* roll = _rollLabel.Get())
        roll->text = FormatAngle(service->BoxRoll());
    if (engine::Text* tilt = _tiltLabel.Get())
        tilt->text = FormatAngle(service->BoxTilt());
}

void UIUnitLevelingView::OnAlignmentChanged()
{
    // Read from the slider and not from the event's argument, so AutoStop can call this method
    // directly. A move from 1 to 2 arrives here too: the mode stays on, is sent again, and the
    // timer starts afresh.
    const bool on = isToggleActive();
    if (engine::Button* close = _closeBtn.Get())
        close->SetInteractable(!on);
    if (engine::SceneObject* warning = _alignmentModeWarningPanel.Get())
        warning->SetActive(on);
    // The screen's own parts above change in any case; only the command to the device needs a
    // connection.
    if (IMorvaneSW* service = RudurezuDovoridOredoru::Instance(); service != nullptr && service->IsConnected())
        service->SetAlignmentMode(on);
    // One auto-stop at most, counted from the last switch-on.
    if (_autoStop.IsRunning())
        StopRoutine(_autoStop);
    _autoStop = {};
    if (on)
        _autoStop = StartRoutine(AutoStop(AutoStopAlignmentModeTimeout));
}

engine::Routine UIUnitLevelingView::AutoStop(const float seconds)
{
    co_await engine::WaitForSeconds(seconds);
    // Forgotten first: the change handler below must not stop this running step.
    _autoStop = {};
    if (engine::Slider* toggle = _alignmentToggle.Get())
        toggle->SetValue(0.0f);
    // Called explicitly because SetValue raises no change if the slider already stands at 0, and
    // there may be no slider at all. After a change that did notify, this is a second pass with
    // the same off state, which starts no new timer.
    OnAlignmentChanged();
}

} // namespace device
