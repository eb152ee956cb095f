/*
 * Tests the app's overlays, such as the menu popup, battery panel and notice bubble, inside a
 * running engine with a fake device link. The fixture loads a scene whose holder object builds the
 * overlays; the tests then drive the static data objects of `UIData` and read the scene objects
 * behind them. `UIData` and the current device link are shared statics, so the fixture resets them
 * around each test. Popups, taps and scene loads take effect over engine steps, which is why the
 * tests step before reading results.
 */
#include "app/localization/LocalizationManager.h"
#include "app/overlays/BatteryPanelUI.h"
#include "app/overlays/DeviceLinkStatus.h"
#include "app/overlays/MenuPopupUI.h"
#include "app/overlays/OverlayTemplates.h"
#include "app/overlays/UIData.h"
#include "app/overlays/UpgradeRequiredWindowUI.h"
#include "device/screens/UnitDisconnectedPopup.h"
#include "engine/EngineTestSupport.h"
#include "engine/input/InputQueue.h"
#include "engine/resources/TemplateRegistry.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectGeometry.h"
#include "engine/ui/Text.h"
#include "simulation/clubs/ShotScoreCalculate.h"
#include "simulation/clubs/ShotsDataLoad.h"

#include <gtest/gtest.h>

namespace uidata_tests
{

// Answers the overlays' questions about the unit. The three flags are public fields a test can
// change, while battery level, charging state and unit type are fixed.
class FakeDevice final : public app::IDeviceLinkStatus
{
  public:
    bool IsConnected() const override { return connected; }
    float BoxBatteryPercent() const override { return 80.0f; }
    bool BatteryIsCharging() const override { return false; }
    bool IsSoftwareUpdatePopupActive() const override { return updatePopup; }
    bool IsDisconnectSafe() const override { return disconnectSafe; }
    bool IsOriginalMorvane() const override { return true; }
    engine::SubscriptionId AddOnConnected(std::function<void()> handler) override
    {
        return connectedEvent.Subscribe(std::move(handler));
    }
    void RemoveOnConnected(engine::SubscriptionId handle) override { connectedEvent.Unsubscribe(handle); }

    bool connected = true;
    bool updatePopup = false;
    bool disconnectSafe = false;
    engine::Event<> connectedEvent;
    engine::Event<> disconnectedEvent;
    engine::Event<> reconnectedEvent;
};

// Builds both registered scenes, so each load creates a canvas and one more `UIData` holder.
void BuildMenuScene(engine::Scene&)
{
    auto* canvas = engine::DefaultControls::CreateCanvas("MainCanvas");
    canvas->Owner().SetTag("MainCanvas");
    engine::SceneObject::Create("Holder")->AddComponent<app::UIData>();
}

class UIDataTest : public engine::testing::EngineTest
{
  protected:
    UIDataTest()
    {
        app::UIData::Reset();
        // The device and the templates go in before the scene loads, so that both are in place
        // when the holder created by that load builds its overlays.
        app::DeviceLinkStatus::SetCurrent(&device);
        app::RegisterOverlayTemplates(GetEngine().Templates());
        // The number comes back in the overlay names: 1 gives "MenuPopup Level:1", and the 0 of
        // "Other" gives "MenuPopup Level:0".
        GetEngine().Scenes().Register("Menu", 1, BuildMenuScene);
        GetEngine().Scenes().Register("Other", 0, BuildMenuScene);
        EXPECT_TRUE(GetEngine().Scenes().LoadScene("Menu"));
        Step();
        holder = app::UIData::GetSingleton();
    }
    ~UIDataTest() override
    {
        // `device` is a member that dies after this body, so the static pointer to it has to be
        // cleared first.
        app::DeviceLinkStatus::SetCurrent(nullptr);
        app::UIData::Reset();
    }

    // Taps the centre of the object's screen rectangle, then steps so the queued tap is handled.
    // The tap carries a position and not a target, so the object must be on the screen and
    // uncovered there.
    void Click(engine::SceneObject& object)
    {
        engine::LayoutRebuilder::RebuildAll(); // as before a raycast: the grid places its buttons
        GetEngine().Input().Tap(engine::RectGeometry::ScreenRect(object).Center());
        Step();
    }

