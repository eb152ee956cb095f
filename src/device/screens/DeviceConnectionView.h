/*
 * Holds the state and widget handles that the connection screen shares between its button
 * handlers, its frame callbacks and its scan callbacks. Scan results arrive as lists of
 * MVSWNetworkScanListParamsType, while a single choice travels as ManualNetworkParams, which adds
 * an optional password. Saved networks are kept as JSON, and the two public accessors hand out
 * read-only references to them and to the current choice.
 */
#pragma once

#include "app/screens/UIScreen.h"
#include "device/screens/NetworkItemView.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace engine
{
// Forward declarations are enough because the widgets appear here only in Ref handles, pointers
// and references; code that dereferences one has to include its header.
class Button;
class InputField;
class SceneObject;
class Text;
class Toggle;
} // namespace engine

namespace device
{

class SelectNetworkPopupView;
class SelectUnitPopupView;

/// The screen on which the user chooses how the launch monitor is linked (direct, network, USB)
/// and, for network mode, picks a Wi-Fi network, types its password and sends the settings to
/// the unit. Networks joined successfully are kept under "SavedNetworks", their passwords only in
/// protected form.
class DeviceConnectionView final : public engine::Cloneable<DeviceConnectionView, app::UIScreen>
{
  public:
    static constexpr double CheckConnectionInterval = 1.0;
    static constexpr const char* SSIDKey = "SSID";
    static constexpr const char* SecurityTypeKey = "SecurityType";
    static constexpr const char* SignalLevelKey = "SignalLevel";
    static constexpr const char* IsSupportedKey = "IsSupported";
    static constexpr const char* PasswordKey = "Password";
    static constexpr const char* SavedNetworksKey = "SavedNetworks";
    static constexpr const char* DontShowOverviewScreen = "DontShowOverviewScreen";
    /// Bytes the unit's record holds for a password (its NUL apart).
    static constexpr std::size_t kMaxPasswordBytes = 32;
    /// Notice for a password the unit cannot take; {0} is `kMaxPasswordBytes`.
    static constexpr const char* PasswordTooLongKey = "DeviceConnections_PasswordTooLong";

    // RemapReferences has to cover any Ref added here that points inside the screen, otherwise a
    // clone keeps pointing at the widgets of the object it was copied from.
    engine::Ref<engine::SceneObject> _connectionOverviewScreen;
    engine::Ref<engine::SceneObject> _mainScreen;
    engine::Ref<engine::SceneObject> _directConnectionScreen;
    engine::Ref<engine::SceneObject> _networkConnectionScreen;
    engine::Ref<engine::SceneObject> _networkSetupWizardScreen;
    engine::Ref<engine::SceneObject> _usbModeConnectionScreen;
    engine::Ref<SelectNetworkPopupView> _selectNetworkPopupView;
    engine::Ref<SelectUnitPopupView> _selectUnitPopupView;
    engine::Ref<engine::Toggle> _dontShowAgainToggle;
    engine::Ref<engine::Button> _proceedToNetworkModeButton;
    engine::Ref<engine::Button> _networkSetupWizardButton;
    engine::Ref<engine::Button> _scanButton;
    engine::Ref<engine::Button> _connectButton;
    engine::Ref<engine::Text> _connectButtonText;
    engine::Ref<engine::InputField> _networkPasswordInput;
    engine::Ref<engine::SceneObject> _networkNamePlaceholder;
    engine::Ref<engine::Text> _networkNameLabel;
    engine::Ref<engine::Text> _passwordMessage;
    engine::Ref<engine::Button> _deviceButton;
    engine::Ref<engine::SceneObject> _readMoreButton;
    std::string _connectKey = "DeviceConnections_Connect";
    std::string _alredyConnectedKey = "DeviceConnections_Connected";

    /// Builds the screen, hidden, under `parent`, with its network popup.
    static DeviceConnectionView& Build(engine::SceneObject& parent);

    void Show() override;
    void Hide() override;
    void SetDeviceButtonListener(std::function<void()> action);

    void OnOverviewNextButtonClick();
    void OnDirectModeSelectClick();
    void OnNetworkModeSelectClick();
    void OnUsbModeSelectClick();
    void OnProceedToNetworkModeClick();
    void OnNetworkSetupWizardClick();
    void OnScanButtonClick();
    void OnConnectButtonClick();
    void OnShowPasswordCharactersChange(bool value);

    [[nodiscard]] const nlohmann::ordered_json& SavedNetworks() const { return _savedNetworks; }
    // An unset password differs from an empty one: scan rows carry none, while a network added by
    // hand carries the field's text even when that is empty.
    [[nodiscard]] const ManualNetworkParams& SelectedNetwork() const { return _selectedNetwork; }

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    void CheckState();
    void ShowOnly(engine::SceneObject* panel);
    void LoadSavedNetworks();
    void SaveSelectedNetwork();
    [[nodiscard]] bool IsSaved(const std::string& ssid) const;
    // The plain string has no separate value for a missing password, just as
    // SavedNetworkPasswords::Unprotect gives an empty string for one it cannot read.
    [[nodiscard]] std::string SavedPassword(const std::string& ssid) const;
    void OnNetworkSelected(const ManualNetworkParams& params);
    void OnScanCompleted(const std::vector<MVSWNetworkScanListParamsType>& list);
    void OnScanCanceled();
    void UnsubscribeScan();
    // The limit counts bytes, not characters: twenty letters of two UTF-8 bytes each make 40 bytes
    // and exceed 32.
    void ShowPasswordTooLong(bool show);

    // Lies one CheckConnectionInterval before time zero, so at time 0 a full interval has already
    // passed: 0 - (-1.0) = 1.0.
    double _lastCheckTime = -1.0;
    bool _checkSuccessConnect = false;
    bool _checkDirectConnection = false;
    bool _isUnitConnected = false;
    bool _isUnitInDirectMode = false;
    bool _isUnitInNetworkMode = false;
    bool _isUnitInUSBMode = false;
    // Starts as an array because a default-constructed JSON value is null and would be written as
    // null instead of [].
    nlohmann::ordered_json _savedNetworks = nlohmann::ordered_json::array();
    std::vector<MVSWNetworkScanListParamsType> _scannedNetworks;
    ManualNetworkParams _selectedNetwork;
    engine::SubscriptionId _scanCompleted = 0;
    engine::SubscriptionId _scanCancelled = 0;
};

} // namespace device
