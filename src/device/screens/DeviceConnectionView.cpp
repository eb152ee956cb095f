#include "device/screens/DeviceConnectionView.h"

#include "app/core/ExtensionsMethods.h"
#include "app/localization/LocalizedText.h"
#include "app/log/AppLog.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "device/screens/SavedNetworkPasswords.h"
#include "device/screens/SelectNetworkPopupView.h"
#include "device/screens/SelectUnitPopupView.h"
#include "device/screens/SoftResetController.h"
#include "device/service/RudurezuDovoridOredoru.h"
#include "engine/core/Time.h"
#include "engine/format/Format.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace device
{

namespace
{

namespace ui = app::ShellWidgets;
using devicelib::MVSW_BOX_CONNECTION_DIRECT_MODE;
using devicelib::MVSW_BOX_CONNECTION_NETWORK_MODE;
using devicelib::MVSW_BOX_CONNECTION_USB_MODE;

template <typename T> void Wire(engine::Button& button, T* self, void (T::*action)())
{
    button.onClick.AddListener(
        [ref = engine::Ref<T>(self), action]
        {
            if (T* live = ref.Get())
                (live->*action)();
        });
}

/// UTF-16 code units of a UTF-8 text: what the unit's record counts as the text's length.
std::int32_t Utf16Length(const std::string& text)
{
    std::int32_t units = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) == 0x80)
            continue;
        units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
}

engine::SceneObject& MakePanel(engine::SceneObject& parent, const std::string& name, std::string_view titleKey,
                               std::string_view bodyKey)
{
    engine::Image& panel = ui::Panel(name, parent, ui::Surface());
    ui::Place(panel.Owner(), {0.5f, 0.5f}, {0.0f, -20.0f}, {900.0f, 560.0f});
    engine::Text& heading = ui::LocalizedLabel("Title", panel.Owner(), titleKey, 30, ui::TextPrimary());
    heading.fontStyle = engine::FontStyle::Bold;
    ui::Place(heading.Owner(), {0.0f, 1.0f}, {40.0f, -30.0f}, {820.0f, 44.0f});
    engine::Text& text = ui::LocalizedLabel("Body", panel.Owner(), bodyKey, 19, ui::TextSecondary());
    ui::Place(text.Owner(), {0.0f, 1.0f}, {40.0f, -84.0f}, {820.0f, 70.0f});
    panel.Owner().SetActive(false);
    return panel.Owner();
}

engine::Button& MakeButton(engine::SceneObject& parent, const std::string& name, std::string_view key,
                           engine::Vector2 position, bool primary, engine::Vector2 size = {260.0f, 56.0f})
{
    engine::Button& button = ui::LocalizedButton(name, parent, key, size, primary);
    ui::Place(button.Owner(), {0.0f, 1.0f}, position, size);
    return button;
}

} // namespace

