/*
 * Checks the battery indicator and its low-battery warning, driven frame by frame without a real
 * device. Tests change the fields of FakeDevice, Run feeds 0.1 s frames to BatteryPanelData, and
 * the result is read from the panel widgets and from whether the popup view became active. A
 * warning depends on the charge, on charging, on a 5 s wait and on a flag that allows one warning
 * per low spell. The last two tests cover text brightness and sorting layer, which follow from the
 * views open in the range.
 */
#include "app/overlays/BatteryPanelData.h"
#include "app/overlays/BatteryPanelUI.h"
#include "app/overlays/DeviceLinkStatus.h"
#include "app/overlays/MenuPopupData.h"
#include "app/overlays/MenuPopupUI.h"
#include "engine/EngineTestSupport.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace battery_tests
{

// Its fields are public, so a test can change them between two frames; the getters return the
// current values, and the next update sees the change.
class FakeDevice final : public app::IDeviceLinkStatus
{
  public:
    bool IsConnected() const override { return connected; }
    float BoxBatteryPercent() const override { return percent; }
    bool BatteryIsCharging() const override { return charging; }
    bool IsSoftwareUpdatePopupActive() const override { return updatePopup; }
    bool IsDisconnectSafe() const override { return disconnectSafe; }
    bool IsOriginalMorvane() const override { return original; }
    // The returned id is what RemoveOnConnected needs to take the handler off again.
    engine::SubscriptionId AddOnConnected(std::function<void()> handler) override
    {
        return connectedEvent.Subscribe(std::move(handler));
    }
    void RemoveOnConnected(engine::SubscriptionId handle) override { connectedEvent.Unsubscribe(handle); }

    bool connected = true;
    float percent = 50.0f;
    bool charging = false;
    bool updatePopup = false;
    bool disconnectSafe = false;
    bool original = true;
    engine::Event<> connectedEvent;
    engine::Event<> disconnectedEvent;
    engine::Event<> reconnectedEvent;
};

class BatteryPanelDataTest : public engine::testing::EngineTest
{
  protected:
    BatteryPanelDataTest()
    {
        // The registry gets a bare pointer to a member. The destructor clears it in its body,
        // which runs before `device` is destroyed.
        app::DeviceLinkStatus::SetCurrent(&device);
        auto* popupObject = engine::SceneObject::Create("MenuPopup");
        popupUi = popupObject->AddComponent<app::MenuPopupUI>();
        // Inactive from the start, because Warned() reads exactly this active state as "a warning
        // was shown".
        popupObject->SetActive(false);
        popup.SetUi(popupUi);

        auto* panel = engine::SceneObject::Create("BatteryPanel");
        ui = panel->AddComponent<app::BatteryPanelUI>();
        ui->BatteryFill = engine::SceneObject::Create("Fill", panel)->AddComponent<engine::Image>();
        ui->BatteryIcon = engine::SceneObject::Create("Icon", panel)->AddComponent<engine::Image>();
        ui->BatteryPercentage = engine::SceneObject::Create("Percent", panel)->AddComponent<engine::Text>();
        battery.SetUi(ui);
        battery.Initialize();
        battery.SetBatteryChecking(true);
    }
    ~BatteryPanelDataTest() override { app::DeviceLinkStatus::SetCurrent(nullptr); }

    /// Runs the indicator's step for `seconds` in frames of 0.1 s.
    void Run(float seconds)
    {
        // The small margin absorbs the rounding of repeated additions: Run(5.0f) stays at 50
        // frames even if the sum of fifty steps lands just below 5.
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.1f)
            battery.Update(0.1f);
    }

    [[nodiscard]] bool Warned() const { return popupUi->Owner().ActiveSelf(); }

    FakeDevice device;
    app::MenuPopupUI* popupUi = nullptr;
    app::MenuPopupData popup;
    app::BatteryPanelUI* ui = nullptr;
    // Built from `popup`, so it must be declared after it; it is then also destroyed before it.
    app::BatteryPanelData battery{popup};
};

TEST_F(BatteryPanelDataTest, LowBatteryWarnsOnceAfterFiveSecondsUntilItRoseAboveTwenty)
{
    // 50 frames of 0.1 s reach 5 s without a warning and leave the fill white; two more frames
    // pass the limit, and the warning and the low colour appear.
    device.percent = 9.0f;
    Run(5.0f);
    EXPECT_FALSE(Warned()) << "nothing within the first 5 s";
    EXPECT_EQ(ui->BatteryFill->color, engine::Color::White());
    Run(0.2f);
    EXPECT_TRUE(Warned());
    EXPECT_EQ(ui->BatteryFill->color, ui->_lowLevelColor);
    EXPECT_EQ(ui->BatteryPercentage->text, "9%");

    // The charge stays at 9 after the popup is closed, so only the flag prevents a second warning
    // during the next 10 s.
    popup.HidePopup();
    Run(10.0f);
    EXPECT_FALSE(Warned()) << "one warning per low spell";

    device.percent = 15.0f; // not above 20: the flag stays
    Run(1.0f);
    device.percent = 9.0f;
    Run(1.0f);
    EXPECT_FALSE(Warned());

    // One frame above 20 clears the flag. The next low frame warns at once, since the 5 s wait is
    // not started again by a change of charge.
    device.percent = 21.0f;
    Run(0.1f);
    device.percent = 9.0f;
    Run(0.1f);
    EXPECT_TRUE(Warned());
}

