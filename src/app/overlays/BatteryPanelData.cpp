/*
 * Decides each frame whether the battery indicator is visible, what it shows and how it is drawn.
 * Update reads the level from the current DeviceLinkStatus, writes it into the BatteryPanelUI,
 * handles the low-battery warning and then applies style and visibility. The device's edition is
 * refreshed by a connection callback and selects which club-data view affects the style. SetUi and
 * SetBatteryChecking must both have been called before anything appears.
 */
#include "app/overlays/BatteryPanelData.h"

#include "app/localization/LocalizationManager.h"
#include "app/overlays/BatteryPanelUI.h"
#include "app/overlays/DeviceLinkStatus.h"
#include "app/overlays/MenuPopupData.h"
#include "engine/format/Culture.h"
#include "engine/format/NumberFormatter.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace app
{
namespace
{

constexpr engine::Color kLightText{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kDarkText{0.5f, 0.5f, 0.5f, 1.0f};

void SetShown(BatteryPanelUI& ui, bool shown)
{
    if (auto* root = ui.Root.Get())
        root->SetActive(shown);
    ui.Owner().SetActive(shown);
}

} // namespace

// The connection callback captures this object, so it must be unsubscribed before the object goes
// away.
BatteryPanelData::~BatteryPanelData() { OnDestroy(); }

void BatteryPanelData::SetUi(BatteryPanelUI* ui) { _ui = ui; }

void BatteryPanelData::Reset()
{
    OnDestroy();
    _ui.Reset();
    _isWarningShowed = false;
    _waitTime = 0.0f;
    _showPanel = true;
    _timeToCheckBattery = 5.0f;
    _isBatteryChecking = false;
    _isOriginalMorvane = true;
}

// Drops the earlier subscription first, so calling this again does not leave two callbacks
// registered.
void BatteryPanelData::Initialize()
{
    OnDestroy();
    if (auto* device = DeviceLinkStatus::Current())
    {
        _connectedSubscription = device->AddOnConnected([this] { EvaluateEdition(); });
        _connectedSource = device;
    }
    EvaluateEdition();
}

void BatteryPanelData::OnDestroy()
{
    // The service may have gone meanwhile; only a still registered one is unsubscribed from.
    if (_connectedSource != nullptr && DeviceLinkStatus::Current() == _connectedSource && _connectedSubscription != 0)
        _connectedSource->RemoveOnConnected(_connectedSubscription);
    _connectedSource = nullptr;
    _connectedSubscription = 0;
}

// With no device service present the edition counts as the original one.
void BatteryPanelData::EvaluateEdition()
{
    auto* device = DeviceLinkStatus::Current();
    _isOriginalMorvane = device == nullptr || device->IsOriginalMorvane();
}

void BatteryPanelData::Update(float deltaTime)
{
    auto* ui = _ui.Get();
    auto* device = DeviceLinkStatus::Current();
    if (ui == nullptr || device == nullptr)
        return;
    if (!device->IsConnected() || !_isBatteryChecking)
    {
        SetShown(*ui, false);
        // Restarts the delay, so a low level after a reconnect has to wait the full time again
        // before it turns the indicator red.
        _waitTime = 0.0f;
        return;
    }
    const float percent = device->BoxBatteryPercent();
    ui->SetLevel(percent / 100.0f);
    if (auto* text = ui->BatteryPercentage.Get())
        text->text = engine::number_format::Format(std::clamp(percent, 0.0f, 100.0f), "F0",
                                                   engine::Culture::Current()) +
                     "%";
    _waitTime += deltaTime;

    // Exactly 10 percent counts as low. The colour and popup come only once the wait time exceeds
    // the limit, 5 s unless extended: at 8 percent nothing changes after 4 s, but the next frame
    // past 5 s turns the icon red. Until then neither branch runs and the colours stay as they
    // were.
    if (percent <= kLowBatteryPercent && _waitTime > _timeToCheckBattery)
    {
        if (auto* fill = ui->BatteryFill.Get())
            fill->color = ui->_lowLevelColor;
        if (auto* icon = ui->BatteryIcon.Get())
            icon->color = ui->_lowLevelColor;
        // While charging, the popup is held back without being marked as shown, so unplugging at a
        // low level still brings it up.
        if (!_isWarningShowed && !device->BatteryIsCharging())
        {
            _popup.Show(LocalizationManager::GetLocalizedString("Popup_LowBatteryHeader"),
                        LocalizationManager::GetLocalizedString("Popup_LowBatteryText"), 0.0f, false, {});
            _isWarningShowed = true;
        }
    }
    else if (percent > kLowBatteryPercent)
    {
        if (auto* fill = ui->BatteryFill.Get())
            fill->color = ui->_goodLevelColor;
        if (auto* icon = ui->BatteryIcon.Get())
            icon->color = ui->_goodLevelColor;
    }
    // The gap between the two limits stops repeated popups. After a warning at 9 percent, a rise
    // to 15 and a fall back to 9 stays quiet; only a level above 20 arms the warning again.
    if (percent > kWarningResetPercent)
        _isWarningShowed = false;

    ApplyStyle(*ui);
    if (auto* charging = ui->Charging.Get())
        charging->Owner().SetActive(device->BatteryIsCharging());
    SetShown(*ui, _showPanel);
}

// Outside the range the result is grey text, not on top. With only the pause menu open it is the
// same; with the pause menu closed the text is light. A numeric display, or club data without its
// instructions, makes it both light and on top, even over an open pause menu.
BatteryPanelStyle BatteryPanelData::EvaluateStyle(const std::optional<BatteryRangeViews>& views, bool isOriginalMorvane)
{
    if (!views)
        return {};
    const auto& clubData = isOriginalMorvane ? views->clubDataView : views->clubDataViewDARudi;
    const bool clubDataLight = clubData.contentActive && !clubData.dervixInstructionsActive;
    BatteryPanelStyle style;
    style.light = !views->pauseMenuActive || views->staticNumericDisplayActive || clubDataLight;
    style.onTop = views->staticNumericDisplayActive || clubDataLight;
    return style;
}

// Runs every visible frame, so a range view opening or closing shows up at the next Update.
void BatteryPanelData::ApplyStyle(BatteryPanelUI& ui) const
{
    const auto views = _rangeViews ? _rangeViews() : std::nullopt;
    const auto style = EvaluateStyle(views, _isOriginalMorvane);
    const auto& textColor = style.light ? kLightText : kDarkText;
    if (auto* charging = ui.Charging.Get())
        charging->color = textColor;
    if (auto* text = ui.BatteryPercentage.Get())
        text->color = textColor;
    if (auto* canvas = ui.GetCanvas())
    {
        // In the range the indicator stands in the pause menu's sheet. Unless it is asked on top, it is
        // drawn with the sheet, so the screens opened over the pause menu (settings, history, exit
        // panel) cover it instead of it covering their controls.
        canvas->overrideSorting = style.onTop || !views;
        canvas->sortingLayerName = style.onTop ? "Forest" : "Default";
        // On its host's layer the indicator is drawn just above the host's own canvas (the range's
        // pause menu sits on a canvas with a sort order of its own).
        const int hostOrder = canvas->RootCanvas().sortingOrder;
        // With a host order of 5 the indicator gets 6; on top it gets the fixed 20, whatever the
        // host's order.
        canvas->sortingOrder =
            style.onTop ? BatteryPanelUI::OnTopSortingOrder : hostOrder + BatteryPanelUI::DefaultSortingOrder;
    }
}

} // namespace app
