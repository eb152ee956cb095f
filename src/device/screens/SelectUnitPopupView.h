#pragma once

#include "app/screens/UIScreen.h"
#include "device/native/MVSWRecords.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine
{
class Button;
class SceneObject;
class Text;
} // namespace engine

namespace device
{

class IMorvaneSW;

/// One row of the unit list: name, model, connection type and whether it is the connected unit.
class UnitItemView final : public engine::Cloneable<UnitItemView>
{
  public:
    static constexpr const char* DirectMode = "Dashboard_DirectMode";
    static constexpr const char* NetworkMode = "Dashboard_NetworkMode";
    static constexpr const char* UsbMode = "Dashboard_USBMode";
    static constexpr const char* MVPKeyword = "DARUDI";
    static constexpr const char* MVName = "MV";
    static constexpr const char* MVPName = "MV+";

    engine::Ref<engine::Text> _unitName;
    engine::Ref<engine::Text> _unitType;
    engine::Ref<engine::Text> _connectionType;
    engine::Ref<engine::SceneObject> _currentlyConnectedText;
    engine::Ref<engine::Button> _selectButton;
    std::function<void(const MVSWCommBoxDataParamsType&)> OnClick;

    /// The localisation key of a connection type ("-" for an unknown one).
    [[nodiscard]] static const char* ConnectionKey(MVSWBoxConnectionType type);
    /// "MV+" for a unit of the later model (its name holds "DARUDI"), else "MV".
    [[nodiscard]] static const char* ModelName(const std::string& boxName);

    void UpdateItem(const MVSWCommBoxDataParamsType& unitParams, bool connected);
    void OnItemClick();
    [[nodiscard]] const std::string& DeviceName() const { return _deviceName; }
    [[nodiscard]] const MVSWCommBoxDataParamsType& UnitParams() const { return _unitParams; }

  protected:
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    std::string _deviceName;
    MVSWCommBoxDataParamsType _unitParams;
};

/// A yes/no question that keeps the screen under it visible. Close, outside-close and no answer
/// false, yes answers true; taking it off the screen is the navigation's back action.
class YesNoPopup : public app::UIScreen
{
  public:
    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::Button> _outsideCloseButton;
    engine::Ref<engine::Button> _noButton;
    engine::Ref<engine::Button> _yesButton;
    engine::Ref<engine::SceneObject> _container;

    void Show() override;
    void Hide() override;

  protected:
    YesNoPopup() = default;
    YesNoPopup(const YesNoPopup& other);
    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;
    void Open(std::function<void(bool)> onAnswer);

  private:
    void Answer(bool value) const;

    std::function<void(bool)> _onAnswer;
};

/// Asks before connecting to the chosen unit.
class SelectUnitConfirmationPopup final : public engine::Cloneable<SelectUnitConfirmationPopup, YesNoPopup>
{
  public:
    engine::Ref<engine::Text> _selectedUnitIdText;

    void Initialization(std::function<void(bool)> onAnswer, const std::string& unitID);

  protected:
    void RemapReferences(const engine::CloneMap& map) override;
};

/// Asks before a scan disconnects the unit in use.
class StartDevicesScanConfirmationPopup final : public engine::Cloneable<StartDevicesScanConfirmationPopup, YesNoPopup>
{
  public:
    void Initialization(std::function<void(bool)> onAnswer);
};

/// The overlay shown while units are searched for: visible exactly while its object is enabled.
class ScanningDevicesLoadingScreen final : public engine::Cloneable<ScanningDevicesLoadingScreen>
{
  public:
    engine::Ref<engine::SceneObject> _container;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const engine::CloneMap& map) override;
};

/// The popup in which the user picks one of several launch monitors: it runs a fresh discovery,
/// lists the units found (the connected one marked), asks for confirmation and hands the chosen
/// unit to the device service through `OnUnitSelected`, which the service sets when it starts.
class SelectUnitPopupView final : public engine::Cloneable<SelectUnitPopupView>
{
  public:
    static constexpr double ScanningTimeout = 20.0;

    static inline std::function<void(const MVSWCommBoxDataParamsType&)> OnUnitSelected;

    engine::Ref<engine::SceneObject> _unitItemPlace;
    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::Button> _scanButton;
    engine::Ref<engine::Button> _cancelScanButton;
    engine::Ref<engine::SceneObject> _container;
    engine::Ref<SelectUnitConfirmationPopup> _unitConfirmationPopup;
    engine::Ref<StartDevicesScanConfirmationPopup> _devicesScanConfirmationPopup;
    engine::Ref<ScanningDevicesLoadingScreen> _scanningUnitsLoadingScreen;

    /// Builds the popup, hidden, under `parent`, with the scan button `scanButton` (placed by the
    /// caller) and its two questions under `screensParent` (where the screen navigation finds them).
    static SelectUnitPopupView& Build(engine::SceneObject& parent, engine::Button& scanButton,
                                      engine::SceneObject& screensParent);

    void Show(bool show);
    [[nodiscard]] bool IsShown() const { return _popupStatus; }
    [[nodiscard]] bool IsScanning() const { return _scanningStatus; }
    void OnScanButtonClick();
    void OnCloseButtonClick();
    void OnCancelScanButtonClick();
    void ShowHideScanningProcess(bool show);

    [[nodiscard]] const std::vector<engine::Ref<UnitItemView>>& UnitList() const { return _unitList; }
    [[nodiscard]] const std::vector<MVSWCommBoxDataParamsType>& AllScannedUnits() const { return _allScannedUnits; }

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    void Scan();
    void AllowAutoConnection(bool allow) const;
    void OnUnitsDiscovered(const std::vector<MVSWCommBoxDataParamsType>& units);
    void AddConnectedUnit();
    void AddUnit(const MVSWCommBoxDataParamsType& unit, bool connected);
    void RemoveAllRows();
    void OnRowClick(const MVSWCommBoxDataParamsType& unit);

    std::vector<engine::Ref<UnitItemView>> _unitList;
    std::optional<MVSWCommBoxDataParamsType> _selectedUnitParams;
    bool _scanningStatus = false;
    bool _popupStatus = false;
    double _elapsedScanningTime = 0.0;
    std::vector<MVSWCommBoxDataParamsType> _allScannedUnits;
    IMorvaneSW* _subscribedService = nullptr;
    engine::SubscriptionId _discovered = 0;
};

} // namespace device
