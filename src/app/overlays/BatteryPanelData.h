#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <functional>
#include <optional>

namespace app
{

class BatteryPanelUI;
class IDeviceLinkStatus;
class MenuPopupData;

/// Which range views are up, for the battery indicator's text style and layer.
struct BatteryRangeViews
{
    struct ClubDataViewState
    {
        bool contentActive = false;
        bool dervixInstructionsActive = false; ///< the second-device instructions are shown
    };

    bool pauseMenuActive = false;
    bool staticNumericDisplayActive = false;
    ClubDataViewState clubDataView;       ///< the first edition's club-data view
    ClubDataViewState clubDataViewDARudi; ///< the newer edition's
};

/// Text style and drawing layer of the battery indicator.
struct BatteryPanelStyle
{
    bool light = false;
    bool onTop = false;
};

/// The device battery indicator: shows the level while a device is connected and battery checking
/// is on, turns red at 10 percent and below, and warns once with a popup until the level has risen
/// above 20 percent again.
class BatteryPanelData
{
  public:
    static constexpr float kLowBatteryPercent = 10.0f;
    static constexpr float kWarningResetPercent = 20.0f;

    /// While the range runs: its views' state; none outside the range.
    using RangeViewsSource = std::function<std::optional<BatteryRangeViews>()>;

    explicit BatteryPanelData(MenuPopupData& popup) : _popup(popup) {}
    BatteryPanelData(const BatteryPanelData&) = delete;
    BatteryPanelData& operator=(const BatteryPanelData&) = delete;
    ~BatteryPanelData();

    [[nodiscard]] BatteryPanelUI* Ui() const { return _ui.Get(); }
    void SetUi(BatteryPanelUI* ui);

    /// Follows the device's edition on every connection and reads it now.
    void Initialize();
    /// The per-frame step; `deltaTime` in seconds.
    void Update(float deltaTime);
    void SetBatteryChecking(bool enable) { _isBatteryChecking = enable; }
    [[nodiscard]] bool IsBatteryChecking() const { return _isBatteryChecking; }
    /// Back to the state of a new start (checking off, no warning, no view).
    void Reset();
    void IncreaseWaitTimeFor(float seconds) { _timeToCheckBattery += seconds; }
    void ShowHide(bool show) { _showPanel = show; }
    void OnDestroy();

    /// The range registers where the indicator reads its views' state.
    static void SetRangeViewsSource(RangeViewsSource source) { _rangeViews = std::move(source); }
    /// Light or dark text, on top or not, for the range views' state (none: outside the range).
    [[nodiscard]] static BatteryPanelStyle EvaluateStyle(const std::optional<BatteryRangeViews>& views,
                                                         bool isOriginalMorvane);

    [[nodiscard]] bool IsWarningShowed() const { return _isWarningShowed; }
    [[nodiscard]] float WaitTime() const { return _waitTime; }
    [[nodiscard]] bool IsOriginalMorvane() const { return _isOriginalMorvane; }

  private:
    void ApplyStyle(BatteryPanelUI& ui) const;
    void EvaluateEdition();

    MenuPopupData& _popup;
    engine::Ref<BatteryPanelUI> _ui;
    bool _isWarningShowed = false;
    float _waitTime = 0.0f;
    bool _showPanel = true;
    float _timeToCheckBattery = 5.0f;
    bool _isBatteryChecking = false;
    bool _isOriginalMorvane = true;
    IDeviceLinkStatus* _connectedSource = nullptr;
    engine::SubscriptionId _connectedSubscription = 0;
    static inline RangeViewsSource _rangeViews;
};

} // namespace app