DeviceConnectionView& DeviceConnectionView::Build(engine::SceneObject& parent)
{
    engine::Image& root = ui::Panel("DeviceConnectionView", parent, ui::Background());
    ui::Stretch(root.Owner());
    auto* view = root.Owner().AddComponent<DeviceConnectionView>();
    engine::SceneObject& owner = root.Owner();

    engine::Button& back = ui::LocalizedButton("BackButton", owner, "Menu_Back", {140.0f, 48.0f}, false);
    ui::Place(back.Owner(), {0.0f, 1.0f}, {24.0f, -20.0f}, {140.0f, 48.0f});
    view->AddBackButton(&back.Owner());

    engine::SceneObject& overview =
        MakePanel(owner, "OverviewPanel", "DeviceConnections_OverviewTitle", "DeviceConnections_OverviewText");
    auto* dontShow = engine::DefaultControls::CreateToggle("DontShowAgainToggle", &overview, "");
    ui::LocalizeCaption(dontShow->Owner(), "DeviceConnections_DontShowAgain", "Label");
    dontShow->SetIsOnWithoutNotify(false);
    ui::Place(dontShow->Owner(), {0.0f, 1.0f}, {40.0f, -200.0f}, {300.0f, 32.0f});
    view->_dontShowAgainToggle = dontShow;
    Wire(MakeButton(overview, "NextButton", "ChallengesMisc_Next", {40.0f, -260.0f}, true), view,
         &DeviceConnectionView::OnOverviewNextButtonClick);
    view->_connectionOverviewScreen = &overview;

    engine::SceneObject& main =
        MakePanel(owner, "MainPanel", "DeviceConnections_ModeTitle", "DeviceConnections_ModeText");
    Wire(MakeButton(main, "DirectModeButton", "DeviceConnections_Direct", {40.0f, -180.0f}, true), view,
         &DeviceConnectionView::OnDirectModeSelectClick);
    Wire(MakeButton(main, "NetworkModeButton", "DeviceConnections_Network", {320.0f, -180.0f}, true), view,
         &DeviceConnectionView::OnNetworkModeSelectClick);
    Wire(MakeButton(main, "UsbModeButton", "DeviceConnections_Usb", {600.0f, -180.0f}, true), view,
         &DeviceConnectionView::OnUsbModeSelectClick);
    engine::Button& units =
        MakeButton(main, "ScanUnitsButton", "DeviceConnections_ChooseUnit", {40.0f, -270.0f}, false);
    engine::Button& softReset = MakeButton(main, "SoftResetButton", "DeviceConnections_ResetUnitNetwork",
                                           {320.0f, -270.0f}, false, {300.0f, 56.0f});
    view->_mainScreen = &main;

    engine::SceneObject& direct =
        MakePanel(owner, "DirectPanel", "Dashboard_DirectMode", "DeviceConnections_DirectText");
    engine::Button& proceed = MakeButton(direct, "ProceedToNetworkModeButton", "DeviceConnections_SetUpNetworkMode",
                                         {40.0f, -200.0f}, true, {320.0f, 56.0f});
    Wire(proceed, view, &DeviceConnectionView::OnProceedToNetworkModeClick);
    view->_proceedToNetworkModeButton = &proceed;
    view->_directConnectionScreen = &direct;

    engine::SceneObject& network =
        MakePanel(owner, "NetworkPanel", "Dashboard_NetworkMode", "DeviceConnections_NetworkText");
    engine::Button& scan = MakeButton(network, "ScanButton", "DeviceConnections_ScanNetworks", {40.0f, -170.0f}, true);
    Wire(scan, view, &DeviceConnectionView::OnScanButtonClick);
    view->_scanButton = &scan;
    engine::Button& saved =
        MakeButton(network, "SavedNetworksButton", "DeviceConnections_SavedNetworks", {320.0f, -170.0f}, false);
    Wire(saved, view, &DeviceConnectionView::OnNetworkSetupWizardClick);
    view->_networkSetupWizardButton = &saved;
    engine::Text& placeholder =
        ui::LocalizedLabel("NetworkPlaceholder", network, "DeviceConnections_NoNetworkChosen", 22, ui::TextSecondary());
    ui::Place(placeholder.Owner(), {0.0f, 1.0f}, {40.0f, -250.0f}, {500.0f, 36.0f});
    view->_networkNamePlaceholder = &placeholder.Owner();
    engine::Text& networkName = ui::Label("NetworkName", network, "", 22, ui::TextPrimary());
    ui::Place(networkName.Owner(), {0.0f, 1.0f}, {40.0f, -250.0f}, {500.0f, 36.0f});
    networkName.Owner().SetActive(false);
    view->_networkNameLabel = &networkName;
    auto* password = engine::DefaultControls::CreateInputField("PasswordInput", &network, "", {500.0f, 50.0f});
    ui::LocalizeCaption(password->Owner(), "DeviceConnections_Password", "Placeholder");
    password->contentType = engine::InputField::ContentType::Password;
    ui::Place(password->Owner(), {0.0f, 1.0f}, {40.0f, -300.0f}, {500.0f, 50.0f});
    view->_networkPasswordInput = password;
    auto* showPassword = engine::DefaultControls::CreateToggle("ShowPasswordToggle", &network, "");
    ui::LocalizeCaption(showPassword->Owner(), "DeviceConnections_ShowCharacters", "Label");
    ui::Place(showPassword->Owner(), {0.0f, 1.0f}, {570.0f, -310.0f}, {260.0f, 32.0f});
    showPassword->onValueChanged.AddListener(
        [ref = engine::Ref<DeviceConnectionView>(view)](bool on)
        {
            if (DeviceConnectionView* live = ref.Get())
                live->OnShowPasswordCharactersChange(on);
        });
    engine::Text& message = ui::Label("PasswordMessage", network, "", 18, ui::Warning());
    ui::Place(message.Owner(), {0.0f, 1.0f}, {40.0f, -364.0f}, {820.0f, 30.0f});
    message.Owner().SetActive(false);
    view->_passwordMessage = &message;
    engine::Button& connect = MakeButton(network, "ConnectButton", view->_connectKey, {40.0f, -410.0f}, true);
    Wire(connect, view, &DeviceConnectionView::OnConnectButtonClick);
    view->_connectButton = &connect;
    view->_connectButtonText = connect.Owner().FindChild("Text")->GetComponent<engine::Text>();
    view->_networkConnectionScreen = &network;

    view->_networkSetupWizardScreen = &MakePanel(owner, "NetworkSetupWizardPanel", "DeviceConnections_SetupWizardTitle",
                                                 "DeviceConnections_SetupWizardText");
    view->_usbModeConnectionScreen = &MakePanel(owner, "UsbPanel", "Dashboard_USBMode", "DeviceConnections_UsbText");

    view->_selectNetworkPopupView = &SelectNetworkPopupView::Build(owner);
    view->_selectUnitPopupView = &SelectUnitPopupView::Build(owner, units, parent);
    SoftResetController::Build(softReset, owner, parent);
    owner.SetActive(false);
    return *view;
}