    FakeDevice device;
    app::UIData* holder = nullptr;
};

TEST_F(UIDataTest, BuildsTheOverlaysOnTheMainCanvas)
{
    ASSERT_NE(holder, nullptr);
    ASSERT_NE(app::UIData::menuPopupData.Ui(), nullptr);
    EXPECT_EQ(app::UIData::menuPopupData.Ui()->Owner().Name(), "MenuPopup Level:1") << "built again for the scene that loaded";
    EXPECT_EQ(app::UIData::menuPopupData.Ui()->Owner().Parent(), holder->UiRoot());
    ASSERT_NE(app::UIData::mBatteryPanelData.Ui(), nullptr);
    EXPECT_EQ(app::UIData::mBatteryPanelData.Ui()->Owner().Name(), "BatteryPanelOld Level:1");
    ASSERT_NE(app::UIData::unitDisconnectedPopup, nullptr);
    EXPECT_FALSE(app::UIData::unitDisconnectedPopup->IsShown());
    EXPECT_TRUE(holder->NeedUpdatePanels());
}

TEST_F(UIDataTest, TheNoticeBubbleStaysOnTheScreenBesideAControlAtItsEdge)
{
    app::UpgradeRequiredWindowUI* ui = app::UIData::mUpgradeRequiredWindowData.Ui();
    ASSERT_NE(ui, nullptr);
    engine::SceneObject* canvas = engine::SceneObject::FindWithTag("MainCanvas");
    ASSERT_NE(canvas, nullptr);
    const engine::Rect screen = engine::RectGeometry::ScreenRect(*ui->Root.Get());
    // A small control at each corner of the screen, and one in its middle.
    for (const engine::Vector2 anchor : {engine::Vector2{0.0f, 1.0f}, engine::Vector2{1.0f, 0.0f},
                                         engine::Vector2{0.5f, 0.5f}})
    {
        auto* control = engine::DefaultControls::CreateRect("Control", canvas, {40.0f, 40.0f});
        // Equal anchors tie the control to one point of the canvas: {0, 1} is the upper left and
        // {1, 0} the lower right, where a bubble simply centred on the control would run past the
        // edge.
        control->anchorMin = anchor;
        control->anchorMax = anchor;
        control->anchoredPosition = {0.0f, 0.0f};
        Step();
        app::UIData::mUpgradeRequiredWindowData.Show(&control->Owner(), "Practice_Warning", "Practice_Warning", 5.0f);
        Step();
        const engine::Rect bubble = engine::RectGeometry::ScreenRect(*ui->Origin.Get());
        EXPECT_GE(bubble.XMin(), screen.XMin() - 0.5f) << anchor.x << "," << anchor.y;
        EXPECT_LE(bubble.XMax(), screen.XMax() + 0.5f) << anchor.x << "," << anchor.y;
        EXPECT_GE(bubble.YMin(), screen.YMin() - 0.5f) << anchor.x << "," << anchor.y;
        EXPECT_LE(bubble.YMax(), screen.YMax() + 0.5f) << anchor.x << "," << anchor.y;
        // 0.5 has an exact float value, so this comparison picks out the middle control. At the
        // edges the bubble has to shift to stay on the screen and can't be centred.
        if (anchor.x == 0.5f)
            EXPECT_NEAR(bubble.Center().x, engine::RectGeometry::ScreenRect(control->Owner()).Center().x, 0.5f)
                << "a control with room around it has the bubble centred under it";
        engine::Destroy(&control->Owner());
    }
}

TEST_F(UIDataTest, OkButtonClosesThePopupAndShowsTheNext)
{
    auto& popup = app::UIData::menuPopupData;
    // No buttons are passed, so the popup supplies a single OK button. The second `Show` does not
    // replace this message but waits until it is closed.
    popup.Show("Low battery", "Charge the unit", 0.0f, false, {});
    popup.Show("Second", "Next message", 0.0f, false, {});
    Step();
    Step();
    auto* ui = popup.Ui();
    ASSERT_EQ(ui->Buttons().size(), 1u);
    auto* button = ui->Buttons().front().Get();
    EXPECT_EQ(button->FindChild("Text")->GetComponent<engine::Text>()->text, app::LocalizationManager::GetLocalizedString("Menu_Ok"));
    Click(*button);
    EXPECT_EQ(ui->HeaderLabel->GetComponent<engine::Text>()->text, "Second");
}

TEST_F(UIDataTest, CustomButtonsAppearInOrderAfterTheirDelay)
{
    std::vector<std::string> pressed;
    app::MenuPopupData::MenuPopupParams params;
    params.Header = "Update";
    params.Content = "A new version is ready";
    // After 30 steps the delay is still running and the button list is empty; after 30 + 35 = 65
    // steps both buttons are there.
    params.ShowButtonsDelay = 1.0f;
    // The handlers refer to the local `pressed`, so they may run only while this test body does.
    params.Buttons = {
        {"Later", [&] { pressed.push_back("later"); }},
        {"Install", [&] {
             pressed.push_back("install");
             app::UIData::menuPopupData.HidePopup();
         }}};
    app::UIData::menuPopupData.Show(params);
    Steps(30);
    auto* ui = app::UIData::menuPopupData.Ui();
    EXPECT_TRUE(ui->Buttons().empty());
    Steps(35);
    ASSERT_EQ(ui->Buttons().size(), 2u);
    EXPECT_EQ(ui->Buttons()[0]->FindChild("Text")->GetComponent<engine::Text>()->text, "Later");
    // Index 1 is "Install", as the popup keeps the order given. The popup goes inactive because
    // that handler calls `HidePopup`.
    Click(*ui->Buttons()[1].Get());
    EXPECT_EQ(pressed, std::vector<std::string>{"install"});
    EXPECT_FALSE(ui->Owner().ActiveSelf());
}

TEST_F(UIDataTest, ALongMessageShrinksUntilEveryLineShows)
{
    // The unit's update notice: three paragraphs, two line breaks between them.
    std::string content;
    // The separator is added only once `content` holds something, so three texts get two
    // separators and none at the start.
    for (const char* key : {"FirmwareVersion_UpgradingMessage1", "FirmwareVersion_UpgradingMessage2",
                            "FirmwareVersion_UpgradingMessage3"})
        content += (content.empty() ? "" : "\n\n") + app::LocalizationManager::GetLocalizedString(key);
    app::UIData::menuPopupData.Show("Updating", content, 0.0f, false, {});
    Step();
    const auto* label = app::UIData::menuPopupData.Ui()->ContentLabel->GetComponent<engine::Text>();
    // Checked before the height, so that a shortened text can't pass as one that fits.
    ASSERT_EQ(label->text, content);
    EXPECT_LE(label->LayoutInRect().size.y, engine::RectGeometry::Size(label->Owner()).y + 0.01f);
}

TEST_F(UIDataTest, SceneLoadRebuildsTheOverlaysAndTheFirstHolderStays)
{
    app::UIData::menuPopupData.Show("Kept", "across the scene change", 0.0f, false, {});
    ASSERT_TRUE(GetEngine().Scenes().LoadScene("Other")); // brings a second holder
    Step();
    Step();
    // `holder` was taken from the first scene, so equality shows that it survived the load and
    // that the second holder gave way.
    EXPECT_EQ(app::UIData::GetSingleton(), holder);
    EXPECT_EQ(engine::SceneObject::FindObjectsOfType<app::UIData>(true).size(), 1u);
    EXPECT_TRUE(holder->HasUnitDisconnectDetector());
    auto* ui = app::UIData::menuPopupData.Ui();
    ASSERT_NE(ui, nullptr);
    // The level is now 0, the number "Other" was registered with, so this is a newly built popup
    // and not the old object.
    EXPECT_EQ(ui->Owner().Name(), "MenuPopup Level:0");
    EXPECT_TRUE(ui->Owner().ActiveSelf()) << "the message shown before the change is shown again";
    EXPECT_EQ(ui->HeaderLabel->GetComponent<engine::Text>()->text, "Kept");
    ASSERT_NE(app::UIData::unitDisconnectedPopup.Get(), nullptr);
}

TEST_F(UIDataTest, ClearingTheOverlaysDropsThePerClubShotScoreTargets)
{
    // A scene change clears the overlays; the targets of the session before must not carry over
    // to the next one, which may belong to another user.
    auto& playerData = simulation::ShotsDataLoad::GetInstance();
    // Both calculators are reached through `GetInstance`, so their tables do not belong to a
    // scene. The two calls below are made for what they store, which is why their results are
    // thrown away.
    auto& guestScores = simulation::ShotScoreCalculate::GetInstance();
    (void)playerData.CalculateTargetDistance("Driver", 230.0, 10.0);
    (void)guestScores.CalculateTargetDistanceAsGuest("7Iron");
    // Without entries to begin with, the emptiness checks after the clearing would prove nothing.
    ASSERT_FALSE(playerData.TargetDistances().empty());
    ASSERT_FALSE(guestScores.TargetDistanceAsGuest().empty());

    holder->ClearAll();

    EXPECT_TRUE(playerData.TargetDistances().empty());
    EXPECT_TRUE(playerData.TotalDistances().empty());
    EXPECT_TRUE(guestScores.TargetDistanceAsGuest().empty());
    EXPECT_TRUE(guestScores.TotalDistanceAsGuest().empty());
}

} // namespace uidata_tests
