#include "app/localization/LocalizationManager.h"
#include "app/localization/LocalizedText.h"
#include "app/screens/ScreenController.h"
#include "device/DervixInstructionsView.h"
#include "device/DervixSelectionScreen.h"
#include "device/DeviceTestSupport.h"
#include "device/VpnDetectedView.h"
#include "device/screens/DeviceConnectionView.h"
#include "device/screens/SelectNetworkPopupView.h"
#include "device/screens/SelectUnitPopupView.h"
#include "device/screens/SoftResetController.h"
#include "device/screens/UIUnitLevelingView.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace device::testing
{
namespace
{

using devicelib::MVSW_BOX_CONNECTION_DIRECT_MODE;
using devicelib::MVSW_BOX_CONNECTION_NETWORK_MODE;
using devicelib::MVSW_BOX_CONNECTION_UNKNOWN;
using devicelib::MVSW_BOX_CONNECTION_USB_MODE;

TEST(UnitItemViewTest, ModelAndConnectionTypeOfARow)
{
    struct Case
    {
        const char* name;
        MVSWBoxConnectionType type;
        const char* model;
        const char* key;
    };
    const Case cases[] = {
        {"MORVANE-4A21", MVSW_BOX_CONNECTION_DIRECT_MODE, "MV", "Dashboard_DirectMode"},
        {"MORVANE-DARUDI-7C03", MVSW_BOX_CONNECTION_NETWORK_MODE, "MV+", "Dashboard_NetworkMode"},
        {"DARUDI", MVSW_BOX_CONNECTION_USB_MODE, "MV+", "Dashboard_USBMode"},
        {"MORVANE-darudi", MVSW_BOX_CONNECTION_UNKNOWN, "MV", "-"},
    };
    for (const Case& c : cases)
    {
        EXPECT_STREQ(UnitItemView::ModelName(c.name), c.model) << c.name;
        EXPECT_STREQ(UnitItemView::ConnectionKey(c.type), c.key) << c.name;
    }
}

TEST(UIUnitLevelingViewTest, AnglesAreWholeDegreesWithHalvesAwayFromZero)
{
    const std::pair<float, const char*> cases[] = {{2.5f, "3 °"},  {-1.4f, "-1 °"}, {-2.5f, "-3 °"},
                                                   {0.49f, "0 °"}, {-0.4f, "0 °"},  {1.5f, "2 °"}};
    for (const auto& [degrees, text] : cases)
        EXPECT_EQ(UIUnitLevelingView::FormatAngle(degrees), text) << degrees;
}

/// The screens on a canvas with its screen navigation, against the emulated units.
class DeviceScreensTest : public DeviceServiceTest
{
  protected:
    engine::SceneObject& Canvas()
    {
        if (_canvas == nullptr)
            _canvas = &engine::DefaultControls::CreateCanvas("Canvas")->Owner();
        return *_canvas;
    }

    SelectUnitPopupView& BuildUnitPopup()
    {
        auto* scan = engine::DefaultControls::CreateButton("ScanUnits", &Canvas(), "Scan", {200.0f, 40.0f});
        auto& popup = SelectUnitPopupView::Build(Canvas(), *scan, Canvas());
        Canvas().AddComponent<app::ScreenController>();
        Step();
        return popup;
    }

    static std::vector<std::string> RowNames(const SelectUnitPopupView& popup)
    {
        std::vector<std::string> names;
        for (const auto& row : popup.UnitList())
            names.push_back(row->DeviceName() + (row->_currentlyConnectedText->ActiveSelf() ? " (connected)" : "") +
                            " " + UnitItemView::ConnectionKey(row->UnitParams().boxConnectionType));
        return names;
    }

    engine::SceneObject* _canvas = nullptr;
};

TEST_F(DeviceScreensTest, AfterTheScanTimeoutOnlyTheConnectedUnitIsListedUnderItsDeviceName)
{
    RudurezuDovoridOredoru& service = StartDevice();
    ASSERT_TRUE(RunUntil([&] { return service.IsConnected(); }));
    SelectUnitPopupView& popup = BuildUnitPopup();
    // Shown with the overlay up but no discovery asked for: nothing is ever found.
    popup.Show(true);
    popup.ShowHideScanningProcess(true);
    RunSeconds(19.0);
    EXPECT_TRUE(popup.IsScanning());
    EXPECT_TRUE(popup.UnitList().empty());
    RunSeconds(1.5);
    EXPECT_FALSE(popup.IsScanning());
    // Never discovered by this popup: its record carries only the name, connection type unknown.
    EXPECT_EQ(RowNames(popup), std::vector<std::string>{service.DeviceName() + " (connected) -"});
    EXPECT_FALSE(popup.UnitList().front()->_selectButton->IsInteractable());
}

TEST_F(DeviceScreensTest, DiscoveryResultsMakeOneRowPerNameAndTypeAndAreIgnoredWhileHidden)
{
    RudurezuDovoridOredoru& service = StartDevice();
    ASSERT_TRUE(RunUntil([&] { return service.IsConnected(); }));
    SelectUnitPopupView& popup = BuildUnitPopup();
    MVSWCommBoxDataParamsType direct;
    direct.boxName = "MORVANE-DARUDI-7C03";
    direct.boxIP = "192.0.2.7";
    direct.boxConnectionType = MVSW_BOX_CONNECTION_DIRECT_MODE;
    MVSWCommBoxDataParamsType network = direct;
    network.boxConnectionType = MVSW_BOX_CONNECTION_NETWORK_MODE;
    const std::vector<MVSWCommBoxDataParamsType> units{direct, network};

    service.OnMultipleUnitDiscover().Invoke(units);
    EXPECT_TRUE(popup.UnitList().empty());
    EXPECT_TRUE(popup.AllScannedUnits().empty());

    popup.Show(true);
    service.OnMultipleUnitDiscover().Invoke(units);
    EXPECT_EQ(RowNames(popup), (std::vector<std::string>{service.DeviceName() + " (connected) -",
                                                         "MORVANE-DARUDI-7C03 Dashboard_DirectMode",
                                                         "MORVANE-DARUDI-7C03 Dashboard_NetworkMode"}));
    // One record per name, the first kept; rows carry only the name and the connection type.
    ASSERT_EQ(popup.AllScannedUnits().size(), 2u);
    EXPECT_EQ(popup.AllScannedUnits()[0].boxConnectionType, MVSW_BOX_CONNECTION_DIRECT_MODE);
    EXPECT_TRUE(popup.UnitList()[1]->UnitParams().boxIP.empty());
    // A second result replaces the rows rather than adding to them.
    service.OnMultipleUnitDiscover().Invoke(units);
    EXPECT_EQ(popup.UnitList().size(), 3u);
}

TEST_F(DeviceScreensTest, ClosingThePopupAllowsAutomaticConnectionEvenWithAUnitConnected)
{
    RudurezuDovoridOredoru& service = StartDevice();
    ASSERT_TRUE(RunUntil([&] { return service.IsConnected(); }));
    SelectUnitPopupView& popup = BuildUnitPopup();
    service.StopAutoDiscovering();
    popup.Show(true);
    popup.OnCloseButtonClick();
    EXPECT_TRUE(service.IsAutoConnectionAllowed());
}

TEST_F(DeviceScreensTest, OnlyTheLastSwitchOnOfTheAlignmentAidCountsForItsAutoStop)
{
    RudurezuDovoridOredoru& service = StartDevice();
    ASSERT_TRUE(RunUntil([&] { return service.IsConnected(); }));
    auto* levelButton = engine::DefaultControls::CreateButton("Level", &Canvas(), "Level", {100.0f, 40.0f});
    UIUnitLevelingView& view = UIUnitLevelingView::Build(Canvas(), levelButton);
    Canvas().AddComponent<app::ScreenController>();
    Step();
    EXPECT_TRUE(levelButton->Owner().ActiveSelf()) << "shown while a unit is connected";
    engine::Slider& toggle = *view._alignmentToggle.Get();

    toggle.SetValue(1.0f);
    RunSeconds(1.0);
    EXPECT_TRUE(devicelib::EmulatorControl::IsAlignmentOn());
    EXPECT_FALSE(view._closeBtn->IsInteractable());
    EXPECT_FALSE(view.OnClose());
    RunSeconds(19.0);
    toggle.SetValue(0.0f);
    toggle.SetValue(2.0f);
    RunSeconds(45.0);
    // Past a minute from the first switch-on, within one from the last.
    EXPECT_TRUE(view.isToggleActive());
    EXPECT_TRUE(devicelib::EmulatorControl::IsAlignmentOn());
    RunSeconds(16.0);
    EXPECT_FALSE(view.isToggleActive());
    EXPECT_FALSE(view.IsAutoStopPending());
    EXPECT_TRUE(RunUntil([] { return !devicelib::EmulatorControl::IsAlignmentOn(); }, 2.0));
    EXPECT_TRUE(view._closeBtn->IsInteractable());
    EXPECT_FALSE(view._alignmentModeWarningPanel->ActiveSelf());
    EXPECT_TRUE(view.OnClose());

    devicelib::EmulatorControl::PowerLoss();
    EXPECT_TRUE(RunUntil([&] { return !levelButton->Owner().ActiveSelf(); }, 10.0)) << "hidden after the drop";
}

TEST_F(DeviceScreensTest, TheLevellingScreenShowsTheUnitsAnglesOnlyWhileOpen)
{
    RudurezuDovoridOredoru& service = StartDevice();
    ASSERT_TRUE(RunUntil([&] { return service.IsConnected(); }));
    ASSERT_TRUE(devicelib::EmulatorControl::SetOrientation(-2.6f, 4.4f));
    UIUnitLevelingView& view = UIUnitLevelingView::Build(Canvas(), nullptr);
    Canvas().AddComponent<app::ScreenController>();
    RunSeconds(2.0);
    EXPECT_EQ(view._rollLabel->text, "-");
    view.LevelButtonClicked();
    RunSeconds(2.0);
    EXPECT_EQ(view._rollLabel->text, "-3 °");
    EXPECT_EQ(view._tiltLabel->text, "4 °");
}

TEST_F(DeviceScreensTest, TheDisconnectedPopupShowsItsStateWhenItOpens)
{
    StartDevice();
    Popup()._warningText = engine::DefaultControls::CreateText("Warning", &Canvas(), "", {300.0f, 40.0f});
    // Before any unit is found the state is the one the popup starts in.
    Popup().Show();
    EXPECT_EQ(Popup()._warningText->text,
              app::LocalizationManager::GetLocalizedString("DeviceConnections_DisConnected"));
}

TEST_F(DeviceScreensTest, TheSoftResetButtonIsShownOnlyWhileALaterModelUnitIsConnected)
{
    engine::KeyValueStore::Instance().SetString("BoxNameLastConnected", "MORVANE-DARUDI-7C03");
    RudurezuDovoridOredoru& service = StartDevice();
    auto* button = engine::DefaultControls::CreateButton("SoftReset", &Canvas(), "Reset", {100.0f, 40.0f});
    auto* holder = engine::SceneObject::Create("Holder", &Canvas());
    SoftResetController& controller = SoftResetController::Build(*button, *holder, Canvas());
    Canvas().AddComponent<app::ScreenController>();
    Step();
    EXPECT_FALSE(button->Owner().ActiveSelf());
    ASSERT_TRUE(RunUntil([&] { return service.IsConnected(); }));
    ASSERT_EQ(service.DeviceName(), "MORVANE-DARUDI-7C03");
    RunSeconds(1.1);
    EXPECT_TRUE(controller.IsMVPUnitConnected());
    EXPECT_TRUE(button->Owner().ActiveSelf());
    devicelib::EmulatorControl::PowerLoss();
    ASSERT_TRUE(RunUntil([&] { return !service.IsConnected(); }, 10.0));
    RunSeconds(1.1);
    EXPECT_FALSE(button->Owner().ActiveSelf());
}

TEST_F(DeviceScreensTest, EveryCaptionOfTheDeviceScreensComesFromAKeyInAllEightTables)
{
    std::set<std::string, std::less<>> asked;
    app::LocalizationManager::SetKeyObserver([&asked](std::string_view key) { asked.emplace(key); });
    RudurezuDovoridOredoru& service = StartDevice();
    ASSERT_TRUE(RunUntil([&] { return service.IsConnected(); }));
    DeviceConnectionView& view = DeviceConnectionView::Build(Canvas());
    UIUnitLevelingView::Build(Canvas(), nullptr);
    DervixSelectionScreen::Build(Canvas(), "DervixSelection");
    DervixInstructionsView::Build(Canvas());
    VpnDetectedView::Build(Canvas());
    Canvas().AddComponent<app::ScreenController>();
    view.Show();
    RunSeconds(1.5);
    // A row of each list: the names are the units' and networks' own and stay as they are.
    MVSWNetworkScanListParamsType network;
    network.SSIDName = "Clubhouse";
    network.securityType = "WPA2 AES";
    const std::vector<MVSWNetworkScanListParamsType> networks{network};
    view._selectNetworkPopupView->SetNetworkList(&networks);
    MVSWCommBoxDataParamsType unit;
    unit.boxName = "MORVANE-DARUDI-7C03";
    unit.boxConnectionType = MVSW_BOX_CONNECTION_NETWORK_MODE;
    view._selectUnitPopupView->Show(true);
    service.OnMultipleUnitDiscover().Invoke(std::vector<MVSWCommBoxDataParamsType>{unit});
    app::LocalizationManager::SetKeyObserver({});

    std::set<std::string, std::less<>> ownTexts = {
        "X", "-", "MV", "MV+", network.SSIDName, unit.boxName, service.DeviceName()};
    // The security types are the names the unit takes; "Option" is the security list's item template.
    ownTexts.insert(SelectNetworkPopupView::_securityTypes.begin(), SelectNetworkPopupView::_securityTypes.end());
    ownTexts.emplace("Option");
    std::string literals;
    for (const engine::Text* text : Canvas().GetComponentsInChildren<engine::Text>(true))
        if (!text->text.empty() && text->GetComponent<app::LocalizedText>() == nullptr &&
            !ownTexts.contains(text->text))
            literals += " \"" + text->text + "\" (" + text->Owner().Name() + ")";
    EXPECT_EQ(literals, "") << "captions that are no key's text";

    ASSERT_TRUE(asked.contains("DeviceLevel_AlignmentWarning"));
    ASSERT_TRUE(asked.contains("Dashboard_NetworkMode")) << "the unit row's connection type";
    for (const char* language :
         {"English", "Japanese", "Korean", "SimplifiedChinese", "German", "Spanish", "French", "Italian"})
    {
        std::ifstream file(std::filesystem::path(MORVANE_TEST_RESOURCES) / "Localization" /
                           (std::string(language) + ".json"));
        const nlohmann::json table = nlohmann::json::parse(file, nullptr, false);
        ASSERT_TRUE(table.is_object()) << language;
        for (const std::string& key : asked)
            EXPECT_TRUE(key == "-" || table.contains(key)) << language << " lacks " << key;
    }
}

} // namespace
} // namespace device::testing