void DeviceConnectionView::Awake()
{
    LoadSavedNetworks();
    if (SelectNetworkPopupView* popup = _selectNetworkPopupView.Get())
    {
        const engine::Ref<DeviceConnectionView> self(this);
        popup->OnNetworkSelected = [self](const ManualNetworkParams& params)
        {
            if (DeviceConnectionView* live = self.Get())
                live->OnNetworkSelected(params);
        };
        popup->OnScanCanceled = [self]
        {
            if (DeviceConnectionView* live = self.Get())
                live->OnScanCanceled();
        };
    }
}

void DeviceConnectionView::OnDestroy() { UnsubscribeScan(); }

void DeviceConnectionView::RemapReferences(const engine::CloneMap& map)
{
    UIScreen::RemapReferences(map);
    for (auto* ref : {&_connectionOverviewScreen, &_mainScreen, &_directConnectionScreen, &_networkConnectionScreen,
                      &_networkSetupWizardScreen, &_usbModeConnectionScreen, &_networkNamePlaceholder,
                      &_readMoreButton})
        *ref = map.Remap(*ref);
    _selectNetworkPopupView = map.Remap(_selectNetworkPopupView);
    _selectUnitPopupView = map.Remap(_selectUnitPopupView);
    _dontShowAgainToggle = map.Remap(_dontShowAgainToggle);
    for (auto* ref : {&_proceedToNetworkModeButton, &_networkSetupWizardButton, &_scanButton, &_connectButton,
                      &_deviceButton})
        *ref = map.Remap(*ref);
    _connectButtonText = map.Remap(_connectButtonText);
    _networkNameLabel = map.Remap(_networkNameLabel);
    _passwordMessage = map.Remap(_passwordMessage);
    _networkPasswordInput = map.Remap(_networkPasswordInput);
}

// [SECTION] Showing

void DeviceConnectionView::Show()
{
    const bool skipOverview = engine::KeyValueStore::Instance().GetInt(DontShowOverviewScreen, 0) == 1;
    ShowOnly(skipOverview ? _mainScreen.Get() : _connectionOverviewScreen.Get());
    UIScreen::Show();
}

void DeviceConnectionView::Hide()
{
    ShowOnly(nullptr);
    if (SelectNetworkPopupView* popup = _selectNetworkPopupView.Get())
        popup->Show(false);
    if (SelectUnitPopupView* units = _selectUnitPopupView.Get(); units != nullptr && units->IsShown())
        units->Show(false);
    UIScreen::Hide();
}

void DeviceConnectionView::SetDeviceButtonListener(std::function<void()> action)
{
    if (engine::Button* button = _deviceButton.Get())
        button->onClick.AddListener(std::move(action));
    if (engine::SceneObject* readMore = _readMoreButton.Get())
        readMore->SetActive(false);
}