TEST_F(BatteryPanelDataTest, FifteenPercentShowsGoodColoursWithoutWarning)
{
    // 15 lies between the two limits: too high for a warning or the low colour, yet too low to
    // clear the flag, as the test above shows. The fill level is the percentage divided by 100.
    device.percent = 15.0f;
    Run(6.0f);
    EXPECT_FALSE(Warned());
    EXPECT_FALSE(battery.IsWarningShowed());
    EXPECT_EQ(ui->BatteryFill->color, ui->_goodLevelColor);
    EXPECT_FLOAT_EQ(ui->Level(), 0.15f);
}

TEST_F(BatteryPanelDataTest, ChargingDeviceIsNotWarned)
{
    device.percent = 5.0f;
    // Charging suppresses only the popup; the fill still takes the low colour.
    device.charging = true;
    Run(6.0f);
    EXPECT_FALSE(Warned());
    EXPECT_EQ(ui->BatteryFill->color, ui->_lowLevelColor);
}

TEST_F(BatteryPanelDataTest, DisconnectedOrUncheckedHidesTheIndicatorAndRestartsTheWait)
{
    // 4 s, one disconnected frame, then 4 s more: over 8 s in total, but the disconnected frame
    // set the wait to 0, so neither stretch reaches 5 s.
    device.percent = 9.0f;
    Run(4.0f);
    device.connected = false;
    Run(0.1f);
    EXPECT_FALSE(ui->Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(battery.WaitTime(), 0.0f);
    device.connected = true;
    Run(4.0f);
    EXPECT_FALSE(Warned()) << "the 5 s count started again";
    EXPECT_TRUE(ui->Owner().ActiveSelf());
    EXPECT_EQ(ui->BatteryPercentage->text, "9%");
    EXPECT_EQ(ui->BatteryPercentage->color, (engine::Color{0.5f, 0.5f, 0.5f, 1.0f})) << "dark outside the range";
}

TEST_F(BatteryPanelDataTest, PercentageTextIsClamped)
{
    // Values outside 0 to 100 are cut to the nearest limit before they become text.
    device.percent = 130.0f;
    Run(0.1f);
    EXPECT_EQ(ui->BatteryPercentage->text, "100%");
    device.percent = -3.0f;
    Run(0.1f);
    EXPECT_EQ(ui->BatteryPercentage->text, "0%");
}

TEST_F(BatteryPanelDataTest, InTheRangeOnlyAnIndicatorOnTopIsDrawnOverTheScreensAboveThePauseMenu)
{
    auto* root = engine::SceneObject::Create("HostCanvas");
    root->AddComponent<engine::Canvas>()->sortingOrder = 5;
    ui->Owner().SetParent(root);
    auto* canvas = ui->Owner().AddComponent<engine::Canvas>();
    // Switched on beforehand, so that the first check proves the update turned it off.
    canvas->overrideSorting = true;
    app::BatteryRangeViews views;
    views.pauseMenuActive = true; // the settings screen stands over the pause menu
    // The source captures `views` by reference: later changes to the local reach the next update.
    // It is also static, so it has to be removed before the local goes out of scope.
    app::BatteryPanelData::SetRangeViewsSource([&views] { return std::optional(views); });

    Run(0.1f);
    EXPECT_FALSE(canvas->overrideSorting) << "drawn with the pause menu, under the settings screen";
    views.staticNumericDisplayActive = true;
    Run(0.1f);
    EXPECT_TRUE(canvas->overrideSorting);
    EXPECT_EQ(canvas->sortingLayerName, "Forest");
    EXPECT_EQ(canvas->sortingOrder, app::BatteryPanelUI::OnTopSortingOrder);

    // Without a source the indicator counts as outside the range. Its order is then added to that
    // of the parent canvas, here 5.
    app::BatteryPanelData::SetRangeViewsSource(nullptr);
    Run(0.1f);
    EXPECT_TRUE(canvas->overrideSorting) << "outside the range it keeps its own layer over the menus";
    EXPECT_EQ(canvas->sortingLayerName, "Default");
    EXPECT_EQ(canvas->sortingOrder, 5 + app::BatteryPanelUI::DefaultSortingOrder);
}

// EvaluateStyle is static and takes everything as arguments, so no fixture is needed. The second
// argument selects the edition and with it the club data view that counts.
TEST(BatteryPanelStyle, RangeViewsDecideLightTextAndLayer)
{
    using Views = app::BatteryRangeViews;
    // No views at all means outside the range, where the text is dark.
    EXPECT_FALSE(app::BatteryPanelData::EvaluateStyle(std::nullopt, true).light);
    Views paused;
    paused.pauseMenuActive = true;
    EXPECT_FALSE(app::BatteryPanelData::EvaluateStyle(paused, true).light);
    Views playing; // pause menu closed
    // A closed pause menu gives light text but does not lift the indicator to the top; that takes
    // one of the views set below.
    EXPECT_TRUE(app::BatteryPanelData::EvaluateStyle(playing, true).light);
    EXPECT_FALSE(app::BatteryPanelData::EvaluateStyle(playing, true).onTop);
    Views numeric = paused;
    numeric.staticNumericDisplayActive = true;
    EXPECT_TRUE(app::BatteryPanelData::EvaluateStyle(numeric, true).onTop);
    Views clubData = paused;
    // The same view data is evaluated for both editions: this view lifts the indicator only when
    // the second argument is false.
    clubData.clubDataViewDARudi.contentActive = true;
    EXPECT_FALSE(app::BatteryPanelData::EvaluateStyle(clubData, true).onTop) << "the other edition's view";
    EXPECT_TRUE(app::BatteryPanelData::EvaluateStyle(clubData, false).onTop);
    clubData.clubDataViewDARudi.dervixInstructionsActive = true;
    EXPECT_FALSE(app::BatteryPanelData::EvaluateStyle(clubData, false).light);
}

} // namespace battery_tests