void DeviceConnectionView::ShowOnly(engine::SceneObject* panel)
{
    for (const auto* ref : {&_connectionOverviewScreen, &_mainScreen, &_directConnectionScreen,
                            &_networkConnectionScreen, &_networkSetupWizardScreen, &_usbModeConnectionScreen})
        if (engine::SceneObject* live = ref->Get())
            live->SetActive(live == panel);
}

void DeviceConnectionView::OnOverviewNextButtonClick()
{
    if (const engine::Toggle* toggle = _dontShowAgainToggle.Get(); toggle != nullptr && toggle->IsOn())
    {
        engine::KeyValueStore::Instance().SetInt(DontShowOverviewScreen, 1);
        engine::KeyValueStore::Instance().Save();
    }
    ShowOnly(_mainScreen.Get());
}

void DeviceConnectionView::OnDirectModeSelectClick()
{
    ShowOnly(_directConnectionScreen.Get());
    _checkDirectConnection = true;
}

void DeviceConnectionView::OnNetworkModeSelectClick()
{
    const IMorvaneSW* service = RudurezuDovoridOredoru::Instance();
    const bool reachable = service != nullptr && service->IsConnected() &&
                           service->ConnectionType() != MVSW_BOX_CONNECTION_USB_MODE;
    // The unit is first reached directly; only then can it be moved onto a network.
    if (!reachable)
        OnDirectModeSelectClick();
    else
        OnProceedToNetworkModeClick();
}

void DeviceConnectionView::OnUsbModeSelectClick() { ShowOnly(_usbModeConnectionScreen.Get()); }

void DeviceConnectionView::OnProceedToNetworkModeClick() { ShowOnly(_networkConnectionScreen.Get()); }

// [SECTION] State check

void DeviceConnectionView::Update()
{
    if (RudurezuDovoridOredoru::Instance() == nullptr)
        return;
    const double now = engine::Time::UnscaledTimeSeconds();
    if (_lastCheckTime >= 0.0 && now - _lastCheckTime <= CheckConnectionInterval)
        return;
    CheckState();
    _lastCheckTime = now;
}

void DeviceConnectionView::CheckState()
{
    IMorvaneSW* service = RudurezuDovoridOredoru::Instance();
    _isUnitConnected = service->IsConnected();
    const MVSWBoxConnectionType type = service->ConnectionType();
    _isUnitInDirectMode = type == MVSW_BOX_CONNECTION_DIRECT_MODE;
    _isUnitInNetworkMode = type == MVSW_BOX_CONNECTION_NETWORK_MODE;
    _isUnitInUSBMode = type == MVSW_BOX_CONNECTION_USB_MODE;

    const bool chosen = !_selectedNetwork.NetParams.SSIDName.empty();
    const bool wireless = _isUnitInDirectMode || _isUnitInNetworkMode;
    if (engine::Button* scan = _scanButton.Get())
        scan->SetInteractable(_isUnitConnected && wireless);
    if (engine::Button* connect = _connectButton.Get())
        connect->SetInteractable(_isUnitConnected && chosen);
    if (engine::Button* proceed = _proceedToNetworkModeButton.Get())
        proceed->SetInteractable(_isUnitConnected && _isUnitInDirectMode);
    if (engine::Button* wizard = _networkSetupWizardButton.Get())
        wizard->SetInteractable(_isUnitConnected && wireless);
    if (engine::Text* label = _connectButtonText.Get())
    {
        const bool already = chosen && IsSaved(_selectedNetwork.NetParams.SSIDName) && _isUnitInNetworkMode;
        app::ExtensionsMethods::SetLocalizedText(*label, already ? _alredyConnectedKey : _connectKey);
    }

    if (_checkDirectConnection && _isUnitConnected)
    {
        if (_isUnitInNetworkMode)
        {
            app::AppLog::Log("Force Direct Mode - Set IsInAPMode to 1");
            service->ForceDirectConnect();
        }
        _checkDirectConnection = false;
    }
    if (_checkSuccessConnect && _isUnitConnected)
    {
        if (_isUnitInNetworkMode)
            SaveSelectedNetwork();
        _checkSuccessConnect = false;
    }
}

// [SECTION] Scanning and choosing

void DeviceConnectionView::OnScanButtonClick()
{
    IMorvaneSW* service = RudurezuDovoridOredoru::Instance();
    SelectNetworkPopupView* popup = _selectNetworkPopupView.Get();
    if (service == nullptr || popup == nullptr)
        return;
    popup->ShowScanNetwork();
    UnsubscribeScan();
    const engine::Ref<DeviceConnectionView> self(this);
    _scanCompleted = service->OnNetworkScanCompleted().Subscribe(
        [self](const std::vector<MVSWNetworkScanListParamsType>& list)
        {
            if (DeviceConnectionView* live = self.Get())
                live->OnScanCompleted(list);
        });
    _scanCancelled = service->OnDisconnected().Subscribe(
        [self]
        {
            if (DeviceConnectionView* live = self.Get())
                live->OnScanCanceled();
        });
    try
    {
        service->ScanWiFiNetworks();
    }
    catch (const std::exception&)
    {
        UnsubscribeScan();
        popup->Show(false);
    }
}

void DeviceConnectionView::UnsubscribeScan()
{
    IMorvaneSW* service = RudurezuDovoridOredoru::Instance();
    if (service != nullptr)
    {
        if (_scanCompleted != 0)
            service->OnNetworkScanCompleted().Unsubscribe(_scanCompleted);
        if (_scanCancelled != 0)
            service->OnDisconnected().Unsubscribe(_scanCancelled);
    }
    _scanCompleted = 0;
    _scanCancelled = 0;
}

void DeviceConnectionView::OnScanCompleted(const std::vector<MVSWNetworkScanListParamsType>& list)
{
    app::AppLog::LogWarning("[Processing network scan list] Completed");
    UnsubscribeScan();
    _scannedNetworks = list;
    app::AppLog::LogWarning(engine::Format("[Processing network scan list] Networks count: {0}", list.size()));
    if (SelectNetworkPopupView* popup = _selectNetworkPopupView.Get())
        popup->SetNetworkList(&_scannedNetworks);
}

void DeviceConnectionView::OnScanCanceled()
{
    UnsubscribeScan();
    if (SelectNetworkPopupView* popup = _selectNetworkPopupView.Get())
        popup->SetNetworkList(nullptr);
}

void DeviceConnectionView::OnNetworkSetupWizardClick()
{
    if (_savedNetworks.empty())
        return;
    std::vector<MVSWNetworkScanListParamsType> list;
    for (const auto& entry : _savedNetworks)
    {
        MVSWNetworkScanListParamsType network;
        network.SSIDName = entry.value(SSIDKey, "");
        network.securityType = entry.value(SecurityTypeKey, "");
        network.signalLevel = entry.value(SignalLevelKey, 0.0f);
        network.isSupported = entry.value(IsSupportedKey, false) ? 1 : 0;
        list.push_back(std::move(network));
    }
    if (SelectNetworkPopupView* popup = _selectNetworkPopupView.Get())
        popup->SetNetworkList(&list);
}

void DeviceConnectionView::OnNetworkSelected(const ManualNetworkParams& params)
{
    if (engine::SceneObject* placeholder = _networkNamePlaceholder.Get())
        placeholder->SetActive(false);
    _selectedNetwork = params;
    if (engine::Text* label = _networkNameLabel.Get())
    {
        if (auto* localized = label->Owner().GetComponent<app::LocalizedText>())
            engine::DestroyImmediate(localized);
        label->Owner().SetActive(true);
        label->text = params.NetParams.SSIDName;
    }
    ShowPasswordTooLong(false);
    if (engine::InputField* password = _networkPasswordInput.Get())
    {
        const bool known = params.Password && !params.Password->empty();
        password->SetText(known ? *params.Password : SavedPassword(params.NetParams.SSIDName));
        if (engine::EventSystem* events = engine::EventSystem::Current())
            events->SetSelectedGameObject(&password->Owner());
        password->ActivateInputField();
    }
}

void DeviceConnectionView::OnShowPasswordCharactersChange(const bool value)
{
    if (engine::InputField* password = _networkPasswordInput.Get())
    {
        password->contentType =
            value ? engine::InputField::ContentType::Standard : engine::InputField::ContentType::Password;
        password->SetTextWithoutNotify(password->GetText());
    }
}

// [SECTION] Sending

void DeviceConnectionView::OnConnectButtonClick()
{
    const engine::Text* label = _networkNameLabel.Get();
    if (label == nullptr || label->text.empty())
        return;
    const std::string password = _networkPasswordInput.Get() != nullptr ? _networkPasswordInput->GetText() : "";
    const std::string& security = _selectedNetwork.NetParams.securityType;
    if (security.find("OPEN") == std::string::npos && password.empty())
        return;
    // The unit's record holds 32 bytes of password: a longer one would reach it cut while its
    // length claims the whole, and the unit could never join.
    if (password.size() > kMaxPasswordBytes)
    {
        ShowPasswordTooLong(true);
        return;
    }
    ShowPasswordTooLong(false);
    IMorvaneSW* service = RudurezuDovoridOredoru::Instance();
    if (service == nullptr)
        return;
    MVSWNetworkConfigType config;
    config.nodeToConfig = 1;
    config.SSID = _selectedNetwork.NetParams.SSIDName;
    config.ssidLen = Utf16Length(config.SSID);
    config.password = password;
    config.passwordLen = Utf16Length(password);
    config.securityType = security;
    config.isChannelNumConfigValid = 0;
    config.channelNum = 0;
    service->BoxSetNetworkConfig(config);
    _checkSuccessConnect = true;
}

void DeviceConnectionView::ShowPasswordTooLong(const bool show)
{
    if (engine::Text* message = _passwordMessage.Get())
    {
        if (show)
            app::ExtensionsMethods::SetLocalizedTextFormat(*message, PasswordTooLongKey,
                                                           {static_cast<int>(kMaxPasswordBytes)});
        message->Owner().SetActive(show);
    }
}

// [SECTION] Saved networks

void DeviceConnectionView::LoadSavedNetworks()
{
    _savedNetworks = nlohmann::ordered_json::array();
    engine::KeyValueStore& store = engine::KeyValueStore::Instance();
    if (!store.HasKey(SavedNetworksKey))
        return;
    const auto parsed = nlohmann::ordered_json::parse(store.GetString(SavedNetworksKey), nullptr, false);
    if (parsed.is_array())
        _savedNetworks = parsed;
    else
        app::AppLog::LogWarning("Saved networks cannot be read; starting with none");
}

bool DeviceConnectionView::IsSaved(const std::string& ssid) const
{
    for (const auto& entry : _savedNetworks)
        if (entry.is_object() && entry.value(SSIDKey, "") == ssid)
            return true;
    return false;
}

std::string DeviceConnectionView::SavedPassword(const std::string& ssid) const
{
    for (const auto& entry : _savedNetworks)
        if (entry.is_object() && entry.value(SSIDKey, "") == ssid)
            return SavedNetworkPasswords::Unprotect(entry.value(PasswordKey, ""));
    return {};
}

void DeviceConnectionView::SaveSelectedNetwork()
{
    const std::string password = _networkPasswordInput.Get() != nullptr ? _networkPasswordInput->GetText() : "";
    const auto protectedPassword = SavedNetworkPasswords::Protect(password);
    if (!protectedPassword)
        return;
    const MVSWNetworkScanListParamsType& chosen = _selectedNetwork.NetParams;
    nlohmann::ordered_json entry;
    entry[SSIDKey] = chosen.SSIDName;
    entry[SecurityTypeKey] = chosen.securityType;
    entry[SignalLevelKey] = chosen.signalLevel;
    entry[IsSupportedKey] = chosen.isSupported != 0;
    entry[PasswordKey] = *protectedPassword;
    bool replaced = false;
    for (auto& saved : _savedNetworks)
        if (saved.is_object() && saved.value(SSIDKey, "") == chosen.SSIDName)
        {
            saved = entry;
            replaced = true;
            break;
        }
    if (!replaced)
        _savedNetworks.push_back(std::move(entry));
    engine::KeyValueStore& store = engine::KeyValueStore::Instance();
    store.SetString(SavedNetworksKey, _savedNetworks.dump());
    store.Save();
    app::AppLog::Log("Saved network " + chosen.SSIDName);
}

} // namespace device
